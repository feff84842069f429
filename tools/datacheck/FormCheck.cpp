// Form files: every line the loader reads, every picture they name, then the game's own loading.
#include <cctype>
#include <set>

#include "engine/core/FileServices.h"
#include "engine/core/FileStream.h"
#include "engine/core/Package.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/gui/Form.h"
#include "game/world/GameForm.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/FormKeyRules.h"
#include "tools/datacheck/TextLines.h"

namespace {

// The types the standard widget factory makes; game forms add the game's own (gameWidgetTypes).
const std::set<NarrowString> kStandardWidgetTypes = {
    "Label", "TextView", "Edit", "Image", "Animation", "ButtonText", "NumField", "RadioButton", "CheckBox"};

// Picture keys count only inside a ButtonImg block and name files in the form's own folder; the
// same key in a Layer or Item block falls through to the unknown-key problem.
const std::set<NarrowString> kPictureStates = {"Norm", "Select", "Pressed", "Gray"};
// The part of a Color value before "#" must match one of these exactly, case included, so
// "norm#FF000000" is a problem.
const std::set<NarrowString> kColorStates = {"Norm", "Select", "Gray", "Pressed"};

// The form the check loads: the standard factory, and for a game type its widget, or a plain widget
// while no maker for it is installed.
class CheckedForm : public Form {
public:
    CountedRef<Widget> createWidget(const NarrowString& type) override {
        if (!isGameWidgetType(type))
            return Form::createWidget(type);
        CountedRef<Widget> widget = makeGameWidget(type);
        return widget ? widget : makeRef<Widget>();
    }
};

NarrowString lowerCase(NarrowString text) {
    // std::tolower is undefined for negative values other than EOF, and a plain char above 127 can
    // be negative, hence the cast to unsigned char first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The form names of one resource folder: its "Forms\<Name>" folders that hold a form file.
void formsOfFolder(const WideString& folder, std::map<NarrowString, NarrowString>& names) {
    FolderIterator entries;
    for (entries.open(folder + u"Forms\\*"); entries.valid(); entries.next()) {
        NarrowString name = toNarrow(entries.name());
        // The lower-case key makes names that differ only in case one form, and emplace keeps the
        // spelling met first: "Menu" in one folder and "MENU" in a later one give a single check
        // under "Menu".
        if (fileExists(folder + u"Forms\\" + entries.name() + u"\\form.txt"))
            names.emplace(lowerCase(name), name);
    }
}

void formsOfPackage(const WideString& path, std::map<NarrowString, NarrowString>& names) {
    // The whole walk runs inside the capture, so a fatal error ends only this package; names
    // collected before it stay in the map.
    auto ignored = captureFatal([&] {
        CountedRef<Package> package = makeRef<Package>();
        package->open(openFileStream(toNarrow(path), 'r').get());
        for (const NarrowString& entry : package->entryNames()) {
            const NarrowString prefix = "forms\\";
            const NarrowString suffix = "\\form.txt";
            // The size test leaves at least one character for the name and keeps prefix and suffix
            // from sharing a backslash. "forms\form.txt" has 14 characters against 6 + 9 = 15; it
            // would pass both comparisons, and the length computed below would wrap around.
            if (entry.size() > prefix.size() + suffix.size() &&
                entry.compare(0, prefix.size(), prefix) == 0 &&
                entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0) {
                NarrowString name = entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
                // A backslash left in the name means a deeper folder: "forms\a\b\form.txt" yields
                // "a\b", which is not taken as a form.
                if (name.find('\\') == NarrowString::npos)
                    names.emplace(name, name);
            }
        }
    });
    (void)ignored; // a package that does not open was reported with the settings
}

// Reads one form file as a small state machine: outside a block a line is "key=value", inside one
// it is "key:value" until END. Lines must arrive in file order, followed by one call of finish();
// the problem count is complete only after that. An object serves a single form, since nothing
// resets its state.
class FormLines {
public:
    FormLines(CheckContext& context, const NarrowString& name)
        : m_context(context), m_folder("Forms\\" + name + "\\"), m_file(m_folder + "form.txt") {}

    const NarrowString& file() const { return m_file; }
    int problemCount() const { return m_problems; }

    void check(const NumberedLine& line) {
        // Set before the line is examined, because problem(), picture() and the key rules all take
        // their line number from here.
        m_line = line.number;
        if (m_block == Block::None)
            topLevel(line.text);
        else
            blockLine(line.text);
    }

    // The names the tab order and the default button refer to must be elements of the form. The key
    // and pen rules are warnings: they count as no problem of the lines.
    void finish() {
        m_keyRules.report(m_context.report, m_file);
        // Names are looked up only after the last line, so a TabOrder may stand above the elements
        // it lists. The two lists are separate because a new TabOrder clears its own names and
        // must not drop the default buttons.
        for (const auto* names : {&m_tabOrder, &m_references})
            for (const auto& [name, line] : *names)
                if (!m_elements.count(name)) {
                    m_context.report.add(m_file, line, "\"" + name + "\" is no element of the form");
                    ++m_problems;
                }
    }

private:
    enum class Block { None, Element, PictureButton };

    void problem(const NarrowString& text) {
        m_context.report.add(m_file, m_line, text);
        ++m_problems;
    }
    // Adds only to the count and writes no text of its own; the file and line are handed to the
    // picture check.
    void picture(const NarrowString& name) {
        if (!m_context.pictures.check(name, m_file, m_line))
            ++m_problems;
    }

    void topLevel(const NarrowString& text) {
        // The first "=" splits the line, so a value may hold more of them. "Item:Label=Title"
        // gives the key "Item:Label" and the value "Title"; nothing is trimmed, so a space before
        // "=" makes the key unknown.
        size_t equals = text.find('=');
        if (equals == NarrowString::npos) {
            problem("line without \"=\" is ignored by the loader");
            return;
        }
        NarrowString key = text.substr(0, equals);
        NarrowString value = text.substr(equals + 1);
        if (key == "Back") {
            picture(m_folder + value);
        } else if (key == "TabOrder") {
            // A later tab order replaces the earlier one.
            m_tabOrder.clear();
            tabOrder(value);
            m_keyRules.tabOrder(value, m_line);
        } else if (key == "DefaultButton") {
            m_references.emplace_back(value, m_line);
            m_keyRules.defaultButton(value, m_line);
        } else if (key == "Color") {
            color(value);
        } else if (key == "Layer") {
            // A layer may have no picture. Its value is passed on as it stands, without the form's
            // folder that Back puts in front, and it is not entered in m_elements, so a tab order
            // cannot name a layer.
            if (!value.empty())
                picture(value);
            m_keyRules.element(FormKeyRules::Kind::Layer, m_line);
            m_block = Block::Element;
        } else if (key == "ButtonImg") {
            element(value);
            // Every key that opens a block must announce its element to the key rules, even as
            // Other: bounds() applies to the element opened last, so without this call the
            // button's Bounds would overwrite those of the element before it.
            m_keyRules.element(FormKeyRules::Kind::Other, m_line);
            m_block = Block::PictureButton;
        } else if (key.compare(0, 5, "Item:") == 0) {
            NarrowString type = key.substr(5);
            if (!kStandardWidgetTypes.count(type) && !isGameWidgetType(type))
                problem("unknown widget type \"" + type + "\": the game stops with \"Unknown Widget type\"");
            // An unknown type still enters its name and opens its block. Otherwise its Bounds and
            // END would be read as top-level lines and reported as lines without "=", and a tab
            // order naming it would add one more problem.
            element(value);
            m_keyRules.element(type == "NumField" ? FormKeyRules::Kind::NumField : FormKeyRules::Kind::Other,
                               m_line);
            m_block = Block::Element;
        } else {
            problem("unknown key \"" + key + "\" is ignored by the loader");
        }
    }

    void tabOrder(const NarrowString& value) {
        // With no "/" find gives npos and substr takes the whole value. "Ok,Cancel/Vert" splits
        // into the names "Ok,Cancel" and the direction "Vert".
        NarrowString names = value.substr(0, value.find('/'));
        if (value.find('/') != NarrowString::npos) {
            NarrowString direction = value.substr(value.find('/') + 1);
            if (direction != "Vert" && direction != "Horiz")
                problem("tab order direction \"" + direction + "\" is neither Vert nor Horiz");
        }
        size_t start = 0;
        // A trailing comma moves start to names.size(), where substr still returns an empty text
        // instead of throwing. Empty names are skipped, and the loop leaves through the break once
        // no comma remains.
        while (start <= names.size()) {
            size_t comma = names.find(',', start);
            NarrowString name =
                names.substr(start, comma == NarrowString::npos ? NarrowString::npos : comma - start);
            if (!name.empty())
                m_tabOrder.emplace_back(name, m_line);
            if (comma == NarrowString::npos)
                break;
            start = comma + 1;
        }
    }

    void color(const NarrowString& value) {
        size_t hash = value.find('#');
        if (hash == NarrowString::npos || !kColorStates.count(value.substr(0, hash))) {
            problem("colour \"" + value + "\" is not State#AARRGGBB with Norm, Select, Gray or Pressed");
            return;
        }
        NarrowString digits = value.substr(hash + 1);
        // One to eight digits pass, as many as fit 32 bits, so "Norm#FF00" is accepted and nine
        // digits are not. A second "#" fails as a character that is no digit.
        if (digits.empty() || digits.size() > 8 ||
            digits.find_first_not_of("0123456789abcdefABCDEF") != NarrowString::npos)
            problem("colour \"" + value + "\" has no hexadecimal AARRGGBB");
    }

    void element(const NarrowString& name) {
        // The names form a set, so a repeated name is merged without a problem.
        if (name.empty())
            problem("element without a name");
        else
            m_elements.insert(name);
    }

    void blockLine(const NarrowString& text) {
        // Tested before the colon search, since END has no colon and would otherwise be reported
        // as an ignored line.
        if (text == "END") {
            m_block = Block::None;
            return;
        }
        size_t colon = text.find(':');
        if (colon == NarrowString::npos) {
            problem("line without \":\" in a block is ignored by the loader");
            return;
        }
        NarrowString key = text.substr(0, colon);
        NarrowString value = text.substr(colon + 1);
        if (key == "Bounds") {
            auto numbers = parseNumberList(value, 4);
            // The corners are inclusive, so equal ones are valid: 10,10,10,10 is one pixel, while
            // 10,10,9,20 ends before it starts. Only bounds that pass both tests reach the key
            // rules; otherwise the element keeps its empty default rectangle there.
            if (!numbers)
                problem("bounds \"" + value + "\" are not left,top,right,bottom");
            else if ((*numbers)[2] < (*numbers)[0] || (*numbers)[3] < (*numbers)[1])
                problem("bounds \"" + value + "\" end before they start");
            else
                m_keyRules.bounds((*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]);
        } else if (m_block == Block::PictureButton && key == "Org") {
            if (!parseNumberList(value, 2))
                problem("origin \"" + value + "\" is not x,y");
        } else if (m_block == Block::PictureButton && kPictureStates.count(key)) {
            picture(m_folder + value);
        } else {
            problem("unknown key \"" + key + "\" in a block is ignored by the loader");
        }
    }

    CheckContext& m_context;
    NarrowString m_folder;
    NarrowString m_file;
    int m_line = 0;
    int m_problems = 0;
    Block m_block = Block::None;
    // Names of the Item and ButtonImg elements, the only ones a tab order or default button can
    // refer to.
    std::set<NarrowString> m_elements;
    // Names referred to by the last tab order and by the default buttons, with their lines.
    std::vector<std::pair<NarrowString, int>> m_tabOrder;
    std::vector<std::pair<NarrowString, int>> m_references;
    FormKeyRules m_keyRules;
};

void checkForm(CheckContext& context, const NarrowString& name) {
    const NarrowString file = "Forms\\" + name + "\\form.txt";
    std::optional<ReadBuffer> buffer = context.readResource(file, file);
    if (!buffer)
        return;
    // Counted once the file is read, so forms with problems are included and unreadable ones are
    // not.
    ++context.formCount;
    // The game's loader once the lines are clean; its fatal texts then name what the lines missed.
    if (checkFormLines(context, name, *buffer) > 0)
        return;
    if (auto fatal = captureFatal([&] {
            CountedRef<Form> form = makeRef<CheckedForm>();
            form->load(name);
        }))
        context.report.add(file, 0, "the game's loading stops: " + *fatal);
}

} // namespace

// The count returned leaves out the key and pen warnings, so a form that has only those still goes
// on to the game's loader.
int checkFormLines(CheckContext& context, const NarrowString& formName, const ReadBuffer& buffer) {
    FormLines lines(context, formName);
    for (const NumberedLine& line : numberedLines(buffer))
        lines.check(line);
    lines.finish();
    return lines.problemCount();
}

void checkForms(CheckContext& context) {
    // Lower-case name to the spelling used for loading. Being a sorted map, it also fixes the
    // order in which forms are checked and reported.
    std::map<NarrowString, NarrowString> names;
    for (const WideString& folder : context.folders)
        formsOfFolder(folder, names);
    // Packages come after the folders so that a folder's spelling wins: "Forms\Menu" on disk and
    // "forms\menu\form.txt" in a package are checked once, as "Menu".
    for (const WideString& package : context.packages)
        formsOfPackage(package, names);
    for (const auto& [key, name] : names)
        checkForm(context, name);
}
