// Plain descriptions of a plug-in model's description file (".mdl"): its
// header texts and its modes with their inputs and outputs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessilykit {

// Input and output types.
inline constexpr std::int16_t kReal = 0;
inline constexpr std::int16_t kChoiceIds = 1;
inline constexpr std::int16_t kWhole = 2;
inline constexpr std::int16_t kChoiceValues = 3;

struct Choice {
    double value = 0.0;
    std::string label;
};

struct Input {
    std::int16_t id = 0;
    std::string name;
    std::string units;
    std::int16_t type = kReal;
    double defaultValue = 0.0;
    double minimum = 0.0;  // range types
    double maximum = 0.0;
    std::vector<Choice> choices;  // list types
};

struct Output {
    std::int16_t id = 0;
    std::string name;
    std::string units;
    std::int16_t type = kReal;
    std::vector<Choice> choices;  // list types
};

struct Mode {
    std::int16_t id = 0;
    std::int16_t category = 0;
    std::string name;
    std::int16_t typeMask = 2;
    char switchedOn = 'T';
    std::vector<Input> inputs;
    std::vector<Output> outputs;
};

struct Description {
    std::string headerText;  // 26 bytes, read by nobody
    double headerNumber = 0.0;
    std::int16_t headerValue = 0;
    std::string modelName;
    std::string modelDescription;
    std::vector<Mode> modes;
};

}  // namespace tessilykit
