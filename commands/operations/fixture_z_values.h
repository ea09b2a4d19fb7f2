#pragma once

// The stacking order of the project's fixtures. The application object sets
// both when a project has been initialised: the next value one above the
// highest fixture z value (at least 0), the minimum the lowest (at most 0).
// Creating, duplicating and pasting fixtures take nextFixtureZValue;
// sending fixtures to the back lowers minFixtureZValue. GUI thread only.
extern int nextFixtureZValue;
extern int minFixtureZValue;

// The z value the next created layer takes; layers stack 100 apart. The
// application object raises it to one above the highest layer z value when a
// project has been initialised (never lowering it); the layer order command
// renumbers it with the layers. GUI thread only.
extern int nextLayerZValue;
