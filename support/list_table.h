// The process-wide table of lists behind the LST_ routines: numbered slots,
// each empty or owning one circular list of data blocks with a current node.
//
// A list keeps its blocks in ring order, counted from the first node: after
// the last node comes the first again. The blocks belong to the list and are
// released with MEM_free when their node goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace orvan {

enum class ListStatus {
    ok,
    no_free_slot,       // no free slot, or no memory for a list
    unknown_handle,     // out of range, or naming an empty slot
    no_node_memory,     // no memory for a node
    bad_index,          // index not below the count, or an empty list
    current_not_found,  // current node not met within count steps
};

// Where an index of the interface leads: a position, or none with a status.
struct NodeLookup {
    ListStatus status = ListStatus::ok;
    std::optional<std::size_t> position;
};

class List {
  public:
    List() = default;
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List();

    std::size_t count() const { return blocks_.size(); }
    bool empty() const { return blocks_.empty(); }

    // Adds block after the last node; the first node added becomes current.
    // False, and block not taken, when memory is short.
    bool append(void* block);

    // Releases every node and its block.
    void clear();

    void rewind();
    // The node after the current one becomes current, wrapping to the first.
    void next();
    void* current() const;
    // The current node's position; none for an empty list.
    std::optional<std::size_t> current_index() const;

    // An index counted from the first node: a negative one selects the first
    // node, one not below the count selects none (bad_index), and on an empty
    // list a negative one selects none without a failure.
    NodeLookup find(std::int32_t index) const;

    // The following take a position below count().
    void* block_at(std::size_t position) const { return blocks_[position]; }
    void make_current(std::size_t position) { current_ = position; }
    // Releases the node and its block. A removed current node hands the role
    // to the node after it in the ring.
    void remove(std::size_t position);

  private:
    std::vector<void*> blocks_;  // ring order, first node first
    std::size_t current_ = 0;    // meaningful only while not empty
};

class ListTable {
  public:
    explicit ListTable(std::size_t slot_count) : slots_(slot_count) {}

    std::size_t slot_count() const { return slots_.size(); }

    // A new empty list in the free slot with the lowest index; none when all
    // slots are live or memory is short.
    std::optional<std::int16_t> create();

    // The live list of handle, or null.
    List* find(std::int32_t handle) const;

    // Releases the list of handle with its blocks; false for an unknown handle.
    bool destroy(std::int32_t handle);

  private:
    std::vector<std::unique_ptr<List>> slots_;
};

// The process-wide table: null until made and after it was dropped.
ListTable* list_table();

// Makes the table with slot_count slots unless it exists; false when memory
// is short (there is then still no table).
bool make_list_table(std::size_t slot_count);

// Releases the table with every list and block still in it.
void drop_list_table();

}  // namespace orvan
