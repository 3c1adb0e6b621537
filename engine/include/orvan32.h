/* The engine library's interface for callers. */
#ifndef ORVAN32_H
#define ORVAN32_H

/* The value of every output before a calculation has set it, of a variable
   that does not exist, and of warning fields that do not exist. */
#define ORVAN_UNDEFINED (-9999.99)

#endif
