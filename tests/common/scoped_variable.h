// Sets an environment variable (or removes it, for a null value) for one
// test and restores it after.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace test_support {

class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// No printer can be reached: the print system's server is a socket that
// does not exist, and no printer is named by the environment.
class NoPrinter {
  public:
    explicit NoPrinter(const std::string& missing_socket)
        : server_("CUPS_SERVER", missing_socket.c_str()),
          printer_("PRINTER", nullptr),
          destination_("LPDEST", nullptr) {}

  private:
    ScopedVariable server_, printer_, destination_;
};

}  // namespace test_support
