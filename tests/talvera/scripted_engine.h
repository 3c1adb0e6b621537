// A scripted engine for the windows' tests: it answers from a small table of
// models, modes, inputs and outputs, and records every call with its
// arguments, so that a test checks the order of the calls a window makes.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <textconv/text_conversions.h>

#include "binding/engine_api.h"

namespace talvera::testing {

// Answers engine calls from tables that a test fills in, and logs each call before deciding its
// answer, so refused calls appear in the log too. State builds up in steps: init() starts the
// engine, open_aircraft() ties a new aircraft id to a model id, set_current_aircraft() picks the
// aircraft whose modes are listed, and set_flight_mode() picks the mode whose inputs and outputs
// are read. Private finders return null for an unknown id, and the callers turn that into a
// negative status. The current mode is a pointer into the models table, so that table must not be
// rebuilt while a mode is set.
struct FakeItem {
    double value;  // item id (type 1) or item value (type 3)
    std::string label;
};

// Every field of the table types has a default, so that a case's
// designated initialiser names only the fields it needs.
struct FakeInput {
    short id = 0;
    // Decides which queries accept the input: 0 a number with limits, 1 a list picked by item id,
    // 2 a whole number with limits, 3 a list picked by item value. A query for another type
    // answers -34.
    short type = 0;
    std::string name{};
    std::string units{};
    double minimum = 0, maximum = 0, default_value = 0;
    std::vector<FakeItem> items{};
    short default_position = 0;
};

struct FakeOutput {
    short id = 0;
    short type = 0;
    std::string name{};
    std::string units{};
    std::vector<FakeItem> items{};
    // An output that a test gives no number still exists: get_output answers 0 for it and hands
    // out this value.
    double value = kUndefinedValue;
};

struct FakeMode {
    short id = 0;
    short category = 0;
    std::string name{};
    // Only reported by get_mode_info; the mode counts and lists are not filtered by it.
    short mask = 2;
    std::vector<FakeInput> inputs{};
    std::vector<FakeOutput> outputs{};
};

struct FakeModel {
    short id = 0;
    std::string title{}, line1{}, line2{};
    // Returned by show_version_info after the versions and dates are filled in, so a failure
    // status still comes with readable figures.
    short version_status = 0;
    double model_version = 4.07, data_version = 4.0;
    std::string model_date = "Tue Mar 04 09:30:00 2025";
    std::string data_date = "Mon Mar 03 08:00:00 2025";
    std::vector<FakeMode> modes{};
};

struct FakeWarning {
    int kind;
    std::string text;
    double first;
    int relation;
    double second;
};

class ScriptedEngine final : public EngineApi {
  public:
    // One entry per call, as the name with its arguments separated by commas and no spaces, such
    // as "open_aircraft(12,0)". Tests compare these texts exactly and clear the list to start a
    // new stretch.
    std::vector<std::string> calls;
    std::vector<FakeModel> models;
    // What init answers, by the directory's models: tests set it directly.
    short init_status = 0;
    short open_status = 0;  // 0: answer a new aircraft id
    short calc_status = 0;
    std::vector<std::string> errors;
    std::vector<FakeWarning> warnings;
    // The last value set for each input id. It is not emptied when the mode or the aircraft
    // changes.
    std::map<short, double> inputs_set;
    bool chart_available = true;
    // Runs inside every calc with the number of calcs so far.
    std::function<void(int)> on_calc;
    int calcs_done = 0;

    // Calls whose name starts with one of the prefixes, in order.
    std::vector<std::string> callsNamed(std::initializer_list<std::string> prefixes) const {
        std::vector<std::string> picked;
        // The bracket added to each prefix makes the whole name count: "get_output" picks
        // "get_output(7)" but not "get_output_info(7)".
        for (const auto& call : calls)
            for (const auto& prefix : prefixes)
                if (call.rfind(prefix + "(", 0) == 0) picked.push_back(call);
        return picked;
    }

    short is_initialized() override {
        log("is_initialized()");
        return initialized_ ? 1 : 0;
    }
    // A second start without kill() answers -103. A scripted failure leaves the engine not
    // initialised, so a later try can still succeed. The directory is logged but has no effect on
    // the models.
    short init(const std::string& directory) override {
        log("init(" + directory + ")");
        if (initialized_) return -103;
        if (init_status != 0) return init_status;
        initialized_ = true;
        return 0;
    }
    // Aircraft ids go on counting after a restart, because next_aircraft_ is not reset: if 1 was
    // the last id before, the next aircraft opened is 2.
    short kill() override {
        log("kill()");
        if (!initialized_) return -104;
        initialized_ = false;
        current_ = 0;
        return 0;
    }
    double icd_version() override {
        log("icd_version()");
        return 4.07;
    }
    short get_number_of_models() override {
        log("get_number_of_models()");
        return initialized_ ? short(models.size()) : -104;
    }
    // Positions start at 0: with three models 0 to 2 are valid and 3 answers -29. The size is cast
    // to short so that a negative n is compared as a signed number.
    short get_nth_model_id(short n) override {
        log("get_nth_model_id(" + num(n) + ")");
        return n >= 0 && n < short(models.size()) ? models[n].id : -29;
    }
    // The texts are emptied for an unknown id, so the caller is not left with those of an earlier
    // model. show_version_info differs: it returns before touching its outputs.
    short get_model_info(short id, std::string& title, std::string& l1, std::string& l2) override {
        log("get_model_info(" + num(id) + ")");
        const FakeModel* m = model(id);
        title = m ? m->title : "";
        l1 = m ? m->line1 : "";
        l2 = m ? m->line2 : "";
        return m ? 0 : -30;
    }
    short show_version_info(short id, double& mv, double& dv, std::string& md,
                            std::string& dd) override {
        log("show_version_info(" + num(id) + ")");
        const FakeModel* m = model(id);
        if (!m) return -31;
        mv = m->model_version;
        dv = m->data_version;
        md = m->model_date;
        dd = m->data_date;
        return m->version_status;
    }
    // Success is a positive new id, the first being 1, and failure is negative, so callers go by
    // the sign. The aircraft is not made current; that takes set_current_aircraft.
    short open_aircraft(short id, short which) override {
        log("open_aircraft(" + num(id) + "," + num(which) + ")");
        if (open_status != 0) return open_status;
        if (!model(id)) return -31;
        aircraft_[++next_aircraft_] = id;
        return next_aircraft_;
    }
    short set_current_aircraft(short id) override {
        log("set_current_aircraft(" + num(id) + ")");
        if (!aircraft_.count(id)) return -27;
        current_ = id;
        // The mode belonged to the aircraft that was current before. Until set_flight_mode is
        // called again, the input and output counts answer -28.
        mode_ = nullptr;
        return 0;
    }
    short get_current_aircraft() override {
        log("get_current_aircraft()");
        if (!initialized_) return -104;
        return current_ > 0 ? current_ : -27;
    }
    // Closing the current aircraft leaves none current; closing another one leaves the current one
    // as it is.
    short close_aircraft(short id) override {
        log("close_aircraft(" + num(id) + ")");
        if (!aircraft_.erase(id)) return -27;
        if (current_ == id) current_ = 0;
        return 0;
    }
    // The mask is logged, so tests can check it, but only the category selects modes.
    short get_number_of_modes(short category, int mask) override {
        log("get_number_of_modes(" + num(category) + "," + num(mask) + ")");
        if (!current_) return -27;
        return short(modesOf(category).size());
    }
    short get_nth_mode_id(short category, int mask, short n) override {
        log("get_nth_mode_id(" + num(category) + "," + num(mask) + "," + num(n) + ")");
        auto modes = modesOf(category);
        return n >= 0 && n < short(modes.size()) ? modes[n]->id : -29;
    }
    short get_mode_info(short id, std::string& name, short& mask) override {
        log("get_mode_info(" + num(id) + ")");
        const FakeMode* m = findMode(id);
        if (!m) return -30;
        // Names are cut at 40 characters, so "A CLIMB MODE WHOSE NAME IS LONGER THAN F" is all
        // that a window gets of a longer name.
        name = m->name.substr(0, 40);
        mask = m->mask;
        return 0;
    }
    // An unknown id clears the mode instead of keeping the one before.
    short set_flight_mode(short id) override {
        log("set_flight_mode(" + num(id) + ")");
        mode_ = findMode(id);
        return mode_ ? 0 : -30;
    }
    short get_number_of_inputs() override {
        log("get_number_of_inputs()");
        return mode_ ? short(mode_->inputs.size()) : -28;
    }
    short get_nth_input_id(short n) override {
        log("get_nth_input_id(" + num(n) + ")");
        return mode_ && n >= 0 && n < short(mode_->inputs.size()) ? mode_->inputs[n].id : -29;
    }
    short get_input_info(short id, short& type, std::string& name, std::string& units) override {
        log("get_input_info(" + num(id) + ")");
        const FakeInput* in = input(id);
        name = in ? in->name : "";
        units = in ? in->units : "";
        if (!in) return -30;
        type = in->type;
        return 0;
    }
    short get_double_input_info(short id, double& mn, double& mx, double& df) override {
        log("get_double_input_info(" + num(id) + ")");
        const FakeInput* in = input(id);
        if (!in || in->type != 0) return -34;
        mn = in->minimum, mx = in->maximum, df = in->default_value;
        return 0;
    }
    short get_int_input_info(short id, short& mn, short& mx, short& df) override {
        log("get_int_input_info(" + num(id) + ")");
        const FakeInput* in = input(id);
        if (!in || in->type != 2) return -34;
        // The table holds doubles for every type; the casts drop a fraction, so 2.9 would be
        // answered as 2.
        mn = short(in->minimum), mx = short(in->maximum), df = short(in->default_value);
        return 0;
    }
    short get_input_enum_info(short id, short& count, short& def) override {
        log("get_input_enum_info(" + num(id) + ")");
        const FakeInput* in = input(id);
        if (!in || in->type == 0 || in->type == 2) return -34;
        count = short(in->items.size());
        def = in->default_position;
        return 0;
    }
    short get_nth_input_enum_item_id(short id, short n) override {
        log("get_nth_input_enum_item_id(" + num(id) + "," + num(n) + ")");
        const FakeInput* in = input(id);
        if (!in || in->type != 1) return -34;
        return n >= 0 && n < short(in->items.size()) ? short(in->items[n].value) : -29;
    }
    // An unknown input is looked up in the empty list none_, so it answers -33 with an empty
    // label, just as a missing item does.
    short get_input_enum_item_info(short id, short item, std::string& label) override {
        log("get_input_enum_item_info(" + num(id) + "," + num(item) + ")");
        return itemLabel(input(id) ? input(id)->items : none_, item, label);
    }
    // The return value is the item's value itself, so the error codes travel as doubles here.
    double get_nth_input_enum_double_item_id(short id, short n) override {
        log("get_nth_input_enum_double_item_id(" + num(id) + "," + num(n) + ")");
        const FakeInput* in = input(id);
        if (!in || in->type != 3) return -34;
        return n >= 0 && n < short(in->items.size()) ? in->items[n].value : -29;
    }
    short get_input_enum_double_item_info(short id, double value, std::string& label) override {
        log("get_input_enum_double_item_info(" + num(id) + "," + num(value) + ")");
        return itemLabel(input(id) ? input(id)->items : none_, value, label);
    }
    // Only the id is checked: a value outside the input's limits is stored as it comes.
    short set_input(short id, double value) override {
        log("set_input(" + num(id) + "," + num(value) + ")");
        if (!input(id)) return -30;
        inputs_set[id] = value;
        return 0;
    }
    // The count goes up before the hook runs, so the first calc passes 1. The status is read after
    // the hook, which can therefore change the outputs and the answer of the very calc it runs in.
    short calc() override {
        log("calc()");
        ++calcs_done;
        if (on_calc) on_calc(calcs_done);
        return calc_status;
    }
    short get_number_of_outputs() override {
        log("get_number_of_outputs()");
        return mode_ ? short(mode_->outputs.size()) : -28;
    }
    short get_nth_output_id(short n) override {
        log("get_nth_output_id(" + num(n) + ")");
        return mode_ && n >= 0 && n < short(mode_->outputs.size()) ? mode_->outputs[n].id : -29;
    }
    short get_output_info(short id, short& type, std::string& name, std::string& units) override {
        log("get_output_info(" + num(id) + ")");
        const FakeOutput* out = output(id);
        name = out ? out->name : "";
        units = out ? out->units : "";
        if (!out) return -30;
        type = out->type;
        return 0;
    }
    short get_output(short id, double& value) override {
        log("get_output(" + num(id) + ")");
        const FakeOutput* out = output(id);
        if (!out) return -30;
        value = out->value;
        return 0;
    }
    short get_output_enum_item_info(short id, short item, std::string& label) override {
        log("get_output_enum_item_info(" + num(id) + "," + num(item) + ")");
        return itemLabel(output(id) ? output(id)->items : none_, item, label);
    }
    short get_output_enum_double_item_info(short id, double value, std::string& label) override {
        log("get_output_enum_double_item_info(" + num(id) + "," + num(value) + ")");
        return itemLabel(output(id) ? output(id)->items : none_, value, label);
    }
    short get_number_of_errors() override {
        log("get_number_of_errors()");
        return short(errors.size());
    }
    short get_nth_error_string(short n, std::string& text) override {
        log("get_nth_error_string(" + num(n) + ")");
        if (n < 0 || n >= short(errors.size())) return -29;
        text = errors[n];
        return 0;
    }
    short get_number_of_warnings() override {
        log("get_number_of_warnings()");
        return short(warnings.size());
    }
    short get_nth_warning(short n, int& kind, std::string& text, double& a, int& op,
                          double& b) override {
        log("get_nth_warning(" + num(n) + ")");
        if (n < 0 || n >= short(warnings.size())) return -29;
        const FakeWarning& w = warnings[n];
        kind = w.kind, text = w.text, a = w.first, op = w.relation, b = w.second;
        return 0;
    }
    double chart_library_version() override {
        log("chart_library_version()");
        // Plays a chart library that is not installed: the call throws instead of answering a
        // status, while icd_version goes on working.
        if (!chart_available) throw LibraryUnavailable("File not found: libchart.so");
        return 1.13;
    }

    // Public and writable, so that a test or the on_calc hook can set results. It finds outputs of
    // the current mode only, and null when no mode is set.
    FakeOutput* output(short id) {
        if (!mode_) return nullptr;
        for (auto& out : mode_->outputs)
            if (out.id == id) return &out;
        return nullptr;
    }

  private:
    static std::string num(double x) { return textconv::NumberText(x); }
    void log(std::string call) { calls.push_back(std::move(call)); }
    const FakeModel* model(short id) const {
        for (const auto& m : models)
            if (m.id == id) return &m;
        return nullptr;
    }
    // Goes from aircraft id to model id to model, for example aircraft 1 to model 12. A current_
    // of 0 finds nothing, because ids start at 1.
    FakeModel* currentModel() {
        auto found = aircraft_.find(current_);
        if (found == aircraft_.end()) return nullptr;
        for (auto& m : models)
            if (m.id == found->second) return &m;
        return nullptr;
    }
    // Keeps the table's order, so a position counts within its category and not over all modes of
    // the model.
    std::vector<FakeMode*> modesOf(short category) {
        std::vector<FakeMode*> picked;
        if (FakeModel* m = currentModel())
            for (auto& mode : m->modes)
                if (mode.category == category) picked.push_back(&mode);
        return picked;
    }
    FakeMode* findMode(short id) {
        if (FakeModel* m = currentModel())
            for (auto& mode : m->modes)
                if (mode.id == id) return &mode;
        return nullptr;
    }
    const FakeInput* input(short id) const {
        if (!mode_) return nullptr;
        for (const auto& in : mode_->inputs)
            if (in.id == id) return &in;
        return nullptr;
    }
    static short itemLabel(const std::vector<FakeItem>& items, double value, std::string& label) {
        label.clear();
        // Exact comparison of doubles works because callers pass back a value they got from this
        // same table, and a short item id widens without loss.
        for (const auto& item : items)
            if (item.value == value) {
                label = item.label;
                return 0;
            }
        return -33;
    }

    bool initialized_ = false;
    short current_ = 0;
    // Raised before use, so 0 is never an aircraft id and can mean none in current_.
    short next_aircraft_ = 0;
    std::map<short, short> aircraft_;  // aircraft id -> model id
    FakeMode* mode_ = nullptr;
    std::vector<FakeItem> none_;
};

}  // namespace talvera::testing
