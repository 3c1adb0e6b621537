// The four table files of a step-programmed model, each read whole into a set
// of numbered records that the table evaluation fetches one at a time.
//
// A table file is a 35-byte header (creator letter, 30 bytes of text, the data
// version as a float) followed by records at a fixed stride; record k starts at
// 35 + k x stride, so the place of a record 0 is never read. Record 0 of every
// set is the all-zero record, which stands for "no record".
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "fixed_text.h"
#include "table_records.h"

namespace orvan {

inline constexpr std::int64_t kTableHeaderBytes = 35;
inline constexpr std::size_t kTableHeaderTextWidth = 30;  // date text and the unused float

// File strides in bytes.
inline constexpr std::int16_t kEquationStride = 122;
inline constexpr std::int16_t kPolyindexStride = 76;
inline constexpr std::int16_t kIndexStride = 1512;
inline constexpr std::int16_t kLimitStride = 202;

// Slots of each set, record 0 included.
inline constexpr std::size_t kEquationSlots = 7100;
inline constexpr std::size_t kPolyindexSlots = 950;
inline constexpr std::size_t kIndexSlots = 80;
inline constexpr std::size_t kLimitSlots = 400;

using TableHeaderText = FixedText<kTableHeaderTextWidth>;

// The records of one table file; record k sits at position k.
template <typename Record, std::size_t Slots>
class TableSet {
  public:
    static constexpr std::size_t slots = Slots;

    explicit TableSet(std::int16_t stride) : records_(1), stride_(stride) {}

    // Records held, record 0 included.
    std::int16_t count() const { return static_cast<std::int16_t>(records_.size()); }
    std::int16_t stride() const { return stride_; }
    bool full() const { return records_.size() >= Slots; }

    // Room for records up to count in all, so that reading a file does not
    // move the records read so far.
    void reserve(std::size_t count) { records_.reserve(std::min(count, Slots)); }
    // Appends a record under the next number; ignored once the set is full.
    void add(Record record) {
        if (!full()) records_.push_back(std::move(record));
    }
    // Record k for 0 <= k < count().
    const Record& at(std::size_t k) const { return records_.at(k); }

  private:
    std::vector<Record> records_;
    std::int16_t stride_;
};

using EquationSet = TableSet<Equation, kEquationSlots>;
using PolyindexSet = TableSet<Polyindex, kPolyindexSlots>;
using IndexSet = TableSet<Index, kIndexSlots>;
using LimitSet = TableSet<Limit, kLimitSlots>;

// Each reader reads the table file at path with the given stride into a new
// set and stores the header text and the data version. Null, with text and
// version left alone, when the file cannot be opened or its creator letter
// does not name a format for every field.
std::unique_ptr<EquationSet> TBL_read_pyf(const std::filesystem::path& path, std::int16_t stride,
                                          TableHeaderText& header_text, float& version);
std::unique_ptr<PolyindexSet> TBL_read_pxf(const std::filesystem::path& path, std::int16_t stride,
                                           TableHeaderText& header_text, float& version);
std::unique_ptr<IndexSet> TBL_read_pnx(const std::filesystem::path& path, std::int16_t stride,
                                       TableHeaderText& header_text, float& version);
std::unique_ptr<LimitSet> TBL_read_plm(const std::filesystem::path& path, std::int16_t stride,
                                       TableHeaderText& header_text, float& version);

// Each getter copies record n into destination and returns true for a record
// the set holds. A failed look-up (n = 0, n negative or at or beyond the count,
// or a record whose counts exceed its arrays) copies record 0 and returns
// false; a null set returns false and copies nothing.
bool TBL_get_pyf(const EquationSet* set, std::int16_t n, Equation& destination);
bool TBL_get_pxf(const PolyindexSet* set, std::int16_t n, Polyindex& destination);
bool TBL_get_pnx(const IndexSet* set, std::int16_t n, Index& destination);
bool TBL_get_plm(const LimitSet* set, std::int16_t n, Limit& destination);

// Records whose counts fit their arrays; evaluation indexes the arrays by
// these counts, so any other record must never be handed out.
inline bool TBL_usable(const Equation&) {
    return true;
}
inline bool TBL_usable(const Polyindex&) {
    return true;
}
inline bool TBL_usable(const Index& record) {
    // A table needs at least one value per axis: evaluation reads the last one.
    return record.first_count >= 1 && record.first_count <= static_cast<int>(kIndexRows) &&
           record.second_count >= 1 && record.second_count <= static_cast<int>(kIndexColumns);
}
inline bool TBL_usable(const Limit& record) {
    return record.point_count >= 0 && record.point_count <= static_cast<int>(kLimitPoints);
}

// Record n read in place where the getters above would return true; null
// otherwise (a null set included). Evaluation fetches several per step.
template <typename Record, std::size_t Slots>
const Record* TBL_find(const TableSet<Record, Slots>* set, std::int16_t n) {
    if (set == nullptr || n <= 0 || n >= set->count()) return nullptr;
    const Record& record = set->at(static_cast<std::size_t>(n));
    return TBL_usable(record) ? &record : nullptr;
}
inline const Equation* TBL_find_pyf(const EquationSet* set, std::int16_t n) {
    return TBL_find(set, n);
}
inline const Polyindex* TBL_find_pxf(const PolyindexSet* set, std::int16_t n) {
    return TBL_find(set, n);
}
inline const Index* TBL_find_pnx(const IndexSet* set, std::int16_t n) {
    return TBL_find(set, n);
}
inline const Limit* TBL_find_plm(const LimitSet* set, std::int16_t n) {
    return TBL_find(set, n);
}

}  // namespace orvan
