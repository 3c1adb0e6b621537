// Handle-based circular lists of owned data blocks, kept in one process-wide
// table, and the directory scan that returns matching file names as a list.
//
// A block handed to LST_append belongs to the list from then on and must come
// from MEM_alloc: deleting its node, clearing or destroying the list and
// LST_term release it with MEM_free. Callers read blocks in place.
//
// Every routine that takes a handle first sets the status word to LST_OK and
// then to the code of any failure; LST_status reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using LST_handle = std::int16_t;

inline constexpr LST_handle LST_NO_LIST = -1;            // failure result of the creating routines
inline constexpr std::int16_t LST_DEFAULT_SLOTS = 2500;  // slots of the table LST_init makes

// The list status word.
enum LstStatus : std::int16_t {
    LST_OK = 0,
    LST_NO_FREE_SLOT = -1,       // no free slot, or no memory for a list
    LST_UNKNOWN_HANDLE = -2,     // handle out of range or naming no live list
    LST_NO_NODE_MEMORY = -3,     // no memory for a node
    LST_BAD_INDEX = -4,          // index not below the count, or an empty list
    LST_CURRENT_NOT_FOUND = -6,  // current node not found in the list
};

// The list status word as the last routine left it.
std::int16_t LST_status();

// Makes the table with LST_DEFAULT_SLOTS (or n) empty slots unless it exists;
// LST_init_n does nothing for n < 1.
void LST_init();
void LST_init_n(std::int16_t n);

// Releases every list with its blocks and the table itself.
void LST_term();

// A new empty list in the free slot with the lowest index, or LST_NO_LIST.
LST_handle LST_create();

// Releases the list with its blocks and frees its slot.
void LST_destroy(LST_handle handle);

// Releases every node with its block, leaving the list empty.
void LST_clear(LST_handle handle);

// Adds a node holding block after the last node; it becomes current only when
// the list was empty. On LST_NO_NODE_MEMORY the block stays the caller's.
void LST_append(LST_handle handle, void* block);

// True when the list is empty or the handle unknown.
bool LST_is_empty(LST_handle handle);

// The node count; 0 for an unknown handle.
std::int16_t LST_count(LST_handle handle);

// The first node becomes current.
void LST_rewind(LST_handle handle);

// The node after the current one becomes current; the first follows the last.
void LST_next(LST_handle handle);

// The current node's block; null for an unknown handle or an empty list.
void* LST_get_current(LST_handle handle);

// The current node's position counted from the first node; 0 with
// LST_BAD_INDEX for an empty list.
std::int16_t LST_current_index(LST_handle handle);

// Indexes count from the first node; a negative index selects the first node
// and one not below the count fails with LST_BAD_INDEX.
void LST_set_current(LST_handle handle, std::int16_t index);
void* LST_get_nth(LST_handle handle, std::int16_t index);
// A deleted current node hands the role to the node after it.
void LST_delete_nth(LST_handle handle, std::int16_t index);

// A new list of the names of the regular files in directory that contain one
// of the substrings, ASCII case ignored: grouped by substring in the order
// given, sorted by name within a group, a name listed once per substring it
// contains. The substrings end at the first empty one (a null pointer ends
// them too); they are not changed. A missing or unreadable directory gives an
// empty list; LST_NO_LIST when no list or name copy can be made. Makes the
// table when there is none.
LST_handle LST_find_files(const char* directory, ...);
LST_handle LST_find_files(const char* directory, const std::vector<std::string>& substrings);
