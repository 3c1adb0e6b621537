/* The engine library's interface for callers: plain functions over ids,
   scalars and caller-supplied buffers. Every function returns a signed 16-bit
   result: the id or count where it yields one, else 0 for success and a
   negative status code for failure. Texts are copied into caller buffers of
   the fixed sizes below; a text is cut to the field's width and always
   terminated. */
#ifndef ORVAN32_H
#define ORVAN32_H

#include <stdint.h>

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
    ORVAN_NO_CANDIDATE = -100,         /* no candidate file in the model directory */
    ORVAN_NO_AIR_DATA = -101,          /* the air-data block could not be made */
    ORVAN_BAD_ARGUMENT = -102,         /* null argument, or limits out of order */
    ORVAN_ALREADY_INITIALIZED = -103,  /* already initialised */
    ORVAN_NOT_INITIALIZED = -104,      /* not initialised */
    ORVAN_FILE_FAILURE = -105,         /* a list or a model file could not be had */
    ORVAN_MODEL_FAILURE = -108         /* a model failure passed through without iteration */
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
ORVAN_API ORVAN_status ORVAN_init(const char* directory);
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
ORVAN_API ORVAN_status ORVAN_set_input(int16_t input_id, double value);
ORVAN_API ORVAN_status ORVAN_get_input(int16_t input_id, double* value);

/* Iterators. */
ORVAN_API ORVAN_status ORVAN_mode_iterator_on(int16_t input_id, int16_t order, double step,
                                              int16_t count);
ORVAN_API ORVAN_status ORVAN_mode_iterator_off(int16_t input_id);

/* Calculation. */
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
ORVAN_API ORVAN_status ORVAN_get_nth_warning(int16_t n, int32_t* kind, char* text,
                                             double* first_value, int32_t* relation,
                                             double* second_value);

/* Version information. */
ORVAN_API double ORVAN_icd_version(void);
ORVAN_API ORVAN_status ORVAN_show_version_info(int16_t model_id, double* model_version,
                                               double* data_version, char* model_date,
                                               char* data_date);

/* Calculators follow here. */

#ifdef __cplusplus
}
#endif

#endif
