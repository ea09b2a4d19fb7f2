#pragma once

class QAction;

// The process-wide actions, one per global command. Each is created by the
// part that owns its behaviour and placed in menus and tool bars by others;
// a pointer is null until its owner has created the action, and its owner
// sets it back to null when the action goes. GUI thread only.
namespace HalcyteActions {

// Owned by the undo stack.
extern QAction* undo;
extern QAction* redo;

// Owned by the preferences; each mirrors a canvas preference.
extern QAction* canvasShowGrid;
extern QAction* canvasSnapToGrid;
extern QAction* canvasSnapToFixtures;

} // namespace HalcyteActions
