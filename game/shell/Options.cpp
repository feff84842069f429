// The options screen and its form.
#include "game/shell/Options.h"

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/ScreenMode.h"
#include "game/shell/FormCaptions.h"
#include "game/shell/ReturnScreen.h"

namespace {

// Lets the player change the screen flip and the animations, and keeps or drops the changes on
// leaving. s_options holds an old and a new value for each; both are set from the live state
// before the form loads, and a tick changes the new one. The flip takes effect at once, the
// animations only with "OK". "OK" stores what differs from the old values, while cancelling only
// has to turn the screen back.
ReturnScreen s_return;
OptionsState s_options;

const char* onOff(bool on) {
    return on ? "ON" : "OFF";
}

// The settings of the check boxes stored and written when either changed; otherwise nothing is
// written. The screen was turned already when its box was ticked.
void applyOptions() {
    const OptionsState& o = s_options;
    if (o.newAnimation != o.oldAnimation) {
        // The switch is set before the table is loaded again, so the loading runs under the new
        // choice.
        setAnimationsEnabled(o.newAnimation);
        // The table keeps the animations that the units and villains defined in code.
        loadAnimations();
        setSetting("Animation", onOff(o.newAnimation));
    }
    if (o.newFlipped != o.oldFlipped)
        setSetting("FlipScreen", onOff(o.newFlipped));
    // One write covers both settings. A box ticked twice is back at its old value and causes none.
    if (o.newAnimation != o.oldAnimation || o.newFlipped != o.oldFlipped)
        saveSettings();
}

} // namespace

const OptionsState& optionsState() {
    return s_options;
}

CountedRef<Widget> SettingsScreen::createForm() {
    CountedRef<SettingsForm> form = makeRef<SettingsForm>();
    // Old and new start equal, so leaving with "OK" without a tick changes nothing. This has to
    // precede load(), as onLoaded() sets the boxes from these values.
    s_options.oldAnimation = s_options.newAnimation = animationsEnabled();
    s_options.oldFlipped = s_options.newFlipped = testScreenFlags(kFlipScreen);
    form->load("Settings");
    return form.get();
}

SettingsScreen& settingsScreen() {
    static SettingsScreen s_screen;
    return s_screen;
}

void showOptionsScreen() {
    s_return.open(settingsScreen());
}

// Sets only what the box shows; s_options is changed by the caller.
void SettingsForm::check(const char* name, bool on) {
    GuiMessage message("SetCheck");
    message.intArg = on ? 1 : 0;
    sendToChild(name, message);
}

void SettingsForm::onLoaded() {
    captionChild(*this, "Title", "Options", "CC");
    if (CountedRef<Widget> flip = findChild("FlipScreen"))
        flip->setTextKey("Flip Screen");
    check("FlipScreen", s_options.newFlipped);
    if (CountedRef<Widget> animation = findChild("Animation"))
        animation->setTextKey("Animation");
    check("Animation", s_options.newAnimation);
}

bool SettingsForm::handleMessage(GuiMessage& message) {
    CountedRef<Widget> self(this);
    if (GameForm::handleMessage(message))
        return true;
    NarrowString sender = message.senderName();
    if (message.name == "Button" && sender == "OK") {
        // Applied before the return to the previous screen.
        applyOptions();
        s_return.back();
        return true;
    }
    if (message.name != "RadioCheck")
        return false;
    if (sender == "FlipScreen") {
        // The value is flipped here and the box then set from it, so the box follows s_options.
        s_options.newFlipped = !s_options.newFlipped;
        setScreenFlags(kFlipScreen, s_options.newFlipped);
        check("FlipScreen", s_options.newFlipped);
        requestRedraw();
        return true;
    }
    if (sender == "Animation") {
        // Only noted for now; applyOptions() puts it into effect.
        s_options.newAnimation = !s_options.newAnimation;
        check("Animation", s_options.newAnimation);
        return true;
    }
    return false;
}

bool SettingsForm::onCancel() {
    // An animation tick needs no undoing: it was never applied, and the next opening overwrites it
    // with the live state.
    if (s_options.newFlipped != s_options.oldFlipped) {
        setScreenFlags(kFlipScreen, s_options.oldFlipped);
        requestRedraw();
    }
    s_return.back();
    return true;
}
