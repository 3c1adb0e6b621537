/*
 * Carries one set of axis values through a series of hyper-charts and blends the results at the
 * end. Construction resolves the members and compares them, so that the first member's axis tree
 * can stand for the trees of all. GetAxes brackets A to D in that tree and lays out the corner
 * table, EvaluateY reads one stage at each used corner, and Interpolate folds the corner answers
 * into one value. These calls share corners_, brackets_ and cornerTable_, so they must come in
 * that order, with the stages run from 0 upwards.
 */
#include "hypchain.h"

#include <array>
#include <cassert>
#include <cmath>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>

#include "chart_math.h"
#include "chart_messages.h"

namespace chartlib {

namespace {

// An axis value this far outside its group still belongs to it (axis units).
constexpr double kAxisTolerance = 0.0001;

constexpr char kDimensionMismatch[] =
    "Inconsistent hyperchart dimensions during hyperchain creation.";
constexpr char kTreeMismatch[] = "Inconsistent HyperChart axis values in hyperchain creation.";
// The first hyper-chart's dimension decides the number of corners.
constexpr char kUnsupportedDimension[] =
    "Unsupported hyperchart dimension during hyperchain creation.";

// A message stream of our own, with default formatting in the classic locale.
class LocalStream {
  public:
    // A new stream takes the global locale, which could bring a decimal comma or digit grouping
    // into the messages.
    LocalStream() { text_.imbue(std::locale::classic()); }
    std::ostream& stream() { return text_; }
    std::string str() const { return text_.str(); }
    // Empties the text for the next use; formatting and locale stay.
    void Reset() {
        text_.str(std::string());
        // str() replaces only the text. Without clear(), an error flag set at one corner would
        // silence the stream for all later ones.
        text_.clear();
    }

  private:
    std::ostringstream text_;
};

// The name and units of the axis at a tree level (7 D down to 4 A).
struct AxisTexts {
    // References into the hyper-chart, not copies: the chart must outlive this struct.
    const std::string& name;
    const std::string& units;
};

AxisTexts TextsAt(const HyperChart& chart, std::int32_t level) {
    switch (level) {
        case kHyperLevelD:
            return {chart.GetDAxisName(), chart.GetDAxisUnits()};
        case kHyperLevelC:
            return {chart.GetCAxisName(), chart.GetCAxisUnits()};
        case kHyperLevelB:
            return {chart.GetBAxisName(), chart.GetBAxisUnits()};
        default:
            return {chart.GetAAxisName(), chart.GetAAxisUnits()};
    }
}

// Level 4 gives 0 (A) and level 7 gives 3 (D), the order of HyperAxis. A lower level would wrap
// round to a huge index.
std::size_t AxisAt(std::int32_t level) {
    return static_cast<std::size_t>(level - kHyperLevelA);
}

void WriteRange(std::ostream& out, const AxisTexts& axis, double first, double last) {
    out << "Valid values are in the range " << ClassicNumber{first} << ' ' << axis.units << " and "
        << ClassicNumber{last} << ' ' << axis.units << ".\n";
}

// first and last are the values of the group's end nodes; they serve as its minimum and maximum,
// which relies on ascending nodes.
void WriteBelowGroup(std::ostream& out, const AxisTexts& axis, double v, double first,
                     double last) {
    out << "Minimum " << axis.name << " value of " << ClassicNumber{first} << ' ' << axis.units
        << " exceeded with an input value of " << ClassicNumber{v} << ' ' << axis.units << ".\n";
    WriteRange(out, axis, first, last);
}

void WriteAboveGroup(std::ostream& out, const AxisTexts& axis, double v, double first,
                     double last) {
    out << "Maximum " << axis.name << " value of " << ClassicNumber{last} << ' ' << axis.units
        << " exceeded with an input value of " << ClassicNumber{v} << ' ' << axis.units << ".\n";
    WriteRange(out, axis, first, last);
}

// Values are compared exactly, without tolerance, because brackets found in the first member's
// tree are later used to query every member. A NaN value equals nothing, so it counts as a
// mismatch.
bool SameNode(const HyperTreeNode& a, const HyperTreeNode& b) {
    // The leaves' chart ids differ by design: every series has charts of its own.
    return a.numberOfNodes == b.numberOfNodes && a.firstChild == b.firstChild && a.value == b.value;
}

}  // namespace

// Created on first use and returned by reference, so all callers draw from one sequence.
IdCounter& HyperChainIdCounter() {
    static IdCounter counter(1);
    return counter;
}

HyperChain::HyperChain(std::int32_t count, const HyperChartId* ids, const std::int16_t* mapping,
                       const HyperChartResolver* pCC, IdCounter& idCounter) {
    // ids and mapping must each hold count elements. The asserts test only for null and vanish
    // when NDEBUG is defined.
    assert(ids != nullptr && "NULL ids parameter in HyperChain::HyperChain");
    assert(mapping != nullptr && "NULL mapping parameter in HyperChain::HyperChain");
    assert(pCC != nullptr && "NULL pCC parameter in HyperChain::HyperChain");
    // Must come before the cast: -1 turned into a size would ask reserve for an enormous amount.
    if (count < 1) throw InvalidCountException(count);
    const auto stages = static_cast<std::size_t>(count);
    hyperCharts_.reserve(stages);
    mapping_.reserve(stages);
    for (std::size_t i = 0; i < stages; ++i) {
        const HyperChart* member = pCC->FindHyperChart(ids[i]);
        if (member == nullptr) throw InvalidIdException(ids[i]);
        hyperCharts_.push_back(member);
        // Any non-zero value, negative ones included, means the carried value enters through Z.
        mapping_.push_back(mapping[i] != 0);
    }
    // More axes than the corner slots hold, or fewer than one, cannot be walked.
    const std::int32_t dimension = First().GetDimension();
    if (dimension < kMinHyperDimension || dimension > kMaxHyperDimension) {
        throw InconsistentHyperChartException(First().GetId(), kUnsupportedDimension);
    }
    // The first member is the reference, so a chain of one stage compares nothing.
    for (std::size_t i = 1; i < stages; ++i) CheckAgainstFirst(*hyperCharts_[i]);
    // Drawn last, so a construction that throws uses up no id.
    hyperChainId_ = idCounter.Next();
}

namespace {

// An axis every member must share with the first: its name and units, from
// the dimension that brings the axis in.
struct AxisCheck {
    // The smallest dimension at which the axis is compared: dimension 5 checks A and B, dimension
    // 7 all four.
    std::int32_t fromDimension;
    const std::string& (HyperChart::*name)() const;
    const std::string& (HyperChart::*units)() const;
    const char* nameMismatch;
    const char* unitsMismatch;
};

constexpr std::array<AxisCheck, 4> kAxisChecks{{
    {0, &HyperChart::GetAAxisName, &HyperChart::GetAAxisUnits,
     "A Axis Name mismatch in hyperchain creation.",
     "A Axis Units mismatch in hyperchain creation."},
    {5, &HyperChart::GetBAxisName, &HyperChart::GetBAxisUnits,
     "B Axis Name mismatch in hyperchain creation.",
     "B Axis Units mismatch in hyperchain creation."},
    {6, &HyperChart::GetCAxisName, &HyperChart::GetCAxisUnits,
     "C Axis Name mismatch in hyperchain creation.",
     "C Axis Units mismatch in hyperchain creation."},
    {7, &HyperChart::GetDAxisName, &HyperChart::GetDAxisUnits,
     "D Axis Name mismatch in hyperchain creation.",
     "D Axis Units mismatch in hyperchain creation."},
}};

}  // namespace

void HyperChain::CheckAgainstFirst(const HyperChart& member) const {
    const HyperChart& h0 = First();
    // Always throws, so code after a refused test may rely on that test having passed.
    const auto refuse = [&member](const char* message) {
        throw InconsistentHyperChartException(member.GetId(), message);
    };
    // Comes first because the loop below uses one dimension to choose the axes for both charts.
    if (member.GetDimension() != h0.GetDimension()) refuse(kDimensionMismatch);
    const std::int32_t dimension = h0.GetDimension();
    for (const AxisCheck& axis : kAxisChecks) {
        if (dimension < axis.fromDimension) continue;
        if ((member.*axis.name)() != (h0.*axis.name)()) refuse(axis.nameMismatch);
        if ((member.*axis.units)() != (h0.*axis.units)()) refuse(axis.unitsMismatch);
    }
    const std::vector<HyperTreeNode>& nodes = member.GetNodes();
    const std::vector<HyperTreeNode>& reference = h0.GetNodes();
    // Equal sizes make reference[j] valid for each j below.
    if (nodes.size() != reference.size()) refuse(kTreeMismatch);
    for (std::size_t j = 0; j < nodes.size(); ++j) {
        if (!SameNode(nodes[j], reference[j])) refuse(kTreeMismatch);
    }
}

// Dimension 4 gives 1 << 1 = 2, dimension 7 gives 1 << 4 = 16, which is exactly kCornerSlots.
std::int32_t HyperChain::GetNumberOfCorners() const {
    // The constructor admitted dimensions 4 to 7 only: 2 to 16 corners.
    return std::int32_t{1} << (First().GetDimension() - 3);
}

// When the walk fails, the corner table stays all zero, while axes bracketed before the failing
// one keep their bounds with given still 0.
ChartStatus HyperChain::GetAxes(double a, double b, double c, double d, std::ostream& messages) {
    for (CornerState& corner : corners_) {
        corner.xInput = 0.0;
        corner.zInput = 0.0;
        corner.answer = 0.0;
        corner.second = 0.0;
        corner.status = 0;
    }
    brackets_ = {};
    cornerTable_ = {};
    const std::int32_t dimension = First().GetDimension();
    // The walk passes through all four levels whatever the dimension, so an unused axis needs a
    // value too. Its nodes in the tree must then bracket 0.
    if (dimension < 7) d = 0.0;
    if (dimension < 6) c = 0.0;
    if (dimension < 5) b = 0.0;
    const std::array<double, kAxes> values = {a, b, c, d};  // indexed by HyperAxis
    LocalStream local;
    // The D group starts at node 0, the front of the node list.
    const ChartStatus result = RecurseAxes(kHyperLevelD, 0, values, local.stream());
    if (ToCode(result) < 0) {
        First().WriteMessagePrefix(messages);
        // The text is collected separately so that the prefix can go before it and a successful
        // call writes nothing.
        messages << local.str();
        return result;
    }
    for (std::size_t k = 0; k < kCornerSlots; ++k) {
        for (std::size_t axis = 0; axis < kAxes; ++axis) {
            // Bit number axis of k selects the bound: corner 5 (binary 0101) takes the upper A and
            // C and the lower B and D. Corners within the dimension have zero bits for the unused
            // axes.
            const bool upper = ((k >> axis) & 1U) != 0;
            cornerTable_[k][axis] = upper ? brackets_[axis].upper : brackets_[axis].lower;
        }
    }
    for (std::size_t axis = 0; axis < kAxes; ++axis) brackets_[axis].given = values[axis];
    return result;
}

// Brackets the level's value in the group starting at node group, then goes
// on below the chosen node; four levels deep at most.
ChartStatus HyperChain::RecurseAxes(std::int32_t level, std::int32_t group,
                                    const std::array<double, kAxes>& values, std::ostream& stream) {
    const std::vector<HyperTreeNode>& nodes = First().GetNodes();
    const auto size = static_cast<std::int32_t>(nodes.size());
    // A group that does not lie within the nodes is a broken tree: refuse it
    // rather than read past the nodes.
    if (group < 0 || group >= size) return ChartStatus::kNoAnswer;
    // The size of the group is read from its first node alone.
    const std::int32_t n = nodes[static_cast<std::size_t>(group)].numberOfNodes;
    // Comparing with size - group avoids an overflow in group + n. With size 12 and group 10, n
    // may be at most 2.
    if (n < 1 || n > size - group) return ChartStatus::kNoAnswer;
    const auto valueAt = [&nodes](std::int32_t k) {
        return nodes[static_cast<std::size_t>(k)].value;
    };
    const double v = values[AxisAt(level)];
    // No bracket holds a value that is not a number.
    if (std::isnan(v)) return ChartStatus::kNoAnswer;
    const AxisTexts axis = TextsAt(First(), level);
    const double first = valueAt(group);
    const double last = valueAt(group + n - 1);
    if (v < first - kAxisTolerance) {
        WriteBelowGroup(stream, axis, v, first, last);
        // The level selects the code: C is level 6, so a value below its group gives -306 and one
        // above it -316.
        return static_cast<ChartStatus>(-300 - level);
    }
    if (v > last + kAxisTolerance) {
        WriteAboveGroup(stream, axis, v, first, last);
        return static_cast<ChartStatus>(-310 - level);
    }
    // A node within tolerance wins over an interval and collapses the bracket. With nodes 10, 20,
    // 30, an input of 20.00005 gives 20 to 20, while 24 gives 20 to 30 and continues below node
    // 20.
    std::int32_t chosen = -1;
    double lower = 0.0;
    double upper = 0.0;
    if (n == 1 && WithinTolerance(first, kAxisTolerance, v)) {
        chosen = group;
        lower = upper = first;
    }
    for (std::int32_t k = group; chosen < 0 && k < group + n; ++k) {
        // Node values ascend, so later nodes lie even further above v.
        if (valueAt(k) - kAxisTolerance > v) break;
        if (WithinTolerance(valueAt(k), kAxisTolerance, v)) {
            chosen = k;
            lower = upper = valueAt(k);
        }
    }
    for (std::int32_t j = group + 1; chosen < 0 && j < group + n; ++j) {
        if (valueAt(j - 1) <= v && v <= valueAt(j)) {
            // The group below the upper node is not visited; corners at the upper value use the
            // inner brackets found here.
            chosen = j - 1;  // go on below the lower node
            lower = valueAt(j - 1);
            upper = valueAt(j);
        }
    }
    if (chosen < 0) {
        assert(false && "Trying to fall out the bottom of HyperChain::RecurseAxes!");
        return ChartStatus::kNoAnswer;
    }
    brackets_[AxisAt(level)].lower = lower;
    brackets_[AxisAt(level)].upper = upper;
    if (level == kHyperLevelA) return ChartStatus::kSuccess;
    // The next call checks firstChild before reading there. The level drops each time, so the walk
    // ends at A even if child indices form a loop.
    return RecurseAxes(level - 1, nodes[static_cast<std::size_t>(chosen)].firstChild, values,
                       stream);
}

ChartStatus HyperChain::EvaluateY(std::int32_t stage, double firstInput, double secondInput) {
    if (stage < 0 || stage >= GetNumberOfStages()) return ChartStatus::kIndexOutOfRange;
    const auto index = static_cast<std::size_t>(stage);
    const HyperChart& chart = *hyperCharts_[index];
    const bool throughZ = mapping_[index];
    const auto n = static_cast<std::size_t>(GetNumberOfCorners());
    ChartStatus result = ChartStatus::kSuccess;
    LocalStream local;  // one stream for all corners, emptied for each
    for (std::size_t k = 0; k < n; ++k) {
        CornerState& corner = corners_[k];
        // After the first stage the carried value is what the last call left here.
        const double carried = stage == 0 ? firstInput : corner.answer;
        corner.xInput = throughZ ? secondInput : carried;
        corner.zInput = throughZ ? carried : secondInput;
        corner.answer = 0.0;
        corner.second = 0.0;
        const std::array<double, kAxes>& at = cornerTable_[k];
        local.Reset();
        const ChartStatus status =
            chart.EvaluateY(corner.xInput, corner.zInput, at[0], at[1], at[2], at[3],
                            &corner.answer, &corner.second, local.stream());
        corner.status = ToCode(status);
        // Assigned on success as well, so that text from an earlier stage does not linger.
        corner.message = corner.status < 0 ? local.str() : std::string();
        // Every corner is evaluated; the first failure in corner order is reported.
        if (corner.status < 0 && result == ChartStatus::kSuccess) result = status;
    }
    return result;
}

ChartStatus HyperChain::GetIntermediateValues(std::int32_t corner, double* xInput, double* zInput,
                                              double* a, double* b, double* c, double* d,
                                              double** answer, double** second,
                                              std::int16_t* status, std::string* message) {
    if (corner < 0 || corner >= GetNumberOfCorners()) return ChartStatus::kIndexOutOfRange;
    const auto k = static_cast<std::size_t>(corner);
    CornerState& state = corners_[k];
    const std::array<double, kAxes>& at = cornerTable_[k];
    if (xInput != nullptr) *xInput = state.xInput;
    if (zInput != nullptr) *zInput = state.zInput;
    if (a != nullptr) *a = at[Index(HyperAxis::kA)];
    if (b != nullptr) *b = at[Index(HyperAxis::kB)];
    if (c != nullptr) *c = at[Index(HyperAxis::kC)];
    if (d != nullptr) *d = at[Index(HyperAxis::kD)];
    // Points into the fixed corners_ array. A value written here is what the next stage carries on
    // and what Interpolate reads; second is not read by either.
    if (answer != nullptr) *answer = &state.answer;
    if (second != nullptr) *second = &state.second;
    if (status != nullptr) *status = state.status;
    if (message != nullptr) *message = state.message;
    return ChartStatus::kSuccess;
}

double HyperChain::Interpolate() const {
    const auto axes = static_cast<std::size_t>(First().GetDimension() - 3);
    const std::size_t used = std::size_t{1} << axes;
    std::array<double, kCornerSlots> work{};
    // Works on a copy, since the folding overwrites its slots and the corner answers must survive.
    for (std::size_t k = 0; k < kCornerSlots; ++k) work[k] = corners_[k].answer;
    std::size_t step = 1;
    for (std::size_t axis = 0; axis < axes; ++axis) {
        assert(axis < kAxes && "Bad iteration in HyperChain::Interpolate");
        // Each pass folds one axis into the lower slot of each pair: slots 0 and 1, 2 and 3 for A,
        // then 0 and 2 for B. Take answers 100, 200, 300, 400 with A given 15 in 10 to 20 and B
        // given 1.5 in 1 to 3. The A pass leaves 150 and 350 in slots 0 and 2, and the B pass
        // leaves 200 in slot 0.
        step *= 2;
        const Bracket& bracket = brackets_[axis];
        for (std::size_t j = 0; j < used; j += step) {
            const double w1 = work[j];
            const double w2 = work[j + step / 2];
            // A corner without an answer leaves nothing to interpolate.
            if (w1 == kUndefinedValue || w2 == kUndefinedValue) return kUndefinedValue;
            work[j] = LinearInterpolate(bracket.given, bracket.lower, w1, bracket.upper, w2);
        }
    }
    return work[0];
}

}  // namespace chartlib
