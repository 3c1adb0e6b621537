#include "support/dynamic_library.h"

#include <dlfcn.h>

#include <utility>

namespace orvan {

namespace {

std::string last_loader_error(const char* fallback) {
    const char* text = dlerror();
    return text != nullptr ? std::string(text) : std::string(fallback);
}

}  // namespace

DynamicLibrary::DynamicLibrary(const std::string& path) : path_(path) {
    dlerror();  // forget any earlier failure, so the text below is ours
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) error_ = last_loader_error("the library could not be loaded");
}

DynamicLibrary::~DynamicLibrary() {
    unload();
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        unload();
        handle_ = std::exchange(other.handle_, nullptr);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

void* DynamicLibrary::symbol(const char* name) {
    if (handle_ == nullptr) {
        error_ = "the library is not loaded";
        return nullptr;
    }
    dlerror();
    void* address = dlsym(handle_, name);
    // A symbol may legitimately sit at address zero only in theory; an entry
    // point never does, so null is a failure either way.
    if (address == nullptr) error_ = last_loader_error("the symbol was not found");
    return address;
}

void DynamicLibrary::unload() {
    if (handle_ == nullptr) return;
    dlclose(std::exchange(handle_, nullptr));
}

}  // namespace orvan
