/* A release build of the chart library (assertions off) given null outputs:
   every export answers the general failure CHT_NO_ANSWER at once and writes
   nothing, neither through the null pointer nor into the outputs it was
   given. Reads the sample collection named first on the command line (the
   other arguments are ignored). Exits 0 when every check passes. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "chartlib.h"

#define SENTINEL 12345.0
#define TEXT_CAPACITY 64
/* Records of the sample collection; pointers are checked before ids. */
#define QUADRATIC_CHART 1
#define QUADRATIC_XYZ 1
#define FIRST_HYPER_CHART 1

static int failures = 0;

static void expect(int condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "chart null outputs: %s\n", what);
        ++failures;
    }
}

static void expect_refused(const char* what, CHT_status status) {
    if (status != CHT_NO_ANSWER) {
        fprintf(stderr, "chart null outputs: %s answered %d, not %d\n", what, status,
                CHT_NO_ANSWER);
        ++failures;
    }
}

/* Getters with one out-parameter: null is refused before the preset. */
static void getters(void) {
    expect_refused("CHT_GetNumberOfCharts", CHT_GetNumberOfCharts(NULL));
    expect_refused("CHT_GetNthChartId", CHT_GetNthChartId(0, NULL));
    expect_refused("CHT_GetChartXMin", CHT_GetChartXMin(QUADRATIC_CHART, NULL));
    expect_refused("CHT_GetChartLinear", CHT_GetChartLinear(QUADRATIC_CHART, NULL));
    expect_refused("CHT_GetXYZNumberOfCurves", CHT_GetXYZNumberOfCurves(QUADRATIC_XYZ, NULL));
    expect_refused("CHT_GetXYZLowerLeftCorner", CHT_GetXYZLowerLeftCorner(QUADRATIC_XYZ, NULL));
    expect_refused("CHT_GetHyperChartXMin", CHT_GetHyperChartXMin(FIRST_HYPER_CHART, NULL));
    expect_refused("CHT_GetHyperChartDimension",
                   CHT_GetHyperChartDimension(FIRST_HYPER_CHART, NULL));

    int16_t length = TEXT_CAPACITY;
    char text[TEXT_CAPACITY] = "untouched";
    expect_refused("CHT_GetChartTitle without a buffer",
                   CHT_GetChartTitle(QUADRATIC_CHART, NULL, &length));
    expect(length == TEXT_CAPACITY, "CHT_GetChartTitle wrote the length");
    expect_refused("CHT_GetTechOrderName without a length", CHT_GetTechOrderName(text, NULL));
    expect(strcmp(text, "untouched") == 0, "CHT_GetTechOrderName wrote the buffer");

    /* A null among outputs that are given: the others stay as they were. */
    double x = SENTINEL, y = SENTINEL;
    expect_refused("CHT_GetXYZNthCurveNthPoint",
                   CHT_GetXYZNthCurveNthPoint(QUADRATIC_XYZ, 0, 0, &x, &y, NULL));
    expect(x == SENTINEL && y == SENTINEL, "CHT_GetXYZNthCurveNthPoint wrote an output");
    double mins[3] = {SENTINEL, SENTINEL, SENTINEL};
    expect_refused("CHT_GetXYZCurveMinMaxes",
                   CHT_GetXYZCurveMinMaxes(QUADRATIC_XYZ, 0.0, &mins[0], &mins[1], &mins[2], NULL));
    expect(mins[0] == SENTINEL && mins[1] == SENTINEL && mins[2] == SENTINEL,
           "CHT_GetXYZCurveMinMaxes wrote an output");
}

/* Evaluations: a null answer is refused before anything runs; a null buffer
   is refused when a failure would have filled it (so only with a library). */
static void evaluations(int with_library) {
    double first = SENTINEL, limit = SENTINEL;
    char buffer[TEXT_CAPACITY] = "untouched";
    int16_t length = TEXT_CAPACITY;
    expect_refused(
        "CHT_ChartEvaluateY without its second answer",
        CHT_ChartEvaluateY(QUADRATIC_CHART, 5.0, 5.0, &first, NULL, &limit, buffer, &length));
    expect(first == SENTINEL && limit == SENTINEL, "CHT_ChartEvaluateY wrote an answer");
    expect(strcmp(buffer, "untouched") == 0 && length == TEXT_CAPACITY,
           "CHT_ChartEvaluateY wrote the buffer");

    double second = SENTINEL;
    if (with_library) {
        expect_refused("CHT_ChartEvaluateY failing without a buffer",
                       CHT_ChartEvaluateY(QUADRATIC_CHART, 20.0, 30.0, &first, &second, &limit,
                                          NULL, &length));
        expect(length == TEXT_CAPACITY, "CHT_ChartEvaluateY wrote the length");
        expect_refused(
            "CHT_ChartEvaluateY failing without a length",
            CHT_ChartEvaluateY(QUADRATIC_CHART, 20.0, 30.0, &first, &second, &limit, buffer, NULL));
        expect(strcmp(buffer, "untouched") == 0, "CHT_ChartEvaluateY wrote the buffer");
    }

    double x_answer = SENTINEL;
    expect_refused(
        "CHT_XYZSinglePointEvaluate",
        CHT_XYZSinglePointEvaluate(QUADRATIC_XYZ, 5.0, &x_answer, NULL, "Z", "", buffer, &length));
    expect(x_answer == SENTINEL, "CHT_XYZSinglePointEvaluate wrote an answer");
    expect_refused("CHT_HyperChainInterpolate", CHT_HyperChainInterpolate(1, NULL));
    expect_refused("CHT_OpenChartLibrary", CHT_OpenChartLibrary("nowhere.col", NULL));
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: chart_null_outputs <collection> ...\n");
        return 2;
    }
    /* Without a library every check above still comes first. */
    getters();
    evaluations(0);

    ChartLibraryId id = -1;
    expect(CHT_OpenChartLibrary(argv[1], &id) == CHT_OK, "the sample collection did not open");
    getters();
    evaluations(1);
    expect(CHT_CloseChartLibrary(id) == CHT_OK, "the sample collection did not close");

    if (failures == 0) printf("chart null outputs: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
