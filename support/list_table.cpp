/*
 * Keeps circular lists of data blocks in numbered slots of one process-wide table. A handle is the
 * slot's index, and each list is a vector plus an index marking the current node, so going round
 * the ring is modulo arithmetic. The table must be made before a handle can be looked up, and
 * dropping it frees the lists and their blocks.
 */
#include "list_table.h"

#include <new>

#include "support/mem.h"

namespace orvan {

namespace {

// Made with the library, not on first use: what the process's exit tears
// down must all have been made before the engine's exit handler registers.
constinit std::unique_ptr<ListTable> the_table;

std::unique_ptr<ListTable>& table_slot() {
    return the_table;
}

}  // namespace

List::~List() {
    // The vector holds raw pointers, so the blocks must be freed here explicitly.
    clear();
}

bool List::append(void* block) {
    try {
        blocks_.push_back(block);
    } catch (const std::bad_alloc&) {
        // The block still belongs to the caller, who has to free it.
        return false;
    }
    return true;
}

void List::clear() {
    for (void* block : blocks_) MEM_free(block);
    blocks_.clear();
    current_ = 0;
}

void List::rewind() {
    current_ = 0;
}

void List::next() {
    if (empty()) return;
    current_ = (current_ + 1) % blocks_.size();
}

void* List::current() const {
    return empty() ? nullptr : blocks_[current_];
}

std::optional<std::size_t> List::current_index() const {
    if (empty()) return std::nullopt;
    return current_;
}

NodeLookup List::find(std::int32_t index) const {
    // Tested before emptiness, so index 0 on an empty list is bad_index while -1 there gives ok
    // without a position.
    if (index >= 0 && static_cast<std::size_t>(index) >= count()) {
        return {ListStatus::bad_index, std::nullopt};
    }
    if (empty()) return {};
    return {ListStatus::ok, index < 0 ? 0 : static_cast<std::size_t>(index)};
}

void List::remove(std::size_t position) {
    MEM_free(blocks_[position]);
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(position));
    // Keeps the same node current: with current_ 2, removing position 0 makes it 1. Removing the
    // current node itself leaves the index, which now names its follower.
    if (position < current_) {
        --current_;
    } else if (current_ == blocks_.size()) {
        current_ = 0;  // the removed current node was the last: the first follows it
    }
}

std::optional<std::int16_t> ListTable::create() {
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        if (slots_[slot]) continue;
        try {
            slots_[slot] = std::make_unique<List>();
        } catch (const std::bad_alloc&) {
            return std::nullopt;
        }
        // A destroyed list's handle is handed out again, so an old copy of it may name a newer
        // list.
        return static_cast<std::int16_t>(slot);
    }
    return std::nullopt;
}

List* ListTable::find(std::int32_t handle) const {
    if (handle < 0 || static_cast<std::size_t>(handle) >= slots_.size()) return nullptr;
    return slots_[static_cast<std::size_t>(handle)].get();
}

bool ListTable::destroy(std::int32_t handle) {
    if (find(handle) == nullptr) return false;
    slots_[static_cast<std::size_t>(handle)].reset();
    return true;
}

ListTable* list_table() {
    return table_slot().get();
}

bool make_list_table(std::size_t slot_count) {
    auto& table = table_slot();
    // An existing table keeps its size, whatever slot_count says.
    if (table) return true;
    try {
        table = std::make_unique<ListTable>(slot_count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void drop_list_table() {
    table_slot().reset();
}

}  // namespace orvan
