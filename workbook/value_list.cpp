/*
 * Gives access to a list's values by positions counted from 1, with the steps that may allocate
 * run inside Guarded and answered by a status.
 */
#include "sheetwright/value_list.h"

#include <utility>

#include "guarded.h"

namespace sheetwright {

Status ValueList::Add(Value item) {
    return Guarded([&] {
        items_.push_back(std::move(item));
        return Status{};
    });
}

Status ValueList::Reserve(std::int32_t count) {
    return Guarded([&] {
        // A negative count cast to size_t would become a huge request, so zero and below reserve
        // nothing.
        if (count > 0) {
            items_.reserve(static_cast<std::size_t>(count));
        }
        return Status{};
    });
}

std::int32_t ValueList::Count() const {
    return static_cast<std::int32_t>(items_.size());
}

Status ValueList::Item(std::int32_t index, Value& result) const {
    if (index < 1 || index > Count()) {
        return ErrorStatus(ErrorNumber::kSubscriptOutOfRange);
    }
    return Guarded([&] {
        result = items_[static_cast<std::size_t>(index - 1)];
        return Status{};
    });
}

}  // namespace sheetwright
