// MessageBoxForm: the box's layout, its frame, esc as the cancel button, and closing on an answer.
#include "game/world/MessageBoxForm.h"

#include <algorithm>

#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/FormServices.h"

namespace {

constexpr DWORD kBoxColor = 0xFF0000A8;
// Around the content, and below the button row.
constexpr int kMargin = 10;
// Between the picture and the text.
constexpr int kPictureGap = 5;
constexpr int kButtonGap = 20;

// The pieces between the commas, taken exactly; an empty text gives none.
std::vector<NarrowString> splitButtons(const NarrowString& buttons) {
    // "Yes,No" gives two pieces and "OK" one. Spaces stay part of a piece, and a comma at the end
    // adds an empty piece.
    std::vector<NarrowString> pieces;
    if (buttons.empty())
        return pieces;
    size_t start = 0;
    for (size_t comma; (comma = buttons.find(',', start)) != NarrowString::npos; start = comma + 1)
        pieces.push_back(buttons.substr(start, comma - start));
    pieces.push_back(buttons.substr(start));
    return pieces;
}

// Esc must never say yes to something that cannot be undone: it answers "Cancel" or "No" when the box
// offers them, else the first button.
NarrowString chooseCancelButton(const std::vector<NarrowString>& pieces) {
    // The order decides when a box offers both: "Cancel" wins over "No". The match is exact,
    // including case.
    for (const char* safe : {"Cancel", "No"})
        if (std::find(pieces.begin(), pieces.end(), safe) != pieces.end())
            return safe;
    return pieces.empty() ? NarrowString() : pieces.front();
}

// Without a standard font the height is 0, and measureText gives an empty size, so the layout
// still works but with no room for lines.
int defaultFontHeight() {
    CountedRef<Font> font = standardFont();
    return font ? font->height() : 0;
}

Size measureText(const WideString& text) {
    CountedRef<Font> font = standardFont();
    return font ? font->measure(text) : Size{};
}

} // namespace

CountedRef<Image> MessageBoxForm::addPicture(const NarrowString& picture) {
    // A missing picture only leaves the box without one, unlike everywhere else.
    if (picture.empty() || !resourceExists(picture + defaultImageExtension()))
        return nullptr;
    CountedRef<RleSprite> image = getImage(picture);
    if (!image)
        return nullptr;
    CountedRef<Image> widget = makeRef<Image>();
    widget->setImage(image);
    addChildOnTop(widget);
    return widget;
}

CountedRef<TextView> MessageBoxForm::addText(const WideString& text, int pictureWidth) {
    CountedRef<TextView> view = makeRef<TextView>();
    // setJustify finds the text by this name, so the two must stay the same.
    view->setName("StaticText");
    view->setText(text);
    addChildOnTop(view);
    Size screen = currentRenderer()->getScreenSize();
    int available = screen.w - pictureWidth - 40;
    // First try, three quarters of the available width: on a screen 640 wide without a picture,
    // 600 is available and the text wraps at 450.
    Size size = view->wrapText(available - available / 4);
    // Too tall for the screen at three quarters of the width: the whole width is taken.
    int frame = 2 * (defaultFontHeight() + kMargin);
    // The box may take eleven twelfths of the screen height. On a screen 480 high that is 440;
    // with a font height of 16 the frame takes 52, so a text taller than 388 is wrapped again at
    // the full available width.
    if (frame + size.h > screen.h - screen.h / 12)
        view->wrapText(available);
    return view;
}

std::vector<CountedRef<ButtonText>> MessageBoxForm::addButtons(const NarrowString& buttons) {
    std::vector<NarrowString> pieces = splitButtons(buttons);
    m_cancelButton = chooseCancelButton(pieces);
    std::vector<CountedRef<ButtonText>> row;
    for (const NarrowString& piece : pieces) {
        CountedRef<ButtonText> button = makeRef<ButtonText>();
        button->makeFocusable();
        // The language key doubles as the button's name. That lets onKey find the cancel button by
        // m_cancelButton, whatever the translated label says.
        button->setName(piece);
        button->setTextKey(piece);
        addChildAtBottom(button);
        // The label is measured after its key is set. Only the size counts here; show gives the
        // button its place.
        Size size = measureText(button->text());
        button->setBounds({0, 0, size.w, size.h});
        row.push_back(button);
    }
    return row;
}

// The order matters: the picture's width limits the text, and the sizes of the text and the
// buttons decide the box. Only then can the box be centred and its children placed, in the same
// coordinates as the box itself.
void MessageBoxForm::show(const WideString& text, const NarrowString& buttons, const NarrowString& picture) {
    makeFocusable();
    requestFocus();
    setColor(kColorBackground, kBoxColor);
    CountedRef<Image> image = addPicture(picture);
    Size pictureSize = image ? image->image()->getSize() : Size{};
    CountedRef<TextView> view = addText(text, pictureSize.w);
    Size textSize = view->textSize();
    std::vector<CountedRef<ButtonText>> row = addButtons(buttons);
    // Gaps lie only between buttons: widths of 30, 40 and 50 give 120 + 2 * 20 = 160. The empty
    // row is handled apart because size() - 1 would wrap around.
    int rowWidth = row.empty() ? 0 : kButtonGap * static_cast<int>(row.size() - 1);
    for (const CountedRef<ButtonText>& button : row)
        rowWidth += button->bounds().w;

    int lineGap = defaultFontHeight();
    int contentWidth = image ? textSize.w + pictureSize.w + kPictureGap : textSize.w;
    int contentHeight = std::max(textSize.h, pictureSize.h);
    int width = std::max(contentWidth, rowWidth) + 2 * kMargin;
    // Besides the content and two margins there are two line heights, one for the gap above the
    // buttons and one for the buttons. Content 100 high with a font height of 16 makes a box of
    // 152.
    int height = 2 * (lineGap + kMargin) + contentHeight;
    Size screen = currentRenderer()->getScreenSize();
    Rect box{(screen.w - width) / 2, (screen.h - height) / 2, width, height};
    setBounds(box);

    int textX = box.x + kMargin;
    if (image) {
        image->setBounds({box.x + kMargin, box.y + kMargin, pictureSize.w, pictureSize.h});
        textX += pictureSize.w + kPictureGap;
    }
    // A text lower than the picture is centred beside it: 40 against 100 moves it down by 30. A
    // taller text starts level with the picture.
    int textDrop = textSize.h < pictureSize.h ? (pictureSize.h - textSize.h) / 2 : 0;
    view->setBounds({textX, box.y + kMargin + textDrop, textSize.w, textSize.h});

    // The row is centred in the box: 160 wide in a box of 300 at x = 170, it starts at 170 + 150 -
    // 80 = 240.
    int x = box.x + width / 2 - rowWidth / 2;
    int y = box.y + kMargin + contentHeight + lineGap;
    for (const CountedRef<ButtonText>& button : row) {
        Rect b = button->bounds();
        button->setBounds({x, y, b.w, b.h});
        x += b.w + kButtonGap;
    }
}

void MessageBoxForm::setJustify(const NarrowString& code) {
    GuiMessage message("SetJustify");
    message.textArg = code;
    sendToChild("StaticText", message);
}

// The panel is painted first, since the children drawn afterwards must lie on top of it.
void MessageBoxForm::draw() {
    if (CountedRef<Painter> painter = currentPainter()) {
        painter->setColor(color(kColorBackground));
        painter->fillRect(bounds());
        painter->setColor(color(kColorPressed));
        painter->drawRect(bounds());
    }
    Form::draw();
}

bool MessageBoxForm::onKey(KeyCode key, bool down) {
    // Releasing esc, and esc in a box without buttons, take the ordinary path as well.
    if (!down || !isGuiKey(GuiKey::Esc, key) || m_cancelButton.empty())
        return PopupForm::onKey(key, down);
    CountedRef<MessageBoxForm> self(this);
    GuiMessage message("Button");
    // Esc is sent as a "Button" message from the cancel button, so it runs through handleMessage
    // and onButton like a real press. `self` keeps the box alive when the answer closes it.
    sendGuiMessage(findChild(m_cancelButton).get(), this, message);
    return true;
}

bool MessageBoxForm::handleMessage(GuiMessage& message) {
    // Only messages from the box's own children are answered; others are reported as not handled.
    if (message.name != "Button" || !message.sender || !hasChild(message.sender.get()))
        return false;
    // The answer may close this box, open others or switch the screen, which frees the form it sits on.
    CountedRef<MessageBoxForm> self(this);
    // An answer that has already taken the box off the form, as MapCompleteBox does, returns true,
    // so the box is not removed a second time.
    if (!onButton(message.senderName()))
        removeFromParent();
    return true;
}

bool InfoBox::onButton(const NarrowString&) {
    return false;
}
