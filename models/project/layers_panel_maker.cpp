/*
 * Keeps the one maker in a function-local static, built at first use, so install works even during
 * static initialisation.
 */
#include "layers_panel_maker.h"

#include <utility>

namespace LayersPanelMaker {

namespace {
    Function& layersPanelMakerSlot()
    {
        static Function function;
        return function;
    }
} // namespace

void install(Function function)
{
    layersPanelMakerSlot() = std::move(function);
}

Function const& installed()
{
    return layersPanelMakerSlot();
}

} // namespace LayersPanelMaker
