#include "workbook_location.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

#include "own_folder.h"
#include "sheetwright/documents.h"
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
std::string FolderOfLine(std::string_view line, std::string_view key, const std::string& home) {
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
std::string DocumentsOfUserDirs(const std::filesystem::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string documents;
    for (std::string line; std::getline(in, line);) {
        if (std::string folder = FolderOfLine(line, kDocumentsKey, home); !folder.empty()) {
            documents = std::move(folder);
        }
    }
    return documents;
}

bool IsFileNameCharacter(char32_t c) {
    return c != U'/' && !IsControlCharacter(c);
}

bool IsNoControlCharacter(char32_t c) {
    return !IsControlCharacter(c);
}

// A NUL would cut the path the system sees short of the one named; other
// controls are no part of a folder a user picked.
bool HoldsControlCharacter(std::string_view text) {
    return ReplacedCharacters(text, IsNoControlCharacter, "").size() != text.size();
}

Status ControlCharacterError(const std::string& setting) {
    return ErrorStatus(ErrorNumber::kPathFileAccessError,
                       "The folder setting " + setting + " holds a control character");
}

// value as the folder setting names it, unless it holds a control character.
Status Setting(const std::string& setting, const std::string& value,
               std::filesystem::path& folder) {
    if (HoldsControlCharacter(value)) {
        return ControlCharacterError(setting);
    }
    folder = value;
    return {};
}

bool IsAbsolute(const std::string& setting) {
    return !setting.empty() && setting.front() == '/';
}

// The home when it is an absolute path to a folder that exists, else none.
std::string ExistingHome(const std::string& home) {
    std::error_code error;
    return IsAbsolute(home) && std::filesystem::is_directory(home, error) ? home : std::string();
}

}  // namespace

DesktopEnvironment CurrentDesktopEnvironment() {
    return {Environment(kDocumentsKey), Environment("XDG_CONFIG_HOME"), Environment("HOME")};
}

Status DocumentsFolder(const DesktopEnvironment& environment, std::filesystem::path& documents) {
    documents.clear();
    if (IsAbsolute(environment.documents)) {
        return Setting(kDocumentsKey, environment.documents, documents);
    }
    if (HoldsControlCharacter(environment.home)) {
        return ControlCharacterError("HOME");
    }
    const std::string home = ExistingHome(environment.home);
    std::filesystem::path config;
    if (IsAbsolute(environment.configHome)) {
        if (HoldsControlCharacter(environment.configHome)) {
            return ControlCharacterError("XDG_CONFIG_HOME");
        }
        config = environment.configHome;
    } else if (!home.empty()) {
        config = std::filesystem::path(home) / ".config";
    }
    if (!config.empty()) {
        const std::filesystem::path file = config / "user-dirs.dirs";
        if (std::string folder = DocumentsOfUserDirs(file, home); !folder.empty()) {
            return Setting(std::string(kDocumentsKey) + " of " + file.string(), folder, documents);
        }
    }
    if (!home.empty()) {
        documents = std::filesystem::path(home) / "Documents";
    }
    return {};
}

std::string FileNameStem(const std::string& caption) {
    // Out of memory the stem is the empty text, which takes none: nothing
    // is thrown out of the library.
    try {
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
    } catch (...) {
        return std::string();
    }
}

Status MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.has_parent_path()) {
        std::filesystem::create_directories(folder.parent_path(), error);
    }
    // The folder itself is the user's alone: in a shared temporary folder
    // no one else may read or change what is written there.
    if (!error && ::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        error.assign(errno, std::generic_category());
    }
    if (!error && !std::filesystem::is_directory(folder, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        return ErrorStatus(ErrorNumber::kPathFileAccessError, "The folder " + folder.string() +
                                                                  " cannot be made: " +
                                                                  SystemReason(error.value()));
    }
    return {};
}

Status WorkbookFolder(std::filesystem::path& folder) {
    std::string made;
    Status status = DocumentsSubfolder(kWorkbookFolderName, made);
    folder = made;
    return status;
}

std::string PortableFileName(const std::string& name) {
    std::string portable = name;
    for (char& c : portable) {
        if (std::string_view(kRefusedByWindowsFileSystems).find(c) != std::string_view::npos) {
            c = '_';
        }
    }
    return portable;
}

std::filesystem::path NewDocumentPath(const std::filesystem::path& folder,
                                      const std::string& caption, const std::string& extension,
                                      const std::tm& when) {
    return folder / (FileNameStem(caption) + " " + textconv::PatternText(when, "yyyymmdd-hhnnss") +
                     "." + extension);
}

}  // namespace sheetwright
