// One shared library loaded by path, its entry points looked up by name, and
// unloaded when the object goes: every successful load has exactly one unload.
#pragma once

#include <string>

namespace orvan {

class DynamicLibrary {
  public:
    // Not loaded; loaded() is false and error() empty.
    DynamicLibrary() = default;
    // Loads the library at path with every symbol bound now and kept local to
    // it, so two libraries' equal names never meet. On failure loaded() is
    // false and error() says why.
    explicit DynamicLibrary(const std::string& path);
    ~DynamicLibrary();

    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& path() const { return path_; }
    // The loader's text for the last failure of this object, empty when none.
    const std::string& error() const { return error_; }

    // The address of the symbol name, or null when the library is not loaded
    // or lacks it (error() then says why).
    void* symbol(const char* name);

    // The entry point name as a function pointer of type Fn, or null.
    template <typename Fn>
    Fn entry_point(const char* name) {
        return reinterpret_cast<Fn>(symbol(name));
    }

    // Unloads now; later calls do nothing.
    void unload();

  private:
    void* handle_ = nullptr;
    std::string path_;
    std::string error_;
};

}  // namespace orvan
