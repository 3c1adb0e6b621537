/*
 * Hands chart calls to the CHT_ functions of the chart library, one library function behind each
 * ChartBackend method, with arguments and return value passed through as they are. Callers reach
 * the methods through Charts(), which picks the installed backend or else the library's own. That
 * choice is one pointer shared by the whole program, so a swap affects later calls from anywhere
 * in the plug-in. No method here checks an argument or keeps a result; errors travel back as the
 * library's status and message text.
 */
#include "chart_backend.h"

namespace tessily {

namespace {

ChartBackend library_backend;
// Null stands for library_backend. The pointer does not own its target and has no lock, so a swap
// must not run at the same time as chart calls on another thread.
ChartBackend* installed = nullptr;

}  // namespace

// The choice is made afresh on each call. A reference kept from an earlier call goes on naming the
// backend of that time, so callers ask again for each chart call.
ChartBackend& Charts() {
    return installed != nullptr ? *installed : library_backend;
}

// Only the pointer changes: the former backend is neither deleted nor told. The new one must stay
// alive until another, or null, is installed in its place.
void InstallChartBackend(ChartBackend* backend) {
    installed = backend;
}

CHT_status ChartBackend::open_library(const char* path, ChartLibraryId* id) {
    return CHT_OpenChartLibrary(path, id);
}

CHT_status ChartBackend::close_library(ChartLibraryId id) {
    return CHT_CloseChartLibrary(id);
}

CHT_status ChartBackend::set_current_library(ChartLibraryId id) {
    return CHT_SetCurrentChartLibrary(id);
}

// Returns the id itself rather than a status, so there is no separate sign of failure here.
ChartLibraryId ChartBackend::current_library() {
    return CHT_GetCurrentChartLibrary();
}

// The text outputs come as pairs of a buffer and its length, in the order TO, change, data.
// Neighbouring arguments share their types, so two swapped pairs would still compile and would
// only show as wrong text.
CHT_status ChartBackend::to_information(const char* path, char* to_name, std::int16_t* to_name_len,
                                        char* to_date, std::int16_t* to_date_len, char* change,
                                        std::int16_t* change_len, char* change_date,
                                        std::int16_t* change_date_len, double* data_version,
                                        char* data_date, std::int16_t* data_date_len) {
    return CHT_GetTOInformation(path, to_name, to_name_len, to_date, to_date_len, change,
                                change_len, change_date, change_date_len, data_version, data_date,
                                data_date_len);
}

// Takes the arguments of to_information with the two supplement pairs set between the change date
// and the data version; the order must match the library's call.
CHT_status ChartBackend::extended_to_information(
    const char* path, char* to_name, std::int16_t* to_name_len, char* to_date,
    std::int16_t* to_date_len, char* change, std::int16_t* change_len, char* change_date,
    std::int16_t* change_date_len, char* supplement, std::int16_t* supplement_len,
    char* supplement_date, std::int16_t* supplement_date_len, double* data_version, char* data_date,
    std::int16_t* data_date_len) {
    return CHT_GetExtendedTOInformation(path, to_name, to_name_len, to_date, to_date_len, change,
                                        change_len, change_date, change_date_len, supplement,
                                        supplement_len, supplement_date, supplement_date_len,
                                        data_version, data_date, data_date_len);
}

// The three evaluate methods differ in which two coordinates go in: x and z here, y and z for
// evaluate_x, x and y for evaluate_z. All are plain doubles, so the compiler cannot catch a wrong
// order.
CHT_status ChartBackend::evaluate_y(ChartId id, double x, double z, double* y1, double* y2,
                                    double* limit, char* buffer, std::int16_t* length) {
    return CHT_ChartEvaluateY(id, x, z, y1, y2, limit, buffer, length);
}

CHT_status ChartBackend::evaluate_x(ChartId id, double y, double z, double* x1, double* x2,
                                    double* limit, char* buffer, std::int16_t* length) {
    return CHT_ChartEvaluateX(id, y, z, x1, x2, limit, buffer, length);
}

CHT_status ChartBackend::evaluate_z(ChartId id, double x, double y, double* z1, double* z2,
                                    double* limit, char* buffer, std::int16_t* length) {
    return CHT_ChartEvaluateZ(id, x, y, z1, z2, limit, buffer, length);
}

// One input yields both an X and a Y answer. Unlike the three evaluate calls there is no limit
// output.
CHT_status ChartBackend::single_point(ChartId id, double input, double* x_answer, double* y_answer,
                                      char* buffer, std::int16_t* length) {
    return CHT_ChartSinglePointEvaluate(id, input, x_answer, y_answer, buffer, length);
}

CHT_status ChartBackend::chart_x_min(ChartId id, double* value) {
    return CHT_GetChartXMin(id, value);
}

CHT_status ChartBackend::chart_x_max(ChartId id, double* value) {
    return CHT_GetChartXMax(id, value);
}

CHT_status ChartBackend::chart_y_max(ChartId id, double* value) {
    return CHT_GetChartYMax(id, value);
}

// A panel of this interface is what the library calls an XYZ. The count given here bounds the walk
// made with chart_panel_id.
CHT_status ChartBackend::chart_panel_count(ChartId id, std::int32_t* count) {
    return CHT_GetChartNumberOfXYZs(id, count);
}

// The index goes to the library unchanged, so its numbering is the library's own and is not
// shifted here.
CHT_status ChartBackend::chart_panel_id(ChartId id, std::int32_t index, XYZId* panel) {
    return CHT_GetChartNthXYZId(id, index, panel);
}

CHT_status ChartBackend::panel_x_min(XYZId id, double* value) {
    return CHT_GetXYZXMin(id, value);
}

CHT_status ChartBackend::panel_x_max(XYZId id, double* value) {
    return CHT_GetXYZXMax(id, value);
}

CHT_status ChartBackend::panel_z_min(XYZId id, double* value) {
    return CHT_GetXYZZMin(id, value);
}

CHT_status ChartBackend::panel_z_max(XYZId id, double* value) {
    return CHT_GetXYZZMax(id, value);
}

CHT_status ChartBackend::hyper_chart_evaluate_y(HyperChartId id, double x, double z, double a,
                                                double b, double c, double d, double* answer,
                                                double* second, char* buffer,
                                                std::int16_t* length) {
    return CHT_HyperChartEvaluateY(id, x, z, a, b, c, d, answer, second, buffer, length);
}

// The arrays arrive as bare pointers with one count for both, so ids and flags must each hold at
// least count entries.
CHT_status ChartBackend::create_hyper_chain(std::int32_t count, const HyperChartId* ids,
                                            const std::int16_t* flags, HyperChainId* chain) {
    return CHT_CreateHyperChain(count, ids, flags, chain);
}

CHT_status ChartBackend::hyper_chain_axes(HyperChainId id, double a, double b, double c, double d,
                                          char* buffer, std::int16_t* length) {
    return CHT_GetHyperChainAxes(id, a, b, c, d, buffer, length);
}

// Only a status comes back. The numbers a stage produces have to be fetched through the other
// hyper-chain calls with the same id.
CHT_status ChartBackend::hyper_chain_evaluate_y(HyperChainId id, std::int32_t stage, double in1,
                                                double in2) {
    return CHT_HyperChainEvaluateY(id, stage, in1, in2);
}

// Answer and second are pointers to pointers: the caller receives addresses of doubles, not copies
// of the numbers, while x, z and a to d are written as plain values.
CHT_status ChartBackend::hyper_chain_intermediate_values(HyperChainId id, std::int32_t corner,
                                                         double* x, double* z, double* a, double* b,
                                                         double* c, double* d, double** answer,
                                                         double** second, std::int16_t* status,
                                                         char* buffer, std::int16_t* length) {
    return CHT_GetHyperChainIntermediateValues(id, corner, x, z, a, b, c, d, answer, second, status,
                                               buffer, length);
}

// Takes nothing but the chain id, so the result rests on what earlier calls have stored under that
// id.
CHT_status ChartBackend::hyper_chain_interpolate(HyperChainId id, double* result) {
    return CHT_HyperChainInterpolate(id, result);
}

// The outputs run lower then upper for each axis, from a to d. All eight are double pointers, so a
// swapped pair would go unnoticed by the compiler.
CHT_status ChartBackend::hyper_chain_axes_values(HyperChainId id, double* a_lower, double* a_upper,
                                                 double* b_lower, double* b_upper, double* c_lower,
                                                 double* c_upper, double* d_lower,
                                                 double* d_upper) {
    return CHT_GetHyperChainAxesValues(id, a_lower, a_upper, b_lower, b_upper, c_lower, c_upper,
                                       d_lower, d_upper);
}

}  // namespace tessily
