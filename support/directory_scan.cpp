/*
 * Lists a directory's regular files and picks names by substring. Failures are kept in error codes
 * and end as an empty list, and matching runs on lowered copies while the original names are
 * returned.
 */
#include "directory_scan.h"

#include <algorithm>
#include <system_error>

#include "support/str.h"

namespace orvan {

namespace {

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(STR_tolower(c));
    return result;
}

}  // namespace

std::vector<std::string> regular_file_names(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code form reports a failed open through error, so the loop below never starts.
    std::filesystem::directory_iterator entry(directory, error);
    for (const std::filesystem::directory_iterator end; !error && entry != end;
         entry.increment(error)) {
        // A separate code, so an entry whose kind cannot be read is skipped without ending the
        // scan.
        std::error_code kind_error;
        if (entry->is_regular_file(kind_error)) names.push_back(entry->path().filename().string());
    }
    // A listing broken off part way is as unreadable as one never started.
    if (error) return {};
    // Directory order is unspecified; sorting makes the results repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> names_containing(const std::vector<std::string>& names,
                                          const std::vector<std::string>& substrings) {
    // Lowered once for all substrings. Index i refers to the same file in both lists, which the
    // search below relies on.
    std::vector<std::string> folded_names;
    folded_names.reserve(names.size());
    for (const auto& name : names) folded_names.push_back(lowered(name));

    std::vector<std::string> found;
    for (const auto& substring : substrings) {
        if (substring.empty()) break;
        const std::string folded = lowered(substring);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (folded_names[i].find(folded) != std::string::npos) found.push_back(names[i]);
        }
    }
    return found;
}

std::vector<std::string> scan_directory(const std::filesystem::path& directory,
                                        const std::vector<std::string>& substrings) {
    return names_containing(regular_file_names(directory), substrings);
}

}  // namespace orvan
