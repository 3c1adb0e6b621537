/*
 * Builds a table of fixed captions, inputs and outputs in a local object, gives it pseudo-random
 * results, and swaps it into the caller's table only when every checked step has succeeded. Inputs
 * and outputs go in first, because the number of results is then asked of the table itself. The
 * random values come from std::rand, whose state the whole process shares, so they depend on what
 * was drawn before.
 */
#include "demo_table.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "performance_table.h"

namespace sheetwright {

namespace {

struct DemoItem {
    const char* caption;
    std::int32_t id;
    const char* units;
};

// Adds the input first, then its values through the list the new input hands out. A failure midway
// leaves the input in the collection with the values added so far; the caller discards the whole
// table then.
Status AddInput(TableInputCollection& inputs, const DemoItem& item,
                std::initializer_list<Value> values) {
    std::shared_ptr<CTableInput> added;
    if (Status status = inputs.Add(item.caption, item.id, item.units, "", added);
        status.Failed()) {
        return status;
    }
    std::shared_ptr<ValueList> list;
    added->get_Values(list);
    for (const Value& value : values) {
        if (Status status = list->Add(value); status.Failed()) {
            return status;
        }
    }
    return {};
}

// Fills a new, empty table with the demonstration table.
Status FillNewTable(PerformanceTable& table) {
    // One status runs through the steps up to the last input: after a failure each later step is
    // skipped, and the first error is returned below.
    Status status = table.put_Caption("NCC-1701-D");
    if (status.Succeeded()) {
        status = table.put_Comments(
            "NCC-1701-D T.O. 1-1\nModel Version: 4.0X00\nData Version: 4.0X00");
    }
    if (status.Succeeded()) {
        status = table.put_TertiaryCaption("TRANSWARP");
    }
    if (status.Succeeded()) {
        status = table.put_SecondaryCaption("ORBITAL DEPARTURE");
    }

    TableInputCollection& fixed = table.FixedInputs();
    if (status.Succeeded()) {
        status = AddInput(fixed, {"Pressure Altitude", 956, "feet"}, {2000.0});
    }
    if (status.Succeeded()) {
        status = AddInput(fixed, {"Gravitational Flux", 1073, "%"}, {23.7});
    }
    if (status.Succeeded()) {
        status = AddInput(fixed, {"Fusion Outlet Temperature", 1145, "degrees"}, {134589.0});
    }
    // These inputs hold 7, 3 and 5 values, which makes 105 combinations.
    TableInputCollection& varying = table.VaryingInputs();
    if (status.Succeeded()) {
        status = AddInput(varying, {"Gross Weight", 730, "lbs"},
                          {10000.0, 10500.0, 11000.0, 11500.0, 12000.0, 12500.0, 13000.0});
    }
    if (status.Succeeded()) {
        status = AddInput(varying, {"Stores", 1387, "number"},
                          {std::string("None"), std::string("POD-46"), std::string("POD-97")});
    }
    if (status.Succeeded()) {
        status = AddInput(varying, {"RCR", 981, "number"},
                          {std::string("MOLTEN"), std::string("PLIABLE"), std::string("FIRM"),
                           std::string("WET"), std::string("ICY")});
    }
    if (status.Failed()) {
        return status;
    }

    TableOutputCollection& outputs = table.Outputs();
    for (const DemoItem& output : {DemoItem{"Takeoff Speed", 1127, "kias"},
                                   DemoItem{"Single Engine Takeoff Speed", 1070, "kias"},
                                   DemoItem{"Refusal Speed", 992, "kias"},
                                   DemoItem{"Critical Engine Failure Speed", 542, "kias"},
                                   DemoItem{"Ground Run Distance", 717, "feet"},
                                   DemoItem{"Critical Field Length", 544, "feet"}}) {
        std::shared_ptr<CTableOutput> added;
        if (Status status = outputs.Add(output.caption, output.id, output.units, "", added);
            status.Failed()) {
            return status;
        }
    }

    std::int32_t cells = 0;
    if (Status status = table.TotalCellCount(cells); status.Failed()) {
        return status;
    }
    ValueList& results = table.CalculatedValues();
    if (Status status = results.Reserve(cells); status.Failed()) {
        return status;
    }
    // Each result lies from 100 up to, but not including, 1100: a draw of 0.5 gives 600.
    for (std::int32_t i = 0; i < cells; ++i) {
        // The room is made: adding cannot fail.
        results.Add(static_cast<double>(NextUniform()) * 1000.0 + 100.0);
    }
    return {};
}

}  // namespace

// With a 31-bit rand the shift leaves at most 16777215, so the quotient stays below 1; 1073741824
// becomes 8388608 and gives 0.5. Unshifted, the largest value would round up to 2147483648 as a
// float, and the matching division would give exactly 1.
float NextUniform() {
    // The top 24 of rand's 31 bits: exact in single precision, below 1.
    return static_cast<float>(std::rand() >> 7) / 16777216.0f;
}

Status FillDemonstrationTable(PerformanceTable& table) {
    // Made apart and swapped in whole, so that running out of memory on the
    // way leaves the table as it was.
    PerformanceTable demonstration;
    if (Status status = FillNewTable(demonstration); status.Failed()) {
        return status;
    }
    // The former contents pass to the local table and go with it on return.
    table.SwapContents(demonstration);
    return {};
}

}  // namespace sheetwright
