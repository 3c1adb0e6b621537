// The ordered list inside each collection: positions from 1 in the order of
// adding, and optional text keys that are unique regardless of letter case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheetwright/status.h"
#include "sheetwright/table.h"

namespace sheetwright {

// Whether two keys are equal regardless of letter case.
bool SameKey(std::string_view a, std::string_view b);

// The key with its letters in lower case: equal for keys that SameKey
// finds equal, for looking keys up in sets.
std::string FoldedKey(std::string_view key);

template <typename Item>
class KeyedList {
  public:
    // Appends item, under key unless key is empty.
    Status Add(Item item, const std::string& key) {
        if (!key.empty() && KeyPosition(key)) {
            return ErrorStatus(ErrorNumber::kKeyAlreadyAssociated);
        }
        entries_.push_back(Entry{key, std::move(item)});
        return {};
    }

    // Makes room for more items, so that that many can be appended without
    // allocating; throws bad_alloc, the list unchanged, when memory runs out.
    void Reserve(std::size_t more) { entries_.reserve(entries_.size() + more); }

    // Appends item without a key into room made by Reserve: nothing is
    // allocated, so nothing can fail.
    void AppendReserved(Item item) noexcept {
        entries_.push_back(Entry{std::string(), std::move(item)});
    }

    Status Find(const IndexKey& at, Item& result) const {
        std::size_t position = 0;
        if (Status status = Locate(at, position); status.Failed()) {
            return status;
        }
        result = entries_[position].item;
        return {};
    }

    Status Remove(const IndexKey& at) {
        std::size_t position = 0;
        if (Status status = Locate(at, position); status.Failed()) {
            return status;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        return {};
    }

    std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }

    // The item at position (0-based); the position must exist.
    const Item& At(std::size_t position) const { return entries_[position].item; }

    std::vector<Item> Items() const {
        std::vector<Item> items;
        items.reserve(entries_.size());
        for (const Entry& entry : entries_) {
            items.push_back(entry.item);
        }
        return items;
    }

  private:
    struct Entry {
        std::string key;
        Item item;
    };

    std::optional<std::size_t> KeyPosition(std::string_view key) const {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].key.empty() && SameKey(entries_[i].key, key)) {
                return i;
            }
        }
        return std::nullopt;
    }

    Status Locate(const IndexKey& at, std::size_t& position) const {
        if (const auto* index = std::get_if<std::int32_t>(&at)) {
            if (*index < 1 || *index > Count()) {
                return ErrorStatus(ErrorNumber::kSubscriptOutOfRange);
            }
            position = static_cast<std::size_t>(*index - 1);
            return {};
        }
        const std::optional<std::size_t> found = KeyPosition(std::get<std::string>(at));
        if (!found) {
            return ErrorStatus(ErrorNumber::kInvalidArgument);
        }
        position = *found;
        return {};
    }

    std::vector<Entry> entries_;
};

}  // namespace sheetwright
