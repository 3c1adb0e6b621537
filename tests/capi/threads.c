/* Several threads using the engine at once, each opening, calculating and
   closing aircraft of its own, of every model in the directory, while one
   more thread calls the calculators that share the engine's air-data block.
   The engine serialises the calls, so nothing may crash or corrupt memory
   (the sanitizers watch), each thread closes exactly the aircraft it opened,
   the calculators answer what they answer alone, and at the end no aircraft
   is left open.

   Usage: threads <model directory with trailing separator> <rounds> */
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>

#include "default_inputs.h"
#include "orvan32.h"

#define AIRCRAFT_THREADS 4
#define MAX_MODELS 16

static int16_t models[MAX_MODELS];
static int model_count;
static int rounds;
static atomic_int calculators_stop;

/* Reference answers of the calculators, taken before any thread starts. */
static double reference_airspeed;
static double reference_temperature;

struct outcome {
    int first_model; /* where a thread starts among the models */
    int failures;
};

static void fail(struct outcome* outcome, const char* what, long value, long status) {
    fprintf(stderr, "threads: %s %ld answered %ld\n", what, value, status);
    ++outcome->failures;
}

/* Reads whatever the last calculation left: outputs, errors, warnings. */
static void read_results(void) {
    int16_t outputs = ORVAN_get_number_of_outputs();
    for (int16_t n = 0; n < outputs; ++n) {
        double value = 0.0;
        ORVAN_get_output(ORVAN_get_nth_output_id(n), &value);
    }
    int16_t errors = ORVAN_get_number_of_errors();
    for (int16_t n = 0; n < errors; ++n) {
        char text[ORVAN_ERROR_SIZE];
        ORVAN_get_nth_error_string(n, text);
    }
    int16_t warnings = ORVAN_get_number_of_warnings();
    for (int16_t n = 0; n < warnings; ++n) {
        int32_t kind = 0, relation = 0;
        double first = 0.0, second = 0.0;
        char text[ORVAN_WARNING_SIZE];
        ORVAN_get_nth_warning(n, &kind, text, &first, &relation, &second);
    }
}

/* One round: open an aircraft of the model, calculate one mode of each
   category it has, close it. */
static void one_round(int16_t model, struct outcome* outcome) {
    int16_t aircraft = ORVAN_open_aircraft(model, 0);
    if (aircraft <= 0) {
        fail(outcome, "opening model", model, aircraft);
        return;
    }
    for (int16_t category = ORVAN_CLIMB; category <= ORVAN_LOITER; ++category) {
        ORVAN_set_current_aircraft(aircraft);
        if (ORVAN_get_number_of_modes(category, ORVAN_ALL_MODES) <= 0) continue;
        int16_t mode = ORVAN_get_nth_mode_id(category, ORVAN_ALL_MODES, 0);
        ORVAN_set_flight_mode(mode);
        set_default_inputs();
        ORVAN_mode_iterator_on(ORVAN_get_nth_input_id(0), 1, 1.0, 2);
        ORVAN_calc();
        read_results();
    }
    int16_t closed = ORVAN_close_aircraft(aircraft);
    if (closed != ORVAN_OK) fail(outcome, "closing aircraft", aircraft, closed);
}

static void* aircraft_thread(void* argument) {
    struct outcome* outcome = argument;
    for (int round = 0; round < rounds; ++round) {
        one_round(models[(outcome->first_model + round) % model_count], outcome);
    }
    return NULL;
}

static double airspeed(void) {
    double result = 0.0;
    ORVAN_convert_airspeed(ORVAN_CALIBRATED_AIRSPEED, 250.0, ORVAN_TRUE_AIRSPEED, &result, 20000.0,
                           5.0);
    return result;
}

static double temperature(void) {
    double result = 0.0;
    ORVAN_temp_at_altitude(1000.0, 20.0, 25000.0, &result);
    return result;
}

static void* calculator_thread(void* argument) {
    struct outcome* outcome = argument;
    while (!atomic_load(&calculators_stop)) {
        double speed = airspeed();
        double temp = temperature();
        if (speed != reference_airspeed) fail(outcome, "airspeed conversion", 250, (long)speed);
        if (temp != reference_temperature) fail(outcome, "temperature at altitude", 25000, (long)temp);
    }
    return NULL;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: threads <directory/> <rounds>\n");
        return 2;
    }
    rounds = atoi(argv[2]);
    int16_t started = ORVAN_init(argv[1]);
    if (started != ORVAN_OK) {
        fprintf(stderr, "threads: initialising answered %d\n", started);
        return 2;
    }
    int16_t count = ORVAN_get_number_of_models();
    for (int16_t n = 0; n < count && model_count < MAX_MODELS; ++n) {
        models[model_count++] = ORVAN_get_nth_model_id(n);
    }
    if (model_count == 0) {
        fprintf(stderr, "threads: no model in %s\n", argv[1]);
        return 2;
    }
    reference_airspeed = airspeed();
    reference_temperature = temperature();

    pthread_t threads[AIRCRAFT_THREADS];
    struct outcome outcomes[AIRCRAFT_THREADS + 1] = {{0}};
    pthread_t calculators;
    pthread_create(&calculators, NULL, calculator_thread, &outcomes[AIRCRAFT_THREADS]);
    for (int t = 0; t < AIRCRAFT_THREADS; ++t) {
        /* Each thread starts at another model, so different kinds overlap. */
        outcomes[t].first_model = t;
        pthread_create(&threads[t], NULL, aircraft_thread, &outcomes[t]);
    }
    for (int t = 0; t < AIRCRAFT_THREADS; ++t) pthread_join(threads[t], NULL);
    atomic_store(&calculators_stop, 1);
    pthread_join(calculators, NULL);

    int failures = 0;
    for (int t = 0; t <= AIRCRAFT_THREADS; ++t) failures += outcomes[t].failures;
    int16_t left = ORVAN_get_number_of_aircraft();
    if (left != 0) {
        fprintf(stderr, "threads: %d aircraft left open\n", left);
        ++failures;
    }
    int16_t killed = ORVAN_kill();
    if (killed != ORVAN_OK) {
        fprintf(stderr, "threads: kill answered %d\n", killed);
        ++failures;
    }
    printf("threads: %d threads, %d rounds each, %d models: %d failures\n", AIRCRAFT_THREADS, rounds,
           model_count, failures);
    return failures == 0 ? 0 : 1;
}
