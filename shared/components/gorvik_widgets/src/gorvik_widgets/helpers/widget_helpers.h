#pragma once

#include <Qt>

class QAbstractSpinBox;
class QAction;
class QKeySequence;
class QLayout;
class QString;
class QWidget;

namespace Gorvik {

// Aligns the widget's item in the layout; nothing when the widget is not in
// it. The layout is not invalidated.
void setLayoutItemAlignment(QLayout* layout, QWidget* widget, Qt::Alignment alignment);
// The tooltip followed by three spaces and the shortcut's native text: the
// action's own shortcut, else the given one. An empty toolTip keeps the
// action's tooltip as the text before the shortcut (or as it is).
void setToolTipWithShortcut(QAction* action, QKeySequence const& shortcut, QString const& toolTip);
// Registers the font file's fonts with the application; failures are silent.
void loadFont(QString const& path);
// A click into the spin box while it shows its special-value text selects
// that whole text, so that typing replaces it.
void autoSelectSpecialValueText(QAbstractSpinBox* spinBox);
// The least width, in pixels, at which a window manager's title bar shows
// the window's whole title: the title in the bold application font, as
// title bars set it, beside the frame's icon and its three buttons.
int windowTitleWidth(QWidget const& window);
// Keeps the window at least windowTitleWidth() wide: a small window, such
// as a busy note sized to a short label, would have its title cut.
void fitWidthToWindowTitle(QWidget& window);

} // namespace Gorvik
