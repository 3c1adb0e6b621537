/* Every input of the current mode at the value it offers: its default for a
   real or integer input, its first choice for an enumeration. Any answer of
   the engine will do: a caller that shares the engine with other threads may
   find another aircraft current meanwhile. */
#ifndef CAPI_DEFAULT_INPUTS_H
#define CAPI_DEFAULT_INPUTS_H

#include "orvan32.h"

static void set_default_inputs(void) {
    int16_t count = ORVAN_get_number_of_inputs();
    for (int16_t n = 0; n < count; ++n) {
        int16_t id = ORVAN_get_nth_input_id(n);
        int16_t type = -1;
        char name[ORVAN_NAME_SIZE];
        char units[ORVAN_UNITS_SIZE];
        if (ORVAN_get_input_info(id, &type, name, units) != ORVAN_OK) continue;
        double minimum = 0.0, maximum = 0.0, preset = 0.0;
        int16_t low = 0, high = 0, whole = 0;
        if (type == ORVAN_REAL &&
            ORVAN_get_double_input_info(id, &minimum, &maximum, &preset) == ORVAN_OK) {
            ORVAN_set_input(id, preset);
        } else if (type == ORVAN_INTEGER &&
                   ORVAN_get_int_input_info(id, &low, &high, &whole) == ORVAN_OK) {
            ORVAN_set_input(id, whole);
        } else if (type == ORVAN_ENUM_INT) {
            ORVAN_set_input(id, ORVAN_get_nth_input_enum_item_id(id, 0));
        } else if (type == ORVAN_ENUM_REAL) {
            ORVAN_set_input(id, ORVAN_get_nth_input_enum_double_item_id(id, 0));
        }
    }
}

#endif
