// The application's current access level (2 to 5) as the document core reads
// it. The application object holds the level and installs its getter at
// start-up; until then, and in programs without one, the level is 2, the
// level at start.
#pragma once
#include <functional>

using AccessLevelSource = std::function<int()>;

// Installs the getter and returns the one before; an empty one restores level 2.
AccessLevelSource SetAccessLevelSource(AccessLevelSource source);
int GetApplicationAccessLevel();
