/* The kinds and relations of the warnings a model records with a
   calculation, which callers read back with ORVAN_get_nth_warning. Shared by
   the caller's header (orvan32.h) and the plug-in contract (orvan_plugin.h);
   the engine passes a plug-in's warnings on without reading them. */
#ifndef ORVAN_WARNINGS_H
#define ORVAN_WARNINGS_H

/* Warning kinds: what the two values compare. */
#define ORVAN_WARNING_NOTE 0             /* a plain note; the values mean nothing */
#define ORVAN_WARNING_OUTPUT_OUTPUT 1    /* an output against another output */
#define ORVAN_WARNING_OUTPUT_THRESHOLD 2 /* an output against a threshold */
#define ORVAN_WARNING_INPUT_OUTPUT 3     /* an input against an output */
#define ORVAN_WARNING_INPUT_THRESHOLD 4  /* an input against a threshold */
#define ORVAN_WARNING_INPUT_INPUT 5      /* an input against another input */

/* Relations between the first and the second value. */
#define ORVAN_RELATION_LESS 1                /* first < second */
#define ORVAN_RELATION_LESS_EQUAL 2          /* first <= second */
#define ORVAN_RELATION_EQUAL 3               /* first = second */
#define ORVAN_RELATION_GREATER 4             /* first > second */
#define ORVAN_RELATION_GREATER_EQUAL 5       /* first >= second */
#define ORVAN_RELATION_NOT_EQUAL 6           /* first <> second */
#define ORVAN_RELATION_FIRST_NOT_COMPUTED 7  /* the first value could not be computed */
#define ORVAN_RELATION_SECOND_NOT_COMPUTED 8 /* the second value could not be computed */

#endif
