// VirtualKeyboard: the on-screen keyboard read from a keyboard file, one layer shown at a time.
#include "engine/gui/VirtualKeyboard.h"

#include <algorithm>

#include "engine/core/FatalError.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ReadBuffer.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/FormServices.h"
#include "engine/gui/ImageButton.h"

namespace {

constexpr DWORD kPanel = 0xFF7F7F7F;
constexpr DWORD kOutline = 0xFFFFFFFF;

// The file's lines after the byte-order signature, read as the language files are.
std::vector<WideString> keyboardLines(ReadBuffer buffer) {
    // The size test comes first so that the signature is read only when two bytes exist. Reading
    // it also moves the buffer on to the first line.
    if (buffer.size() < 2 || readWideUnit(buffer) != 0xFEFF)
        fatalError("Expected Unicode text file for VKbd definition");
    std::vector<WideString> lines;
    // A single odd byte at the end cannot form a character and is ignored.
    while (buffer.size() - buffer.position >= 2)
        lines.push_back(readWideLine(buffer));
    return lines;
}

// "[a],Shift[A],Num[1]": mode name, then one character between brackets, alternatives separated by
// commas; reading stops at the first alternative that breaks the pattern.
VKbdAltList parseAlternatives(const WideString& line) {
    // For "[a],Shift[A]" the first bracket is at 0, giving the empty base mode and 'a'; pos moves
    // to 3, finds the comma and goes on to 4. The next bracket is at 9, giving "Shift" and 'A',
    // and pos 12 ends the line.
    VKbdAltList alternatives;
    size_t pos = 0;
    while (pos < line.size()) {
        size_t open = line.find(u'[', pos);
        // The character is taken by position, so a bracket or a comma can itself be the character,
        // as in "[[]" or "[,]".
        if (open == WideString::npos || open + 2 >= line.size() || line[open + 2] != u']')
            break;
        alternatives.emplace_back(toNarrow(line.substr(pos, open - pos)), line[open + 1]);
        pos = open + 3;
        if (pos >= line.size() || line[pos] != u',')
            break;
        ++pos;
    }
    return alternatives;
}

} // namespace

void VirtualKeyboard::draw() {
    CountedRef<Painter> painter = currentPainter();
    if (painter) {
        painter->setColor(kPanel);
        painter->fillRect(bounds());
        painter->setColor(kOutline);
        painter->drawRect(bounds());
    }
    // The children come last so that the layer and the close button are drawn over the panel.
    Container::draw();
}

bool VirtualKeyboard::handleMessage(GuiMessage& message) {
    if (message.name == "Button" && message.senderName() == "Close") {
        removeFromParent();
        return true;
    }
    if (message.name == "ChangeVKbdMode") {
        // Only the shown layer changes; any other layer is put into the base mode when showLayer()
        // brings it up.
        if (CountedRef<VKbdLayer> shown = currentLayer())
            shown->setMode(message.textArg);
        return true;
    }
    return message.name == "SwitchLayer";
}

Rect VirtualKeyboard::innerRect() const {
    Rect inner = bounds();
    inner.inflate(-2, -2);
    return inner;
}

CountedRef<VKbdLayer> VirtualKeyboard::currentLayer() const {
    // The index is cast to an unsigned type in layer(), so -1 must be caught before the lookup.
    if (m_current < 0)
        return nullptr;
    return layer(m_current);
}

void VirtualKeyboard::load(const CountedRef<Stream>& stream) {
    removeAllChildren();
    m_layers.clear();
    // showLayer() looks up the current layer to remove it; an index left from the previous file
    // could point past the new list.
    m_current = -1;
    // All layers must be read before any is measured, because a switch key is as wide as the
    // widest layer name in the whole file.
    readLines(keyboardLines(readWholeStream(stream)));
    Size largest;
    for (const CountedRef<VKbdLayer>& each : m_layers) {
        Size wanted = each->preferredSize();
        largest = {std::max(largest.w, wanted.w), std::max(largest.h, wanted.h)};
    }
    // Each layer gets the same area, sized to the widest and the tallest layer, so narrower layers
    // are centred in it. showLayer() and place() lay out the shown layer again.
    for (const CountedRef<VKbdLayer>& each : m_layers)
        each->layOut({3, 3, largest.w, largest.h});
    // A file without layers gives a keyboard with nothing but its close button.
    if (!m_layers.empty())
        showLayer(0);
    addCloseButton();
}

void VirtualKeyboard::readLines(const std::vector<WideString>& lines) {
    for (const WideString& line : lines) {
        if (line.empty() || line[0] == u';')
            continue;
        if (line[0] == u'{') {
            // Drops the first and the last character: "{Num}" has 5, so 3 are taken from index 1.
            // A lone "{" gives an empty name.
            WideString name = line.size() >= 2 ? line.substr(1, line.size() - 2) : WideString();
            m_layers.push_back(makeRef<VKbdLayer>(name));
            continue;
        }
        if (m_layers.empty())
            fatalError("Expected partition definition {}");
        readKeyLine(line);
    }
}

void VirtualKeyboard::readKeyLine(const WideString& line) {
    // Keys go to the layer opened last. The caller has made sure that a layer exists and that the
    // line is not empty.
    VKbdLayer& target = *m_layers.back();
    char16_t first = line[0];
    if (first == u'[') {
        target.addKey(makeRef<VKbdCharKey>(parseAlternatives(line)));
    } else if (first == u'#' || first == u'@') {
        size_t comma = line.find(u',');
        // "#Sh,Shift" gives the caption "Sh", the mode "Shift" and the prefix '#'. A line without
        // a comma adds no key.
        if (comma != WideString::npos)
            target.addKey(
                makeRef<VKbdModeKey>(line.substr(1, comma - 1), toNarrow(line.substr(comma + 1)), first));
    } else if (first == u'*') {
        WideString word = line.substr(1);
        // Words other than these four are skipped.
        if (word == u"Space")
            target.addKey(VKbdSpecialKey::space());
        else if (word == u"BS")
            target.addKey(VKbdSpecialKey::backspace());
        else if (word == u"EOL")
            target.endRow();
        else if (word == u"Switch")
            target.addKey(makeRef<VKbdSwitchKey>(*this));
    }
}

void VirtualKeyboard::addCloseButton() {
    CountedRef<ImageButton> close = makeRef<ImageButton>();
    close->setPicture(kStateNorm, getImage("Img\\STDGUI\\Cancel_Norm"));
    close->setPicture(kStateSelect, getImage("Img\\STDGUI\\Cancel_Select"));
    close->setPicture(kStatePressed, getImage("Img\\STDGUI\\Cancel_Pressed"));
    Size size = close->picture(kStateNorm)->getSize();
    // Only the size matters here; place() moves the button to the right edge.
    close->setBounds({0, 0, size.w, size.h});
    addChildAtBottom(close);
    // Both handleMessage() and place() recognise the button by this name.
    close->setName("Close");
}

void VirtualKeyboard::showLayer(int i) {
    // The layer leaves the child list but stays alive in m_layers, so it can be shown again.
    if (CountedRef<VKbdLayer> shown = currentLayer())
        removeChild(shown.get());
    m_current = i;
    CountedRef<VKbdLayer> next = layer(i);
    addChildOnTop(next);
    // Inside the outline, where place() lays out the first layer, so that every layer sits alike.
    next->layOut(innerRect());
    // Clears a mode left from the last time the layer was shown and lets a switch key update its
    // caption.
    next->setMode(NarrowString());
}

// Call it after load(), since the size comes from the shown layer and the close button must exist
// to be moved. On a 320 by 240 screen, a 200 by 80 layer at the bottom gives x = (320 - 200 - 20)
// / 2 = 50, y = 240 - 80 - 8 = 152 and a size of 221 by 88, which ends at the screen's lower edge.
void VirtualKeyboard::place(int where) {
    CountedRef<VKbdLayer> shown = currentLayer();
    Size wanted = shown ? shown->preferredSize() : Size{};
    Renderer* renderer = currentRenderer();
    Size screen = renderer ? renderer->getScreenSize() : Size{};
    int x = (screen.w - wanted.w - 20) / 2;
    if (where == kKeyboardTop)
        setBounds({x, 0, wanted.w + 21, wanted.h + 5});
    else
        setBounds({x, screen.h - wanted.h - 8, wanted.w + 21, wanted.h + 8});
    Rect inner = innerRect();
    if (CountedRef<Widget> close = findChild("Close")) {
        const Rect& b = close->bounds();
        close->setBounds({inner.x + inner.w - 1 - b.w, inner.y, b.w, b.h});
    }
    if (shown)
        shown->layOut(inner);
}
