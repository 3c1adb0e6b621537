// Whatever a call on the way throws reaches the client as an error with
// words, never as an exception.
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "guarded.h"

namespace {

using sheetwright::Status;

// Each case passes a callable through Guarded and inspects the Status that comes back: the number
// must match exactly, while the description need only contain the given words. An exception that
// got past Guarded would end the test as a failure. The last two cases return instead of throwing,
// so their statuses must come through with numbers 6 and 0.
TEST(Guarded, AnswersEachExceptionAsAnErrorWithWords) {
    struct Case {
        std::function<Status()> work;
        int number;
        std::string words;  // found in the description
    };
    // The lambdas that only throw spell out their return type, since it would otherwise be deduced
    // as void and not fit std::function<Status()>.
    const std::vector<Case> cases{
        {[]() -> Status {
             throw std::filesystem::filesystem_error(
                 "temp_directory_path", "/no/such",
                 std::make_error_code(std::errc::no_such_file_or_directory));
         },
         75, "/no/such"},
        {[]() -> Status { throw std::bad_alloc(); }, 7, "Out of memory"},
        {[]() -> Status { throw std::length_error("basic_string::_M_create"); }, 51,
         "basic_string::_M_create"},
        {[]() -> Status { throw 42; }, 51, "Internal error"},
        {[] { return sheetwright::ErrorStatus(sheetwright::ErrorNumber::kOverflow); }, 6,
         "Overflow"},
        {[] { return Status{}; }, 0, ""},
    };
    for (const Case& c : cases) {
        const Status status = sheetwright::Guarded(c.work);
        EXPECT_EQ(status.Number, c.number) << c.words;
        EXPECT_NE(status.Description.find(c.words), std::string::npos) << status.Description;
    }
}

}  // namespace
