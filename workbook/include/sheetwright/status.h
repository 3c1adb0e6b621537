// The outcome of every member of the table classes: success, or an error
// with its number and a description. Nothing is thrown out of the library.
#pragma once

#include <cstdint>
#include <string>

#include "sheetwright/export.h"

namespace sheetwright {

// Error numbers the library reports, those of the automation run time.
enum class ErrorNumber : std::int32_t {
    kNone = 0,
    kInvalidArgument = 5,
    kOverflow = 6,
    kOutOfMemory = 7,
    kSubscriptOutOfRange = 9,
    kDivisionByZero = 11,
    kTypeMismatch = 13,
    kInternalError = 51,
    kFileNotFound = 53,
    kInputPastEndOfFile = 62,
    kPathFileAccessError = 75,
    kCannotCreateObject = 429,
    kKeyAlreadyAssociated = 457,
};

struct SHEETWRIGHT_API Status {
    std::int32_t Number = 0;
    std::string Description;

    bool Succeeded() const { return Number == 0; }
    bool Failed() const { return Number != 0; }
};

// The error with the run time's own description of its number; out of
// memory (7) when even that cannot be had.
SHEETWRIGHT_API Status ErrorStatus(ErrorNumber number) noexcept;
// The error with a description of its own.
SHEETWRIGHT_API Status ErrorStatus(ErrorNumber number, std::string description) noexcept;

}  // namespace sheetwright
