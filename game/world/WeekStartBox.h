// The box that opens a new week: its number and unit; any answer goes on to the week's report.
#pragma once

#include "game/world/MessageBoxForm.h"

class WeekStartBox : public MessageBoxForm {
public:
    // Closes the box, then opens the week report.
    bool onButton(const NarrowString& button) override;
};
