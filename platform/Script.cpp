// The input script: parsing, key names and the idle handler that plays it.
#include "platform/Script.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/Crt.h"
#include "platform/Dialog.h"
#include "platform/Headless.h"
#include "platform/Utf8.h"
#include "platform/WindowSystem.h"

namespace platform {
namespace {

// Turns script text into a list of checked commands and plays them one at a time from the headless
// device's idle handler. parseScript feeds each line to parseLine, which checks the argument count
// and values, so run can convert arguments without reporting errors. runScriptText installs a
// Player only once the whole script has parsed; each idle call then runs one command until the
// list is used up. Commands act through the headless input calls or through messages to the active
// dialog.
std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Accepts a decimal number only if it fills the whole string and lies in -100000..100000000; "12x"
// fails because strtol stops at the x. An overflowing number is clamped by strtol and then fails
// the range check. `out` is left untouched on failure.
bool parseInt(const std::string& s, int& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end || v < -100000 || v > 100000000)
        return false;
    out = static_cast<int>(v);
    return true;
}

// The quoted argument of `text`, with \" and \\ escapes.
bool parseQuoted(const std::string& rest, std::string& out) {
    size_t i = rest.find_first_not_of(" \t");
    if (i == std::string::npos || rest[i] != '"')
        return false;
    for (++i; i < rest.size(); ++i) {
        char c = rest[i];
        // Only these two escapes exist; a backslash before another character is kept as it stands,
        // so \n yields two characters.
        if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
            out.push_back(rest[++i]);
        } else if (c == '"') {
            // The closing quote must end the line apart from blanks, so `"a" b` is refused.
            return rest.find_first_not_of(" \t\r", i + 1) == std::string::npos;
        } else {
            out.push_back(c);
        }
    }
    return false;
}

// Ignores case. 0 means no such button, which works because the dialog button numbers start at 1.
int buttonByName(const std::string& name) {
    struct Button {
        const char* name;
        int id;
    };
    static const Button buttons[] = {
        {"OK", IDOK}, {"CANCEL", IDCANCEL}, {"RETRY", IDRETRY}, {"YES", IDYES}, {"NO", IDNO}};
    std::string u = upper(name);
    for (const Button& b : buttons) {
        if (u == b.name)
            return b.id;
    }
    return 0;
}

struct Arity {
    const char* verb;
    size_t args;
};
// "text" is not in this table: parseLine handles it earlier, since its argument may contain
// blanks.
const Arity kVerbs[] = {{"tap", 2},    {"down", 2},   {"move", 2},  {"up", 2},   {"key", 1},  {"ticks", 1},
                        {"answer", 1}, {"select", 1}, {"press", 1}, {"shot", 1}, {"seed", 1}, {"quit", 0}};

// Returns an empty string when the arguments are good, else the message. It reads args[0]
// unchecked, so the caller must have matched the count against kVerbs first.
std::string checkArgs(const ScriptCommand& c) {
    if (c.verb == "key")
        return virtualKeyByName(c.args[0]) ? "" : "unknown key " + c.args[0];
    if (c.verb == "answer")
        return buttonByName(c.args[0]) ? "" : "unknown button " + c.args[0];
    if (c.verb == "press") {
        int id = 0;
        return buttonByName(c.args[0]) || parseInt(c.args[0], id) ? "" : "unknown button " + c.args[0];
    }
    if (c.verb == "shot" || c.verb == "quit")
        return "";
    for (const std::string& a : c.args) {
        int v = 0;
        // ticks and seed are cast to unsigned types in run, where -1 would become a huge value.
        // Coordinates and rows may be negative.
        if (!parseInt(a, v) || ((c.verb == "ticks" || c.verb == "seed") && v < 0))
            return "bad number " + a;
    }
    return "";
}

// Appends at most one command to `out`. Blank lines and comments return true without adding one; a
// bad line sets `error` and returns false.
bool parseLine(const std::string& raw, int lineNo, std::vector<ScriptCommand>& out, std::string& error) {
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#')
        return true;
    std::istringstream in(line.substr(start));
    ScriptCommand c;
    c.line = lineNo;
    in >> c.verb;
    if (c.verb == "text") {
        std::string rest;
        std::getline(in, rest);
        std::string text;
        // The conversion is tried here only to reject bad UTF-8 with a line number. The command
        // stores the UTF-8 text and run converts it again.
        if (!parseQuoted(rest, text) || !utf8ToUtf16(text)) {
            error = "line " + std::to_string(lineNo) + ": text needs one quoted UTF-8 string";
            return false;
        }
        c.args.push_back(text);
        out.push_back(c);
        return true;
    }
    for (std::string a; in >> a;)
        c.args.push_back(a);
    for (const Arity& v : kVerbs) {
        if (c.verb != v.verb)
            continue;
        if (c.args.size() != v.args) {
            error = "line " + std::to_string(lineNo) + ": " + c.verb + " takes " + std::to_string(v.args) +
                    " argument(s)";
            return false;
        }
        std::string bad = checkArgs(c);
        if (!bad.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + bad;
            return false;
        }
        out.push_back(c);
        return true;
    }
    error = "line " + std::to_string(lineNo) + ": unknown command " + c.verb;
    return false;
}

// The focused list box of the dialog, else its first one.
HWND listBoxOf(HWND dialog) {
    detail::Window* d = detail::find(dialog);
    if (!d)
        return nullptr;
    HWND focus = GetFocus();
    // Focus counts only if it is on a direct child of this dialog; a focused list box elsewhere is
    // passed over and the children are searched in order.
    if (detail::Window* f = detail::find(focus); f && f->parent == dialog && f->kind == ControlKind::ListBox)
        return focus;
    for (HWND child : d->children) {
        if (detail::Window* w = detail::find(child); w && w->kind == ControlKind::ListBox)
            return child;
    }
    return nullptr;
}

void run(const ScriptCommand& c);

// The idle handler's state: a call runs one command and returns true, or returns false once none
// are left.
struct Player {
    std::vector<ScriptCommand> commands;
    size_t next = 0;
    bool operator()() {
        if (next >= commands.size())
            return false;
        // `next` moves on before run is entered. If a command leads to another wait for input and
        // this handler is called again from inside it, the following command runs instead of the
        // same one repeating.
        run(commands[next++]);
        return true;
    }
};

// Picks a row as a user would: focus, selection, then notification. Without an active dialog or a
// list box in it, the command does nothing.
void selectRow(int row) {
    HWND dialog = activeDialog();
    if (!dialog)
        return;
    HWND list = listBoxOf(dialog);
    if (!list)
        return;
    SetFocus(list);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    // In Win32, LB_SETCURSEL does not notify the parent, so the selection change is sent by hand;
    // without it the dialog would not react to the new row.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(list)), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

void run(const ScriptCommand& c) {
    using headless::Coords;
    // Parsing has already checked the numeric arguments, so the result of parseInt is not looked
    // at here.
    auto num = [&](size_t i) {
        int v = 0;
        parseInt(c.args[i], v);
        return v;
    };
    if (c.verb == "tap") {
        headless::tap(num(0), num(1), Coords::Landscape);
    } else if (c.verb == "down") {
        headless::stylusDown(num(0), num(1), Coords::Landscape);
    } else if (c.verb == "move") {
        headless::stylusMove(num(0), num(1), Coords::Landscape);
    } else if (c.verb == "up") {
        headless::stylusUp(num(0), num(1), Coords::Landscape);
    } else if (c.verb == "key") {
        headless::pressKey(virtualKeyByName(c.args[0]));
    } else if (c.verb == "text") {
        headless::typeText(utf8ToUtf16(c.args[0]).value_or(u""));
    } else if (c.verb == "ticks") {
        headless::scheduleAdvance(static_cast<DWORD>(num(0)));
    } else if (c.verb == "answer") {
        queueMessageBoxAnswer(buttonByName(c.args[0]));
    } else if (c.verb == "select") {
        selectRow(num(0));
    } else if (c.verb == "press") {
        // Names go before numbers: "ok" gives IDOK, while "1001" matches no name and is read as
        // the control number 1001.
        int id = buttonByName(c.args[0]);
        if (!id)
            id = num(0);
        // The click is posted, not sent, so this command returns before the dialog handles it.
        // With no active dialog it is dropped.
        if (HWND dialog = activeDialog())
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    } else if (c.verb == "shot") {
        // A picture that cannot be written is reported with its script line, and the script goes
        // on.
        if (!headless::saveDisplayPng(c.args[0]))
            std::fprintf(stderr, "script line %d: cannot write %s\n", c.line, c.args[0].c_str());
    } else if (c.verb == "seed") {
        crt::srand(static_cast<unsigned int>(num(0)));
    } else if (c.verb == "quit") {
        PostQuitMessage(0);
    }
}

} // namespace

// Tries the name table first, then single characters, function keys, number pad digits and raw
// codes. Case does not matter, and 0 is kept for unknown names.
unsigned int virtualKeyByName(const std::string& name) {
    struct Key {
        const char* name;
        unsigned int vk;
    };
    static const Key keys[] = {
        {"ENTER", VK_RETURN}, {"RETURN", VK_RETURN}, {"ESC", VK_ESCAPE},     {"ESCAPE", VK_ESCAPE},
        {"SPACE", VK_SPACE},  {"BACK", VK_BACK},     {"BACKSPACE", VK_BACK}, {"TAB", VK_TAB},
        {"UP", VK_UP},        {"DOWN", VK_DOWN},     {"LEFT", VK_LEFT},      {"RIGHT", VK_RIGHT},
        {"HOME", VK_HOME},    {"END", VK_END},       {"PGUP", VK_PRIOR},     {"PGDOWN", VK_NEXT},
        {"INS", VK_INSERT},   {"DEL", VK_DELETE},    {"SHIFT", VK_SHIFT},    {"CTRL", VK_CONTROL},
        {"ALT", VK_MENU},     {"PAUSE", VK_PAUSE},   {"MUL", VK_MULTIPLY},   {"ADD", VK_ADD},
        {"SUB", VK_SUBTRACT}, {"DIV", VK_DIVIDE},
    };
    std::string u = upper(name);
    for (const Key& k : keys) {
        if (u == k.name)
            return k.vk;
    }
    // Letter and digit keys have their upper-case character as code, so "a" gives 0x41.
    if (u.size() == 1 && (std::isalnum(static_cast<unsigned char>(u[0]))))
        return static_cast<unsigned char>(u[0]);
    int n = 0;
    // A lone "F" was already taken as the letter key above. F12 gives 0x70 + 11 = 0x7B.
    if (u.size() > 1 && u[0] == 'F' && parseInt(u.substr(1), n) && n >= 1 && n <= 24)
        return VK_F1 + static_cast<unsigned int>(n - 1);
    if (u.size() == 4 && u.rfind("NUM", 0) == 0 && std::isdigit(static_cast<unsigned char>(u[3])))
        return VK_NUMPAD0 + static_cast<unsigned int>(u[3] - '0');
    // The code is decimal: VK13 is 13, the same as ENTER. VK0x0D is refused because parseInt stops
    // at the x.
    if (u.rfind("VK", 0) == 0 && parseInt(u.substr(2), n) && n > 0 && n < 256)
        return static_cast<unsigned int>(n);
    return 0;
}

// Stops at the first bad line, leaving the commands of earlier lines in `out`. Blank and comment
// lines count towards the line number.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        if (!parseLine(line, ++lineNo, out, error))
            return false;
    }
    return true;
}

bool runScriptText(const std::string& text, std::string& error) {
    // Shared so that the player outlives this function and copies of the handler keep one common
    // position in the script.
    auto player = std::make_shared<Player>();
    if (!parseScript(text, player->commands, error))
        return false;
    headless::setIdleHandler([player] { return (*player)(); });
    headless::setScriptRun(true);
    return true;
}

bool runScriptFile(const std::string& path, std::string& error) {
    // Binary mode keeps the bytes as they are; parseLine strips the carriage return of CRLF files.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return runScriptText(text.str(), error);
}

} // namespace platform
