/* A client that ends with its aircraft still open: it initialises the engine,
   opens an aircraft of each model named (a model named twice is open twice),
   calculates the first mode of each, and then returns from main or calls exit
   with its own status, closing nothing and never killing the engine. The
   process must end with that status and print nothing.

   Usage: open_at_exit <model directory with trailing separator> return|exit
          <status> <model id, "every" or "closed:" model id>...
   "every" opens one aircraft of every model the directory holds; "closed:"
   opens one, calculates and closes it again, so that a plug-in library is
   unloaded and a later opening loads it afresh. When the
   engine refuses any of this, the program says so on standard error and ends
   with status 3. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "orvan32.h"

#define REFUSED 3

static int refused(const char* what, long value, int status) {
    fprintf(stderr, "open_at_exit: %s %ld answered %d\n", what, value, status);
    return 0;
}

/* Makes the aircraft current and calculates its first mode, so that the
   model's calculation state is in use when the process ends; the answer of
   the calculation itself does not matter. */
static int calculate_first_mode(int16_t aircraft) {
    int16_t status = ORVAN_set_current_aircraft(aircraft);
    if (status != ORVAN_OK) return refused("making current aircraft", aircraft, status);
    for (int16_t category = ORVAN_CLIMB; category <= ORVAN_LOITER; ++category) {
        if (ORVAN_get_number_of_modes(category, ORVAN_ALL_MODES) <= 0) continue;
        int16_t mode = ORVAN_get_nth_mode_id(category, ORVAN_ALL_MODES, 0);
        status = ORVAN_set_flight_mode(mode);
        if (status != ORVAN_OK) return refused("setting mode", mode, status);
        (void)ORVAN_calc();
        return 1;
    }
    return refused("finding a mode of aircraft", aircraft, 0);
}

static int open_model(int16_t model) {
    int16_t aircraft = ORVAN_open_aircraft(model, 0);
    if (aircraft <= 0) return refused("opening model", model, aircraft);
    return calculate_first_mode(aircraft);
}

static int open_and_close(int16_t model) {
    int16_t aircraft = ORVAN_open_aircraft(model, 0);
    if (aircraft <= 0) return refused("opening model", model, aircraft);
    if (!calculate_first_mode(aircraft)) return 0;
    int16_t status = ORVAN_close_aircraft(aircraft);
    if (status != ORVAN_OK) return refused("closing aircraft", aircraft, status);
    return 1;
}

static int open_every_model(void) {
    int16_t count = ORVAN_get_number_of_models();
    if (count <= 0) return refused("counting models in", 0, count);
    for (int16_t n = 0; n < count; ++n) {
        if (!open_model(ORVAN_get_nth_model_id(n))) return 0;
    }
    return 1;
}

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: open_at_exit <directory/> return|exit <status> <model id>...\n");
        return REFUSED;
    }
    const int by_exit = strcmp(argv[2], "exit") == 0;
    const int status = atoi(argv[3]);
    int16_t started = ORVAN_init(argv[1]);
    if (started != ORVAN_OK) {
        refused("initialising", 0, started);
        return REFUSED;
    }
    for (int n = 4; n < argc; ++n) {
        static const char closed[] = "closed:";
        int opened = strcmp(argv[n], "every") == 0 ? open_every_model()
                     : strncmp(argv[n], closed, sizeof closed - 1) == 0
                         ? open_and_close((int16_t)atoi(argv[n] + sizeof closed - 1))
                         : open_model((int16_t)atoi(argv[n]));
        if (!opened) return REFUSED;
    }
    if (by_exit) exit(status);
    return status;
}
