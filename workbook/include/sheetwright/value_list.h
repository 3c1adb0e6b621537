// The general ordered list of values that inputs and tables hand out by
// reference: numbers or texts, positions counted from 1.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "sheetwright/export.h"
#include "sheetwright/status.h"

namespace sheetwright {

using Value = std::variant<double, std::string>;

class SHEETWRIGHT_API ValueList {
  public:
    // Appends item; error 7, and the list unchanged, when memory runs out.
    Status Add(Value item);
    // Makes room for count items in all, so that adding items up to that
    // count cannot run out of memory; error 7, and the list unchanged, when
    // memory runs out.
    Status Reserve(std::int32_t count);
    std::int32_t Count() const;
    // The item at position index (1..Count).
    Status Item(std::int32_t index, Value& result) const;

    const std::vector<Value>& Items() const { return items_; }
    std::vector<Value>::const_iterator begin() const { return items_.begin(); }
    std::vector<Value>::const_iterator end() const { return items_.end(); }

  private:
    std::vector<Value> items_;
};

}  // namespace sheetwright
