// Leaves the engine library as a fresh process finds it, whatever a test's
// initialisations left: every user released, then one more for ORVAN_kill to
// remove as the last, so the kill tears the engine down.
#pragma once

#include "orvan32.h"

namespace test_support {

inline void release_engine() {
    while (ORVAN_Init_Count(0) > 0) {
    }
    ORVAN_Init_Count(1);
    ORVAN_kill();
}

}  // namespace test_support
