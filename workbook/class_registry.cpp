// The creatable classes by identity. CTable is the only one: its
// companions come from CTable and from their collections.
#include <array>
#include <functional>

#include "guarded.h"
#include "keyed_list.h"
#include "performance_table.h"
#include "sheetwright/identities.h"
#include "sheetwright/registry.h"

namespace sheetwright {

namespace {

struct CreatableClass {
    std::string_view progId;
    std::string_view classId;
    // A plain function pointer, so only a lambda without captures fits here.
    std::shared_ptr<AutomationObject> (*create)();
};

const std::array<CreatableClass, 1> kCreatableClasses{{
    {identity::kTableProgId, identity::kTableClassId,
     []() -> std::shared_ptr<AutomationObject> { return std::make_shared<PerformanceTable>(); }},
}};

}  // namespace

Status CreateObject(std::string_view identity, std::shared_ptr<AutomationObject>& result) {
    return Guarded([&] {
        for (const CreatableClass& creatable : kCreatableClasses) {
            // Either name finds the class. The result is assigned only once create has returned,
            // so an unknown identity, or memory running out (which Guarded answers as error 7),
            // leaves it as it was.
            if (SameKey(identity, creatable.progId) || SameKey(identity, creatable.classId)) {
                result = creatable.create();
                return Status{};
            }
        }
        return ErrorStatus(ErrorNumber::kCannotCreateObject);
    });
}

Status CreateTable(std::string_view identity, std::shared_ptr<CTable>& result) {
    std::shared_ptr<AutomationObject> object;
    if (Status status = CreateObject(identity, object); status.Failed()) {
        return status;
    }
    // The cast shares ownership with object, so the table outlives that local pointer. An object
    // that is no CTable leaves result null, whereas a failed CreateObject leaves it unchanged.
    result = std::dynamic_pointer_cast<CTable>(object);
    if (!result) {
        return ErrorStatus(ErrorNumber::kTypeMismatch);
    }
    return {};
}

}  // namespace sheetwright
