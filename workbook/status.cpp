/*
 * Makes a Status from an error number and a description, where the overload without a description
 * takes a fixed one from DescriptionOf and passes it to the other, and neither lets an exception
 * out.
 */
#include "sheetwright/status.h"

#include <utility>

#include "guarded.h"

namespace sheetwright {

namespace {

const char* DescriptionOf(ErrorNumber number) {
    switch (number) {
        case ErrorNumber::kNone: return "";
        case ErrorNumber::kInvalidArgument: return "Invalid procedure call or argument";
        case ErrorNumber::kOverflow: return "Overflow";
        case ErrorNumber::kOutOfMemory: return "Out of memory";
        case ErrorNumber::kSubscriptOutOfRange: return "Subscript out of range";
        case ErrorNumber::kDivisionByZero: return "Division by zero";
        case ErrorNumber::kTypeMismatch: return "Type mismatch";
        case ErrorNumber::kInternalError: return "Internal error";
        case ErrorNumber::kFileNotFound: return "File not found";
        case ErrorNumber::kInputPastEndOfFile: return "Input past end of file";
        case ErrorNumber::kPathFileAccessError: return "Path/File access error";
        case ErrorNumber::kCannotCreateObject: return "ActiveX component can't create object";
        case ErrorNumber::kKeyAlreadyAssociated:
            return "This key is already associated with an element of this collection";
    }
    // Reached by a number without a case above, so the result is never null.
    return "Application-defined or object-defined error";
}

}  // namespace

Status ErrorStatus(ErrorNumber number) noexcept {
    try {
        // Turning the description into a std::string may allocate and throw; uncaught, that would
        // end the program, as the function is noexcept.
        return ErrorStatus(number, DescriptionOf(number));
    } catch (...) {
        return OutOfMemory();
    }
}

Status ErrorStatus(ErrorNumber number, std::string description) noexcept {
    // description arrives by value and is only moved, so any allocation for it happens before this
    // noexcept body runs.
    return Status{static_cast<std::int32_t>(number), std::move(description)};
}

}  // namespace sheetwright
