#include "workbook_location.h"

#include <cstdlib>
#include <system_error>

#include "textconv/text_conversions.h"

namespace sheetwright {

namespace {

constexpr const char* kWorkbookFolderName = "Sheetwright";
constexpr std::size_t kMaximumCaptionLength = 64;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool IsPlainNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == ' ' || c == '-' || c == '_' || c == '.';
}

std::string FileNameStem(const std::string& caption) {
    std::string stem;
    for (const char c : textconv::Trimmed(caption)) {
        if (stem.size() == kMaximumCaptionLength) {
            break;
        }
        stem.push_back(IsPlainNameCharacter(c) ? c : '_');
    }
    // A leading point would hide the file.
    if (!stem.empty() && stem.front() == '.') {
        stem.front() = '_';
    }
    return stem.empty() ? std::string("Table") : stem;
}

}  // namespace

std::filesystem::path WorkbookFolder() {
    if (const std::string documents = Environment("XDG_DOCUMENTS_DIR"); !documents.empty()) {
        return std::filesystem::path(documents) / kWorkbookFolderName;
    }
    if (const std::string home = Environment("HOME"); !home.empty()) {
        return std::filesystem::path(home) / "Documents" / kWorkbookFolderName;
    }
    return std::filesystem::temp_directory_path() / kWorkbookFolderName;
}

std::filesystem::path NewWorkbookPath(const std::filesystem::path& folder,
                                      const std::string& caption, const std::tm& when) {
    const std::string base =
        FileNameStem(caption) + " " + textconv::PatternText(when, "yyyymmdd-hhnnss");
    std::filesystem::path path = folder / (base + ".xlsx");
    std::error_code error;
    for (int serial = 2; std::filesystem::exists(path, error); ++serial) {
        path = folder / (base + " (" + std::to_string(serial) + ").xlsx");
    }
    return path;
}

}  // namespace sheetwright
