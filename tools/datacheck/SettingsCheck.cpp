// The settings file: resource places, typed settings and key bindings.
#include <set>

#include "engine/core/FileServices.h"
#include "engine/core/FileStream.h"
#include "engine/core/Package.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/gui/Keys.h"
#include "platform/DeviceRoot.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/TextLines.h"

namespace {

// Goes through the settings file twice: first line by line, to report faults with their line
// numbers, then through the game's own loadCfg. checkSettings drives both passes. It hands the
// lines to SettingsLines, which adds the folders and packages that pass to the shared
// CheckContext. The order matters: the chosen language and the language sections are asked for
// only once loadCfg has succeeded, and selectLanguage comes last. parseNumberList is a strict
// parser that the screen size settings use too.
const NarrowString kFile = "Orvane.CFG";

// A text shorter than the prefix compares unequal, so no length test is needed first.
bool startsWith(const NarrowString& text, const NarrowString& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool folderExists(const WideString& devicePath) {
    auto components = platform::splitDevicePath(devicePath.c_str());
    return components && platform::resolveDeviceFolder(*components);
}

// Judges one line at a time. The only state carried along is m_line, set first in check(), so that
// problem() can name the line from any helper.
class SettingsLines {
public:
    explicit SettingsLines(CheckContext& context) : m_context(context) {}

    void check(const NumberedLine& line) {
        m_line = line.number;
        const NarrowString& text = line.text;
        if (text[0] == '[') {
            if (text.find(']') == NarrowString::npos)
                problem("section line without \"]\": the game stops with \"Invalid CFG line\"");
            return;
        }
        // The first "=" splits the line, so a value may hold more of them: "a=b=c" gives key "a"
        // and value "b=c". A line without one is passed over without a finding.
        size_t equals = text.find('=');
        if (equals == NarrowString::npos)
            return;
        NarrowString key = text.substr(0, equals);
        NarrowString value = text.substr(equals + 1);
        if (key == "dir")
            checkFolder(value);
        else if (key == "package")
            checkPackage(value);
        else
            checkSetting(key, value);
    }

private:
    void problem(const NarrowString& text) { m_context.report.add(kFile, m_line, text); }

    // The value is taken relative to appFolder(), and the closing backslash stays part of the path
    // stored in m_context.folders. A folder that does not exist is reported and not stored.
    void checkFolder(const NarrowString& value) {
        WideString folder = appFolder() + toWide(value) + u"\\";
        if (!folderExists(folder))
            problem("resource folder \"" + value + "\" does not exist");
        else
            m_context.folders.push_back(folder);
    }

    void checkPackage(const NarrowString& value) {
        WideString path = appFolder() + toWide(value);
        if (!fileExists(path)) {
            problem("package \"" + value + "\" does not exist");
            return;
        }
        // A trial opening: the Package is released when the lambda ends, and only the path is kept
        // in m_context.packages.
        auto fatal = captureFatal([&] {
            CountedRef<Package> package = makeRef<Package>();
            package->open(openFileStream(toNarrow(path), 'r').get());
        });
        if (fatal)
            problem("package \"" + value + "\" does not open: " + *fatal);
        else
            m_context.packages.push_back(path);
    }

    void checkSetting(const NarrowString& key, const NarrowString& value) {
        // The blank test below calls front() and back(), which need a non-empty key.
        if (key.empty()) {
            problem("setting without a key");
            return;
        }
        // This does not return, so a key can get a second finding: "gui_key_up " is reported here,
        // and again below because "up " is not in the set.
        if (key.front() == ' ' || key.back() == ' ' || key.front() == '\t' || key.back() == '\t')
            problem("setting key \"" + key + "\" has a blank around it, so no reader finds it");
        if (key == "FlipScreen" || key == "Animation") {
            if (value != "ON" && value != "OFF")
                problem(key + " is \"" + value + "\"; it takes ON or OFF");
        } else if (key == "ScrWidth" || key == "ScrHeight") {
            // The || keeps an empty result from being read. "0" and "-640" parse, but fail the
            // range test.
            auto number = parseNumberList(value, 1);
            if (!number || (*number)[0] <= 0)
                problem(key + " is \"" + value + "\"; it takes a number of pixels");
        } else if (key == "CurLanguage") {
            if (value.empty())
                problem("CurLanguage is empty");
        } else if (startsWith(key, "gui_key_")) {
            static const std::set<NarrowString> names = {"up",  "down",   "left",  "right",
                                                         "esc", "select", "start", "tab"};
            // "gui_key_" and "cmd_key_" are both 8 characters long, so substr(8) leaves the bare
            // name: "up" from "gui_key_up".
            if (!names.count(key.substr(8)))
                problem("\"" + key + "\" is no GUI key (up, down, left, right, esc, select, start, tab)");
            checkKeyName(key, value);
        } else if (startsWith(key, "cmd_key_")) {
            static const std::set<NarrowString> commands = {"7", "8", "9", "4", "6", "1", "2", "3", "5"};
            if (!commands.count(key.substr(8)))
                problem("\"" + key + "\" is no direction command (7, 8, 9, 4, 6, 1, 2, 3, 5)");
            checkKeyName(key, value);
        } else if (startsWith(key, "ButtonKey.")) {
            checkKeyName(key, value);
        }
    }

    void checkKeyName(const NarrowString& key, const NarrowString& value) {
        if (keyCodeByName(value) == kNoKey)
            problem(key + " names \"" + value + "\", which is no key name");
    }

    CheckContext& m_context;
    int m_line = 0;
};

} // namespace

// Returns false when the file is missing, cannot be read or stops loadCfg. Findings on single
// lines or languages still return true.
bool checkSettings(CheckContext& context) {
    const WideString path = appFolder() + u"Orvane.CFG";
    if (!fileExists(path)) {
        context.report.add(kFile, 0, "not found: the game stops with \"Open error\"");
        return false;
    }
    ReadBuffer buffer;
    if (auto fatal =
            captureFatal([&] { buffer = readWholeStream(openFileStream(toNarrow(path), 'r').get()); })) {
        context.report.add(kFile, 0, *fatal);
        return false;
    }
    SettingsLines lines(context);
    for (const NumberedLine& line : numberedLines(buffer))
        lines.check(line);

    if (auto fatal = captureFatal([&] { loadCfg(path); })) {
        context.report.add(kFile, 0, "the game's reading stops: " + *fatal);
        return false;
    }
    const NarrowString language = getSetting("CurLanguage", "English");
    bool known = false;
    // The loop goes on after a match, because each language's own text file is checked as well.
    for (int i = 0; i < languageCount(); ++i) {
        known = known || languageName(i) == language;
        // The language list of the options screen shows only languages whose own places have the file.
        if (!languageHasText(i))
            context.report.add(kFile, 0,
                               "the section [" + languageName(i) + "] has no " + languageName(i) +
                                   ".lng.txt in its own folders");
    }
    if (!known)
        context.report.add(kFile, 0, "CurLanguage \"" + language + "\" names no language section");
    selectLanguage(language);
    return true;
}

// Reads exactly count whole numbers separated by commas, with blanks allowed around them but not
// between sign and digits. With count 2, " 3, -4 " gives {3, -4}, while "3" and "3,4,5" give
// nullopt.
std::optional<std::vector<int>> parseNumberList(const NarrowString& text, int count) {
    std::vector<int> numbers;
    size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
    };
    for (int i = 0; i < count; ++i) {
        skipBlanks();
        if (i > 0) {
            if (pos >= text.size() || text[pos] != ',')
                return std::nullopt;
            ++pos;
            skipBlanks();
        }
        size_t start = pos;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
            ++pos;
        size_t digits = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
        // Refuses a missing number or a lone sign. The limit of nine digits keeps std::stoi from
        // overflowing: 999999999 still fits a 32-bit int.
        if (pos == digits || pos - digits > 9)
            return std::nullopt;
        numbers.push_back(std::stoi(text.substr(start, pos - start)));
    }
    skipBlanks();
    // Anything left after the last number makes the whole text invalid.
    if (pos != text.size())
        return std::nullopt;
    return numbers;
}
