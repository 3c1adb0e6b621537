/*
 * Implements the LST_ routines on top of the process-wide list table and turns its results into
 * one shared status word. A routine that takes a handle first resolves it through named_list,
 * which resets the word, and then overwrites it if the list operation fails. Routines therefore
 * return neutral values such as null, 0 or LST_NO_LIST, and the status tells a failure from a
 * genuine result. The file search builds an ordinary list whose blocks are copies of the names
 * found.
 */
#include "support/lists.h"

#include <climits>
#include <cstdarg>
#include <cstring>

#include "directory_scan.h"
#include "list_table.h"
#include "support/mem.h"

namespace {

// One word serves all handles, so it has to be read before another LST_ call replaces it.
std::int16_t status_word = LST_OK;

std::int16_t code_of(orvan::ListStatus status) {
    switch (status) {
        case orvan::ListStatus::ok:
            return LST_OK;
        case orvan::ListStatus::no_free_slot:
            return LST_NO_FREE_SLOT;
        case orvan::ListStatus::unknown_handle:
            return LST_UNKNOWN_HANDLE;
        case orvan::ListStatus::no_node_memory:
            return LST_NO_NODE_MEMORY;
        case orvan::ListStatus::bad_index:
            return LST_BAD_INDEX;
        case orvan::ListStatus::current_not_found:
            return LST_CURRENT_NOT_FOUND;
    }
    return LST_OK;
}

void set_status(orvan::ListStatus status) {
    status_word = code_of(status);
}

// The live list of handle after clearing the status word; null, with
// LST_UNKNOWN_HANDLE, when there is none (or no table at all).
orvan::List* named_list(LST_handle handle) {
    // Cleared up front, so an error left by an earlier call is not taken for one of this call.
    status_word = LST_OK;
    const orvan::ListTable* table = orvan::list_table();
    orvan::List* list = table == nullptr ? nullptr : table->find(handle);
    if (list == nullptr) set_status(orvan::ListStatus::unknown_handle);
    return list;
}

// The node an index selects, setting the status word when it selects none.
std::optional<std::size_t> node_at(const orvan::List& list, std::int16_t index) {
    const orvan::NodeLookup lookup = list.find(index);
    // A negative index on an empty list gives no position yet leaves LST_OK, so callers must test
    // the position and not the status.
    set_status(lookup.status);
    return lookup.position;
}

// Counts and positions are 32-bit inside but 16-bit at the interface.
std::int16_t as_short(std::size_t value) {
    // Caps instead of wrapping: 40000 nodes are reported as 32767, where a plain cast would give a
    // negative number.
    return static_cast<std::int16_t>(value > SHRT_MAX ? SHRT_MAX : value);
}

// A MEM_alloc copy of text with its terminator, or null.
char* block_copy(const std::string& text) {
    // The list later releases its blocks with MEM_free, so the copy has to come from MEM_alloc.
    auto* copy = static_cast<char*>(MEM_alloc(static_cast<std::uint32_t>(text.size() + 1)));
    if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Appends a copy of every name to the list; false when memory is short.
bool append_copies(LST_handle handle, const std::vector<std::string>& names) {
    for (const auto& name : names) {
        char* copy = block_copy(name);
        if (copy == nullptr) return false;
        LST_append(handle, copy);
        // LST_append returns nothing, so the status word is the only sign of failure. The list has
        // not taken the copy in that case, and it must be freed here.
        if (LST_status() != LST_OK) {
            MEM_free(copy);
            return false;
        }
    }
    return true;
}

}  // namespace

std::int16_t LST_status() {
    return status_word;
}

void LST_init() {
    LST_init_n(LST_DEFAULT_SLOTS);
}

void LST_init_n(std::int16_t n) {
    // Returns without touching the status word, so a repeated call neither resizes the table nor
    // hides an earlier error.
    if (n < 1 || orvan::list_table() != nullptr) return;
    const bool made = orvan::make_list_table(static_cast<std::size_t>(n));
    set_status(made ? orvan::ListStatus::ok : orvan::ListStatus::no_free_slot);
}

void LST_term() {
    // Every handle becomes unknown after this, until a table is made again and lists are created
    // in it.
    orvan::drop_list_table();
}

LST_handle LST_create() {
    orvan::ListTable* table = orvan::list_table();
    const std::optional<std::int16_t> handle = table == nullptr ? std::nullopt : table->create();
    // A table that was never made and a table with all slots in use give the same status.
    set_status(handle ? orvan::ListStatus::ok : orvan::ListStatus::no_free_slot);
    return handle.value_or(LST_NO_LIST);
}

void LST_destroy(LST_handle handle) {
    // A list was found, so the table exists and can be dereferenced without another test.
    if (named_list(handle) != nullptr) orvan::list_table()->destroy(handle);
}

void LST_clear(LST_handle handle) {
    if (orvan::List* list = named_list(handle)) list->clear();
}

void LST_append(LST_handle handle, void* block) {
    orvan::List* list = named_list(handle);
    if (list != nullptr && !list->append(block)) set_status(orvan::ListStatus::no_node_memory);
}

bool LST_is_empty(LST_handle handle) {
    const orvan::List* list = named_list(handle);
    // An unknown handle also counts as empty, which ends a loop that runs until the list is empty;
    // LST_status tells the two apart.
    return list == nullptr || list->empty();
}

std::int16_t LST_count(LST_handle handle) {
    const orvan::List* list = named_list(handle);
    return list == nullptr ? 0 : as_short(list->count());
}

void LST_rewind(LST_handle handle) {
    if (orvan::List* list = named_list(handle)) list->rewind();
}

void LST_next(LST_handle handle) {
    if (orvan::List* list = named_list(handle)) list->next();
}

void* LST_get_current(LST_handle handle) {
    const orvan::List* list = named_list(handle);
    return list == nullptr ? nullptr : list->current();
}

std::int16_t LST_current_index(LST_handle handle) {
    const orvan::List* list = named_list(handle);
    if (list == nullptr) return 0;
    const std::optional<std::size_t> position = list->current_index();
    if (!position) {
        // The 0 returned here is also the first node's position, so only the status shows that
        // there is no current node.
        set_status(orvan::ListStatus::bad_index);
        return 0;
    }
    return as_short(*position);
}

void LST_set_current(LST_handle handle, std::int16_t index) {
    orvan::List* list = named_list(handle);
    if (list == nullptr) return;
    if (const auto position = node_at(*list, index)) list->make_current(*position);
}

void* LST_get_nth(LST_handle handle, std::int16_t index) {
    const orvan::List* list = named_list(handle);
    if (list == nullptr) return nullptr;
    const auto position = node_at(*list, index);
    // Null with LST_OK is possible: a negative index on an empty list selects nothing without
    // counting as an error.
    return position ? list->block_at(*position) : nullptr;
}

void LST_delete_nth(LST_handle handle, std::int16_t index) {
    orvan::List* list = named_list(handle);
    if (list == nullptr) return;
    // Needed before node_at, which would report LST_OK for a negative index on an empty list.
    if (list->empty()) {
        set_status(orvan::ListStatus::bad_index);  // no node to delete, whatever the index
        return;
    }
    if (const auto position = node_at(*list, index)) list->remove(*position);
}

LST_handle LST_find_files(const char* directory, ...) {
    std::vector<std::string> substrings;
    bool complete = true;
    va_list arguments;
    va_start(arguments, directory);
    // Copying the texts may throw, and va_end must still run before the function returns; the
    // failure is therefore only noted and handled afterwards.
    try {
        // The arguments end at the first null pointer or empty string, so a caller must always
        // pass one of them last.
        for (const char* text = va_arg(arguments, const char*); text != nullptr && *text != '\0';
             text = va_arg(arguments, const char*)) {
            substrings.emplace_back(text);
        }
    } catch (...) {
        complete = false;
    }
    va_end(arguments);
    if (!complete) {
        set_status(orvan::ListStatus::no_free_slot);
        return LST_NO_LIST;
    }
    return LST_find_files(directory, substrings);
}

LST_handle LST_find_files(const char* directory, const std::vector<std::string>& substrings) {
    // Makes a table of the default size if there is none, so a search works without prior
    // initialisation.
    LST_init();
    const LST_handle result = LST_create();
    if (result == LST_NO_LIST) return LST_NO_LIST;
    try {
        // A null directory yields an empty list, not a failure.
        const std::vector<std::string> names = directory == nullptr
                                                   ? std::vector<std::string>{}
                                                   : orvan::scan_directory(directory, substrings);
        if (append_copies(result, names)) return result;
    } catch (...) {
    }
    // Out of memory part way: nothing made here may stay behind.
    LST_destroy(result);
    // Set after LST_destroy, which resets the status word to LST_OK when it finds the list.
    set_status(orvan::ListStatus::no_node_memory);
    return LST_NO_LIST;
}
