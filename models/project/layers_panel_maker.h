#pragma once

#include <functional>

class AbstractPropertyModel;
class QAbstractItemModel;
class QWidget;

// How the layer property model gets its layers panel: the main window's
// layers widget installs its maker at start-up. The maker builds the panel
// over the property model (its current layer and its two actions) and the
// layers list, with no parent. Without a maker no panel is made and the
// layers popover gets none. Process-wide, GUI thread only.
namespace LayersPanelMaker {

using Function = std::function<QWidget*(AbstractPropertyModel* model, QAbstractItemModel* layers)>;

// An empty function uninstalls.
void install(Function function);
// Empty while none is installed.
Function const& installed();

} // namespace LayersPanelMaker
