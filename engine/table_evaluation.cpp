#include "table_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "error_list.h"
#include "orvan32.h"
#include "step_variables.h"
#include "support/units.h"

namespace orvan {

namespace {

// Error codes given with the messages.

constexpr const char* kPolyindexUndefined = "Polyindex Undefined ";
constexpr const char* kIndexUndefined = "Index Undefined ";
constexpr const char* kBelowFirstIndex = "Input Below First Index Range Error ";
constexpr const char* kAboveFirstIndex = "Input Above First Index Range Error ";
constexpr const char* kBelowSecondIndex = "Input Below Second Index Range Error ";
constexpr const char* kAboveSecondIndex = "Input Above Second Index Range Error ";
constexpr const char* kNoEquationHolds = "Limit Error in : %s.";
constexpr const char* kIntermediateNegative = "Intermediate answer < 0 in %s.";
constexpr const char* kNegativeAnswer = "Negative answer in %s.";
constexpr const char* kMissingCoefficients = "Missing coefficients in %s";
constexpr const char* kLimitViolated = "Limit Error in : %s";
constexpr const char* kSearchOutOfRange = "Search Y outside possible search range.";
constexpr const char* kSearchNotFound = "Search Y not found after %d interations.";
// Model data whose links lead round in a circle would otherwise never end.
constexpr const char* kEquationCycle = "Equation links form a cycle in %s.";
constexpr const char* kLimitCycle = "Limit curves form a cycle in %s.";

using units::kRadiansPerDegree;
constexpr double kNegativeAnswerTolerance = -0.01;  // last-stage answers from here up count as 0
constexpr int kMaxScaleExponent = 38;
constexpr int kMaxCoefficients = 50;  // coefficients 1 to 50
constexpr int kSearchIterations = 50;

bool undefined(double value) {
    return value == ORVAN_UNDEFINED;
}

// Records that are only read where they are fetched are read in place in the
// aircraft's sets, rather than copied into its current-record slots: a step
// fetches several, and nothing after it reads those copies.
const Equation* equation_at(const AircraftRecord& record, std::int16_t n) {
    return TBL_find_pyf(record.equations.get(), n);
}
const Index* index_at(const AircraftRecord& record, std::int16_t n) {
    return TBL_find_pnx(record.indexes.get(), n);
}
const Limit* limit_at(const AircraftRecord& record, std::int16_t n) {
    return TBL_find_plm(record.limits.get(), n);
}

const Polyindex* polyindex_at(const AircraftRecord& record, std::int16_t n) {
    return TBL_find_pxf(record.polyindexes.get(), n);
}

// The evaluations below work on the polyindex they are given, read in place
// or from the current-polyindex slot; it supplies their stages and the name in
// their messages.
const char* polyindex_name(const Polyindex& polyindex) {
    return polyindex.name.c_str();
}

// ---- Equation arithmetic ------------------------------------------------

// Coefficient k (1-based) of the saved equation; terms beyond the 50th have
// no coefficient in the files and contribute nothing.
double coefficient(const Equation& equation, const Equation& continuation, int k) {
    if (k <= static_cast<int>(kEquationCoefficients)) {
        return equation.coefficients[static_cast<std::size_t>(k - 1)];
    }
    return continuation.continuation[static_cast<std::size_t>(k - 1 - kEquationCoefficients)];
}

// Up to 20 terms, all from the equation itself: the common case, without the
// continuation's bookkeeping.
double short_polynomial(const Equation& equation, double a, double b) {
    double sum = 0.0;
    const float* coefficient = equation.coefficients.data();
    double power_b = 1.0;
    for (int i = 0; i < equation.powers_b; ++i) {
        double power_a = 1.0;
        for (int j = 0; j < equation.powers_a; ++j) {
            sum += *coefficient++ * power_a * power_b;
            power_a *= a;
        }
        power_b *= b;
    }
    return sum;
}

double polynomial(const Equation& equation, const Equation& continuation, double a, double b) {
    double sum = 0.0;
    int k = 0;
    double power_b = 1.0;
    for (int i = 0; i < equation.powers_b && k < kMaxCoefficients; ++i) {
        double power_a = 1.0;
        for (int j = 0; j < equation.powers_a && k < kMaxCoefficients; ++j) {
            ++k;
            sum += coefficient(equation, continuation, k) * power_a * power_b;
            power_a *= a;
        }
        power_b *= b;
    }
    return sum;
}

// x divided by 10 to the power k, k taken within the format's -38 to 38.
double unscaled(double x, std::int16_t k) {
    return TBL_scale(
        x, static_cast<std::int16_t>(-std::clamp<int>(k, -kMaxScaleExponent, kMaxScaleExponent)));
}

double tan_degrees(double degrees) {
    return std::tan(degrees * kRadiansPerDegree);
}

// The equation's final operation on the polynomial P; each form is left as P
// where its operation has no value.
double apply_form(std::int16_t form, double P, double a) {
    switch (form) {
        case 1:
            return P == 0.0 ? P : 1.0 / P;
        case 2:
            return P * P;
        case 3:
            return P < 0.0 ? P : std::sqrt(P);
        case 4:
            return std::exp(P);
        case 5:
            return P * a;
        case 6:
            return a == 0.0 ? P : P / a;
        case 7:
            return a * a * P;
        case 8:
            return (P == 0.0 || a < 0.0) ? P : std::sqrt(a) / P;
        case 9:
            return P == 0.0 ? P : a / P;
        case 10:
            return P == 0.0 ? P : a * a / P;
        case 11:
            return (P == 0.0 || a < 0.0) ? P : a * std::sqrt(a) / P;
        case 12:
            return (P < 0.0 || a < 0.0) ? P : std::sqrt(P / std::sqrt(a));
        case 13:
            return std::atan(P) / kRadiansPerDegree;
        case 14:
            return tan_degrees(P);
        case 15:
            return P == 0.0 ? P : tan_degrees(1.0 / P);
        case 16:
            return P == 0.0 ? P : tan_degrees(a / P);
        case 17: {
            const double root = a * a * P;
            return root * root;
        }
        default:
            return P;
    }
}

// An equation's inputs a and b, scaled as the equation says.
// Whether the equation's terms run past the 20 coefficients it holds, into
// its continuation.
bool has_continuation(const Equation& equation) {
    return int{equation.powers_a} * int{equation.powers_b} >
           static_cast<int>(kEquationCoefficients);
}

// The equation's polynomial in the scaled inputs a and b (coefficients past
// the 20th from the continuation), its form applied and its answer scale
// undone.
double form_value(const Equation& equation, const Equation* continuation, double a, double b) {
    const double P = continuation == nullptr ? short_polynomial(equation, a, b)
                                             : polynomial(equation, *continuation, a, b);
    return unscaled(apply_form(equation.form, P, a), equation.scale_answer);
}

// The answer, with the status that says whether it is negative.
double signed_answer(double answer, std::int16_t& status) {
    status = answer < 0.0 ? kTableNegativeAnswer : kTableOk;
    return answer;
}

struct ScaledInputs {
    double a;
    double b;
};

ScaledInputs scale_inputs(const Equation& equation, double x, double y) {
    if (equation.swap != 0) {
        return {TBL_scale(y, equation.scale_a), TBL_scale(x, equation.scale_b)};
    }
    return {TBL_scale(x, equation.scale_a), TBL_scale(y, equation.scale_b)};
}

bool holds(const Equation& equation, const ScaledInputs& in) {
    return equation.lowest_a <= in.a && in.a <= equation.highest_a && equation.lowest_b <= in.b &&
           in.b <= equation.highest_b;
}

// A corner that failed ends the look-up; its status stands, so that no later
// corner's success can hide it.
bool failed(double value, std::int16_t status) {
    return undefined(value) || status != kTableOk;
}

// The first range message that applies to the index inputs, or null.
const char* index_range_error(const Index& table, int N, int M, float A, float B) {
    const auto& U = table.first_values;
    const auto& W = table.second_values;
    if (A < U[0]) return kBelowFirstIndex;
    if (A > U[static_cast<std::size_t>(N - 1)]) return kAboveFirstIndex;
    if (B < W[0]) return kBelowSecondIndex;
    if (B > W[static_cast<std::size_t>(M - 1)]) return kAboveSecondIndex;
    return nullptr;
}

// ---- Limits --------------------------------------------------------------

struct LimitTest {
    double t;
    double v;
};

// Which of the stage inputs and the answer serve as abscissa and tested value;
// false for a kind that tests nothing.
bool limit_test(std::int16_t kind, double x, double y, double r, LimitTest& test) {
    switch (kind) {
        case 0:
            test = {x, y};
            return true;
        case 1:
            test = {x, r};
            return true;
        case 2:
            test = {y, x};
            return true;
        case 3:
            test = {y, r};
            return true;
        case 4:
            test = {r, x};
            return true;
        case 5:
            test = {r, y};
            return true;
        default:
            return false;
    }
}

// Removes the message a failed trial evaluation added; a message the trial
// could not add (a full list) must not take an earlier one with it.
void withdraw_trial_message(AircraftRecord& record, std::int16_t count_before) {
    if (record.errors.count() > count_before) ACFT_pop_error(&record);
}

enum class SearchRules { kInRange, kGivenRange };

// The evaluations over one aircraft, with the saved equation of the
// TableEvaluation they serve.
class Evaluator {
  public:
    Evaluator(AircraftRecord& record, const Equation*& saved) : record_(record), saved_(saved) {}

    double polyindex(std::int16_t n, double A, double B, double x, const ChainInputs& y,
                     std::int16_t& status);
    double polyindex(const Polyindex& polyindex, double A, double B, double x, const ChainInputs& y,
                     std::int16_t& status);
    double index(const Index& table, double A, double B, double x, const ChainInputs& y,
                 std::int16_t& status);
    double chain(const Polyindex& polyindex, double x, const ChainInputs& y, std::int16_t& status);
    double equation(const Polyindex& polyindex, std::int16_t e, double x, double y,
                    std::int16_t& status, std::int16_t stage);
    double form(const Polyindex& polyindex, std::int16_t e, double a, double b,
                std::int16_t& status);
    double limits(const Polyindex& polyindex, double value, std::int16_t limit, double x, double y,
                  std::int16_t& status);
    double search(SearchRules rules, std::int16_t kind, std::int16_t n, double c, double lo,
                  double hi, double target, double tolerance, std::int16_t step);

  private:
    using Scaled = ScaledInputs;

    const Equation* match(const Polyindex& polyindex, std::int16_t& e, double x, double y,
                          Scaled& in, std::int16_t& status);
    const Equation* continuation_of(std::int16_t e) const;
    double accept_negative(const Polyindex& polyindex, double answer, std::int16_t& status,
                           std::int16_t stage);
    double corner(const Index& table, std::int16_t r, std::int16_t c, double x,
                  const ChainInputs& y, std::int16_t& status);
    double search_answer(std::int16_t kind, std::int16_t n, double c, double s, std::int16_t step);
    // A record named is not defined: its message, its status and no answer.
    double undefined_record(std::int16_t code, const char* message, std::int16_t failure,
                            std::int16_t& status) {
        ACFT_add_error(&record_, code, "%s", message);
        status = failure;
        return ORVAN_UNDEFINED;
    }

    AircraftRecord& record_;
    const Equation*& saved_;  // the saved equation, in place or the aircraft's copy
};

// ---- Equations -----------------------------------------------------------

// Walks equation e and its links to the first whose ranges hold the inputs
// and returns it, its number left in e and the scaled inputs in `in`; null,
// with the message added and the status set, when none does. The walk is
// bounded by the number of equations held: a longer one must repeat itself.
const Equation* Evaluator::match(const Polyindex& polyindex, std::int16_t& e, double x, double y,
                                 Scaled& in, std::int16_t& status) {
    const Equation* equation = equation_at(record_, e);
    for (int walked = 1; equation != nullptr; ++walked) {
        in = scale_inputs(*equation, x, y);
        if (holds(*equation, in)) return equation;
        if (equation->link == 0) break;
        if (walked >= record_.equations->count()) [[unlikely]] {
            ACFT_add_error(&record_, kTableErrorLimit, kEquationCycle, polyindex_name(polyindex));
            status = kTableNoMatch;
            return nullptr;
        }
        e = equation->link;
        equation = equation_at(record_, e);
    }
    status = equation == nullptr ? kTableEquationMissing : kTableNoMatch;
    ACFT_add_error(&record_, kTableErrorLimit, kNoEquationHolds, polyindex_name(polyindex));
    return nullptr;
}

// A negative stage answer stands as 0 when it still lies inside the next
// stage's input range, or, after the last stage, when it is no more than a
// rounding error below 0.
double Evaluator::accept_negative(const Polyindex& polyindex, double answer, std::int16_t& status,
                                  std::int16_t stage) {
    const int next_stage = stage + 1;
    const std::int16_t next = (next_stage >= 0 && next_stage < static_cast<int>(kPolyindexStages))
                                  ? polyindex.equations[static_cast<std::size_t>(next_stage)]
                                  : std::int16_t{0};
    if (next > 0) {
        const Equation* next_equation = equation_at(record_, next);
        if (next_equation == nullptr) {
            status = kTableEquationMissing;
            return answer;  // left for the caller to refuse, without a message
        }
        const Equation& following = *next_equation;
        const bool swapped = following.swap != 0;
        const double t = TBL_scale(answer, swapped ? following.scale_b : following.scale_a);
        if (t >= (swapped ? following.lowest_b : following.lowest_a)) {
            status = kTableOk;
            return 0.0;
        }
        ACFT_add_error(&record_, kTableErrorNegativeAnswer, kIntermediateNegative,
                       polyindex_name(polyindex));
        return ORVAN_UNDEFINED;
    }
    const double t = TBL_scale(answer, saved_->scale_answer);
    if (t < kNegativeAnswerTolerance) {
        ACFT_add_error(&record_, kTableErrorNegativeAnswer, kNegativeAnswer,
                       polyindex_name(polyindex));
        return ORVAN_UNDEFINED;
    }
    status = kTableOk;
    return 0.0;
}

// Coefficients 21 to 50 of equation e: the type-2 record that follows it, or
// null when there is none.
const Equation* Evaluator::continuation_of(std::int16_t e) const {
    const int next = int{e} + 1;
    if (next > std::numeric_limits<std::int16_t>::max()) return nullptr;
    const Equation* loaded = equation_at(record_, static_cast<std::int16_t>(next));
    return loaded != nullptr && loaded->type == kEquationTypeContinuation ? loaded : nullptr;
}

double Evaluator::form(const Polyindex& polyindex, std::int16_t e, double a, double b,
                       std::int16_t& status) {
    const Equation& equation = *saved_;
    const Equation* continuation = nullptr;
    if (has_continuation(equation)) {
        continuation = continuation_of(e);
        if (continuation == nullptr) {
            status = kTableMissingCoefficients;
            ACFT_add_error(&record_, kTableErrorMissingCoefficients, kMissingCoefficients,
                           polyindex_name(polyindex));
            return ORVAN_UNDEFINED;
        }
    }
    return signed_answer(form_value(equation, continuation, a, b), status);
}

double Evaluator::equation(const Polyindex& polyindex, std::int16_t e, double x, double y,
                           std::int16_t& status, std::int16_t stage) {
    Scaled in{0.0, 0.0};
    const Equation* matched = match(polyindex, e, x, y, in, status);
    if (matched == nullptr) return ORVAN_UNDEFINED;
    saved_ = matched;
    // e now names the equation that matched, whose continuation follows it;
    // most equations have none, and are answered here directly.
    double answer = has_continuation(*matched)
                        ? form(polyindex, e, in.a, in.b, status)
                        : signed_answer(form_value(*matched, nullptr, in.a, in.b), status);
    if (status == kTableNegativeAnswer) [[unlikely]] {
        answer = accept_negative(polyindex, answer, status, stage);
    }
    return answer;
}

// ---- Limits --------------------------------------------------------------

double Evaluator::limits(const Polyindex& polyindex, double value, std::int16_t limit, double x,
                         double y, std::int16_t& status) {
    double r = value;
    bool any_violated = false;
    const int bound = record_.limits ? record_.limits->count() : 1;
    int walked = 0;
    while (const Limit* loaded = limit_at(record_, limit)) {
        if (++walked > bound) {
            ACFT_add_error(&record_, kTableErrorLimit, kLimitCycle, polyindex_name(polyindex));
            status = kTableNoMatch;
            return ORVAN_UNDEFINED;
        }
        const Limit& curve = *loaded;
        LimitTest test{};
        if (limit_test(curve.kind, x, y, r, test) &&
            TBL_limit_violated(curve.point_count, curve.abscissae, curve.lower, curve.upper, test.t,
                               test.v, status)) {
            ACFT_add_error(&record_, kTableErrorLimit, kLimitViolated, polyindex_name(polyindex));
            r = ORVAN_UNDEFINED;  // later curves test this value
            any_violated = true;
        }
        limit = curve.next;
    }
    // A later curve that holds must not turn an earlier violation into success.
    if (any_violated) status = kTableNoMatch;
    return r;
}

// ---- Chains and polyindexes ------------------------------------------------

double Evaluator::chain(const Polyindex& polyindex, double x, const ChainInputs& y,
                        std::int16_t& status) {
    double answer = 0.0;
    std::int16_t stage_status = kTableOk;
    double input = x;
    for (std::size_t s = 0; s < kPolyindexStages; ++s) {
        // The polyindex holds still: nothing in a stage changes the sets.
        const std::int16_t e = polyindex.equations[s];
        if (e > 0) {
            const auto stage = static_cast<std::int16_t>(s);
            answer = equation(polyindex, e, input, y[s], stage_status, stage);
            const std::int16_t limit = polyindex.limits[s];
            if (limit > 0 && !undefined(answer)) {
                answer = limits(polyindex, answer, limit, input, y[s], stage_status);
            }
            if (stage_status != kTableOk) break;
        }
        input = answer;  // a leading stage without equation hands on 0
    }
    status = stage_status;
    return answer;
}

double Evaluator::polyindex(std::int16_t n, double A, double B, double x, const ChainInputs& y,
                            std::int16_t& status) {
    const Polyindex* found = polyindex_at(record_, n);
    if (found == nullptr) {
        return undefined_record(kTableErrorUndefinedRecord, kPolyindexUndefined,
                                kTablePolyindexUndefined, status);
    }
    return polyindex(*found, A, B, x, y, status);
}

double Evaluator::polyindex(const Polyindex& polyindex, double A, double B, double x,
                            const ChainInputs& y, std::int16_t& status) {
    const std::int16_t number = polyindex.index;
    if (number <= 0) return chain(polyindex, x, y, status);  // A and B unused
    const Index* table = index_at(record_, number);
    if (table == nullptr) {
        return undefined_record(kTableErrorUndefinedRecord, kIndexUndefined, kTableIndexUndefined,
                                status);
    }
    return index(*table, A, B, x, y, status);
}

// ---- Index tables --------------------------------------------------------

// The answer of the polyindex at grid position (r, c).
double Evaluator::corner(const Index& table, std::int16_t r, std::int16_t c, double x,
                         const ChainInputs& y, std::int16_t& status) {
    const std::int16_t n = table.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    const Polyindex* polyindex = polyindex_at(record_, n);
    if (polyindex == nullptr) {
        return undefined_record(kTableErrorUndefinedCorner, kPolyindexUndefined,
                                kTablePolyindexUndefined, status);
    }
    return chain(*polyindex, x, y, status);
}

// The bilinearly interpolated answer of index table `table`; corner
// evaluations never change the table sets, so the table may be read in place.
double Evaluator::index(const Index& table, double A, double B, double x, const ChainInputs& y,
                        std::int16_t& status) {
    const int N = std::clamp<int>(table.first_count, 0, kIndexRows);
    const int M = std::clamp<int>(table.second_count, 0, kIndexColumns);
    const float a_single = static_cast<float>(A);
    const float b_single = static_cast<float>(B);
    if (N < 1 || M < 1 || std::isnan(a_single) || std::isnan(b_single)) {
        status = kTableIndexRange;  // no index value can hold the input
        return ORVAN_UNDEFINED;
    }
    if (const char* message = index_range_error(table, N, M, a_single, b_single)) {
        ACFT_add_error(&record_, kTableErrorIndexRange, "%s", message);
        status = kTableIndexRange;
        return ORVAN_UNDEFINED;
    }

    status = kTableOk;
    const auto n_first = static_cast<std::int16_t>(N);
    const auto n_second = static_cast<std::int16_t>(M);
    const std::int16_t i1 = TBL_bracket_low(n_first, table.first_values, a_single);
    const std::int16_t i2 = TBL_bracket_high(n_first, table.first_values, a_single);
    const std::int16_t j1 = TBL_bracket_low(n_second, table.second_values, b_single);
    const std::int16_t j2 = TBL_bracket_high(n_second, table.second_values, b_single);
    // Values that are not ascending can leave an input without a bracket
    // (outside the table or the wrong way round): no answer and no message,
    // but a status, so the failure is not taken for success.
    if (i1 >= N || i2 >= N || j1 >= M || j2 >= M || i1 > i2 || j1 > j2) {
        status = kTableIndexRange;
        return ORVAN_UNDEFINED;
    }

    const double a1 = table.first_values[static_cast<std::size_t>(i1)];
    const double a2 = table.first_values[static_cast<std::size_t>(i2)];
    const double b1 = table.second_values[static_cast<std::size_t>(j1)];
    const double b2 = table.second_values[static_cast<std::size_t>(j2)];

    if (i1 == i2 && j1 == j2) return corner(table, i1, j1, x, y, status);

    if (i1 < i2 && j1 < j2) {
        const double c11 = corner(table, i1, j1, x, y, status);
        if (failed(c11, status)) return ORVAN_UNDEFINED;
        const double c12 = corner(table, i1, j2, x, y, status);
        if (failed(c12, status)) return ORVAN_UNDEFINED;
        const double c21 = corner(table, i2, j1, x, y, status);
        if (failed(c21, status)) return ORVAN_UNDEFINED;
        const double c22 = corner(table, i2, j2, x, y, status);
        if (failed(c22, status)) return ORVAN_UNDEFINED;
        const double t1 = TBL_interpolate(A, a1, a2, c11, c21);
        const double t2 = TBL_interpolate(A, a1, a2, c12, c22);
        return TBL_interpolate(B, b1, b2, t1, t2);
    }

    // On a grid value of one axis: interpolate along the other only.
    const bool along_first = i1 < i2;
    const double first = corner(table, i1, j1, x, y, status);
    if (failed(first, status)) return ORVAN_UNDEFINED;
    const double second =
        along_first ? corner(table, i2, j1, x, y, status) : corner(table, i1, j2, x, y, status);
    if (failed(second, status)) return ORVAN_UNDEFINED;
    return along_first ? TBL_interpolate(A, a1, a2, first, second)
                       : TBL_interpolate(B, b1, b2, first, second);
}

// ---- Searches ------------------------------------------------------------

// The polyindex's answer with the search variable at s; the step's error code
// field follows every evaluation.
double Evaluator::search_answer(std::int16_t kind, std::int16_t n, double c, double s,
                                std::int16_t step) {
    std::int16_t status = kTableOk;
    const ChainInputs y_search{s, 0.0, 0.0, 0.0, 0.0};
    const ChainInputs y_fixed{c, 0.0, 0.0, 0.0, 0.0};
    const double value = kind == 0 ? polyindex(n, 0.0, 0.0, c, y_search, status)
                                   : polyindex(n, 0.0, 0.0, s, y_fixed, status);
    STEP_set_field(&record_, step, kStepErrorCode, status);
    return value;
}

double Evaluator::search(SearchRules rules, std::int16_t kind, std::int16_t n, double c, double lo,
                         double hi, double target, double tolerance, std::int16_t step) {
    AircraftRecord& record = record_;
    if (!ACFT_load_polyindex(&record, n)) return ORVAN_UNDEFINED;
    const auto f = [&](double s) { return search_answer(kind, n, c, s, step); };

    if (rules == SearchRules::kInRange && kind != 0) {
        // The searched input's range is that of the first stage's equation.
        const std::int16_t first = record.current_polyindex.equations[0];
        if (first > 0) {
            const std::int16_t before = record.errors.count();
            std::int16_t probe_status = kTableOk;
            if (undefined(equation(record.current_polyindex, first, lo, c, probe_status, 0))) {
                withdraw_trial_message(record, before);
            }
        }
        lo = saved_->lowest_a;
        hi = saved_->highest_a;
    }

    const bool withdraw_end_messages = rules == SearchRules::kGivenRange || kind == 0;
    auto end_answer = [&](double s) {
        const std::int16_t before = record.errors.count();
        const double value = f(s);
        if (undefined(value) && withdraw_end_messages) withdraw_trial_message(record, before);
        return value;
    };
    const double y_lo = end_answer(lo);
    const double y_hi = end_answer(hi);

    const bool ascending = kind == 0 || kind == 2;
    const bool inside =
        ascending ? (y_lo <= target && target <= y_hi) : (y_hi <= target && target <= y_lo);
    const bool ends_defined = !undefined(y_lo) && !undefined(y_hi);
    if (!inside || (rules == SearchRules::kInRange && !ends_defined)) {
        ACFT_add_error(&record, kTableErrorSearchRange, kSearchOutOfRange);
        return ORVAN_UNDEFINED;
    }

    double mid = lo + (hi - lo) / 2.0;
    double y = f(mid);
    int count = 0;
    while (count < kSearchIterations && !(std::fabs(y - target) < tolerance)) {
        ++count;
        const bool move_low = (y > target) == (kind == 1);
        if (move_low) {
            lo = mid;
        } else {
            hi = mid;
        }
        mid = lo + (hi - lo) / 2.0;
        y = f(mid);
    }
    if (count >= kSearchIterations) {
        ACFT_add_error(&record, kTableErrorSearchNotFound, kSearchNotFound, kSearchIterations);
        return ORVAN_UNDEFINED;
    }
    return mid;
}

// One evaluation on its own: the equation it matched becomes the aircraft's
// saved equation when it ends.
template <typename Evaluation>
double on_its_own(AircraftRecord& record, Evaluation evaluation) {
    const Equation* saved = &record.saved_equation;
    const double answer = evaluation(Evaluator(record, saved));
    TableEvaluation::keep_saved_equation(record, saved);
    return answer;
}

}  // namespace

double TableEvaluation::polyindex(std::int16_t n, double A, double B, double x,
                                  const ChainInputs& y, std::int16_t& status) {
    return Evaluator(record_, saved_).polyindex(n, A, B, x, y, status);
}

// The two evaluations a step runs are each compiled as one body: between the
// small stages of a chain, calls would cost as much as the stages' work.
[[gnu::flatten]] double TableEvaluation::polyindex(const Polyindex& polyindex, double A, double B,
                                                   double x, const ChainInputs& y,
                                                   std::int16_t& status) {
    return Evaluator(record_, saved_).polyindex(polyindex, A, B, x, y, status);
}

[[gnu::flatten]] double TableEvaluation::chain(const Polyindex& polyindex, double x,
                                               const ChainInputs& y, std::int16_t& status) {
    return Evaluator(record_, saved_).chain(polyindex, x, y, status);
}

double TableEvaluation::search_y_in_range(std::int16_t kind, std::int16_t n, double c, double lo,
                                          double hi, double target, double tolerance,
                                          std::int16_t step) {
    return Evaluator(record_, saved_)
        .search(SearchRules::kInRange, kind, n, c, lo, hi, target, tolerance, step);
}

double TableEvaluation::search_y(std::int16_t kind, std::int16_t n, double c, double lo, double hi,
                                 double target, double tolerance, std::int16_t step) {
    return Evaluator(record_, saved_)
        .search(SearchRules::kGivenRange, kind, n, c, lo, hi, target, tolerance, step);
}

// ---- The operations on one aircraft ----------------------------------------

double TBL_eval_polyindex(AircraftRecord& record, std::int16_t n, double A, double B, double x,
                          const ChainInputs& y, std::int16_t& status) {
    return TableEvaluation(record).polyindex(n, A, B, x, y, status);
}

double TBL_eval_index(AircraftRecord& record, double A, double B, double x, const ChainInputs& y,
                      std::int16_t& status) {
    return on_its_own(record, [&](Evaluator evaluator) {
        return evaluator.index(record.current_index, A, B, x, y, status);
    });
}

double TBL_eval_chain(AircraftRecord& record, double x, const ChainInputs& y,
                      std::int16_t& status) {
    return TableEvaluation(record).chain(record.current_polyindex, x, y, status);
}

double TBL_eval_equation(AircraftRecord& record, std::int16_t e, double x, double y,
                         std::int16_t& status, std::int16_t stage) {
    return on_its_own(record, [&](Evaluator evaluator) {
        return evaluator.equation(record.current_polyindex, e, x, y, status, stage);
    });
}

double TBL_eval_form(AircraftRecord& record, std::int16_t e, double a, double b,
                     std::int16_t& status) {
    return on_its_own(record, [&](Evaluator evaluator) {
        return evaluator.form(record.current_polyindex, e, a, b, status);
    });
}

double TBL_check_limits(AircraftRecord& record, double value, std::int16_t limit, double x,
                        double y, std::int16_t& status) {
    return on_its_own(record, [&](Evaluator evaluator) {
        return evaluator.limits(record.current_polyindex, value, limit, x, y, status);
    });
}

bool TBL_limit_violated(std::int16_t n, std::span<const float> abscissae,
                        std::span<const float> lower, std::span<const float> upper, double t,
                        double v, std::int16_t& status) {
    status = kTableOk;
    const std::size_t held = std::min({abscissae.size(), lower.size(), upper.size()});
    const auto points = static_cast<std::int16_t>(std::clamp<int>(n, 0, static_cast<int>(held)));
    const float t_single = static_cast<float>(t);
    const std::int16_t i = TBL_bracket_low(points, abscissae, t_single);
    const std::int16_t j = TBL_bracket_high(points, abscissae, t_single);
    if (i >= points || j >= points) return false;  // t outside the abscissae
    const auto ui = static_cast<std::size_t>(i);
    const auto uj = static_cast<std::size_t>(j);
    bool violated = false;
    if (i == j) {
        const float v_single = static_cast<float>(v);
        violated = v_single < lower[ui] || v_single > upper[ui];
    } else {
        violated = v < TBL_interpolate(t, abscissae[ui], abscissae[uj], lower[ui], lower[uj]) ||
                   v > TBL_interpolate(t, abscissae[ui], abscissae[uj], upper[ui], upper[uj]);
    }
    if (violated) status = kTableNoMatch;
    return violated;
}

double TBL_interpolate(double x, double x1, double x2, double y1, double y2) {
    if (x1 == x2) return 0.0;
    return y1 + (x - x1) / (x2 - x1) * (y2 - y1);
}

std::int16_t TBL_bracket_low(std::int16_t n, std::span<const float> values, float t) {
    const int count = std::clamp<int>(n, 0, static_cast<int>(values.size()));
    if (count == 0 || !(values[0] <= t)) return n;
    int i = 0;
    while (i + 1 < count && values[static_cast<std::size_t>(i + 1)] <= t) ++i;
    return static_cast<std::int16_t>(i);
}

std::int16_t TBL_bracket_high(std::int16_t n, std::span<const float> values, float t) {
    const int count = std::clamp<int>(n, 0, static_cast<int>(values.size()));
    if (count == 0 || !(values[static_cast<std::size_t>(count - 1)] >= t)) return n;
    int j = count - 1;
    while (j > 0 && values[static_cast<std::size_t>(j - 1)] >= t) --j;
    return static_cast<std::int16_t>(j);
}

double TBL_scale(double x, std::int16_t k) {
    // 10^0 to 10^38; exponents beyond the table take its last entry.
    static constexpr std::array<double, kMaxScaleExponent + 1> kPowersOfTen = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12,
        1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25,
        1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38};
    const int exponent = std::clamp<int>(k, -kMaxScaleExponent, kMaxScaleExponent);
    if (exponent >= 0) return x * kPowersOfTen[static_cast<std::size_t>(exponent)];
    return x / kPowersOfTen[static_cast<std::size_t>(-exponent)];
}

double TBL_search_y_in_range(AircraftRecord& record, std::int16_t kind, std::int16_t n, double c,
                             double lo, double hi, double target, double tolerance,
                             std::int16_t step) {
    return TableEvaluation(record).search_y_in_range(kind, n, c, lo, hi, target, tolerance, step);
}

double TBL_search_y(AircraftRecord& record, std::int16_t kind, std::int16_t n, double c, double lo,
                    double hi, double target, double tolerance, std::int16_t step) {
    return TableEvaluation(record).search_y(kind, n, c, lo, hi, target, tolerance, step);
}

}  // namespace orvan
