/*
 * Defines the shared stacking counters, which all start at zero.
 */
#include <commands/operations/fixture_z_values.h>

int nextFixtureZValue = 0;
int minFixtureZValue = 0;
int nextLayerZValue = 0;
