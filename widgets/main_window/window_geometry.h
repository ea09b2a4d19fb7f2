#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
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
// of it, frame included, lies on the available area of its screen, as far as
// its size allows; for a window that grew after it was placed, as when a
// project's editor replaces the smaller start page.
void keepWindowOnScreen(QWidget* window);
// As keepWindowOnScreen, for a window placed before the window system told
// the size of the frame it puts around it: a window whose client area fits
// the screen but whose frame does not is first made smaller by its frame,
// never below its minimum size.
void fitWindowFrameOnScreen(QWidget* window);
// The position (the frame's top-left) and client size that put a window whose
// frame is frameRect, with those frame margins around its client area, on the
// available area of its screen, its client no smaller than minimum.
QRect fittedWindowRect(QRect const& frameRect, QMargins const& frame, QSize const& minimum);
// For a maximised window the normal placement is stored.
void saveWindowGeometry(VersionedSettings& settings, QWidget* widget, QString const& name);
