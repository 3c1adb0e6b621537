/* The contract between the engine and a plug-in model library: the four entry
   points a plug-in exports and the calculation record it allocates at open,
   which the engine then reads and writes in place until close.

   Both sides include this one header, so both compile the same layout. Field
   order and widths (text fields exactly) are those every plug-in agrees on;
   pointers take this platform's size, and the assertions at the end pin the
   offsets the compiler gives them, so a change that moves a field fails to
   build rather than corrupting a record shared by two libraries. */
#ifndef ORVAN_PLUGIN_H
#define ORVAN_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#include "orvan_warnings.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Text field sizes in bytes, terminator included. */
#define ORVAN_PLUGIN_NAME_SIZE 41
#define ORVAN_PLUGIN_UNITS_SIZE 21
#define ORVAN_PLUGIN_DESCRIPTION_SIZE 81
#define ORVAN_PLUGIN_DATE_SIZE 27
#define ORVAN_PLUGIN_ERROR_SIZE 81
#define ORVAN_PLUGIN_WARNING_SIZE 81
#define ORVAN_PLUGIN_DIRECTORY_SIZE 256

/* Capacity of the record's error and warning tables. */
#define ORVAN_PLUGIN_MAX_ERRORS 64
#define ORVAN_PLUGIN_MAX_WARNINGS 64

/* Input and output types. */
#define ORVAN_PLUGIN_TYPE_REAL 0
#define ORVAN_PLUGIN_TYPE_ENUM_ID 1
#define ORVAN_PLUGIN_TYPE_INTEGER 2
#define ORVAN_PLUGIN_TYPE_ENUM_VALUE 3

/* The current mode id of a record with no current mode. */
#define ORVAN_PLUGIN_NO_MODE (-1)

/* Warning kinds and relations: orvan_warnings.h. */

/* One item of an input or output: a limit or default (real and integer
   inputs), or an enumeration choice. A type-1 choice's id is its value
   truncated to 16 bits. */
typedef struct PluginValueEntry {
    char label[ORVAN_PLUGIN_NAME_SIZE];
    double value;
} PluginValueEntry;

/* Real and integer inputs hold three items: default, minimum, maximum.
   Enumerated inputs hold the default in item 0, then the choices: item 0's
   value is the position of the default choice among the choices (0 for the
   first choice, which is item 1), a whole number, not the choice's id or
   value. */
typedef struct PluginInputEntry {
    char name[ORVAN_PLUGIN_NAME_SIZE];
    char units[ORVAN_PLUGIN_UNITS_SIZE];
    double value;
    uint16_t input_id;
    int16_t type;
    int16_t item_count;
    PluginValueEntry* items;
} PluginInputEntry;

/* Enumerated outputs hold only their choices, from item 0. */
typedef struct PluginOutputEntry {
    char name[ORVAN_PLUGIN_NAME_SIZE];
    char units[ORVAN_PLUGIN_UNITS_SIZE];
    uint16_t output_id;
    double value;
    int16_t type;
    int16_t item_count;
    PluginValueEntry* items;
} PluginOutputEntry;

typedef struct PluginModeEntry {
    uint16_t mode_id;
    int16_t category;
    char name[ORVAN_PLUGIN_NAME_SIZE];
    uint16_t type_mask;
    int16_t enabled; /* 0 off, any other value on */
    int16_t input_count;
    PluginInputEntry* inputs;
    int16_t output_count;
    PluginOutputEntry* outputs;
} PluginModeEntry;

typedef struct PluginWarning {
    int32_t kind;
    char text[ORVAN_PLUGIN_WARNING_SIZE];
    double first_value;
    int32_t relation;
    double second_value;
} PluginWarning;

/* The calculation record; the plug-in zero-fills it when it makes it. */
typedef struct PluginBlock {
    uint16_t user_copy;      /* the which argument of open; the engine never reads it */
    int16_t current_mode_id; /* ORVAN_PLUGIN_NO_MODE: none */
    int16_t mode_count;
    PluginModeEntry* modes;
    /* The texts and warnings of the last calculate call only: the engine
       empties both tables before each call (see ORVAN_calculate_fn). */
    int16_t error_count; /* 0 to ORVAN_PLUGIN_MAX_ERRORS */
    char errors[ORVAN_PLUGIN_MAX_ERRORS][ORVAN_PLUGIN_ERROR_SIZE];
    int16_t warning_count; /* 0 to ORVAN_PLUGIN_MAX_WARNINGS */
    PluginWarning warnings[ORVAN_PLUGIN_MAX_WARNINGS];
    uint16_t description_value; /* the plug-in's own; never read by the engine */
    char model_directory[ORVAN_PLUGIN_DIRECTORY_SIZE]; /* the plug-in's own; never read */
} PluginBlock;

/* The four entry points, exported under exactly these names. Each returns a
   signed 16-bit status. */
#define ORVAN_PLUGIN_INFO_NAME "ORVAN_info"
#define ORVAN_PLUGIN_OPEN_NAME "ORVAN_open"
#define ORVAN_PLUGIN_CALCULATE_NAME "ORVAN_calculate"
#define ORVAN_PLUGIN_CLOSE_NAME "ORVAN_close"

/* Describes the model: -1 refuses it, any other value accepts it. The text
   buffers are ORVAN_PLUGIN_NAME_SIZE (title), ORVAN_PLUGIN_DESCRIPTION_SIZE
   (both lines) and ORVAN_PLUGIN_DATE_SIZE (both dates) bytes long. */
typedef int16_t (*ORVAN_info_fn)(const char* model_directory, int16_t* model_id, char* title,
                                 char* line1, char* line2, double* model_version, char* model_date,
                                 double* data_version, char* data_date);
/* Makes a calculation record and stores its address in *block; 0 on success.
   The model directory ends with its separator. */
typedef int16_t (*ORVAN_open_fn)(const char* model_directory, int16_t user_copy,
                                 PluginBlock** block);
/* Calculates the record's current mode; 0 means solved.

   Who empties what. Before every call (each trial of a stepped search too)
   the engine empties the record's error texts and warnings (both counts 0,
   every text and record zero-filled); it never resets output values, which
   stay as the last call left them. The plug-in then adds the error texts and
   warnings of this call alone and writes its outputs; it may empty the texts
   and warnings again itself, but need not.

   The engine judges each call by what that call left: an answer below 0 is
   a failure, and so is an answer of 0 or more after which the record holds
   an error text or an output of the mode that is no finite number. A
   failure should say why in at least one error text; where the plug-in left
   none, the engine adds one of its own naming the mode and the answer.
   Warnings alone never make a failure.

   The engine calls it only with every input of the mode a finite number,
   each enumeration input one of its choices and each integer input whole and
   within its limits; it refuses any other value itself (its own error text,
   the record's texts and warnings emptied, the mode's outputs set to
   -9999.99). */
typedef int16_t (*ORVAN_calculate_fn)(PluginBlock* block);
/* Releases the record and sets *block to null. */
typedef int16_t (*ORVAN_close_fn)(PluginBlock** block);

/* A plug-in defines these; declaring them here lets the compiler check its
   definitions against the contract. They must stay visible when a plug-in
   hides everything else. */
#if defined(__GNUC__)
#define ORVAN_PLUGIN_EXPORT __attribute__((visibility("default")))
#else
#define ORVAN_PLUGIN_EXPORT
#endif

ORVAN_PLUGIN_EXPORT int16_t ORVAN_info(const char* model_directory, int16_t* model_id, char* title,
                                       char* line1, char* line2, double* model_version,
                                       char* model_date, double* data_version, char* data_date);
ORVAN_PLUGIN_EXPORT int16_t ORVAN_open(const char* model_directory, int16_t user_copy,
                                       PluginBlock** block);
ORVAN_PLUGIN_EXPORT int16_t ORVAN_calculate(PluginBlock* block);
ORVAN_PLUGIN_EXPORT int16_t ORVAN_close(PluginBlock** block);

#ifdef __cplusplus
} /* extern "C" */
#define ORVAN_PLUGIN_ASSERT(condition) static_assert(condition, #condition)
#else
#define ORVAN_PLUGIN_ASSERT(condition) _Static_assert(condition, #condition)
#endif

/* Fields that hold no pointer sit where they sit on every platform. */
ORVAN_PLUGIN_ASSERT(sizeof(PluginValueEntry) == 56);
ORVAN_PLUGIN_ASSERT(offsetof(PluginValueEntry, value) == 48);
ORVAN_PLUGIN_ASSERT(sizeof(PluginWarning) == 112);
ORVAN_PLUGIN_ASSERT(offsetof(PluginWarning, text) == 4);
ORVAN_PLUGIN_ASSERT(offsetof(PluginWarning, first_value) == 88);
ORVAN_PLUGIN_ASSERT(offsetof(PluginWarning, relation) == 96);
ORVAN_PLUGIN_ASSERT(offsetof(PluginWarning, second_value) == 104);
ORVAN_PLUGIN_ASSERT(offsetof(PluginInputEntry, units) == 41);
ORVAN_PLUGIN_ASSERT(offsetof(PluginInputEntry, value) == 64);
ORVAN_PLUGIN_ASSERT(offsetof(PluginInputEntry, input_id) == 72);
ORVAN_PLUGIN_ASSERT(offsetof(PluginInputEntry, type) == 74);
ORVAN_PLUGIN_ASSERT(offsetof(PluginInputEntry, item_count) == 76);
ORVAN_PLUGIN_ASSERT(offsetof(PluginOutputEntry, units) == 41);
ORVAN_PLUGIN_ASSERT(offsetof(PluginOutputEntry, output_id) == 62);
ORVAN_PLUGIN_ASSERT(offsetof(PluginOutputEntry, value) == 64);
ORVAN_PLUGIN_ASSERT(offsetof(PluginOutputEntry, type) == 72);
ORVAN_PLUGIN_ASSERT(offsetof(PluginOutputEntry, item_count) == 74);
ORVAN_PLUGIN_ASSERT(offsetof(PluginModeEntry, category) == 2);
ORVAN_PLUGIN_ASSERT(offsetof(PluginModeEntry, name) == 4);
ORVAN_PLUGIN_ASSERT(offsetof(PluginModeEntry, type_mask) == 46);
ORVAN_PLUGIN_ASSERT(offsetof(PluginModeEntry, enabled) == 48);
ORVAN_PLUGIN_ASSERT(offsetof(PluginModeEntry, input_count) == 50);
ORVAN_PLUGIN_ASSERT(offsetof(PluginBlock, current_mode_id) == 2);
ORVAN_PLUGIN_ASSERT(offsetof(PluginBlock, mode_count) == 4);

#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
/* 64-bit pointers: each pointer moves to its 8-byte boundary, and what
   follows it moves with it. Other pointer sizes need a layout agreed on both
   sides before they build. */
ORVAN_PLUGIN_ASSERT(sizeof(PluginInputEntry) == 88);
ORVAN_PLUGIN_ASSERT(offsetof(PluginInputEntry, items) == 80);
ORVAN_PLUGIN_ASSERT(sizeof(PluginOutputEntry) == 88);
ORVAN_PLUGIN_ASSERT(offsetof(PluginOutputEntry, items) == 80);
ORVAN_PLUGIN_ASSERT(sizeof(PluginModeEntry) == 80);
ORVAN_PLUGIN_ASSERT(offsetof(PluginModeEntry, inputs) == 56);
ORVAN_PLUGIN_ASSERT(offsetof(PluginModeEntry, output_count) == 64);
ORVAN_PLUGIN_ASSERT(offsetof(PluginModeEntry, outputs) == 72);
ORVAN_PLUGIN_ASSERT(offsetof(PluginBlock, modes) == 8);
ORVAN_PLUGIN_ASSERT(offsetof(PluginBlock, error_count) == 16);
ORVAN_PLUGIN_ASSERT(offsetof(PluginBlock, errors) == 18);
ORVAN_PLUGIN_ASSERT(offsetof(PluginBlock, warning_count) == 5202);
ORVAN_PLUGIN_ASSERT(offsetof(PluginBlock, warnings) == 5208);
ORVAN_PLUGIN_ASSERT(offsetof(PluginBlock, description_value) == 12376);
ORVAN_PLUGIN_ASSERT(offsetof(PluginBlock, model_directory) == 12378);
ORVAN_PLUGIN_ASSERT(sizeof(PluginBlock) == 12640);
#else
#error "no agreed plug-in record layout for this pointer size"
#endif

#undef ORVAN_PLUGIN_ASSERT

#endif /* ORVAN_PLUGIN_H */
