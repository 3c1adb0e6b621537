/*
 * Turns model-file records into structs and back, field by field in the same order both ways. A
 * public read goes through read_whole, which runs the matching fill on a fresh object and moves it
 * to the caller only on success. Nested records call fill directly, so one failure inside drops
 * the outermost record. Counted lists go through fill_elements, which checks the count against the
 * bytes left before it reserves memory. The write overloads mirror the fills, and item_form tells
 * both sides which types carry items, so a change of layout has to be made in both halves.
 */
#include "record_io.h"

#include <cassert>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace orvan {

namespace {

// Smallest file forms (bytes) of the elements behind a count.
constexpr std::int64_t integer_item_file_bytes = 42;
// A double of 8 bytes and a label of 40; the integer form has a 2-byte id in place of the double,
// hence 42.
constexpr std::int64_t real_item_file_bytes = 48;
// Id 2, name 40, units 20, iterate 1, order 2, step 8 and type 2 make 75. A figure above the true
// minimum would refuse valid files.
constexpr std::int64_t input_entry_min_file_bytes = 75;   // id and a head of unknown type
// Id 2, name 40, units 20 and type 2 make 64.
constexpr std::int64_t output_entry_min_file_bytes = 64;  // id and a head without items

// Empty for a type without items, unknown numbers included. Casting an unlisted number is well
// defined because InputType has a fixed underlying type.
std::optional<ItemForm> item_form(std::int16_t type) {
    switch (static_cast<InputType>(type)) {
        case InputType::enum_int:
            return ItemForm::integer;
        case InputType::enum_real:
            return ItemForm::real;
        default:
            return std::nullopt;
    }
}

std::int64_t item_file_bytes(ItemForm form) {
    return form == ItemForm::integer ? integer_item_file_bytes : real_item_file_bytes;
}

// The fill functions read one record's fields into a fresh record and stop
// at the first refusal; read() below decides whether the caller gets it.

bool fill(RecordReader& reader, AircraftConstant& constant) {
    // The file field is signed and the id unsigned; the cast keeps the 16 bits, so a stored -150
    // becomes 65386 and the writer's cast turns it back.
    constant.id = static_cast<std::uint16_t>(reader.read_short());
    constant.value = reader.read_double();
    // Reads past the end yield zeros instead of stopping, and the reader remembers it, so one
    // check after the last field covers them all.
    return !reader.truncated();
}

// The file holds either the id or the value; the other one keeps the zero of the fresh item.
bool fill(RecordReader& reader, EnumItem& item, ItemForm form) {
    if (form == ItemForm::integer) {
        item.id = static_cast<std::uint16_t>(reader.read_short());
    } else {
        item.value = reader.read_double();
    }
    reader.read_text(item.label);
    return !reader.truncated();
}

bool fill(RecordReader& reader, ModeDescriptor& descriptor) {
    descriptor.category = reader.read_short();
    reader.read_text(descriptor.name);
    descriptor.type_mask = reader.read_short();
    descriptor.old_mode_id = reader.read_short();
    descriptor.enabled = reader.read_boolean();
    return !reader.truncated();
}

// Fourteen shorts of 2 bytes make the 28 of step_record_file_bytes, which bounds the step count of
// a flight mode.
bool fill(RecordReader& reader, StepRecord& step) {
    for (std::int16_t& field : step.fields) field = reader.read_short();
    return !reader.truncated();
}

bool fill(RecordReader& reader, ModelInfo& info) {
    reader.read_text(info.title);
    for (PrefixText& prefix : info.prefixes) reader.read_text(prefix);
    for (DescriptionText& line : info.descriptions) reader.read_text(line);
    info.value = reader.read_short();
    return !reader.truncated();
}

// A count, then that many elements. A count the rest of the file cannot hold
// (each element taking at least element_bytes) is refused before anything is
// made for it.
template <typename T, typename FillOne>
bool fill_elements(RecordReader& reader, std::vector<T>& elements, std::int64_t element_bytes,
                   FillOne fill_one) {
    const std::int16_t count = reader.read_short();
    // A missing count can read as zero, which can_hold would accept as an empty list, so
    // truncation is tested as well. With 100 bytes left, two items of 42 bytes (84) pass and three
    // (126) are refused.
    if (reader.truncated() || !reader.can_hold(count, element_bytes)) return false;
    // The count is between 0 and 32767 here; a negative one would have become a huge size in this
    // cast.
    elements.reserve(static_cast<std::size_t>(count));
    for (std::int16_t i = 0; i < count; ++i) {
        T element;
        // Elements appended before the failure stay in the vector and go with the fresh record
        // that read_whole drops.
        if (!fill_one(element)) return false;
        elements.push_back(std::move(element));
    }
    return true;
}

bool fill_items(RecordReader& reader, std::vector<EnumItem>& items, ItemForm form) {
    return fill_elements(reader, items, item_file_bytes(form),
                         [&](EnumItem& item) { return fill(reader, item, form); });
}

bool fill(RecordReader& reader, InputDefinition& definition) {
    reader.read_text(definition.name);
    reader.read_text(definition.units);
    definition.iterate = reader.read_boolean();
    definition.iterate_order = reader.read_short();
    definition.iterate_step = reader.read_double();
    definition.type = reader.read_short();
    // The type decides what is read next, so a cut-off one has to be refused first: it could read
    // as 0, which is the real type.
    if (reader.truncated()) return false;
    switch (static_cast<InputType>(definition.type)) {
        case InputType::real:
            definition.real_minimum = reader.read_double();
            definition.real_maximum = reader.read_double();
            definition.real_default = reader.read_double();
            break;
        case InputType::integer:
            definition.integer_minimum = reader.read_short();
            definition.integer_maximum = reader.read_short();
            definition.integer_default = reader.read_short();
            break;
        case InputType::enum_int:
        case InputType::enum_real:
            definition.enum_default = reader.read_short();
            // The dereference relies on item_form having a value for both of these cases; an
            // enumeration type added here has to be added there too.
            if (!fill_items(reader, definition.items, *item_form(definition.type))) return false;
            break;
        default:  // a type this system does not know has nothing more in the file
            break;
    }
    return !reader.truncated();
}

bool fill(RecordReader& reader, InputDefinitionEntry& entry) {
    entry.id = static_cast<std::uint16_t>(reader.read_short());
    return fill(reader, entry.definition);
}

bool fill(RecordReader& reader, OutputDefinition& definition) {
    reader.read_text(definition.name);
    reader.read_text(definition.units);
    definition.type = reader.read_short();
    if (reader.truncated()) return false;
    const std::optional<ItemForm> form = item_form(definition.type);
    // Unlike an input, an output has no limits or default in the file, so a type without items
    // ends at the type field.
    if (form && !fill_items(reader, definition.items, *form)) return false;
    return !reader.truncated();
}

bool fill(RecordReader& reader, OutputDefinitionEntry& entry) {
    entry.id = static_cast<std::uint16_t>(reader.read_short());
    return fill(reader, entry.definition);
}

bool fill(RecordReader& reader, FlightMode& mode) {
    mode.id = static_cast<std::uint16_t>(reader.read_short());
    if (!fill(reader, mode.descriptor)) return false;
    const auto fill_input = [&](InputDefinitionEntry& entry) { return fill(reader, entry); };
    const auto fill_output = [&](OutputDefinitionEntry& entry) { return fill(reader, entry); };
    const auto fill_step = [&](StepRecord& step) { return fill(reader, step); };
    // The three lists lie back to back, each behind its own count. The && stops at the first
    // failure, since the stream would then not stand at the next count.
    return fill_elements(reader, mode.inputs, input_entry_min_file_bytes, fill_input) &&
           fill_elements(reader, mode.outputs, output_entry_min_file_bytes, fill_output) &&
           fill_elements(reader, mode.steps, step_record_file_bytes, fill_step);
}

// Builds the record apart and hands it over only when the whole of it read.
template <typename T, typename... Form>
bool read_whole(RecordReader& reader, T& destination, Form... form) {
    // Starting from an empty record also keeps a reused destination from gaining items on top of
    // its old ones, as the fills only append.
    T fresh;
    if (!fill(reader, fresh, form...) || reader.truncated()) return false;
    destination = std::move(fresh);
    return true;
}

void write_count(RecordWriter& writer, std::size_t count) {
    // Only what a file could hold is ever read, so every count fits.
    assert(count <= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()));
    writer.write_short(static_cast<std::int16_t>(count));
}

void write_items(RecordWriter& writer, const std::vector<EnumItem>& items, ItemForm form) {
    write_count(writer, items.size());
    for (const EnumItem& item : items) write(writer, item, form);
}

}  // namespace

bool read(RecordReader& reader, AircraftConstant& constant) {
    return read_whole(reader, constant);
}
bool read(RecordReader& reader, EnumItem& item, ItemForm form) {
    // An item's bytes do not tell which form they have, so the caller's form is passed on through
    // read_whole to the fill.
    return read_whole(reader, item, form);
}
bool read(RecordReader& reader, ModeDescriptor& descriptor) {
    return read_whole(reader, descriptor);
}
bool read(RecordReader& reader, InputDefinition& definition) {
    return read_whole(reader, definition);
}
bool read(RecordReader& reader, InputDefinitionEntry& entry) {
    return read_whole(reader, entry);
}
bool read(RecordReader& reader, OutputDefinition& definition) {
    return read_whole(reader, definition);
}
bool read(RecordReader& reader, OutputDefinitionEntry& entry) {
    return read_whole(reader, entry);
}
bool read(RecordReader& reader, StepRecord& step) {
    return read_whole(reader, step);
}
bool read(RecordReader& reader, FlightMode& mode) {
    return read_whole(reader, mode);
}
bool read(RecordReader& reader, ModelInfo& info) {
    return read_whole(reader, info);
}

// The write overloads return nothing; a caller learns of a failed write from RecordWriter::failed.
void write(RecordWriter& writer, const AircraftConstant& constant) {
    writer.write_short(static_cast<std::int16_t>(constant.id));
    writer.write_double(constant.value);
}

// The form has to be the one used for reading: the two differ by 6 bytes, so a mismatch would
// shift everything after the item.
void write(RecordWriter& writer, const EnumItem& item, ItemForm form) {
    if (form == ItemForm::integer) {
        writer.write_short(static_cast<std::int16_t>(item.id));
    } else {
        writer.write_double(item.value);
    }
    writer.write_text(item.label);
}

void write(RecordWriter& writer, const ModeDescriptor& descriptor) {
    writer.write_short(descriptor.category);
    writer.write_text(descriptor.name);
    writer.write_short(descriptor.type_mask);
    writer.write_short(descriptor.old_mode_id);
    writer.write_boolean(descriptor.enabled);
}

void write(RecordWriter& writer, const InputDefinition& definition) {
    writer.write_text(definition.name);
    writer.write_text(definition.units);
    writer.write_boolean(definition.iterate);
    writer.write_short(definition.iterate_order);
    writer.write_double(definition.iterate_step);
    writer.write_short(definition.type);
    // The cases match those of the fill for inputs; a field written for one type but not read back
    // would displace the rest of the file.
    switch (static_cast<InputType>(definition.type)) {
        case InputType::real:
            writer.write_double(definition.real_minimum);
            writer.write_double(definition.real_maximum);
            writer.write_double(definition.real_default);
            break;
        case InputType::integer:
            writer.write_short(definition.integer_minimum);
            writer.write_short(definition.integer_maximum);
            writer.write_short(definition.integer_default);
            break;
        case InputType::enum_int:
        case InputType::enum_real:
            writer.write_short(definition.enum_default);
            write_items(writer, definition.items, *item_form(definition.type));
            break;
        default:
            break;
    }
}

void write(RecordWriter& writer, const InputDefinitionEntry& entry) {
    writer.write_short(static_cast<std::int16_t>(entry.id));
    write(writer, entry.definition);
}

void write(RecordWriter& writer, const OutputDefinition& definition) {
    writer.write_text(definition.name);
    writer.write_text(definition.units);
    writer.write_short(definition.type);
    // For other types neither items nor a count is written, even if the vector holds some.
    if (const std::optional<ItemForm> form = item_form(definition.type)) {
        write_items(writer, definition.items, *form);
    }
}

void write(RecordWriter& writer, const OutputDefinitionEntry& entry) {
    writer.write_short(static_cast<std::int16_t>(entry.id));
    write(writer, entry.definition);
}

void write(RecordWriter& writer, const StepRecord& step) {
    for (const std::int16_t field : step.fields) writer.write_short(field);
}

// Counts are written for empty lists too, so the smallest mode takes 2 for the id, 47 for the
// descriptor and 6 for three counts: 55 bytes.
void write(RecordWriter& writer, const FlightMode& mode) {
    writer.write_short(static_cast<std::int16_t>(mode.id));
    write(writer, mode.descriptor);
    write_count(writer, mode.inputs.size());
    for (const InputDefinitionEntry& entry : mode.inputs) write(writer, entry);
    write_count(writer, mode.outputs.size());
    for (const OutputDefinitionEntry& entry : mode.outputs) write(writer, entry);
    write_count(writer, mode.steps.size());
    for (const StepRecord& step : mode.steps) write(writer, step);
}

void write(RecordWriter& writer, const ModelInfo& info) {
    writer.write_text(info.title);
    // Both arrays have a fixed size, so no count precedes them.
    for (const PrefixText& prefix : info.prefixes) writer.write_text(prefix);
    for (const DescriptionText& line : info.descriptions) writer.write_text(line);
    writer.write_short(info.value);
}

}  // namespace orvan
