// One digitised chart of a flight manual. A chart owns no curves: it lists
// one or more panels, each a curve family (XYZ) owned by the collection, which
// between them cover the chart. The chart answers Y, X and Z through its
// panels, checks its inputs against the range of all panels together, picks
// among panels when there are several, and names itself (name, title, figure
// and page) at the head of every message it writes.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "chart_status.h"
#include "xyz.h"

namespace chartlib {

using ChartId = std::int32_t;

class Chart {
  public:
    Chart() = default;
    // Forgets the panels; the families belong to the collection and live on.
    virtual ~Chart();
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;

    // ---- Record fields (the collection reader, tests and tools) ----
    void SetId(ChartId id) { id_ = id; }
    ChartId GetId() const { return id_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& GetTitle() const { return title_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetName() const { return name_; }
    void SetFigureNumber(std::string figure) { figureNumber_ = std::move(figure); }
    const std::string& GetFigureNumber() const { return figureNumber_; }
    void SetPageNumber(std::string page) { pageNumber_ = std::move(page); }
    const std::string& GetPageNumber() const { return pageNumber_; }

    void SetXAxis(std::string name, std::string units);
    void SetYAxis(std::string name, std::string units);
    void SetZAxis(std::string name, std::string units);
    const std::string& GetXAxisName() const { return xAxisName_; }
    const std::string& GetXAxisUnits() const { return xAxisUnits_; }
    const std::string& GetYAxisName() const { return yAxisName_; }
    const std::string& GetYAxisUnits() const { return yAxisUnits_; }
    const std::string& GetZAxisName() const { return zAxisName_; }
    const std::string& GetZAxisUnits() const { return zAxisUnits_; }

    // A to D, width and height are kept for the getters; evaluation ignores them.
    void SetABCD(double a, double b, double c, double d);
    double GetAValue() const { return a_; }
    double GetBValue() const { return b_; }
    double GetCValue() const { return c_; }
    double GetDValue() const { return d_; }
    void SetSize(std::int32_t width, std::int32_t height);
    std::int32_t GetWidth() const { return width_; }
    std::int32_t GetHeight() const { return height_; }

    // Non-zero: the chart's curves are evaluated with straight lines.
    void SetLinear(std::int16_t linear) { linear_ = linear; }
    std::int16_t GetLinear() const { return linear_; }

    // ---- Panels ----
    // The panel ids in file order; each is then linked to its family.
    void SetXYZIds(std::vector<XYZId> ids) { xyzIds_ = std::move(ids); }
    const std::vector<XYZId>& GetXYZIds() const { return xyzIds_; }
    // Links panel id to its family, which stays owned by the collection.
    void LinkXYZ(XYZId id, XYZ& xyz) { xyzs_[id] = &xyz; }
    std::int32_t GetNumberOfXYZs() const { return static_cast<std::int32_t>(xyzIds_.size()); }
    // Panel i in file order, or null when i is out of range or its id is not linked.
    XYZ* GetXYZ(std::int32_t index) const;
    // The linked family of that id, or null.
    XYZ* GetXYZById(XYZId id) const;

    // ---- Limits over all panels (0.0 for a chart without panels) ----
    double GetXMin() const;
    double GetXMax() const;
    double GetYMin() const;
    double GetYMax() const;
    double GetZMin() const;
    double GetZMax() const;

    // "In chart <name> (<title>, fig. <figure>)" and "on page <page>:", each ending a line.
    void WriteMessagePrefix(std::ostream& out) const;

    // ---- Evaluation ----
    // Each copies the chart's Linear flag into currentChartLinear first. The
    // outputs must not be null. Messages are appended to error_stream.

    // Y for (x, z); two panels may give two answers (y2 undefined otherwise).
    ChartStatus EvaluateY(double x, double z, double* y1, double* y2, double* yLimit,
                          std::ostream& error_stream) const;
    // X for (y, z); up to two answers.
    ChartStatus EvaluateX(double y, double z, double* x1, double* x2, double* xLimit,
                          std::ostream& error_stream) const;
    // Z for (x, y), by the panels' bisection.
    ChartStatus EvaluateZ(double x, double y, double* z1, double* z2, double* zLimit,
                          std::ostream& error_stream) const;
    // Z for (x, y) with the caller's tolerance factor; the switches (see
    // kSkipXBelowMinCheck and its siblings) turn off single range checks.
    ChartStatus EvaluateZY(double x, double y, double toleranceFactor, double* z1, double* z2,
                           double* zLimit, std::ostream& error_stream) const;
    ChartStatus EvaluateZY(double x, double y, double toleranceFactor, std::uint8_t switches,
                           double* z1, double* z2, double* zLimit,
                           std::ostream& error_stream) const;
    // For a chart whose only panel holds one-point curves: x and y for a z.
    ChartStatus SinglePointEvaluate(double input, double* xAnswer, double* yAnswer,
                                    std::ostream& error_stream) const;

  private:
    std::vector<XYZ*> LinkedPanels() const;
    template <typename Member>
    double PanelMinimum(Member limit) const;
    template <typename Member>
    double PanelMaximum(Member limit) const;
    ChartStatus CheckRange(double value, const std::string& name, const std::string& units,
                           double minimum, double maximum, ChartStatus below, ChartStatus above,
                           std::ostream& error_stream) const;
    ChartStatus CheckXRange(double x, std::ostream& error_stream) const;
    ChartStatus CheckYRange(double y, std::ostream& error_stream) const;
    ChartStatus CheckZRange(double z, std::ostream& error_stream) const;
    ChartStatus SeveralPanelsY(const std::vector<XYZ*>& panels, double x, double z, double* y1,
                               double* y2, double* yLimit, std::ostream& error_stream) const;
    ChartStatus SeveralPanelsX(const std::vector<XYZ*>& panels, double y, double z, double* x1,
                               double* x2, double* xLimit, std::ostream& error_stream) const;
    ChartStatus OneAnswer(ChartStatus firstCode, std::ostream& error_stream) const;
    ChartStatus TwoAnswers(double* first, double* second, std::ostream& error_stream) const;

    ChartId id_ = -1;
    std::string title_;
    std::string name_;
    std::string xAxisName_ = "X";
    std::string xAxisUnits_ = "N/D";
    std::string zAxisName_ = "Z";
    std::string zAxisUnits_ = "N/D";
    std::string yAxisName_ = "Y";
    std::string yAxisUnits_ = "N/D";
    std::vector<XYZId> xyzIds_;
    std::map<XYZId, XYZ*> xyzs_;  // not owned: the collection destroys the families
    std::string figureNumber_;
    std::string pageNumber_;
    double a_ = 0.0;
    double b_ = 0.0;
    double c_ = 0.0;
    double d_ = 0.0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int16_t linear_ = 0;
};

}  // namespace chartlib
