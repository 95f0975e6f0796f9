#pragma once

#include <cstring>

#include <dlfcn.h>

namespace tintora::ui {

// Looks a function of an opened library up by name into a typed pointer;
// false where the library has none of that name.
template <typename Function>
bool resolveSymbol(void* library, const char* name, Function& function)
{
    void* address = dlsym(library, name);
    std::memcpy(&function, &address, sizeof function);
    return address != nullptr;
}

} // namespace tintora::ui
