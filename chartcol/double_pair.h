// Two doubles handled at once (the vector extension of GCC and Clang), for
// the loops that run over every point of every curve a file holds. Each lane
// rounds and compares exactly as the scalar operation does.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace chartlib::pairs {

using DoublePair = double __attribute__((vector_size(16)));
// A comparison's answer per lane: all bits set where it holds, else none.
using MaskPair = std::int64_t __attribute__((vector_size(16)));

inline DoublePair LoadPair(const double* from) {
    DoublePair pair;
    std::memcpy(&pair, from, sizeof pair);
    return pair;
}

inline void StorePair(double* to, DoublePair pair) {
    std::memcpy(to, &pair, sizeof pair);
}

inline DoublePair Splat(double value) {
    return DoublePair{value, value};
}

// a in the lanes where the mask is set, else b.
inline DoublePair Choose(MaskPair mask, DoublePair a, DoublePair b) {
    return mask ? a : b;
}

// Whether comparisons have held in every lane so far. Kept as a choice
// between doubles, which stays in the vector registers where and-ing the
// masks themselves does not with every compiler.
class LaneTally {
  public:
    void Add(MaskPair held) { tally_ = Choose(held, tally_, DoublePair{0.0, 0.0}); }
    bool AllHeld() const { return tally_[0] != 0.0 && tally_[1] != 0.0; }

  private:
    DoublePair tally_{1.0, 1.0};
};

inline DoublePair Magnitude(DoublePair value) {
    constexpr std::int64_t kAllButSign = std::numeric_limits<std::int64_t>::max();
    return std::bit_cast<DoublePair>(std::bit_cast<MaskPair>(value) &
                                     MaskPair{kAllButSign, kAllButSign});
}

}  // namespace chartlib::pairs
