/*
 * Reads the system clock once and derives both the local date and the seconds since midnight from
 * that instant.
 */
#include "shell/clock.h"

#include <chrono>

namespace talvera {

ClockReading SystemClock::now() {
    using namespace std::chrono;
    auto at = system_clock::now();
    std::time_t whole = system_clock::to_time_t(at);
    ClockReading reading;
    localtime_r(&whole, &reading.local);
    double fraction =
        static_cast<double>(duration_cast<milliseconds>(at.time_since_epoch()).count() % 1000) /
        1000.0;
    // At 13:30:15.250 this gives 46800 + 1800 + 15 + 0.25 = 48615.25.
    reading.seconds_since_midnight =
        reading.local.tm_hour * 3600.0 + reading.local.tm_min * 60.0 + reading.local.tm_sec +
        fraction;
    return reading;
}

}  // namespace talvera
