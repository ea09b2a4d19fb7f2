#pragma once

struct MainWidgetParts;

// Fills the main widget's slot of the property editors panel, made over the engine's property widget list.
void installPropertyEditorsParts(MainWidgetParts& parts);
