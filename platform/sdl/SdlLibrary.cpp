// Loads SDL2 and SDL2_ttf only when a window opens, so that a headless start maps none of their libraries.
#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

namespace platform {

// Looks up the functions of two shared libraries at run time and keeps their addresses in one
// process-wide table. sdlLibrary fills that table through loadSdlLibrary and must have succeeded
// before sdl() is used, because sdl() returns the table without testing it and its pointers are
// null until then. Loading is all or nothing: one missing function empties the table and closes
// both handles.
const char* const kSdlLibraryName = "libSDL2-2.0.so.0";
const char* const kTtfLibraryName = "libSDL2_ttf-2.0.so.0";

namespace {

SdlLibrary g_table;
bool g_loaded = false;

void* openLibrary(const char* name, std::string& error) {
    void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* why = ::dlerror();
        error = std::string("cannot load ") + name + (why ? std::string(": ") + why : std::string());
    }
    return handle;
}

// Finds `name` in `handle` and stores it in `pointer`; false (with `error`) when it is missing.
template <typename Function>
bool resolve(void* handle, const char* library, const char* name, Function& pointer, std::string& error) {
    pointer = reinterpret_cast<Function>(::dlsym(handle, name));
    if (!pointer)
        error = std::string(library) + " has no " + name;
    return pointer != nullptr;
}

} // namespace

bool loadSdlLibrary(SdlLibrary& table, const char* sdlName, const char* ttfName, std::string& error) {
    table = SdlLibrary{};
    void* sdlHandle = openLibrary(sdlName, error);
    if (!sdlHandle)
        return false;
    void* ttfHandle = openLibrary(ttfName, error);
    if (!ttfHandle) {
        ::dlclose(sdlHandle);
        return false;
    }
    void* const handles[] = {sdlHandle, ttfHandle};
    const char* const names[] = {sdlName, ttfName};
    // These values index both arrays below and above, so their order must match handles and names.
    enum { Sdl, Ttf };
    bool found = true;
#define ORVANE_SDL_RESOLVE(library, name)                                                                    \
    found = found && resolve(handles[library], names[library], #name, table.name, error);
    // The && skips further lookups after the first missing name, so error keeps naming that
    // function.
    ORVANE_SDL_FUNCTIONS(ORVANE_SDL_RESOLVE)
#undef ORVANE_SDL_RESOLVE
    if (!found) {
        table = SdlLibrary{};
        ::dlclose(ttfHandle);
        ::dlclose(sdlHandle);
    }
    return found;
}

const SdlLibrary* sdlLibrary(std::string& error) {
    // A failed load is tried again on the next call; a successful one is not repeated.
    if (!g_loaded)
        g_loaded = loadSdlLibrary(g_table, kSdlLibraryName, kTtfLibraryName, error);
    return g_loaded ? &g_table : nullptr;
}

const SdlLibrary& sdl() {
    return g_table;
}

} // namespace platform
