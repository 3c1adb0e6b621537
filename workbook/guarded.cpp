#include "guarded.h"

#include <system_error>

namespace sheetwright {

namespace {

// An error with words, or out of memory when even they cannot be had.
Status Described(ErrorNumber number, const char* words) noexcept {
    try {
        return words == nullptr ? ErrorStatus(number) : ErrorStatus(number, words);
    } catch (...) {
        return OutOfMemory();
    }
}

}  // namespace

Status OutOfMemory() noexcept {
    // Short enough to be held without allocating.
    return Status{static_cast<std::int32_t>(ErrorNumber::kOutOfMemory), "Out of memory"};
}

Status CaughtError(std::exception_ptr caught) noexcept {
    try {
        std::rethrow_exception(caught);
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    } catch (const std::system_error& error) {  // filesystem errors among them
        return Described(ErrorNumber::kPathFileAccessError, error.what());
    } catch (const std::exception& error) {
        return Described(ErrorNumber::kInternalError, error.what());
    } catch (...) {
        return Described(ErrorNumber::kInternalError, nullptr);
    }
}

}  // namespace sheetwright
