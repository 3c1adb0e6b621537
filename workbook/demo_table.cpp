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

void AddInput(TableInputCollection& inputs, const DemoItem& item,
              std::initializer_list<Value> values) {
    std::shared_ptr<CTableInput> added;
    inputs.Add(item.caption, item.id, item.units, "", added);
    std::shared_ptr<ValueList> list;
    added->get_Values(list);
    for (const Value& value : values) {
        list->Add(value);
    }
}

}  // namespace

float NextUniform() {
    // The top 24 of rand's 31 bits: exact in single precision, below 1.
    return static_cast<float>(std::rand() >> 7) / 16777216.0f;
}

Status FillDemonstrationTable(PerformanceTable& table) {
    table.ClearTable();
    table.put_Caption("NCC-1701-D");
    table.put_Comments("NCC-1701-D T.O. 1-1\nModel Version: 4.0X00\nData Version: 4.0X00");
    table.put_TertiaryCaption("TRANSWARP");
    table.put_SecondaryCaption("ORBITAL DEPARTURE");

    TableInputCollection& fixed = table.FixedInputs();
    AddInput(fixed, {"Pressure Altitude", 956, "feet"}, {2000.0});
    AddInput(fixed, {"Gravitational Flux", 1073, "%"}, {23.7});
    AddInput(fixed, {"Fusion Outlet Temperature", 1145, "degrees"}, {134589.0});

    TableInputCollection& varying = table.VaryingInputs();
    AddInput(varying, {"Gross Weight", 730, "lbs"},
             {10000.0, 10500.0, 11000.0, 11500.0, 12000.0, 12500.0, 13000.0});
    AddInput(varying, {"Stores", 1387, "number"},
             {std::string("None"), std::string("POD-46"), std::string("POD-97")});
    AddInput(varying, {"RCR", 981, "number"},
             {std::string("MOLTEN"), std::string("PLIABLE"), std::string("FIRM"),
              std::string("WET"), std::string("ICY")});

    TableOutputCollection& outputs = table.Outputs();
    for (const DemoItem& output : {DemoItem{"Takeoff Speed", 1127, "kias"},
                                   DemoItem{"Single Engine Takeoff Speed", 1070, "kias"},
                                   DemoItem{"Refusal Speed", 992, "kias"},
                                   DemoItem{"Critical Engine Failure Speed", 542, "kias"},
                                   DemoItem{"Ground Run Distance", 717, "feet"},
                                   DemoItem{"Critical Field Length", 544, "feet"}}) {
        std::shared_ptr<CTableOutput> added;
        outputs.Add(output.caption, output.id, output.units, "", added);
    }

    std::int32_t cells = 0;
    if (Status status = table.TotalCellCount(cells); status.Failed()) {
        return status;
    }
    ValueList& results = table.CalculatedValues();
    for (std::int32_t i = 0; i < cells; ++i) {
        results.Add(static_cast<double>(NextUniform()) * 1000.0 + 100.0);
    }
    return {};
}

}  // namespace sheetwright
