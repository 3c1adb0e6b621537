// The points of a curve family: one row per curve, each row as long as its
// own curve. What is kept is what the data file holds, however long the
// longest curve is beside many short ones.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvan {

class CurveRows {
  public:
    CurveRows() = default;

    // Rows of the given lengths (none negative), every element zero.
    explicit CurveRows(const std::vector<std::int16_t>& lengths) : starts_(lengths.size() + 1, 0) {
        for (std::size_t r = 0; r < lengths.size(); ++r) {
            assert(lengths[r] >= 0);
            starts_[r + 1] = starts_[r] + static_cast<std::size_t>(lengths[r]);
        }
        values_.assign(starts_.back(), 0.0);
    }

    std::size_t rows() const { return starts_.empty() ? 0 : starts_.size() - 1; }

    // Element (row, column), both from 0.
    double& operator()(int row, int column) { return values_[at(row, column)]; }
    const double& operator()(int row, int column) const { return values_[at(row, column)]; }

    // True when (row, column) lies inside its row.
    bool holds(int row, int column) const {
        if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= rows()) return false;
        const std::size_t r = static_cast<std::size_t>(row);
        return static_cast<std::size_t>(column) < starts_[r + 1] - starts_[r];
    }

  private:
    std::size_t at(int row, int column) const {
        assert(holds(row, column));
        return starts_[static_cast<std::size_t>(row)] + static_cast<std::size_t>(column);
    }

    std::vector<std::size_t> starts_;  // row r spans values_[starts_[r] .. starts_[r + 1])
    std::vector<double> values_;
};

}  // namespace orvan
