// The SDL2 and SDL2_ttf functions the window uses, found in the libraries when the first window opens.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace platform {

// Every function the backend calls, as X(library, name); the library is Sdl or Ttf.
#define ORVANE_SDL_FUNCTIONS(X)                                                                              \
    X(Sdl, SDL_CreateRGBSurfaceWithFormatFrom)                                                               \
    X(Sdl, SDL_CreateRenderer)                                                                               \
    X(Sdl, SDL_CreateTexture)                                                                                \
    X(Sdl, SDL_CreateTextureFromSurface)                                                                     \
    X(Sdl, SDL_CreateWindow)                                                                                 \
    X(Sdl, SDL_DestroyRenderer)                                                                              \
    X(Sdl, SDL_DestroyTexture)                                                                               \
    X(Sdl, SDL_DestroyWindow)                                                                                \
    X(Sdl, SDL_FreeSurface)                                                                                  \
    X(Sdl, SDL_GetError)                                                                                     \
    X(Sdl, SDL_GetModState)                                                                                  \
    X(Sdl, SDL_GetWindowTitle)                                                                               \
    X(Sdl, SDL_Init)                                                                                         \
    X(Sdl, SDL_LockTexture)                                                                                  \
    X(Sdl, SDL_MinimizeWindow)                                                                               \
    X(Sdl, SDL_PollEvent)                                                                                    \
    X(Sdl, SDL_Quit)                                                                                         \
    X(Sdl, SDL_RaiseWindow)                                                                                  \
    X(Sdl, SDL_RenderClear)                                                                                  \
    X(Sdl, SDL_RenderCopy)                                                                                   \
    X(Sdl, SDL_RenderDrawRect)                                                                               \
    X(Sdl, SDL_RenderFillRect)                                                                               \
    X(Sdl, SDL_RenderPresent)                                                                                \
    X(Sdl, SDL_RenderReadPixels)                                                                             \
    X(Sdl, SDL_RestoreWindow)                                                                                \
    X(Sdl, SDL_SetRenderDrawColor)                                                                           \
    X(Sdl, SDL_SetWindowTitle)                                                                               \
    X(Sdl, SDL_StartTextInput)                                                                               \
    X(Sdl, SDL_UnlockTexture)                                                                                \
    X(Sdl, SDL_WaitEventTimeout)                                                                             \
    X(Ttf, TTF_CloseFont)                                                                                    \
    X(Ttf, TTF_Init)                                                                                         \
    X(Ttf, TTF_OpenFont)                                                                                     \
    X(Ttf, TTF_Quit)                                                                                         \
    X(Ttf, TTF_RenderUTF8_Blended_Wrapped)                                                                   \
    X(Ttf, TTF_WasInit)

// One pointer per function, named as the function.
struct SdlLibrary {
#define ORVANE_SDL_POINTER(library, name) decltype(&::name) name = nullptr;
    ORVANE_SDL_FUNCTIONS(ORVANE_SDL_POINTER)
#undef ORVANE_SDL_POINTER
};

extern const char* const kSdlLibraryName; // "libSDL2-2.0.so.0"
extern const char* const kTtfLibraryName; // "libSDL2_ttf-2.0.so.0"

// Opens the two libraries and finds every function in them. On failure `error` tells which library
// or function is missing, `table` is left empty and nothing stays loaded.
bool loadSdlLibrary(SdlLibrary& table, const char* sdlName, const char* ttfName, std::string& error);

// The process's table, loaded on the first call that succeeds; nullptr (with `error`) while the
// libraries cannot be loaded. The libraries stay loaded until the process ends.
const SdlLibrary* sdlLibrary(std::string& error);

// The loaded table; only once sdlLibrary has succeeded (the window exists).
const SdlLibrary& sdl();

} // namespace platform
