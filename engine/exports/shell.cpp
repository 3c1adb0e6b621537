#include "exports/shell.h"

#include <algorithm>

namespace orvan::shell {

std::int16_t begin() {
    EngineState& state = engine();
    state.last_status = ORVAN_FAILURE;
    return state.initialized ? ORVAN_OK : ORVAN_NOT_INITIALIZED;
}

std::int16_t finish(std::int16_t status) {
    engine().last_status = status;
    return status;
}

void copy_text(char* buffer, std::size_t chars, std::string_view text) {
    const std::size_t n = std::min(chars, text.size());
    std::copy_n(text.data(), n, buffer);
    buffer[n] = '\0';
}

std::string_view caller_text(const char* text) {
    return text == nullptr ? std::string_view() : std::string_view(text);
}

AircraftStatus copy_info(AircraftView& view, Side side, std::int16_t id, std::int16_t* type,
                         char* name, char* units) {
    std::int16_t held_type = 0;
    std::string_view name_text;
    std::string_view units_text;
    const AircraftStatus status = view.info(side, id, held_type, name_text, units_text);
    if (status != AircraftStatus::ok) return status;
    *type = held_type;
    copy_text(name, ORVAN_NAME_CHARS, name_text);
    copy_text(units, ORVAN_UNITS_CHARS, units_text);
    return status;
}

}  // namespace orvan::shell
