// Reading a form file into a form, and the widget factory of the standard widget types.
#include <utility>

#include "engine/core/FatalError.h"
#include "engine/core/ReadBuffer.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/gui/Animation.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/Edit.h"
#include "engine/gui/Form.h"
#include "engine/gui/FormParsers.h"
#include "engine/gui/FormServices.h"
#include "engine/gui/Image.h"
#include "engine/gui/ImageButton.h"
#include "engine/gui/Label.h"
#include "engine/gui/NumField.h"
#include "engine/gui/RadioButton.h"
#include "engine/gui/TextView.h"

namespace {

// Turns a form file into the widgets of a form, one line at a time. Form::load names the form,
// runs a FormFileReader over the file and calls onLoaded last, when the widgets exist. At top
// level a line either sets something on the form or adds a widget and opens its block; the lines
// up to "END" then go to that widget. Item types pass through the virtual createWidget, whose
// standard version looks them up in a table of these functions.
template <typename T> CountedRef<Widget> make() {
    return makeRef<T>();
}

struct FactoryEntry {
    const char* type;
    CountedRef<Widget> (*create)();
};

constexpr FactoryEntry kFactory[] = {
    {"Label", make<Label>},       {"TextView", make<TextView>},       {"Edit", make<Edit>},
    {"Image", make<Image>},       {"Animation", make<Animation>},     {"ButtonText", make<ButtonText>},
    {"NumField", make<NumField>}, {"RadioButton", make<RadioButton>}, {"CheckBox", make<CheckBox>},
};

// Decides how the next line is read: None takes top-level lines, Picture also accepts an image
// button's origin and state pictures, and Element applies nothing but "Bounds".
enum class Block { None, Picture, Element };

// Splits at the first separator; false when there is none.
bool splitAt(const NarrowString& line, char separator, NarrowString& key, NarrowString& value) {
    // The value may hold further separators: "Back=a=b" splits into "Back" and "a=b".
    size_t at = line.find(separator);
    if (at == NarrowString::npos)
        return false;
    key = line.substr(0, at);
    value = line.substr(at + 1);
    return true;
}

class FormFileReader {
public:
    FormFileReader(Form& form, const NarrowString& name) : m_form(form), m_folder("Forms\\" + name + "\\") {}

    void read() {
        ReadBuffer buffer = readWholeStream(openResource(m_folder + "form.txt"));
        while (!buffer.atEnd()) {
            NarrowString line = readLine(buffer);
            if (m_block == Block::None)
                topLevelLine(line);
            else
                blockLine(line);
        }
        // Applied once all elements exist, so the order may name elements listed after it.
        if (!m_tabOrder.empty())
            m_form.setTabOrder(m_tabOrder);
    }

private:
    // A line without "=" or with an unknown key is skipped and opens no block, so the lines after
    // it are still read as top-level ones.
    void topLevelLine(const NarrowString& line) {
        NarrowString key;
        NarrowString value;
        if (!splitAt(line, '=', key, value))
            return;
        if (key == "Back")
            m_form.setBackground(loadImage(m_folder + value));
        else if (key == "TabOrder")
            m_tabOrder = value;
        else if (key == "DefaultButton")
            m_form.setDefaultButton(value);
        else if (key == "Color")
            applyFormColor(m_form, value);
        else if (key == "Layer")
            addLayer(value);
        else if (key == "ButtonImg")
            addButton(value);
        else if (key.starts_with("Item:"))
            addItem(key.substr(5), value);
    }

    void addLayer(const NarrowString& imageName) {
        CountedRef<Image> layer = makeRef<Image>();
        if (!imageName.empty())
            layer->setImage(getImage(imageName));
        // Adding at the bottom makes the file's order front to back: a widget listed earlier is
        // drawn over a later one.
        m_form.addChildAtBottom(layer);
        open(layer, Block::Element);
    }

    void addButton(const NarrowString& name) {
        CountedRef<ImageButton> button = makeRef<ImageButton>();
        m_form.addChildAtBottom(button);
        // Named once it sits in the form, so that its key binding sees the form's name.
        button->setName(name);
        m_button = button;
        open(button, Block::Picture);
    }

    void addItem(const NarrowString& type, const NarrowString& name) {
        CountedRef<Widget> widget = m_form.createWidget(type);
        m_form.addChildAtBottom(widget);
        widget->setName(name);
        open(widget, Block::Element);
    }

    // m_button is the same widget as m_current, kept under its own type for the picture lines. It
    // is set just for a Picture block, so addButton must assign it before this call.
    void open(const CountedRef<Widget>& widget, Block block) {
        m_current = widget;
        m_block = block;
        if (block != Block::Picture)
            m_button.reset();
    }

    // Reached only while a block is open, so m_current is set here.
    void blockLine(const NarrowString& line) {
        if (line == "END") {
            m_block = Block::None;
            return;
        }
        NarrowString key;
        NarrowString value;
        if (!splitAt(line, ':', key, value))
            return;
        // Valid in both kinds of block. The corners are inclusive: "10,20,109,49" gives x 10, y
        // 20, width 100 and height 30.
        if (key == "Bounds") {
            applyFormBounds(*m_current, value);
            return;
        }
        if (m_block == Block::Picture)
            pictureLine(key, value);
    }

    void pictureLine(const NarrowString& key, const NarrowString& value) {
        static constexpr std::pair<const char*, int> kStates[] = {
            {"Norm", kStateNorm}, {"Select", kStateSelect}, {"Pressed", kStatePressed}, {"Gray", kStateGray}};
        if (key == "Org") {
            m_button->setOrigin(parseFormPoint(value));
            return;
        }
        for (const auto& [stateName, state] : kStates)
            if (key == stateName)
                m_button->setPicture(state, getImage(m_folder + value));
    }

    Form& m_form;
    NarrowString m_folder;
    Block m_block = Block::None;
    CountedRef<Widget> m_current;
    CountedRef<ImageButton> m_button;
    NarrowString m_tabOrder;
};

} // namespace

CountedRef<Widget> Form::createWidget(const NarrowString& type) {
    for (const FactoryEntry& entry : kFactory)
        if (type == entry.type)
            return entry.create();
    fatalError("Unknown Widget type: %s", type.c_str());
}

// A name set before loading is kept, but the folder still follows the argument. The name must be
// in place before reading, because buttons bind their keys while the file is read. Children
// already in the form stay, and the new ones go behind them.
void Form::load(const NarrowString& name) {
    if (this->name().empty())
        setName(name);
    FormFileReader reader(*this, name);
    reader.read();
    onLoaded();
}
