// Whether the application is active: the renderers put nothing on the display while it is not.
#pragma once

// The GUI layer installs a query that reads its active flag; graphics cannot see the GUI itself.
using ActiveQuery = bool (*)();
// Installs the query; nullptr removes it.
void setActiveQuery(ActiveQuery query);
// The installed query's answer; true while none is installed.
bool applicationIsActive();
