// A plug-in's shared library as the engine loads it. Loading it runs its
// static constructors, which register their destructors as exit functions;
// unloading it runs them and drops every exit function and fork handler of
// the library. The C library makes both changes under its own lock of exit
// functions, which a child forked meanwhile would inherit held and wait for
// in exit for ever: so both are exit-list changes that a fork on another
// thread waits for (engine_lock.h). The plug-in's entry points are not: a
// plug-in may fork on a thread of its own from any of them.
#pragma once

#include <string>

#include "support/dynamic_library.h"

namespace orvan {

class PluginLibrary {
  public:
    PluginLibrary() = default;
    // Loads the library at path; loaded() says whether it did, error() why not.
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(PluginLibrary&& other) noexcept = default;
    PluginLibrary& operator=(PluginLibrary&& other) = delete;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool loaded() const { return library_.loaded(); }
    const std::string& error() const { return library_.error(); }
    void* symbol(const char* name) { return library_.symbol(name); }
    template <typename Fn>
    Fn entry_point(const char* name) {
        return library_.entry_point<Fn>(name);
    }

    // Unloads now; later calls do nothing.
    void unload();

  private:
    DynamicLibrary library_;
};

}  // namespace orvan
