// MessageBoxForm: the game's modal box for every notice and question, laid out by code: a picture,
// a wrapped text and a row of text buttons on a blue panel in the middle of the screen.
#pragma once

#include <utility>
#include <vector>

#include "engine/gui/ButtonText.h"
#include "engine/gui/Image.h"
#include "engine/gui/PopupForm.h"
#include "engine/gui/TextView.h"
#include "game/world/GameForm.h"

class MessageBoxForm : public PopupForm {
public:
    MessageBoxForm() = default;

    // Showing and hiding as every widget does; the box's own show below lays it out.
    using PopupForm::show;

    // Lays the box out: `text` is already translated, `buttons` are language keys separated by ","
    // (empty: no buttons), `picture` an image name (empty or missing: none). Call it once the box sits
    // in its parent, whose colours it has then taken.
    void show(const WideString& text, const NarrowString& buttons, const NarrowString& picture);
    // "SetJustify" with the two-letter code to the text.
    void setJustify(const NarrowString& code);

    // The panel in the background colour framed in the Pressed colour, then the children.
    void draw() override;
    // The GUI "esc" going down answers as the cancel button; other keys go to the children.
    bool onKey(KeyCode key, bool down) override;
    // "Button" from a button of the box is onButton; the box closes when that answers false.
    bool handleMessage(GuiMessage& message) override;
    // The subclass's answer to a pressed button: true keeps the box open. It may open further boxes
    // or switch the screen.
    virtual bool onButton(const NarrowString& button) = 0;

    // The button esc answers with: "Cancel" when the box has one, else "No", else the first button.
    const NarrowString& cancelButton() const { return m_cancelButton; }

private:
    // The picture on top of the box when the image exists, else null.
    CountedRef<Image> addPicture(const NarrowString& picture);
    // The text on top of the box, wrapped for a picture of that width.
    CountedRef<TextView> addText(const WideString& text, int pictureWidth);
    // The buttons at the bottom of the box, sized to their texts; chooses the cancel button.
    std::vector<CountedRef<ButtonText>> addButtons(const NarrowString& buttons);

    NarrowString m_cancelButton;
};

// The box that only closes: every button answers false.
class InfoBox : public MessageBoxForm {
public:
    bool onButton(const NarrowString& button) override;
};

// Opens a box as every site does: a new `Box` built from `args`, opened as a pop-up on the current
// game form, then shown. Without a current game form nothing is built and the result is null.
template <typename Box, typename... Args>
CountedRef<Box> openMessageBox(const WideString& text, const NarrowString& buttons,
                               const NarrowString& picture, Args&&... args) {
    CountedRef<GameForm> form = GameForm::current();
    if (!form)
        return nullptr;
    CountedRef<Box> box = makeRef<Box>(std::forward<Args>(args)...);
    openPopup(box, *form);
    box->show(text, buttons, picture);
    return box;
}
