#include "workbook_location.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "text_encoding.h"
#include "textconv/text_conversions.h"

namespace sheetwright {

namespace {

constexpr const char* kWorkbookFolderName = "Sheetwright";
constexpr const char* kDocumentsKey = "XDG_DOCUMENTS_DIR";
constexpr std::string_view kHomeVariable = "$HOME";
// Bytes of the caption a file name keeps: with the time, a serial and the
// hidden partial name's additions, well inside a file system's 255.
constexpr std::size_t kMaximumStemBytes = 64;
// Serials tried before giving up on a folder full of same-named workbooks.
constexpr int kMaximumSerial = 100000;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

// The folder a user-dirs.dirs line gives for key, as the desktop writes it:
// KEY="$HOME/folder" or KEY="/absolute/folder", "\" escaping the next
// character. Empty for another key or a line of another form.
std::filesystem::path FolderOfLine(std::string_view line, std::string_view key,
                                   const std::string& home) {
    line = SkipBlanks(line);
    if (!line.starts_with(key)) {
        return {};
    }
    line = SkipBlanks(line.substr(key.size()));
    if (!line.starts_with('=')) {
        return {};
    }
    line = SkipBlanks(line.substr(1));
    if (!line.starts_with('"')) {
        return {};
    }
    line.remove_prefix(1);
    std::string folder;
    if (line.starts_with(kHomeVariable) && !home.empty() &&
        (line.substr(kHomeVariable.size()).starts_with('/') ||
         line.substr(kHomeVariable.size()).starts_with('"'))) {
        folder = home;
        line.remove_prefix(kHomeVariable.size());
    } else if (!line.starts_with('/')) {
        return {};
    }
    for (std::size_t i = 0; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
        }
        folder.push_back(line[i]);
    }
    return folder;
}

// The last line naming the documents folder in a user-dirs.dirs file.
std::filesystem::path DocumentsOfUserDirs(const std::filesystem::path& file,
                                          const std::string& home) {
    std::ifstream in(file);
    std::filesystem::path documents;
    for (std::string line; std::getline(in, line);) {
        if (std::filesystem::path folder = FolderOfLine(line, kDocumentsKey, home);
            !folder.empty()) {
            documents = std::move(folder);
        }
    }
    return documents;
}

bool IsFileNameCharacter(char32_t c) {
    return c != U'/' && !IsControlCharacter(c);
}

}  // namespace

DesktopEnvironment CurrentDesktopEnvironment() {
    return {Environment(kDocumentsKey), Environment("XDG_CONFIG_HOME"), Environment("HOME")};
}

std::filesystem::path DocumentsFolder(const DesktopEnvironment& environment) {
    if (!environment.documents.empty()) {
        return environment.documents;
    }
    std::filesystem::path config;
    if (std::filesystem::path(environment.configHome).is_absolute()) {
        config = environment.configHome;
    } else if (!environment.home.empty()) {
        config = std::filesystem::path(environment.home) / ".config";
    }
    if (!config.empty()) {
        if (std::filesystem::path documents =
                DocumentsOfUserDirs(config / "user-dirs.dirs", environment.home);
            !documents.empty()) {
            return documents;
        }
    }
    if (!environment.home.empty()) {
        return std::filesystem::path(environment.home) / "Documents";
    }
    return {};
}

std::filesystem::path WorkbookFolder() {
    const std::filesystem::path documents = DocumentsFolder(CurrentDesktopEnvironment());
    return (documents.empty() ? std::filesystem::temp_directory_path() : documents) /
           kWorkbookFolderName;
}

std::string FileNameStem(const std::string& caption) {
    std::string stem =
        ReplacedCharacters(AsUtf8(textconv::Trimmed(caption)), IsFileNameCharacter, "_");
    // A leading point would hide the file.
    if (!stem.empty() && stem.front() == '.') {
        stem.front() = '_';
    }
    if (stem.size() > kMaximumStemBytes) {
        std::size_t end = kMaximumStemBytes;
        while (end > 0 && IsUtf8Continuation(stem[end])) {
            --end;
        }
        stem = textconv::Trimmed(stem.substr(0, end));
    }
    return stem.empty() ? std::string("Table") : stem;
}

std::filesystem::path NewWorkbookPath(const std::filesystem::path& folder,
                                      const std::string& caption, const std::tm& when) {
    return folder / (FileNameStem(caption) + " " + textconv::PatternText(when, "yyyymmdd-hhnnss") +
                     ".xlsx");
}

int MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                         MoveMethod method) {
    if (method == MoveMethod::kRefusingRename) {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            return 0;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
            return errno;
        }
        method = MoveMethod::kLink;
    }
    if (method == MoveMethod::kLink) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return 0;
        }
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
            return errno;
        }
    }
    // The name is claimed by creating it; the file then takes the place of
    // that empty file of ours.
    const int claim = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (claim < 0) {
        return errno;
    }
    ::close(claim);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const int failure = errno;
        ::unlink(to.c_str());
        return failure;
    }
    return 0;
}

std::error_code PublishWorkbook(const std::filesystem::path& partial,
                                const std::filesystem::path& wanted,
                                std::filesystem::path& published) {
    const std::string stem = wanted.stem().string();
    const std::string extension = wanted.extension().string();
    for (int serial = 1; serial <= kMaximumSerial; ++serial) {
        const std::filesystem::path name =
            serial == 1 ? wanted
                        : wanted.parent_path() /
                              (stem + " (" + std::to_string(serial) + ")" + extension);
        const int failure = MoveWithoutReplacing(partial, name);
        if (failure == 0) {
            published = name;
            return {};
        }
        if (failure != EEXIST) {
            return {failure, std::generic_category()};
        }
    }
    return {EEXIST, std::generic_category()};
}

}  // namespace sheetwright
