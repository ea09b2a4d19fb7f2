/*
 * Hands the tool a function that makes the code widget and takes it back on destruction, so the
 * tool itself needs no knowledge of the widget class.
 */
#include "accelerated_association_widget_maker.h"

#include "accelerated_association_widget.h"

#include <appengine/topology/accelerated_association_tool.h>

namespace {

QWidget* makeAcceleratedAssociationWidget(AcceleratedAssociationTool& tool, QWidget* parent)
{
    return new AcceleratedAssociationWidget(tool, parent);
}

} // namespace

AcceleratedAssociationWidgetMaker::AcceleratedAssociationWidgetMaker()
{
    AcceleratedAssociationTool::setWidgetMaker(&makeAcceleratedAssociationWidget);
}

AcceleratedAssociationWidgetMaker::~AcceleratedAssociationWidgetMaker()
{
    // From here on the tool no longer holds a pointer to the function above.
    AcceleratedAssociationTool::setWidgetMaker(nullptr);
}
