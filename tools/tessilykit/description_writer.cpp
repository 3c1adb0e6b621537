/*
 * Serialises a model description by walking its modes, and within each its inputs and then its
 * outputs, into one emitter of the chosen byte order. Records vary in length, so each count or
 * type is written before the data it governs. The whole image is built in memory before the file
 * is opened, so a description that cannot be encoded throws while an existing file is still
 * untouched.
 */
#include "tessilykit/description_writer.h"

#include <fstream>
#include <stdexcept>

namespace tessilykit {

namespace {

constexpr std::size_t kHeaderTextWidth = 26;
constexpr std::size_t kNameWidth = 40;
constexpr std::size_t kUnitsWidth = 20;
constexpr std::size_t kDescriptionWidth = 80;
constexpr std::size_t kHeaderReserveWidth = 1024;
constexpr std::size_t kModeReserveWidth = 512;

bool is_list(std::int16_t type) {
    return type == kChoiceIds || type == kChoiceValues;
}

// Counts are signed 16-bit in the file; 32768 would turn negative, so it throws instead.
std::int16_t count(std::size_t n) {
    if (n > 32767) throw std::length_error("too many records for a 16-bit count");
    return static_cast<std::int16_t>(n);
}

void put_choices(modelkit::ByteEmitter& out, const std::vector<Choice>& choices) {
    out.put_short(count(choices.size()));
    for (const Choice& choice : choices) {
        out.put_double(choice.value);
        out.put_text(choice.label, kNameWidth);
    }
}

// The type fixes the layout of what follows it: three doubles for a real, three shorts for a whole
// number, a double and the choices for a list. Another type ends the record there.
void put_input(modelkit::ByteEmitter& out, const Input& input) {
    out.put_short(input.id);
    out.put_text(input.name, kNameWidth);
    out.put_text(input.units, kUnitsWidth);
    out.put_short(input.type);
    if (input.type == kReal) {
        out.put_double(input.defaultValue);
        out.put_double(input.minimum);
        out.put_double(input.maximum);
    } else if (input.type == kWhole) {
        // The cast drops any fraction, 2.7 becoming 2, and the values must lie within the 16-bit
        // range for the conversion to be defined.
        out.put_short(static_cast<std::int16_t>(input.defaultValue));
        out.put_short(static_cast<std::int16_t>(input.minimum));
        out.put_short(static_cast<std::int16_t>(input.maximum));
    } else if (is_list(input.type)) {
        out.put_double(input.defaultValue);
        put_choices(out, input.choices);
    }
}

void put_output(modelkit::ByteEmitter& out, const Output& output) {
    out.put_short(output.id);
    out.put_text(output.name, kNameWidth);
    out.put_text(output.units, kUnitsWidth);
    out.put_short(output.type);
    // Outputs have no default or range, so those of other types end with the type.
    if (is_list(output.type)) put_choices(out, output.choices);
}

void put_mode(modelkit::ByteEmitter& out, const Mode& mode) {
    out.put_short(mode.id);
    out.put_short(mode.category);
    out.put_text(mode.name, kNameWidth);
    out.put_short(mode.typeMask);
    out.put_char(mode.switchedOn);
    out.put_zeros(kModeReserveWidth);
    out.put_short(count(mode.inputs.size()));
    for (const Input& input : mode.inputs) put_input(out, input);
    out.put_short(count(mode.outputs.size()));
    for (const Output& output : mode.outputs) put_output(out, output);
}

}  // namespace

std::vector<std::uint8_t> description_bytes(const Description& description,
                                            modelkit::ByteOrder order) {
    modelkit::ByteEmitter out(order);
    out.put_creator();
    out.put_text(description.headerText, kHeaderTextWidth);
    out.put_double(description.headerNumber);
    out.put_short(description.headerValue);
    out.put_text(description.modelName, kNameWidth);
    out.put_text(description.modelDescription, kDescriptionWidth);
    // The mode count stands before the reserved block, and the modes themselves start behind it.
    out.put_short(count(description.modes.size()));
    out.put_zeros(kHeaderReserveWidth);
    for (const Mode& mode : description.modes) put_mode(out, mode);
    return out.bytes();
}

void write_description(const Description& description, const std::filesystem::path& path,
                       modelkit::ByteOrder order) {
    const std::vector<std::uint8_t> bytes = description_bytes(description, order);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // One test covers opening and writing: a failed open sets the stream's fail state, and the
    // write then does nothing.
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace tessilykit
