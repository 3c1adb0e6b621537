/* The sample chart collection in every number format, read through the
   chart library's exported header alone: the same collection written under
   the creator letters P (IEEE little-endian), A (IEEE big-endian), C (IBM
   hexadecimal), B (IBM hexadecimal with EBCDIC texts) and V (VAX) must answer
   every getter alike, and its charts, hyper-charts, chains and hyper-chains
   must give the sample families' closed forms in each.
   Usage: chart_formats <P file> <A file> <C file> <B file> <V file>
   Exits 0 when every check passes. */
#include <math.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "chartlib.h"

#define FORMATS 5
/* The order is that of the command-line arguments: main reads argv[f + 1] under kLetters[f]. P
   must stay first, because main compares answers[0] with all the others. */
static const char kLetters[FORMATS] = {'P', 'A', 'C', 'B', 'V'};

/* The getters receive this through an int16_t length, so it has to fit that type. */
#define TEXT_CAPACITY 256
/* key_of and new_answer cut longer keys without notice. Keys that differ only past the cut would
   look the same to find and to compare_with_p, so a longer getter name or key format may need more
   room here. */
#define KEY_CAPACITY 96
#define WHAT_CAPACITY 200 /* evaluation messages */
/* The widest answer is the set of four extremes from walk_curve_extremes. The record functions
   copy as many values as they are told to, so a getter with more outputs needs this raised first. */
#define MAX_VALUES 4
/* Getter answers of the other formats against P's: IBM and VAX files keep
   fewer fraction bits than IEEE doubles. */
#define AGREE_RELATIVE 1e-5
/* Evaluations against closed forms: allows single-precision-like accuracy. */
#define CLOSED_FORM_RELATIVE 1e-4
/* An id no record of the sample collection carries. */
#define UNKNOWN_RECORD 999999

static int failures = 0;
/* Set by main before each format is read and again before each is compared, so that fail can name
   the format without every caller passing it along. */
static char letter = '?'; /* the format being read, for messages */

/* Reports and counts, then returns: the caller goes on, and main turns the total into the exit
   status. Callers that cannot continue after a failure must return by themselves. */
static void fail(const char* format, ...) {
    va_list args;
    fprintf(stderr, "chart formats [%c]: ", letter);
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
    fputc('\n', stderr);
    ++failures;
}

/* The tolerance is relative for large values and absolute below 1, because the scale never drops
   under 1. With a relative of 1e-4, an expected 50 allows about 0.005 and an expected 0 allows
   0.0001, where a purely relative test would demand an exact zero. A NaN difference fails. */
static int near(double got, double expected, double relative) {
    const double scale = fmax(1.0, fmax(fabs(got), fabs(expected)));
    return fabs(got - expected) <= relative * scale;
}

static void expect_status(const char* what, CHT_status got, CHT_status expected) {
    if (got != expected) fail("%s: status %d, expected %d", what, (int)got, (int)expected);
}

static void expect_near(const char* what, double got, double expected) {
    if (!near(got, expected, CLOSED_FORM_RELATIVE)) {
        fail("%s: got %.10g, expected %.10g", what, got, expected);
    }
}

static void expect_text(const char* what, const char* got, const char* expected) {
    if (strcmp(got, expected) != 0) fail("%s: got \"%s\", expected \"%s\"", what, got, expected);
}

/* ---- Getter answers, recorded in walk order ---- */

typedef enum { KIND_TEXT, KIND_INTEGER, KIND_REAL } Kind;

/* One getter call and what came back. The kind tells which of the value fields count: integers and
   reals use the first count entries, text uses text and text_length. The rest stay zero from
   new_answer's memset. */
typedef struct {
    char key[KEY_CAPACITY]; /* the getter and its arguments */
    int status;
    Kind kind;
    int count; /* integers or reals used */
    long integers[MAX_VALUES];
    double reals[MAX_VALUES];
    char text[TEXT_CAPACITY];
    int text_length; /* the length the getter handed back */
} Answer;

/* A growing array in walk order, which matters because compare_with_p matches answers by position.
   All zero bytes is a valid empty list, as main sets it up; main also frees items. */
typedef struct {
    Answer* items;
    size_t count;
    size_t capacity;
} Answers;

static char key_buffer[KEY_CAPACITY];

/* What the walk expects of the getter it calls: success for records and
   indexes that exist, -3 for an index probe past either end, -2 for a probe
   on an id no record carries. */
static CHT_status walk_expects = CHT_OK;

/* Formats into one shared buffer, so the result lasts only until the next call. That suffices here
   because new_answer copies the key into the list, and the lookups are done with it before another
   key is built. Never use two results in one expression. */
static const char* key_of(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(key_buffer, sizeof key_buffer, format, args);
    va_end(args);
    return key_buffer;
}

/* Appends a zeroed answer and checks its status against walk_expects, so recording an answer is
   also a test. Whoever walks must therefore set the expectation before recording. The returned
   pointer is good only until the next append, since realloc may move the array. */
static Answer* new_answer(Answers* list, const char* key, CHT_status status, Kind kind) {
    if (list->count == list->capacity) {
        /* Doubling from 1024 (2048, 4096, ...) keeps the number of reallocations small however
           many answers the walk gathers. */
        const size_t capacity = list->capacity == 0 ? 1024 : 2 * list->capacity;
        Answer* items = realloc(list->items, capacity * sizeof *items);
        if (items == NULL) {
            fprintf(stderr, "chart formats: out of memory\n");
            /* Status 2 means the run could not be carried out, as for wrong usage in main; status
               1 is kept for failed checks. */
            exit(2);
        }
        list->items = items;
        list->capacity = capacity;
    }
    Answer* answer = &list->items[list->count++];
    memset(answer, 0, sizeof *answer);
    snprintf(answer->key, sizeof answer->key, "%s", key);
    answer->status = status;
    answer->kind = kind;
    if (status != walk_expects)
        fail("%s: status %d, expected %d", key, (int)status, (int)walk_expects);
    return answer;
}

/* Text and length are recorded whatever the status, so the formats must also agree on what a
   refused call leaves behind. */
static void record_text(Answers* list, const char* key, CHT_status status, const char* text,
                        int16_t length) {
    Answer* answer = new_answer(list, key, status, KIND_TEXT);
    snprintf(answer->text, sizeof answer->text, "%s", text);
    answer->text_length = length;
    /* The length handed back counts the terminating null: "CH-1" must come with 5. It is checked
       only on success, as a refused call gives no text to measure. */
    if (status == CHT_OK && length != (int16_t)(strlen(text) + 1)) {
        fail("%s: length %d for \"%s\"", key, (int)length, text);
    }
}

/* Copies count values into the new answer, so the caller may pass the address of a local, as
   record_integer does. */
static void record_integers(Answers* list, const char* key, CHT_status status, int count,
                            const long* values) {
    Answer* answer = new_answer(list, key, status, KIND_INTEGER);
    answer->count = count;
    for (int i = 0; i < count; ++i) answer->integers[i] = values[i];
}

static void record_integer(Answers* list, const char* key, CHT_status status, long value) {
    record_integers(list, key, status, 1, &value);
}

static void record_reals(Answers* list, const char* key, CHT_status status, int count,
                         const double* values) {
    Answer* answer = new_answer(list, key, status, KIND_REAL);
    answer->count = count;
    for (int i = 0; i < count; ++i) answer->reals[i] = values[i];
}

static void record_real(Answers* list, const char* key, CHT_status status, double value) {
    record_reals(list, key, status, 1, &value);
}

/* ---- Getter shapes and tables ---- */

typedef CHT_status (*LibraryText)(char*, int16_t*);
/* Getters are grouped by signature so that one loop can serve a whole table. Record ids travel as
   int32_t in all of these shapes, whichever kind of record they name. */
typedef CHT_status (*IdText)(int32_t, char*, int16_t*);
typedef CHT_status (*IdReal)(int32_t, double*);
typedef CHT_status (*IdLong)(int32_t, int32_t*);
typedef CHT_status (*IdShort)(int32_t, int16_t*);

typedef struct {
    const char* name;
    LibraryText get;
} LibraryTextGetter;
/* The name becomes the last part of the answer's key, as in "chart 1 title". check_sample_contents
   looks answers up by these words, so renaming an entry means changing the lookups too. */
typedef struct {
    const char* name;
    IdText get;
} IdTextGetter;
typedef struct {
    const char* name;
    IdReal get;
} IdRealGetter;
typedef struct {
    const char* name;
    IdLong get;
} IdLongGetter;
typedef struct {
    const char* name;
    IdShort get;
} IdShortGetter;

/* Works on true arrays only; on a pointer parameter it would divide the pointer's size instead,
   which is why the walkers take a count beside the table. The cast to int matches the signed loop
   counters. */
#define COUNT_OF(table) ((int)(sizeof(table) / sizeof((table)[0])))

/* These names are used as complete keys, with no record or id in front, since the texts belong to
   the library as a whole. */
static const LibraryTextGetter kHeaderTexts[] = {
    {"tech order name", CHT_GetTechOrderName},      {"tech order date", CHT_GetTechOrderDate},
    {"change number", CHT_GetChangeNumber},         {"change date", CHT_GetChangeDate},
    {"supplement number", CHT_GetSupplementNumber}, {"supplement date", CHT_GetSupplementDate},
};

static const IdTextGetter kChartTexts[] = {
    {"title", CHT_GetChartTitle},
    {"name", CHT_GetChartName},
    {"figure number", CHT_GetChartFigureNumber},
    {"page number", CHT_GetChartPageNumber},
    {"x axis name", CHT_GetChartXAxisName},
    {"x axis units", CHT_GetChartXAxisUnits},
    {"y axis name", CHT_GetChartYAxisName},
    {"y axis units", CHT_GetChartYAxisUnits},
    {"z axis name", CHT_GetChartZAxisName},
    {"z axis units", CHT_GetChartZAxisUnits},
};
static const IdRealGetter kChartReals[] = {
    {"A value", CHT_GetChartAValue}, {"B value", CHT_GetChartBValue},
    {"C value", CHT_GetChartCValue}, {"D value", CHT_GetChartDValue},
    {"x min", CHT_GetChartXMin},     {"x max", CHT_GetChartXMax},
    {"y min", CHT_GetChartYMin},     {"y max", CHT_GetChartYMax},
    {"z min", CHT_GetChartZMin},     {"z max", CHT_GetChartZMax},
};
static const IdLongGetter kChartLongs[] = {
    {"width", CHT_GetChartWidth},
    {"height", CHT_GetChartHeight},
};
static const IdShortGetter kChartShorts[] = {
    {"linear", CHT_GetChartLinear},
};

static const IdTextGetter kXYZTexts[] = {
    {"file name", CHT_GetXYZFileName},
};
static const IdRealGetter kXYZReals[] = {
    {"x min", CHT_GetXYZXMin},      {"x max", CHT_GetXYZXMax},      {"y min", CHT_GetXYZYMin},
    {"y max", CHT_GetXYZYMax},      {"z min", CHT_GetXYZZMin},      {"z max", CHT_GetXYZZMax},
    {"LL min z", CHT_GetXYZLLMinZ}, {"LL max z", CHT_GetXYZLLMaxZ}, {"UL min z", CHT_GetXYZULMinZ},
    {"UL max z", CHT_GetXYZULMaxZ}, {"UR min z", CHT_GetXYZURMinZ}, {"UR max z", CHT_GetXYZURMaxZ},
    {"LR min z", CHT_GetXYZLRMinZ}, {"LR max z", CHT_GetXYZLRMaxZ}, {"LSGS", CHT_GetLSGS},
};
static const IdShortGetter kXYZShorts[] = {
    {"lower left corner", CHT_GetXYZLowerLeftCorner},
    {"upper left corner", CHT_GetXYZUpperLeftCorner},
    {"upper right corner", CHT_GetXYZUpperRightCorner},
    {"lower right corner", CHT_GetXYZLowerRightCorner},
    {"min y checks disabled", CHT_GetDisableMinYOutputChecks},
    {"max y checks disabled", CHT_GetDisableMaxYOutputChecks},
};

static const IdTextGetter kHyperTexts[] = {
    {"title", CHT_GetHyperChartTitle},
    {"A axis name", CHT_GetHyperChartAAxisName},
    {"A axis units", CHT_GetHyperChartAAxisUnits},
    {"B axis name", CHT_GetHyperChartBAxisName},
    {"B axis units", CHT_GetHyperChartBAxisUnits},
    {"C axis name", CHT_GetHyperChartCAxisName},
    {"C axis units", CHT_GetHyperChartCAxisUnits},
    {"D axis name", CHT_GetHyperChartDAxisName},
    {"D axis units", CHT_GetHyperChartDAxisUnits},
};
static const IdRealGetter kHyperReals[] = {
    {"x min", CHT_GetHyperChartXMin}, {"x max", CHT_GetHyperChartXMax},
    {"y min", CHT_GetHyperChartYMin}, {"y max", CHT_GetHyperChartYMax},
    {"z min", CHT_GetHyperChartZMin}, {"z max", CHT_GetHyperChartZMax},
};
static const IdShortGetter kHyperShorts[] = {
    {"dimension", CHT_GetHyperChartDimension},
};

/* ---- The walk ---- */

static void walk_id_texts(Answers* list, const char* record, int32_t id,
                          const IdTextGetter* getters, int count) {
    /* Buffer and length are set afresh for each getter: the length goes in as the capacity and
       comes back as the length of the text, so a reused one would tell the next getter that its
       buffer is as short as the last text. */
    for (int i = 0; i < count; ++i) {
        char buffer[TEXT_CAPACITY] = "";
        int16_t length = TEXT_CAPACITY;
        const CHT_status status = getters[i].get(id, buffer, &length);
        record_text(list, key_of("%s %d %s", record, (int)id, getters[i].name), status, buffer,
                    length);
    }
}

static void walk_id_reals(Answers* list, const char* record, int32_t id,
                          const IdRealGetter* getters, int count) {
    for (int i = 0; i < count; ++i) {
        /* The start value is recorded if the getter writes nothing, so a format whose refused call
           does write differs from one whose call does not. */
        double value = -1.0;
        const CHT_status status = getters[i].get(id, &value);
        record_real(list, key_of("%s %d %s", record, (int)id, getters[i].name), status, value);
    }
}

static void walk_id_longs(Answers* list, const char* record, int32_t id,
                          const IdLongGetter* getters, int count) {
    for (int i = 0; i < count; ++i) {
        int32_t value = -1;
        const CHT_status status = getters[i].get(id, &value);
        record_integer(list, key_of("%s %d %s", record, (int)id, getters[i].name), status, value);
    }
}

static void walk_id_shorts(Answers* list, const char* record, int32_t id,
                           const IdShortGetter* getters, int count) {
    for (int i = 0; i < count; ++i) {
        int16_t value = -1;
        const CHT_status status = getters[i].get(id, &value);
        record_integer(list, key_of("%s %d %s", record, (int)id, getters[i].name), status, value);
    }
}

/* Outside an unknown id's walk, an index probe expects -3. */
static int walking_unknown = 0;

/* Sets what the next recorded answer should report for an index inside or outside the range.
   During an unknown id's walk it does nothing, so CHT_UNKNOWN_ID stays expected whatever the
   index. Walkers call probe(1) after each use to return to expecting success. */
static void probe(int inside) {
    if (!walking_unknown) walk_expects = inside ? CHT_OK : CHT_INDEX_OUT_OF_RANGE;
}

/* A count and the ids in index order, one past the end and one before the
   start included; ids receives the ids of the valid indexes. */
typedef CHT_status (*LibraryCount)(int32_t*);
typedef CHT_status (*LibraryNth)(int32_t, int32_t*);

/* Records the count and every index from -1 to count, then returns how many ids were stored. An
   unusable count gives 0, so the caller's loop over the records simply does not run. */
static int32_t walk_library_ids(Answers* list, const char* what, LibraryCount count_of,
                                LibraryNth nth, int32_t* ids, int32_t capacity) {
    int32_t count = -1;
    const CHT_status status = count_of(&count);
    record_integer(list, key_of("number of %ss", what), status, count);
    /* Must come before the loop: ids is written up to count, and a count above the capacity would
       run past its end. */
    if (status != CHT_OK || count < 0 || count > capacity) {
        fail("number of %ss: status %d, count %d", what, (int)status, (int)count);
        return 0;
    }
    /* For 54 charts this makes 56 calls: indexes 0 to 53 should succeed, and -1 and 54 should be
       refused. */
    for (int32_t index = -1; index <= count; ++index) {
        int32_t id = -7;
        const CHT_status nth_status = nth(index, &id);
        const int inside = index >= 0 && index < count;
        probe(inside);
        record_integer(list, key_of("%s index %d", what, (int)index), nth_status, id);
        probe(1);
        if (inside) ids[index] = id;
    }
    return count;
}

static void walk_header(Answers* list, const char* path) {
    for (int i = 0; i < COUNT_OF(kHeaderTexts); ++i) {
        char buffer[TEXT_CAPACITY] = "";
        int16_t length = TEXT_CAPACITY;
        const CHT_status status = kHeaderTexts[i].get(buffer, &length);
        record_text(list, kHeaderTexts[i].name, status, buffer, length);
    }

    /* The names index texts, lengths and names alike, so their order has to match the initialiser
       of names; TEXTS, being last, is the number of entries. */
    enum { NAME, DATE, CHANGE, CHANGE_DATE, SUPPLEMENT, SUPPLEMENT_DATE, DATA_DATE, TEXTS };
    static const char* const names[TEXTS] = {"to name",     "to date",    "change",
                                             "change date", "supplement", "supplement date",
                                             "data date"};
    char texts[TEXTS][TEXT_CAPACITY];
    int16_t lengths[TEXTS];
    double version = -1.0;
    /* Asks both exports about the same path: first the plain one, then the extended one, which
       also takes the supplement texts. */
    for (int extended = 0; extended <= 1; ++extended) {
        for (int t = 0; t < TEXTS; ++t) {
            /* Without this reset the second pass would start with the first pass's texts and
               shortened lengths. */
            texts[t][0] = '\0';
            lengths[t] = TEXT_CAPACITY;
        }
        version = -1.0;
        const CHT_status status =
            extended
                ? CHT_GetExtendedTOInformation(
                      path, texts[NAME], &lengths[NAME], texts[DATE], &lengths[DATE], texts[CHANGE],
                      &lengths[CHANGE], texts[CHANGE_DATE], &lengths[CHANGE_DATE],
                      texts[SUPPLEMENT], &lengths[SUPPLEMENT], texts[SUPPLEMENT_DATE],
                      &lengths[SUPPLEMENT_DATE], &version, texts[DATA_DATE], &lengths[DATA_DATE])
                : CHT_GetTOInformation(path, texts[NAME], &lengths[NAME], texts[DATE],
                                       &lengths[DATE], texts[CHANGE], &lengths[CHANGE],
                                       texts[CHANGE_DATE], &lengths[CHANGE_DATE], &version,
                                       texts[DATA_DATE], &lengths[DATA_DATE]);
        const char* prefix = extended ? "extended TO information" : "TO information";
        /* The status has a key of its own; the 0 is only a filler, because an integer answer needs
           a value. */
        record_integer(list, key_of("%s status", prefix), status, 0);
        /* The plain export reads the layout without supplement texts whatever
           the file holds, so on this file its data version and data date are
           the supplement texts' bytes read as other fields: only the texts
           before them are answers. */
        if (extended) record_real(list, key_of("%s data version", prefix), status, version);
        for (int t = 0; t < TEXTS; ++t) {
            if (!extended && (t == SUPPLEMENT || t == SUPPLEMENT_DATE || t == DATA_DATE)) continue;
            record_text(list, key_of("%s %s", prefix, names[t]), status, texts[t], lengths[t]);
        }
    }
}

/* Records all single-valued getters, then the list of panels. Under an unknown id, panels normally
   keeps its -1, and the loop still makes one index call, which should be refused for the id. */
static void walk_chart(Answers* list, ChartId id) {
    walk_id_texts(list, "chart", id, kChartTexts, COUNT_OF(kChartTexts));
    walk_id_reals(list, "chart", id, kChartReals, COUNT_OF(kChartReals));
    walk_id_longs(list, "chart", id, kChartLongs, COUNT_OF(kChartLongs));
    walk_id_shorts(list, "chart", id, kChartShorts, COUNT_OF(kChartShorts));
    int32_t panels = -1;
    const CHT_status status = CHT_GetChartNumberOfXYZs(id, &panels);
    record_integer(list, key_of("chart %d number of XYZs", (int)id), status, panels);
    for (int32_t index = -1; index <= panels; ++index) {
        XYZId panel = -7;
        const CHT_status nth = CHT_GetChartNthXYZId(id, index, &panel);
        /* Setting the expectation after the call is fine, because it is not read until the answer
           is recorded. */
        probe(index >= 0 && index < panels);
        record_integer(list, key_of("chart %d XYZ index %d", (int)id, (int)index), nth, panel);
        probe(1);
    }
}

/* Relies on the expectation walk_xyz has set for this curve index: for an index outside the range
   each getter here should refuse, and the walk goes through them all the same. */
static void walk_curve(Answers* list, XYZId id, int32_t curve) {
    int32_t points = -1;
    CHT_status status = CHT_GetXYZCurvePointCount(id, curve, &points);
    record_integer(list, key_of("XYZ %d curve %d points", (int)id, (int)curve), status, points);
    double z = -1.0;
    status = CHT_GetXYZNthCurveZValue(id, curve, &z);
    record_real(list, key_of("XYZ %d curve %d z", (int)id, (int)curve), status, z);
    int16_t limited = -1;
    status = CHT_GetXYZNthCurvePairLimited(id, curve, &limited);
    record_integer(list, key_of("XYZ %d curve %d pair limited", (int)id, (int)curve), status,
                   limited);
    /* Kept because probe(1) would go back to expecting success, which is wrong while the curve
       itself is out of range. Each point restores this value instead. */
    const CHT_status curve_expects = walk_expects;
    for (int32_t point = -1; point <= points; ++point) {
        double values[3] = {-1.0, -1.0, -1.0}; /* x, y, slope */
        status = CHT_GetXYZNthCurveNthPoint(id, curve, point, &values[0], &values[1], &values[2]);
        /* The point index decides only when the curve exists. For a curve past the end, even the
           point calls must report the curve's own refusal. */
        if (curve_expects == CHT_OK) probe(point >= 0 && point < points);
        record_reals(list, key_of("XYZ %d curve %d point %d", (int)id, (int)curve, (int)point),
                     status, 3, values);
        walk_expects = curve_expects;
    }
}

/* The extremes of the curve at z: at every drawn curve and halfway between
   neighbours. */
static void walk_curve_extremes(Answers* list, XYZId id, int32_t curves) {
    double previous = 0.0;
    for (int32_t curve = 0; curve < curves; ++curve) {
        double z = 0.0;
        /* Skipping is no loss of coverage: walk_curve has already recorded this getter's answer
           for the same curve and reported a failure there. */
        if (CHT_GetXYZNthCurveZValue(id, curve, &z) != CHT_OK) continue;
        /* The first curve has no lower neighbour, so it starts with half at 1 and gives one
           answer; each later curve gives two. Four curves thus give 1 + 3 * 2 = 7 answers. */
        for (int half = curve == 0 ? 1 : 0; half <= 1; ++half) {
            /* Despite the name, half set means at the curve itself and half clear means midway to
               the previous one; for curves at z 0 and 10 the midpoint is 5. */
            const double at = half ? z : 0.5 * (previous + z);
            double values[4] = {-1.0, -1.0, -1.0, -1.0};
            const CHT_status status =
                CHT_GetXYZCurveMinMaxes(id, at, &values[0], &values[1], &values[2], &values[3]);
            record_reals(
                list,
                key_of("XYZ %d extremes %s curve %d", (int)id, half ? "at" : "below", (int)curve),
                status, 4, values);
        }
        previous = z;
    }
}

static void walk_xyz(Answers* list, XYZId id) {
    walk_id_texts(list, "XYZ", id, kXYZTexts, COUNT_OF(kXYZTexts));
    walk_id_reals(list, "XYZ", id, kXYZReals, COUNT_OF(kXYZReals));
    walk_id_shorts(list, "XYZ", id, kXYZShorts, COUNT_OF(kXYZShorts));
    int32_t curves = -1;
    const CHT_status status = CHT_GetXYZNumberOfCurves(id, &curves);
    record_integer(list, key_of("XYZ %d number of curves", (int)id), status, curves);
    /* Runs one index past both ends. walk_curve is called for those as well, under the expectation
       that its getters refuse the index. */
    for (int32_t curve = -1; curve <= curves; ++curve) {
        probe(curve >= 0 && curve < curves);
        walk_curve(list, id, curve);
        probe(1);
    }
    /* Comes after the curve loop, when probe(1) has put the expectation back to success. For an
       unknown id, curves is normally still -1 and no extremes are asked for. */
    walk_curve_extremes(list, id, curves);
}

static void walk_hyper_chart(Answers* list, HyperChartId id) {
    walk_id_texts(list, "hyper-chart", id, kHyperTexts, COUNT_OF(kHyperTexts));
    walk_id_reals(list, "hyper-chart", id, kHyperReals, COUNT_OF(kHyperReals));
    walk_id_shorts(list, "hyper-chart", id, kHyperShorts, COUNT_OF(kHyperShorts));
    int32_t members = -1;
    const CHT_status status = CHT_GetHyperChartNumberOfCharts(id, &members);
    record_integer(list, key_of("hyper-chart %d number of charts", (int)id), status, members);
    for (int32_t index = -1; index <= members; ++index) {
        ChartId member = -7;
        const CHT_status nth = CHT_GetHyperChartNthChartId(id, index, &member);
        probe(index >= 0 && index < members);
        record_integer(list, key_of("hyper-chart %d chart index %d", (int)id, (int)index), nth,
                       member);
        probe(1);
    }
}

/* Room in walk_everything's id array. A library with more records of one kind is reported as a
   failure by walk_library_ids, and those records are not walked. */
#define MAX_RECORDS 1000

/* Runs a record walk on an id that does not exist, so every getter in it should answer
   CHT_UNKNOWN_ID. Both settings must be undone afterwards, or the next record's walk would expect
   refusals. */
static void walk_unknown(Answers* list, void (*walk)(Answers*, int32_t)) {
    walking_unknown = 1;
    walk_expects = CHT_UNKNOWN_ID;
    walk(list, UNKNOWN_RECORD);
    walking_unknown = 0;
    walk_expects = CHT_OK;
}

/* Makes the calls in one fixed order for every format, as compare_with_p needs. The library must
   already be open and current. The single ids array can serve all three kinds, because each list
   is used up before the next one is read. */
static void walk_everything(Answers* list, const char* path) {
    static int32_t ids[MAX_RECORDS];
    walk_header(list, path);

    const int32_t charts =
        walk_library_ids(list, "chart", CHT_GetNumberOfCharts, CHT_GetNthChartId, ids, MAX_RECORDS);
    for (int32_t i = 0; i < charts; ++i) walk_chart(list, ids[i]);
    walk_unknown(list, walk_chart);

    const int32_t xyzs =
        walk_library_ids(list, "XYZ", CHT_GetNumberOfXYZs, CHT_GetNthXYZId, ids, MAX_RECORDS);
    for (int32_t i = 0; i < xyzs; ++i) walk_xyz(list, ids[i]);
    walk_unknown(list, walk_xyz);

    const int32_t hypers = walk_library_ids(list, "hyper-chart", CHT_GetNumberOfHyperCharts,
                                            CHT_GetNthHyperChartId, ids, MAX_RECORDS);
    for (int32_t i = 0; i < hypers; ++i) walk_hyper_chart(list, ids[i]);
    walk_unknown(list, walk_hyper_chart);
}

/* ---- What the sample collection holds, checked in each format ---- */

static const Answer* find(const Answers* list, const char* key) {
    /* A linear search returning the first match; it is used only for the few dozen lookups of
       check_sample_contents, so no index is kept. */
    for (size_t i = 0; i < list->count; ++i) {
        if (strcmp(list->items[i].key, key) == 0) return &list->items[i];
    }
    /* A missing key counts as a failure here, so callers receiving NULL only have to return. A
       misspelt lookup thus shows up as a failure instead of passing unnoticed. */
    fail("no answer for %s", key);
    return NULL;
}

static void expect_recorded_text(const Answers* list, const char* key, const char* expected) {
    const Answer* a = find(list, key);
    if (a == NULL) return;
    /* The text is still compared after a bad status, so one wrong answer can count as two
       failures. */
    if (a->status != CHT_OK) fail("%s: status %d", key, a->status);
    expect_text(key, a->text, expected);
}

static void expect_recorded_integer(const Answers* list, const char* key, long expected) {
    const Answer* a = find(list, key);
    if (a == NULL) return;
    if (a->status != CHT_OK || a->integers[0] != expected) {
        fail("%s: status %d, value %ld, expected %ld", key, a->status, a->integers[0], expected);
    }
}

static void expect_recorded_status(const Answers* list, const char* key, CHT_status expected) {
    const Answer* a = find(list, key);
    if (a != NULL) expect_status(key, (CHT_status)a->status, expected);
}

/* 11 charts of their own plus 43 members of the seven series (3 + 4 + 8 +
   16 + 4 + 4 + 4); every chart has a family of the same id, and the two
   panels and the middle panel add one family each. */
#define SAMPLE_CHARTS 54
#define SAMPLE_XYZS 55
#define SAMPLE_HYPER_CHARTS 7

/* Works on the recorded answers and calls no getter itself. Agreement between formats alone would
   not notice an error common to all five; these fixed values do. Each key must be spelled exactly
   as the walk built it. */
static void check_sample_contents(const Answers* list) {
    expect_recorded_text(list, "tech order name", "T.O. 1X-SAMPLE-1");
    expect_recorded_text(list, "tech order date", "1 March 2026");
    expect_recorded_text(list, "change number", "Chg 3");
    expect_recorded_text(list, "change date", "15 June 2026");
    expect_recorded_text(list, "supplement number", "Sup 2");
    expect_recorded_text(list, "supplement date", "1 August 2026");
    expect_recorded_text(list, "TO information to name", "T.O. 1X-SAMPLE-1");
    /* The plain export is expected to give the word in full, "Change 3", while the extended one
       and the header getter give "Chg 3"; the difference is intended. */
    expect_recorded_text(list, "TO information change", "Change 3");
    expect_recorded_text(list, "TO information change date", "15 June 2026");
    expect_recorded_text(list, "extended TO information change", "Chg 3");
    expect_recorded_text(list, "extended TO information supplement", "Sup 2");
    expect_recorded_text(list, "extended TO information data date", "12 December 2026");
    /* The version is a real number, so it is compared with a tolerance instead of through the text
       and integer helpers. */
    const Answer* version = find(list, "extended TO information data version");
    if (version != NULL) expect_near("data version", version->reals[0], 2.5);

    expect_recorded_integer(list, "number of charts", SAMPLE_CHARTS);
    expect_recorded_integer(list, "number of XYZs", SAMPLE_XYZS);
    expect_recorded_integer(list, "number of hyper-charts", SAMPLE_HYPER_CHARTS);
    expect_recorded_status(list, "chart index -1", CHT_INDEX_OUT_OF_RANGE);
    expect_recorded_status(list, key_of("chart index %d", SAMPLE_CHARTS), CHT_INDEX_OUT_OF_RANGE);

    expect_recorded_text(list, "chart 1 title", "Quadratic family");
    expect_recorded_text(list, "chart 1 name", "CH-1");
    expect_recorded_text(list, "chart 1 figure number", "A1");
    expect_recorded_text(list, "chart 1 page number", "101");
    expect_recorded_text(list, "chart 1 x axis name", "Distance");
    expect_recorded_text(list, "chart 1 x axis units", "ft");
    expect_recorded_text(list, "chart 1 z axis name", "Weight");
    expect_recorded_text(list, "chart 1 z axis units", "klb");
    expect_recorded_text(list, "chart 1 y axis name", "Speed");
    expect_recorded_text(list, "chart 1 y axis units", "kt");
    expect_recorded_integer(list, "chart 1 width", 640);
    expect_recorded_integer(list, "chart 1 height", 480);
    expect_recorded_integer(list, "chart 6 linear", 1);
    expect_recorded_integer(list, "chart 2 number of XYZs", 2);
    /* Panel indexes start at 0, so index 1 is the second of chart 2's two panels. */
    expect_recorded_integer(list, "chart 2 XYZ index 1", 202);
    expect_recorded_status(list, "chart 999999 title", CHT_UNKNOWN_ID);

    expect_recorded_text(list, "XYZ 1 file name", "QUADRATIC.XYZ");
    expect_recorded_integer(list, "XYZ 1 number of curves", 4);
    expect_recorded_integer(list, "XYZ 1 curve 3 points", 11);
    expect_recorded_integer(list, "XYZ 4 lower left corner", 1);
    expect_recorded_integer(list, "XYZ 4 upper left corner", 0);
    expect_recorded_integer(list, "XYZ 5 upper left corner", 1);
    expect_recorded_integer(list, "XYZ 8 curve 0 pair limited", 1);
    /* With 11 points the valid indexes are 0 to 10, so 11 is the first one past the end. */
    expect_recorded_status(list, "XYZ 1 curve 0 point 11", CHT_INDEX_OUT_OF_RANGE);
    const Answer* point = find(list, "XYZ 1 curve 3 point 5"); /* x 10, z 30 */
    if (point != NULL) {
        expect_near("XYZ 1 curve 3 point 5 x", point->reals[0], 10.0);
        /* The family's formula at x 10, z 30 gives 0.01 * 100 + 10 + 30 = 41. */
        expect_near("XYZ 1 curve 3 point 5 y", point->reals[1], 1.0 + 10.0 + 30.0);
        /* The slope is the derivative 0.02 x + 1, which is 1.2 at x 10. */
        expect_near("XYZ 1 curve 3 point 5 slope", point->reals[2], 0.02 * 10.0 + 1.0);
    }

    expect_recorded_text(list, "hyper-chart 24 title", "Series ABCD");
    /* Counted as for CHAIN_CORNERS, where dimension 5 stands for two axes: the four axes A to D
       bring it to 7. */
    expect_recorded_integer(list, "hyper-chart 24 dimension", 7);
    expect_recorded_integer(list, "hyper-chart 24 number of charts", 16);
    expect_recorded_text(list, "hyper-chart 24 A axis name", "Flap angle");
    expect_recorded_text(list, "hyper-chart 24 D axis units", "deg C");
}

/* ---- Evaluations against closed forms ---- */

enum {
    /* Record ids inside the sample files. The names up to HALF_SLOPE are used as chart ids and the
       SERIES and CHAIN names as hyper-chart ids. Several messages and lookups repeat the numbers
       as text, so they have to change together. */
    QUADRATIC = 1,
    TWO_PANELS = 2,
    HUMP = 3,
    KINKED_LINES = 6,
    HALF_SLOPE = 10,
    SERIES_A = 21,
    SERIES_AB = 22,
    SERIES_ABC = 23,
    SERIES_ABCD = 24,
    CHAIN_FIRST = 31,
    CHAIN_SECOND = 32
};

/* For x 6 and z 15 this is 0.36 + 6 + 15 = 21.36. It also gives the first stage's result in
   evaluate_chain. */
static double quadratic(double x, double z) {
    return 0.01 * x * x + x + z;
}

/* Takes each point of the quadratic chart through all three evaluations: Y from x and z, then X
   and Z back from that Y, so the three must be consistent with each other. Other charts then cover
   borders, panels, double answers and kinks. */
static void evaluate_charts(void) {
    static const double points[][2] = {{0.0, 0.0},  {4.0, 0.0},   {6.0, 15.0}, {10.0, 10.0},
                                       {14.0, 7.5}, {18.0, 25.0}, {5.0, 12.5}, {13.0, 22.0}};
    char buffer[TEXT_CAPACITY];
    int16_t length;
    char what[WHAT_CAPACITY];
    for (int i = 0; i < COUNT_OF(points); ++i) {
        const double x = points[i][0];
        const double z = points[i][1];
        const double y = quadratic(x, z);
        double first = 0.0, second = 0.0, limit = 0.0;

        snprintf(what, sizeof what, "chart 1 Y at x %g, z %g", x, z);
        /* The length is both input and output, so it is set back to the full capacity before every
           evaluation that shares the buffer. */
        length = TEXT_CAPACITY;
        expect_status(what,
                      CHT_ChartEvaluateY(QUADRATIC, x, z, &first, &second, &limit, buffer, &length),
                      CHT_OK);
        expect_near(what, first, y);

        snprintf(what, sizeof what, "chart 1 X at y %g, z %g", y, z);
        length = TEXT_CAPACITY;
        expect_status(what,
                      CHT_ChartEvaluateX(QUADRATIC, y, z, &first, &second, &limit, buffer, &length),
                      CHT_OK);
        /* The positive root of 0.01 x^2 + x = y - z. For y 21.36 and z 15 the difference is 6.36,
           the square root of 1.2544 is 1.12, and 50 * 0.12 = 6, the x started from. */
        expect_near(what, first, 50.0 * (sqrt(1.0 + 0.04 * (y - z)) - 1.0));

        snprintf(what, sizeof what, "chart 1 Z at x %g, y %g", x, y);
        length = TEXT_CAPACITY;
        expect_status(what,
                      CHT_ChartEvaluateZ(QUADRATIC, x, y, &first, &second, &limit, buffer, &length),
                      CHT_OK);
        expect_near(what, first, z);
    }

    /* 54 at x 20, z 30 lies above the Y border 50. */
    double first = 0.0, second = 0.0, limit = 0.0;
    length = TEXT_CAPACITY;
    expect_status(
        "chart 1 Y above its border",
        CHT_ChartEvaluateY(QUADRATIC, 20.0, 30.0, &first, &second, &limit, buffer, &length),
        CHT_Y_ABOVE_MAX);
    /* Besides the status, the call must hand back the border that was crossed: 50, not the 54 the
       formula gives. */
    expect_near("chart 1 Y border", limit, 50.0);

    /* Left panel 3 x + z, right panel x + 20 + z. */
    static const double panels[][3] = {{4.0, 25.0, 37.0}, {15.0, 60.0, 95.0}};
    /* By the formulas, 3 * 4 + 25 = 37 lies on the left panel and 15 + 20 + 60 = 95 on the right
       one. */
    for (int i = 0; i < COUNT_OF(panels); ++i) {
        snprintf(what, sizeof what, "chart 2 Y at x %g, z %g", panels[i][0], panels[i][1]);
        length = TEXT_CAPACITY;
        expect_status(what,
                      CHT_ChartEvaluateY(TWO_PANELS, panels[i][0], panels[i][1], &first, &second,
                                         &limit, buffer, &length),
                      CHT_OK);
        expect_near(what, first, panels[i][2]);
    }

    /* The hump meets y = 12.5 at z = 5 on both sides: 10 -+ sqrt(10 * 2.5). */
    length = TEXT_CAPACITY;
    expect_status("chart 3 X of the hump",
                  CHT_ChartEvaluateX(HUMP, 12.5, 5.0, &first, &second, &limit, buffer, &length),
                  CHT_TWO_ANSWERS);
    /* Taking the smaller and the larger keeps the check independent of the order in which the two
       answers come back. */
    expect_near("chart 3 lower X", fmin(first, second), 5.0);
    expect_near("chart 3 upper X", fmax(first, second), 15.0);

    /* Broken lines through (0, 0), (10, 10), (20, 0), (30, 5), raised by z. */
    static const double kinked[][3] = {{5.0, 0.0, 5.0}, {15.0, 10.0, 15.0}, {25.0, 10.0, 12.5}};
    /* At x 15 the line is halfway down from 10 to 0, so 5 + 10 = 15; at x 25 it is halfway up from
       0 to 5, so 2.5 + 10 = 12.5. */
    for (int i = 0; i < COUNT_OF(kinked); ++i) {
        snprintf(what, sizeof what, "chart 6 Y at x %g, z %g", kinked[i][0], kinked[i][1]);
        length = TEXT_CAPACITY;
        expect_status(what,
                      CHT_ChartEvaluateY(KINKED_LINES, kinked[i][0], kinked[i][1], &first, &second,
                                         &limit, buffer, &length),
                      CHT_OK);
        expect_near(what, first, kinked[i][2]);
    }

    length = TEXT_CAPACITY;
    expect_status(
        "chart 10 Y",
        CHT_ChartEvaluateY(HALF_SLOPE, 30.0, 5.0, &first, &second, &limit, buffer, &length),
        CHT_OK);
    expect_near("chart 10 Y", first, 0.5 * 30.0 + 5.0);
}

/* y = x + z + A + 2B + 3C + 4D, the series using the first axes. */
static void evaluate_hyper_charts(void) {
    /* Axes a series does not have are given as 0, so the one formula with all four terms holds for
       every case. */
    static const struct {
        HyperChartId id;
        double x, z, a, b, c, d;
    } cases[] = {
        {SERIES_A, 3.0, 4.0, 15.0, 0.0, 0.0, 0.0},
        {SERIES_A, 7.5, 9.0, 2.0, 0.0, 0.0, 0.0},
        {SERIES_AB, 3.0, 4.0, 2.5, 7.5, 0.0, 0.0},
        {SERIES_ABC, 3.0, 4.0, 2.5, 7.5, 5.0, 0.0},
        {SERIES_ABCD, 3.0, 4.0, 2.5, 7.5, 5.0, 1.0},
        {SERIES_ABCD, 8.0, 1.0, 9.0, 0.5, 4.0, 6.0},
        {SERIES_ABCD, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0},
    };
    char buffer[TEXT_CAPACITY];
    char what[WHAT_CAPACITY];
    for (int i = 0; i < COUNT_OF(cases); ++i) {
        /* For the case 8, 1, 9, 0.5, 4, 6 this is 8 + 1 + 9 + 1 + 12 + 24 = 55. */
        const double expected = cases[i].x + cases[i].z + cases[i].a + 2.0 * cases[i].b +
                                3.0 * cases[i].c + 4.0 * cases[i].d;
        double answer = 0.0, second = 0.0;
        int16_t length = TEXT_CAPACITY;
        snprintf(what, sizeof what, "hyper-chart %d Y at x %g, z %g, A %g, B %g, C %g, D %g",
                 (int)cases[i].id, cases[i].x, cases[i].z, cases[i].a, cases[i].b, cases[i].c,
                 cases[i].d);
        expect_status(
            what,
            CHT_HyperChartEvaluateY(cases[i].id, cases[i].x, cases[i].z, cases[i].a, cases[i].b,
                                    cases[i].c, cases[i].d, &answer, &second, buffer, &length),
            CHT_OK);
        expect_near(what, answer, expected);
    }
    /* The second of the chain pair alone: 0.5 x + z + A + B. */
    double answer = 0.0, second = 0.0;
    int16_t length = TEXT_CAPACITY;
    expect_status("hyper-chart 32 Y",
                  CHT_HyperChartEvaluateY(CHAIN_SECOND, 40.0, 2.0, 5.0, 5.0, 0.0, 0.0, &answer,
                                          &second, buffer, &length),
                  CHT_OK);
    expect_near("hyper-chart 32 Y", answer, 0.5 * 40.0 + 2.0 + 5.0 + 5.0);
}

/* The quadratic chart, then the half-slope chart, both fed through X:
   Y = 0.5 (0.01 x^2 + x + z1) + z2. */
static void evaluate_chain(void) {
    /* The order of stages is the order of evaluation, and each zero in mapping feeds that stage
       through X. The second inputs are not chained; each case supplies one for each stage. */
    static const ChartId stages[2] = {QUADRATIC, HALF_SLOPE};
    static const int16_t mapping[2] = {0, 0};
    static const double cases[][3] = {{6.0, 5.0, 3.0}, {12.5, 2.5, 7.0}, {20.0, 20.0, 10.0}};
    ChainId chain = -7;
    expect_status("make the chain", CHT_MakeChain(2, stages, mapping, &chain), CHT_OK);
    char what[WHAT_CAPACITY];
    for (int i = 0; i < COUNT_OF(cases); ++i) {
        const double seconds[2] = {cases[i][1], cases[i][2]};
        double y = 0.0;
        /* Starting from 9 shows that the zeros checked below were really written for both stages. */
        int16_t codes[2] = {9, 9};
        char buffer[TEXT_CAPACITY] = "";
        int16_t length = TEXT_CAPACITY;
        snprintf(what, sizeof what, "chain at x %g, z %g then %g", cases[i][0], seconds[0],
                 seconds[1]);
        const CHT_status status =
            CHT_EvaluateChain(chain, cases[i][0], seconds, &y, codes, buffer, &length);
        expect_status(what, status, CHT_OK);
        /* Adds the library's own message to the bare status number; the buffer starts empty, so it
           can be printed even if the call wrote nothing. */
        if (status != CHT_OK) fail("%s: %s", what, buffer);
        /* For x 6 with z 5 then 3, the first chart gives 0.36 + 6 + 5 = 11.36, and the second 5.68
           + 3 = 8.68. */
        expect_near(what, y, 0.5 * quadratic(cases[i][0], seconds[0]) + seconds[1]);
        if (codes[0] != 0 || codes[1] != 0) {
            fail("%s: stage codes %d, %d", what, (int)codes[0], (int)codes[1]);
        }
    }
}

/* Hyper-charts 31 then 32, both fed through X, second input z at both
   stages. At a corner (A, B) the first stage gives x + z + A + 2B and the
   second 0.5 (x + z + A + 2B) + z + A + B; between the corners the result is
   0.5 x + 1.5 z + 1.5 A + 2 B. */
#define CHAIN_CORNERS 4 /* dimension 5: two axes */

/* Checks the values held for each corner of the bracketing A and B nodes. They are those of the
   stage evaluated last, so this must run right after CHT_HyperChainEvaluateY for the same stage.
   NULL is passed for the outputs not wanted here. */
static void check_corners(HyperChainId chain, int stage, double x, double z) {
    char what[WHAT_CAPACITY];
    for (int corner = 0; corner < CHAIN_CORNERS; ++corner) {
        double x_input = -1.0, z_input = -1.0, a = -1.0, b = -1.0;
        double* answer = NULL;
        int16_t status = 9;
        snprintf(what, sizeof what, "hyper-chain stage %d corner %d", stage, corner);
        expect_status(
            what,
            CHT_GetHyperChainIntermediateValues(chain, corner, &x_input, &z_input, &a, &b, NULL,
                                                NULL, &answer, NULL, &status, NULL, NULL),
            CHT_OK);
        /* The answer comes back as a pointer, which is read below, so a missing one ends the
           checks for this corner. */
        if (answer == NULL) {
            fail("%s: no answer", what);
            continue;
        }
        /* Uses the A and B reported for the corner, so the check does not depend on the order of
           the corners. At x 4, z 2, A 0, B 10 the first stage gives 4 + 2 + 0 + 20 = 26, and the
           second 13 + 2 + 0 + 10 = 25. */
        const double first = x + z + a + 2.0 * b;
        /* The second stage's x input is the first stage's answer at the same corner, not an
           interpolated one: corners are carried through the chain separately. */
        expect_near(what, x_input, stage == 0 ? x : first);
        expect_near(what, z_input, z);
        expect_near(what, *answer, stage == 0 ? first : 0.5 * first + z + a + b);
        if (status != 0) fail("%s: corner status %d", what, (int)status);
    }
    double unused = 0.0;
    expect_status(
        "hyper-chain corner past the last",
        CHT_GetHyperChainIntermediateValues(chain, CHAIN_CORNERS, &unused, NULL, NULL, NULL, NULL,
                                            NULL, NULL, NULL, NULL, NULL, NULL),
        CHT_INDEX_OUT_OF_RANGE);
}

/* The A and B nodes of both series lie at 0 and 10; a value on a node is
   bracketed by that node alone. */
static double lower_node(double value) {
    /* A value of 3 is bracketed by 0 and 10, and a value of 10 by 10 and 10. Exact comparison is
       enough, since the cases pass the nodes as literal whole numbers. */
    return value == 10.0 ? 10.0 : 0.0;
}
static double upper_node(double value) {
    return value == 0.0 ? 0.0 : 10.0;
}

/* Follows the order of calls a hyper-chain needs: create it, fix the axes, evaluate stage 0 and
   then stage 1, and interpolate last. One chain serves all the cases, with its axes set anew for
   each. */
static void evaluate_hyper_chain(void) {
    static const HyperChartId stages[2] = {CHAIN_FIRST, CHAIN_SECOND};
    static const int16_t mapping[2] = {0, 0};
    static const double cases[][4] = {
        {4.0, 2.0, 3.0, 6.0}, {8.0, 7.5, 0.0, 10.0}, {1.0, 9.0, 7.25, 1.5}};
    HyperChainId chain = -7;
    expect_status("create the hyper-chain", CHT_CreateHyperChain(2, stages, mapping, &chain),
                  CHT_OK);
    char what[WHAT_CAPACITY];
    for (int i = 0; i < COUNT_OF(cases); ++i) {
        const double x = cases[i][0], z = cases[i][1], a = cases[i][2], b = cases[i][3];
        char buffer[TEXT_CAPACITY] = "";
        int16_t length = TEXT_CAPACITY;
        snprintf(what, sizeof what, "hyper-chain axes A %g, B %g", a, b);
        /* The two series have only the axes A and B, so C and D are given as 0 here, and their
           bounds are not asked for below. */
        expect_status(what, CHT_GetHyperChainAxes(chain, a, b, 0.0, 0.0, buffer, &length), CHT_OK);
        double bounds[4] = {-1.0, -1.0, -1.0, -1.0};
        expect_status(what,
                      CHT_GetHyperChainAxesValues(chain, &bounds[0], &bounds[1], &bounds[2],
                                                  &bounds[3], NULL, NULL, NULL, NULL),
                      CHT_OK);
        expect_near("hyper-chain A lower", bounds[0], lower_node(a));
        expect_near("hyper-chain A upper", bounds[1], upper_node(a));
        expect_near("hyper-chain B lower", bounds[2], lower_node(b));
        expect_near("hyper-chain B upper", bounds[3], upper_node(b));
        /* Stage 0 has to come first, because its corner answers become the x inputs of stage 1. */
        for (int stage = 0; stage < 2; ++stage) {
            snprintf(what, sizeof what, "hyper-chain stage %d at x %g, z %g, A %g, B %g", stage, x,
                     z, a, b);
            expect_status(what, CHT_HyperChainEvaluateY(chain, stage, x, z), CHT_OK);
            check_corners(chain, stage, x, z);
        }
        double result = 0.0;
        snprintf(what, sizeof what, "hyper-chain at x %g, z %g, A %g, B %g", x, z, a, b);
        expect_status(what, CHT_HyperChainInterpolate(chain, &result), CHT_OK);
        /* Both stages are linear in A and B, so interpolating between corners adds no error of its
           own. For x 4, z 2, A 3, B 6 the result is 2 + 3 + 4.5 + 12 = 21.5. */
        expect_near(what, result, 0.5 * x + 1.5 * z + 1.5 * a + 2.0 * b);
    }
    /* Stages are numbered from 0, so 2 is the first one a two-stage chain does not have. */
    expect_status("hyper-chain stage past the last", CHT_HyperChainEvaluateY(chain, 2, 1.0, 1.0),
                  CHT_INDEX_OUT_OF_RANGE);
}

/* ---- One format ---- */

static int read_format(const char* path, Answers* list) {
    ChartLibraryId id = -7;
    const CHT_status opened = CHT_OpenChartLibrary(path, &id);
    if (opened != CHT_OK || id < 1) {
        fail("cannot open %s (status %d, id %d)", path, (int)opened, (int)id);
        return 0;
    }
    /* The getters and evaluations take no library id and work on the current library, so this has
       to come before the walk. */
    expect_status("make the library current", CHT_SetCurrentChartLibrary(id), CHT_OK);
    if (CHT_GetCurrentChartLibrary() != id) fail("library %d is not current", (int)id);

    walk_everything(list, path);
    check_sample_contents(list);
    evaluate_charts();
    evaluate_hyper_charts();
    evaluate_chain();
    evaluate_hyper_chain();

    expect_status("close the library", CHT_CloseChartLibrary(id), CHT_OK);
    /* Closing the current library must leave none selected, which is reported as -1; the next
       format starts from that state. */
    if (CHT_GetCurrentChartLibrary() != -1) fail("a library is still current after closing");
    return 1;
}

/* ---- Agreement with P ---- */

static int answers_agree(const Answer* p, const Answer* other) {
    /* Equal counts are settled first, so the loops below can use p's count for both answers. */
    if (p->status != other->status || p->kind != other->kind || p->count != other->count) return 0;
    switch (p->kind) {
        case KIND_TEXT:
            return strcmp(p->text, other->text) == 0 && p->text_length == other->text_length;
        case KIND_INTEGER:
            for (int i = 0; i < p->count; ++i) {
                if (p->integers[i] != other->integers[i]) return 0;
            }
            return 1;
        case KIND_REAL:
            for (int i = 0; i < p->count; ++i) {
                if (!near(other->reals[i], p->reals[i], AGREE_RELATIVE)) return 0;
            }
            return 1;
    }
    return 0;
}

/* Writes an answer in readable form for a failure message, cutting it short if the buffer is full. */
static void describe(const Answer* a, char* out, size_t size) {
    int used = snprintf(out, size, "status %d", a->status);
    if (used < 0 || (size_t)used >= size) return;
    if (a->kind == KIND_TEXT) {
        snprintf(out + used, size - (size_t)used, ", \"%s\" (length %d)", a->text, a->text_length);
        return;
    }
    /* snprintf returns the length it wanted to write, so used can pass size after a cut. Testing
       it before each round keeps size - used from wrapping round to a huge number. */
    for (int i = 0; i < a->count && (size_t)used < size; ++i) {
        const int more = a->kind == KIND_INTEGER
                             ? snprintf(out + used, size - (size_t)used, ", %ld", a->integers[i])
                             : snprintf(out + used, size - (size_t)used, ", %.17g", a->reals[i]);
        if (more < 0) return;
        used += more;
    }
}

/* Compares by position, not by key. If P's file could not be opened its list is empty, and each
   other format then reports only the difference in counts. */
static void compare_with_p(const Answers* p, const Answers* other) {
    if (p->count != other->count) {
        fail("%zu getter answers, P gave %zu", other->count, p->count);
    }
    const size_t count = p->count < other->count ? p->count : other->count;
    for (size_t i = 0; i < count; ++i) {
        const Answer* expected = &p->items[i];
        const Answer* got = &other->items[i];
        if (strcmp(expected->key, got->key) != 0) {
            fail("walk parted from P's at answer %zu: %s, P: %s", i, got->key, expected->key);
            /* Once the walks have parted, each later position holds answers to different
               questions, so going on would only bury the first difference. */
            return;
        }
        if (!answers_agree(expected, got)) {
            char mine[2 * TEXT_CAPACITY], theirs[2 * TEXT_CAPACITY];
            describe(got, mine, sizeof mine);
            describe(expected, theirs, sizeof theirs);
            fail("%s: %s; P: %s", got->key, mine, theirs);
        }
    }
}

/* Exits with 0 when all is well, 1 when a check failed and 2 when the arguments are wrong. */
int main(int argc, char** argv) {
    if (argc != FORMATS + 1) {
        fprintf(stderr, "usage: chart_formats <P file> <A file> <C file> <B file> <V file>\n");
        return 2;
    }
    if (CHT_GetLibraryVersion() != CHT_LIBRARY_VERSION) fail("library version");

    /* All five lists are kept until the end, because the comparisons need P's answers beside each
       of the others. */
    Answers answers[FORMATS];
    memset(answers, 0, sizeof answers);
    for (int f = 0; f < FORMATS; ++f) {
        letter = kLetters[f];
        /* The failure to open is already counted, so the run goes on with the other formats and
           still ends with status 1. */
        if (!read_format(argv[f + 1], &answers[f])) continue;
        printf("chart formats [%c]: %zu getter answers from %s\n", letter, answers[f].count,
               argv[f + 1]);
    }
    for (int f = 1; f < FORMATS; ++f) {
        letter = kLetters[f];
        compare_with_p(&answers[0], &answers[f]);
    }
    /* A format that could not be opened has a null items pointer, which free accepts. */
    for (int f = 0; f < FORMATS; ++f) free(answers[f].items);

    if (failures == 0) {
        printf("chart formats: every format agrees with P and with the closed forms\n");
        return 0;
    }
    fprintf(stderr, "chart formats: %d failure(s)\n", failures);
    return 1;
}
