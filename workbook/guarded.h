// The library's entry points answer a Status and throw nothing: what a
// standard or system call throws on the way becomes an error with words.
#pragma once

#include <exception>

#include "sheetwright/status.h"

namespace sheetwright {

// Error 7 with its words, made without allocating.
Status OutOfMemory() noexcept;

// The error an exception caught at an entry point stands for.
Status CaughtError(std::exception_ptr caught) noexcept;

// work(), a callable answering a Status, with any exception it throws
// answered as its error instead.
template <typename Work>
Status Guarded(Work&& work) noexcept {
    try {
        return work();
    } catch (...) {
        return CaughtError(std::current_exception());
    }
}

}  // namespace sheetwright
