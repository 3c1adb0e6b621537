#include "chart.h"

#include <cassert>
#include <functional>
#include <locale>
#include <ostream>
#include <sstream>

#include "chart_limits.h"
#include "chart_math.h"
#include "chart_messages.h"

namespace chartlib {

namespace {

// An input this far outside the chart's range still passes its range check (axis units).
constexpr double kRangeMargin = 0.0001;
// Two answers closer than this are one answer (axis units).
constexpr double kSameAnswerTolerance = 0.0001;

bool IsNegative(ChartStatus status) {
    return ToCode(status) < 0;
}

bool IsCorner(ChartStatus status) {
    return status == ChartStatus::kCornerUpperLeft || status == ChartStatus::kCornerUpperRight ||
           status == ChartStatus::kCornerLowerRight || status == ChartStatus::kCornerLowerLeft;
}

// A panel's Y is an answer also when it lies beyond the Y limits (the limit
// output says which) or comes from a corner extension.
bool IsYAnswer(ChartStatus status) {
    return status == ChartStatus::kSuccess || status == ChartStatus::kYAboveMax ||
           status == ChartStatus::kYBelowMin || IsCorner(status);
}

// For X the given Y beyond a curve is no answer.
bool IsXAnswer(ChartStatus status) {
    return status == ChartStatus::kSuccess || IsCorner(status);
}

// Results of a Z solver that end the search over the panels.
bool StopsZSearch(ChartStatus status) {
    return status == ChartStatus::kSuccess || status == ChartStatus::kTwoAnswers ||
           status == ChartStatus::kZAboveMax || status == ChartStatus::kZBelowMin ||
           IsCorner(status);
}

// A message stream of our own, with default formatting in the classic locale.
class LocalStream {
  public:
    LocalStream() { text_.imbue(std::locale::classic()); }
    std::ostream& stream() { return text_; }
    std::string str() const { return text_.str(); }

  private:
    std::ostringstream text_;
};

// Answers gathered over several panels into the caller's outputs: the first
// answer is kept and a second one ends the search. The limit reported is the
// one of the panel whose result is returned; a panel without an answer sets it
// only while no answer has been found.
class PanelAnswers {
  public:
    PanelAnswers(double* first, double* second, double* limit)
        : first_(first), second_(second), limit_(limit) {}

    void Miss(ChartStatus result, double limit) {
        lastError_ = result;
        if (!found_) *limit_ = limit;
    }

    // True when this answer is the second one.
    bool Take(ChartStatus result, double answer, double limit) {
        *limit_ = limit;
        if (found_) {
            *second_ = answer;
            return true;
        }
        found_ = true;
        firstCode_ = result;
        *first_ = answer;
        return false;
    }

    bool Found() const { return found_; }
    ChartStatus FirstCode() const { return firstCode_; }
    ChartStatus LastError() const { return lastError_; }

  private:
    double* first_;
    double* second_;
    double* limit_;
    bool found_ = false;
    ChartStatus firstCode_ = ChartStatus::kSuccess;
    ChartStatus lastError_ = ChartStatus::kNoAnswer;
};

// With one panel the panel's own answer and text stand: the chart only puts
// its name in front of a failure.
template <typename Solve>
ChartStatus RelayOnePanel(const Chart& chart, std::ostream& error_stream, Solve solve) {
    LocalStream local;
    const ChartStatus result = solve(local.stream());
    if (IsNegative(result)) {
        chart.WriteMessagePrefix(error_stream);
        error_stream << local.str();
    }
    return result;
}

// Z over several panels: the first panel that takes x and gives a definite
// result (an answer or a Z range failure) decides, with its own text.
template <typename Solve>
ChartStatus SearchPanelsForZ(const Chart& chart, const std::vector<XYZ*>& panels, double x,
                             double y, std::ostream& error_stream, Solve solve) {
    for (XYZ* panel : panels) {
        if (!panel->InXRange(x)) continue;
        LocalStream local;
        const ChartStatus result = solve(*panel, local.stream());
        if (StopsZSearch(result)) {
            chart.WriteMessagePrefix(error_stream);
            error_stream << local.str();
            return result;
        }
    }
    chart.WriteMessagePrefix(error_stream);
    chart_limits::WriteCouldNotCalculate(error_stream, chart.GetZAxisName(),
                                         {chart.GetXAxisName(), chart.GetXAxisUnits()}, x,
                                         {chart.GetYAxisName(), chart.GetYAxisUnits()}, y);
    return ChartStatus::kNoAnswer;
}

// The answers and the limit of a Y or X evaluation start undefined.
void PresetUndefined(double* first, double* second, double* limit) {
    *first = kUndefinedValue;
    *second = kUndefinedValue;
    *limit = kUndefinedValue;
}

// Z answers start undefined, but the limit at 0.0: it stays so when no panel
// is asked.
void PresetZOutputs(double* z1, double* z2, double* zLimit) {
    *z1 = kUndefinedValue;
    *z2 = kUndefinedValue;
    *zLimit = 0.0;
}

// Z has no chart-level range check: one panel decides alone, several are searched.
template <typename Solve>
ChartStatus EvaluateZRoads(const Chart& chart, const std::vector<XYZ*>& panels, double x, double y,
                           std::ostream& error_stream, Solve solve) {
    if (panels.size() == 1) {
        return RelayOnePanel(chart, error_stream,
                             [&](std::ostream& local) { return solve(*panels.front(), local); });
    }
    return SearchPanelsForZ(chart, panels, x, y, error_stream, solve);
}

}  // namespace

// The families stay with the collection, which destroys them.
Chart::~Chart() = default;

void Chart::SetXAxis(std::string name, std::string units) {
    xAxisName_ = std::move(name);
    xAxisUnits_ = std::move(units);
}

void Chart::SetYAxis(std::string name, std::string units) {
    yAxisName_ = std::move(name);
    yAxisUnits_ = std::move(units);
}

void Chart::SetZAxis(std::string name, std::string units) {
    zAxisName_ = std::move(name);
    zAxisUnits_ = std::move(units);
}

void Chart::SetABCD(double a, double b, double c, double d) {
    a_ = a;
    b_ = b;
    c_ = c;
    d_ = d;
}

void Chart::SetSize(std::int32_t width, std::int32_t height) {
    width_ = width;
    height_ = height;
}

XYZ* Chart::GetXYZ(std::int32_t index) const {
    if (index < 0 || index >= GetNumberOfXYZs()) return nullptr;
    return GetXYZById(xyzIds_[static_cast<std::size_t>(index)]);
}

XYZ* Chart::GetXYZById(XYZId id) const {
    const auto found = xyzs_.find(id);
    return found == xyzs_.end() ? nullptr : found->second;
}

// The panels in file order. An id that was never linked is left out rather
// than followed to nothing.
std::vector<XYZ*> Chart::LinkedPanels() const {
    std::vector<XYZ*> panels;
    panels.reserve(xyzIds_.size());
    for (const XYZId id : xyzIds_) {
        if (XYZ* panel = GetXYZById(id)) panels.push_back(panel);
    }
    return panels;
}

// The scans keep the first panel's value unless a later one is strictly beyond it.
template <typename Member>
double Chart::PanelMinimum(Member limit) const {
    RunningExtreme<std::less<>> minimum;
    for (const XYZ* panel : LinkedPanels()) minimum.Offer((panel->*limit)());
    return minimum.Value();
}

template <typename Member>
double Chart::PanelMaximum(Member limit) const {
    RunningExtreme<std::greater<>> maximum;
    for (const XYZ* panel : LinkedPanels()) maximum.Offer((panel->*limit)());
    return maximum.Value();
}

double Chart::GetXMin() const {
    return PanelMinimum(&XYZ::GetXMin);
}
double Chart::GetXMax() const {
    return PanelMaximum(&XYZ::GetXMax);
}
double Chart::GetYMin() const {
    return PanelMinimum(&XYZ::GetYMin);
}
double Chart::GetYMax() const {
    return PanelMaximum(&XYZ::GetYMax);
}
double Chart::GetZMin() const {
    return PanelMinimum(&XYZ::GetZMin);
}
double Chart::GetZMax() const {
    return PanelMaximum(&XYZ::GetZMax);
}

void Chart::WriteMessagePrefix(std::ostream& out) const {
    out << "In chart " << name_ << " (" << title_ << ", fig. " << figureNumber_ << ")\n"
        << "on page " << pageNumber_ << ":\n";
}

ChartStatus Chart::CheckRange(double value, const std::string& name, const std::string& units,
                              double minimum, double maximum, ChartStatus below, ChartStatus above,
                              std::ostream& error_stream) const {
    if (value < minimum - kRangeMargin) {
        WriteMessagePrefix(error_stream);
        chart_limits::WriteBelowMinimum(error_stream, {name, units}, minimum, maximum, value);
        return below;
    }
    if (value > maximum + kRangeMargin) {
        WriteMessagePrefix(error_stream);
        chart_limits::WriteAboveMaximum(error_stream, {name, units}, minimum, maximum, value);
        return above;
    }
    return ChartStatus::kSuccess;
}

ChartStatus Chart::CheckXRange(double x, std::ostream& error_stream) const {
    return CheckRange(x, xAxisName_, xAxisUnits_, GetXMin(), GetXMax(), ChartStatus::kXBelowMin,
                      ChartStatus::kXAboveMax, error_stream);
}

ChartStatus Chart::CheckYRange(double y, std::ostream& error_stream) const {
    return CheckRange(y, yAxisName_, yAxisUnits_, GetYMin(), GetYMax(), ChartStatus::kYBelowMin,
                      ChartStatus::kYAboveMax, error_stream);
}

ChartStatus Chart::CheckZRange(double z, std::ostream& error_stream) const {
    return CheckRange(z, zAxisName_, zAxisUnits_, GetZMin(), GetZMax(), ChartStatus::kZBelowMin,
                      ChartStatus::kZAboveMax, error_stream);
}

// One answer from several panels: the chart names a corner extension itself,
// since the panel's text is not relayed on this road.
ChartStatus Chart::OneAnswer(ChartStatus firstCode, std::ostream& error_stream) const {
    const std::string_view corner = CornerExtendedText(firstCode);
    if (!corner.empty()) {
        WriteMessagePrefix(error_stream);
        error_stream << corner;
    }
    return firstCode;
}

// Two panels answered: the same answer twice is one answer, and the panels'
// codes are dropped with it.
ChartStatus Chart::TwoAnswers(double* first, double* second, std::ostream& error_stream) const {
    if (WithinTolerance(*first, kSameAnswerTolerance, *second)) {
        *second = kUndefinedValue;
        return ChartStatus::kSuccess;
    }
    WriteMessagePrefix(error_stream);
    error_stream << chart_limits::kFoundTwoAnswers;
    return ChartStatus::kTwoAnswers;
}

ChartStatus Chart::EvaluateY(double x, double z, double* y1, double* y2, double* yLimit,
                             std::ostream& error_stream) const {
    assert(y1 != nullptr && "NULL y1 parameter passed to Chart::EvaluateY");
    assert(y2 != nullptr && "NULL y2 parameter passed to Chart::EvaluateY");
    assert(yLimit != nullptr && "NULL yLimit parameter passed to Chart::EvaluateY");
    PresetUndefined(y1, y2, yLimit);
    currentChartLinear = linear_;
    const std::vector<XYZ*> panels = LinkedPanels();
    if (!panels.empty()) {
        ChartStatus status = CheckXRange(x, error_stream);
        if (status == ChartStatus::kSuccess) status = CheckZRange(z, error_stream);
        if (status != ChartStatus::kSuccess) return status;
    }
    if (panels.size() == 1) {
        return RelayOnePanel(*this, error_stream, [&](std::ostream& local) {
            return panels.front()->SolveForY(x, z, y1, yLimit, xAxisName_, xAxisUnits_, yAxisName_,
                                             yAxisUnits_, zAxisName_, zAxisUnits_, local);
        });
    }
    return SeveralPanelsY(panels, x, z, y1, y2, yLimit, error_stream);
}

// Each panel answers into values of its own, so a panel that fails after an
// answer cannot wipe that answer's limit: the limit reported is always the one
// of the panel whose result is returned (with two answers, the second).
ChartStatus Chart::SeveralPanelsY(const std::vector<XYZ*>& panels, double x, double z, double* y1,
                                  double* y2, double* yLimit, std::ostream& error_stream) const {
    PanelAnswers answers(y1, y2, yLimit);
    for (XYZ* panel : panels) {
        if (!panel->InXRange(x)) continue;
        double answer = kUndefinedValue;
        double limit = kUndefinedValue;
        LocalStream unused;  // the panels' texts are not relayed on this road
        const ChartStatus result =
            panel->SolveForY(x, z, &answer, &limit, xAxisName_, xAxisUnits_, yAxisName_,
                             yAxisUnits_, zAxisName_, zAxisUnits_, unused.stream());
        if (!IsYAnswer(result)) {
            answers.Miss(result, limit);
            continue;
        }
        if (answers.Take(result, answer, limit)) return TwoAnswers(y1, y2, error_stream);
    }
    if (answers.Found()) return OneAnswer(answers.FirstCode(), error_stream);
    WriteMessagePrefix(error_stream);
    chart_limits::WriteCouldNotCalculate(error_stream, yAxisName_, {xAxisName_, xAxisUnits_}, x,
                                         {zAxisName_, zAxisUnits_}, z);
    return answers.LastError();
}

ChartStatus Chart::EvaluateX(double y, double z, double* x1, double* x2, double* xLimit,
                             std::ostream& error_stream) const {
    assert(x1 != nullptr && "NULL x1 parameter passed to Chart::EvaluateX");
    assert(x2 != nullptr && "NULL x2 parameter passed to Chart::EvaluateX");
    assert(xLimit != nullptr && "NULL xLimit parameter passed to Chart::EvaluateX");
    PresetUndefined(x1, x2, xLimit);
    currentChartLinear = linear_;
    const std::vector<XYZ*> panels = LinkedPanels();
    if (!panels.empty()) {
        ChartStatus status = CheckYRange(y, error_stream);
        if (status == ChartStatus::kSuccess) status = CheckZRange(z, error_stream);
        if (status != ChartStatus::kSuccess) return status;
    }
    if (panels.size() == 1) {
        return RelayOnePanel(*this, error_stream, [&](std::ostream& local) {
            return panels.front()->SolveForX(y, z, x1, x2, xLimit, xAxisName_, xAxisUnits_,
                                             yAxisName_, yAxisUnits_, zAxisName_, zAxisUnits_,
                                             local);
        });
    }
    return SeveralPanelsX(panels, y, z, x1, x2, xLimit, error_stream);
}

// As for Y, each panel answers into values of its own and the limit reported
// is the one of the panel whose result is returned.
ChartStatus Chart::SeveralPanelsX(const std::vector<XYZ*>& panels, double y, double z, double* x1,
                                  double* x2, double* xLimit, std::ostream& error_stream) const {
    PanelAnswers answers(x1, x2, xLimit);
    for (XYZ* panel : panels) {
        if (!panel->InYRange(y)) continue;
        double a = kUndefinedValue;
        double b = kUndefinedValue;
        double limit = kUndefinedValue;
        LocalStream unused;  // the panels' texts are not relayed on this road
        const ChartStatus result =
            panel->SolveForX(y, z, &a, &b, &limit, xAxisName_, xAxisUnits_, yAxisName_, yAxisUnits_,
                             zAxisName_, zAxisUnits_, unused.stream());
        if (result == ChartStatus::kTwoAnswers) {
            // One panel alone has two answers: they end the search, without
            // text. After an earlier answer only its first one is kept.
            if (!answers.Take(result, a, limit)) *x2 = b;
            return result;
        }
        if (!IsXAnswer(result)) {
            answers.Miss(result, limit);
            continue;
        }
        if (answers.Take(result, a, limit)) return TwoAnswers(x1, x2, error_stream);
    }
    if (answers.Found()) return OneAnswer(answers.FirstCode(), error_stream);
    WriteMessagePrefix(error_stream);
    chart_limits::WriteCouldNotCalculate(error_stream, xAxisName_, {yAxisName_, yAxisUnits_}, y,
                                         {zAxisName_, zAxisUnits_}, z);
    return answers.LastError();
}

ChartStatus Chart::EvaluateZ(double x, double y, double* z1, double* z2, double* zLimit,
                             std::ostream& error_stream) const {
    assert(z1 != nullptr && "NULL z1 parameter passed to Chart::EvaluateZ");
    assert(z2 != nullptr && "NULL z2 parameter passed to Chart::EvaluateZ");
    assert(zLimit != nullptr && "NULL zLimit parameter passed to Chart::EvaluateZ");
    PresetZOutputs(z1, z2, zLimit);
    currentChartLinear = linear_;
    return EvaluateZRoads(*this, LinkedPanels(), x, y, error_stream,
                          [&](XYZ& panel, std::ostream& local) {
                              return panel.SolveForZ(x, y, z1, z2, zLimit, xAxisName_, xAxisUnits_,
                                                     yAxisName_, yAxisUnits_, local);
                          });
}

ChartStatus Chart::EvaluateZY(double x, double y, double toleranceFactor, double* z1, double* z2,
                              double* zLimit, std::ostream& error_stream) const {
    assert(z1 != nullptr && "NULL z1 parameter passed to Chart::EvaluateZY");
    assert(z2 != nullptr && "NULL z2 parameter passed to Chart::EvaluateZY");
    assert(zLimit != nullptr && "NULL zLimit parameter passed to Chart::EvaluateZY");
    PresetZOutputs(z1, z2, zLimit);
    currentChartLinear = linear_;
    return EvaluateZRoads(
        *this, LinkedPanels(), x, y, error_stream, [&](XYZ& panel, std::ostream& local) {
            return panel.SolveForZY(x, y, toleranceFactor, z1, z2, zLimit, xAxisName_, xAxisUnits_,
                                    yAxisName_, yAxisUnits_, local);
        });
}

ChartStatus Chart::EvaluateZY(double x, double y, double toleranceFactor, std::uint8_t switches,
                              double* z1, double* z2, double* zLimit,
                              std::ostream& error_stream) const {
    assert(z1 != nullptr && "NULL z1 parameter passed to Chart::EvaluateZY");
    assert(z2 != nullptr && "NULL z2 parameter passed to Chart::EvaluateZY");
    assert(zLimit != nullptr && "NULL zLimit parameter passed to Chart::EvaluateZY");
    PresetZOutputs(z1, z2, zLimit);
    currentChartLinear = linear_;
    return EvaluateZRoads(
        *this, LinkedPanels(), x, y, error_stream, [&](XYZ& panel, std::ostream& local) {
            return panel.SolveForZY(x, y, toleranceFactor, switches, z1, z2, zLimit, xAxisName_,
                                    xAxisUnits_, yAxisName_, yAxisUnits_, local);
        });
}

// No prefix, no range check: the panel's own text and result stand.
ChartStatus Chart::SinglePointEvaluate(double input, double* xAnswer, double* yAnswer,
                                       std::ostream& error_stream) const {
    assert(xAnswer != nullptr && "NULL xAnswer parameter passed to Chart::SinglePointEvaluate");
    assert(yAnswer != nullptr && "NULL yAnswer parameter passed to Chart::SinglePointEvaluate");
    currentChartLinear = linear_;
    const std::vector<XYZ*> panels = LinkedPanels();
    // The file decides how many panels a chart has: one with none has nothing
    // to read off, and one with several is no single-point chart.
    if (panels.size() > 1) error_stream << "Bad Single Point Chart!";
    if (panels.size() != 1) {
        *xAnswer = *yAnswer = kUndefinedValue;
        return ChartStatus::kNoAnswer;
    }
    return panels.front()->SinglePointEvaluate(input, xAnswer, yAnswer, zAxisName_, zAxisUnits_,
                                               error_stream);
}

}  // namespace chartlib
