/* NaN, infinity and minus infinity into every input of every mode of every
   aircraft in the directory, one input at a time with the others at their
   defaults: each calculation must fail, leave every output undefined and
   name the input in its first error text ("Input value of nan out of range
   for ID 101 - ..."): ORVAN_INPUT_NOT_FINITE from every kind of aircraft,
   the engine refusing before the model computes.

   Usage: inputs_not_finite <model directory with trailing separator> */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "default_inputs.h"
#include "orvan32.h"

static int failures;
static int calculations;

static void fail(int16_t model, int16_t mode, int16_t input, double value, const char* what) {
    if (failures < 40) {
        fprintf(stderr, "model %d mode %d input %d value %f: %s\n", model, mode, input, value, what);
    }
    ++failures;
}

static void check(int16_t model, int16_t mode, int16_t input, double value) {
    set_default_inputs();
    ORVAN_set_input(input, value);
    int16_t result = ORVAN_calc();
    ++calculations;
    if (result >= 0) fail(model, mode, input, value, "calculated");
    if (result != ORVAN_INPUT_NOT_FINITE) fail(model, mode, input, value, "not -39");
    int16_t outputs = ORVAN_get_number_of_outputs();
    for (int16_t n = 0; n < outputs; ++n) {
        double out = 0.0;
        ORVAN_get_output(ORVAN_get_nth_output_id(n), &out);
        if (out != ORVAN_UNDEFINED) fail(model, mode, input, value, "an output is not undefined");
    }
    char expected[80];
    snprintf(expected, sizeof expected, "Input value of %f out of range for ID %d ", value, input);
    char text[ORVAN_ERROR_SIZE] = "";
    if (ORVAN_get_number_of_errors() < 1 || ORVAN_get_nth_error_string(0, text) != ORVAN_OK ||
        strstr(text, expected) == NULL) {
        fail(model, mode, input, value, "no error text naming it");
    }
}

static void every_input(int16_t model) {
    int16_t aircraft = ORVAN_open_aircraft(model, 0);
    if (aircraft <= 0 || ORVAN_set_current_aircraft(aircraft) != ORVAN_OK) {
        fail(model, 0, 0, 0.0, "does not open");
        return;
    }
    const double values[] = {NAN, INFINITY, -INFINITY};
    for (int16_t category = ORVAN_CLIMB; category <= ORVAN_LOITER; ++category) {
        int16_t modes = ORVAN_get_number_of_modes(category, ORVAN_ALL_MODES);
        for (int16_t m = 0; m < modes; ++m) {
            int16_t mode = ORVAN_get_nth_mode_id(category, ORVAN_ALL_MODES, m);
            if (ORVAN_set_flight_mode(mode) != ORVAN_OK) continue;
            int16_t inputs = ORVAN_get_number_of_inputs();
            for (int16_t n = 0; n < inputs; ++n) {
                for (size_t v = 0; v < sizeof values / sizeof values[0]; ++v) {
                    check(model, mode, ORVAN_get_nth_input_id(n), values[v]);
                }
            }
        }
    }
    ORVAN_close_aircraft(aircraft);
}

int main(int argc, char** argv) {
    if (argc < 2 || ORVAN_init(argv[1]) != ORVAN_OK) {
        fprintf(stderr, "usage: inputs_not_finite <model directory/>\n");
        return 2;
    }
    int16_t models = ORVAN_get_number_of_models();
    for (int16_t n = 0; n < models; ++n) every_input(ORVAN_get_nth_model_id(n));
    ORVAN_kill();
    printf("inputs_not_finite: %d models, %d calculations, %d failures\n", models, calculations,
           failures);
    return failures == 0 && calculations > 0 ? 0 : 1;
}
