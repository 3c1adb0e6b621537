/*
 * Tries the exact name first and lists the directory only when that fails, keeping the smallest
 * name that matches without case, so the result does not depend on listing order.
 */
#include "side_files.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "support/str.h"

namespace orvan {

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return STR_tolower(static_cast<unsigned char>(x)) ==
                      STR_tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::filesystem::path find_side_file(const std::filesystem::path& directory,
                                     std::string_view prefix, std::string_view extension) {
    std::string wanted(trim_blanks(prefix));
    wanted += extension;
    const std::filesystem::path exact = directory / wanted;

    std::error_code error;
    if (std::filesystem::is_regular_file(exact, error)) return exact;

    // The directory is listed once; an unreadable directory simply has no match.
    std::string best;
    // Only the listing uses "."; results are joined to the directory as given.
    const std::filesystem::path listed = directory.empty() ? "." : directory;
    for (std::filesystem::directory_iterator it(listed, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!same_ignoring_case(name, wanted)) continue;
        // A separate error code lets one unreadable entry be skipped without ending the loop.
        std::error_code kind_error;
        if (!it->is_regular_file(kind_error)) continue;
        if (best.empty() || name < best) best = name;
    }
    return best.empty() ? exact : directory / best;
}

}  // namespace orvan
