// GameApp: the start-up sequence of the game.
#include "game/shell/GameApp.h"

#include <cstdlib>

#include "engine/core/FileServices.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/RendererGDI.h"
#include "engine/graphics/RendererPDA.h"
#include "engine/graphics/RleSprite.h"
#include "engine/graphics/ScreenMode.h"
#include "game/combat/BattleScreen.h"
#include "game/shell/AdventureScreen.h"
#include "game/shell/GameData.h"
#include "game/shell/GameEnd.h"
#include "game/shell/InfoIcons.h"
#include "game/shell/PlayViews.h"
#include "game/shell/StartMenu.h"
#include "game/world/CommandKeys.h"
#include "game/world/ContractInfoForm.h"
#include "game/world/TownVisitScreen.h"
#include "platform/DeviceRoot.h"

namespace {

// Counted in UTF-16 units, as GetModuleFileNameW expects, not in bytes.
constexpr DWORD kProgramPathUnits = 1000;

WideString programPath() {
    // Zeroed first, so a failed call yields an empty path.
    char16_t path[kProgramPathUnits] = {};
    GetModuleFileNameW(nullptr, path, kProgramPathUnits);
    return path;
}

size_t lastSeparator(const WideString& path) {
    return path.find_last_of(u"\\/");
}

// A screen size setting, stored with the device's metric when the settings have none.
int screenSetting(const char* key, int metric) {
    // The metric is passed as text because settings are strings; a stored value that does not
    // start with a number becomes 0.
    return std::atoi(getSetting(key, std::to_string(GetSystemMetrics(metric))).c_str());
}

} // namespace

WideString settingsPathOf(const WideString& programPath) {
    size_t dot = programPath.rfind(u'.');
    size_t separator = lastSeparator(programPath);
    // A dot before the last separator belongs to a folder. In "\My.Games\ov" the dot is at 3 and
    // the separator at 9, so the result is "\My.Games\ov.CFG"; "\Games\ov.exe" has its dot after
    // the separator and becomes "\Games\ov.CFG".
    if (dot == WideString::npos || (separator != WideString::npos && dot < separator))
        return programPath + u".CFG";
    return programPath.substr(0, dot) + u".CFG";
}

WideString programFolderOf(const WideString& programPath) {
    size_t separator = lastSeparator(programPath);
    // The separator is kept, so a file name can be appended directly.
    return separator == WideString::npos ? WideString() : programPath.substr(0, separator + 1);
}

GameApp::GameApp(FileOpener& fileOpener) : m_fileOpener(fileOpener) {}

GameApp::~GameApp() {
    // Members are destroyed after this body, so the global pointer is cleared while the renderer
    // still exists; otherwise it would dangle.
    setRenderer(nullptr);
}

void GameApp::idle() {
    GuiManager::idle();
}

bool GameApp::onKey(KeyCode key, bool pressed) {
    return GuiManager::onKey(flipCommandKey(key), pressed);
}

void GameApp::createRenderer() {
    // Exactly "GDI": any other value, "gdi" too, is the display interface.
    if (getSetting("Renderer", NarrowString()) == "GDI")
        m_ownedRenderer = std::make_unique<RendererGDI>();
    else
        m_ownedRenderer = std::make_unique<RendererPDA>();
    // Only a plain pointer is handed over; m_ownedRenderer remains the owner.
    setRenderer(m_ownedRenderer.get());
}

// The order matters: the settings are loaded before the screen size, the renderer choice and the
// language name are read from them, and the renderer is set before the screen mode.
bool GameApp::init() {
    setFileOpener(&m_fileOpener);
    WideString program = programPath();
    setAppFolder(programFolderOf(program));
    loadCfg(settingsPathOf(program));
    setMirrorDrawMode(kDrawMirrorRows);
    setGuiFlags(kGuiFlagNoHover, true);
    Size screen{screenSetting("ScrWidth", SM_CXSCREEN), screenSetting("ScrHeight", SM_CYSCREEN)};
    setDefaultImageExtension(".s16");
    createRenderer();
    setScreenMode(screen, 16, 0);
    // On failure no language or game data is loaded, and runGameEntry then skips both run and
    // destroy.
    if (!PdaApp::init())
        return false;
    // Without a "CurLanguage" setting the file is "English.lng.txt".
    loadLanguage(getSetting("CurLanguage", "English") + ".lng.txt");
    registerInfoIcons();
    registerAdventureScreen();
    registerCombat();
    registerGameEndScreens();
    registerPlayViews();
    registerTownScreens();
    registerContractInfo();
    loadGameData();
    loadGuiKeyBindings();
    loadCommandKeyBindings();
    // Comes after the game data and key bindings, so the first screen starts with both in place.
    setActiveScreen(&startMenuScreen());
    preloadBattleFormAtStart();
    return true;
}
