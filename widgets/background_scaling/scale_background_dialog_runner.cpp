/*
 * Gives the canvas property model a function that builds the scaling dialog anew for each call and
 * returns once the user has closed it.
 */
#include "scale_background_dialog_runner.h"

#include "scale_background_dialog.h"

#include <models/project/canvas_property_model.h>

namespace {

void runScaleBackgroundDialog(QWidget* parent)
{
    ScaleBackgroundDialog dialog(parent);
    dialog.exec();
}

} // namespace

ScaleBackgroundDialogRunner::ScaleBackgroundDialogRunner()
{
    CanvasPropertyModel::setBackgroundScaleEditor(&runScaleBackgroundDialog);
}

ScaleBackgroundDialogRunner::~ScaleBackgroundDialogRunner()
{
    CanvasPropertyModel::setBackgroundScaleEditor(nullptr);
}
