// The local clock, behind a seam so that tests fix the time.
#pragma once

#include <ctime>

namespace talvera {

struct ClockReading {
    std::tm local{};                     // local date and time, whole seconds
    double seconds_since_midnight = 0;  // with its fraction
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual ClockReading now() = 0;
};

class SystemClock final : public Clock {
  public:
    ClockReading now() override;
};

}  // namespace talvera
