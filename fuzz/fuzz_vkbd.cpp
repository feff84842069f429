// Fuzzes the on-screen keyboard file reader: any file gives a keyboard whose every key can be pressed
// on every layer, typing into an edit, and that draws at the top and the bottom of the screen.
#include <cstdint>

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/Edit.h"
#include "engine/gui/Form.h"
#include "engine/gui/VirtualKeyboard.h"
#include "fuzz/FuzzFatal.h"
#include "fuzz/FuzzGui.h"

namespace {

void pressEveryKey(VirtualKeyboard& keyboard) {
    CountedRef<VKbdLayer> layer = keyboard.currentLayer();
    if (!layer)
        return;
    for (const auto& row : layer->rows())
        for (const auto& key : row) {
            // The switch key changes the layer: stay on this one.
            if (dynamic_cast<VKbdSwitchKey*>(key.get()))
                continue;
            StylusEvent e;
            e.x = key->bounds().center().x;
            e.y = key->bounds().center().y;
            e.type = kStylusDown;
            key->onStylus(e);
            e.type = kStylusUp;
            key->onStylus(e);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzGuiSetup setup("VKbd\\Std.txt", data, size);
    runFuzzInput([&] {
        CountedRef<Form> form(new Form);
        CountedRef<Edit> edit(new Edit);
        form->addChildAtBottom(edit);
        CountedRef<VirtualKeyboard> keyboard(new VirtualKeyboard);
        form->addChildOnTop(keyboard);
        keyboard->load(openResource("VKbd\\Std.txt"));
        for (int i = 0; i < keyboard->layerCount() && i < 8; ++i) {
            keyboard->showLayer(i);
            keyboard->place(i % 2 == 0 ? kKeyboardTop : kKeyboardBottom);
            pressEveryKey(*keyboard);
            renderFrame(form);
        }
    });
    return 0;
}
