// The bridge spell's choice: a pop-up over the game form asks which way to build, and the bridge of
// up to two cells over the water that way spends the spell.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/gui/PopupForm.h"
#include "game/world/BridgeDirections.h"

class BridgeBuildingForm : public ClosablePopupForm {
public:
    // Each direction's button is enabled when its first cell can be bridged; "Cancel" is captioned
    // and "Prompt" asks.
    void onLoaded() override;
    // "Button" from "Cancel" closes the pop-up and keeps the spell; from a direction's button it
    // builds that way. Nothing else is handled.
    bool handleMessage(GuiMessage& message) override;

    // The cell lies in the hero's continent and its terrain may carry a bridge.
    static bool canBridge(Point cell);
    // Writes the axis's bridge kind into the cells that can carry one, at most two, from the hero's
    // cell outwards, stopping at the first that cannot. When one was written, the spell is spent and
    // the pop-up closes; otherwise (no such cell, no kind configured) nothing changes.
    void castBridge(const BridgeDirection& direction);
};

// A new bridge form over the current game form, loaded from the form "BridgeBuilding"; nothing
// without a current game form.
void openBridgeBuilding();
