// The records of a data-driven aircraft: what its model file holds (model
// information, constants, flight modes with their inputs, outputs and steps)
// and the input and output values of its current mode. Plain values; the
// readers and writers of their file forms are in record_io.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fixed_text.h"

namespace orvan {

using NameText = FixedText<40>;
using UnitsText = FixedText<20>;
using PrefixText = FixedText<20>;
using DescriptionText = FixedText<80>;

// How an input (or output) takes its value. Records keep the type as the
// 16-bit number the file holds, so that types this system does not know
// survive a read and write.
enum class InputType : std::int16_t {
    real = 0,       // real value with limits and default
    enum_int = 1,   // enumeration whose items are named by integer ids
    integer = 2,    // integer value with limits and default
    enum_real = 3,  // enumeration whose items carry real values
};

// An input's value while its mode is current.
struct InputValue {
    std::uint16_t id = 0;
    double value = 0.0;

    friend bool operator==(const InputValue&, const InputValue&) = default;
};

// An output's value while its mode is current.
struct OutputValue {
    std::uint16_t id = 0;
    double value = 0.0;

    friend bool operator==(const OutputValue&, const OutputValue&) = default;
};

struct AircraftConstant {
    std::uint16_t id = 0;
    double value = 0.0;

    friend bool operator==(const AircraftConstant&, const AircraftConstant&) = default;
};

// One choice of an enumerated input or output: an integer item uses the id,
// a real item the value.
struct EnumItem {
    double value = 0.0;
    std::uint16_t id = 0;
    NameText label;

    friend bool operator==(const EnumItem&, const EnumItem&) = default;
};

struct ModeDescriptor {
    std::int16_t category = 0;
    NameText name;
    std::int16_t type_mask = 0;
    std::int16_t old_mode_id = 0;
    bool enabled = false;

    friend bool operator==(const ModeDescriptor&, const ModeDescriptor&) = default;
};

// What a mode's input is, with its limits, default and iteration settings.
// Which of the integer, real and enumeration fields apply depends on type.
struct InputDefinition {
    NameText name;
    UnitsText units;
    bool iterate = false;
    std::int16_t iterate_order = 0;
    double iterate_step = 0.0;
    std::int16_t iterate_count = 0;  // set by the mode iterators; not in the file
    std::int16_t type = 0;           // an InputType, or a type kept as read
    std::int16_t integer_minimum = 0;
    std::int16_t integer_maximum = 0;
    std::int16_t integer_default = 0;
    double real_minimum = 0.0;
    double real_maximum = 0.0;
    double real_default = 0.0;
    std::int16_t enum_default = 0;
    std::vector<EnumItem> items;

    friend bool operator==(const InputDefinition&, const InputDefinition&) = default;
};

struct InputDefinitionEntry {
    std::uint16_t id = 0;
    InputDefinition definition;

    friend bool operator==(const InputDefinitionEntry&, const InputDefinitionEntry&) = default;
};

struct OutputDefinition {
    NameText name;
    UnitsText units;
    std::int16_t type = 0;  // an InputType, or a type kept as read
    std::vector<EnumItem> items;

    friend bool operator==(const OutputDefinition&, const OutputDefinition&) = default;
};

struct OutputDefinitionEntry {
    std::uint16_t id = 0;
    OutputDefinition definition;

    friend bool operator==(const OutputDefinitionEntry&, const OutputDefinitionEntry&) = default;
};

// One step of a step-programmed mode: fourteen 16-bit fields.
struct StepRecord {
    static constexpr std::size_t field_count = 14;
    std::array<std::int16_t, field_count> fields{};

    friend bool operator==(const StepRecord&, const StepRecord&) = default;
};

struct FlightMode {
    std::uint16_t id = 0;
    ModeDescriptor descriptor;
    std::vector<InputDefinitionEntry> inputs;
    std::vector<OutputDefinitionEntry> outputs;
    std::vector<StepRecord> steps;

    friend bool operator==(const FlightMode&, const FlightMode&) = default;
};

// The side files a model names by prefix, in the order of the prefix fields.
enum class ModelFilePrefix : std::size_t {
    polyindex = 0,  // ".pxf" table file; the parametric ".xpt" data file
    equation = 1,   // ".pyf" table file; the parametric ".cfg" configuration
    index = 2,      // ".pnx" table file
    limit = 3,      // ".plm" table file
};

struct ModelInfo {
    static constexpr std::size_t prefix_count = 4;
    static constexpr std::size_t description_count = 2;

    NameText title;
    std::array<PrefixText, prefix_count> prefixes;
    std::array<DescriptionText, description_count> descriptions;
    std::int16_t value = 0;

    // Files pad these with blanks; callers want the text alone.
    std::string_view prefix(ModelFilePrefix which) const;
    std::string_view description(std::size_t line) const;

    friend bool operator==(const ModelInfo&, const ModelInfo&) = default;
};

}  // namespace orvan
