// The look-ups both aircraft views make among the current mode's inputs and
// outputs, written once over a small record-access type of each view: the
// engine's definitions for a data-driven aircraft, the plug-in's entries for
// a plug-in aircraft. An Access offers
//   input(id, status), output(id, status): the record of that id in the
//     current mode; null, with status no_mode or unknown_id, otherwise;
//   choice(record, key): the enumeration item (of type Item) of the record
//     with that key, or null.
// Both kinds of record number their types as InputType does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "aircraft_view.h"
#include "records.h"

namespace orvan {

inline bool is_enum_type(std::int16_t type) {
    return type == static_cast<std::int16_t>(InputType::enum_int) ||
           type == static_cast<std::int16_t>(InputType::enum_real);
}

// True when n indexes a list of size entries.
inline bool within(std::int16_t n, std::size_t size) {
    return n >= 0 && static_cast<std::size_t>(n) < size;
}

inline AircraftStatus wrong_type(Side side) {
    return side == Side::input ? AircraftStatus::wrong_input_type
                               : AircraftStatus::wrong_output_type;
}

// Runs use on the input or output record of that id; the lookup's status
// when there is none.
template <typename Access, typename Use>
AircraftStatus on_input_or_output(const Access& access, Side side, std::int16_t id, Use&& use) {
    AircraftStatus status = AircraftStatus::ok;
    if (side == Side::input) {
        auto* input = access.input(id, status);
        if (input == nullptr) return status;
        use(*input);
    } else {
        auto* output = access.output(id, status);
        if (output == nullptr) return status;
        use(*output);
    }
    return AircraftStatus::ok;
}

// The input of that id when accept takes its type; else null, with the
// lookup's or the wrong-type status.
template <typename Access, typename Accept>
auto* input_of_type(const Access& access, std::int16_t id, AircraftStatus& status, Accept accept) {
    auto* input = access.input(id, status);
    if (input != nullptr && !accept(input->type)) {
        status = AircraftStatus::wrong_input_type;
        input = nullptr;
    }
    return input;
}

template <typename Access>
auto* typed_input(const Access& access, std::int16_t id, InputType type, AircraftStatus& status) {
    return input_of_type(access, id, status, [type](std::int16_t held) {
        return held == static_cast<std::int16_t>(type);
    });
}

template <typename Access>
auto* enum_input(const Access& access, std::int16_t id, AircraftStatus& status) {
    return input_of_type(access, id, status, is_enum_type);
}

// The enumeration item of the input or output of that id named by key: its
// type must be 1 for a key by id, 3 for a key by value. Null, with the
// status, when the record, its type or the item is wrong.
template <typename Access>
auto* item_of(const Access& access, Side side, std::int16_t id, const ItemKey& key,
              AircraftStatus& status) {
    const InputType wanted = key.by_value ? InputType::enum_real : InputType::enum_int;
    typename Access::Item* item = nullptr;
    bool type_wrong = false;
    status = on_input_or_output(access, side, id, [&](auto& record) {
        type_wrong = record.type != static_cast<std::int16_t>(wanted);
        if (!type_wrong) item = access.choice(record, key);
    });
    if (status != AircraftStatus::ok) return item;
    if (type_wrong) {
        status = wrong_type(side);
    } else if (item == nullptr) {
        status = AircraftStatus::unknown_item;
    }
    return item;
}

}  // namespace orvan
