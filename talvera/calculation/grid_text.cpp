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
    engine.get_input_info(id, type_field, in.name, in.units);
    in.type = type_field;
    short count = 0, position = 0;
    switch (in.type) {
        case 0: engine.get_double_input_info(id, in.minimum, in.maximum, in.default_value); break;
        case 2: {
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

bool RefusedByNumberEditor(const QString& text, int code) {
    const bool comma_is_point = textconv::LocaleDecimalSeparator() == ',';
    // Where points group thousands before the decimal comma ("1.000,5"),
    // they pass until the comma: only the commit can tell a number from
    // none, and a dropped key would make another number of it.
    const bool point_groups = comma_is_point && textconv::LocaleGroupsWithAPoint();
    const bool has_point = text.contains('.') || (comma_is_point && text.contains(','));
    switch (code) {
        case 8: return false;
        case 13: return true;
        case '-': return text.contains('-');
        case '.': return point_groups ? text.contains(',') : has_point;
        case ',': return comma_is_point && (point_groups ? text.contains(',') : has_point);
        default: break;
    }
    return !(code >= '0' && code <= '9');
}

double DefaultStep(double minimum, double maximum, bool integer) {
    const double half = (maximum - minimum) / 2;
    return integer ? std::max(1.0, std::floor(half)) : half;
}

std::optional<std::string> TypedValueRefusal(std::string_view typed, double value, bool integer) {
    if (auto reason = textconv::ThousandsPointReason(typed)) return reason;
    if (!std::isfinite(value)) return "Value must be numeric";
    if (integer && value != std::nearbyint(value)) {
        return "Value must be a whole number: the input takes whole values only";
    }
    return std::nullopt;
}

}  // namespace talvera
