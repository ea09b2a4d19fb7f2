#pragma once

struct DevicePanelParts;
struct EnginePartFactories;

// Fills the engine's slots of the two profile models (made over the
// engine's fixture library when a project opens).
void installSolvenorProfileModelFactories(EnginePartFactories& factories);
// Fills the device panel's current-profile display slots.
void installCurrentProfileDisplay(DevicePanelParts& parts);
