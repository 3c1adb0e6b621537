// Evaluation of a step-programmed model's table records: a polyindex either
// looks up a two-dimensional index table of further polyindexes (bilinear
// interpolation) or runs a chain of up to five equation stages, each checked by
// limit curves; two inverse searches bisect a polyindex for a target answer.
//
// Every evaluation reports failures into the aircraft's error list and through
// a status (TableStatus values) written to the caller's variable; a failed
// evaluation answers ORVAN_UNDEFINED. The equation last matched becomes the
// aircraft's saved equation, which a nested evaluation overwrites; the
// searches fetch their polyindex into the current-polyindex slot, which the
// chain, equation, form and limit evaluations below read; every other record
// is read in place in the aircraft's sets.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "aircraft_record.h"

namespace orvan {

// What a table evaluation reports, in two code spaces that differ on
// purpose: the status written to the caller's variable (and from there to a
// step's error code), and the code of the message it adds to the aircraft's
// error list. One failure can carry different numbers in each (a negative
// answer is status -12, message -16).

// Statuses of the table evaluations.
enum TableStatus : std::int16_t {
    kTableOk = 0,
    kTableNoMatch = -7,  // no equation of the links holds the inputs, or a limit is violated
    kTableEquationMissing = -8,       // no such equation, or its continuation is missing
    kTablePolyindexUndefined = -9,    // the polyindex named is not defined
    kTableIndexUndefined = -10,       // the index table named is not defined
    kTableIndexRange = -11,           // an index input lies outside its index values
    kTableNegativeAnswer = -12,       // the equation's answer is negative
    kTableMissingCoefficients = -18,  // the continuation of the coefficients is missing
};

// Codes of the messages the table evaluations add to the error list.
enum TableErrorCode : std::int16_t {
    kTableErrorUndefinedCorner = -9,       // a corner polyindex of an index table is not defined
    kTableErrorUndefinedRecord = -10,      // the polyindex or index table named is not defined
    kTableErrorIndexRange = -11,           // an index input lies outside its index values
    kTableErrorSearchRange = -14,          // the target lies outside the search range's answers
    kTableErrorSearchNotFound = -15,       // the search did not converge
    kTableErrorNegativeAnswer = -16,       // an intermediate or last answer is negative
    kTableErrorLimit = -17,                // no equation holds, or a limit curve is violated
    kTableErrorMissingCoefficients = -18,  // the continuation of the coefficients is missing
};

// Inputs y1 to y5 of an equation chain.
using ChainInputs = std::array<double, 5>;

// A stretch of table evaluations on one aircraft, such as one step or one
// run of a step program. While it lasts, the saved equation is the matched
// record read in place in the equation set, which nothing changes meanwhile;
// the aircraft's saved equation receives a copy of it when the stretch ends,
// rather than one at every match.
class TableEvaluation {
  public:
    explicit TableEvaluation(AircraftRecord& record)
        : record_(record), saved_(&record.saved_equation) {}
    ~TableEvaluation() { keep_saved_equation(record_, saved_); }
    TableEvaluation(const TableEvaluation&) = delete;
    TableEvaluation& operator=(const TableEvaluation&) = delete;

    // Polyindex n read in place, or null for one that is not defined.
    const Polyindex* find_polyindex(std::int16_t n) const {
        return TBL_find_pxf(record_.polyindexes.get(), n);
    }

    // As TBL_eval_polyindex, for polyindex n or for one already found.
    double polyindex(std::int16_t n, double A, double B, double x, const ChainInputs& y,
                     std::int16_t& status);
    double polyindex(const Polyindex& polyindex, double A, double B, double x, const ChainInputs& y,
                     std::int16_t& status);
    // The equation stages of the polyindex given, as TBL_eval_chain.
    double chain(const Polyindex& polyindex, double x, const ChainInputs& y, std::int16_t& status);
    // As the TBL_ searches of the same names.
    double search_y_in_range(std::int16_t kind, std::int16_t n, double c, double lo, double hi,
                             double target, double tolerance, std::int16_t step);
    double search_y(std::int16_t kind, std::int16_t n, double c, double lo, double hi,
                    double target, double tolerance, std::int16_t step);

    // Makes the equation `saved` the aircraft's saved equation, unless it is
    // that already.
    static void keep_saved_equation(AircraftRecord& record, const Equation* saved) {
        if (saved != &record.saved_equation) record.saved_equation = *saved;
    }

  private:
    AircraftRecord& record_;
    const Equation* saved_;  // the saved equation, in place or the aircraft's copy
};

// The answer of polyindex n: through its index table with the index inputs A
// and B, else from its equation chain over x and y.
double TBL_eval_polyindex(AircraftRecord& record, std::int16_t n, double A, double B, double x,
                          const ChainInputs& y, std::int16_t& status);
// The bilinearly interpolated answer of the current index table at (A, B).
double TBL_eval_index(AircraftRecord& record, double A, double B, double x, const ChainInputs& y,
                      std::int16_t& status);
// The answer of the current polyindex's equation stages.
double TBL_eval_chain(AircraftRecord& record, double x, const ChainInputs& y, std::int16_t& status);
// One stage (0 to 4) of the current polyindex: equation e, or the first of its
// links whose ranges hold the scaled inputs; its match becomes the saved
// equation.
double TBL_eval_equation(AircraftRecord& record, std::int16_t e, double x, double y,
                         std::int16_t& status, std::int16_t stage);
// The saved equation's polynomial in the scaled inputs a and b, its final form
// applied and its answer scale undone; e is its number, for the continuation.
double TBL_eval_form(AircraftRecord& record, std::int16_t e, double a, double b,
                     std::int16_t& status);
// value, or ORVAN_UNDEFINED once a curve of the limit chain starting at limit
// is violated by the stage inputs x and y and the value.
double TBL_check_limits(AircraftRecord& record, double value, std::int16_t limit, double x,
                        double y, std::int16_t& status);
// True (and status kTableNoMatch) when v lies outside the bounds of the curve
// of n points at abscissa t; no violation where t lies outside the abscissae.
bool TBL_limit_violated(std::int16_t n, std::span<const float> abscissae,
                        std::span<const float> lower, std::span<const float> upper, double t,
                        double v, std::int16_t& status);

// y1 + (x - x1) / (x2 - x1) (y2 - y1); 0 when x1 equals x2.
double TBL_interpolate(double x, double x1, double x2, double y1, double y2);
// The largest i such that values 0 to i are all at most t; n when the first
// value exceeds t (or there is none).
std::int16_t TBL_bracket_low(std::int16_t n, std::span<const float> values, float t);
// The smallest j such that values j to n - 1 are all at least t; n when the
// last value is below t (or there is none).
std::int16_t TBL_bracket_high(std::int16_t n, std::span<const float> values, float t);
// x times 10 to the power k, for k from -38 to 38.
double TBL_scale(double x, std::int16_t k);

// The value of the search variable at which polyindex n answers target within
// tolerance, by bisection over lo to hi; kind 0 searches y1 with x = c, any
// other kind x with y1 = c. The range comes from the first stage's equation
// for kinds other than 0. step is the index of the calling step, whose error
// code field receives the status of each evaluation.
double TBL_search_y_in_range(AircraftRecord& record, std::int16_t kind, std::int16_t n, double c,
                             double lo, double hi, double target, double tolerance,
                             std::int16_t step);
// As TBL_search_y_in_range, over the range given for every kind.
double TBL_search_y(AircraftRecord& record, std::int16_t kind, std::int16_t n, double c, double lo,
                    double hi, double target, double tolerance, std::int16_t step);

}  // namespace orvan
