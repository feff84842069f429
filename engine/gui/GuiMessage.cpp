// GuiMessage: the record of widget talk, and sending it to a target.
#include "engine/gui/GuiMessage.h"

#include <utility>

#include "engine/gui/Widget.h"

GuiMessage::GuiMessage(NarrowString messageName) : name(std::move(messageName)) {}

GuiMessage::~GuiMessage() = default;
GuiMessage::GuiMessage(const GuiMessage&) = default;
GuiMessage& GuiMessage::operator=(const GuiMessage&) = default;

NarrowString GuiMessage::senderName() const {
    return sender ? sender->name() : NarrowString();
}

bool sendGuiMessage(Widget* sender, Widget* target, GuiMessage& message) {
    if (!target)
        return false;
    if (!message.sender)
        message.sender = sender;
    // The receiver may drop the last other reference to itself (a pop-up closing on its own button).
    CountedRef<Widget> holder(target);
    return target->handleMessage(message);
}
