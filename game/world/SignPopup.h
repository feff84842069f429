// The text of a sign, shown over the map while the hero stands on the sign's cell.
#pragma once

#include "engine/gui/Form.h"

class SignPopup : public Form {
public:
    // Named "CurSign"; loaded from the form "Sign" once it sits on its game form.
    explicit SignPopup(NarrowString textKey);

    // "Header" reads "A sign reads:", "Text" the sign's text, "Cancel" its word.
    void onLoaded() override;
    // "Button" from "Cancel" closes the popup.
    bool handleMessage(GuiMessage& message) override;

    const NarrowString& textKey() const { return m_textKey; }

private:
    NarrowString m_textKey;
};
