// The query through which the renderers learn whether the application is active.
#include "engine/graphics/ApplicationActivity.h"

namespace {

ActiveQuery s_activeQuery = nullptr;

} // namespace

void setActiveQuery(ActiveQuery query) {
    s_activeQuery = query;
}

bool applicationIsActive() {
    return s_activeQuery ? s_activeQuery() : true;
}
