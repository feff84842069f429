// The on-screen keyboard file: its lines, the characters its keys show, and how it fits the screen.
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/Form.h"
#include "engine/gui/VirtualKeyboard.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/TextLines.h"

namespace {

// Checks the on-screen keyboard file in two passes. checkKeyboard gives up on a file that cannot
// be read or lacks its byte-order signature, then feeds the lines in file order to KeyboardLines,
// which sorts them by their first character and reports malformed ones under their line number.
// After that checkLayout has the game's own keyboard class load the same file and measures each
// layer against the screen. Findings go to the context's report, and the layer count is kept in
// the context.
const NarrowString kFile = "VKbd\\Std.txt";

class KeyboardLines {
public:
    explicit KeyboardLines(CheckContext& context) : m_context(context) {}

    void check(const NumberedWideLine& line) {
        m_line = line.number;
        const WideString& text = line.text;
        if (text[0] == u';')
            return;
        if (text[0] == u'{') {
            ++m_layers;
            // Cuts the first and last character whatever the last one is: "{abc}" gives "abc",
            // while an unclosed "{abc" gives "ab". A lone "{" gets an empty name, because size() -
            // 2 would wrap around.
            WideString name = text.size() >= 2 ? text.substr(1, text.size() - 2) : WideString();
            if (text.size() < 2 || text.back() != u'}')
                problem("layer line does not end in \"}\"; the name drops its last character");
            m_context.checkGlyphs(name, kFile, m_line);
            return;
        }
        // The flag keeps this to one report however many keys precede the first layer; those keys
        // still go on to their own checks below.
        if (m_layers == 0 && !m_reportedNoLayer) {
            problem("key before the first layer: the game stops with \"Expected partition definition {}\"");
            m_reportedNoLayer = true;
        }
        switch (text[0]) {
        case u'[':
            characterKey(text);
            break;
        case u'#':
        case u'@':
            modeKey(text);
            break;
        case u'*':
            specialKey(text.substr(1));
            break;
        default:
            problem("line is no key and is ignored");
        }
    }

    int layerCount() const { return m_layers; }

private:
    void problem(const NarrowString& text) { m_context.report.add(kFile, m_line, text); }

    // mode[c],mode[c],...: every alternative must be read, or the rest of the line is lost.
    void characterKey(const WideString& text) {
        WideString shown;
        size_t pos = 0;
        while (pos < text.size()) {
            size_t open = text.find(u'[', pos);
            // The length test has to come before text[open + 2] is read. "a[xy]" fails here
            // because index 3 holds y, and the report names column 1, where that alternative
            // starts.
            if (open == WideString::npos || open + 2 >= text.size() || text[open + 2] != u']') {
                problem(formatString("alternatives stop at column %d; mode[c] with one character is expected",
                                     static_cast<int>(pos) + 1));
                break;
            }
            shown += text[open + 1];
            pos = open + 3;
            if (pos >= text.size())
                break;
            if (text[pos] != u',') {
                problem(formatString("text after the alternatives at column %d is ignored",
                                     static_cast<int>(pos) + 1));
                break;
            }
            ++pos;
        }
        // Also reached after a break, so the characters gathered up to that point still get their
        // glyph check.
        m_context.checkGlyphs(shown, kFile, m_line);
    }

    void modeKey(const WideString& text) {
        size_t comma = text.find(u',');
        if (comma == WideString::npos) {
            problem("mode key without \",\" between caption and mode defines nothing");
            return;
        }
        if (comma + 1 == text.size())
            problem("mode key without a mode name");
        // In "#Abc,x" the comma is at index 4, so the caption is the 3 characters from index 1. A
        // missing mode name does not prevent this check.
        m_context.checkGlyphs(text.substr(1, comma - 1), kFile, m_line);
    }

    void specialKey(const WideString& word) {
        if (word != u"Space" && word != u"BS" && word != u"EOL" && word != u"Switch")
            problem("\"*" + toNarrow(word) + "\" is no special key (*Space, *BS, *EOL, *Switch)");
    }

    CheckContext& m_context;
    int m_line = 0;
    int m_layers = 0;
    bool m_reportedNoLayer = false;
};

// The game places the keyboard at the top or the bottom of the landscape screen; every layer must
// fit it there.
void checkLayout(CheckContext& context) {
    if (!defaultFont())
        return; // the keys measure with the default font; its problem is reported already
    auto fatal = captureFatal([&] {
        CountedRef<Form> form = makeRef<Form>();
        CountedRef<VirtualKeyboard> keyboard = makeRef<VirtualKeyboard>();
        form->addChildOnTop(keyboard);
        keyboard->load(openResource(kFile));
        Size screen = currentRenderer()->getScreenSize();
        for (int i = 0; i < keyboard->layerCount(); ++i) {
            keyboard->showLayer(i);
            for (int where : {kKeyboardTop, kKeyboardBottom}) {
                keyboard->place(where);
                Rect b = keyboard->bounds();
                // The far edges may coincide with the screen's: a keyboard whose b.y + b.h equals
                // screen.h still fits.
                if (b.x < 0 || b.y < 0 || b.x + b.w > screen.w || b.y + b.h > screen.h) {
                    context.report.add(
                        kFile, 0,
                        formatString("layer \"%s\" is %d x %d pixels and does not fit the %d x %d screen",
                                     toNarrow(keyboard->layer(i)->name()).c_str(), b.w, b.h, screen.w,
                                     screen.h));
                    // One report per layer is enough, even when it fits at neither place.
                    break;
                }
            }
        }
    });
    // Layers measured before the stop have already been reported; this adds the reason why the
    // rest were not.
    if (fatal)
        context.report.add(kFile, 0, "the game's loading stops: " + *fatal);
}

} // namespace

int checkKeyboardLines(CheckContext& context, const ReadBuffer& buffer) {
    KeyboardLines lines(context);
    for (const NumberedWideLine& line : numberedWideLines(buffer, 2))
        lines.check(line);
    return lines.layerCount();
}

void checkKeyboard(CheckContext& context) {
    std::optional<ReadBuffer> buffer = context.readResource(kFile, kFile);
    if (!buffer)
        return;
    if (!hasUnicodeSignature(*buffer)) {
        context.report.add(
            kFile, 0, "no UTF-16 byte-order signature: the game stops with \"Expected Unicode text file\"");
        return;
    }
    context.keyboardLayerCount = checkKeyboardLines(context, *buffer);
    if (context.keyboardLayerCount == 0)
        context.report.add(kFile, 0, "no layer: the keyboard would show nothing but its close button");
    checkLayout(context);
}
