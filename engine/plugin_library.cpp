/*
 * Loads and unloads a shared library with an ExitListChange held throughout; load is a separate
 * function so that the constructor's initializer can hold one too.
 */
#include "plugin_library.h"

#include "engine_lock.h"

namespace orvan {

namespace {

DynamicLibrary load(const std::string& path) {
    const ExitListChange change;
    return DynamicLibrary(path);
}

}  // namespace

PluginLibrary::PluginLibrary(const std::string& path) : library_(load(path)) {}

PluginLibrary::~PluginLibrary() {
    unload();
}

void PluginLibrary::unload() {
    if (!library_.loaded()) return;
    const ExitListChange change;
    library_.unload();
}

}  // namespace orvan
