/* The engine library's interface for callers: plain functions over ids,
   scalars and caller-supplied buffers. Every function returns a signed 16-bit
   result: the id or count where it yields one, else 0 for success and a
   negative status code for failure. Texts are copied into caller buffers of
   the fixed sizes below; a text is cut to the field's width and always
   terminated.

   The road of a first client: ORVAN_init with the model directory; pick a
   model (ORVAN_get_nth_model_id) and ORVAN_open_aircraft; pick a mode
   (ORVAN_get_nth_mode_id) and ORVAN_set_flight_mode; set every input with
   ORVAN_set_input; ORVAN_calc; read ORVAN_get_current_flight_mode, then the
   outputs, errors and warnings; ORVAN_close_aircraft; ORVAN_kill.

   Threads. The engine's state is one for the whole process: one current
   aircraft, one current mode per aircraft, one last-status word, one use
   count. Every function that reads or changes it runs whole, one call at a
   time: a call made while another thread's call is running waits until that
   one has returned (plug-in models, too, are entered by one call at a time).
   So threads may share the library without corrupting it, but their calls
   interleave: what a thread selected (ORVAN_set_current_aircraft,
   ORVAN_set_flight_mode, ORVAN_set_input, iterators) holds only until
   another thread's call changes it, and the outputs, errors and warnings a
   thread reads are those of the last calculation of whichever thread ran
   one. A thread can count on a sequence of calls only when the threads keep
   others out of it among themselves. Aircraft ids are the process's: a
   thread may close another thread's aircraft. The calculators that work in
   the air-data block (airspeed, density altitude, temperature at altitude,
   humidity, winds, climb, turns, navigation) take their turn the same way;
   the others touch no state and run at once on any thread.

   Exit and fork. When the process ends (exit, or a return from main), the
   engine first closes itself to every thread but the exiting one: from then
   on a call of another thread, and one that was waiting for its turn,
   answers ORVAN_EXITING at once, whatever it would answer otherwise
   (ORVAN_is_initialized and ORVAN_get_nth_input_enum_double_item_id
   included; the calculators that touch no state still compute). A call that
   was running on another thread is waited for. Then the aircraft left open
   are closed and the engine is torn down, while the exiting thread, in its
   exit handlers, may still call it. So a process ends cleanly however its
   threads stand, and an exit handler or a static destructor may join a
   thread that is calling the engine: the thread's next call returns at once.

   fork never waits for an engine call. It waits only while another thread's
   call changes the C library's list of exit functions: a moment, as a
   plug-in's library is loaded or unloaded or the engine's exit handler is
   registered or dropped. The C library makes that change under a lock of its
   own, which a child forked then would inherit held and wait for in exit for
   ever. (A plug-in that registers exit functions of its own later, a static
   object first used in a calculation say, gives its forks the same hazard.)
   Forked from a thread inside no call while no other thread is inside one,
   or from inside a call (a plug-in's calculation) on the calling thread, the
   child starts with the engine whole and may call it: its aircraft are its
   own copies of the parent's. Forked from another thread while a call is
   running (a plug-in that runs a tool from a thread of its own, say), the
   child has no thread to finish that call: every call of its engine, from
   any of its threads, answers ORVAN_FORKED_MID_CALL at once (with the
   exceptions above), and its exit neither waits for the engine nor tears it
   down: the aircraft and plug-ins the vanished call may have left half
   changed are neither closed nor freed, and the process's end reclaims
   them. Such a child is meant to exec a program or to end. */
#ifndef ORVAN32_H
#define ORVAN32_H

#include <stdint.h>

#include "orvan_warnings.h" /* the warning kinds and relations */

#if defined(__GNUC__)
#define ORVAN_API __attribute__((visibility("default")))
#else
#define ORVAN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The value of every output before a calculation has set it, of a variable
   that does not exist, and of warning fields that do not exist. */
#define ORVAN_UNDEFINED (-9999.99)

/* The interface version ORVAN_icd_version answers. */
#define ORVAN_ICD_VERSION 4.07

/* Text widths in characters; the caller's buffer holds one byte more. */
#define ORVAN_NAME_CHARS 40        /* modes, inputs, outputs, items, model title */
#define ORVAN_UNITS_CHARS 20       /* units of inputs and outputs */
#define ORVAN_PREFIX_CHARS 20      /* model file prefix, table-file prefix */
#define ORVAN_DESCRIPTION_CHARS 80 /* model description lines */
#define ORVAN_DATE_CHARS 26        /* model and data dates */
#define ORVAN_ERROR_CHARS 79       /* error texts */
#define ORVAN_WARNING_CHARS 80     /* warning texts */

#define ORVAN_NAME_SIZE (ORVAN_NAME_CHARS + 1)
#define ORVAN_UNITS_SIZE (ORVAN_UNITS_CHARS + 1)
#define ORVAN_PREFIX_SIZE (ORVAN_PREFIX_CHARS + 1)
#define ORVAN_DESCRIPTION_SIZE (ORVAN_DESCRIPTION_CHARS + 1)
#define ORVAN_DATE_SIZE (ORVAN_DATE_CHARS + 1)
#define ORVAN_ERROR_SIZE (ORVAN_ERROR_CHARS + 1)
#define ORVAN_WARNING_SIZE (ORVAN_WARNING_CHARS + 1)

/* A function's result. */
typedef int16_t ORVAN_status;

/* The status codes. Any other value a model returns from a calculation passes
   through ORVAN_calc unchanged. */
enum ORVAN_status_code {
    ORVAN_SOLVED_BY_ITERATION = 1,     /* a stepped iterated input gave a solution */
    ORVAN_OK = 0,                      /* success */
    ORVAN_FAILURE = -1,                /* general failure */
    ORVAN_CALC_OUT_OF_RANGE = -21,     /* calculator argument out of range */
    ORVAN_CALC_UNKNOWN_SELECTOR = -22, /* calculator selector unknown */
    ORVAN_CALC_OUT_OF_ORDER = -23,     /* calculator value negative or out of order */
    ORVAN_MODEL_TOO_NEW = -24,         /* model file version too new */
    ORVAN_DATA_NEWER = -25,            /* table data newer than the model file */
    ORVAN_NO_ITERATED_SOLUTION = -26,  /* no stepped input value gave a solution */
    ORVAN_NO_AIRCRAFT = -27,           /* no current aircraft, or aircraft id unknown */
    ORVAN_NO_MODE = -28,               /* the current aircraft has no current mode */
    ORVAN_BAD_INDEX = -29,             /* index outside 0 to count - 1 */
    ORVAN_UNKNOWN_ID = -30,            /* mode, input or output id unknown */
    ORVAN_UNKNOWN_MODEL = -31,         /* model id unknown */
    ORVAN_UNKNOWN_MODE = -32,          /* mode id unknown */
    ORVAN_UNKNOWN_ITEM = -33,          /* enumeration item unknown */
    ORVAN_WRONG_INPUT_TYPE = -34,      /* input not of the type asked */
    ORVAN_WRONG_OUTPUT_TYPE = -35,     /* output not of the type asked */
    ORVAN_MODEL_ANSWERED_106 = -36,    /* the model answered 106 and iteration did not help */
    ORVAN_DAMAGED_MODEL_FILE = -37,    /* the model file's body is cut short or damaged */
    ORVAN_STEPS_DID_NOT_END = -38,     /* a step program did not end */
    ORVAN_INPUT_NOT_FINITE = -39,      /* an input holds no finite number, or a number its
                                          type refuses: an enumeration's that is none of
                                          its items, an integer's outside its limits or
                                          (but on a parametric aircraft) not whole */
    ORVAN_OUTPUT_NOT_FINITE = -40,     /* the model left an output that is no finite number */
    ORVAN_MODEL_REPORTED_ERROR = -41,  /* a plug-in answered success with an error text */
    ORVAN_NO_CANDIDATE = -100,         /* no candidate file in the model directory */
    ORVAN_NO_AIR_DATA = -101,          /* the air-data block could not be made */
    ORVAN_BAD_ARGUMENT = -102,         /* null argument, limits out of order, or a step
                                          that is no finite number */
    ORVAN_ALREADY_INITIALIZED = -103,  /* already initialised */
    ORVAN_NOT_INITIALIZED = -104,      /* not initialised */
    ORVAN_FILE_FAILURE = -105,         /* a list or a model file could not be had */
    ORVAN_MODEL_FAILURE = -108,        /* a model failure passed through without iteration */
    ORVAN_EXITING = -109,              /* the process is exiting: the engine takes no call but
                                          those of the exiting thread */
    ORVAN_FORKED_MID_CALL = -110       /* this process was forked while another thread was
                                          inside a call: its engine takes no call */
};

/* Mode categories. */
enum ORVAN_mode_category {
    ORVAN_CLIMB = 0,
    ORVAN_CRUISE = 1,
    ORVAN_DESCENT = 2,
    ORVAN_TAKEOFF = 3,
    ORVAN_LANDING = 4,
    ORVAN_UTILITY = 5,
    ORVAN_HOVER = 6,
    ORVAN_LOITER = 7
};

/* Mode type mask bits. */
#define ORVAN_MANUAL_MODE 1
#define ORVAN_STANDARD_MODE 2
#define ORVAN_CALCULATES_AIRSPEED 4
#define ORVAN_CALCULATES_ALTITUDE 8
#define ORVAN_CALCULATES_ALTITUDE_AND_AIRSPEED 16
#define ORVAN_ALL_MODES 31

/* Input and output types. */
enum ORVAN_input_type {
    ORVAN_REAL = 0,     /* real value with default and limits */
    ORVAN_ENUM_INT = 1, /* enumeration with integer item ids */
    ORVAN_INTEGER = 2,  /* integer value with default and limits */
    ORVAN_ENUM_REAL = 3 /* enumeration with real item values */
};

/* Initialisation and use count. */
ORVAN_API int16_t ORVAN_is_initialized(void);
/* The directory is a plain prefix: the engine names every file as the
   directory followed at once by the file name, so give it with its trailing
   separator ("/data/models/"). Without one, ORVAN_init still answers
   ORVAN_OK but finds no model (ORVAN_get_number_of_models answers 0). */
ORVAN_API ORVAN_status ORVAN_init(const char* directory);
/* The last user's kill closes every aircraft still open; those a client
   leaves open are closed when the process ends or the library is unloaded. */
ORVAN_API ORVAN_status ORVAN_kill(void);
ORVAN_API int16_t ORVAN_Init_Count(int16_t change);

/* Models. */
ORVAN_API int16_t ORVAN_get_number_of_models(void);
ORVAN_API int16_t ORVAN_get_nth_model_id(int16_t n);
ORVAN_API ORVAN_status ORVAN_get_nth_model_file_prefix(int16_t n, char* prefix);
ORVAN_API ORVAN_status ORVAN_get_nth_model_file_prefixes(int16_t n, char* prefix,
                                                         char* table_prefix);
ORVAN_API ORVAN_status ORVAN_get_model_info(int16_t model_id, char* title, char* line1,
                                            char* line2);

/* Aircraft. */
ORVAN_API int16_t ORVAN_open_aircraft(int16_t model_id, int16_t which);
ORVAN_API ORVAN_status ORVAN_close_aircraft(int16_t aircraft_id);
ORVAN_API int16_t ORVAN_get_number_of_aircraft(void);
ORVAN_API int16_t ORVAN_get_nth_aircraft(int16_t n);
ORVAN_API int16_t ORVAN_get_aircraft_model_id(int16_t aircraft_id);
ORVAN_API int16_t ORVAN_get_current_aircraft(void);
ORVAN_API ORVAN_status ORVAN_set_current_aircraft(int16_t aircraft_id);

/* Modes. */
ORVAN_API int16_t ORVAN_get_number_of_modes(int16_t category, int32_t mask);
ORVAN_API int16_t ORVAN_get_nth_mode_id(int16_t category, int32_t mask, int16_t n);
ORVAN_API ORVAN_status ORVAN_get_mode_info(int16_t mode_id, char* name, int16_t* mask);
ORVAN_API int16_t ORVAN_get_new_mode_id(int16_t old_mode_id);
ORVAN_API ORVAN_status ORVAN_set_mode_info(int16_t mode_id, const char* name);
ORVAN_API ORVAN_status ORVAN_turn_mode_off(int16_t mode_id);
ORVAN_API ORVAN_status ORVAN_turn_mode_on(int16_t mode_id);
ORVAN_API int16_t ORVAN_get_current_flight_mode(void);
/* Makes the mode current. On a data-driven aircraft every input and output of
   the mode then starts at ORVAN_UNDEFINED: the caller sets each input before
   ORVAN_calc (the defaults and limits the info functions give are for the
   caller to offer; the engine applies none). A plug-in aircraft's inputs hold
   whatever its plug-in put there. */
ORVAN_API ORVAN_status ORVAN_set_flight_mode(int16_t mode_id);

/* Inputs and their type information. */
ORVAN_API int16_t ORVAN_get_number_of_inputs(void);
ORVAN_API int16_t ORVAN_get_nth_input_id(int16_t n);
ORVAN_API ORVAN_status ORVAN_get_input_info(int16_t input_id, int16_t* type, char* name,
                                            char* units);
ORVAN_API ORVAN_status ORVAN_set_input_info(int16_t input_id, const char* name);
ORVAN_API ORVAN_status ORVAN_get_double_input_info(int16_t input_id, double* minimum,
                                                   double* maximum, double* default_value);
ORVAN_API ORVAN_status ORVAN_set_double_input_info(int16_t input_id, double minimum, double maximum,
                                                   double default_value);
ORVAN_API ORVAN_status ORVAN_get_int_input_info(int16_t input_id, int16_t* minimum,
                                                int16_t* maximum, int16_t* default_value);
ORVAN_API ORVAN_status ORVAN_set_int_input_info(int16_t input_id, int16_t minimum, int16_t maximum,
                                                int16_t default_value);
/* The number of choices and the default: on every aircraft the position of
   the default choice among the choices (0 for the first), not an item id or
   value. The default's id or value is ORVAN_get_nth_input_enum_item_id or
   ORVAN_get_nth_input_enum_double_item_id at that position. A data-driven
   aircraft gives the position its model file holds; a plug-in aircraft
   gives the value of the input's item 0, where the plug-in keeps the
   position (orvan_plugin.h), cut to 16 bits: the low 16 bits of its integer
   part toward zero (2.9 gives 2, NaN 0). The position is the model's and is
   not checked against the count: at one outside 0 to count - 1 the two item
   functions answer ORVAN_BAD_INDEX. ORVAN_set_input_enum_info stores a
   position the same way (on a plug-in aircraft into item 0). */
ORVAN_API ORVAN_status ORVAN_get_input_enum_info(int16_t input_id, int16_t* count,
                                                 int16_t* default_value);
ORVAN_API ORVAN_status ORVAN_set_input_enum_info(int16_t input_id, int16_t default_value);
ORVAN_API int16_t ORVAN_get_nth_input_enum_item_id(int16_t input_id, int16_t n);
ORVAN_API ORVAN_status ORVAN_get_input_enum_item_info(int16_t input_id, int16_t item_id,
                                                      char* label);
ORVAN_API ORVAN_status ORVAN_set_input_enum_item_info(int16_t input_id, int16_t item_id,
                                                      const char* label);
/* Failures come back as the status code in double form. */
ORVAN_API double ORVAN_get_nth_input_enum_double_item_id(int16_t input_id, int16_t n);
ORVAN_API ORVAN_status ORVAN_get_input_enum_double_item_info(int16_t input_id, double item_value,
                                                             char* label);
ORVAN_API ORVAN_status ORVAN_set_input_enum_double_item_info(int16_t input_id, double item_value,
                                                             const char* label);
/* Stores the value as given: no limit, type or item check is made here (a
   real value outside its limits reaches the model, which may fail on it;
   ORVAN_calc refuses, on every aircraft, a value that is no finite number, an
   enumeration value that is none of its items and an integer value outside
   its limits). For an
   enumeration the value is the item id (ORVAN_ENUM_INT) or the item value
   (ORVAN_ENUM_REAL); a value that reads as an item when both are written
   with 15 significant digits (printf's %.15g in the classic locale) is that
   item, so an item kept as the text of its number, 0.333333333333333 for
   1/3, may be sent back as that text's number: ORVAN_calc then sets the
   input to the item's own value, and the model computes with it. */
ORVAN_API ORVAN_status ORVAN_set_input(int16_t input_id, double value);
ORVAN_API ORVAN_status ORVAN_get_input(int16_t input_id, double* value);

/* Iterators: when a calculation fails, each iterated input of the current
   mode is stepped on its own, count times by step from its value, until the
   model succeeds; the inputs in ascending order of their iteration order (any
   order, 0 and below too), inputs of equal order in input order. A step that
   is no finite number (NaN or infinite) is refused with ORVAN_BAD_ARGUMENT,
   the input's iteration left as it was. */
ORVAN_API ORVAN_status ORVAN_mode_iterator_on(int16_t input_id, int16_t order, double step,
                                              int16_t count);
ORVAN_API ORVAN_status ORVAN_mode_iterator_off(int16_t input_id);

/* Calculation of the current mode. Answers ORVAN_OK;
   ORVAN_SOLVED_BY_ITERATION when a stepped input solved it (that input keeps
   its stepped value); ORVAN_NO_ITERATED_SOLUTION (every input back at its
   value), ORVAN_MODEL_ANSWERED_106, ORVAN_MODEL_FAILURE,
   ORVAN_INPUT_NOT_FINITE (any aircraft with an input that is NaN or
   infinite, an enumeration input whose value is none of its items, even at
   15 significant digits (-0.0 is the item 0; see ORVAN_set_input), or an
   integer input whose value lies outside its limits or,
   but on a parametric aircraft, which takes the integer part, is not whole;
   a parametric aircraft keeps, by its own rule, the earlier value of an
   input left ORVAN_UNDEFINED: nothing is calculated or stepped, every output
   of the mode is ORVAN_UNDEFINED, and one error text per such input names
   it, with the value as given),
   ORVAN_OUTPUT_NOT_FINITE (any aircraft whose model answered success, 0 or
   more, with an output of the current mode NaN or infinite: one error text
   per such output names it, after the model's own texts; the outputs keep
   what the model left), ORVAN_MODEL_REPORTED_ERROR (a plug-in model that
   answered success, 0 or more, while its record holds an error text, its
   outputs all finite: the texts and outputs are the model's; warnings alone
   leave a success as it is), ORVAN_UNKNOWN_MODEL, ORVAN_NO_MODE, ORVAN_NO_AIRCRAFT, ORVAN_NOT_INITIALIZED or ORVAN_FAILURE;
   or the model's own code, passed through unchanged: a step-programmed model
   gives the code of its last error (the step and table codes -2 to -20, or a
   code its program sets; ORVAN_get_nth_error_string says what happened), a
   plug-in model whatever its calculate entry point answers (0 or more as it
   is when no error text came with it). Stepping goes by the same rules: a
   stepped trial solves only when its outputs are finite numbers and, on a
   plug-in aircraft, its record holds no error text, and a stepped value is
   refused as an input is (its error text, no run). A model may change the
   current mode while it runs (a step program's jump), so read
   ORVAN_get_current_flight_mode before the outputs. The stepping then goes
   on in the mode the model left current: its iterated inputs are stepped,
   and each stepped trial is checked against the mode it computes (on a
   plug-in aircraft, whose modes each hold their own input values, a trial
   sets the input of the mode it computes; a mode without that input ends
   that input's trials, and a failed search puts back every value a trial
   set). The result is not kept as the last status. */
ORVAN_API ORVAN_status ORVAN_calc(void);

/* Outputs. */
ORVAN_API int16_t ORVAN_get_number_of_outputs(void);
ORVAN_API int16_t ORVAN_get_nth_output_id(int16_t n);
ORVAN_API ORVAN_status ORVAN_get_output_info(int16_t output_id, int16_t* type, char* name,
                                             char* units);
ORVAN_API ORVAN_status ORVAN_set_output_info(int16_t output_id, const char* name);
ORVAN_API ORVAN_status ORVAN_get_output(int16_t output_id, double* value);
ORVAN_API ORVAN_status ORVAN_get_output_enum_item_info(int16_t output_id, int16_t item_id,
                                                       char* label);
ORVAN_API ORVAN_status ORVAN_set_output_enum_item_info(int16_t output_id, int16_t item_id,
                                                       const char* label);
ORVAN_API ORVAN_status ORVAN_get_output_enum_double_item_info(int16_t output_id, double item_value,
                                                              char* label);
ORVAN_API ORVAN_status ORVAN_set_output_enum_double_item_info(int16_t output_id, double item_value,
                                                              const char* label);

/* Errors and warnings of the last calculation. */
ORVAN_API int16_t ORVAN_get_number_of_errors(void);
ORVAN_API ORVAN_status ORVAN_get_nth_error_string(int16_t n, char* text);
ORVAN_API int16_t ORVAN_get_number_of_warnings(void);
/* kind is an ORVAN_WARNING_ value and relation an ORVAN_RELATION_ value
   (orvan_warnings.h); a value that the kind names as an input or output
   holds that input's or output's id, a threshold its value. Plug-in models
   give warnings, and a parametric model one naming each output its cruise
   leaves undefined where one engine cannot hold the condition (kind
   ORVAN_WARNING_NOTE: the power required greater than the power available,
   in per cent, or, where no weight lets one engine hold it, the weight not
   computed and the power available) or where its formulas give a number no
   aircraft has ("<output> NOT COMPUTED: BEYOND THE MODEL'S DATA"), one for
   each real input beyond the limits its mode declares ("<input> BELOW
   DECLARED MINIMUM" or "ABOVE DECLARED MAXIMUM", kind
   ORVAN_WARNING_INPUT_THRESHOLD), and one for each limit its condition
   passes, "<quantity> ABOVE <limit>" (relation ORVAN_RELATION_GREATER, the
   quantity first; the limit by its output id where the mode shows it, else
   as a threshold): an airspeed above the never-exceed speed, the stall
   limit speed or the maximum speed with every engine, a power required in
   cruise or hover above the power available; past a
   data-driven aircraft's warnings (a step-programmed model gives none) this
   answers ORVAN_FAILURE with kind and relation -1 and both values
   ORVAN_UNDEFINED. */
ORVAN_API ORVAN_status ORVAN_get_nth_warning(int16_t n, int32_t* kind, char* text,
                                             double* first_value, int32_t* relation,
                                             double* second_value);

/* Version information. */
ORVAN_API double ORVAN_icd_version(void);
ORVAN_API ORVAN_status ORVAN_show_version_info(int16_t model_id, double* model_version,
                                               double* data_version, char* model_date,
                                               char* data_date);

/* Calculators. They need no initialised engine and leave the last-status
   word alone. Unless a function says otherwise, speeds are in knots, angles
   and positions in degrees (latitude positive north; longitude positive west,
   or positive east in the _standard forms), distances in nautical miles,
   altitudes in feet and temperatures in degrees Celsius. Each returns 0 on
   success or a negative status code. Every one returns ORVAN_BAD_ARGUMENT,
   writing nothing, when one of its result pointers is null. An argument no
   aircraft or place can have is refused next, nothing written: a latitude
   beyond 90 degrees north or south, and a negative airspeed, ground speed,
   Mach number, fuel flow, fuel amount, specific range, time or altimeter
   setting, answer ORVAN_CALC_OUT_OF_RANGE (a negative wind speed and a
   negative DME distance answer as their functions say). Any finite
   longitude is an angle, whatever turns it holds. No success holds a
   negative distance or time (two points at one pole are 0 apart); the unit
   conversions convert signed values. A success holds only finite numbers:
   where the arguments lie beyond what a calculator can give a finite number
   for (a temperature at or below absolute zero, an altitude above the
   standard atmosphere's last layer at 278,385.8 ft, a quotient too large for
   a double, and the like), it returns ORVAN_CALC_OUT_OF_RANGE with its
   results ORVAN_UNDEFINED. Otherwise a calculator without a failure of its
   own returns 0. */

/* Speed kinds of ORVAN_convert_airspeed. */
#define ORVAN_TRUE_AIRSPEED 1
#define ORVAN_CALIBRATED_AIRSPEED 2
#define ORVAN_MACH 3
#define ORVAN_KIND5_AIRSPEED 5

/* Selectors of the turn calculators. */
#define ORVAN_TURN_BY_BANK 1        /* the value is a bank angle in degrees */
#define ORVAN_TURN_BY_LOAD_FACTOR 2 /* the value is a load factor */

/* Airspeed, atmosphere and temperature. */
/* ORVAN_CALC_OUT_OF_RANGE, the result untouched, when either kind is not a
   speed kind above or the value is negative; Mach numbers plain, other
   speeds in knots. */
ORVAN_API ORVAN_status ORVAN_convert_airspeed(int16_t from_kind, double value, int16_t to_kind,
                                              double* result, double altitude, double deviation);
/* The deviation from the standard temperature in degrees Celsius; the
   density altitude in feet. */
ORVAN_API ORVAN_status ORVAN_calc_density_alt(double pressure_altitude, double deviation,
                                              double* density_altitude);
/* The density ratio, a plain number (1 at sea level, 15 degC). Above the
   tropopause this and ORVAN_calc_pressure_altitude follow the standard
   atmosphere's upper layers (the isothermal layer to 65,616.8 ft, then the
   layers above it). */
ORVAN_API ORVAN_status ORVAN_calc_density_ratio(double altitude, double temperature,
                                                double* density_ratio);
/* The pressure altitude in feet. */
ORVAN_API ORVAN_status ORVAN_calc_pressure_altitude(double density_altitude, double temperature,
                                                    double* pressure_altitude);
ORVAN_API ORVAN_status ORVAN_std_temp_at_altitude(double altitude, double* temperature);
ORVAN_API ORVAN_status ORVAN_temp_at_altitude(double altitude1, double temperature1,
                                              double altitude2, double* temperature2);
ORVAN_API ORVAN_status ORVAN_F_to_C(double fahrenheit, double* celsius);
ORVAN_API ORVAN_status ORVAN_C_to_F(double celsius, double* fahrenheit);
/* The relative humidity in percent (100 at most). */
ORVAN_API ORVAN_status CLC_rel_humidity(double temperature, double dew_point, double* humidity);
/* The altimeter setting in inches of mercury (a negative one is
   ORVAN_CALC_OUT_OF_RANGE, nothing written); the altitude in feet. */
ORVAN_API ORVAN_status ORVAN_calc_lowest_flight_level(double altimeter_setting, double* altitude);
/* The elevation and both levels in feet (the temperature falling 2 and 1.5
   degC per 1000 ft). */
ORVAN_API ORVAN_status ORVAN_calc_freeze_level(double temperature, double elevation, double* level1,
                                               double* level2);

/* Winds, climb and turns. A negative airspeed, ground speed or speed is
   ORVAN_CALC_OUT_OF_RANGE and a negative wind speed ORVAN_CALC_OUT_OF_ORDER,
   nothing written. So is, in ORVAN_gs_to_tas, a wind from behind faster than
   the ground speed (the aircraft would fly backwards through the air). The
   range factor, which also refuses as out of range an airspeed below 1 and
   a headwind that leaves no way forward (a negative factor), is ORVAN_UNDEFINED
   on each of these.
   ORVAN_FAILURE, the results it concerns set to ORVAN_UNDEFINED: a ground
   speed that comes out zero; a negative distance (angle and rate) or no speed
   (rate) in the climb; a bank outside [1, 90) or a load factor of 1 or less
   in the turns. An unknown turn selector is ORVAN_CALC_UNKNOWN_SELECTOR, the
   result ORVAN_UNDEFINED. */
/* Headwind (negative for a tailwind) and crosswind (positive for a wind from
   the left) in knots, not rounded. */
ORVAN_API ORVAN_status ORVAN_calc_wind_components(double course, double wind_direction,
                                                  double wind_speed, double* headwind,
                                                  double* crosswind);
/* The ground speed (or true airspeed) in whole knots; the correction is the
   angle between course and heading in degrees, not signed. */
ORVAN_API ORVAN_status ORVAN_tas_to_gs(double true_airspeed, double course, double wind_direction,
                                       double wind_speed, double* ground_speed, double* correction);
ORVAN_API ORVAN_status ORVAN_gs_to_tas(double ground_speed, double course, double wind_direction,
                                       double wind_speed, double* true_airspeed,
                                       double* correction);
/* The ground-speed factor, a plain number; the speeds in any one unit. */
ORVAN_API ORVAN_status ORVAN_calc_range_factor(double course, double true_airspeed,
                                               double wind_direction, double wind_speed,
                                               double* factor);
/* The flight-path angle in degrees and the rate in feet per minute. */
ORVAN_API ORVAN_status ORVAN_calc_climb_descent_rate(double altitude1, double altitude2,
                                                     double speed, double distance, double* angle,
                                                     double* rate);
/* The radius in feet, not nautical miles. */
ORVAN_API ORVAN_status ORVAN_calc_turn_radius(double speed, double value, int16_t selector,
                                              double* radius);
/* The rate in degrees per second. */
ORVAN_API ORVAN_status ORVAN_calc_turn_rate(double speed, double value, int16_t selector,
                                            double* rate);

/* Navigation. Courses come back in (0, 360], the TACAN cut's in [0, 360];
   variations are degrees (the integer forms whole degrees, the _double forms
   cut to tenths). A latitude beyond 90 degrees is ORVAN_CALC_OUT_OF_RANGE
   and a negative DME distance ORVAN_FAILURE, nothing written. Distances are
   never negative; a rhumb line to or from a pole runs along the meridian. */
ORVAN_API ORVAN_status ORVAN_calc_great_circle(double latitude1, double longitude1,
                                               double latitude2, double longitude2,
                                               double* distance, double* course);
ORVAN_API ORVAN_status ORVAN_calc_reciprocal_angle(double latitude1, double longitude1,
                                                   double latitude2, double longitude2,
                                                   double* course);
ORVAN_API ORVAN_status ORVAN_calc_rhumbline(double latitude1, double longitude1, double latitude2,
                                            double longitude2, double* distance, double* course);
ORVAN_API ORVAN_status ORVAN_calc_radial_dme(double station_latitude, double station_longitude,
                                             double bearing, double distance, int16_t variation,
                                             double* latitude, double* longitude);
ORVAN_API ORVAN_status ORVAN_calc_radial_dme_double(double station_latitude,
                                                    double station_longitude, double bearing,
                                                    double distance, double variation,
                                                    double* latitude, double* longitude);
ORVAN_API ORVAN_status ORVAN_calc_tacan_cut(double latitude1, double longitude1, int16_t variation,
                                            double latitude2, double longitude2, double* course,
                                            double* distance);
ORVAN_API ORVAN_status ORVAN_calc_tacan_cut_double(double latitude1, double longitude1,
                                                   double variation, double latitude2,
                                                   double longitude2, double* course,
                                                   double* distance);
ORVAN_API ORVAN_status ORVAN_calc_great_circle_standard(double latitude1, double longitude1,
                                                        double latitude2, double longitude2,
                                                        double* distance, double* course);
ORVAN_API ORVAN_status ORVAN_calc_reciprocal_angle_standard(double latitude1, double longitude1,
                                                            double latitude2, double longitude2,
                                                            double* course);
ORVAN_API ORVAN_status ORVAN_calc_rhumbline_standard(double latitude1, double longitude1,
                                                     double latitude2, double longitude2,
                                                     double* distance, double* course);
ORVAN_API ORVAN_status ORVAN_calc_radial_dme_standard(double station_latitude,
                                                      double station_longitude, double bearing,
                                                      double distance, int16_t variation,
                                                      double* latitude, double* longitude);
ORVAN_API ORVAN_status ORVAN_calc_radial_dme_standard_double(double station_latitude,
                                                             double station_longitude,
                                                             double bearing, double distance,
                                                             double variation, double* latitude,
                                                             double* longitude);
ORVAN_API ORVAN_status ORVAN_calc_tacan_cut_standard(double latitude1, double longitude1,
                                                     int16_t variation, double latitude2,
                                                     double longitude2, double* course,
                                                     double* distance);
ORVAN_API ORVAN_status ORVAN_calc_tacan_cut_standard_double(double latitude1, double longitude1,
                                                            double variation, double latitude2,
                                                            double longitude2, double* course,
                                                            double* distance);

/* Units. */
ORVAN_API ORVAN_status ORVAN_meters_to_feet(double meters, double* feet);
ORVAN_API ORVAN_status ORVAN_feet_to_meters(double feet, double* meters);
ORVAN_API ORVAN_status ORVAN_kilometer_to_nautical_mile(double kilometers, double* nautical_miles);
ORVAN_API ORVAN_status ORVAN_nautical_mile_to_kilometer(double nautical_miles, double* kilometers);
ORVAN_API ORVAN_status ORVAN_kilometer_to_statute_mile(double kilometers, double* statute_miles);
ORVAN_API ORVAN_status ORVAN_statute_mile_to_kilometer(double statute_miles, double* kilometers);
ORVAN_API ORVAN_status ORVAN_nautical_mile_to_statute_mile(double nautical_miles,
                                                           double* statute_miles);
ORVAN_API ORVAN_status ORVAN_statute_mile_to_nautical_mile(double statute_miles,
                                                           double* nautical_miles);

/* Fuel, in any consistent units (fuel flow = speed / specific range). A
   negative speed, fuel flow, specific range or amount, and in
   ORVAN_calc_fuel_transferred a negative rate or time, is
   ORVAN_CALC_OUT_OF_RANGE, nothing written; a transfer over no time or at no
   rate (or a negative one) is 0. */
ORVAN_API ORVAN_status ORVAN_specific_range_to_fuel_flow(double specific_range, double speed,
                                                         double* fuel_flow);
ORVAN_API ORVAN_status ORVAN_fuel_flow_to_specific_range(double fuel_flow, double speed,
                                                         double* specific_range);
ORVAN_API ORVAN_status ORVAN_calc_transfer_time(double amount, double rate, double* time);
ORVAN_API ORVAN_status ORVAN_calc_transfer_rate(double amount, double time, double* rate);
ORVAN_API ORVAN_status ORVAN_calc_fuel_transferred(double rate, double time, double* amount);

#ifdef __cplusplus
}
#endif

#endif
