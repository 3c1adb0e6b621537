// The inputs and outputs of a table: caption, id and units, and for an
// input its list of values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "guarded.h"
#include "sheetwright/table.h"

namespace sheetwright {

// The units as shown beside a caption or value: empty for empty units and
// for "number" in any letter case, else the units unchanged.
std::string UnitsLabelOf(std::string_view units);

// Stores the units less leading and trailing blanks.
std::string StoredUnits(std::string_view units);

template <typename Interface>
class TableItem : public Interface {
  public:
    Status put_Id(std::int32_t vData) override {
        id_ = vData;
        return {};
    }
    Status get_Id(std::int32_t& result) const override {
        result = id_;
        return {};
    }
    Status put_Caption(const std::string& vData) override {
        return Guarded([&] {
            caption_ = vData;
            return Status{};
        });
    }
    Status get_Caption(std::string& result) const override {
        return Guarded([&] {
            result = caption_;
            return Status{};
        });
    }
    Status get_Units(std::string& result) const override {
        return Guarded([&] {
            result = units_;
            return Status{};
        });
    }
    Status put_Units(const std::string& vNewValue) override {
        return Guarded([&] {
            units_ = StoredUnits(vNewValue);
            return Status{};
        });
    }

    const std::string& Caption() const { return caption_; }
    std::string UnitsLabel() const { return UnitsLabelOf(units_); }

  protected:
    // Takes the id, caption and units of from; throws bad_alloc when memory
    // runs out.
    void CopyFields(const TableItem& from) {
        id_ = from.id_;
        caption_ = from.caption_;
        units_ = from.units_;
    }

  private:
    std::int32_t id_ = 0;
    std::string caption_;
    std::string units_;
};

class TableInput final : public TableItem<CTableInput> {
  public:
    Status get_Values(std::shared_ptr<ValueList>& result) const override {
        result = values_;
        return {};
    }

    const ValueList& Values() const { return *values_; }
    ValueList& Values() { return *values_; }

    // A new input with this one's fields and a copy of its values; throws
    // bad_alloc when memory runs out.
    std::shared_ptr<TableInput> Copy() const {
        auto copy = std::make_shared<TableInput>();
        copy->CopyFields(*this);
        *copy->values_ = *values_;
        return copy;
    }

  private:
    std::shared_ptr<ValueList> values_ = std::make_shared<ValueList>();
};

class TableOutput final : public TableItem<CTableOutput> {
  public:
    // A new output with this one's fields; throws bad_alloc when memory
    // runs out.
    std::shared_ptr<TableOutput> Copy() const {
        auto copy = std::make_shared<TableOutput>();
        copy->CopyFields(*this);
        return copy;
    }
};

}  // namespace sheetwright
