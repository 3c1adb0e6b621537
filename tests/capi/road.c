/* The whole road of a caller through the engine library, in plain C over its
   one header: initialise on a model directory, list the models, open a
   step-programmed aircraft and (when the directory holds one) a plug-in
   aircraft, build the mode lists, select a mode, read every input's type
   information, set the inputs, calculate, read outputs, errors and warnings,
   close (writing the user copy) and end by the use count.

   Usage: road <model directory with trailing separator> */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "orvan32.h"

#define SAMPLE_MODEL 71
#define SAMPLE_TAKEOFF 5001
#define SAMPLE_GROUND_ROLL 201
#define PLUGIN_MODEL 901
#define PLUGIN_CRUISE 3001
#define PLUGIN_FUEL_FLOW 201

static int failures = 0;

#define CHECK(condition)                                                            \
    do {                                                                            \
        if (!(condition)) {                                                         \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                             \
        }                                                                           \
    } while (0)

static void list_models(int* has_sample, int* has_plugin) {
    int16_t count = ORVAN_get_number_of_models();
    CHECK(count >= 1);
    for (int16_t n = 0; n < count; ++n) {
        char prefix[ORVAN_PREFIX_SIZE], table[ORVAN_PREFIX_SIZE];
        char title[ORVAN_NAME_SIZE], line1[ORVAN_DESCRIPTION_SIZE], line2[ORVAN_DESCRIPTION_SIZE];
        char model_date[ORVAN_DATE_SIZE], data_date[ORVAN_DATE_SIZE];
        double model_version = 0.0, data_version = 0.0;
        int16_t id = ORVAN_get_nth_model_id(n);
        CHECK(ORVAN_get_nth_model_file_prefixes(n, prefix, table) == ORVAN_OK);
        CHECK(ORVAN_get_model_info(id, title, line1, line2) == ORVAN_OK);
        CHECK(ORVAN_show_version_info(id, &model_version, &data_version, model_date, data_date) ==
              ORVAN_OK);
        CHECK(strlen(title) <= ORVAN_NAME_CHARS && strlen(model_date) <= ORVAN_DATE_CHARS);
        printf("model %d %s (%s %s) \"%s\" %.2f %s / %.2f %s\n", id, prefix, table,
               id == PLUGIN_MODEL ? "plug-in" : "file", title, model_version, model_date,
               data_version, data_date);
        if (id == SAMPLE_MODEL) *has_sample = 1;
        if (id == PLUGIN_MODEL) *has_plugin = 1;
    }
}

/* Every mode of every category, as the front end builds its menus. */
static int list_modes(void) {
    int total = 0;
    for (int16_t category = ORVAN_CLIMB; category <= ORVAN_LOITER; ++category) {
        int16_t count = ORVAN_get_number_of_modes(category, ORVAN_ALL_MODES);
        CHECK(count >= 0);
        for (int16_t n = 0; n < count; ++n) {
            char name[ORVAN_NAME_SIZE];
            int16_t mask = 0;
            int16_t id = ORVAN_get_nth_mode_id(category, ORVAN_ALL_MODES, n);
            CHECK(ORVAN_get_mode_info(id, name, &mask) == ORVAN_OK);
            CHECK((mask & ORVAN_ALL_MODES) != 0);
            printf("  category %d mode %d \"%s\" mask %d\n", category, id, name, mask);
            ++total;
        }
    }
    return total;
}

/* Reads the input's type information and enumeration items, and sets it:
   real and integer inputs to their default, enumerations to their first
   item. */
static void set_input(int16_t id) {
    int16_t type = -1;
    char name[ORVAN_NAME_SIZE], units[ORVAN_UNITS_SIZE], label[ORVAN_NAME_SIZE];
    double value = ORVAN_UNDEFINED;
    CHECK(ORVAN_get_input_info(id, &type, name, units) == ORVAN_OK);
    if (type == ORVAN_REAL) {
        double minimum, maximum;
        CHECK(ORVAN_get_double_input_info(id, &minimum, &maximum, &value) == ORVAN_OK);
        CHECK(minimum <= value && value <= maximum);
    } else if (type == ORVAN_INTEGER) {
        int16_t minimum, maximum, preset;
        CHECK(ORVAN_get_int_input_info(id, &minimum, &maximum, &preset) == ORVAN_OK);
        value = preset;
    } else {
        int16_t count = 0, preset = 0;
        CHECK(ORVAN_get_input_enum_info(id, &count, &preset) == ORVAN_OK);
        for (int16_t n = 0; n < count; ++n) {
            if (type == ORVAN_ENUM_INT) {
                int16_t item = ORVAN_get_nth_input_enum_item_id(id, n);
                CHECK(ORVAN_get_input_enum_item_info(id, item, label) == ORVAN_OK);
                if (value == ORVAN_UNDEFINED) value = item;
            } else {
                double item = ORVAN_get_nth_input_enum_double_item_id(id, n);
                CHECK(ORVAN_get_input_enum_double_item_info(id, item, label) == ORVAN_OK);
                if (value == ORVAN_UNDEFINED) value = item;
            }
            printf("    item \"%s\"\n", label);
        }
    }
    printf("  input %d \"%s\" [%s] type %d = %g\n", id, name, units, type, value);
    CHECK(ORVAN_set_input(id, value) == ORVAN_OK);
}

static void read_results(void) {
    int16_t outputs = ORVAN_get_number_of_outputs();
    CHECK(outputs > 0);
    for (int16_t n = 0; n < outputs; ++n) {
        int16_t type = -1;
        char name[ORVAN_NAME_SIZE], units[ORVAN_UNITS_SIZE];
        double value = 0.0;
        int16_t id = ORVAN_get_nth_output_id(n);
        CHECK(ORVAN_get_output_info(id, &type, name, units) == ORVAN_OK);
        CHECK(ORVAN_get_output(id, &value) == ORVAN_OK);
        if (value == ORVAN_UNDEFINED) {
            printf("  output %d \"%s\" = N/C\n", id, name);
        } else {
            printf("  output %d \"%s\" = %g %s\n", id, name, value, units);
        }
    }
    for (int16_t n = 0; n < ORVAN_get_number_of_errors(); ++n) {
        char text[ORVAN_ERROR_SIZE];
        CHECK(ORVAN_get_nth_error_string(n, text) == ORVAN_OK);
        printf("  error \"%s\"\n", text);
    }
    for (int16_t n = 0; n < ORVAN_get_number_of_warnings(); ++n) {
        int32_t kind = 0, relation = 0;
        double first = 0.0, second = 0.0;
        char text[ORVAN_WARNING_SIZE];
        CHECK(ORVAN_get_nth_warning(n, &kind, text, &first, &relation, &second) == ORVAN_OK);
        printf("  warning %d \"%s\" %g %d %g\n", kind, text, first, relation, second);
    }
}

/* Opens the aircraft, makes it current, selects the mode, sets every input
   and calculates. */
static int16_t run_mode(int16_t model_id, int16_t which, int16_t mode_id, int16_t expected) {
    int16_t aircraft = ORVAN_open_aircraft(model_id, which);
    CHECK(aircraft > 0);
    CHECK(ORVAN_set_current_aircraft(aircraft) == ORVAN_OK);
    CHECK(ORVAN_get_current_aircraft() == aircraft);
    CHECK(list_modes() > 0);
    CHECK(ORVAN_set_flight_mode(mode_id) == ORVAN_OK);
    CHECK(ORVAN_get_current_flight_mode() == mode_id);
    for (int16_t n = 0; n < ORVAN_get_number_of_inputs(); ++n) {
        set_input(ORVAN_get_nth_input_id(n));
    }
    CHECK(ORVAN_calc() == expected);
    read_results();
    return aircraft;
}

static double output(int16_t id) {
    double value = ORVAN_UNDEFINED;
    CHECK(ORVAN_get_output(id, &value) == ORVAN_OK);
    return value;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: road <model directory/>\n");
        return 2;
    }
    char user_copy[4096];
    snprintf(user_copy, sizeof user_copy, "%ssample.fpu", argv[1]);
    remove(user_copy);

    CHECK(ORVAN_is_initialized() == 0);
    CHECK(fabs(ORVAN_icd_version() - 4.07) < 1e-12);
    CHECK(ORVAN_init(argv[1]) == ORVAN_OK);
    CHECK(ORVAN_is_initialized() == 1);

    int has_sample = 0, has_plugin = 0;
    list_models(&has_sample, &has_plugin);
    CHECK(has_sample);

    /* The sample's takeoff at its defaults (15000 lb, 2000 ft, 10 C, flaps up,
       both engines): the standard-day roll 100 + 50 a + 20 b + 2 a b with
       a = 15, b = 2, times the density factor 1 + 0.0125 T + H / 32000. */
    int16_t sample = run_mode(SAMPLE_MODEL, 1, SAMPLE_TAKEOFF, ORVAN_OK);
    CHECK(output(SAMPLE_GROUND_ROLL) == (100.0 + 50.0 * 15.0 + 20.0 * 2.0 + 2.0 * 15.0 * 2.0) *
                                            (1.0 + 0.0125 * 10.0 + 2000.0 / 32000.0));
    CHECK(ORVAN_get_number_of_warnings() == 0);

    if (has_plugin) {
        /* The test plug-in's cruise at its defaults: fuel flow is a tenth of
           the altitude (10000 ft) plus 100 per engine (4). It answers 0 with
           an error text, which makes it a failure. */
        int16_t plugin = run_mode(PLUGIN_MODEL, 0, PLUGIN_CRUISE, ORVAN_MODEL_REPORTED_ERROR);
        CHECK(output(PLUGIN_FUEL_FLOW) == 10000.0 * 0.1 + 4.0 * 100.0);
        CHECK(ORVAN_get_number_of_warnings() > 0);
        CHECK(ORVAN_close_aircraft(plugin) == ORVAN_OK);
    } else {
        printf("no plug-in model in the directory\n");
    }

    CHECK(ORVAN_close_aircraft(sample) == ORVAN_OK);
    CHECK(ORVAN_get_number_of_aircraft() == 0);
    FILE* copy = fopen(user_copy, "rb");
    CHECK(copy != NULL);
    if (copy != NULL) fclose(copy);

    /* A second client joins; the engine ends with the last one. */
    CHECK(ORVAN_Init_Count(1) == 2);
    CHECK(ORVAN_kill() == ORVAN_FAILURE);
    CHECK(ORVAN_is_initialized() == 1);
    CHECK(ORVAN_kill() == ORVAN_OK);
    CHECK(ORVAN_is_initialized() == 0);
    CHECK(ORVAN_get_number_of_models() == ORVAN_NOT_INITIALIZED);

    if (failures != 0) fprintf(stderr, "%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
