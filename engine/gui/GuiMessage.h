// GuiMessage: the named record with which widgets report to their parent and forms drive widgets.
#pragma once

#include "engine/core/CountedRef.h"
#include "engine/core/Strings.h"

class Widget;

struct GuiMessage {
    explicit GuiMessage(NarrowString messageName);
    ~GuiMessage();
    GuiMessage(const GuiMessage&);
    GuiMessage& operator=(const GuiMessage&);

    // The sender's name, or empty without a sender.
    NarrowString senderName() const;

    NarrowString name;
    CountedRef<Widget> sender;
    NarrowString textArg;
    int intArg = 0;
};

// False for a null target. A message without a sender gets `sender` as its sender; one that has a
// sender keeps it, so a receiver may pass a message on unchanged.
bool sendGuiMessage(Widget* sender, Widget* target, GuiMessage& message);
