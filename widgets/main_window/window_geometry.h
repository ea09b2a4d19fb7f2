#pragma once

#include <QRect>
#include <QString>

class QWidget;
class VersionedSettings;

// Remembers where a top-level window was and how big, under "Geometry/"
// (followed by the name and "/" when a name is given) with the keys
// "Position", "Size" and "Maximised", and puts it back on a visible screen.
// GUI thread only.

// With an invalid default rectangle the window takes its size hint (1024 by
// 768 when the hint has a negative side) centred on the screen of the
// centring widget, or of its parent when no centring widget is given.
void restoreWindowGeometry(VersionedSettings& settings, QWidget* widget, QString const& name, QRect defaultRect,
                           QWidget* centreOn = nullptr);
// Moves a normal (not maximised, not full-screen) top-level window until all
// of it lies on the available area of its screen, as far as its size allows;
// for a window that grew after it was placed, as when a project's editor
// replaces the smaller start page.
void keepWindowOnScreen(QWidget* window);
// For a maximised window the normal placement is stored.
void saveWindowGeometry(VersionedSettings& settings, QWidget* widget, QString const& name);
