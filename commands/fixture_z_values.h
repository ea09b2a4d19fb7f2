#pragma once

// The stacking order of the project's fixtures. The application object sets
// both when a project has been initialised: the next value one above the
// highest fixture z value (at least 0), the minimum the lowest (at most 0).
// Creating, duplicating and pasting fixtures take nextFixtureZValue;
// sending fixtures to the back lowers minFixtureZValue. GUI thread only.
extern int nextFixtureZValue;
extern int minFixtureZValue;
