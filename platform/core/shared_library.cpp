#include "platform/core/shared_library.h"

#include <dlfcn.h>

namespace qt {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) problem_ = "cannot load " + soname_ + " (" + ::dlerror() + ")";
}

void* SharedLibrary::find(const char* name) {
    if (!handle_) return nullptr;
    // Searches the library and the ones it needs, so that a library's dependencies serve too.
    void* found = ::dlsym(handle_, name);
    if (!found && problem_.empty()) problem_ = soname_ + " has no " + name;
    return found;
}

} // namespace qt
