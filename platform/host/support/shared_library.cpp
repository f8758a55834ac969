/*
 * Loads a shared library and looks up its symbols, putting failures into words.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace platform {

namespace {

// dlerror clears its message as it gives it, so it is read once and kept.
std::string LastError(const std::string& fallback) {
    const char* text = ::dlerror();
    return text ? text : fallback;
}

} // namespace

bool SharedLibrary::Open(const char* soname, std::string& error) {
    // Kept even when loading fails, so that Symbol can name the library.
    soname_ = soname;
    ::dlerror();
    // RTLD_NOW makes an unresolved function fail here instead of at its first call.
    handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        error = "cannot load " + soname_ + " (" + LastError("not found") + ")";
    return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name, std::string& error) {
    if (!handle_) {
        error = soname_ + " is not loaded";
        return nullptr;
    }
    ::dlerror();
    void* symbol = ::dlsym(handle_, name);
    if (!symbol)
        error = soname_ + " has no " + name + " (" + LastError("not found") + ")";
    return symbol;
}

} // namespace platform
