/*
 * Carries values between the engine, the grids and the number editors: numbers and names become
 * cell texts, and cell or typed texts become numbers again. Cell texts pass through Latin-1 both
 * ways, while text typed for an input goes to its reading as UTF-8. Enumerated inputs are read by
 * position first, then by the id or value found there. No state is kept between calls.
 */
#include "calculation/grid_text.h"

#include <algorithm>
#include <cmath>

#include <textconv/text_conversions.h>
#include <textconv/typed_number.h>

#include "binding/engine_api.h"
#include "calculation/flex_grid.h"
#include "shell/shared_state.h"

namespace talvera {

QString Number(double x) { return Latin1(textconv::ShownNumberText(textconv::NumberText(x))); }

double ShownNumber(const QString& text) { return textconv::TypedLeadingNumber(Text(text)); }

QString NameCell(const std::string& name) {
    // The blank comes on top of the kNameChars field, so the name itself starts at the cell's
    // second character.
    std::string cell(1, ' ');
    cell += textconv::FixedText(name, kNameChars);
    return Latin1(cell);
}

double CellNumber(const FlexGrid* grid, int row, int col) {
    return ShownNumber(grid->text(row, col));
}

std::vector<EngineItem> InputItems(EngineApi& engine, short input_id, short type) {
    std::vector<EngineItem> items;
    short count = 0, default_position = 0;
    engine.get_input_enum_info(input_id, count, default_position);
    for (short i = 0; i < count; ++i) {
        EngineItem item{0, {}};
        // Type 1 ids are shorts kept in the double that other types use for item values. A double
        // holds every short exactly, so casting back loses nothing.
        if (type == 1) {
            const short id = engine.get_nth_input_enum_item_id(input_id, i);
            engine.get_input_enum_item_info(input_id, id, item.label);
            item.value = id;
        } else {
            item.value = engine.get_nth_input_enum_double_item_id(input_id, i);
            engine.get_input_enum_double_item_info(input_id, item.value, item.label);
        }
        item.label = FixedField(item.label, kNameChars);
        items.push_back(item);
    }
    return items;
}

InputReading ReadInput(EngineApi& engine, short id, short& type_field) {
    InputReading in;
    // The engine fills the caller's type_field, and the copy in the result selects the calls
    // below. Any type other than 0, 1 and 2 is read as an enumeration of double values.
    engine.get_input_info(id, type_field, in.name, in.units);
    in.type = type_field;
    short count = 0, position = 0;
    switch (in.type) {
        case 0: engine.get_double_input_info(id, in.minimum, in.maximum, in.default_value); break;
        case 2: {
            // The integer call fills shorts, so locals take them before they widen into the double
            // fields.
            short min = 0, max = 0, def = 0;
            engine.get_int_input_info(id, min, max, def);
            in.minimum = min, in.maximum = max, in.default_value = def;
            break;
        }
        case 1:
            engine.get_input_enum_info(id, count, position);
            in.item = engine.get_nth_input_enum_item_id(id, position);
            engine.get_input_enum_item_info(id, static_cast<short>(in.item), in.label);
            break;
        default:
            engine.get_input_enum_info(id, count, position);
            in.item = engine.get_nth_input_enum_double_item_id(id, position);
            engine.get_input_enum_double_item_info(id, in.item, in.label);
            break;
    }
    return in;
}

bool StartsNumber(int code) {
    return (code >= '0' && code <= '9') || code == '-' || code == '.' || code == ',';
}

bool RefusedByNumberEditor(int code) { return code == 13; }

double DefaultStep(double minimum, double maximum, bool integer) {
    const double half = (maximum - minimum) / 2;
    // Limits 0 and 5 give 2.5, or 2 for an integer input. Limits 0 and 1 would round down to 0, so
    // the integer step is raised to 1.
    return integer ? std::max(1.0, std::floor(half)) : half;
}

TypedValue ReadTypedValue(const QString& typed, const std::string& units, bool integer) {
    // Both texts must be in one encoding: a degree sign is one byte in Latin-1 but two in UTF-8,
    // so unconverted units would not match typed ones.
    const textconv::TypedNumber read = textconv::ReadTypedNumber(
        typed.toUtf8().toStdString(), Latin1(units).toUtf8().toStdString());
    // A text without a number gets the windows' own words for it.
    if (read.fault == textconv::TypedFault::NoNumber)
        return {read.value, read.number, "Value must be numeric"};
    if (!read.read())
        return {read.value, read.number, Text(QString::fromUtf8(read.reason.c_str()))};
    // 2.5 differs from its nearest whole number and is refused, while "3.0" passes. The input's
    // limits play no part here.
    if (integer && read.value != std::nearbyint(read.value)) {
        return {read.value, read.number,
                "Value must be a whole number: the input takes whole values only"};
    }
    return {read.value, read.number, std::nullopt};
}

}  // namespace talvera
