/*
 * Answers a query on a chart series by walking its axis tree from the D group at node 0 down to
 * the A nodes, evaluating the charts found there and blending their answers on the way back up.
 * Each change of dimension, member ids, nodes or links reruns the tree check and stores its
 * verdict in treeFault_. Evaluation reads only that verdict, so those setup calls may come in any
 * order. The public evaluations share one recursive walk, which a walk class adapts for leaf
 * calls, range codes and blending. Messages of the walk gather in a local stream and reach the
 * caller's only when the final code calls for them.
 */
#include "hypchart.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <functional>
#include <locale>
#include <ostream>
#include <sstream>

#include "chart_math.h"
#include "chart_messages.h"

namespace chartlib {

namespace {

// An axis value this far outside a node value still matches the node (axis units).
constexpr double kAxisTolerance = 0.0001;
// Axis codes: below the range -300 less a number, above it -310 less the same number.
constexpr std::int32_t kAxisBelowBase = -300;
// Numbers from 4 to 7 are subtracted from the two bases, so codes below a range run from -304 to
// -307 and codes above it from -314 to -317, and the two runs never meet.
constexpr std::int32_t kAxisAboveBase = -310;
// One level each for D, C, B and A. The tree has this depth even when the series uses fewer axes;
// the check and the walk both start at D whatever the dimension is.
constexpr std::size_t kTreeLevels = 4;

// Said after the series prefix when the tree cannot be walked.
constexpr const char* kMalformedTreeText = "The axis tree of this chart series is malformed.";

bool IsNegative(ChartStatus status) {
    // Negative is wider than failed: kTwoAnswers is -200 and counts here, so Evaluate has to
    // except it by name while the single-point evaluation lets it count as an error.
    return ToCode(status) < 0;
}

bool IsCorner(ChartStatus status) {
    return status == ChartStatus::kCornerUpperLeft || status == ChartStatus::kCornerUpperRight ||
           status == ChartStatus::kCornerLowerRight || status == ChartStatus::kCornerLowerLeft;
}

// The codes of a member chart whose answer was replaced by the limit of the solved axis.
bool IsSolvedAxisLimit(HyperChart::Mode mode, ChartStatus code) {
    // Which codes qualify depends on the mode: kXAboveMax says the solved x ran off the chart in
    // an X evaluation, but in a Y evaluation x is an input, so the same code is no usable answer
    // there.
    switch (mode) {
        case HyperChart::Mode::kX:
            return code == ChartStatus::kXAboveMax || code == ChartStatus::kXBelowMin;
        case HyperChart::Mode::kY:
            return code == ChartStatus::kYAboveMax || code == ChartStatus::kYBelowMin;
        case HyperChart::Mode::kZ:
            return code == ChartStatus::kZAboveMax || code == ChartStatus::kZBelowMin;
    }
    return false;
}

ChartStatus AxisCode(std::int32_t base, std::int32_t number) {
    // With number 5, the base -300 gives -305 and the base -310 gives -315.
    return static_cast<ChartStatus>(base - number);
}

// Either answer undefined leaves the interpolated answer undefined.
double InterpolateDefined(double v, double lo, double low, double hi, double high) {
    // The marker is an ordinary double, so it has to be caught before the arithmetic, which would
    // turn it into a plausible but meaningless number. For defined answers 4 at lo = 10 and 8 at
    // hi = 20, v = 12.5 lies a quarter of the way up and gives 5.
    if (low == kUndefinedValue || high == kUndefinedValue) return kUndefinedValue;
    return LinearInterpolate(v, lo, low, hi, high);
}

// A message stream of our own, with default formatting in the classic locale.
class LocalStream {
  public:
    // Numbers and separators in the messages stay the same whatever global locale the host program
    // has set, and formatting flags on the caller's stream have no effect on text collected here.
    LocalStream() { text_.imbue(std::locale::classic()); }
    std::ostream& stream() { return text_; }
    std::string str() const { return text_.str(); }

  private:
    std::ostringstream text_;
};

void WriteValidRange(std::ostream& out, double first, double last, const std::string& units) {
    out << "Valid values are in the range " << ClassicNumber{first} << ' ' << units << " and "
        << ClassicNumber{last} << ' ' << units << ".\n";
}

void WriteRangeExceeded(std::ostream& out, const char* bound, const std::string& name, double limit,
                        double value, const std::string& units) {
    out << bound << ' ' << name << " value of " << ClassicNumber{limit} << ' ' << units
        << " exceeded with an input value of " << ClassicNumber{value} << ' ' << units << ".\n";
}

}  // namespace

// The caller's values for the tree walk, indexed from the top of the tree.
struct HyperChart::Axes {
    // Slot 0 is D and slot 3 is A. The names and units are pointers into the series' own strings,
    // so an Axes object must not outlive the series or a change of its axis texts; the evaluations
    // build one for a single walk.
    std::array<double, kTreeLevels> values{};
    std::array<const std::string*, kTreeLevels> names{};
    std::array<const std::string*, kTreeLevels> units{};

    static std::size_t Index(std::int32_t level) {
        // Level 7 (D) maps to 0 and level 4 (A) to 3. A level outside 4 to 7 would index past the
        // arrays.
        return static_cast<std::size_t>(kHyperLevelD - level);
    }
};

// The inputs handed to each member chart.
struct HyperChart::Inputs {
    // Chooses the member-chart call in Z mode. It is kept apart from the values because a switches
    // byte of 0 or a tolerance factor of 0.0 is a legitimate input and cannot tell which overload
    // the caller used.
    enum class Form : std::int8_t { kPlain, kTolerance, kSwitches };
    double first = 0.0;
    double second = 0.0;
    double toleranceFactor = 0.0;
    std::uint8_t switches = 0;
    Form form = Form::kPlain;
};

// The walk of the X, Y, Z and ZY evaluations.
class HyperChart::ModeWalk {
  public:
    // Keeps references to the series and the inputs, so both must outlive the walk; Evaluate holds
    // it as a local for one call.
    ModeWalk(const HyperChart& series, Mode mode, const Inputs& inputs)
        : series_(series), mode_(mode), inputs_(inputs) {}

    // The codes name the series' dimension, not the failing axis.
    ChartStatus BelowCode(std::int32_t) const {
        // In a series of dimension 5 a value too low on A and one too low on B both give -305. The
        // message written beside the code is what tells the two axes apart.
        return AxisCode(kAxisBelowBase, series_.dimension_);
    }
    ChartStatus AboveCode(std::int32_t) const {
        return AxisCode(kAxisAboveBase, series_.dimension_);
    }

    ChartStatus Leaf(ChartId id, double* answer, double* second, std::ostream& stream) const {
        return series_.EvaluateMemberChart(mode_, id, inputs_, answer, second, stream);
    }

    // A limit answer still takes part; a failure of either node ends the walk.
    // The upper node's code is the result; a second answer survives only when
    // both nodes had two.
    template <typename Lower, typename Upper>
    ChartStatus Bracket(double v, double lo, double hi, Lower lower, Upper upper, double* answer,
                        double* second) const {
        // Both nodes answer into locals, so the caller's outputs keep the undefined markers set by
        // RecurseHyperTree when either node fails.
        double a1 = 0.0, s1 = 0.0, a2 = 0.0, s2 = 0.0;
        const ChartStatus low = lower(&a1, &s1);
        bool twoAnswers = low == ChartStatus::kTwoAnswers;
        // Returning here means the upper node is not evaluated at all, and its messages do not
        // join those of the lower one.
        if (IsFailure(mode_, low)) return low;
        const ChartStatus high = upper(&a2, &s2);
        if (twoAnswers && high != ChartStatus::kTwoAnswers) twoAnswers = false;
        if (IsFailure(mode_, high)) return high;
        *answer = InterpolateDefined(v, lo, a1, hi, a2);
        // If only one node had two answers, *second stays undefined. As the upper node's code is
        // passed on, kTwoAnswers alone does not prove that a second value is there.
        if (twoAnswers) *second = InterpolateDefined(v, lo, s1, hi, s2);
        return high;
    }

  private:
    const HyperChart& series_;
    Mode mode_;
    const Inputs& inputs_;
};

// The walk of the single-point evaluation: x and y of single-point charts.
class HyperChart::SinglePointWalk {
  public:
    SinglePointWalk(const HyperChart& series, double input) : series_(series), input_(input) {}

    // The codes name the failing axis by its level.
    ChartStatus BelowCode(std::int32_t level) const { return AxisCode(kAxisBelowBase, level); }
    ChartStatus AboveCode(std::int32_t level) const { return AxisCode(kAxisAboveBase, level); }

    ChartStatus Leaf(ChartId id, double* xAnswer, double* yAnswer, std::ostream& stream) const {
        Chart* chart = series_.GetChartById(id);
        assert(chart != nullptr && "pChart != NULL");
        // The tree check has proved that each reachable A node has a linked chart. This return
        // covers builds in which the assertion is compiled out.
        if (chart == nullptr) return ChartStatus::kNoAnswer;
        return chart->SinglePointEvaluate(input_, xAnswer, yAnswer, stream);
    }

    // Any failure ends the walk. An undefined answer of either node leaves its
    // output undefined rather than averaging the marker into a number.
    template <typename Lower, typename Upper>
    ChartStatus Bracket(double v, double lo, double hi, Lower lower, Upper upper, double* xAnswer,
                        double* yAnswer) const {
        double lowX = 0.0, lowY = 0.0, highX = 0.0, highY = 0.0;
        const ChartStatus low = lower(&lowX, &lowY);
        // Stricter than IsFailure: every negative code stops here, kTwoAnswers included, because
        // both outputs are already taken by x and y and there is no room for a second pair.
        if (IsNegative(low)) return low;
        const ChartStatus high = upper(&highX, &highY);
        if (IsNegative(high)) return high;
        *xAnswer = InterpolateDefined(v, lo, lowX, hi, highX);
        *yAnswer = InterpolateDefined(v, lo, lowY, hi, highY);
        return high;
    }

  private:
    const HyperChart& series_;
    double input_;
};

// The member charts stay with the collection, which destroys them.
HyperChart::~HyperChart() = default;

void HyperChart::SetDimension(std::int32_t dimension) {
    dimension_ = dimension;
    // The allowed range of dimensions is part of the stored verdict. The axis setters below need
    // no such call, since names and units appear only in messages.
    RefreshTreeCheck();
}

void HyperChart::SetAAxis(std::string name, std::string units) {
    aAxisName_ = std::move(name);
    aAxisUnits_ = std::move(units);
}

void HyperChart::SetBAxis(std::string name, std::string units) {
    bAxisName_ = std::move(name);
    bAxisUnits_ = std::move(units);
}

void HyperChart::SetCAxis(std::string name, std::string units) {
    cAxisName_ = std::move(name);
    cAxisUnits_ = std::move(units);
}

void HyperChart::SetDAxis(std::string name, std::string units) {
    dAxisName_ = std::move(name);
    dAxisUnits_ = std::move(units);
}

void HyperChart::SetChartIds(std::vector<ChartId> ids) {
    chartIds_ = std::move(ids);
    RefreshTreeCheck();
}

void HyperChart::SetNodes(std::vector<HyperTreeNode> nodes) {
    nodes_ = std::move(nodes);
    RefreshTreeCheck();
}

void HyperChart::LinkChart(ChartId id, Chart& chart) {
    // Linking an id again replaces its chart. Only the pointer is kept, so the chart must stay
    // alive for as long as the series may be evaluated or asked for its limits.
    charts_[id] = &chart;
    RefreshTreeCheck();
}

bool HyperChart::LinkCharts(const std::function<Chart*(ChartId)>& lookup) {
    bool allLinked = true;
    for (ChartId id : chartIds_) {
        Chart* chart = lookup(id);
        if (chart == nullptr) {
            // One missing chart does not stop the others from being linked. An id that lookup
            // cannot find keeps any link it already had, so the return value and CheckTree()
            // answer different questions.
            allLinked = false;
            continue;
        }
        charts_[id] = chart;
    }
    // Run once after the loop rather than for each link, since the check goes over the whole
    // reachable tree.
    RefreshTreeCheck();
    return allLinked;
}

// The walk trusts what is proved here once, whenever the tree or its members change.
void HyperChart::RefreshTreeCheck() {
    // Faults are found in a fixed order and only the first is kept: dimension, then an empty tree,
    // then the groups. The test for an empty tree must come before CheckGroup, which reads node 0
    // at once.
    if (dimension_ < kMinHyperDimension || dimension_ > kMaxHyperDimension) {
        treeFault_ = HyperTreeFault::kBadDimension;
        return;
    }
    if (nodes_.empty()) {
        treeFault_ = HyperTreeFault::kNoNodes;
        return;
    }
    // One flag per (level, group start): groups shared by several parents are checked once.
    std::vector<bool> checkedGroups(nodes_.size() * kTreeLevels, false);
    treeFault_ = CheckGroup(kHyperLevelD, 0, checkedGroups);
}

// Verifies the group starting at first and, depth first, everything below it. The level drops by
// one at each step and stops at A, so the recursion ends even if firstChild links lead back to
// earlier nodes. Nodes that no group reaches are not examined.
HyperTreeFault HyperChart::CheckGroup(std::int32_t level, std::size_t first,
                                      std::vector<bool>& checkedGroups) const {
    // Each pair of group start and level has its own slot: group start 3 at level B (index 2) uses
    // flag 3 * 4 + 2 = 14. The level belongs in the key because the same nodes are held to
    // different rules at A than above it.
    const std::size_t flag = first * kTreeLevels + Axes::Index(level);
    if (checkedGroups[flag]) return HyperTreeFault::kNone;
    // Set before the group is examined. A later visit may still report kNone, because a fault
    // found the first time has already ended the whole check.
    checkedGroups[flag] = true;
    const std::int32_t count = nodes_[first].numberOfNodes;
    // This test comes before any other node of the group is read. With 10 nodes, a group at 8 may
    // count 2 (8 + 2 = 10) but not 3.
    if (count < 1 || first + static_cast<std::size_t>(count) > nodes_.size()) {
        return HyperTreeFault::kBadGroup;
    }
    const std::size_t end = first + static_cast<std::size_t>(count);
    for (std::size_t k = first + 1; k < end; ++k) {
        // Equal neighbours are harmless (the first matches); NaN counts as unsorted.
        if (!(nodes_[k - 1].value <= nodes_[k].value)) return HyperTreeFault::kUnsortedGroup;
    }
    // A group of one node never enters the loop above, so its NaN has to be caught here.
    if (std::isnan(nodes_[first].value)) return HyperTreeFault::kUnsortedGroup;
    for (std::size_t k = first; k < end; ++k) {
        const HyperTreeNode& node = nodes_[k];
        if (level == kHyperLevelA) {
            // Membership and linking are separate conditions: LinkChart accepts an id that is not
            // in chartIds_, so a linked chart alone does not make the node valid.
            if (std::find(chartIds_.begin(), chartIds_.end(), node.chartId) == chartIds_.end()) {
                return HyperTreeFault::kUnknownMember;
            }
            if (charts_.count(node.chartId) == 0) return HyperTreeFault::kUnlinkedMember;
            continue;
        }
        if (node.firstChild < 0 || static_cast<std::size_t>(node.firstChild) >= nodes_.size()) {
            return HyperTreeFault::kBadChild;
        }
        const HyperTreeFault fault =
            CheckGroup(level - 1, static_cast<std::size_t>(node.firstChild), checkedGroups);
        if (fault != HyperTreeFault::kNone) return fault;
    }
    return HyperTreeFault::kNone;
}

Chart* HyperChart::GetChart(std::int32_t index) const {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned index.
    if (index < 0 || static_cast<std::size_t>(index) >= chartIds_.size()) return nullptr;
    return GetChartById(chartIds_[static_cast<std::size_t>(index)]);
}

Chart* HyperChart::GetChartById(ChartId id) const {
    const auto found = charts_.find(id);
    return found == charts_.end() ? nullptr : found->second;
}

// The scan keeps the first member's value until a strictly smaller one comes.
template <typename Limit>
double HyperChart::MemberMinimum(Limit limit) const {
    RunningExtreme<std::less<>> minimum;
    for (ChartId id : chartIds_) {
        // Members without a link are skipped, so while linking is incomplete the limits cover only
        // the charts present. The limit is a pointer to a Chart getter, which lets one scan serve
        // x, y and z.
        if (const Chart* chart = GetChartById(id)) minimum.Offer((chart->*limit)());
    }
    return minimum.Value();
}

template <typename Limit>
double HyperChart::MemberMaximum(Limit limit) const {
    RunningExtreme<std::greater<>> maximum;
    for (ChartId id : chartIds_) {
        if (const Chart* chart = GetChartById(id)) maximum.Offer((chart->*limit)());
    }
    return maximum.Value();
}

double HyperChart::GetXMin() const {
    return MemberMinimum(&Chart::GetXMin);
}
double HyperChart::GetXMax() const {
    return MemberMaximum(&Chart::GetXMax);
}
double HyperChart::GetYMin() const {
    return MemberMinimum(&Chart::GetYMin);
}
double HyperChart::GetYMax() const {
    return MemberMaximum(&Chart::GetYMax);
}
double HyperChart::GetZMin() const {
    return MemberMinimum(&Chart::GetZMin);
}
double HyperChart::GetZMax() const {
    return MemberMaximum(&Chart::GetZMax);
}

void HyperChart::WriteMessagePrefix(std::ostream& out) const {
    out << "In Chart Series " << title_ << ":\n";
}

bool HyperChart::IsFailure(Mode mode, ChartStatus code) {
    // A positive list: a code not named here ends the walk, including any code added later. For
    // example, kYBelowMin takes part in mode kY and is a failure in modes kX and kZ.
    const bool takesPart = code == ChartStatus::kSuccess || code == ChartStatus::kTwoAnswers ||
                           IsCorner(code) || IsSolvedAxisLimit(mode, code);
    return !takesPart;
}

// Axes beyond the dimension walk with 0, the value their single nodes hold.
HyperChart::Axes HyperChart::BuildAxes(double A, double B, double C, double D) const {
    Axes axes;
    // The order is D, C, B, A to match Axes::Index. In a series of dimension 5 the values become
    // {0, 0, B, A}, so whatever the caller passes for C and D, a NaN included, has no effect.
    axes.values = {dimension_ < kHyperLevelD ? 0.0 : D, dimension_ < kHyperLevelC ? 0.0 : C,
                   dimension_ < kHyperLevelB ? 0.0 : B, A};
    axes.names = {&dAxisName_, &cAxisName_, &bAxisName_, &aAxisName_};
    axes.units = {&dAxisUnits_, &cAxisUnits_, &bAxisUnits_, &aAxisUnits_};
    return axes;
}

// A tree the check refused is never walked.
ChartStatus HyperChart::RefuseMalformedTree(std::ostream& error_stream) const {
    // Writes straight to the caller's stream, as no walk has started and there is no collected
    // text to decide about.
    WriteMessagePrefix(error_stream);
    error_stream << kMalformedTreeText << '\n';
    return ChartStatus::kNoAnswer;
}

template <typename Walk>
ChartStatus HyperChart::RecurseHyperTree(const Walk& walk, std::int32_t level, std::size_t start,
                                         const Axes& axes, double* first, double* second,
                                         std::ostream& stream) const {
    *first = kUndefinedValue;
    *second = kUndefinedValue;
    // Only the first node's count is read. The check has proved that the group is not empty and
    // ends within the nodes, so no bounds are tested again here.
    const std::size_t end = start + static_cast<std::size_t>(nodes_[start].numberOfNodes);
    const std::size_t axis = Axes::Index(level);
    const double v = axes.values[axis];
    const double lowest = nodes_[start].value;
    const double highest = nodes_[end - 1].value;
    const std::string& units = *axes.units[axis];
    // The range is widened by the tolerance at both ends, so that a value a rounding error outside
    // the group passes and is then matched to the end node below. With a lowest node of 10,
    // 9.99995 goes on and 9.99 is refused.
    if (v < lowest - kAxisTolerance) {
        WriteRangeExceeded(stream, "Minimum", *axes.names[axis], lowest, v, units);
        WriteValidRange(stream, lowest, highest, units);
        return walk.BelowCode(level);
    }
    if (v > highest + kAxisTolerance) {
        WriteRangeExceeded(stream, "Maximum", *axes.names[axis], highest, v, units);
        WriteValidRange(stream, lowest, highest, units);
        return walk.AboveCode(level);
    }
    // A node within the tolerance is used alone, without interpolation.
    for (std::size_t k = start; k < end; ++k) {
        // The nodes ascend, so once one lies above v by more than the tolerance no later one can
        // match. With nodes 10, 20 and 30, 20.00005 uses node 20 alone, while 20.5 stops at 30 and
        // is left to the bracket search.
        if (nodes_[k].value - kAxisTolerance > v) break;
        // The outputs go down unchanged and the code comes back as it is, so only one subtree is
        // evaluated and a second answer passes through without any blending.
        if (WithinTolerance(nodes_[k].value, kAxisTolerance, v)) {
            return DescendHyperTree(walk, level, k, axes, first, second, stream);
        }
    }
    for (std::size_t k = start + 1; k < end; ++k) {
        const double lo = nodes_[k - 1].value;
        const double hi = nodes_[k].value;
        // Values equal to a node were taken by the match above, so v lies strictly between lo and
        // hi here and hi - lo is not zero, even when the group holds equal neighbours.
        if (!(lo <= v && v <= hi)) continue;
        // The two nodes are passed as callables so that the walk class decides whether the upper
        // one runs. When v falls between nodes on all four axes, the full evaluation reaches 2 * 2
        // * 2 * 2 = 16 leaves.
        const auto lower = [&](double* a, double* b) {
            return DescendHyperTree(walk, level, k - 1, axes, a, b, stream);
        };
        const auto upper = [&](double* a, double* b) {
            return DescendHyperTree(walk, level, k, axes, a, b, stream);
        };
        return walk.Bracket(v, lo, hi, lower, upper, first, second);
    }
    // A checked tree brackets every number in its range; only NaN gets here,
    // and it is no answer rather than a silent success.
    assert(std::isnan(v) && "Trying to fall out the bottom of RecurseHyperTree");
    WriteValidRange(stream, lowest, highest, units);
    return ChartStatus::kNoAnswer;
}

template <typename Walk>
ChartStatus HyperChart::DescendHyperTree(const Walk& walk, std::int32_t level, std::size_t node,
                                         const Axes& axes, double* first, double* second,
                                         std::ostream& stream) const {
    const HyperTreeNode& at = nodes_[node];
    // Above A a node counts only through firstChild, and at A only through chartId; the other
    // field is not read at that level.
    if (level > kHyperLevelA) {
        return RecurseHyperTree(walk, level - 1, static_cast<std::size_t>(at.firstChild), axes,
                                first, second, stream);
    }
    return walk.Leaf(at.chartId, first, second, stream);
}

ChartStatus HyperChart::EvaluateMemberChart(Mode mode, ChartId id, const Inputs& inputs,
                                            double* answer, double* second,
                                            std::ostream& stream) const {
    const Chart* chart = GetChartById(id);
    assert(chart != nullptr && "pChart != NULL");
    *answer = kUndefinedValue;
    *second = kUndefinedValue;
    if (chart == nullptr) return ChartStatus::kNoAnswer;
    double r1 = 0.0, r2 = 0.0, limit = 0.0;
    ChartStatus result = ChartStatus::kSuccess;
    switch (mode) {
        case Mode::kX:
            result = chart->EvaluateX(inputs.first, inputs.second, &r1, &r2, &limit, stream);
            break;
        case Mode::kY:
            result = chart->EvaluateY(inputs.first, inputs.second, &r1, &r2, &limit, stream);
            break;
        case Mode::kZ:
            // The form picks among three member calls for the same mode. Two of them are
            // EvaluateZY, yet kZ stays the mode, so the z limit codes are the ones treated as
            // usable.
            if (inputs.form == Inputs::Form::kPlain) {
                result = chart->EvaluateZ(inputs.first, inputs.second, &r1, &r2, &limit, stream);
            } else if (inputs.form == Inputs::Form::kTolerance) {
                result = chart->EvaluateZY(inputs.first, inputs.second, inputs.toleranceFactor, &r1,
                                           &r2, &limit, stream);
            } else {
                result = chart->EvaluateZY(inputs.first, inputs.second, inputs.toleranceFactor,
                                           inputs.switches, &r1, &r2, &limit, stream);
            }
            break;
    }
    // The order of these branches decides which of r1, r2 and limit is trusted. Failure codes also
    // reach the last branch and hand over r1, so an answer means something only together with its
    // code.
    if (result == ChartStatus::kTwoAnswers) {
        *answer = r1;
        *second = r2;
    } else if (IsSolvedAxisLimit(mode, result)) {
        *answer = limit;  // the solved axis ran past the chart: its limit is the answer
    } else if (IsCorner(result) && mode != Mode::kZ) {
        *answer = limit == kUndefinedValue ? r1 : kUndefinedValue;
    } else {
        *answer = r1;
    }
    return result;
}

ChartStatus HyperChart::Evaluate(Mode mode, const Inputs& inputs, double A, double B, double C,
                                 double D, double* answer, double* second,
                                 std::ostream& error_stream) const {
    assert(answer != nullptr && "NULL answer parameter passed to HyperChart evaluation");
    assert(second != nullptr && "NULL second parameter passed to HyperChart evaluation");
    *answer = kUndefinedValue;
    *second = kUndefinedValue;
    // Must come before the walk, which indexes nodes_ without checks of its own.
    if (treeFault_ != HyperTreeFault::kNone) return RefuseMalformedTree(error_stream);
    LocalStream local;
    const ModeWalk walk(*this, mode, inputs);
    const ChartStatus result = RecurseHyperTree(
        walk, kHyperLevelD, std::size_t{0}, BuildAxes(A, B, C, D), answer, second, local.stream());
    // Two answers are a result, not a failure: no text.
    if (IsNegative(result) && result != ChartStatus::kTwoAnswers) {
        WriteMessagePrefix(error_stream);
        error_stream << local.str();
    }
    return result;
}

ChartStatus HyperChart::EvaluateX(double y, double z, double A, double B, double C, double D,
                                  double* answer, double* second,
                                  std::ostream& error_stream) const {
    // For an X evaluation first is y and second is z. The meaning of the pair changes with the
    // mode, and EvaluateMemberChart passes it on in the same order.
    const Inputs inputs{y, z, 0.0, 0, Inputs::Form::kPlain};
    return Evaluate(Mode::kX, inputs, A, B, C, D, answer, second, error_stream);
}

ChartStatus HyperChart::EvaluateY(double x, double z, double A, double B, double C, double D,
                                  double* answer, double* second,
                                  std::ostream& error_stream) const {
    const Inputs inputs{x, z, 0.0, 0, Inputs::Form::kPlain};
    return Evaluate(Mode::kY, inputs, A, B, C, D, answer, second, error_stream);
}

ChartStatus HyperChart::EvaluateZ(double x, double y, double A, double B, double C, double D,
                                  double* answer, double* second,
                                  std::ostream& error_stream) const {
    const Inputs inputs{x, y, 0.0, 0, Inputs::Form::kPlain};
    return Evaluate(Mode::kZ, inputs, A, B, C, D, answer, second, error_stream);
}

ChartStatus HyperChart::EvaluateZY(double x, double y, double toleranceFactor, double A, double B,
                                   double C, double D, double* answer, double* second,
                                   std::ostream& error_stream) const {
    // The form kTolerance leads to the member call without switches; the 0 in that place is a
    // filler that is not read.
    const Inputs inputs{x, y, toleranceFactor, 0, Inputs::Form::kTolerance};
    return Evaluate(Mode::kZ, inputs, A, B, C, D, answer, second, error_stream);
}

ChartStatus HyperChart::EvaluateZY(double x, double y, double toleranceFactor,
                                   std::uint8_t switches, double A, double B, double C, double D,
                                   double* answer, double* second,
                                   std::ostream& error_stream) const {
    // The form kSwitches sends the byte on even when it is 0, so this overload always ends in the
    // member call that takes switches.
    const Inputs inputs{x, y, toleranceFactor, switches, Inputs::Form::kSwitches};
    return Evaluate(Mode::kZ, inputs, A, B, C, D, answer, second, error_stream);
}

ChartStatus HyperChart::SinglePointEvaluate(double input, double A, double B, double C, double D,
                                            double* xAnswer, double* yAnswer,
                                            std::ostream& error_stream) const {
    assert(xAnswer != nullptr &&
           "NULL xAnswer parameter passed to HyperChart::SinglePointEvaluate");
    assert(yAnswer != nullptr &&
           "NULL yAnswer parameter passed to HyperChart::SinglePointEvaluate");
    *xAnswer = kUndefinedValue;
    *yAnswer = kUndefinedValue;
    if (treeFault_ != HyperTreeFault::kNone) return RefuseMalformedTree(error_stream);
    LocalStream local;
    const SinglePointWalk walk(*this, input);
    // The same recursion as in Evaluate, with the two output slots carrying x and y instead of a
    // first and second answer.
    const ChartStatus result =
        RecurseHyperTree(walk, kHyperLevelD, std::size_t{0}, BuildAxes(A, B, C, D), xAnswer,
                         yAnswer, local.stream());
    if (IsNegative(result)) {
        WriteMessagePrefix(error_stream);
        error_stream << local.str();
    }
    return result;
}

}  // namespace chartlib
