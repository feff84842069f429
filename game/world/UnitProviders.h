// What the unit model asks of the hero and of the time system, through one settable accessor each.
#pragma once

#include <cstdint>

#include "engine/core/Strings.h"

// The hero's leadership plus bonus leadership. Until a provider is set: 0, the leadership of a
// hero who has none.
using LeadershipProvider = std::int64_t (*)();
void setLeadershipProvider(LeadershipProvider provider);
std::int64_t heroLeadership();

// The unit id of the current week. Until a provider is set: "", a week of no unit.
using UnitOfWeekProvider = NarrowString (*)();
void setUnitOfWeekProvider(UnitOfWeekProvider provider);
NarrowString unitOfWeek();
