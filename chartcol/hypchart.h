// A series of charts: the same chart drawn for several values of one to four
// further parameters, the axes A, B, C and D. The member charts hang at the
// leaves of a four-level axis tree (D, C, B, A); evaluating the series walks
// the tree with the caller's axis values, evaluates the member charts that
// bracket them and interpolates linearly between their answers, axis by
// axis. The member charts belong to the collection; the series only links
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "chart.h"
#include "chart_status.h"

namespace chartlib {

using HyperChartId = std::int32_t;

// One node of the axis tree. A group is a run of consecutive nodes of one
// axis whose size stands in its first node.
struct HyperTreeNode {
    ChartId chartId = 0;             // at an A node: the member chart
    std::int16_t numberOfNodes = 0;  // on the first node of a group: the group's size
    std::int16_t firstChild = 0;     // at a D, C or B node: first node of its child group
    double value = 0.0;              // the node's axis value
};

// Why an axis tree cannot be walked; kNone for a sound tree.
enum class HyperTreeFault : std::int8_t {
    kNone = 0,
    kBadDimension,    // dimension outside 4 to 7
    kNoNodes,         // no root group
    kBadGroup,        // a group of no nodes, or one running past the end of the nodes
    kBadChild,        // a firstChild outside the nodes
    kUnsortedGroup,   // a group whose values descend somewhere, or are not numbers
    kUnknownMember,   // an A node whose chart is not a member of the series
    kUnlinkedMember,  // a member chart that has not been linked
};

// Tree levels: the D axis at the root down to the A axis above the charts.
inline constexpr std::int32_t kHyperLevelD = 7;
inline constexpr std::int32_t kHyperLevelC = 6;
inline constexpr std::int32_t kHyperLevelB = 5;
inline constexpr std::int32_t kHyperLevelA = 4;
// Dimensions: 3 plus the number of axes in use.
inline constexpr std::int32_t kMinHyperDimension = 4;
inline constexpr std::int32_t kMaxHyperDimension = 7;

class HyperChart {
  public:
    HyperChart() = default;
    // Forgets the member charts without destroying them; they belong to the collection.
    virtual ~HyperChart();
    HyperChart(const HyperChart&) = delete;
    HyperChart& operator=(const HyperChart&) = delete;

    // ---- Record fields (the collection reader, tests and tools) ----
    void SetId(HyperChartId id) { id_ = id; }
    HyperChartId GetId() const { return id_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& GetTitle() const { return title_; }
    void SetDimension(std::int32_t dimension);
    std::int32_t GetDimension() const { return dimension_; }

    void SetAAxis(std::string name, std::string units);
    void SetBAxis(std::string name, std::string units);
    void SetCAxis(std::string name, std::string units);
    void SetDAxis(std::string name, std::string units);
    const std::string& GetAAxisName() const { return aAxisName_; }
    const std::string& GetAAxisUnits() const { return aAxisUnits_; }
    const std::string& GetBAxisName() const { return bAxisName_; }
    const std::string& GetBAxisUnits() const { return bAxisUnits_; }
    const std::string& GetCAxisName() const { return cAxisName_; }
    const std::string& GetCAxisUnits() const { return cAxisUnits_; }
    const std::string& GetDAxisName() const { return dAxisName_; }
    const std::string& GetDAxisUnits() const { return dAxisUnits_; }

    // The member chart ids in file order; each is then linked to its chart.
    void SetChartIds(std::vector<ChartId> ids);
    const std::vector<ChartId>& GetChartIds() const { return chartIds_; }
    // The axis tree in file order; node 0 starts the root (D) group.
    void SetNodes(std::vector<HyperTreeNode> nodes);
    const std::vector<HyperTreeNode>& GetNodes() const { return nodes_; }

    // ---- Linking ----
    // Links member id to its chart, which stays owned by the collection.
    void LinkChart(ChartId id, Chart& chart);
    // Links every member through lookup (null for an id that names no
    // chart); false when some member could not be linked.
    bool LinkCharts(const std::function<Chart*(ChartId)>& lookup);
    // Whether the tree can be walked: dimension, groups, children, order and
    // members. Evaluation refuses a series whose tree is not sound.
    HyperTreeFault CheckTree() const { return treeFault_; }

    // ---- Members ----
    std::int32_t GetNumberOfCharts() const { return static_cast<std::int32_t>(chartIds_.size()); }
    // Member i in file order, or null when i is out of range or not linked.
    Chart* GetChart(std::int32_t index) const;
    // The linked member of that id, or null.
    Chart* GetChartById(ChartId id) const;

    // ---- Limits over the member charts (0.0 without members) ----
    double GetXMin() const;
    double GetXMax() const;
    double GetYMin() const;
    double GetYMax() const;
    double GetZMin() const;
    double GetZMax() const;

    // "In Chart Series <title>:" ending a line.
    void WriteMessagePrefix(std::ostream& out) const;

    // ---- Evaluation ----
    // A to D are the caller's axis values; those beyond the dimension are
    // ignored. answer and second must not be null; second holds a second
    // answer only with -200. On a failure other than -200 the series prefix
    // and the explanation are appended to error_stream.
    ChartStatus EvaluateX(double y, double z, double A, double B, double C, double D,
                          double* answer, double* second, std::ostream& error_stream) const;
    ChartStatus EvaluateY(double x, double z, double A, double B, double C, double D,
                          double* answer, double* second, std::ostream& error_stream) const;
    ChartStatus EvaluateZ(double x, double y, double A, double B, double C, double D,
                          double* answer, double* second, std::ostream& error_stream) const;
    ChartStatus EvaluateZY(double x, double y, double toleranceFactor, double A, double B, double C,
                           double D, double* answer, double* second,
                           std::ostream& error_stream) const;
    ChartStatus EvaluateZY(double x, double y, double toleranceFactor, std::uint8_t switches,
                           double A, double B, double C, double D, double* answer, double* second,
                           std::ostream& error_stream) const;
    // x and y for a z on series of single-point charts; every negative result,
    // -200 included, writes the prefix and the explanation.
    ChartStatus SinglePointEvaluate(double input, double A, double B, double C, double D,
                                    double* xAnswer, double* yAnswer,
                                    std::ostream& error_stream) const;

    // Which member-chart operation a walk calls.
    enum class Mode : std::int8_t { kX = 0, kY = 1, kZ = 2 };
    // False for the results that still take part in the interpolation: 0,
    // -200, the corner codes and the limit of the solved axis of the mode.
    static bool IsFailure(Mode mode, ChartStatus code);

  private:
    struct Inputs;
    struct Axes;
    class ModeWalk;
    class SinglePointWalk;
    void RefreshTreeCheck();
    HyperTreeFault CheckGroup(std::int32_t level, std::size_t start,
                              std::vector<bool>& checkedGroups) const;
    Axes BuildAxes(double A, double B, double C, double D) const;
    ChartStatus RefuseMalformedTree(std::ostream& error_stream) const;
    ChartStatus Evaluate(Mode mode, const Inputs& inputs, double A, double B, double C, double D,
                         double* answer, double* second, std::ostream& error_stream) const;
    // The walk over one group of the tree; Walk says what a leaf is, which
    // codes an axis out of range gives and how two bracketing answers combine.
    template <typename Walk>
    ChartStatus RecurseHyperTree(const Walk& walk, std::int32_t level, std::size_t group,
                                 const Axes& axes, double* first, double* second,
                                 std::ostream& stream) const;
    template <typename Walk>
    ChartStatus DescendHyperTree(const Walk& walk, std::int32_t level, std::size_t node,
                                 const Axes& axes, double* first, double* second,
                                 std::ostream& stream) const;
    ChartStatus EvaluateMemberChart(Mode mode, ChartId id, const Inputs& inputs, double* answer,
                                    double* second, std::ostream& stream) const;
    template <typename Limit>
    double MemberMinimum(Limit limit) const;
    template <typename Limit>
    double MemberMaximum(Limit limit) const;

    HyperChartId id_ = -1;
    std::string title_;
    std::int32_t dimension_ = kMinHyperDimension;
    std::string aAxisName_ = "A";
    std::string aAxisUnits_;
    std::string bAxisName_ = "B";
    std::string bAxisUnits_;
    std::string cAxisName_ = "C";
    std::string cAxisUnits_;
    std::string dAxisName_ = "D";
    std::string dAxisUnits_;
    std::vector<ChartId> chartIds_;
    std::map<ChartId, Chart*> charts_;  // not owned: the collection destroys the charts
    std::vector<HyperTreeNode> nodes_;
    HyperTreeFault treeFault_ = HyperTreeFault::kNoNodes;
};

}  // namespace chartlib
