// Inside the SDL backend: the window, its renderer and font, and the drawing of dialogs and boxes.
#pragma once

#include <string>

#include "platform/Types.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlLibrary.h"

namespace platform {

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
    TTF_Font* font = nullptr;
    bool loaded = false; // the SDL libraries were found; without them nothing else exists
    int scale = 1;
    int width = 0; // picture size, unscaled
    int height = 0;
    bool buttonDown = false;
    int raises = 0;
    std::u16string title;
    std::string error;

    void drawFrame(); // the display, the dialogs, and the message box when one is open
};

// Drawing helpers shared by the dialog and message-box painters (window coordinates, scaled).
void fillRect(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t rgb);
void frameRect(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t rgb, int thickness);
// Draws UTF-16 text in the box: align 0 left, 1 centre, 2 right; vertically centred.
void drawText(SDL_Renderer* r, TTF_Font* font, const std::u16string& text, int x, int y, int w, int h,
              int align, std::uint32_t rgb);
void drawDialogs(SdlBackend::Impl& impl);

// The message box on top of everything while it runs.
struct OpenMessageBox {
    std::u16string caption;
    std::u16string text;
    UINT style = 0;
    int buttons[3] = {0, 0, 0};
    int count = 0;
    int focus = 0;
};
OpenMessageBox* openMessageBox();
void drawMessageBox(SdlBackend::Impl& impl, const OpenMessageBox& box);
// The button of the message box under a picture point, or 0.
int messageBoxButtonAt(SdlBackend::Impl& impl, const OpenMessageBox& box, int x, int y);

} // namespace platform
