// The settable accessors of the hero's leadership and the unit of the week.
#include "game/world/UnitProviders.h"

namespace {

LeadershipProvider& leadershipProvider() {
    static LeadershipProvider provider = nullptr;
    return provider;
}

UnitOfWeekProvider& unitOfWeekProvider() {
    static UnitOfWeekProvider provider = nullptr;
    return provider;
}

} // namespace

void setLeadershipProvider(LeadershipProvider provider) {
    leadershipProvider() = provider;
}

std::int64_t heroLeadership() {
    return leadershipProvider() ? leadershipProvider()() : 0;
}

void setUnitOfWeekProvider(UnitOfWeekProvider provider) {
    unitOfWeekProvider() = provider;
}

NarrowString unitOfWeek() {
    return unitOfWeekProvider() ? unitOfWeekProvider()() : NarrowString();
}
