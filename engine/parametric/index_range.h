// Arrays addressed over an index range of the caller's choice (elements lo to
// hi, or rows nrl to nrh by columns ncl to nch), as the fitted series and curve
// families of the parametric model are numbered. One owning type serves every
// element type and both shapes; a vector is a matrix of one row.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvan {

template <typename T>
class IndexRange {
  public:
    IndexRange() = default;

    // Elements lo..hi, zero; none when hi is below lo. Allocation failure
    // throws std::bad_alloc, which the readers turn into a refused open.
    static IndexRange vector(std::int16_t lo, std::int16_t hi) { return {0, 0, lo, hi}; }
    // Rows nrl..nrh by columns ncl..nch, zero.
    static IndexRange matrix(std::int16_t nrl, std::int16_t nrh, std::int16_t ncl,
                             std::int16_t nch) {
        return {nrl, nrh, ncl, nch};
    }

    bool empty() const { return values_.empty(); }
    std::int16_t row_lo() const { return row_lo_; }
    std::int16_t col_lo() const { return col_lo_; }
    std::size_t rows() const { return rows_; }
    std::size_t columns() const { return columns_; }

    // Vector element i.
    T& operator[](int i) { return at(row_lo_, i); }
    const T& operator[](int i) const { return at(row_lo_, i); }
    // Matrix element (i, j).
    T& operator()(int i, int j) { return at(i, j); }
    const T& operator()(int i, int j) const { return at(i, j); }

    // True when vector element i lies inside the range.
    bool holds(int i) const { return holds(row_lo_, i); }
    // True when (i, j) lies inside the ranges.
    bool holds(int i, int j) const {
        return i >= row_lo_ && j >= col_lo_ && static_cast<std::size_t>(i - row_lo_) < rows_ &&
               static_cast<std::size_t>(j - col_lo_) < columns_;
    }

  private:
    IndexRange(std::int16_t nrl, std::int16_t nrh, std::int16_t ncl, std::int16_t nch)
        : row_lo_(nrl),
          col_lo_(ncl),
          rows_(extent(nrl, nrh)),
          columns_(extent(ncl, nch)),
          values_(rows_ * columns_, T{}) {}

    static std::size_t extent(std::int16_t lo, std::int16_t hi) {
        return hi < lo ? 0 : static_cast<std::size_t>(static_cast<int>(hi) - lo + 1);
    }

    T& at(int i, int j) {
        assert(holds(i, j));
        return values_[static_cast<std::size_t>(i - row_lo_) * columns_ +
                       static_cast<std::size_t>(j - col_lo_)];
    }
    const T& at(int i, int j) const {
        assert(holds(i, j));
        return values_[static_cast<std::size_t>(i - row_lo_) * columns_ +
                       static_cast<std::size_t>(j - col_lo_)];
    }

    std::int16_t row_lo_ = 0;
    std::int16_t col_lo_ = 0;
    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    std::vector<T> values_;
};

// The family by element type: 16-bit integers and doubles.
inline IndexRange<std::int16_t> ivector(std::int16_t lo, std::int16_t hi) {
    return IndexRange<std::int16_t>::vector(lo, hi);
}
inline IndexRange<double> dvector(std::int16_t lo, std::int16_t hi) {
    return IndexRange<double>::vector(lo, hi);
}
inline IndexRange<std::int16_t> imatrix(std::int16_t nrl, std::int16_t nrh, std::int16_t ncl,
                                        std::int16_t nch) {
    return IndexRange<std::int16_t>::matrix(nrl, nrh, ncl, nch);
}
inline IndexRange<double> dmatrix(std::int16_t nrl, std::int16_t nrh, std::int16_t ncl,
                                  std::int16_t nch) {
    return IndexRange<double>::matrix(nrl, nrh, ncl, nch);
}

}  // namespace orvan
