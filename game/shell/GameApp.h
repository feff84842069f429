// GameApp: the game's application: the ordered start-up, and every key through the turned-screen map.
#pragma once

#include <memory>

#include "engine/core/FileOpener.h"
#include "game/shell/PdaApp.h"

class GameApp : public PdaApp {
public:
    // The file opener of the packages is a static object built before it.
    explicit GameApp(FileOpener& fileOpener);
    ~GameApp() override;

    void idle() override;
    // Every key, pressed or released, passes flipCommandKey first.
    bool onKey(KeyCode key, bool pressed) override;
    // Opener, settings, screen and renderer, the window, then language, game data, key bindings and
    // the start menu; false when the window could not be made.
    bool init() override;
    const char16_t* title() const override { return u"Orvane"; }
    const char16_t* windowClassName() const override { return u"OrvaneGame"; }

private:
    void createRenderer();

    FileOpener& m_fileOpener;
    // The one renderer, made at start-up and kept to the end of the run.
    std::unique_ptr<Renderer> m_ownedRenderer;
};

// The settings file of a program: its path with the file name's extension replaced by ".CFG"
// (appended when the name has none; dots in folder names are not extensions).
WideString settingsPathOf(const WideString& programPath);
// The program's folder: its path up to and including the last backslash or slash; empty without.
WideString programFolderOf(const WideString& programPath);
