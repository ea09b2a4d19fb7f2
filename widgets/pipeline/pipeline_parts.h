#pragma once

struct MainWidgetParts;

// The main widget's pipeline bar and its system group, over the engine's
// property widget list.
void installPipelineParts(MainWidgetParts& parts);
