#include "table_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "orvan32.h"
#include "step_variables.h"

namespace {

using orvan::AircraftRecord;
using orvan::ChainInputs;
using orvan::Equation;
using orvan::Index;
using orvan::Limit;
using orvan::Polyindex;

constexpr float kWide = 1.0e6f;                            // ranges that hold every test input
constexpr double kRadiansPerDegree = 0.01745329251997663;  // the system's degree
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kName = "CLIMB FUEL";
constexpr std::int16_t kSearchStep = 1;

// A type-1 equation over wide ranges with the given counts of powers and
// coefficients (1 to 20); form 0 leaves the polynomial as it is.
Equation equation(std::int16_t powers_a, std::int16_t powers_b,
                  std::initializer_list<float> coefficients) {
    Equation e;
    e.type = orvan::kEquationTypeEquation;
    e.powers_a = powers_a;
    e.powers_b = powers_b;
    e.lowest_a = -kWide;
    e.highest_a = kWide;
    e.lowest_b = -kWide;
    e.highest_b = kWide;
    std::copy_n(coefficients.begin(), std::min(coefficients.size(), e.coefficients.size()),
                e.coefficients.begin());
    return e;
}

// An equation answering the constant value.
Equation constant(float value) {
    return equation(1, 1, {value});
}

Equation with_range_a(Equation e, float lowest, float highest) {
    e.lowest_a = lowest;
    e.highest_a = highest;
    return e;
}

Limit curve(std::int16_t kind, std::initializer_list<float> abscissae,
            std::initializer_list<float> lower, std::initializer_list<float> upper,
            std::int16_t next = 0) {
    Limit l;
    l.kind = kind;
    l.next = next;
    l.point_count = static_cast<std::int16_t>(abscissae.size());
    std::copy(abscissae.begin(), abscissae.end(), l.abscissae.begin());
    std::copy(lower.begin(), lower.end(), l.lower.begin());
    std::copy(upper.begin(), upper.end(), l.upper.begin());
    return l;
}

// An aircraft with four empty table sets and a current mode of three steps,
// so searches have an error code field to write.
class TableEvaluation : public ::testing::Test {
  protected:
    TableEvaluation() {
        record.equations = std::make_unique<orvan::EquationSet>(orvan::kEquationStride);
        record.polyindexes = std::make_unique<orvan::PolyindexSet>(orvan::kPolyindexStride);
        record.indexes = std::make_unique<orvan::IndexSet>(orvan::kIndexStride);
        record.limits = std::make_unique<orvan::LimitSet>(orvan::kLimitStride);
        orvan::FlightMode mode;
        mode.id = 1000;
        mode.steps.resize(3);
        record.modes.push_back(mode);
        record.current_mode = 0;
    }

    std::int16_t add(const Equation& e) {
        record.equations->add(e);
        return static_cast<std::int16_t>(record.equations->count() - 1);
    }
    std::int16_t add(const Limit& l) {
        record.limits->add(l);
        return static_cast<std::int16_t>(record.limits->count() - 1);
    }
    std::int16_t add(const Index& i) {
        record.indexes->add(i);
        return static_cast<std::int16_t>(record.indexes->count() - 1);
    }
    // A polyindex over the equations of stages 1.. and the first limits of
    // stages 1..; 0 stands for none.
    std::int16_t add_chain(std::initializer_list<std::int16_t> equations,
                           std::initializer_list<std::int16_t> limits = {},
                           std::int16_t index = 0) {
        Polyindex p;
        p.index = index;
        std::copy(equations.begin(), equations.end(), p.equations.begin());
        std::copy(limits.begin(), limits.end(), p.limits.begin());
        p.name = kName;
        record.polyindexes->add(p);
        return static_cast<std::int16_t>(record.polyindexes->count() - 1);
    }

    double eval(std::int16_t n, double x, ChainInputs y = {}, double A = 0.0, double B = 0.0) {
        return orvan::TBL_eval_polyindex(record, n, A, B, x, y, status);
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (std::int16_t i = 0; i < record.errors.count(); ++i) {
            texts.emplace_back(record.errors.text(i)->view());
        }
        return texts;
    }

    std::int16_t error_code_field() const {
        return orvan::STEP_get_field(&record, kSearchStep, orvan::kStepErrorCode);
    }

    AircraftRecord record;
    std::int16_t status = 99;
};

using Messages = std::vector<std::string>;

// ---- Helpers ---------------------------------------------------------------

TEST(TableEvaluationHelpers, ScalesByPowersOfTenWithinTheFormat) {
    struct Case {
        double x;
        std::int16_t k;
        double expected;
    };
    for (const Case c : {Case{2.0, 1, 20.0}, Case{3.0, 0, 3.0}, Case{5.0, -2, 0.05},
                         Case{1.0, 38, 1e38}, Case{1.0, -38, 1e-38}, Case{-4.0, 3, -4000.0},
                         // Beyond the format the largest power stands.
                         Case{1.0, 39, 1e38}, Case{1.0, -32768, 1e-38}}) {
        EXPECT_EQ(orvan::TBL_scale(c.x, c.k), c.expected) << c.x << " e " << c.k;
    }
}

TEST(TableEvaluationHelpers, InterpolatesLinearlyAndGivesZeroOnEqualAbscissae) {
    EXPECT_DOUBLE_EQ(orvan::TBL_interpolate(1.5, 1.0, 2.0, 10.0, 20.0), 15.0);
    EXPECT_DOUBLE_EQ(orvan::TBL_interpolate(3.0, 1.0, 2.0, 10.0, 20.0), 30.0);  // extrapolates
    EXPECT_DOUBLE_EQ(orvan::TBL_interpolate(0.25, 0.0, 1.0, 4.0, 0.0), 3.0);
    EXPECT_EQ(orvan::TBL_interpolate(1.0, 1.0, 1.0, 10.0, 20.0), 0.0);
}

TEST(TableEvaluationHelpers, BracketsFindTheEnclosingValues) {
    const std::array<float, 4> v{1.0f, 2.0f, 3.0f, 4.0f};
    const std::array<float, 4> twice{1.0f, 2.0f, 2.0f, 3.0f};
    struct Case {
        const std::array<float, 4>* values;
        std::int16_t n;
        float t;
        std::int16_t low;
        std::int16_t high;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case c :
         {Case{&v, 4, 2.5f, 1, 2}, Case{&v, 4, 2.0f, 1, 1}, Case{&v, 4, 1.0f, 0, 0},
          Case{&v, 4, 4.0f, 3, 3}, Case{&v, 4, 0.5f, 4, 0}, Case{&v, 4, 5.0f, 3, 4},
          Case{&v, 3, 3.5f, 2, 3},  // only the first n values count
          Case{&twice, 4, 2.0f, 2, 1}, Case{&v, 0, 2.0f, 0, 0}, Case{&v, 4, nan, 4, 4},
          // A count beyond the values held reads no further.
          Case{&v, 30, 2.5f, 1, 2}, Case{&v, 30, 9.0f, 3, 30}}) {
        EXPECT_EQ(orvan::TBL_bracket_low(c.n, *c.values, c.t), c.low) << c.n << " " << c.t;
        EXPECT_EQ(orvan::TBL_bracket_high(c.n, *c.values, c.t), c.high) << c.n << " " << c.t;
    }
}

TEST(TableEvaluationHelpers, LimitCurveTestsBoundsBetweenAndOnItsAbscissae) {
    const Limit l = curve(0, {0.0f, 10.0f, 20.0f}, {0.0f, 2.0f, 4.0f}, {10.0f, 12.0f, 14.0f});
    const Limit twice = curve(0, {0.0f, 10.0f, 10.0f, 20.0f}, {-5.0f, -5.0f, -5.0f, -5.0f},
                              {5.0f, 5.0f, 5.0f, 5.0f});
    struct Case {
        const Limit* limit;
        std::int16_t n;
        double t;
        double v;
        bool violated;
    };
    for (const Case c : {Case{&l, 3, 5.0, 0.99, true},  // lower bound 1 at t = 5
                         Case{&l, 3, 5.0, 1.0, false}, Case{&l, 3, 5.0, 11.0, false},
                         Case{&l, 3, 5.0, 11.01, true},  // upper bound 11 at t = 5
                         Case{&l, 3, 15.0, 2.9, true},   // lower bound 3 at t = 15
                         Case{&l, 3, 10.0, 1.99, true},  // on an abscissa: its own bounds
                         Case{&l, 3, 10.0, 2.0, false}, Case{&l, 3, 10.0, 12.5, true},
                         Case{&l, 3, 10.0, 2.0 - 1e-9, false},  // compared in single precision
                         Case{&l, 3, -0.1, 1e6, false},         // outside the abscissae: never
                         Case{&l, 3, 20.1, -1e6, false}, Case{&l, 3, kNaN, 1e6, false},
                         Case{&l, 2, 15.0, 1e6, false},  // only the first n points count
                         Case{&l, 40, 5.0, 1.0, false},  // a count beyond the points held
                         // A repeated abscissa equal to t interpolates both bounds as 0.
                         Case{&twice, 4, 10.0, 0.0, false}, Case{&twice, 4, 10.0, 0.1, true},
                         Case{&twice, 4, 10.0, -0.1, true}, Case{&twice, 4, 5.0, 4.0, false}}) {
        std::int16_t status = 99;
        EXPECT_EQ(orvan::TBL_limit_violated(c.n, c.limit->abscissae, c.limit->lower, c.limit->upper,
                                            c.t, c.v, status),
                  c.violated)
            << "t " << c.t << " v " << c.v;
        EXPECT_EQ(status, c.violated ? -7 : 0);
    }
}

// ---- Equations -------------------------------------------------------------

TEST_F(TableEvaluation, FormsApplyTheirOperationOrLeaveThePolynomial) {
    struct Case {
        std::int16_t form;
        float P;
        double a;
        double expected;
    };
    const double d = kRadiansPerDegree;
    for (const Case c : {Case{1, 2.0f, 4.0, 0.5},
                         Case{1, 0.0f, 4.0, 0.0},
                         Case{2, 3.0f, 4.0, 9.0},
                         Case{3, 2.0f, 4.0, std::sqrt(2.0)},
                         Case{4, 2.0f, 4.0, std::exp(2.0)},
                         Case{5, 2.0f, 4.0, 8.0},
                         Case{6, 2.0f, 4.0, 0.5},
                         Case{6, 2.0f, 0.0, 2.0},
                         Case{7, 2.0f, 4.0, 32.0},
                         Case{8, 2.0f, 4.0, 1.0},
                         Case{8, 2.0f, -4.0, 2.0},
                         Case{8, 0.0f, 4.0, 0.0},
                         Case{9, 2.0f, 4.0, 2.0},
                         Case{9, 0.0f, 4.0, 0.0},
                         Case{10, 2.0f, 4.0, 8.0},
                         Case{10, 0.0f, 4.0, 0.0},
                         Case{11, 2.0f, 4.0, 4.0},
                         Case{11, 2.0f, -4.0, 2.0},
                         Case{12, 8.0f, 4.0, 2.0},
                         Case{12, 8.0f, -4.0, 8.0},
                         Case{13, 2.0f, 4.0, std::atan(2.0) / d},
                         Case{14, 2.0f, 4.0, std::tan(2.0 * d)},
                         Case{15, 2.0f, 4.0, std::tan(0.5 * d)},
                         Case{15, 0.0f, 4.0, 0.0},
                         Case{16, 8.0f, 4.0, std::tan(0.5 * d)},
                         Case{16, 0.0f, 4.0, 0.0},
                         Case{17, 2.0f, 4.0, 1024.0},
                         Case{0, 2.0f, 4.0, 2.0},
                         Case{18, 2.0f, 4.0, 2.0}}) {
        record.saved_equation = constant(c.P);
        record.saved_equation.form = c.form;
        status = 99;
        EXPECT_DOUBLE_EQ(orvan::TBL_eval_form(record, 1, c.a, 5.0, status), c.expected)
            << "form " << c.form << " P " << c.P << " a " << c.a;
        EXPECT_EQ(status, 0);
    }
    // A negative answer is reported to the caller, not decided here.
    record.saved_equation = constant(-4.0f);
    record.saved_equation.form = 3;
    EXPECT_EQ(orvan::TBL_eval_form(record, 1, 1.0, 1.0, status), -4.0);
    EXPECT_EQ(status, -12);
    EXPECT_TRUE(messages().empty());
}

TEST_F(TableEvaluation, EquationSumsPowersOfScaledInputsAndUndoesTheAnswerScale) {
    Equation e = equation(3, 2, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    e.scale_a = 1;       // x = 0.5 enters as a = 5
    e.scale_answer = 2;  // the polynomial is divided by 100
    const std::int16_t n = add_chain({add(e)});
    const double a = 5.0;
    const double b = 3.0;
    const double expected =
        (1.0 + 2.0 * a + 3.0 * a * a + 4.0 * b + 5.0 * a * b + 6.0 * a * a * b) / 100.0;
    EXPECT_DOUBLE_EQ(eval(n, 0.5, {3.0}), expected);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(record.saved_equation.coefficients, e.coefficients);
}

TEST_F(TableEvaluation, SwapTakesATheSecondArgumentAndBTheFirst) {
    Equation e = equation(2, 2, {0.0f, 1.0f, 0.0f, 0.0f});  // P = a
    e.swap = 1;
    e.scale_a = 1;
    const std::int16_t n = add_chain({add(e)});
    EXPECT_DOUBLE_EQ(eval(n, 3.0, {7.0}), 70.0);
    e.swap = 0;
    const std::int16_t plain = add_chain({add(e)});
    EXPECT_DOUBLE_EQ(eval(plain, 3.0, {7.0}), 30.0);
}

// Sum of c[k] a^j b^i with k counting from 1, j inner, over at most 50 terms.
double reference_polynomial(const std::vector<float>& c, int powers_a, int powers_b, double a,
                            double b) {
    double sum = 0.0;
    for (int i = 0; i < powers_b; ++i) {
        for (int j = 0; j < powers_a; ++j) {
            const std::size_t k = static_cast<std::size_t>(i * powers_a + j);
            if (k < c.size()) sum += c[k] * std::pow(a, j) * std::pow(b, i);
        }
    }
    return sum;
}

TEST_F(TableEvaluation, CoefficientsBeyondTwentyContinueInTheNextRecord) {
    std::vector<float> c(50);
    for (std::size_t k = 0; k < c.size(); ++k) c[k] = 0.5f + static_cast<float>(k % 7);
    struct Case {
        std::int16_t powers_a;
        std::int16_t powers_b;
    };
    // 24 terms; 50 terms; 64 terms, of which the 14 without coefficient add
    // nothing.
    for (const Case shape : {Case{6, 4}, Case{10, 5}, Case{8, 8}}) {
        Equation e = equation(shape.powers_a, shape.powers_b, {});
        std::copy_n(c.begin(), 20, e.coefficients.begin());
        Equation more;
        more.type = orvan::kEquationTypeContinuation;
        std::copy_n(c.begin() + 20, 30, more.continuation.begin());
        const std::int16_t first = add(e);
        add(more);
        const std::int16_t n = add_chain({first});
        const double a = 1.25;
        const double b = 0.75;
        const double expected = reference_polynomial(c, shape.powers_a, shape.powers_b, a, b);
        EXPECT_NEAR(eval(n, a, {b}), expected, 1e-12 * expected) << shape.powers_a;
        EXPECT_EQ(status, 0);
    }
}

TEST_F(TableEvaluation, MissingContinuationIsReportedAsMissingCoefficients) {
    Equation e = equation(7, 3, {1.0f});
    const std::int16_t last = add(e);  // no record follows
    const std::int16_t followed_by_equation = add(e);
    add(constant(1.0f));  // type 1, not a continuation
    for (const std::int16_t first : {last, followed_by_equation}) {
        // The equation numbered last is followed by followed_by_equation, a
        // type-1 record, so both fail.
        record.errors.clear();
        const std::int16_t n = add_chain({first});
        EXPECT_EQ(eval(n, 1.0, {1.0}), ORVAN_UNDEFINED);
        EXPECT_EQ(status, -18);
        EXPECT_EQ(messages(), Messages{"Missing coefficients in CLIMB FUEL"});
        EXPECT_EQ(record.errors.last_code(), -18);
    }
}

TEST_F(TableEvaluation, LinkedEquationServesInputsOutsideTheFirstOnesRanges) {
    const std::int16_t second = add(with_range_a(equation(2, 1, {100.0f, 1.0f}), 10.0f, 20.0f));
    Equation first = with_range_a(equation(2, 1, {0.0f, 2.0f}), 0.0f, 10.0f);
    first.link = second;
    const std::int16_t n = add_chain({add(first)});

    EXPECT_DOUBLE_EQ(eval(n, 4.0), 8.0);     // the first equation: 2a
    EXPECT_DOUBLE_EQ(eval(n, 15.0), 115.0);  // its link: 100 + a
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(messages().empty());

    EXPECT_EQ(eval(n, 25.0), ORVAN_UNDEFINED);  // outside both
    EXPECT_EQ(status, -7);
    EXPECT_EQ(messages(), Messages{"Limit Error in : CLIMB FUEL."});
    EXPECT_EQ(record.errors.last_code(), -17);
}

TEST_F(TableEvaluation, LinkedEquationTakesItsOwnContinuation) {
    const std::int16_t near = add(with_range_a(equation(1, 1, {1.0f}), 0.0f, 1.0f));
    Equation wide = with_range_a(equation(21, 1, {}), 5.0f, 6.0f);
    wide.coefficients.fill(0.0f);
    const std::int16_t linked = add(wide);
    Equation more;
    more.type = orvan::kEquationTypeContinuation;
    more.continuation[0] = 2.0f;  // coefficient 21: the term a^20
    add(more);
    Equation start = record.equations->at(static_cast<std::size_t>(near));
    start.link = linked;
    const std::int16_t n = add_chain({add(start)});
    EXPECT_DOUBLE_EQ(eval(n, 5.0), 2.0 * std::pow(5.0, 20));
    EXPECT_EQ(status, 0);
}

TEST_F(TableEvaluation, UndefinedEquationIsALimitErrorWithItsOwnStatus) {
    Equation links_to_77 = with_range_a(constant(1.0f), 0.0f, 1.0f);
    links_to_77.link = 77;
    Equation links_backwards = links_to_77;
    links_backwards.link = -3;
    // Named by the stage itself, or reached through a link.
    for (const std::int16_t first : {std::int16_t{77}, add(links_to_77), add(links_backwards)}) {
        record.errors.clear();
        const std::int16_t n = add_chain({first});
        EXPECT_EQ(eval(n, 5.0), ORVAN_UNDEFINED) << first;
        EXPECT_EQ(status, -8);
        EXPECT_EQ(messages(), Messages{"Limit Error in : CLIMB FUEL."});
    }
}

TEST_F(TableEvaluation, EquationLinksInACircleEndWithTheirOwnMessage) {
    Equation one = with_range_a(constant(1.0f), 0.0f, 1.0f);
    one.link = 2;
    Equation two = with_range_a(constant(2.0f), 2.0f, 3.0f);
    two.link = 1;
    add(one);
    add(two);
    const std::int16_t n = add_chain({1});
    EXPECT_DOUBLE_EQ(eval(n, 2.5), 2.0);  // a match inside the circle is found
    EXPECT_EQ(eval(n, 9.0), ORVAN_UNDEFINED);
    EXPECT_EQ(status, -7);
    EXPECT_EQ(messages(), Messages{"Equation links form a cycle in CLIMB FUEL."});
    EXPECT_EQ(record.errors.last_code(), -17);
}

TEST_F(TableEvaluation, NanInputsMatchNoEquation) {
    const std::int16_t n = add_chain({add(constant(1.0f))});
    EXPECT_EQ(eval(n, kNaN, {0.0}), ORVAN_UNDEFINED);
    EXPECT_EQ(eval(n, 0.0, {kNaN}), ORVAN_UNDEFINED);
    EXPECT_EQ(status, -7);
}

// ---- Negative answers ------------------------------------------------------

TEST_F(TableEvaluation, LastStageNegativeAnswerCountsAsZeroOnlyWithinOneHundredth) {
    struct Case {
        float P;
        std::int16_t scale_answer;
        bool accepted;
    };
    // The tolerance applies after the answer scale is undone.
    for (const Case c : {Case{-0.005f, 0, true}, Case{-0.02f, 0, false}, Case{-0.5f, 2, false},
                         Case{-0.009f, 2, true}, Case{-0.0099f, 0, true}}) {
        record.errors.clear();
        Equation e = constant(c.P);
        e.scale_answer = c.scale_answer;
        const std::int16_t n = add_chain({add(e)});
        const double answer = eval(n, 1.0);
        if (c.accepted) {
            EXPECT_EQ(answer, 0.0) << c.P;
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(messages().empty());
        } else {
            EXPECT_EQ(answer, ORVAN_UNDEFINED) << c.P;
            EXPECT_EQ(status, -12);
            EXPECT_EQ(messages(), Messages{"Negative answer in CLIMB FUEL."});
            EXPECT_EQ(record.errors.last_code(), -16);
        }
    }
}

TEST_F(TableEvaluation, FifthStageNegativeAnswerHasNoNextStage) {
    const std::int16_t pass = add(equation(2, 1, {0.0f, 1.0f}));  // P = a
    const std::int16_t negative = add(constant(-3.0f));
    const std::int16_t n = add_chain({pass, pass, pass, pass, negative});
    EXPECT_EQ(eval(n, 1.0), ORVAN_UNDEFINED);
    EXPECT_EQ(messages(), Messages{"Negative answer in CLIMB FUEL."});
}

TEST_F(TableEvaluation, IntermediateNegativeAnswerStandsAsZeroInsideTheNextStagesRange) {
    // Stage 2: 10 + a over a from -1 (scaled by 10: answers from -0.1 on).
    Equation next = with_range_a(equation(2, 1, {10.0f, 1.0f}), -1.0f, 5.0f);
    next.scale_a = 1;
    const std::int16_t accepting = add(next);
    Equation swapped = next;  // the same bound on b instead
    swapped.swap = 1;
    swapped.scale_a = 0;
    swapped.scale_b = 1;
    swapped.lowest_a = 0.0f;
    swapped.lowest_b = -1.0f;
    const std::int16_t accepting_swapped = add(swapped);
    next.lowest_a = 0.0f;
    const std::int16_t refusing = add(next);

    struct Case {
        float first_answer;
        std::int16_t second;
        double expected;
    };
    for (const Case c :
         {Case{-0.05f, accepting, 10.0}, Case{-0.05f, accepting_swapped, 10.0},
          Case{-0.2f, accepting, ORVAN_UNDEFINED}, Case{-0.05f, refusing, ORVAN_UNDEFINED}}) {
        record.errors.clear();
        const std::int16_t n = add_chain({add(constant(c.first_answer)), c.second}, {}, 0);
        EXPECT_EQ(eval(n, 1.0, {0.0, 0.0}), c.expected) << c.first_answer;
        if (c.expected == ORVAN_UNDEFINED) {
            EXPECT_EQ(status, -12);
            EXPECT_EQ(messages(), Messages{"Intermediate answer < 0 in CLIMB FUEL."});
            EXPECT_EQ(record.errors.last_code(), -16);
        } else {
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(messages().empty());
        }
    }
}

TEST_F(TableEvaluation, NegativeAnswerBeforeAMissingEquationIsReturnedUnaccepted) {
    const std::int16_t n = add_chain({add(constant(-2.0f)), 55});
    EXPECT_EQ(eval(n, 1.0), -2.0);
    EXPECT_EQ(status, -8);
    EXPECT_TRUE(messages().empty());
}

// ---- Chains ----------------------------------------------------------------

TEST_F(TableEvaluation, ChainFeedsEachStagesAnswerToTheNextAsX) {
    const std::int16_t first = add(equation(2, 2, {1.0f, 2.0f, 3.0f, 0.0f}));   // 1 + 2x + 3y
    const std::int16_t second = add(equation(2, 2, {0.0f, 0.0f, 0.0f, 0.5f}));  // a b / 2
    const auto f1 = [](double x, double y) { return 1.0 + 2.0 * x + 3.0 * y; };
    const auto f2 = [](double a, double b) { return a * b / 2.0; };
    const ChainInputs y{1.0, 4.0, 9.0, 9.0, 9.0};

    EXPECT_DOUBLE_EQ(eval(add_chain({first, second}), 2.0, y), f2(f1(2.0, 1.0), 4.0));
    // An empty middle stage hands its input on.
    EXPECT_DOUBLE_EQ(eval(add_chain({first, 0, second}), 2.0, y), f2(f1(2.0, 1.0), 9.0));
    // A leading stage without equation makes the next stage's input 0.
    EXPECT_DOUBLE_EQ(eval(add_chain({0, first}), 2.0, y), f1(0.0, 4.0));
    EXPECT_EQ(status, 0);
    // A polyindex without stages answers 0.
    EXPECT_EQ(eval(add_chain({}), 2.0, y), 0.0);
    EXPECT_EQ(status, 0);
}

TEST_F(TableEvaluation, PolyindexWithoutIndexTableIgnoresIndexInputs) {
    const std::int16_t n = add_chain({add(equation(2, 1, {3.0f, 2.0f}))});
    for (const double A : {0.0, -1e30, kNaN}) {
        EXPECT_DOUBLE_EQ(eval(n, 4.0, {}, A, -A), 11.0);
        EXPECT_EQ(status, 0);
    }
}

TEST_F(TableEvaluation, UndefinedPolyindexAndIndexAreReported) {
    EXPECT_EQ(eval(42, 1.0), ORVAN_UNDEFINED);
    EXPECT_EQ(status, -9);
    EXPECT_EQ(messages(), Messages{"Polyindex Undefined "});
    EXPECT_EQ(record.errors.last_code(), -10);

    record.errors.clear();
    EXPECT_EQ(eval(add_chain({}, {}, 9), 1.0), ORVAN_UNDEFINED);
    EXPECT_EQ(status, -10);
    EXPECT_EQ(messages(), Messages{"Index Undefined "});
    EXPECT_EQ(record.errors.last_code(), -10);

    // Without table files every look-up fails the same way.
    AircraftRecord bare;
    std::int16_t bare_status = 0;
    EXPECT_EQ(orvan::TBL_eval_polyindex(bare, 1, 0, 0, 0, {}, bare_status), ORVAN_UNDEFINED);
    EXPECT_EQ(bare_status, -9);
}

// ---- Limits ----------------------------------------------------------------

TEST_F(TableEvaluation, LimitKindsChooseAbscissaAndTestedValue) {
    // x = 10, y = 60, answer r = 30; the curve holds values 0 to 20 over
    // abscissae 0 to 40, so y = 60 lies outside the abscissae.
    const std::int16_t r30 = add(constant(30.0f));
    struct Case {
        std::int16_t kind;
        bool violated;
    };
    for (const Case c : {Case{0, true},                       // t = x, v = y
                         Case{1, true},                       // t = x, v = r
                         Case{2, false},                      // t = y: outside
                         Case{3, false},                      // t = y: outside
                         Case{4, false},                      // t = r, v = x
                         Case{5, true},                       // t = r, v = y
                         Case{6, false}, Case{-1, false}}) {  // no test
        record.errors.clear();
        const std::int16_t l = add(curve(c.kind, {0.0f, 40.0f}, {0.0f, 0.0f}, {20.0f, 20.0f}));
        const std::int16_t n = add_chain({r30}, {l});
        const double answer = eval(n, 10.0, {60.0});
        if (c.violated) {
            EXPECT_EQ(answer, ORVAN_UNDEFINED) << "kind " << c.kind;
            EXPECT_EQ(status, -7);
            EXPECT_EQ(messages(), Messages{"Limit Error in : CLIMB FUEL"});
            EXPECT_EQ(record.errors.last_code(), -17);
        } else {
            EXPECT_DOUBLE_EQ(answer, 30.0) << "kind " << c.kind;
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(messages().empty());
        }
    }
}

TEST_F(TableEvaluation, LimitChainTestsEveryCurveAndAViolationStays) {
    const std::int16_t r30 = add(constant(30.0f));
    // Second curve: abscissa r, which is undefined after the first violation
    // and so outside; it cannot undo the violation.
    const std::int16_t last = add(curve(4, {0.0f, 40.0f}, {0.0f, 0.0f}, {99.0f, 99.0f}));
    const std::int16_t first = add(curve(1, {0.0f, 40.0f}, {0.0f, 0.0f}, {20.0f, 20.0f}, last));
    EXPECT_EQ(eval(add_chain({r30, r30}, {first}), 10.0), ORVAN_UNDEFINED);
    EXPECT_EQ(status, -7);
    EXPECT_EQ(messages(), Messages{"Limit Error in : CLIMB FUEL"});

    // Both curves of a chain report a violation each.
    record.errors.clear();
    const std::int16_t tail = add(curve(0, {0.0f, 40.0f}, {0.0f, 0.0f}, {20.0f, 20.0f}));
    const std::int16_t head = add(curve(0, {0.0f, 40.0f}, {0.0f, 0.0f}, {50.0f, 50.0f}, tail));
    EXPECT_EQ(eval(add_chain({r30}, {head}), 10.0, {60.0}), ORVAN_UNDEFINED);
    EXPECT_EQ(messages(), (Messages{"Limit Error in : CLIMB FUEL", "Limit Error in : CLIMB FUEL"}));

    // A curve that does not exist checks nothing.
    record.errors.clear();
    EXPECT_DOUBLE_EQ(eval(add_chain({r30}, {300}), 10.0, {60.0}), 30.0);
    EXPECT_EQ(status, 0);
}

TEST_F(TableEvaluation, LimitCurvesInACircleEndWithTheirOwnMessage) {
    add(curve(0, {0.0f, 40.0f}, {0.0f, 0.0f}, {99.0f, 99.0f}, 2));
    add(curve(0, {0.0f, 40.0f}, {0.0f, 0.0f}, {99.0f, 99.0f}, 1));
    const std::int16_t n = add_chain({add(constant(30.0f))}, {1});
    EXPECT_EQ(eval(n, 10.0, {5.0}), ORVAN_UNDEFINED);
    EXPECT_EQ(status, -7);
    EXPECT_EQ(messages(), Messages{"Limit curves form a cycle in CLIMB FUEL."});
    EXPECT_EQ(record.errors.last_code(), -17);
}

// ---- Index tables ----------------------------------------------------------

class TableEvaluationIndex : public TableEvaluation {
  protected:
    // First index 0, 10, 30; second index 100, 200; each corner a polyindex
    // answering its value plus x.
    static constexpr std::array<float, 3> kFirst{0.0f, 10.0f, 30.0f};
    static constexpr std::array<float, 2> kSecond{100.0f, 200.0f};
    static constexpr std::array<std::array<double, 2>, 3> kCorner{
        {{1.0, 5.0}, {2.0, 11.0}, {7.0, 3.0}}};

    TableEvaluationIndex() {
        for (std::size_t r = 0; r < 3; ++r) {
            for (std::size_t c = 0; c < 2; ++c) {
                const auto value = static_cast<float>(kCorner[r][c]);
                table.grid[r][c] = add_chain({add(equation(2, 1, {value, 1.0f}))});
            }
        }
        table.first_count = 3;
        table.second_count = 2;
        std::copy(kFirst.begin(), kFirst.end(), table.first_values.begin());
        std::copy(kSecond.begin(), kSecond.end(), table.second_values.begin());
    }

    std::int16_t indexed() { return add_chain({}, {}, add(table)); }

    // Bilinear interpolation written as weights of the four corners.
    static double bilinear(double A, double B) {
        const std::size_t i = A <= kFirst[1] ? 0 : 1;
        const std::size_t j = 0;
        const double s = (A - kFirst[i]) / (kFirst[i + 1] - kFirst[i]);
        const double t = (B - kSecond[j]) / (kSecond[j + 1] - kSecond[j]);
        return (1 - s) * (1 - t) * kCorner[i][j] + s * (1 - t) * kCorner[i + 1][j] +
               (1 - s) * t * kCorner[i][j + 1] + s * t * kCorner[i + 1][j + 1];
    }

    Index table;
};

TEST_F(TableEvaluationIndex, InterpolatesBilinearlyBetweenCornerPolyindexes) {
    const std::int16_t n = indexed();
    struct Case {
        double A;
        double B;
    };
    for (const Case c : {Case{20.0, 125.0}, Case{3.0, 190.0}, Case{29.0, 101.0},
                         // On a grid value of one axis: along the other only.
                         Case{10.0, 150.0}, Case{5.0, 200.0}, Case{30.0, 175.0},
                         // On grid values of both: the corner itself.
                         Case{30.0, 100.0}, Case{0.0, 200.0}}) {
        EXPECT_DOUBLE_EQ(eval(n, 0.5, {}, c.A, c.B), bilinear(c.A, c.B) + 0.5)
            << c.A << ", " << c.B;
        EXPECT_EQ(status, 0);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(TableEvaluationIndex, IndexInputsOutsideTheValuesAreRangeErrors) {
    const std::int16_t n = indexed();
    struct Case {
        double A;
        double B;
        const char* message;
    };
    for (const Case c : {Case{-0.5, 150.0, "Input Below First Index Range Error "},
                         Case{30.5, 150.0, "Input Above First Index Range Error "},
                         Case{15.0, 99.0, "Input Below Second Index Range Error "},
                         Case{15.0, 201.0, "Input Above Second Index Range Error "},
                         // The first that applies is reported.
                         Case{-1.0, 500.0, "Input Below First Index Range Error "}}) {
        record.errors.clear();
        EXPECT_EQ(eval(n, 0.5, {}, c.A, c.B), ORVAN_UNDEFINED);
        EXPECT_EQ(status, -11);
        EXPECT_EQ(messages(), Messages{c.message});
        EXPECT_EQ(record.errors.last_code(), -11);
    }
}

TEST_F(TableEvaluationIndex, IndexInputsAreComparedInSinglePrecision) {
    // Above the last value as a double, equal to it as a float: the corner.
    EXPECT_DOUBLE_EQ(eval(indexed(), 0.5, {}, 30.0 + 1e-9, 200.0 + 1e-9), 3.5);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(TableEvaluationIndex, UndefinedCornerPolyindexEndsTheLookUp) {
    table.grid[1][1] = 400;
    const std::int16_t n = indexed();
    EXPECT_EQ(eval(n, 0.5, {}, 20.0, 150.0), ORVAN_UNDEFINED);
    EXPECT_EQ(status, -9);
    EXPECT_EQ(messages(), Messages{"Polyindex Undefined "});
    EXPECT_EQ(record.errors.last_code(), -9);
    // Corners away from the missing one still serve.
    EXPECT_DOUBLE_EQ(eval(n, 0.5, {}, 20.0, 100.0), bilinear(20.0, 100.0) + 0.5);
}

TEST_F(TableEvaluationIndex, FailedCornerIsNotHiddenByLaterCorners) {
    // The first corner answers a negative value it cannot accept (its next
    // stage is missing); the other corners succeed.
    table.grid[1][0] = add_chain({add(constant(-2.0f)), 55});
    EXPECT_EQ(eval(indexed(), 0.5, {}, 20.0, 150.0), ORVAN_UNDEFINED);
    EXPECT_EQ(status, -8);
    // A corner failing with a message stops the look-up at that message.
    record.errors.clear();
    table.grid[1][0] = add_chain({add(with_range_a(constant(1.0f), 5.0f, 6.0f))});
    EXPECT_EQ(eval(indexed(), 0.5, {}, 20.0, 150.0), ORVAN_UNDEFINED);
    EXPECT_EQ(status, -7);
    EXPECT_EQ(messages(), Messages{"Limit Error in : CLIMB FUEL."});
}

TEST_F(TableEvaluationIndex, UnorderedValuesOrNanInputsGiveNoAnswerWithoutMessage) {
    // 0, 10, 10: the brackets of 10 come out the wrong way round.
    table.first_values[2] = 10.0f;
    EXPECT_EQ(eval(indexed(), 0.5, {}, 10.0, 150.0), ORVAN_UNDEFINED);
    EXPECT_EQ(status, -11);
    table.first_values[2] = 30.0f;
    for (const double A : {kNaN, 15.0}) {
        EXPECT_EQ(eval(indexed(), 0.5, {}, A, A == 15.0 ? kNaN : 150.0), ORVAN_UNDEFINED);
        EXPECT_EQ(status, -11);
    }
    EXPECT_TRUE(messages().empty());
}

// ---- Searches --------------------------------------------------------------

class TableEvaluationSearch : public TableEvaluation {
  protected:
    TableEvaluationSearch() {
        orvan::STEP_set_field(&record, kSearchStep, orvan::kStepErrorCode, 77);
    }

    double in_range(std::int16_t kind, std::int16_t n, double c, double lo, double hi,
                    double target, double tolerance) {
        return orvan::TBL_search_y_in_range(record, kind, n, c, lo, hi, target, tolerance,
                                            kSearchStep);
    }
    double given_range(std::int16_t kind, std::int16_t n, double c, double lo, double hi,
                       double target, double tolerance) {
        return orvan::TBL_search_y(record, kind, n, c, lo, hi, target, tolerance, kSearchStep);
    }
};

TEST_F(TableEvaluationSearch, BisectionFindsTheInputGivingTheTarget) {
    // Kind 0 searches y1: 1 + 2 y1 + x. Other kinds search x: 100 - 2x + y1
    // (kind 1, falling) or 2x + y1 (kind 2, rising).
    const std::int16_t over_y = add_chain({add(equation(2, 2, {1.0f, 1.0f, 2.0f, 0.0f}))});
    const std::int16_t falling = add_chain({add(equation(2, 2, {100.0f, -2.0f, 1.0f, 0.0f}))});
    const std::int16_t rising = add_chain({add(equation(2, 2, {0.0f, 2.0f, 1.0f, 0.0f}))});
    struct Case {
        std::int16_t kind;
        std::int16_t n;
        double c;
        double lo;
        double hi;
        double target;
        double expected;
    };
    const double tolerance = 1e-6;
    for (const Case k :
         {Case{0, over_y, 2.0, 0.0, 10.0, 9.0, 3.0}, Case{1, falling, 4.0, 0.0, 40.0, 64.0, 20.0},
          Case{2, rising, 4.0, 0.0, 40.0, 14.5, 5.25}}) {
        for (const bool ranged : {false, true}) {
            if (ranged && k.kind != 0) continue;  // its range comes from the equation
            record.errors.clear();
            const double found =
                ranged ? in_range(k.kind, k.n, k.c, k.lo, k.hi, k.target, tolerance)
                       : given_range(k.kind, k.n, k.c, k.lo, k.hi, k.target, tolerance);
            EXPECT_NEAR(found, k.expected, tolerance) << "kind " << k.kind;
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(error_code_field(), 0);
        }
    }
}

TEST_F(TableEvaluationSearch, TargetMetAtTheFirstMidpointNeedsNoStep) {
    const std::int16_t n = add_chain({add(equation(1, 2, {0.0f, 3.0f}))});  // 3 y1
    // The midpoint 2.5 gives 7.5; 7.5 + 0.0999 is within 0.1 of it.
    EXPECT_EQ(given_range(0, n, 0.0, 0.0, 5.0, 7.5999, 0.1), 2.5);
    EXPECT_EQ(in_range(0, n, 0.0, 0.0, 5.0, 7.5999, 0.1), 2.5);
}

TEST_F(TableEvaluationSearch, RangeSearchTakesItsRangeFromTheFirstStagesEquation) {
    // 100 - 2x over x from 0 to 40; the given range 5 to 6 does not hold the
    // answer for 60, the equation's range does.
    const std::int16_t n =
        add_chain({add(with_range_a(equation(2, 1, {100.0f, -2.0f}), 0.0f, 40.0f))});
    EXPECT_NEAR(in_range(1, n, 0.0, 5.0, 6.0, 60.0, 1e-6), 20.0, 1e-6);
    EXPECT_TRUE(messages().empty());

    EXPECT_EQ(given_range(1, n, 0.0, 5.0, 6.0, 60.0, 1e-6), ORVAN_UNDEFINED);
    EXPECT_EQ(messages(), Messages{"Search Y outside possible search range."});
    EXPECT_EQ(record.errors.last_code(), -14);

    // A probe outside the equation withdraws its message and keeps the range
    // of the equation matched before it.
    record.errors.clear();
    EXPECT_NEAR(in_range(1, n, 0.0, -500.0, 6.0, 60.0, 1e-6), 20.0, 1e-6);
    EXPECT_TRUE(messages().empty());
}

TEST_F(TableEvaluationSearch, RangeEndsWithoutAnswerAreTreatedByEachSearchsRules) {
    // 100 - 2x over x from 0 to 40, with the answers near x = 40 refused by a
    // limit curve (kind 1: tested value the answer, at most 0 from x = 30 on).
    const std::int16_t l = add(curve(1, {30.0f, 40.0f}, {-1e3f, -1e3f}, {0.0f, 0.0f}));
    const std::int16_t n =
        add_chain({add(with_range_a(equation(2, 1, {100.0f, -2.0f}), 0.0f, 40.0f))}, {l});

    // The range search keeps the end's message and refuses the undefined end.
    EXPECT_EQ(in_range(1, n, 0.0, 0.0, 40.0, 60.0, 1e-6), ORVAN_UNDEFINED);
    EXPECT_EQ(messages(),
              (Messages{"Limit Error in : CLIMB FUEL", "Search Y outside possible search range."}));
    EXPECT_EQ(error_code_field(), -7);  // the status of the last evaluation

    // The other withdraws it and compares the undefined end as a number:
    // -9999.99 <= 60 <= 100 passes, and the first midpoint 20 answers 60.
    record.errors.clear();
    EXPECT_EQ(given_range(1, n, 0.0, 0.0, 40.0, 60.0, 1e-6), 20.0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(error_code_field(), 0);

    // Kind 0 ends are withdrawn by both.
    const std::int16_t over_y =
        add_chain({add(with_range_a(equation(1, 2, {0.0f, 1.0f}), 0.0f, 0.0f))});
    record.errors.clear();
    EXPECT_EQ(in_range(0, over_y, 5.0, 0.0, 1.0, 0.5, 1e-6), ORVAN_UNDEFINED);
    EXPECT_EQ(messages(), Messages{"Search Y outside possible search range."});
    EXPECT_EQ(error_code_field(), -7);
}

TEST_F(TableEvaluationSearch, TargetOutsideTheEndsAnswersIsARangeError) {
    const std::int16_t rising = add_chain({add(equation(2, 1, {0.0f, 1.0f}))});  // x
    for (const std::int16_t kind : {std::int16_t{1}, std::int16_t{2}, std::int16_t{5}}) {
        record.errors.clear();
        // Kind 2 needs the target between f(lo) and f(hi); kinds 1 and 5 the
        // other way round, so the same rising answers fail them.
        const double target = kind == 2 ? 11.0 : 5.0;
        EXPECT_EQ(given_range(kind, rising, 0.0, 0.0, 10.0, target, 1e-6), ORVAN_UNDEFINED);
        EXPECT_EQ(messages(), Messages{"Search Y outside possible search range."});
    }
    record.errors.clear();
    EXPECT_EQ(given_range(2, rising, 0.0, 0.0, 10.0, kNaN, 1e-6), ORVAN_UNDEFINED);
    EXPECT_EQ(messages(), Messages{"Search Y outside possible search range."});
}

TEST_F(TableEvaluationSearch, SearchStopsAfterFiftySteps) {
    const std::int16_t rising = add_chain({add(equation(2, 1, {0.0f, 1.0f}))});  // x
    // A zero tolerance is never met; nor is a NaN one.
    for (const double tolerance : {0.0, kNaN}) {
        record.errors.clear();
        EXPECT_EQ(given_range(2, rising, 0.0, 0.0, 10.0, 3.3, tolerance), ORVAN_UNDEFINED);
        EXPECT_EQ(messages(), Messages{"Search Y not found after 50 interations."});
        EXPECT_EQ(record.errors.last_code(), -15);
    }
}

TEST_F(TableEvaluationSearch, WithdrawingTrialMessagesSparesEarlierOnesOfAFullList) {
    // Every evaluation fails: x = 5 lies outside the equation's range.
    const std::int16_t n = add_chain({add(with_range_a(equation(1, 2, {0.0f, 1.0f}), 0.0f, 0.0f))});
    for (int i = 0; i < 20; ++i) record.errors.add(-1, "earlier");
    EXPECT_EQ(given_range(0, n, 5.0, 0.0, 1.0, 0.5, 1e-6), ORVAN_UNDEFINED);
    EXPECT_EQ(messages(), Messages(20, "earlier"));
}

TEST_F(TableEvaluationSearch, MissingPolyindexFailsSilently) {
    EXPECT_EQ(given_range(0, 321, 0.0, 0.0, 1.0, 0.5, 0.1), ORVAN_UNDEFINED);
    EXPECT_EQ(in_range(1, 321, 0.0, 0.0, 1.0, 0.5, 0.1), ORVAN_UNDEFINED);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(error_code_field(), 77);
}

}  // namespace
