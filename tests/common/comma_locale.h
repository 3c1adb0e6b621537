// Locales for tests that prove what a text does in the user's locale: one
// whose decimal separator is a comma, and others by name. When the machine
// has a locale not installed, it is compiled from the system's locale
// sources into a temporary directory that the C library is then pointed at.
#pragma once

#include <gtest/gtest.h>
#include <gnu/libc-version.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

// Sets LC_NUMERIC to the locale name ("en_US.UTF-8": language, territory and
// UTF-8), compiling it when it is not installed; nullptr when it cannot be
// had. A compiled locale's folder is added to LOCPATH.
inline const char* numeric_locale(const char* name) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) return name;
    const std::string full = name;
    const std::string source = full.substr(0, full.find('.'));
    // Compiled once for every test process of this user and C library: each
    // process compiling its own took many seconds a test. A process builds it
    // beside and renames it into place, so that no other sees it half made.
    const std::string directory = testing::TempDir() + "orvan_locales_" +
                                  std::to_string(::getuid()) + "_" + gnu_get_libc_version() +
                                  "/" + source;
    const std::string compiled = directory + "/" + full;
    if (::access(compiled.c_str(), F_OK) != 0) {
        const std::string building = directory + "/.building-" + std::to_string(::getpid());
        const std::string command = "mkdir -p '" + building + "' && localedef -i '" + source +
                                    "' -f UTF-8 '" + building + "/" + full +
                                    "' >/dev/null 2>&1 && { mv -T '" + building + "/" + full +
                                    "' '" + compiled + "' 2>/dev/null || test -e '" + compiled +
                                    "'; }; status=$?; rm -rf '" + building + "'; exit $status";
        if (std::system(command.c_str()) != 0) return nullptr;
    }
    // A folder of its own added to the path: the C library remembers that
    // the name was missing on the path it looked on before.
    const char* before = std::getenv("LOCPATH");
    const std::string path = before == nullptr ? directory : directory + ":" + before;
    ::setenv("LOCPATH", path.c_str(), 1);
    return std::setlocale(LC_NUMERIC, name) != nullptr ? name : nullptr;
}

// Sets LC_NUMERIC to a locale whose decimal separator is a comma; nullptr
// when none can be had.
inline const char* comma_locale() {
    static const char* const kNames[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"};
    for (const char* name : kNames) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) return name;
    }
    return numeric_locale("de_DE.UTF-8");
}

// LC_NUMERIC of the named locale (nullptr: one with a decimal comma) for the
// life of the object; afterwards the locale and LOCPATH as they were, so
// that the rest of the program never looks for locales in the test's
// folders.
class ScopedNumericLocale {
  public:
    explicit ScopedNumericLocale(const char* name = nullptr)
        : saved_(std::setlocale(LC_NUMERIC, nullptr)),
          had_path_(std::getenv("LOCPATH") != nullptr),
          path_(had_path_ ? std::getenv("LOCPATH") : ""),
          name_(name == nullptr ? comma_locale() : numeric_locale(name)) {}
    ~ScopedNumericLocale() {
        std::setlocale(LC_NUMERIC, saved_.c_str());
        if (had_path_) {
            ::setenv("LOCPATH", path_.c_str(), 1);
        } else {
            ::unsetenv("LOCPATH");
        }
    }
    ScopedNumericLocale(const ScopedNumericLocale&) = delete;
    ScopedNumericLocale& operator=(const ScopedNumericLocale&) = delete;
    // Whether the locale could be had.
    bool Had() const { return name_ != nullptr; }

  private:
    std::string saved_;
    bool had_path_;
    std::string path_;
    const char* name_;
};
