// Checking one device root, in the order the game reads it.
#include "tools/datacheck/DeviceCheck.h"

#include "engine/core/FileServices.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "engine/graphics/RotatedSprite.h"
#include "platform/DeviceRoot.h"
#include "platform/Files.h"
#include "tools/datacheck/Checks.h"

namespace {

// Takes one device root through the checks and returns counts of what was looked at.
// checkDeviceRoot points the platform at the host folder, clears the engine's global tables, and
// then creates the renderer and the CheckContext that the checks share. The context is built on
// the caller's report and carries the counters that end up in the summary. The settings check
// comes first and decides whether the others run. The same reset closes the run, so a second
// device root starts without the first one's data.
void resetEngineState() {
    clearImageCache();
    clearFontRegistry();
    resetAnimations();
    resetLanguageTable();
    resetResourceRegistry();
    resetRotatedSpriteOrigin();
}

// The program's folder from its own path, as the game finds it at start-up.
void setProgramFolder() {
    WCHAR path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    WideString folder = wideFromChars(path);
    setAppFolder(folder.substr(0, folder.rfind(u'\\') + 1));
}

} // namespace

// Checks nineteen pictures: seven single names and three buttons in four states each, such as
// "Img\STDGUI\LeftNorm". The folder is a NarrowString so that "+" joins the parts; two plain
// character pointers could not be added.
void checkStandardPictures(CheckContext& context) {
    const NarrowString folder = "Img\\STDGUI\\";
    const char* singles[] = {"radio_on",    "radio_off",     "check_on",      "check_off",
                             "Cancel_Norm", "Cancel_Select", "Cancel_Pressed"};
    for (const char* name : singles)
        context.pictures.check(folder + name, folder + name, 0);
    for (const char* button : {"Left", "End", "Right"})
        for (const char* state : {"Norm", "Hi", "Gr", "Pr"})
            context.pictures.check(folder + button + state, folder + button + state, 0);
}

DeviceCheckSummary checkDeviceRoot(const std::string& hostRoot, DataReport& report) {
    platform::setDeviceRoot(hostRoot);
    resetEngineState();
    setProgramFolder();
    setDefaultImageExtension(".s16");
    // Declared outside the block because the context that holds the counts ends with it.
    DeviceCheckSummary summary;
    {
        // The handheld's portrait screen; images are made by the current renderer.
        OffscreenRenderer renderer(Size{240, 320}, 16);
        CheckContext context(report);
        // When this returns false the other checks are skipped, but the summary and the reset
        // below still follow.
        if (checkSettings(context)) {
            checkFonts(context);
            checkLanguage(context);
            checkStandardPictures(context);
            checkForms(context);
            checkShellForms(context);
            checkKeyboard(context);
            checkAnimations(context);
            checkMainConfiguration(context);
            checkArmy(context);
            checkTerrain(context);
            checkHero(context);
            checkTimeAndSpells(context);
            checkCombat(context);
            checkAdventureSpells(context);
            checkRandomMaps(context);
            checkMaps(context);
            checkVillains(context);
            checkSites(context);
            checkGameScreens(context);
            checkPlayViews(context);
            checkTowns(context);
            checkTownScreens(context);
            checkPlayScreens(context);
            checkCastleForms(context);
        }
        // The values follow the field order of DeviceCheckSummary; all are ints, so a swapped pair
        // would compile unnoticed.
        summary = {context.formCount, context.pictures.checkedCount(), context.textCount,
                   context.animationCount, context.keyboardLayerCount};
        // Runs inside the block, while the renderer that made the cached images still exists.
        resetEngineState();
    }
    return summary;
}
