// anim.ini and ov.ini: the configuration language's syntax, the animation definitions and their frames.
#include "engine/core/ConfigParser.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationClip.h"
#include "engine/graphics/AnimationTable.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/TextLines.h"

namespace {

// The line a syntax error names: the error shows the line with "<ERR>" put in.
int lineOfSyntaxError(const std::vector<NumberedLine>& lines, const std::string& fatal) {
    // The prefix has to match the parser's message letter for letter, spelling included; with
    // other wording the result is 0, meaning no known line.
    const std::string prefix = "Sintax error in line: ";
    if (fatal.compare(0, prefix.size(), prefix) != 0)
        return 0;
    std::string text = fatal.substr(prefix.size());
    size_t mark = text.find("<ERR>");
    // Taking out the five characters of the mark restores the line as written: "Cou<ERR>nt=4"
    // becomes "Count=4". If several lines read the same, the first one's number is returned.
    if (mark != std::string::npos)
        text.erase(mark, 5);
    for (const NumberedLine& line : lines)
        if (line.text == text)
            return line.number;
    return 0;
}

// Parses the configuration text into `root`; false (reported) on a syntax error.
bool parseChecked(CheckContext& context, const NarrowString& file, const ReadBuffer& buffer,
                  Dispatcher& root) {
    // The parser works on a copy, as `buffer` is const and is needed again for the line numbers
    // when parsing fails.
    ReadBuffer copy = buffer;
    auto fatal = captureFatal([&] { parseConfig(&root, copy); });
    if (!fatal)
        return true;
    context.report.add(file, lineOfSyntaxError(numberedLines(buffer), *fatal), *fatal);
    return false;
}

// Checks one section and then its pictures. Without a Name1st string there is no frame to start
// from, so the section is reported and left out of the animation count; other findings do not keep
// it from being counted.
void checkDefinition(CheckContext& context, const std::vector<NumberedLine>& lines, const NarrowString& name,
                     Dispatcher& section) {
    const NarrowString file = "anim.ini";
    const int line = lineOfSection(lines, name);
    NarrowString first;
    ConfigValue* firstValue = Dispatcher::findValue(&section, "Name1st");
    if (!firstValue || !firstValue->getString(first)) {
        context.report.add(file, line, "animation \"" + name + "\" has no Name1st string and is skipped");
        return;
    }
    // Count and Delay both default to 1, so a section may leave them out without a finding.
    int numbers[2] = {1, 1};
    const char* keys[2] = {"Count", "Delay"};
    for (int k = 0; k < 2; ++k) {
        ConfigValue* value = Dispatcher::findValue(&section, keys[k]);
        if (!value)
            continue;
        if (!value->getInt(numbers[k]) || numbers[k] < 1) {
            context.report.add(file, line,
                               "animation \"" + name + "\": " + keys[k] + " is not a number from 1");
            // Falling back to 1 lets the check go on: Count=0 is reported, and the first frame's
            // picture is still checked.
            numbers[k] = 1;
        }
    }
    // Later frame names are derived from the one before. With Count=3, Name1st and the two names
    // that follow it are checked.
    NarrowString frame = first;
    for (int i = 0; i < numbers[0]; ++i) {
        context.pictures.check(frame, file, line);
        frame = nextFrameName(frame);
    }
    ++context.animationCount;
}

} // namespace

// Works on a root of its own, and a syntax error ends the check there, since the sections could
// not be relied on.
void checkAnimations(CheckContext& context) {
    const NarrowString file = "anim.ini";
    std::optional<ReadBuffer> buffer = context.readResource(file, file);
    if (!buffer)
        return;
    CountedRef<Dispatcher> root = makeRef<Dispatcher>();
    if (!parseChecked(context, file, *buffer, *root))
        return;
    warnConfigText(context, file, *buffer);
    const std::vector<NumberedLine> lines = numberedLines(*buffer);
    for (NarrowString name = root->firstChildName(); !name.empty(); name = root->nextChildName(name)) {
        CountedRef<ConfigObject> child = root->findChild(name);
        if (Dispatcher* section = child->asDispatcher())
            checkDefinition(context, lines, name, *section);
        else
            context.report.add(file, 0, "\"" + name + "\" is a value, not an animation section");
    }
    // The game's own reading of the same text.
    ReadBuffer copy = *buffer;
    // The loader may stop on something that the section checks above do not look for, so its fatal
    // error becomes a finding too.
    if (auto fatal = captureFatal([&] { loadAnimationsFromText(copy); }))
        context.report.add(file, 0, "the game's reading stops: " + *fatal);
}

// An absent ov.ini gives no finding here, because existence is asked before reading. Only syntax
// and text are checked, and the parsed tree is dropped on return.
void checkMainConfiguration(CheckContext& context) {
    const NarrowString file = "ov.ini";
    if (!resourceExists(file))
        return;
    std::optional<ReadBuffer> buffer = context.readResource(file, file);
    if (!buffer)
        return;
    CountedRef<Dispatcher> root = makeRef<Dispatcher>();
    if (parseChecked(context, file, *buffer, *root))
        warnConfigText(context, file, *buffer);
}
