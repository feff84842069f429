// The box of a town's news about the castle it watches: who rules there and the garrison's squads;
// any button closes it.
#pragma once

#include "game/world/MessageBoxForm.h"

class GatherInfoBox : public InfoBox {};
