// The data check: the settings file, language, fonts, standard pictures, keyboard and anim.ini, and
// the driver that walks the device root.
#include "tools/datacheck/DataCheck.h"

#include <algorithm>
#include <memory>

#include "engine/core/ConfigParser.h"
#include "engine/core/ConfigValue.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/FatalError.h"
#include "engine/core/FileServices.h"
#include "engine/core/FileStream.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ReadBuffer.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationClip.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "engine/graphics/RotatedSprite.h"
#include "engine/gui/Keys.h"
#include "engine/gui/VirtualKeyboard.h"
#include "platform/DeviceRoot.h"
#include "platform/Files.h"
#include "platform/FindFile.h"

namespace {

// Runs the checks of one device root and gathers what they find in a single vector that is passed
// from step to step. checkDeviceRoot sets up the device root, the renderer and the registries,
// then loads the settings file; the later steps read settings from the registry, so none of them
// runs when that load fails. checkStep runs loader calls under a hook that throws FatalRaised,
// which unwinds out of the loader and turns its text into a problem. The other checks push their
// problems directly and carry on with the next item.
struct FatalRaised {
    std::string text;
};

// The hook must not return to the loader that raised the error. Throwing keeps that rule and still
// hands control back to checkStep.
[[noreturn]] void throwFatal(const std::string& text) {
    throw FatalRaised{text};
}

// The name shown in problems; the file itself is opened by its device path, with a leading
// backslash.
constexpr const char* kSettingsFile = "Orvane.CFG";

// The settings file's lines, to name the line a setting was read from (its last line wins).
int settingLine(const std::vector<NarrowString>& lines, const NarrowString& key) {
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i)
        if (lines[i].starts_with(key + "="))
            return i + 1;
    // No line starts with the key and "=", as when a default value was used; 0 marks a problem
    // without a line.
    return 0;
}

std::vector<NarrowString> settingsLines() {
    std::vector<NarrowString> lines;
    ReadBuffer buffer = readWholeStream(openFileStream("\\Orvane.CFG", 'r'));
    // Empty lines are kept too, since an index plus one has to equal the line number in the file.
    while (!buffer.atEnd())
        lines.push_back(readLine(buffer));
    return lines;
}

// An absent switch is no problem. The comparison is exact, so "on" is reported just like "1".
void checkSwitch(const std::vector<NarrowString>& lines, const char* key,
                 std::vector<DataProblem>& problems) {
    if (!hasSetting(key))
        return;
    NarrowString value = getSetting(key, "");
    if (value != "ON" && value != "OFF")
        problems.push_back({kSettingsFile, settingLine(lines, key),
                            std::string(key) + " is \"" + value + "\", not ON or OFF"});
}

void checkKeyName(const std::vector<NarrowString>& lines, const NarrowString& key,
                  std::vector<DataProblem>& problems) {
    if (!hasSetting(key))
        return;
    NarrowString value = getSetting(key, "");
    // The value has to be a name that the key table knows; kNoKey is the answer for one it does
    // not.
    if (keyCodeByName(value) == kNoKey)
        problems.push_back(
            {kSettingsFile, settingLine(lines, key), key + " names no key: \"" + value + "\""});
}

void checkNumber(const std::vector<NarrowString>& lines, const char* key,
                 std::vector<DataProblem>& problems) {
    if (!hasSetting(key))
        return;
    NarrowString value = getSetting(key, "");
    // Digits only: "320" passes, while an empty value, "-5" and "320 " are reported. The size of
    // the number is not checked.
    bool digits = !value.empty() && value.find_first_not_of("0123456789") == NarrowString::npos;
    if (!digits)
        problems.push_back({kSettingsFile, settingLine(lines, key),
                            std::string(key) + " is not a number: \"" + value + "\""});
}

void checkSettings(std::vector<DataProblem>& problems) {
    // The values come from the registry that loadCfg filled; these lines serve only to give each
    // problem its line number.
    std::vector<NarrowString> lines = settingsLines();
    checkSwitch(lines, "FlipScreen", problems);
    checkSwitch(lines, "Animation", problems);
    checkNumber(lines, "ScrWidth", problems);
    checkNumber(lines, "ScrHeight", problems);
    for (const char* guiKey : {"up", "down", "left", "right", "esc", "select", "start", "tab"})
        checkKeyName(lines, NarrowString("gui_key_") + guiKey, problems);
    for (const char* command : {"7", "8", "9", "4", "6", "1", "2", "3", "5"})
        checkKeyName(lines, NarrowString("cmd_key_") + command, problems);
    // The names after this prefix are not a fixed list, so the registry is searched for them
    // instead.
    for (const auto& [key, value] : resourceRegistry().settings)
        if (key.starts_with("ButtonKey."))
            checkKeyName(lines, key, problems);
    NarrowString language = getSetting("CurLanguage", "English");
    bool known = false;
    for (int i = 0; i < languageCount(); ++i) {
        // The loop does not stop at a match, because every language is also checked for its text
        // file, not just the current one.
        known = known || languageName(i) == language;
        if (!languageHasText(i))
            problems.push_back({kSettingsFile, 0,
                                "the section [" + languageName(i) + "] has no " + languageName(i) +
                                    ".lng.txt in its own folders"});
    }
    if (!known)
        problems.push_back({kSettingsFile, settingLine(lines, "CurLanguage"),
                            "CurLanguage names no section: \"" + language + "\""});
}

void checkLanguage(std::vector<DataProblem>& problems) {
    NarrowString language = getSetting("CurLanguage", "English");
    NarrowString file = language + ".lng.txt";
    // The language is selected before its text file is opened and read.
    selectLanguage(language);
    checkStep(file, problems, [&] {
        ReadBuffer buffer = readWholeStream(openResource(file));
        readLanguageText(buffer, file);
    });
}

void checkFonts(std::vector<DataProblem>& problems) {
    struct Entry {
        const char* name;
        const char* file;
        FontRole role;
    };
    const Entry entries[] = {{"Default", "Fonts\\arial.fnm", FontRole::Default},
                             {"Small", "Fonts\\small.fnm", FontRole::Other}};
    // One at a time, so that a broken font does not hide the other.
    for (const Entry& entry : entries) {
        // Emptying the registry each round leaves loadFonts just one font to load, so a fatal
        // error is reported under the right file.
        clearFontRegistry();
        registerFont(entry.name, entry.file, entry.role);
        checkStep(entry.file, problems, [] { loadFonts(); });
    }
    clearFontRegistry();
}

void checkStandardPictures(std::vector<DataProblem>& problems) {
    std::vector<NarrowString> names = {"radio_on",    "radio_off",     "check_on",      "check_off",
                                       "Cancel_Norm", "Cancel_Select", "Cancel_Pressed"};
    // Three buttons in four states give twelve more names, from "LeftNorm" to "RightPr", for
    // nineteen in all.
    for (const char* button : {"Left", "End", "Right"})
        for (const char* state : {"Norm", "Hi", "Gr", "Pr"})
            names.push_back(NarrowString(button) + state);
    for (const NarrowString& name : names) {
        NarrowString picture = "Img\\STDGUI\\" + name;
        // The problem names the file with its extension, while getImage is given the name without
        // it.
        checkStep(picture + defaultImageExtension(), problems, [&] { getImage(picture); });
    }
}

void checkKeyboard(std::vector<DataProblem>& problems) {
    checkStep("VKbd\\Std.txt", problems, [] {
        CountedRef<VirtualKeyboard> keyboard(new VirtualKeyboard);
        keyboard->load(openResource("VKbd\\Std.txt"));
        // A file that loads but yields no layer is made a fatal error here, so checkStep reports
        // it like a failed load.
        if (keyboard->layerCount() == 0)
            fatalError("the keyboard has no layer");
    });
}

// Without a readable Name1st there is no frame to start from, and the section is passed over,
// Count and Delay included. Delay is only checked for its type; Count also sets how many frames
// are looked up.
void checkAnimation(const Dispatcher& section, const NarrowString& name, std::vector<DataProblem>& problems) {
    ConfigValue* first = Dispatcher::findValue(&section, "Name1st");
    NarrowString frame;
    if (!first || !first->getString(frame))
        return;
    // A section without Count is a single picture, so just the first frame is looked up.
    int count = 1;
    for (const char* key : {"Count", "Delay"}) {
        ConfigValue* value = Dispatcher::findValue(&section, key);
        int number = 0;
        if (value && !value->getInt(number))
            problems.push_back({"anim.ini", 0, name + "." + key + " is not an int"});
        if (value && key == NarrowString("Count"))
            count = number;
    }
    // With Count 3 the first name is checked, then the two that nextFrameName derives in turn. A
    // missing frame does not end the loop, so each gap is reported.
    for (int i = 0; i < count; ++i, frame = nextFrameName(frame))
        if (!resourceExists(frame + defaultImageExtension()))
            problems.push_back(
                {"anim.ini", 0, name + ": frame " + frame + defaultImageExtension() + " is missing"});
}

void checkAnimations(std::vector<DataProblem>& problems) {
    // One checkStep covers the parsing and the whole walk: a fatal error ends the walk, but the
    // problems already pushed stay in the list.
    checkStep("anim.ini", problems, [&] {
        ReadBuffer buffer = readWholeStream(openResource("anim.ini"));
        CountedRef<Dispatcher> root = makeRef<Dispatcher>();
        parseConfig(root.get(), buffer);
        for (NarrowString name = root->firstChildName(); !name.empty(); name = root->nextChildName(name)) {
            CountedRef<ConfigObject> child = root->findChild(name);
            if (Dispatcher* section = child->asDispatcher())
                checkAnimation(*section, name, problems);
        }
    });
}

// The folders below "Forms" of the device root.
std::vector<std::string> formNames() {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(u"\\Forms\\*", &data);
    // Without a search handle there is nothing to read or close, and the list of forms is empty.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already filled in the first entry, so it is handled before the next one
    // is asked for.
    do {
        WideString name = wideFromChars(data.cFileName);
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != u"." && name != u"..")
            names.push_back(toNarrow(name));
    } while (FindNextFileW(search, &data));
    FindClose(search);
    // The search promises no order; sorting keeps the problems in the same order from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The program's folder, from its own path, as the game finds it at start-up.
void setProgramFolder() {
    WCHAR path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    WideString folder = wideFromChars(path);
    // Keeps the last backslash: "\Games\Orvane.exe" gives "\Games\".
    setAppFolder(folder.substr(0, folder.rfind(u'\\') + 1));
}

} // namespace

std::string describeProblem(const DataProblem& problem) {
    if (problem.line > 0)
        return problem.file + ":" + std::to_string(problem.line) + ": " + problem.text;
    return problem.file + ": " + problem.text;
}

// The previous hook is put back after a normal end and after a fatal error alike, so steps can be
// nested. Problems that the body pushed itself do not change the result, which tells only whether
// it ran to its end.
bool checkStep(const std::string& file, std::vector<DataProblem>& problems, void (*body)(void*),
               void* context) {
    FatalErrorHook previous = setFatalErrorHook(throwFatal);
    bool finished = true;
    try {
        body(context);
    } catch (const FatalRaised& fatal) {
        problems.push_back({file, 0, fatal.text});
        finished = false;
    }
    setFatalErrorHook(previous);
    return finished;
}

std::vector<DataProblem> checkDeviceRoot(const std::string& hostRoot) {
    std::vector<DataProblem> problems;
    // Comes first, because the steps below open files by their device paths.
    platform::setDeviceRoot(hostRoot);
    resetRotatedSpriteOrigin();
    auto renderer = std::make_unique<OffscreenRenderer>(Size{240, 320}, 16);
    setProgramFolder();
    setDefaultImageExtension(".s16");
    clearImageCache();
    resetResourceRegistry();
    // The settings decide what the later steps look for, so a failed load leaves its one problem
    // as the whole result.
    if (!checkStep(kSettingsFile, problems, [] { loadCfg(u"\\Orvane.CFG"); }))
        return problems;
    checkSettings(problems);
    checkLanguage(problems);
    checkFonts(problems);
    checkStandardPictures(problems);
    checkKeyboard(problems);
    checkAnimations(problems);
    for (const std::string& form : formNames())
        checkFormFile(form, problems);
    // The images are dropped while the renderer still exists; it is a local and goes when the
    // function returns.
    clearImageCache();
    clearFontRegistry();
    return problems;
}
