// Allocation failures on demand, for the tests of what the library does
// when memory runs out. The test program's operator new is replaced: while
// an AllocationFailures is in scope, the allocation it names fails (throws
// bad_alloc, or answers null for the nothrow forms) and, when the failures
// are sticky, so does every one after it, as when memory has run out. The
// count is shared with child processes forked meanwhile: their allocations
// are counted, and failed, in the same sequence.
#pragma once

#include <cstdint>

namespace workbook_test {

class AllocationFailures {
  public:
    // Fails allocation number first (1: the next one) and, with sticky,
    // every later one.
    explicit AllocationFailures(std::uint64_t first, bool sticky = true);
    // Allocations succeed again.
    ~AllocationFailures();
    AllocationFailures(const AllocationFailures&) = delete;
    AllocationFailures& operator=(const AllocationFailures&) = delete;

    // Whether an allocation has been failed so far: when not, the work ran
    // through with fewer allocations than first.
    static bool Struck();
};

// Calls work() with allocation n failing, for n = 1, 2, ... until a call
// runs through with no allocation failed, and check(n) after each call
// with allocations working again. Answers the number of calls that had an
// allocation fail. Stops at limit calls.
template <typename Work, typename Check>
std::uint64_t ForEachAllocation(Work work, Check check, bool sticky = true,
                                std::uint64_t limit = 100000) {
    for (std::uint64_t n = 1; n <= limit; ++n) {
        bool struck = false;
        {
            const AllocationFailures failures(n, sticky);
            work();
            struck = AllocationFailures::Struck();
        }
        check(n);
        if (!struck) {
            return n - 1;
        }
    }
    return limit;
}

}  // namespace workbook_test
