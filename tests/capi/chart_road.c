/* The road of a chart library caller, in plain C on the exported header only:
   it writes a small chart collection file byte by byte into the directory
   named on its command line, then opens, queries, evaluates, chains and
   closes it. Exits 0 when every step answers as expected. */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "chartlib.h"

/* Drives the chart library through one fixed sequence of calls and counts the answers that differ
   from what is expected. The put_ helpers append fields to the file, so the order of calls in
   write_collection is the file's layout. Queries and evaluations name no library: they work on the
   current one, which opening, selecting and closing change, so the checks in main depend on their
   order. A failed check is counted here and the run goes on; the count decides the exit status. */
static int failures = 0;

static void check(int condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "chart road: %s\n", what);
        ++failures;
    }
}

/* ---- The collection file: creator 'P', little-endian fields ---- */

#define RESERVED 512 /* bytes ending every record and the file */

static void put_bytes(FILE* f, uint64_t value, int count) {
    /* Shifting out the lowest byte first fixes the file's byte order whatever the host's is: 100
       in four bytes becomes 64 00 00 00 in hex. */
    for (int i = 0; i < count; ++i) fputc((int)((value >> (8 * i)) & 0xFF), f);
}
static void put_long(FILE* f, int32_t value) {
    put_bytes(f, (uint32_t)value, 4);
}
static void put_short(FILE* f, int16_t value) {
    put_bytes(f, (uint16_t)value, 2);
}
static void put_double(FILE* f, double value) {
    uint64_t bits;
    /* Copies the bit pattern; assigning the double to the integer would convert it, turning 1.5
       into 1. */
    memcpy(&bits, &value, sizeof bits);
    put_bytes(f, bits, 8);
}
static void put_text(FILE* f, const char* text) {
    /* The + 1 writes the terminating NUL as well, so "19" takes three bytes. */
    fwrite(text, 1, strlen(text) + 1, f);
}
static void put_zeros(FILE* f, int count) {
    for (int i = 0; i < count; ++i) fputc(0, f);
}

/* One family y = x + z (curves z = 0, 5, 10 through x = 0, 5, 10) and one
   chart over it. */
static int write_collection(const char* path) {
    static const double values[3] = {0.0, 5.0, 10.0};
    FILE* f = fopen(path, "wb");
    if (f == NULL) return 0;
    fputc('P', f);
    put_text(f, "DORVIK");
    put_text(f, "19");
    put_text(f, "Road manual");
    put_text(f, "1 Jan 2000");
    put_text(f, "1");
    put_text(f, "2 Jan 2000");
    put_text(f, "0");
    put_text(f, "3 Jan 2000");
    put_double(f, 1.5);
    put_text(f, "4 Jan 2000");

    put_long(f, 1); /* families */
    put_long(f, 10);
    put_text(f, "road.xyz");
    put_long(f, 3);
    for (int c = 0; c < 3; ++c) {
        const double z = values[c];
        /* The point count comes before the points and must match the inner loop. */
        put_long(f, 3);
        put_double(f, z);
        for (int p = 0; p < 3; ++p) {
            put_double(f, values[p]);
            put_double(f, values[p] + z);
            put_double(f, 1.0);
        }
        /* Smallest and largest x, then y, of the points just written: the curve z = 5 gets 0, 10,
           5, 15. */
        put_double(f, 0.0);
        put_double(f, 10.0);
        put_double(f, z);
        put_double(f, 10.0 + z);
        put_zeros(f, RESERVED);
    }
    put_double(f, 0.0); /* x, y and z limits */
    put_double(f, 10.0);
    put_double(f, 0.0);
    /* The largest y of the whole family, at x = 10 on the curve z = 10. */
    put_double(f, 20.0);
    put_double(f, 0.0);
    put_double(f, 10.0);
    for (int c = 0; c < 3 + 4; ++c) put_short(f, 0); /* pair flags, corners */
    put_short(f, 0);                                 /* trailer sub-version */
    /* The sub-version above already took two of the reserved bytes. */
    put_zeros(f, RESERVED - 2);

    put_long(f, 1); /* charts */
    put_long(f, 100);
    put_text(f, "Road chart");
    put_text(f, "RC-1");
    put_text(f, "1");
    put_text(f, "2");
    put_text(f, "X");
    put_text(f, "xu");
    put_text(f, "Z");
    put_text(f, "zu");
    put_text(f, "Y");
    put_text(f, "yu");
    for (int c = 0; c < 4; ++c) put_double(f, 0.0);
    put_long(f, 100);
    put_long(f, 100);
    put_short(f, 0); /* Linear */
    put_long(f, 1);
    /* Must equal the family id written above, which ties the chart to its curves. */
    put_long(f, 10);
    put_zeros(f, RESERVED);

    put_long(f, 0); /* hyper-charts */
    put_zeros(f, RESERVED);
    /* Closing flushes buffered bytes, so a write error can first show here. */
    return fclose(f) == 0;
}

int main(int argc, char** argv) {
    char path[1024];
    char missing[1024];
    char buffer[256];
    int16_t length;
    ChartLibraryId id = 0;
    ChartLibraryId failed = 0;
    ChartLibraryId again = 0;
    double y1 = 0.0, y2 = 0.0, limit = 0.0;

    if (argc != 2) {
        fprintf(stderr, "usage: chart_road <directory>\n");
        return 2;
    }
    snprintf(path, sizeof path, "%s/road.col", argv[1]);
    snprintf(missing, sizeof missing, "%s/missing.col", argv[1]);
    if (!write_collection(path)) {
        fprintf(stderr, "chart road: cannot write %s\n", path);
        return 2;
    }

    check(CHT_GetLibraryVersion() == 1.13, "version is 1.13");
    check(CHT_GetCurrentChartLibrary() == -1, "no current library at load");
    /* The length goes in as the buffer's capacity and comes back as the text's size, so it is set
       again before each call that fills the buffer. */
    length = sizeof buffer;
    check(CHT_ChartEvaluateY(100, 1.0, 1.0, &y1, &y2, &limit, buffer, &length) ==
              CHT_NO_CURRENT_LIBRARY,
          "evaluation before any open is -4");

    /* Ids: one per open attempt, from 1. */
    check(CHT_OpenChartLibrary(path, &id) == CHT_OK && id == 1, "first open gives id 1");
    check(CHT_OpenChartLibrary(missing, &failed) == CHT_CANNOT_OPEN_FILE && failed == -1,
          "a missing file gives -1");
    check(CHT_OpenChartLibrary(path, &again) == CHT_OK && again == 3, "the failed open took id 2");
    check(CHT_GetCurrentChartLibrary() == again, "the newest library is current");

    int32_t count = 0;
    ChartId chart = 0;
    check(CHT_GetNumberOfCharts(&count) == CHT_OK && count == 1, "one chart");
    check(CHT_GetNthChartId(0, &chart) == CHT_OK && chart == 100, "chart 100");
    length = sizeof buffer;
    /* The returned length counts the NUL: ten characters and one more make 11. */
    check(CHT_GetChartTitle(100, buffer, &length) == CHT_OK && strcmp(buffer, "Road chart") == 0 &&
              length == 11,
          "chart title and its length");
    length = sizeof buffer;
    check(CHT_GetSupplementNumber(buffer, &length) == CHT_OK && strcmp(buffer, "Sup 0") == 0,
          "supplement number");

    /* y = x + z */
    length = sizeof buffer;
    /* Both inputs lie between stored points: at x = 2.5 the curves z = 0 and z = 5 give 2.5 and
       7.5, and halfway between them is 5. */
    check(CHT_ChartEvaluateY(100, 2.5, 2.5, &y1, &y2, &limit, buffer, &length) == CHT_OK &&
              fabs(y1 - 5.0) < 1e-9,
          "y at (2.5, 2.5) is 5");
    length = sizeof buffer;
    /* Only x leaves its range of 0 to 10; z = 1 is within its own. */
    check(CHT_ChartEvaluateY(100, 12.0, 1.0, &y1, &y2, &limit, buffer, &length) == CHT_X_ABOVE_MAX,
          "x beyond the chart is -203");
    check(strncmp(buffer, "In chart RC-1", 13) == 0 && length == (int16_t)(strlen(buffer) + 1),
          "the message names the chart");
    length = sizeof buffer;
    /* An empty message still has length 1, for its NUL. */
    check(CHT_ChartEvaluateY(100, CHT_UNDEFINED, 1.0, &y1, &y2, &limit, buffer, &length) ==
                  CHT_UNDEFINED_INPUT &&
              y1 == CHT_UNDEFINED && buffer[0] == '\0' && length == 1,
          "an undefined input is -209");

    const ChartId stages[2] = {100, 100};
    const int16_t mapping[2] = {0, 0};
    const double seconds[2] = {2.0, 3.0};
    /* Starts at a value that is not the expected id, so the check for 0 shows that the call stored
       it. */
    ChainId chain = -7;
    double y = 0.0;
    check(CHT_MakeChain(2, stages, mapping, &chain) == CHT_OK && chain == 0, "first chain is 0");
    length = sizeof buffer;
    /* The first stage gives 1 + 2 = 3, which enters the second stage and gives 3 + 3 = 6. */
    check(CHT_EvaluateChain(chain, 1.0, seconds, &y, NULL, buffer, &length) == CHT_OK &&
              fabs(y - 6.0) < 1e-9,
          "the chain gives 1 + 2 + 3");

    char name[81];
    int16_t name_length = sizeof name;
    double version = 0.0;
    /* Takes the path instead of a library id; NULL is passed for each field this test does not
       read. */
    check(CHT_GetExtendedTOInformation(path, name, &name_length, NULL, NULL, NULL, NULL, NULL, NULL,
                                       NULL, NULL, NULL, NULL, &version, NULL, NULL) == CHT_OK &&
              strcmp(name, "Road manual") == 0 && version == 1.5,
          "header of the file");

    check(CHT_CloseChartLibrary(again) == CHT_OK, "close the current library");
    check(CHT_GetCurrentChartLibrary() == -1, "none current after closing it");
    check(CHT_CloseChartLibrary(again) == CHT_UNKNOWN_ID, "closing twice is -2");
    /* Closing the current library did not fall back to the other open one, so it has to be
       selected explicitly. */
    check(CHT_SetCurrentChartLibrary(id) == CHT_OK && CHT_GetCurrentChartLibrary() == id,
          "the first library is still open");
    check(CHT_CloseChartLibrary(id) == CHT_OK, "close the first library");

    if (failures == 0) printf("chart road: all steps passed\n");
    return failures == 0 ? 0 : 1;
}
