/* A release build of the chart library (assertions off) given a null
   pointer where one is required: every export that takes pointers answers
   CHT_NO_ANSWER at once and writes nothing, through any pointer, whether or
   not the call would have needed the null one. Each export is called once
   with every pointer given, on records of the sample collection that answer
   (so a refusal is the null pointer's doing), then once per required
   pointer with that one null. The exports without pointers (close, set and
   get the current library, the version, a hyper-chain stage) are not here.
   Reads the sample collection named first on the command line (the other
   arguments are ignored). Exits 0 when every check passes. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "chartlib.h"

/* Size of the text slot and also the capacity that fill_sentinels stores in length, so the two
   agree before a call. It must fit in an int16_t. */
#define TEXT_CAPACITY 64
/* Bounds both path buffers. main turns down an argument too long to take the tangent suffix within
   this size. */
#define PATH_CAPACITY 4096
/* Works on true arrays only: on a pointer, sizeof would give the pointer's own size. The cast to
   int lets the loops compare it with a signed index. */
#define COUNT_OF(a) ((int)(sizeof(a) / sizeof((a)[0])))

/* Records of the sample collection: the quadratic chart y = 0.01 x^2 + x + z
   and the chart of single points (their curve families are looked up), and
   the hyper-chart of series A, y = x + z + A with A nodes 0, 10 and 20; the
   chains run the quadratic chart into the half-slope one and the two chain
   hyper-charts into each other. */
#define QUADRATIC 1
#define SINGLE_POINTS 7
#define HALF_SLOPE 10
#define SERIES_A 21
#define CHAIN_FIRST 31
#define CHAIN_SECOND 32

/* Everything an export may write into, every byte a sentinel until then. */
typedef struct {
    /* Four, because CHT_GetXYZCurveMinMaxes has four real outputs, the largest number passed by
       one call here. Outputs of the same call go to different elements. */
    double reals[4];
    int32_t longs[1];
    int16_t shorts[1];
    double* locations[2];
    char text[TEXT_CAPACITY];
    /* Goes in as the capacity of text and may be overwritten by the call, so it is set again
       before the next one. */
    int16_t length;
} Slots;

/* One set of targets shared by all the wrappers. call_with_null refills it before a call, and
   check_refusals compares it with a fresh copy afterwards. */
static Slots slots;
/* Set by call_with_null around a single call and read by P while the wrapper builds its argument
   list. This is how wrappers that take no arguments learn which pointer to drop. */
static int nulled = -1; /* the pointer parameter passed as null; -1 for none */
static int failures = 0;

static char collection_path[PATH_CAPACITY];
static char tangent_path[PATH_CAPACITY];
/* Filled in by prepare_records. The first round of refusals in main runs while these four ids
   still hold their initial values, so a null pointer has to be refused whatever the id is. */
static XYZId xyz = 0;
static XYZId points_xyz = 0;
static ChainId chain = -1;
static HyperChainId hyper_chain = -1;
static const ChartId chain_charts[2] = {QUADRATIC, HALF_SLOPE};
static const HyperChartId chain_hyper_charts[2] = {CHAIN_FIRST, CHAIN_SECOND};
/* Given to both chain makers, where it is required pointer 1. */
static const int16_t mapping[2] = {0, 0};
static const double second_inputs[2] = {5.0, 3.0};

/* Pointer parameter k of a call: null when it is the one nulled. */
#define P(k, pointer) ((k) == nulled ? NULL : (pointer))
/* k numbers the required pointer within the call and i picks the element of reals. They usually
   match, but differ where an earlier required pointer is not a real output, as in evaluate_chain.
   The null branch of P takes the type of the other branch, so the argument keeps its type. */
#define REAL(k, i) P(k, &slots.reals[i])
/* One element is enough, since no call here has two outputs of this type. */
#define LONG(k) P(k, &slots.longs[0])
#define SHORT(k) P(k, &slots.shorts[0])
#define TEXT(k) P(k, slots.text)
#define LENGTH(k) P(k, &slots.length)
/* Points at a literal instead of into slots, so the comparison in check_refusals does not cover
   it; it is there to be given or nulled. */
#define AXIS(k) P(k, "")

/* Fills the whole structure, padding included, because check_refusals compares it as raw bytes.
   Two structures filled here start out alike. */
static void fill_sentinels(Slots* s) {
    memset(s, 0x5A, sizeof *s);
    /* The pattern would leave 0x5A5A, that is 23130, here and overstate the 64 bytes of text to an
       export that reads the length as a capacity. */
    s->length = TEXT_CAPACITY;
}

/* y = 0.01 x^2 + x + z at x 4, z 0. */
#define QUADRATIC_Y 4.16

/* ---- The calls, each naming its required pointers 0, 1, ... in order ---- */

static CHT_status open_library(void) {
    /* The file is meant not to exist, so the complete call gets past the pointer check and answers
       CHT_CANNOT_OPEN_FILE. That call is made while the sample collection is open, and the entries
       after it in the table still expect answers from the collection, so the failed open must
       leave it usable. */
    return CHT_OpenChartLibrary("nowhere.col", LONG(0));
}
static CHT_status to_information(void) {
    /* Just the real output is required, hence one pointer in the table. The text and length are
       passed directly, outside the numbering, so that a refused call writing through them is
       noticed. */
    return CHT_GetTOInformation(collection_path, slots.text, &slots.length, NULL, NULL, NULL, NULL,
                                NULL, NULL, REAL(0, 0), NULL, NULL);
}
static CHT_status extended_to_information(void) {
    /* Same scheme as to_information with a longer list of optional outputs: the real is pointer 0,
       and text and length are there to catch stray writes. */
    return CHT_GetExtendedTOInformation(collection_path, slots.text, &slots.length, NULL, NULL,
                                        NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, REAL(0, 0),
                                        NULL, NULL);
}

static CHT_status chart_y(void) {
    /* Three reals, the text and its length make the five required pointers that the table states;
       the numbering follows the argument order. */
    return CHT_ChartEvaluateY(QUADRATIC, 4.0, 0.0, REAL(0, 0), REAL(1, 1), REAL(2, 2), TEXT(3),
                              LENGTH(4));
}
static CHT_status chart_x(void) {
    /* The inverse of chart_y: y 4.16 with z 0 leads back to x 4, since 0.16 + 4 + 0 = 4.16. */
    return CHT_ChartEvaluateX(QUADRATIC, QUADRATIC_Y, 0.0, REAL(0, 0), REAL(1, 1), REAL(2, 2),
                              TEXT(3), LENGTH(4));
}
static CHT_status chart_z(void) {
    /* Solves the same point for z: 4.16 - 0.16 - 4 = 0, which lies on the chart's curves. */
    return CHT_ChartEvaluateZ(QUADRATIC, 4.0, QUADRATIC_Y, REAL(0, 0), REAL(1, 1), REAL(2, 2),
                              TEXT(3), LENGTH(4));
}
static CHT_status chart_zy(void) {
    return CHT_ChartEvaluateZY(QUADRATIC, 4.0, QUADRATIC_Y, 1.0, REAL(0, 0), REAL(1, 1), REAL(2, 2),
                               TEXT(3), LENGTH(4));
}
static CHT_status chart_zy_ex(void) {
    return CHT_ChartEvaluateZYEx(QUADRATIC, 4.0, QUADRATIC_Y, 1.0, 0, REAL(0, 0), REAL(1, 1),
                                 REAL(2, 2), TEXT(3), LENGTH(4));
}
static CHT_status chart_single_point(void) {
    /* Has two real outputs instead of three, so text and length move down to pointers 2 and 3. */
    return CHT_ChartSinglePointEvaluate(SINGLE_POINTS, 10.0, REAL(0, 0), REAL(1, 1), TEXT(2),
                                        LENGTH(3));
}

/* Series A at x 3, z 4 on the node A 10: y 17. */
static CHT_status hyper_y(void) {
    return CHT_HyperChartEvaluateY(SERIES_A, 3.0, 4.0, 10.0, 0.0, 0.0, 0.0, REAL(0, 0), REAL(1, 1),
                                   TEXT(2), LENGTH(3));
}
static CHT_status hyper_x(void) {
    /* The same point solved for x: 17 - 4 - 10 = 3. */
    return CHT_HyperChartEvaluateX(SERIES_A, 17.0, 4.0, 10.0, 0.0, 0.0, 0.0, REAL(0, 0), REAL(1, 1),
                                   TEXT(2), LENGTH(3));
}
static CHT_status hyper_z(void) {
    /* The same point solved for z: 17 - 3 - 10 = 4. */
    return CHT_HyperChartEvaluateZ(SERIES_A, 3.0, 17.0, 10.0, 0.0, 0.0, 0.0, REAL(0, 0), REAL(1, 1),
                                   TEXT(2), LENGTH(3));
}
static CHT_status hyper_zy(void) {
    return CHT_HyperChartEvaluateZY(SERIES_A, 3.0, 17.0, 1.0, 10.0, 0.0, 0.0, 0.0, REAL(0, 0),
                                    REAL(1, 1), TEXT(2), LENGTH(3));
}
static CHT_status hyper_zy_ex(void) {
    return CHT_HyperChartEvaluateZYEx(SERIES_A, 3.0, 17.0, 1.0, 0, 10.0, 0.0, 0.0, 0.0, REAL(0, 0),
                                      REAL(1, 1), TEXT(2), LENGTH(3));
}
/* No series holds single points: an undefined input is the answer that
   comes only after the pointers are checked. */
static CHT_status hyper_single_point(void) {
    return CHT_HyperChartSinglePointEvaluate(SERIES_A, CHT_UNDEFINED, 10.0, 0.0, 0.0, 0.0,
                                             REAL(0, 0), REAL(1, 1), TEXT(2), LENGTH(3));
}

static CHT_status xyz_y(void) {
    /* Two reals, six axis strings, the text and its length: ten required pointers. The sibling
       calls have other numbers of reals and strings, so the numbers after the reals shift from one
       to the next and must be kept in step with the table. */
    return CHT_XYZEvaluateY(xyz, 4.0, 0.0, REAL(0, 0), REAL(1, 1), AXIS(2), AXIS(3), AXIS(4),
                            AXIS(5), AXIS(6), AXIS(7), TEXT(8), LENGTH(9));
}
static CHT_status xyz_x(void) {
    /* One real more than xyz_y, so the strings start at 3 and the total is eleven. */
    return CHT_XYZEvaluateX(xyz, QUADRATIC_Y, 0.0, REAL(0, 0), REAL(1, 1), REAL(2, 2), AXIS(3),
                            AXIS(4), AXIS(5), AXIS(6), AXIS(7), AXIS(8), TEXT(9), LENGTH(10));
}
static CHT_status xyz_z(void) {
    /* Four axis strings here instead of six, which gives nine required pointers. */
    return CHT_XYZEvaluateZ(xyz, 4.0, QUADRATIC_Y, REAL(0, 0), REAL(1, 1), REAL(2, 2), AXIS(3),
                            AXIS(4), AXIS(5), AXIS(6), TEXT(7), LENGTH(8));
}
static CHT_status xyz_zy(void) {
    return CHT_XYZEvaluateZY(xyz, 4.0, QUADRATIC_Y, 1.0, REAL(0, 0), REAL(1, 1), REAL(2, 2),
                             AXIS(3), AXIS(4), AXIS(5), AXIS(6), TEXT(7), LENGTH(8));
}
static CHT_status xyz_single_point(void) {
    /* Uses the curve family of the single-point chart, not the one the other curve calls share. */
    return CHT_XYZSinglePointEvaluate(points_xyz, 10.0, REAL(0, 0), REAL(1, 1), AXIS(2), AXIS(3),
                                      TEXT(4), LENGTH(5));
}
static CHT_status xyz_tangent(void) {
    /* The required pointer is the path, an input. The complete call may leave a file at that path,
       which main removes at the end. */
    return CHT_XYZCreateTangentXYZ(xyz, 0.0, P(0, tangent_path));
}

static CHT_status make_chain(void) {
    /* The new id goes into slots, not into the static chain, so the complete call adds a chain
       without replacing the one evaluate_chain uses. */
    return CHT_MakeChain(2, P(0, chain_charts), P(1, mapping), LONG(2));
}
/* The stage codes may be null; they are given, and must stay untouched too. */
static CHT_status evaluate_chain(void) {
    /* Pointer 0 is the input array, so the real output is pointer 1 but still uses element 0. The
       stage codes are passed without P and are not counted in the table. */
    return CHT_EvaluateChain(chain, 6.0, P(0, second_inputs), REAL(1, 0), &slots.shorts[0], TEXT(2),
                             LENGTH(3));
}
static CHT_status create_hyper_chain(void) {
    /* As in make_chain, the new id stays in slots and hyper_chain keeps the value from
       prepare_records. */
    return CHT_CreateHyperChain(2, P(0, chain_hyper_charts), P(1, mapping), LONG(2));
}
static CHT_status hyper_chain_axes(void) {
    /* Repeats the inputs prepare_records used. CHT_HyperChainInterpolate comes later in the table
       and is expected to succeed, so this repeat must leave the hyper-chain fit for it. */
    return CHT_GetHyperChainAxes(hyper_chain, 3.0, 6.0, 0.0, 0.0, TEXT(0), LENGTH(1));
}
static CHT_status hyper_chain_interpolate(void) {
    /* Relies on the stage that prepare_records evaluated; nothing in the table evaluates one. */
    return CHT_HyperChainInterpolate(hyper_chain, REAL(0, 0));
}
/* Every pointer of these two may be null: they have none to refuse. */
static CHT_status hyper_chain_axes_values(void) {
    /* With 0 pointers in the table the refusal loop does not run, so just the complete call is
       checked, here with one output given and the rest null. */
    return CHT_GetHyperChainAxesValues(hyper_chain, &slots.reals[0], NULL, NULL, NULL, NULL, NULL,
                                       NULL, NULL);
}
static CHT_status hyper_chain_intermediate_values(void) {
    return CHT_GetHyperChainIntermediateValues(hyper_chain, 0, NULL, NULL, NULL, NULL, NULL, NULL,
                                               NULL, NULL, NULL, NULL, NULL);
}

/* Getters of the library, by index and of its header. */
#define LIBRARY_COUNT(fn)               \
    static CHT_status fn##_call(void) { \
        return fn(LONG(0));             \
    }
/* Index 0 asks for the first entry, so the complete call needs the collection to hold at least one
   record of that kind. */
#define LIBRARY_NTH(fn)                 \
    static CHT_status fn##_call(void) { \
        return fn(0, LONG(0));          \
    }
#define HEADER_TEXT(fn)                 \
    static CHT_status fn##_call(void) { \
        return fn(TEXT(0), LENGTH(1));  \
    }
/* Getters of one record with one out-parameter of the slot given. */
#define RECORD_TEXT(fn, id)                \
    static CHT_status fn##_call(void) {    \
        return fn(id, TEXT(0), LENGTH(1)); \
    }
/* slot is pasted in as an expression, for example REAL(0, 0), so it is worked out again at each
   call and sees the current nulled. An id such as xyz is likewise read at call time, after
   prepare_records has set it. */
#define RECORD_VALUE(fn, id, slot)      \
    static CHT_status fn##_call(void) { \
        return fn(id, slot);            \
    }
/* For getters that also take a curve index: they ask for the first curve of the quadratic chart's
   family. */
#define CURVE_VALUE(fn, slot)           \
    static CHT_status fn##_call(void) { \
        return fn(xyz, 0, slot);        \
    }

/* Each of these lines expands to a whole function definition named after the export with _call
   added, which is the name GETTER looks for; hence no semicolons. */
LIBRARY_COUNT(CHT_GetNumberOfCharts)
LIBRARY_NTH(CHT_GetNthChartId)
LIBRARY_COUNT(CHT_GetNumberOfXYZs)
LIBRARY_NTH(CHT_GetNthXYZId)
LIBRARY_COUNT(CHT_GetNumberOfHyperCharts)
LIBRARY_NTH(CHT_GetNthHyperChartId)
HEADER_TEXT(CHT_GetTechOrderName)
HEADER_TEXT(CHT_GetTechOrderDate)
HEADER_TEXT(CHT_GetChangeNumber)
HEADER_TEXT(CHT_GetChangeDate)
HEADER_TEXT(CHT_GetSupplementNumber)
HEADER_TEXT(CHT_GetSupplementDate)

RECORD_TEXT(CHT_GetChartTitle, QUADRATIC)
RECORD_TEXT(CHT_GetChartName, QUADRATIC)
RECORD_TEXT(CHT_GetChartFigureNumber, QUADRATIC)
RECORD_TEXT(CHT_GetChartPageNumber, QUADRATIC)
RECORD_TEXT(CHT_GetChartXAxisName, QUADRATIC)
RECORD_TEXT(CHT_GetChartXAxisUnits, QUADRATIC)
RECORD_TEXT(CHT_GetChartYAxisName, QUADRATIC)
RECORD_TEXT(CHT_GetChartYAxisUnits, QUADRATIC)
RECORD_TEXT(CHT_GetChartZAxisName, QUADRATIC)
RECORD_TEXT(CHT_GetChartZAxisUnits, QUADRATIC)
RECORD_VALUE(CHT_GetChartAValue, QUADRATIC, REAL(0, 0))
RECORD_VALUE(CHT_GetChartBValue, QUADRATIC, REAL(0, 0))
RECORD_VALUE(CHT_GetChartCValue, QUADRATIC, REAL(0, 0))
RECORD_VALUE(CHT_GetChartDValue, QUADRATIC, REAL(0, 0))
RECORD_VALUE(CHT_GetChartLinear, QUADRATIC, SHORT(0))
RECORD_VALUE(CHT_GetChartWidth, QUADRATIC, LONG(0))
RECORD_VALUE(CHT_GetChartHeight, QUADRATIC, LONG(0))
RECORD_VALUE(CHT_GetChartNumberOfXYZs, QUADRATIC, LONG(0))
static CHT_status CHT_GetChartNthXYZId_call(void) {
    /* Written out because it takes a record and an index, a shape none of the macros covers. The
       name keeps the _call ending so that GETTER can still be used. */
    return CHT_GetChartNthXYZId(QUADRATIC, 0, LONG(0));
}
RECORD_VALUE(CHT_GetChartXMin, QUADRATIC, REAL(0, 0))
RECORD_VALUE(CHT_GetChartXMax, QUADRATIC, REAL(0, 0))
RECORD_VALUE(CHT_GetChartYMin, QUADRATIC, REAL(0, 0))
RECORD_VALUE(CHT_GetChartYMax, QUADRATIC, REAL(0, 0))
RECORD_VALUE(CHT_GetChartZMin, QUADRATIC, REAL(0, 0))
RECORD_VALUE(CHT_GetChartZMax, QUADRATIC, REAL(0, 0))

RECORD_TEXT(CHT_GetXYZFileName, xyz)
RECORD_VALUE(CHT_GetXYZNumberOfCurves, xyz, LONG(0))
CURVE_VALUE(CHT_GetXYZCurvePointCount, LONG(0))
CURVE_VALUE(CHT_GetXYZNthCurveZValue, REAL(0, 0))
static CHT_status CHT_GetXYZNthCurveNthPoint_call(void) {
    /* First point of the first curve; the three outputs get separate elements and separate pointer
       numbers. */
    return CHT_GetXYZNthCurveNthPoint(xyz, 0, 0, REAL(0, 0), REAL(1, 1), REAL(2, 2));
}
CURVE_VALUE(CHT_GetXYZNthCurvePairLimited, SHORT(0))
RECORD_VALUE(CHT_GetXYZLowerLeftCorner, xyz, SHORT(0))
RECORD_VALUE(CHT_GetXYZUpperLeftCorner, xyz, SHORT(0))
RECORD_VALUE(CHT_GetXYZUpperRightCorner, xyz, SHORT(0))
RECORD_VALUE(CHT_GetXYZLowerRightCorner, xyz, SHORT(0))
RECORD_VALUE(CHT_GetXYZXMin, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetXYZXMax, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetXYZYMin, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetXYZYMax, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetXYZZMin, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetXYZZMax, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetXYZLLMinZ, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetXYZLLMaxZ, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetXYZULMinZ, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetXYZULMaxZ, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetXYZURMinZ, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetXYZURMaxZ, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetXYZLRMinZ, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetXYZLRMaxZ, xyz, REAL(0, 0))
RECORD_VALUE(CHT_GetDisableMinYOutputChecks, xyz, SHORT(0))
RECORD_VALUE(CHT_GetDisableMaxYOutputChecks, xyz, SHORT(0))
RECORD_VALUE(CHT_GetLSGS, xyz, REAL(0, 0))
static CHT_status CHT_GetXYZCurveMinMaxes_call(void) {
    /* Fills all four elements of reals, with pointers 0 to 3. */
    return CHT_GetXYZCurveMinMaxes(xyz, 0.0, REAL(0, 0), REAL(1, 1), REAL(2, 2), REAL(3, 3));
}

/* The sample series varies along A alone, yet the name and units getters for B, C and D are
   expected to answer CHT_OK too. */
RECORD_TEXT(CHT_GetHyperChartTitle, SERIES_A)
RECORD_VALUE(CHT_GetHyperChartDimension, SERIES_A, SHORT(0))
RECORD_TEXT(CHT_GetHyperChartAAxisName, SERIES_A)
RECORD_TEXT(CHT_GetHyperChartAAxisUnits, SERIES_A)
RECORD_TEXT(CHT_GetHyperChartBAxisName, SERIES_A)
RECORD_TEXT(CHT_GetHyperChartBAxisUnits, SERIES_A)
RECORD_TEXT(CHT_GetHyperChartCAxisName, SERIES_A)
RECORD_TEXT(CHT_GetHyperChartCAxisUnits, SERIES_A)
RECORD_TEXT(CHT_GetHyperChartDAxisName, SERIES_A)
RECORD_TEXT(CHT_GetHyperChartDAxisUnits, SERIES_A)
RECORD_VALUE(CHT_GetHyperChartNumberOfCharts, SERIES_A, LONG(0))
static CHT_status CHT_GetHyperChartNthChartId_call(void) {
    return CHT_GetHyperChartNthChartId(SERIES_A, 0, LONG(0));
}
RECORD_VALUE(CHT_GetHyperChartXMin, SERIES_A, REAL(0, 0))
RECORD_VALUE(CHT_GetHyperChartXMax, SERIES_A, REAL(0, 0))
RECORD_VALUE(CHT_GetHyperChartYMin, SERIES_A, REAL(0, 0))
RECORD_VALUE(CHT_GetHyperChartYMax, SERIES_A, REAL(0, 0))
RECORD_VALUE(CHT_GetHyperChartZMin, SERIES_A, REAL(0, 0))
RECORD_VALUE(CHT_GetHyperChartZMax, SERIES_A, REAL(0, 0))

/* ---- The table ---- */

typedef struct {
    const char* name;
    CHT_status (*call)(void);
    /* Must match the numbers used with P in the wrapper. Too low leaves a pointer untested; too
       high makes a call with nothing nulled, which gives the normal answer and is reported as a
       failure. */
    int pointers;       /* required pointer parameters, numbered 0 .. pointers - 1 */
    CHT_status answers; /* with every pointer given, on the open sample collection */
} Export;

/* Builds the message name and the wrapper's name from the same token, so an entry without a
   wrapper does not compile. It suits exports whose complete call answers CHT_OK. */
#define GETTER(fn, pointers) \
    { #fn, fn##_call, pointers, CHT_OK }

/* Walked in order twice by main, before and after the collection is opened. In the second walk the
   complete calls act on the open library, so an entry can affect those after it. */
static const Export exports[] = {
    {"CHT_OpenChartLibrary", open_library, 1, CHT_CANNOT_OPEN_FILE},
    {"CHT_GetTOInformation", to_information, 1, CHT_OK},
    {"CHT_GetExtendedTOInformation", extended_to_information, 1, CHT_OK},
    {"CHT_ChartEvaluateY", chart_y, 5, CHT_OK},
    {"CHT_ChartEvaluateX", chart_x, 5, CHT_OK},
    {"CHT_ChartEvaluateZ", chart_z, 5, CHT_OK},
    {"CHT_ChartEvaluateZY", chart_zy, 5, CHT_OK},
    {"CHT_ChartEvaluateZYEx", chart_zy_ex, 5, CHT_OK},
    {"CHT_ChartSinglePointEvaluate", chart_single_point, 4, CHT_OK},
    {"CHT_HyperChartEvaluateY", hyper_y, 4, CHT_OK},
    {"CHT_HyperChartEvaluateX", hyper_x, 4, CHT_OK},
    {"CHT_HyperChartEvaluateZ", hyper_z, 4, CHT_OK},
    {"CHT_HyperChartEvaluateZY", hyper_zy, 4, CHT_OK},
    {"CHT_HyperChartEvaluateZYEx", hyper_zy_ex, 4, CHT_OK},
    {"CHT_HyperChartSinglePointEvaluate", hyper_single_point, 4, CHT_UNDEFINED_INPUT},
    {"CHT_XYZEvaluateY", xyz_y, 10, CHT_OK},
    {"CHT_XYZEvaluateX", xyz_x, 11, CHT_OK},
    {"CHT_XYZEvaluateZ", xyz_z, 9, CHT_OK},
    {"CHT_XYZEvaluateZY", xyz_zy, 9, CHT_OK},
    {"CHT_XYZSinglePointEvaluate", xyz_single_point, 6, CHT_OK},
    {"CHT_XYZCreateTangentXYZ", xyz_tangent, 1, CHT_OK},
    {"CHT_MakeChain", make_chain, 3, CHT_OK},
    {"CHT_EvaluateChain", evaluate_chain, 4, CHT_OK},
    {"CHT_CreateHyperChain", create_hyper_chain, 3, CHT_OK},
    {"CHT_GetHyperChainAxes", hyper_chain_axes, 2, CHT_OK},
    {"CHT_GetHyperChainAxesValues", hyper_chain_axes_values, 0, CHT_OK},
    {"CHT_GetHyperChainIntermediateValues", hyper_chain_intermediate_values, 0, CHT_OK},
    {"CHT_HyperChainInterpolate", hyper_chain_interpolate, 1, CHT_OK},
    GETTER(CHT_GetNumberOfCharts, 1),
    GETTER(CHT_GetNthChartId, 1),
    GETTER(CHT_GetNumberOfXYZs, 1),
    GETTER(CHT_GetNthXYZId, 1),
    GETTER(CHT_GetNumberOfHyperCharts, 1),
    GETTER(CHT_GetNthHyperChartId, 1),
    GETTER(CHT_GetTechOrderName, 2),
    GETTER(CHT_GetTechOrderDate, 2),
    GETTER(CHT_GetChangeNumber, 2),
    GETTER(CHT_GetChangeDate, 2),
    GETTER(CHT_GetSupplementNumber, 2),
    GETTER(CHT_GetSupplementDate, 2),
    GETTER(CHT_GetChartTitle, 2),
    GETTER(CHT_GetChartName, 2),
    GETTER(CHT_GetChartFigureNumber, 2),
    GETTER(CHT_GetChartPageNumber, 2),
    GETTER(CHT_GetChartXAxisName, 2),
    GETTER(CHT_GetChartXAxisUnits, 2),
    GETTER(CHT_GetChartYAxisName, 2),
    GETTER(CHT_GetChartYAxisUnits, 2),
    GETTER(CHT_GetChartZAxisName, 2),
    GETTER(CHT_GetChartZAxisUnits, 2),
    GETTER(CHT_GetChartAValue, 1),
    GETTER(CHT_GetChartBValue, 1),
    GETTER(CHT_GetChartCValue, 1),
    GETTER(CHT_GetChartDValue, 1),
    GETTER(CHT_GetChartLinear, 1),
    GETTER(CHT_GetChartWidth, 1),
    GETTER(CHT_GetChartHeight, 1),
    GETTER(CHT_GetChartNumberOfXYZs, 1),
    GETTER(CHT_GetChartNthXYZId, 1),
    GETTER(CHT_GetChartXMin, 1),
    GETTER(CHT_GetChartXMax, 1),
    GETTER(CHT_GetChartYMin, 1),
    GETTER(CHT_GetChartYMax, 1),
    GETTER(CHT_GetChartZMin, 1),
    GETTER(CHT_GetChartZMax, 1),
    GETTER(CHT_GetXYZFileName, 2),
    GETTER(CHT_GetXYZNumberOfCurves, 1),
    GETTER(CHT_GetXYZCurvePointCount, 1),
    GETTER(CHT_GetXYZNthCurveZValue, 1),
    GETTER(CHT_GetXYZNthCurveNthPoint, 3),
    GETTER(CHT_GetXYZNthCurvePairLimited, 1),
    GETTER(CHT_GetXYZLowerLeftCorner, 1),
    GETTER(CHT_GetXYZUpperLeftCorner, 1),
    GETTER(CHT_GetXYZUpperRightCorner, 1),
    GETTER(CHT_GetXYZLowerRightCorner, 1),
    GETTER(CHT_GetXYZXMin, 1),
    GETTER(CHT_GetXYZXMax, 1),
    GETTER(CHT_GetXYZYMin, 1),
    GETTER(CHT_GetXYZYMax, 1),
    GETTER(CHT_GetXYZZMin, 1),
    GETTER(CHT_GetXYZZMax, 1),
    GETTER(CHT_GetXYZLLMinZ, 1),
    GETTER(CHT_GetXYZLLMaxZ, 1),
    GETTER(CHT_GetXYZULMinZ, 1),
    GETTER(CHT_GetXYZULMaxZ, 1),
    GETTER(CHT_GetXYZURMinZ, 1),
    GETTER(CHT_GetXYZURMaxZ, 1),
    GETTER(CHT_GetXYZLRMinZ, 1),
    GETTER(CHT_GetXYZLRMaxZ, 1),
    GETTER(CHT_GetDisableMinYOutputChecks, 1),
    GETTER(CHT_GetDisableMaxYOutputChecks, 1),
    GETTER(CHT_GetLSGS, 1),
    GETTER(CHT_GetXYZCurveMinMaxes, 4),
    GETTER(CHT_GetHyperChartTitle, 2),
    GETTER(CHT_GetHyperChartDimension, 1),
    GETTER(CHT_GetHyperChartAAxisName, 2),
    GETTER(CHT_GetHyperChartAAxisUnits, 2),
    GETTER(CHT_GetHyperChartBAxisName, 2),
    GETTER(CHT_GetHyperChartBAxisUnits, 2),
    GETTER(CHT_GetHyperChartCAxisName, 2),
    GETTER(CHT_GetHyperChartCAxisUnits, 2),
    GETTER(CHT_GetHyperChartDAxisName, 2),
    GETTER(CHT_GetHyperChartDAxisUnits, 2),
    GETTER(CHT_GetHyperChartNumberOfCharts, 1),
    GETTER(CHT_GetHyperChartNthChartId, 1),
    GETTER(CHT_GetHyperChartXMin, 1),
    GETTER(CHT_GetHyperChartXMax, 1),
    GETTER(CHT_GetHyperChartYMin, 1),
    GETTER(CHT_GetHyperChartYMax, 1),
    GETTER(CHT_GetHyperChartZMin, 1),
    GETTER(CHT_GetHyperChartZMax, 1),
};

/* Calls the export with pointer k null (none for -1); its status. */
static CHT_status call_with_null(const Export* e, int k) {
    /* Refilled each time so that what an earlier call wrote is not blamed on this one. */
    fill_sentinels(&slots);
    nulled = k;
    const CHT_status status = e->call();
    /* Back to none, so that a wrapper called without going through here would get all its
       pointers. */
    nulled = -1;
    return status;
}

/* Makes one call per required pointer, five for CHT_ChartEvaluateY, and none when the count is 0.
   Status and stray writes are judged separately, so one call can add two failures. */
static void check_refusals(const Export* e) {
    Slots untouched;
    fill_sentinels(&untouched);
    for (int k = 0; k < e->pointers; ++k) {
        const CHT_status status = call_with_null(e, k);
        if (status != CHT_NO_ANSWER) {
            fprintf(stderr, "chart null outputs: %s with pointer %d null answered %d, not %d\n",
                    e->name, k, (int)status, CHT_NO_ANSWER);
            ++failures;
        }
        /* Compares the whole structure, so a write into a slot that the call was not even given
           shows up as well. */
        if (memcmp(&slots, &untouched, sizeof slots) != 0) {
            fprintf(stderr, "chart null outputs: %s with pointer %d null wrote through another\n",
                    e->name, k);
            ++failures;
        }
    }
}

/* Looks at the status alone; the values written to slots are not checked. */
static void check_answer(const Export* e) {
    const CHT_status status = call_with_null(e, -1);
    if (status != e->answers) {
        fprintf(stderr, "chart null outputs: %s with every pointer given answered %d, not %d\n",
                e->name, (int)status, (int)e->answers);
        ++failures;
    }
}

/* The sample records the calls use: two curve families, a chain and a
   hyper-chain with a stage evaluated. */
static int prepare_records(void) {
    /* The order matters: the chains are built before their ids are used, and the axes are given
       before a stage is evaluated. The && stops at the first step that fails, leaving later ids at
       their initial values. The pointers bypass P, and slots.length must already hold the
       capacity, which main sees to. */
    return CHT_GetChartNthXYZId(QUADRATIC, 0, &xyz) == CHT_OK &&
           CHT_GetChartNthXYZId(SINGLE_POINTS, 0, &points_xyz) == CHT_OK &&
           CHT_MakeChain(2, chain_charts, mapping, &chain) == CHT_OK &&
           CHT_CreateHyperChain(2, chain_hyper_charts, mapping, &hyper_chain) == CHT_OK &&
           CHT_GetHyperChainAxes(hyper_chain, 3.0, 6.0, 0.0, 0.0, slots.text, &slots.length) ==
               CHT_OK &&
           CHT_HyperChainEvaluateY(hyper_chain, 0, 4.0, 2.0) == CHT_OK;
}

/* Refusals are tried first with no library open, then again with the sample collection open, after
   each export has shown that it answers. Returns 2 for bad usage and 1 for a failed setup or
   check. */
int main(int argc, char** argv) {
    /* The 16 spare bytes cover the suffix ".tangent" and the terminator, 9 in all. The longest
       path accepted is 4080 characters, which makes 4089 bytes with both, within 4096. */
    if (argc < 2 || strlen(argv[1]) + 16 > PATH_CAPACITY) {
        fprintf(stderr, "usage: chart_null_outputs <collection> ...\n");
        return 2;
    }
    /* Both paths are set before the first round of refusals, because some wrappers already pass
       them there. */
    snprintf(collection_path, sizeof collection_path, "%s", argv[1]);
    snprintf(tangent_path, sizeof tangent_path, "%s.tangent", argv[1]);

    /* Without a library every pointer is still checked first. */
    for (int i = 0; i < COUNT_OF(exports); ++i) check_refusals(&exports[i]);

    ChartLibraryId id = -1;
    /* Gives slots.length its capacity again for the hyper-chain axes call in prepare_records,
       which does not go through call_with_null. */
    fill_sentinels(&slots);
    /* The records are prepared only after a successful open, since || skips the right side
       otherwise. A failure in either ends the run, as the answers below would mean nothing. */
    if (CHT_OpenChartLibrary(collection_path, &id) != CHT_OK || !prepare_records()) {
        fprintf(stderr, "chart null outputs: the sample collection did not open whole\n");
        return 1;
    }
    /* The complete call comes first: once an export has given its expected answer, CHT_NO_ANSWER
       in the calls that follow can be put down to the null pointer. */
    for (int i = 0; i < COUNT_OF(exports); ++i) {
        check_answer(&exports[i]);
        check_refusals(&exports[i]);
    }
    /* A failed close counts as a failure but does not end the run, so the tangent file is still
       removed. */
    if (CHT_CloseChartLibrary(id) != CHT_OK) {
        fprintf(stderr, "chart null outputs: the sample collection did not close\n");
        ++failures;
    }
    /* The result is ignored, because the file need not exist if the tangent call did not succeed. */
    remove(tangent_path);

    /* Success goes to standard output; the failures were already reported one by one on standard
       error. */
    if (failures == 0) printf("chart null outputs: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
