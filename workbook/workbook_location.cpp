#include "workbook_location.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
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
// Partial names tried: a second clash of unpredictable names is no chance.
constexpr int kPartialAttempts = 8;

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

// Hex digits no other build can foresee, so no two partial files meet.
std::string UnpredictablePart() {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        bits = static_cast<std::uint64_t>(now.tv_nsec) ^
               (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
               reinterpret_cast<std::uintptr_t>(&now);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i, bits >>= 4) {
        text.push_back(kDigits[bits & 0xFu]);
    }
    return text;
}

std::filesystem::path PartialName(const std::filesystem::path& wanted) {
    std::string name(".");
    name += wanted.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '.';
    name += std::to_string(::gettid());
    name += '.';
    name += UnpredictablePart();
    name += ".part";
    return wanted.parent_path() / name;
}

}  // namespace

DesktopEnvironment CurrentDesktopEnvironment() {
    return {Environment(kDocumentsKey), Environment("XDG_CONFIG_HOME"), Environment("HOME")};
}

Status DocumentsFolder(const DesktopEnvironment& environment, std::filesystem::path& documents) {
    documents.clear();
    if (!environment.documents.empty()) {
        return Setting(kDocumentsKey, environment.documents, documents);
    }
    if (HoldsControlCharacter(environment.home)) {
        return ControlCharacterError("HOME");
    }
    std::filesystem::path config;
    if (std::filesystem::path(environment.configHome).is_absolute()) {
        if (HoldsControlCharacter(environment.configHome)) {
            return ControlCharacterError("XDG_CONFIG_HOME");
        }
        config = environment.configHome;
    } else if (!environment.home.empty()) {
        config = std::filesystem::path(environment.home) / ".config";
    }
    if (!config.empty()) {
        const std::filesystem::path file = config / "user-dirs.dirs";
        if (std::string folder = DocumentsOfUserDirs(file, environment.home); !folder.empty()) {
            return Setting(std::string(kDocumentsKey) + " of " + file.string(), folder, documents);
        }
    }
    if (!environment.home.empty()) {
        documents = std::filesystem::path(environment.home) / "Documents";
    }
    return {};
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

Status MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && !std::filesystem::is_directory(folder, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        return ErrorStatus(ErrorNumber::kPathFileAccessError,
                           "The folder " + folder.string() + " cannot be made: " + error.message());
    }
    return {};
}

Status WorkbookFolder(std::filesystem::path& folder) {
    std::string made;
    Status status = DocumentsSubfolder(kWorkbookFolderName, made);
    folder = made;
    return status;
}

std::filesystem::path NewDocumentPath(const std::filesystem::path& folder,
                                      const std::string& caption, const std::string& extension,
                                      const std::tm& when) {
    return folder / (FileNameStem(caption) + " " + textconv::PatternText(when, "yyyymmdd-hhnnss") +
                     "." + extension);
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

std::error_code PublishFile(const std::filesystem::path& partial,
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

PartialFile::~PartialFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

int PartialFile::Create(const std::filesystem::path& wanted) {
    int failure = EEXIST;
    for (int attempt = 0; attempt < kPartialAttempts && failure == EEXIST; ++attempt) {
        path_ = PartialName(wanted);
        descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        failure = descriptor_ < 0 ? errno : 0;
    }
    return failure;
}

void PartialFile::Remove() const {
    struct stat named {};
    struct stat own {};
    if (descriptor_ >= 0 && ::lstat(path_.c_str(), &named) == 0 &&
        ::fstat(descriptor_, &own) == 0 && S_ISREG(named.st_mode) &&
        named.st_dev == own.st_dev && named.st_ino == own.st_ino) {
        ::unlink(path_.c_str());
    }
}

}  // namespace sheetwright
