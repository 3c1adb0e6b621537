/*
 * Implements the engine interface by looking up each library function by name at run time and
 * forwarding the call. Each of the two libraries has its own Library object, which loads the file
 * at the first call and remembers the addresses found. Wrappers that return text lend the engine a
 * blank-filled TextField and copy its trimmed content to the caller after the call, whatever the
 * status. A library or function that cannot be bound throws LibraryUnavailable before the call is
 * made, so the caller's outputs are then untouched.
 */
#include "binding/engine_binding.h"

#include <orvan32.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include <support/dynamic_library.h>
#include <textconv/text_conversions.h>

namespace talvera {

// One library file and the addresses bound from it. Lookups change the caches without a lock, so
// calls on one object must not overlap between threads.
class EngineBinding::Library {
  public:
    // Only stores the name. A missing file shows up at the first entry call, not here.
    explicit Library(std::string file_name) : file_name_(std::move(file_name)) {}

    // The entry point name as a function of type Fn; bound once, then kept.
    template <typename Fn>
    Fn entry(const char* name) {
        // The slot comes from the address of the name, not its text. Addresses 0x1000 and 0x1200
        // both give slot 0, as 512 and 576 are multiples of 64.
        Recent& recent = recent_[(reinterpret_cast<std::uintptr_t>(name) / 8) % recent_.size()];
        // The stored name is compared by address, so a shared slot can never yield the other
        // name's function; it only costs a map lookup. If bound throws, the slot keeps its old
        // content.
        if (recent.name != name) recent = {name, bound(name)};
        // Nothing checks Fn against the real function here. The caller must name the right type.
        return reinterpret_cast<Fn>(recent.address);
    }

  private:
    // Slow path: the map first, then the library. A failed lookup is not stored, so a later call
    // tries again.
    void* bound(const char* name) {
        auto found = entries_.find(name);
        if (found != entries_.end()) return found->second;
        void* address = library().symbol(name);
        if (address == nullptr)
            throw LibraryUnavailable("Entry point " + std::string(name) + " not found in " +
                                     file_name_);
        entries_.emplace(name, address);
        return address;
    }

    // Loads at first use. The new object is kept only after it reports success, so a failed load
    // leaves library_ empty and the next call tries the file again.
    orvan::DynamicLibrary& library() {
        if (!library_) {
            auto loaded = std::make_unique<orvan::DynamicLibrary>(file_name_);
            if (!loaded->loaded())
                throw LibraryUnavailable("File not found: " + file_name_ + " (" +
                                         loaded->error() + ")");
            library_ = std::move(loaded);
        }
        return *library_;
    }

    std::string file_name_;
    // The addresses in entries_ and recent_ come from this library. Once set it is not replaced,
    // so they never have to be dropped.
    std::unique_ptr<orvan::DynamicLibrary> library_;
    // Keyed by the name's address: every name is a string literal of this file.
    std::unordered_map<const char*, void*> entries_;
    // The last entry found in each slot, looked at before the map: a table
    // run calls a few entry points many thousand times.
    struct Recent {
        // Null marks an unused slot. It differs from the address of any literal, so the first
        // lookup goes to bound.
        const char* name = nullptr;
        void* address = nullptr;
    };
    std::array<Recent, 64> recent_{};
};

namespace {

// A caller's text field of `Width` characters: blank-filled before the call,
// with room for the terminator the engine writes after at most Width characters.
template <std::size_t Width>
class TextField {
  public:
    // The blanks matter when the engine writes nothing: the field then trims to an empty text
    // instead of showing leftover memory.
    TextField() {
        text_.fill(' ');
        text_[Width] = '\0';
    }
    // Points to Width + 1 characters, terminator included. The engine must not write beyond them.
    char* data() { return text_.data(); }
    // The part before the terminator, trimmed.
    std::string value() const {
        // The length search stops at the end of the array, so a field whose terminator was
        // overwritten is still read within bounds.
        return textconv::Trimmed(std::string_view(text_.data(), ::strnlen(text_.data(), Width + 1)));
    }

  private:
    std::array<char, Width + 1> text_{};
};

using Name = TextField<ORVAN_NAME_CHARS>;
using Units = TextField<ORVAN_UNITS_CHARS>;
using Description = TextField<ORVAN_DESCRIPTION_CHARS>;
// The engine writes dates of up to ORVAN_DATE_CHARS characters.
using Date = TextField<ORVAN_DATE_CHARS>;
using ErrorText = TextField<ORVAN_ERROR_CHARS + 1>;
using WarningText = TextField<ORVAN_WARNING_CHARS>;

}  // namespace

// Constructing the binding loads neither library, so it succeeds even when the files are absent.
EngineBinding::EngineBinding(std::string engine_library, std::string chart_library)
    : engine_(std::make_unique<Library>(std::move(engine_library))),
      chart_(std::make_unique<Library>(std::move(chart_library))) {}

// Defined here because destroying the owned Library objects needs their complete type, which only
// this source file has.
EngineBinding::~EngineBinding() = default;

// Takes the function's type from the engine header, so arguments are checked at compile time,
// while decltype does not evaluate its operand and creates no link-time reference. The stringized
// name is a literal, which gives the caches an address that stays valid.
#define ORVAN_ENTRY(function) engine_->entry<decltype(&::function)>(#function)

short EngineBinding::is_initialized() { return ORVAN_ENTRY(ORVAN_is_initialized)(); }

// The engine gets a pointer into the caller's string, good only while that string lives unchanged.
short EngineBinding::init(const std::string& directory) {
    return ORVAN_ENTRY(ORVAN_init)(directory.c_str());
}

short EngineBinding::kill() { return ORVAN_ENTRY(ORVAN_kill)(); }

double EngineBinding::icd_version() { return ORVAN_ENTRY(ORVAN_icd_version)(); }

short EngineBinding::get_number_of_models() { return ORVAN_ENTRY(ORVAN_get_number_of_models)(); }

short EngineBinding::get_nth_model_id(short n) { return ORVAN_ENTRY(ORVAN_get_nth_model_id)(n); }

// The pattern of the text wrappers: fields on the stack, the call, then the copies. The copies are
// made on failure too, so the caller's old texts are always replaced once the call returns.
short EngineBinding::get_model_info(short model_id, std::string& title, std::string& line1,
                                    std::string& line2) {
    Name t;
    Description l1, l2;
    short status = ORVAN_ENTRY(ORVAN_get_model_info)(model_id, t.data(), l1.data(), l2.data());
    title = t.value();
    line1 = l1.value();
    line2 = l2.value();
    return status;
}

// The dates pass through fields, but the two versions are written by the engine straight into the
// caller's variables. Nothing here sets them if the engine does not.
short EngineBinding::show_version_info(short model_id, double& model_version,
                                       double& data_version, std::string& model_date,
                                       std::string& data_date) {
    Date md, dd;
    short status = ORVAN_ENTRY(ORVAN_show_version_info)(model_id, &model_version, &data_version,
                                                        md.data(), dd.data());
    model_date = md.value();
    data_date = dd.value();
    return status;
}

short EngineBinding::open_aircraft(short model_id, short which) {
    return ORVAN_ENTRY(ORVAN_open_aircraft)(model_id, which);
}

short EngineBinding::set_current_aircraft(short aircraft_id) {
    return ORVAN_ENTRY(ORVAN_set_current_aircraft)(aircraft_id);
}

short EngineBinding::get_current_aircraft() { return ORVAN_ENTRY(ORVAN_get_current_aircraft)(); }

short EngineBinding::close_aircraft(short aircraft_id) {
    return ORVAN_ENTRY(ORVAN_close_aircraft)(aircraft_id);
}

short EngineBinding::get_number_of_modes(short category, int mask) {
    return ORVAN_ENTRY(ORVAN_get_number_of_modes)(category, mask);
}

short EngineBinding::get_nth_mode_id(short category, int mask, short n) {
    return ORVAN_ENTRY(ORVAN_get_nth_mode_id)(category, mask, n);
}

// The mask goes directly to the engine and only the name needs a field.
short EngineBinding::get_mode_info(short mode_id, std::string& name, short& mask) {
    Name field;
    short status = ORVAN_ENTRY(ORVAN_get_mode_info)(mode_id, field.data(), &mask);
    name = field.value();
    return status;
}

short EngineBinding::set_flight_mode(short mode_id) {
    return ORVAN_ENTRY(ORVAN_set_flight_mode)(mode_id);
}

short EngineBinding::get_number_of_inputs() { return ORVAN_ENTRY(ORVAN_get_number_of_inputs)(); }

short EngineBinding::get_nth_input_id(short n) { return ORVAN_ENTRY(ORVAN_get_nth_input_id)(n); }

short EngineBinding::get_input_info(short input_id, short& type, std::string& name,
                                    std::string& units) {
    Name n;
    Units u;
    short status = ORVAN_ENTRY(ORVAN_get_input_info)(input_id, &type, n.data(), u.data());
    name = n.value();
    units = u.value();
    return status;
}

// No defaults are filled in: if the engine leaves a limit unwritten, the caller keeps its earlier
// value. Check the status before using them.
short EngineBinding::get_double_input_info(short input_id, double& minimum, double& maximum,
                                           double& default_value) {
    return ORVAN_ENTRY(ORVAN_get_double_input_info)(input_id, &minimum, &maximum, &default_value);
}

short EngineBinding::get_int_input_info(short input_id, short& minimum, short& maximum,
                                        short& default_value) {
    return ORVAN_ENTRY(ORVAN_get_int_input_info)(input_id, &minimum, &maximum, &default_value);
}

short EngineBinding::get_input_enum_info(short input_id, short& count, short& default_position) {
    return ORVAN_ENTRY(ORVAN_get_input_enum_info)(input_id, &count, &default_position);
}

// Items of an enumerated input are named either by a short id, as here, or by a double value. Each
// kind has its own pair of calls for the item and its label.
short EngineBinding::get_nth_input_enum_item_id(short input_id, short n) {
    return ORVAN_ENTRY(ORVAN_get_nth_input_enum_item_id)(input_id, n);
}

short EngineBinding::get_input_enum_item_info(short input_id, short item_id, std::string& label) {
    Name field;
    short status = ORVAN_ENTRY(ORVAN_get_input_enum_item_info)(input_id, item_id, field.data());
    label = field.value();
    return status;
}

// The result is the item's value itself, so there is no separate status to test.
double EngineBinding::get_nth_input_enum_double_item_id(short input_id, short n) {
    return ORVAN_ENTRY(ORVAN_get_nth_input_enum_double_item_id)(input_id, n);
}

short EngineBinding::get_input_enum_double_item_info(short input_id, double item_value,
                                                     std::string& label) {
    Name field;
    short status =
        ORVAN_ENTRY(ORVAN_get_input_enum_double_item_info)(input_id, item_value, field.data());
    label = field.value();
    return status;
}

short EngineBinding::set_input(short input_id, double value) {
    return ORVAN_ENTRY(ORVAN_set_input)(input_id, value);
}

short EngineBinding::calc() { return ORVAN_ENTRY(ORVAN_calc)(); }

short EngineBinding::get_number_of_outputs() {
    return ORVAN_ENTRY(ORVAN_get_number_of_outputs)();
}

short EngineBinding::get_nth_output_id(short n) { return ORVAN_ENTRY(ORVAN_get_nth_output_id)(n); }

short EngineBinding::get_output_info(short output_id, short& type, std::string& name,
                                     std::string& units) {
    Name n;
    Units u;
    short status = ORVAN_ENTRY(ORVAN_get_output_info)(output_id, &type, n.data(), u.data());
    name = n.value();
    units = u.value();
    return status;
}

// Replaces the base class version, which builds and trims two strings for every value. Name and
// units are still received, as the engine call takes them, but are dropped. A failed read leaves
// value as the caller had it unless the engine writes it, since neither status is returned.
void EngineBinding::read_output(short output_id, double& value, short& type) {
    ORVAN_ENTRY(ORVAN_get_output)(output_id, &value);
    // Left unfilled because the text is never read. Each needs the extra character for the
    // terminator.
    char name[ORVAN_NAME_CHARS + 1];
    char units[ORVAN_UNITS_CHARS + 1];
    ORVAN_ENTRY(ORVAN_get_output_info)(output_id, &type, name, units);
}

short EngineBinding::get_output(short output_id, double& value) {
    return ORVAN_ENTRY(ORVAN_get_output)(output_id, &value);
}

short EngineBinding::get_output_enum_item_info(short output_id, short item_id,
                                               std::string& label) {
    Name field;
    short status = ORVAN_ENTRY(ORVAN_get_output_enum_item_info)(output_id, item_id, field.data());
    label = field.value();
    return status;
}

short EngineBinding::get_output_enum_double_item_info(short output_id, double item_value,
                                                      std::string& label) {
    Name field;
    short status =
        ORVAN_ENTRY(ORVAN_get_output_enum_double_item_info)(output_id, item_value, field.data());
    label = field.value();
    return status;
}

short EngineBinding::get_number_of_errors() { return ORVAN_ENTRY(ORVAN_get_number_of_errors)(); }

short EngineBinding::get_nth_error_string(short n, std::string& text) {
    // This field is one character wider than ORVAN_ERROR_CHARS, plus the terminator.
    ErrorText field;
    short status = ORVAN_ENTRY(ORVAN_get_nth_error_string)(n, field.data());
    text = field.value();
    return status;
}

short EngineBinding::get_number_of_warnings() {
    return ORVAN_ENTRY(ORVAN_get_number_of_warnings)();
}

short EngineBinding::get_nth_warning(short n, int& kind, std::string& text, double& first_value,
                                     int& relation, double& second_value) {
    WarningText field;
    // The engine call takes pointers to int32_t, so kind and relation pass through locals of
    // exactly that type. They start at 0, which is what the caller gets if the engine writes
    // neither.
    int32_t k = 0;
    int32_t r = 0;
    short status =
        ORVAN_ENTRY(ORVAN_get_nth_warning)(n, &k, field.data(), &first_value, &r, &second_value);
    kind = k;
    relation = r;
    text = field.value();
    return status;
}

#undef ORVAN_ENTRY

// Uses the chart library's own Library object, so asking for this version does not load the
// engine. The function type is written out by hand, so the compiler cannot check it against the
// library: keep it in step with the real function.
double EngineBinding::chart_library_version() {
    return chart_->entry<double (*)()>("CHT_GetLibraryVersion")();
}

}  // namespace talvera
