// What the aircraft-level exports do with the current aircraft, once for each
// kind of aircraft: a plug-in aircraft works on its calculation record in
// place, a data-driven aircraft on its records. The exports check their
// arguments and the engine, pick the view of the current aircraft and make
// one call; the views answer typed statuses that the shells turn into the
// engine's codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <utility>

#include "aircraft_status.h"

namespace orvan {

struct AircraftRecord;
class PluginAircraft;

// Inputs and outputs share the item exports; they differ in the status for a
// wrong type.
enum class Side { input, output };

// An enumeration item named by its id (type 1) or by its value (type 3).
struct ItemKey {
    bool by_value = false;
    std::int16_t id = 0;
    double value = 0.0;
};

struct WarningRecord {
    std::int32_t kind = 0;
    std::string_view text;
    double first_value = 0.0;
    std::int32_t relation = 0;
    double second_value = 0.0;
    // A stand-in for a warning an aircraft cannot have, handed out with its
    // failure status.
    bool placeholder = false;
};

class AircraftView {
  public:
    virtual ~AircraftView() = default;

    // Modes.
    virtual AircraftNumber mode_count(std::int16_t category, std::int32_t mask) = 0;
    virtual AircraftNumber nth_mode_id(std::int16_t category, std::int32_t mask,
                                       std::int16_t n) = 0;
    virtual AircraftStatus mode_info(std::int16_t mode_id, std::string_view& name,
                                     std::int16_t& mask) = 0;
    virtual AircraftNumber new_mode_id(std::int16_t old_mode_id) = 0;
    virtual AircraftStatus set_mode_name(std::int16_t mode_id, std::string_view name) = 0;
    virtual AircraftStatus set_mode_enabled(std::int16_t mode_id, bool enabled) = 0;
    virtual AircraftNumber current_mode() = 0;
    virtual AircraftStatus set_mode(std::int16_t mode_id) = 0;

    // Inputs and outputs of the current mode.
    virtual AircraftNumber count(Side side) = 0;
    virtual AircraftNumber nth_id(Side side, std::int16_t n) = 0;
    virtual AircraftStatus info(Side side, std::int16_t id, std::int16_t& type,
                                std::string_view& name, std::string_view& units) = 0;
    virtual AircraftStatus set_name(Side side, std::int16_t id, std::string_view name) = 0;
    virtual AircraftStatus value(Side side, std::int16_t id, double& value) = 0;
    virtual AircraftStatus set_input(std::int16_t id, double value) = 0;

    // Limits and defaults of real (type 0) and integer (type 2) inputs.
    virtual AircraftStatus real_limits(std::int16_t id, double& minimum, double& maximum,
                                       double& default_value) = 0;
    virtual AircraftStatus set_real_limits(std::int16_t id, double minimum, double maximum,
                                           double default_value) = 0;
    virtual AircraftStatus integer_limits(std::int16_t id, std::int16_t& minimum,
                                          std::int16_t& maximum, std::int16_t& default_value) = 0;
    virtual AircraftStatus set_integer_limits(std::int16_t id, std::int16_t minimum,
                                              std::int16_t maximum, std::int16_t default_value) = 0;

    // Enumerated inputs (type 1 or 3) and their items.
    virtual AircraftStatus enum_info(std::int16_t id, std::int16_t& count,
                                     std::int16_t& default_value) = 0;
    virtual AircraftStatus set_enum_default(std::int16_t id, std::int16_t default_value) = 0;
    virtual AircraftNumber nth_item_id(std::int16_t id, std::int16_t n) = 0;
    virtual AircraftStatus nth_item_value(std::int16_t id, std::int16_t n, double& value) = 0;
    virtual AircraftStatus item_label(Side side, std::int16_t id, const ItemKey& key,
                                      std::string_view& label) = 0;
    virtual AircraftStatus set_item_label(Side side, std::int16_t id, const ItemKey& key,
                                          std::string_view label) = 0;

    // Iteration of the current mode's inputs.
    virtual AircraftStatus iterator_on(std::int16_t id, std::int16_t order, double step,
                                       std::int16_t count) = 0;
    virtual AircraftStatus iterator_off(std::int16_t id) = 0;

    virtual Calculation calculate() = 0;

    // Errors and warnings of the last calculation.
    virtual AircraftNumber error_count() = 0;
    virtual AircraftStatus error_text(std::int16_t n, std::string_view& text) = 0;
    virtual AircraftNumber warning_count() = 0;
    virtual AircraftStatus warning(std::int16_t n, WarningRecord& warning) = 0;
};

// Room for the view of one aircraft, held by an export for its one call: a
// view is a couple of references, and a table run makes many calls, so none
// is allocated.
class ViewSlot {
  public:
    static constexpr std::size_t kBytes = 4 * sizeof(void*);

    ViewSlot() = default;
    ~ViewSlot() { reset(); }
    ViewSlot(const ViewSlot&) = delete;
    ViewSlot& operator=(const ViewSlot&) = delete;

    template <typename View, typename... Arguments>
    void emplace(Arguments&&... arguments) {
        static_assert(sizeof(View) <= kBytes && alignof(View) <= alignof(std::max_align_t));
        reset();
        view_ = ::new (static_cast<void*>(storage_)) View(std::forward<Arguments>(arguments)...);
    }
    bool empty() const { return view_ == nullptr; }
    AircraftView& operator*() const { return *view_; }

  private:
    void reset() {
        if (view_ != nullptr) view_->~AircraftView();
        view_ = nullptr;
    }

    alignas(std::max_align_t) std::byte storage_[kBytes];
    AircraftView* view_ = nullptr;
};

// The view of the current aircraft: no_aircraft without one, failure for a
// plug-in aircraft without its calculation record, else ok with view set.
AircraftStatus view_of_current_aircraft(ViewSlot& view);
// The view of a data-driven aircraft.
void make_data_view(ViewSlot& view, std::int16_t aircraft_id, AircraftRecord& record);
// The view of a plug-in aircraft; its calculation record must exist.
void make_plugin_view(ViewSlot& view, PluginAircraft& plugin);

}  // namespace orvan
