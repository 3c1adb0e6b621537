/* A tiny plug-in model for the host's tests.

   Modes (category CRUISE unless said):
   - 3001 "CRUISE TEST": inputs of all four types, outputs of three, one
     error text and eight warning records covering every kind and relation.
   - 3002 "STEPPED TEST": answers -19 until WEIGHT (111) reaches 12 or TEMP
     (112) reaches 20, then 0.
   - 3003 "ANSWER TEST": always answers 3.
   - 7001 "DISABLED UTILITY" (UTILITY): switched off, no inputs.

   Variants from compile definitions:
   - TEST_PLUGIN_NO_INFO: info refuses the model (-1).
   - TEST_PLUGIN_MISSING_ENTRY: no calculate entry point.
   - TEST_PLUGIN_FAIL_OPEN: open answers -7 and makes no record.
   - TEST_PLUGIN_OVERSIZED: counts beyond the record's tables (errors and
     warnings above 64, negative output and item counts) and an error text
     that fills its field without a terminator.
   - TEST_PLUGIN_KEEPS_TEXTS: calculate never empties the record's error
     texts or warnings; each failure of "STEPPED TEST" adds one of each to
     what earlier calls left, and a success adds none.
   - TEST_PLUGIN_SILENT: "STEPPED TEST" fails without an error text.
   - TEST_PLUGIN_RUNS_TOOL: "ANSWER TEST" runs an outside tool first, as a
     library that runs one would: a thread of its own forks and execs the
     shell, which ends with TOOL_STATUS, and the calculation waits for it.
     The mode answers as always when the tool ended so, else -1.
   - TEST_PLUGIN_REAL_ITEMS: ICING's items are 1/3, 0.1 held as a float and
     2.5 (the default, at position 2), none of them written in 15
     significant digits but 2.5; "CRUISE TEST" gives no error text and no
     warnings.
   - TEST_PLUGIN_SWITCHES_MODE: two more modes, each with an integer input
     COUNT (113). 3004 "SWITCHING TEST" (COUNT 0 to 200) answers -19 and,
     from COUNT 98 on, makes 3005 the current mode as it does; 3005 "NARROW
     TEST" (COUNT 1 to 3) answers 0 at COUNT 3, else -19.

   When the environment variable ORVAN_TEST_PLUGIN_LOG names a file, every
   load, unload, info, open, close and calc appends one line to it; a calc line
   holds the mode id and the values of the mode's inputs. The answer of info
   is 0, or the number in ORVAN_TEST_PLUGIN_INFO_ANSWER. */
#ifdef TEST_PLUGIN_RUNS_TOOL
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "orvan_plugin.h"

#define LOG_VARIABLE "ORVAN_TEST_PLUGIN_LOG"
#define INFO_ANSWER_VARIABLE "ORVAN_TEST_PLUGIN_INFO_ANSWER"
#define NOT_SOLVED (-19)
#define ANSWER_MODE_RESULT 3
#define WEIGHT_TARGET 12.0
#define TEMP_TARGET 20.0
#define WARNING_COUNT 8
#define OVERSIZED_ERROR_COUNT 100
#define OVERSIZED_WARNING_COUNT 200
#define MAX_LIVE_RECORDS 32

static void log_line(const char* format, ...) {
    const char* path = getenv(LOG_VARIABLE);
    if (path == NULL || path[0] == '\0') return;
    FILE* file = fopen(path, "a");
    if (file == NULL) return;
    va_list arguments;
    va_start(arguments, format);
    vfprintf(file, format, arguments);
    va_end(arguments);
    fputc('\n', file);
    fclose(file);
}

static void set_text(char* field, size_t size, const char* text) {
    memset(field, 0, size);
    snprintf(field, size, "%s", text);
}

typedef struct Instance {
    PluginBlock block; /* first, so a block pointer is the instance's address */
    PluginModeEntry modes[6];
    PluginInputEntry cruise_inputs[4];
    PluginOutputEntry cruise_outputs[3];
    PluginInputEntry stepped_inputs[2];
    PluginOutputEntry stepped_outputs[1];
    PluginInputEntry answer_inputs[1];
    PluginValueEntry altitude_items[3];
    PluginValueEntry flaps_items[4];
    PluginValueEntry engines_items[3];
    PluginValueEntry icing_items[4];
    PluginValueEntry rating_items[2];
    PluginValueEntry factor_items[2];
    PluginValueEntry weight_items[3];
    PluginValueEntry temp_items[3];
    PluginValueEntry x_items[3];
    PluginInputEntry switching_inputs[1];
    PluginInputEntry narrow_inputs[1];
    PluginOutputEntry narrow_outputs[1];
    PluginValueEntry wide_count_items[3];
    PluginValueEntry narrow_count_items[3];
} Instance;

/* Records still open; whatever the engine never closed goes at unload. */
static Instance* live_records[MAX_LIVE_RECORDS];

static void set_item(PluginValueEntry* item, const char* label, double value) {
    set_text(item->label, sizeof item->label, label);
    item->value = value;
}

static void set_limits(PluginValueEntry* items, double initial, double minimum, double maximum) {
    set_item(&items[0], "DEFAULT", initial);
    set_item(&items[1], "MINIMUM", minimum);
    set_item(&items[2], "MAXIMUM", maximum);
}

static void set_input(PluginInputEntry* input, unsigned short id, const char* name,
                      const char* units, short type, PluginValueEntry* items, short item_count) {
    set_text(input->name, sizeof input->name, name);
    set_text(input->units, sizeof input->units, units);
    input->input_id = id;
    input->type = type;
    input->items = items;
    input->item_count = item_count;
    input->value = items[0].value;
}

static void set_output(PluginOutputEntry* output, unsigned short id, const char* name,
                       const char* units, short type, PluginValueEntry* items, short item_count) {
    set_text(output->name, sizeof output->name, name);
    set_text(output->units, sizeof output->units, units);
    output->output_id = id;
    output->type = type;
    output->items = items;
    output->item_count = item_count;
    output->value = -9999.99;
}

static void set_mode(PluginModeEntry* mode, unsigned short id, short category, const char* name,
                     PluginInputEntry* inputs, short input_count, PluginOutputEntry* outputs,
                     short output_count) {
    mode->mode_id = id;
    mode->category = category;
    set_text(mode->name, sizeof mode->name, name);
    mode->type_mask = 2 | 4;
    mode->enabled = 1;
    mode->inputs = inputs;
    mode->input_count = input_count;
    mode->outputs = outputs;
    mode->output_count = output_count;
}

static void build_cruise_mode(Instance* m) {
    set_limits(m->altitude_items, 10000.0, 0.0, 40000.0);
    set_input(&m->cruise_inputs[0], 101, "ALTITUDE", "FT", ORVAN_PLUGIN_TYPE_REAL,
              m->altitude_items, 3);
    set_item(&m->flaps_items[0], "DEFAULT", 2.0);
    set_item(&m->flaps_items[1], "UP", 1.0);
    set_item(&m->flaps_items[2], "HALF", 2.0);
    set_item(&m->flaps_items[3], "FULL", 3.0);
    set_input(&m->cruise_inputs[1], 102, "FLAPS", "", ORVAN_PLUGIN_TYPE_ENUM_ID, m->flaps_items, 4);
    set_limits(m->engines_items, 4.0, 1.0, 4.0);
    set_input(&m->cruise_inputs[2], 103, "ENGINES", "", ORVAN_PLUGIN_TYPE_INTEGER, m->engines_items,
              3);
#ifdef TEST_PLUGIN_REAL_ITEMS
    set_item(&m->icing_items[0], "DEFAULT", 2.0); /* the position of 2.5 */
    set_item(&m->icing_items[1], "THIRD", 1.0 / 3.0);
    set_item(&m->icing_items[2], "TENTH", (double)0.1f);
    set_item(&m->icing_items[3], "TWO AND A HALF", 2.5);
#else
    set_item(&m->icing_items[0], "DEFAULT", 0.5);
    set_item(&m->icing_items[1], "NONE", 0.0);
    set_item(&m->icing_items[2], "LIGHT", 0.5);
    set_item(&m->icing_items[3], "HEAVY", 1.0);
#endif
    set_input(&m->cruise_inputs[3], 104, "ICING", "", ORVAN_PLUGIN_TYPE_ENUM_VALUE, m->icing_items,
              4);
#ifdef TEST_PLUGIN_REAL_ITEMS
    m->cruise_inputs[3].value = 2.5;
#endif
    set_output(&m->cruise_outputs[0], 201, "FUEL FLOW", "LB/HR", ORVAN_PLUGIN_TYPE_REAL, NULL, 0);
    set_item(&m->rating_items[0], "LOW", 1.0);
    set_item(&m->rating_items[1], "HIGH", 2.0);
    set_output(&m->cruise_outputs[1], 202, "RATING", "", ORVAN_PLUGIN_TYPE_ENUM_ID, m->rating_items,
               2);
    set_item(&m->factor_items[0], "A", 0.25);
    set_item(&m->factor_items[1], "B", 0.75);
    set_output(&m->cruise_outputs[2], 203, "FACTOR", "", ORVAN_PLUGIN_TYPE_ENUM_VALUE,
               m->factor_items, 2);
    set_mode(&m->modes[0], 3001, 1, "CRUISE TEST", m->cruise_inputs, 4, m->cruise_outputs, 3);
}

static void build_other_modes(Instance* m) {
    set_limits(m->weight_items, 10.0, 0.0, 100.0);
    set_input(&m->stepped_inputs[0], 111, "WEIGHT", "LB", ORVAN_PLUGIN_TYPE_REAL, m->weight_items,
              3);
    set_limits(m->temp_items, 0.0, -50.0, 50.0);
    set_input(&m->stepped_inputs[1], 112, "TEMP", "DEG C", ORVAN_PLUGIN_TYPE_REAL, m->temp_items,
              3);
    set_output(&m->stepped_outputs[0], 211, "RESULT", "", ORVAN_PLUGIN_TYPE_REAL, NULL, 0);
    set_mode(&m->modes[1], 3002, 1, "STEPPED TEST", m->stepped_inputs, 2, m->stepped_outputs, 1);

    set_limits(m->x_items, 1.0, 0.0, 2.0);
    set_input(&m->answer_inputs[0], 121, "X", "", ORVAN_PLUGIN_TYPE_REAL, m->x_items, 3);
    set_mode(&m->modes[2], 3003, 1, "ANSWER TEST", m->answer_inputs, 1, NULL, 0);

    set_mode(&m->modes[3], 7001, 5, "DISABLED UTILITY", NULL, 0, NULL, 0);
    m->modes[3].enabled = 0;

    set_limits(m->wide_count_items, 97.0, 0.0, 200.0);
    set_input(&m->switching_inputs[0], 113, "COUNT", "", ORVAN_PLUGIN_TYPE_INTEGER,
              m->wide_count_items, 3);
    set_mode(&m->modes[4], 3004, 1, "SWITCHING TEST", m->switching_inputs, 1, NULL, 0);
    set_limits(m->narrow_count_items, 2.0, 1.0, 3.0);
    set_input(&m->narrow_inputs[0], 113, "COUNT", "", ORVAN_PLUGIN_TYPE_INTEGER,
              m->narrow_count_items, 3);
    set_output(&m->narrow_outputs[0], 211, "RESULT", "", ORVAN_PLUGIN_TYPE_REAL, NULL, 0);
    set_mode(&m->modes[5], 3005, 1, "NARROW TEST", m->narrow_inputs, 1, m->narrow_outputs, 1);
#ifdef TEST_PLUGIN_OVERSIZED
    m->modes[2].output_count = -4;
    m->answer_inputs[0].item_count = -2;
#endif
}

static void remember(Instance* instance) {
    for (int i = 0; i < MAX_LIVE_RECORDS; ++i) {
        if (live_records[i] == NULL) {
            live_records[i] = instance;
            return;
        }
    }
}

static void release(Instance* instance) {
    for (int i = 0; i < MAX_LIVE_RECORDS; ++i) {
        if (live_records[i] == instance) live_records[i] = NULL;
    }
    free(instance);
}

__attribute__((constructor)) static void on_load(void) {
    log_line("load");
}

__attribute__((destructor)) static void on_unload(void) {
    for (int i = 0; i < MAX_LIVE_RECORDS; ++i) {
        if (live_records[i] != NULL) release(live_records[i]);
    }
    log_line("unload");
}

int16_t ORVAN_info(const char* model_directory, int16_t* model_id, char* title, char* line1,
                   char* line2, double* model_version, char* model_date, double* data_version,
                   char* data_date) {
    (void)model_directory;
    log_line("info");
    *model_id = 901;
    set_text(title, ORVAN_PLUGIN_NAME_SIZE, "TEST PLUG-IN MODEL");
    set_text(line1, ORVAN_PLUGIN_DESCRIPTION_SIZE, "A tiny model for the plug-in host");
    set_text(line2, ORVAN_PLUGIN_DESCRIPTION_SIZE, "Second description line");
    *model_version = 1.25;
    set_text(model_date, ORVAN_PLUGIN_DATE_SIZE, "Mon Jan 05 10:00:00 2026");
    *data_version = 2.5;
    set_text(data_date, ORVAN_PLUGIN_DATE_SIZE, "Tue Feb 10 11:30:00 2026");
#ifdef TEST_PLUGIN_NO_INFO
    return -1;
#else
    const char* answer = getenv(INFO_ANSWER_VARIABLE);
    return (int16_t)(answer != NULL ? atoi(answer) : 0);
#endif
}

int16_t ORVAN_open(const char* model_directory, int16_t user_copy, PluginBlock** block) {
    log_line("open");
#ifdef TEST_PLUGIN_FAIL_OPEN
    const int fail_open = 1;
#else
    const int fail_open = 0;
#endif
    if (fail_open) return -7;
    Instance* instance = calloc(1, sizeof *instance);
    if (instance == NULL) return -1;
    instance->block.user_copy = (uint16_t)user_copy;
    instance->block.current_mode_id = -1;
#ifdef TEST_PLUGIN_SWITCHES_MODE
    instance->block.mode_count = 6;
#else
    instance->block.mode_count = 4;
#endif
    instance->block.modes = instance->modes;
    set_text(instance->block.model_directory, sizeof instance->block.model_directory,
             model_directory);
    build_cruise_mode(instance);
    build_other_modes(instance);
    remember(instance);
    *block = &instance->block;
    return 0;
}

static void calc_cruise(Instance* m) {
    const double altitude = m->cruise_inputs[0].value;
    const double engines = m->cruise_inputs[2].value;
    /* A tenth of the altitude at four engines; beyond the largest number
       at the largest altitudes. */
    const double fuel_flow = altitude * engines / 40.0 + engines * 100.0;
    m->cruise_outputs[0].value = fuel_flow;
    m->cruise_outputs[1].value = fuel_flow > 1000.0 ? 2.0 : 1.0;
    m->cruise_outputs[2].value = m->cruise_inputs[3].value > 0.5 ? 0.75 : 0.25;
#ifndef TEST_PLUGIN_REAL_ITEMS
    static const int32_t kinds[WARNING_COUNT] = {0, 1, 2, 3, 4, 5, 1, 2};
    m->block.error_count = 1;
    set_text(m->block.errors[0], ORVAN_PLUGIN_ERROR_SIZE, "CRUISE TEST CALCULATED");
    m->block.warning_count = WARNING_COUNT;
    for (int i = 0; i < WARNING_COUNT; ++i) {
        PluginWarning* warning = &m->block.warnings[i];
        char text[ORVAN_PLUGIN_WARNING_SIZE];
        snprintf(text, sizeof text, "WARNING %d", i);
        warning->kind = kinds[i];
        set_text(warning->text, sizeof warning->text, text);
        warning->first_value = 100.0 + i;
        warning->relation = i + 1;
        warning->second_value = 200.0 + i;
    }
#endif
}

/* A failure with its text. */
static int16_t not_solved(PluginBlock* block) {
    block->error_count = 1;
    set_text(block->errors[0], ORVAN_PLUGIN_ERROR_SIZE, "NO SOLUTION");
    return NOT_SOLVED;
}

static int16_t calc_stepped(Instance* m) {
    const double weight = m->stepped_inputs[0].value;
    const double temp = m->stepped_inputs[1].value;
    if (weight >= WEIGHT_TARGET || temp >= TEMP_TARGET) {
        m->stepped_outputs[0].value = weight + temp;
        return 0;
    }
#if defined(TEST_PLUGIN_KEEPS_TEXTS)
    PluginBlock* block = &m->block;
    if (block->error_count >= 0 && block->error_count < ORVAN_PLUGIN_MAX_ERRORS) {
        set_text(block->errors[block->error_count++], ORVAN_PLUGIN_ERROR_SIZE, "NO SOLUTION");
    }
    if (block->warning_count >= 0 && block->warning_count < ORVAN_PLUGIN_MAX_WARNINGS) {
        PluginWarning* warning = &block->warnings[block->warning_count++];
        warning->kind = 0;
        set_text(warning->text, sizeof warning->text, "NOT SOLVED HERE");
    }
    return NOT_SOLVED;
#elif defined(TEST_PLUGIN_SILENT)
    return NOT_SOLVED;
#else
    return not_solved(&m->block);
#endif
}

#define SWITCH_FROM_COUNT 98.0
#define NARROW_TARGET 3.0

static int16_t calc_switching(Instance* m) {
    if (m->switching_inputs[0].value >= SWITCH_FROM_COUNT) m->block.current_mode_id = 3005;
    return not_solved(&m->block);
}

static int16_t calc_narrow(Instance* m) {
    const double count = m->narrow_inputs[0].value;
    if (count != NARROW_TARGET) return not_solved(&m->block);
    m->narrow_outputs[0].value = count;
    return 0;
}

#ifdef TEST_PLUGIN_RUNS_TOOL
#define TOOL_STATUS 7
#define TOOL_COMMAND "exit 7"

static void* run_tool(void* status) {
    pid_t tool = fork();
    if (tool == 0) {
        execl("/bin/sh", "sh", "-c", TOOL_COMMAND, (char*)NULL);
        _exit(127);
    }
    if (tool < 0 || waitpid(tool, (int*)status, 0) != tool) *(int*)status = -1;
    return NULL;
}

/* Whether the tool ran and ended as it does. */
static int tool_ran(void) {
    int status = -1;
    pthread_t helper;
    if (pthread_create(&helper, NULL, run_tool, &status) != 0) return 0;
    pthread_join(helper, NULL);
    return WIFEXITED(status) && WEXITSTATUS(status) == TOOL_STATUS;
}
#endif

#ifdef TEST_PLUGIN_OVERSIZED
static void overfill(PluginBlock* block) {
    for (int i = 0; i < ORVAN_PLUGIN_MAX_ERRORS; ++i) {
        snprintf(block->errors[i], ORVAN_PLUGIN_ERROR_SIZE, "ERROR %d", i);
    }
    memset(block->errors[ORVAN_PLUGIN_MAX_ERRORS - 1], 'E', ORVAN_PLUGIN_ERROR_SIZE);
    block->error_count = OVERSIZED_ERROR_COUNT;
    for (int i = 0; i < ORVAN_PLUGIN_MAX_WARNINGS; ++i) block->warnings[i].kind = i;
    block->warning_count = OVERSIZED_WARNING_COUNT;
}
#endif

static void log_calc(const PluginBlock* block) {
    char line[512];
    int used = snprintf(line, sizeof line, "calc %d", block->current_mode_id);
    for (int i = 0; i < block->mode_count; ++i) {
        const PluginModeEntry* mode = &block->modes[i];
        if (mode->mode_id != (uint16_t)block->current_mode_id) continue;
        for (int k = 0; k < mode->input_count && used < (int)sizeof line; ++k) {
            used +=
                snprintf(line + used, sizeof line - (size_t)used, " %.17g", mode->inputs[k].value);
        }
    }
    log_line("%s", line);
}

__attribute__((unused)) static int16_t calculate_record(PluginBlock* block) {
    Instance* m = (Instance*)block;
    log_calc(block);
#ifndef TEST_PLUGIN_KEEPS_TEXTS
    block->error_count = 0;
    block->warning_count = 0;
#endif
    int16_t answer = NOT_SOLVED;
    switch (block->current_mode_id) {
        case 3001:
            calc_cruise(m);
            answer = 0;
            break;
        case 3002:
            answer = calc_stepped(m);
            break;
        case 3003:
            answer = ANSWER_MODE_RESULT;
#ifdef TEST_PLUGIN_RUNS_TOOL
            if (!tool_ran()) answer = -1;
#endif
            break;
        case 3004:
            answer = calc_switching(m);
            break;
        case 3005:
            answer = calc_narrow(m);
            break;
        default:
            break;
    }
#ifdef TEST_PLUGIN_OVERSIZED
    overfill(block);
#endif
    return answer;
}

#ifndef TEST_PLUGIN_MISSING_ENTRY
int16_t ORVAN_calculate(PluginBlock* block) {
    return calculate_record(block);
}
#endif

int16_t ORVAN_close(PluginBlock** block) {
    log_line("close");
    if (block == NULL || *block == NULL) return 0;
    release((Instance*)*block);
    *block = NULL;
    return 0;
}
