/* The chart library's interface: plain functions over ids, scalars and
   caller-supplied buffers. Every function but CHT_GetCurrentChartLibrary and
   CHT_GetLibraryVersion returns a signed 16-bit status: 0 for success or one
   of the negative codes below.

   Message buffers: a function that hands back a text takes the caller's
   buffer and a pointer to its length. On entry the length holds the buffer's
   capacity in bytes. When the function fills the buffer, lines longer than 80
   columns are broken at a blank or tab; when the whole text fits, the length
   becomes the text's length plus 1, otherwise the text is cut to capacity - 1
   characters, terminated, and the length is left as it was. A capacity of 0
   or less is never written.

   Pointers: outputs, buffers, their lengths and the other pointer
   arguments (axis texts, id and input arrays, paths) must not be null unless
   a function says so. A null one is a programming error: a development build
   of the library stops with a message naming the parameter; a release build
   returns CHT_NO_ANSWER and writes nothing, whether or not the call would
   have used that pointer (a message buffer is required even of a call that
   succeeds). */
#ifndef CHARTLIB_H
#define CHARTLIB_H

#include <stdint.h>

#if defined(__GNUC__)
#define CHT_API __attribute__((visibility("default")))
#else
#define CHT_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The value of an input that was not set and of an output that was not computed. */
#define CHT_UNDEFINED (-9999.99)

/* The version CHT_GetLibraryVersion answers. */
#define CHT_LIBRARY_VERSION 1.13

/* Identifiers, all 32-bit. */
typedef int32_t ChartLibraryId; /* 1, 2, 3 ... per open attempt; -1 for none */
typedef int32_t ChartId;        /* as the collection file stores it */
typedef int32_t XYZId;          /* as the collection file stores it */
typedef int32_t HyperChartId;   /* as the collection file stores it */
typedef int32_t ChainId;        /* 0, 1, 2 ... process-wide */
typedef int32_t HyperChainId;   /* 1, 2, 3 ... process-wide */

/* A function's result. */
typedef int16_t CHT_status;

/* The status codes. */
enum CHT_status_code {
    CHT_OK = 0,                /* success */
    CHT_CANNOT_OPEN_FILE = -1, /* the chart collection file cannot be opened */
    CHT_UNKNOWN_ID = -2, /* no library, chart, XYZ, hyper-chart, chain or hyper-chain of that id */
    CHT_INDEX_OUT_OF_RANGE = -3,   /* index out of range */
    CHT_NO_CURRENT_LIBRARY = -4,   /* no current library */
    CHT_TWO_ANSWERS = -200,        /* two different answers */
    CHT_Y_ABOVE_MAX = -201,        /* Y above its maximum */
    CHT_Y_BELOW_MIN = -202,        /* Y below its minimum */
    CHT_X_ABOVE_MAX = -203,        /* X above its maximum */
    CHT_X_BELOW_MIN = -204,        /* X below its minimum */
    CHT_Z_ABOVE_MAX = -205,        /* Z above its maximum */
    CHT_Z_BELOW_MIN = -206,        /* Z below its minimum */
    CHT_NO_ANSWER = -208,          /* no answer could be calculated; a required pointer was null */
    CHT_UNDEFINED_INPUT = -209,    /* an input was the undefined value */
    CHT_AXIS_A_BELOW_MIN = -304,   /* axis value A below the smallest of its group */
    CHT_AXIS_B_BELOW_MIN = -305,   /* axis value B below the smallest of its group */
    CHT_AXIS_C_BELOW_MIN = -306,   /* axis value C below the smallest of its group */
    CHT_AXIS_D_BELOW_MIN = -307,   /* axis value D below the smallest of its group */
    CHT_AXIS_A_ABOVE_MAX = -314,   /* axis value A above the largest of its group */
    CHT_AXIS_B_ABOVE_MAX = -315,   /* axis value B above the largest of its group */
    CHT_AXIS_C_ABOVE_MAX = -316,   /* axis value C above the largest of its group */
    CHT_AXIS_D_ABOVE_MAX = -317,   /* axis value D above the largest of its group */
    CHT_CORNER_UPPER_LEFT = -400,  /* corner extended upper left */
    CHT_CORNER_UPPER_RIGHT = -401, /* corner extended upper right */
    CHT_CORNER_LOWER_RIGHT = -402, /* corner extended lower right */
    CHT_CORNER_LOWER_LEFT = -403,  /* corner extended lower left */
    CHT_CHAIN_PASSED_LIMIT =
        -500, /* a chain carried a value past a limit, two answers or a corner */
    CHT_HYPER_CHARTS_DISAGREE = -600 /* the hyper-charts of a hyper-chain do not agree */
};

/* ---- Library management ---- */

/* Reads the collection file at path and makes it the current library; *id
   receives its id, or -1 when the file cannot be opened. A null path opens
   nothing (-1) but takes an id like any other attempt. */
CHT_API CHT_status CHT_OpenChartLibrary(const char* path, ChartLibraryId* id);
CHT_API CHT_status CHT_CloseChartLibrary(ChartLibraryId id);
CHT_API CHT_status CHT_SetCurrentChartLibrary(ChartLibraryId id);
/* The current library's id, -1 when there is none. */
CHT_API ChartLibraryId CHT_GetCurrentChartLibrary(void);
/* CHT_LIBRARY_VERSION; needs no open library. */
CHT_API double CHT_GetLibraryVersion(void);

/* The header of a collection file that need not be open. Each text pair is
   filled only when both its pointers are non-null. Each function reads one
   header layout and does not check which one the file has:
   CHT_GetTOInformation that of files before version 19 (no supplement
   texts), CHT_GetExtendedTOInformation that of version 19 and later. Given
   the other layout, the texts after the change date come out shifted. A
   null path names no file: -1. */
CHT_API CHT_status CHT_GetTOInformation(const char* path, char* to_name, int16_t* to_name_len,
                                        char* to_date, int16_t* to_date_len, char* change,
                                        int16_t* change_len, char* change_date,
                                        int16_t* change_date_len, double* data_version,
                                        char* data_date, int16_t* data_date_len);
CHT_API CHT_status CHT_GetExtendedTOInformation(
    const char* path, char* to_name, int16_t* to_name_len, char* to_date, int16_t* to_date_len,
    char* change, int16_t* change_len, char* change_date, int16_t* change_date_len,
    char* supplement, int16_t* supplement_len, char* supplement_date, int16_t* supplement_date_len,
    double* data_version, char* data_date, int16_t* data_date_len);

/* ---- Charts ---- */

CHT_API CHT_status CHT_ChartEvaluateY(ChartId id, double x, double z, double* y1, double* y2,
                                      double* yLimit, char* buff, int16_t* buff_len);
CHT_API CHT_status CHT_ChartEvaluateX(ChartId id, double y, double z, double* x1, double* x2,
                                      double* xLimit, char* buff, int16_t* buff_len);
CHT_API CHT_status CHT_ChartEvaluateZ(ChartId id, double x, double y, double* z1, double* z2,
                                      double* zLimit, char* buff, int16_t* buff_len);
CHT_API CHT_status CHT_ChartEvaluateZY(ChartId id, double x, double y, double toleranceFactor,
                                       double* z1, double* z2, double* zLimit, char* buff,
                                       int16_t* buff_len);
CHT_API CHT_status CHT_ChartEvaluateZYEx(ChartId id, double x, double y, double toleranceFactor,
                                         int32_t switches, double* z1, double* z2, double* zLimit,
                                         char* buff, int16_t* buff_len);
CHT_API CHT_status CHT_ChartSinglePointEvaluate(ChartId id, double input, double* xAnswer,
                                                double* yAnswer, char* buff, int16_t* buff_len);

/* ---- Hyper-charts ---- */

CHT_API CHT_status CHT_HyperChartEvaluateY(HyperChartId id, double x, double z, double a, double b,
                                           double c, double d, double* answer, double* second,
                                           char* buff, int16_t* buff_len);
CHT_API CHT_status CHT_HyperChartEvaluateX(HyperChartId id, double y, double z, double a, double b,
                                           double c, double d, double* answer, double* second,
                                           char* buff, int16_t* buff_len);
CHT_API CHT_status CHT_HyperChartEvaluateZ(HyperChartId id, double x, double y, double a, double b,
                                           double c, double d, double* answer, double* second,
                                           char* buff, int16_t* buff_len);
CHT_API CHT_status CHT_HyperChartEvaluateZY(HyperChartId id, double x, double y,
                                            double toleranceFactor, double a, double b, double c,
                                            double d, double* answer, double* second, char* buff,
                                            int16_t* buff_len);
CHT_API CHT_status CHT_HyperChartEvaluateZYEx(HyperChartId id, double x, double y,
                                              double toleranceFactor, int32_t switches, double a,
                                              double b, double c, double d, double* answer,
                                              double* second, char* buff, int16_t* buff_len);
CHT_API CHT_status CHT_HyperChartSinglePointEvaluate(HyperChartId id, double input, double a,
                                                     double b, double c, double d, double* xAnswer,
                                                     double* yAnswer, char* buff,
                                                     int16_t* buff_len);

/* ---- Single curve families (XYZs); an empty text takes its default ---- */

CHT_API CHT_status CHT_XYZEvaluateY(XYZId id, double x, double z, double* yAnswer, double* yLimit,
                                    const char* xName, const char* xUnits, const char* yName,
                                    const char* yUnits, const char* zName, const char* zUnits,
                                    char* buff, int16_t* buff_len);
CHT_API CHT_status CHT_XYZEvaluateX(XYZId id, double y, double z, double* xAnswer1,
                                    double* xAnswer2, double* xLimit, const char* xName,
                                    const char* xUnits, const char* yName, const char* yUnits,
                                    const char* zName, const char* zUnits, char* buff,
                                    int16_t* buff_len);
CHT_API CHT_status CHT_XYZEvaluateZ(XYZId id, double x, double y, double* zAnswer1,
                                    double* zAnswer2, double* zLimit, const char* xName,
                                    const char* xUnits, const char* yName, const char* yUnits,
                                    char* buff, int16_t* buff_len);
CHT_API CHT_status CHT_XYZEvaluateZY(XYZId id, double x, double y, double toleranceFactor,
                                     double* zAnswer1, double* zAnswer2, double* zLimit,
                                     const char* xName, const char* xUnits, const char* yName,
                                     const char* yUnits, char* buff, int16_t* buff_len);
CHT_API CHT_status CHT_XYZSinglePointEvaluate(XYZId id, double input, double* xAnswer,
                                              double* yAnswer, const char* zName,
                                              const char* zUnits, char* buff, int16_t* buff_len);
/* Writes the family's tangent points through (xMin, intercept) as a text file. */
CHT_API CHT_status CHT_XYZCreateTangentXYZ(XYZId id, double intercept, const char* path);

/* ---- Chains and hyper-chains ---- */

CHT_API CHT_status CHT_MakeChain(int32_t count, const ChartId* ids, const int16_t* mapping,
                                 ChainId* chain_id);
/* codes, one per chart of the chain, may be null. */
CHT_API CHT_status CHT_EvaluateChain(ChainId id, double input, const double* second_inputs,
                                     double* y, int16_t* codes, char* buff, int16_t* buff_len);
CHT_API CHT_status CHT_CreateHyperChain(int32_t count, const HyperChartId* hyper_chart_ids,
                                        const int16_t* mapping_flags, HyperChainId* hyper_chain_id);
CHT_API CHT_status CHT_GetHyperChainAxes(HyperChainId id, double a, double b, double c, double d,
                                         char* err_msg_buffer, int16_t* err_msg_buffer_len);
/* Each pointer may be null. */
CHT_API CHT_status CHT_GetHyperChainAxesValues(HyperChainId id, double* a_lower, double* a_upper,
                                               double* b_lower, double* b_upper, double* c_lower,
                                               double* c_upper, double* d_lower, double* d_upper);
CHT_API CHT_status CHT_HyperChainEvaluateY(HyperChainId id, int32_t stage, double first_input,
                                           double second_input);
/* Each pointer may be null; answer and second receive the locations of the
   corner's answers, which stay valid while the hyper-chain lives. */
CHT_API CHT_status CHT_GetHyperChainIntermediateValues(HyperChainId id, int32_t corner,
                                                       double* x_input, double* z_input, double* a,
                                                       double* b, double* c, double* d,
                                                       double** answer, double** second,
                                                       int16_t* status, char* buffer,
                                                       int16_t* length);
CHT_API CHT_status CHT_HyperChainInterpolate(HyperChainId id, double* result);

/* ---- Getters: the library and its header ---- */

CHT_API CHT_status CHT_GetNumberOfCharts(int32_t* count);
CHT_API CHT_status CHT_GetNthChartId(int32_t index, ChartId* id);
CHT_API CHT_status CHT_GetNumberOfXYZs(int32_t* count);
CHT_API CHT_status CHT_GetNthXYZId(int32_t index, XYZId* id);
CHT_API CHT_status CHT_GetNumberOfHyperCharts(int32_t* count);
CHT_API CHT_status CHT_GetNthHyperChartId(int32_t index, HyperChartId* id);
CHT_API CHT_status CHT_GetTechOrderName(char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetTechOrderDate(char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetChangeNumber(char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetChangeDate(char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetSupplementNumber(char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetSupplementDate(char* buffer, int16_t* length);

/* ---- Getters: charts ---- */

CHT_API CHT_status CHT_GetChartTitle(ChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetChartName(ChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetChartFigureNumber(ChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetChartPageNumber(ChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetChartXAxisName(ChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetChartXAxisUnits(ChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetChartYAxisName(ChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetChartYAxisUnits(ChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetChartZAxisName(ChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetChartZAxisUnits(ChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetChartAValue(ChartId id, double* value);
CHT_API CHT_status CHT_GetChartBValue(ChartId id, double* value);
CHT_API CHT_status CHT_GetChartCValue(ChartId id, double* value);
CHT_API CHT_status CHT_GetChartDValue(ChartId id, double* value);
CHT_API CHT_status CHT_GetChartLinear(ChartId id, int16_t* linear);
CHT_API CHT_status CHT_GetChartWidth(ChartId id, int32_t* width);
CHT_API CHT_status CHT_GetChartHeight(ChartId id, int32_t* height);
CHT_API CHT_status CHT_GetChartNumberOfXYZs(ChartId id, int32_t* count);
CHT_API CHT_status CHT_GetChartNthXYZId(ChartId id, int32_t index, XYZId* xyz_id);
CHT_API CHT_status CHT_GetChartXMin(ChartId id, double* value);
CHT_API CHT_status CHT_GetChartXMax(ChartId id, double* value);
CHT_API CHT_status CHT_GetChartYMin(ChartId id, double* value);
CHT_API CHT_status CHT_GetChartYMax(ChartId id, double* value);
CHT_API CHT_status CHT_GetChartZMin(ChartId id, double* value);
CHT_API CHT_status CHT_GetChartZMax(ChartId id, double* value);

/* ---- Getters: curve families (XYZs) ---- */

CHT_API CHT_status CHT_GetXYZFileName(XYZId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetXYZNumberOfCurves(XYZId id, int32_t* count);
CHT_API CHT_status CHT_GetXYZCurvePointCount(XYZId id, int32_t curve, int32_t* count);
CHT_API CHT_status CHT_GetXYZNthCurveZValue(XYZId id, int32_t curve, double* z);
CHT_API CHT_status CHT_GetXYZNthCurveNthPoint(XYZId id, int32_t curve, int32_t point, double* x,
                                              double* y, double* slope);
CHT_API CHT_status CHT_GetXYZNthCurvePairLimited(XYZId id, int32_t curve, int16_t* limited);
CHT_API CHT_status CHT_GetXYZLowerLeftCorner(XYZId id, int16_t* enabled);
CHT_API CHT_status CHT_GetXYZUpperLeftCorner(XYZId id, int16_t* enabled);
CHT_API CHT_status CHT_GetXYZUpperRightCorner(XYZId id, int16_t* enabled);
CHT_API CHT_status CHT_GetXYZLowerRightCorner(XYZId id, int16_t* enabled);
CHT_API CHT_status CHT_GetXYZXMin(XYZId id, double* value);
CHT_API CHT_status CHT_GetXYZXMax(XYZId id, double* value);
CHT_API CHT_status CHT_GetXYZYMin(XYZId id, double* value);
CHT_API CHT_status CHT_GetXYZYMax(XYZId id, double* value);
CHT_API CHT_status CHT_GetXYZZMin(XYZId id, double* value);
CHT_API CHT_status CHT_GetXYZZMax(XYZId id, double* value);
CHT_API CHT_status CHT_GetXYZLLMinZ(XYZId id, double* value);
CHT_API CHT_status CHT_GetXYZLLMaxZ(XYZId id, double* value);
CHT_API CHT_status CHT_GetXYZULMinZ(XYZId id, double* value);
CHT_API CHT_status CHT_GetXYZULMaxZ(XYZId id, double* value);
CHT_API CHT_status CHT_GetXYZURMinZ(XYZId id, double* value);
CHT_API CHT_status CHT_GetXYZURMaxZ(XYZId id, double* value);
CHT_API CHT_status CHT_GetXYZLRMinZ(XYZId id, double* value);
CHT_API CHT_status CHT_GetXYZLRMaxZ(XYZId id, double* value);
CHT_API CHT_status CHT_GetDisableMinYOutputChecks(XYZId id, int16_t* disabled);
CHT_API CHT_status CHT_GetDisableMaxYOutputChecks(XYZId id, int16_t* disabled);
CHT_API CHT_status CHT_GetLSGS(XYZId id, double* value);
/* The extremes of the family's curve at z. */
CHT_API CHT_status CHT_GetXYZCurveMinMaxes(XYZId id, double z, double* xMin, double* xMax,
                                           double* yMin, double* yMax);

/* ---- Getters: hyper-charts ---- */

CHT_API CHT_status CHT_GetHyperChartTitle(HyperChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetHyperChartDimension(HyperChartId id, int16_t* dimension);
CHT_API CHT_status CHT_GetHyperChartAAxisName(HyperChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetHyperChartAAxisUnits(HyperChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetHyperChartBAxisName(HyperChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetHyperChartBAxisUnits(HyperChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetHyperChartCAxisName(HyperChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetHyperChartCAxisUnits(HyperChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetHyperChartDAxisName(HyperChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetHyperChartDAxisUnits(HyperChartId id, char* buffer, int16_t* length);
CHT_API CHT_status CHT_GetHyperChartNumberOfCharts(HyperChartId id, int32_t* count);
CHT_API CHT_status CHT_GetHyperChartNthChartId(HyperChartId id, int32_t index, ChartId* chart_id);
CHT_API CHT_status CHT_GetHyperChartXMin(HyperChartId id, double* xmin);
CHT_API CHT_status CHT_GetHyperChartXMax(HyperChartId id, double* xmax);
CHT_API CHT_status CHT_GetHyperChartYMin(HyperChartId id, double* ymin);
CHT_API CHT_status CHT_GetHyperChartYMax(HyperChartId id, double* ymax);
CHT_API CHT_status CHT_GetHyperChartZMin(HyperChartId id, double* zmin);
CHT_API CHT_status CHT_GetHyperChartZMax(HyperChartId id, double* zmax);

#ifdef __cplusplus
}
#endif

#endif /* CHARTLIB_H */
