// The collections of a table's inputs and of its outputs: Add creates the
// items, which the collection keeps in a keyed list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "guarded.h"
#include "keyed_list.h"
#include "sheetwright/table.h"
#include "table_item.h"

namespace sheetwright {

template <typename Interface, typename ItemInterface, typename ItemImpl>
class TableCollection final : public Interface {
  public:
    Status Add(const std::string& Caption, std::int32_t Id, const std::string& Units,
               const std::string& sKey, std::shared_ptr<ItemInterface>& result) override {
        return Guarded([&] {
            std::shared_ptr<ItemImpl> item;
            Status status = NewItem(Caption, Id, Units, item);
            if (status.Succeeded()) {
                status = items_.Add(item, sKey);
            }
            if (status.Succeeded()) {
                result = item;
            }
            return status;
        });
    }

    Status Item(const IndexKey& vntIndexKey,
                std::shared_ptr<ItemInterface>& result) const override {
        std::shared_ptr<ItemImpl> item;
        if (Status status = items_.Find(vntIndexKey, item); status.Failed()) {
            return status;
        }
        result = item;
        return {};
    }

    Status Count(std::int32_t& result) const override {
        result = items_.Count();
        return {};
    }

    Status Remove(const IndexKey& vntIndexKey) override {
        return Guarded([&] { return items_.Remove(vntIndexKey); });
    }

    Status NewEnum(std::vector<std::shared_ptr<ItemInterface>>& result) const override {
        return Guarded([&] {
            result.clear();
            for (const std::shared_ptr<ItemImpl>& item : items_.Items()) {
                result.push_back(item);
            }
            return Status{};
        });
    }

    // ---- Library-only ----
    // A new item with its Caption, Id and Units, in no collection yet.
    static Status NewItem(const std::string& Caption, std::int32_t Id, const std::string& Units,
                          std::shared_ptr<ItemImpl>& result) {
        return Guarded([&] {
            auto item = std::make_shared<ItemImpl>();
            Status status = item->put_Caption(Caption);
            if (status.Succeeded()) {
                item->put_Id(Id);
                status = item->put_Units(Units);
            }
            if (status.Succeeded()) {
                result = std::move(item);
            }
            return status;
        });
    }
    // Makes room for more items: appending that many with AppendReserved
    // then cannot run out of memory. Throws bad_alloc, the collection
    // unchanged, when memory runs out.
    void Reserve(std::size_t more) { items_.Reserve(more); }
    // Appends item, which must not be null, without a key into room made
    // by Reserve.
    void AppendReserved(std::shared_ptr<ItemImpl> item) noexcept {
        items_.AppendReserved(std::move(item));
    }

    // Appends copies of the items of from, without their keys; throws
    // bad_alloc when memory runs out.
    void AppendCopiesOf(const TableCollection& from) {
        items_.Reserve(static_cast<std::size_t>(from.Size()));
        for (std::int32_t i = 1; i <= from.Size(); ++i) {
            items_.AppendReserved(from.At(i).Copy());
        }
    }

    // The items themselves.
    std::int32_t Size() const { return items_.Count(); }
    // The item at position (1..Size); the position must exist.
    const ItemImpl& At(std::int32_t position) const {
        return *items_.At(static_cast<std::size_t>(position - 1));
    }
    ItemImpl& At(std::int32_t position) {
        return *items_.At(static_cast<std::size_t>(position - 1));
    }

  private:
    KeyedList<std::shared_ptr<ItemImpl>> items_;
};

using TableInputCollection = TableCollection<CTableInputCollection, CTableInput, TableInput>;
using TableOutputCollection = TableCollection<CTableOutputCollection, CTableOutput, TableOutput>;

}  // namespace sheetwright
