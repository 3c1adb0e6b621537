// The one road from the plug-in to the chart library: every chart call the
// plug-in makes goes through this interface, so that tests can script
// answers that would be artificial to craft as charts. The default backend
// forwards each call to the chart library unchanged.
#pragma once

#include <cstdint>

#include "chartlib.h"

namespace tessily {

// Gives the plug-in one virtual method for each chart library function it uses, grouped into
// collections, charts with their panels, and hyper-charts with hyper-chains. A derived backend
// overrides just the calls it wants to script, and the rest still reach the library. The class
// holds no data of its own: which collection is current and what a hyper-chain has computed live
// behind the ids. A new library call needs a virtual method here and a matching forwarder, or it
// would bypass an installed backend.
class ChartBackend {
  public:
    // Virtual so that a derived backend can be destroyed correctly through a ChartBackend pointer.
    virtual ~ChartBackend() = default;

    // Collections.
    virtual CHT_status open_library(const char* path, ChartLibraryId* id);
    virtual CHT_status close_library(ChartLibraryId id);
    // Which collection is current is state outside this object, so a scripted backend that
    // overrides this should override current_library as well to keep the two in step.
    virtual CHT_status set_current_library(ChartLibraryId id);
    virtual ChartLibraryId current_library();
    virtual CHT_status to_information(const char* path, char* to_name, std::int16_t* to_name_len,
                                      char* to_date, std::int16_t* to_date_len, char* change,
                                      std::int16_t* change_len, char* change_date,
                                      std::int16_t* change_date_len, double* data_version,
                                      char* data_date, std::int16_t* data_date_len);
    // An override must repeat this long parameter list exactly; marking it override lets the
    // compiler report a mismatch that would otherwise silently add a new method.
    virtual CHT_status extended_to_information(
        const char* path, char* to_name, std::int16_t* to_name_len, char* to_date,
        std::int16_t* to_date_len, char* change, std::int16_t* change_len, char* change_date,
        std::int16_t* change_date_len, char* supplement, std::int16_t* supplement_len,
        char* supplement_date, std::int16_t* supplement_date_len, double* data_version,
        char* data_date, std::int16_t* data_date_len);

    // Charts.
    virtual CHT_status evaluate_y(ChartId id, double x, double z, double* y1, double* y2,
                                  double* limit, char* buffer, std::int16_t* length);
    // Inverse reading of a chart: two different x can share one y, which is why there is room for
    // a second answer.
    virtual CHT_status evaluate_x(ChartId id, double y, double z, double* x1, double* x2,
                                  double* limit, char* buffer, std::int16_t* length);
    virtual CHT_status evaluate_z(ChartId id, double x, double y, double* z1, double* z2,
                                  double* limit, char* buffer, std::int16_t* length);
    // The carried input is a single number, so no z is passed, and the caller picks whichever of
    // the two answers it needs.
    virtual CHT_status single_point(ChartId id, double input, double* x_answer, double* y_answer,
                                    char* buffer, std::int16_t* length);
    virtual CHT_status chart_x_min(ChartId id, double* value);
    virtual CHT_status chart_x_max(ChartId id, double* value);
    virtual CHT_status chart_y_max(ChartId id, double* value);
    // Count and id are separate calls: a walk over the panels asks for the count first, then for
    // each id, then for the limits of that id.
    virtual CHT_status chart_panel_count(ChartId id, std::int32_t* count);
    virtual CHT_status chart_panel_id(ChartId id, std::int32_t index, XYZId* panel);
    // Panel limits take an XYZId from chart_panel_id, not a ChartId; chart_x_min and chart_x_max
    // are the calls for the whole chart.
    virtual CHT_status panel_x_min(XYZId id, double* value);
    virtual CHT_status panel_x_max(XYZId id, double* value);
    virtual CHT_status panel_z_min(XYZId id, double* value);
    virtual CHT_status panel_z_max(XYZId id, double* value);

    // Hyper-charts and hyper-chains.
    virtual CHT_status hyper_chart_evaluate_y(HyperChartId id, double x, double z, double a,
                                              double b, double c, double d, double* answer,
                                              double* second, char* buffer, std::int16_t* length);
    // The chain id written here is what the remaining hyper-chain calls take, so creation has to
    // succeed before any of them.
    virtual CHT_status create_hyper_chain(std::int32_t count, const HyperChartId* ids,
                                          const std::int16_t* flags, HyperChainId* chain);
    virtual CHT_status hyper_chain_axes(HyperChainId id, double a, double b, double c, double d,
                                        char* buffer, std::int16_t* length);
    virtual CHT_status hyper_chain_evaluate_y(HyperChainId id, std::int32_t stage, double in1,
                                              double in2);
    // Reads back one corner per call, with its own status output beside the returned one, so a
    // scripted backend has both to fill.
    virtual CHT_status hyper_chain_intermediate_values(HyperChainId id, std::int32_t corner,
                                                       double* x, double* z, double* a, double* b,
                                                       double* c, double* d, double** answer,
                                                       double** second, std::int16_t* status,
                                                       char* buffer, std::int16_t* length);
    virtual CHT_status hyper_chain_interpolate(HyperChainId id, double* result);
    virtual CHT_status hyper_chain_axes_values(HyperChainId id, double* a_lower, double* a_upper,
                                               double* b_lower, double* b_upper, double* c_lower,
                                               double* c_upper, double* d_lower, double* d_upper);
};

// The backend in use: the chart library unless a test installed another.
ChartBackend& Charts();

// Installs backend for every later chart call; null goes back to the chart
// library. The caller keeps ownership. For tests.
void InstallChartBackend(ChartBackend* backend);

}  // namespace tessily
