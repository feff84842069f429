// Fuzzes the form file reader: any form.txt loads into a form that draws and takes a tap and keys.
#include <cstdint>

#include "engine/graphics/Renderer.h"
#include "engine/gui/Form.h"
#include "fuzz/FuzzFatal.h"
#include "fuzz/FuzzGui.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzGuiSetup setup("Forms\\F\\form.txt", data, size);
    runFuzzInput([&] {
        CountedRef<Form> form(new Form);
        form->load("F");
        renderFrame(form);
        StylusEvent tap;
        tap.x = 10;
        tap.y = 10;
        for (int type : {kStylusDown, kStylusUp}) {
            tap.type = type;
            form->onStylus(tap);
        }
        for (KeyCode key : {kKeyTab, kKeyDown, kKeyRight, kKeyEnter, kKeySpace})
            form->onKey(key, true);
        form->onChar(u'7');
        form->tick();
        form->tick();
    });
    return 0;
}
