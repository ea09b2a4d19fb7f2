/*
 * Builds the form: a grid laid on the given widget, with the list in its one cell.
 */
#include "layers_widget_form.h"

#include <gorvik_widgets/views/shrink_wrapped_list_view.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QWidget>

namespace Ui {

void LayersWidget::setupUi(QWidget* form)
{
    // A name the caller has set stays; the default only fills an empty one, so style or lookup by
    // that name keeps working.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("LayersWidget"));
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    layersList = new ShrinkWrappedListView(form);
    layersList->setObjectName(QStringLiteral("layersList"));
    gridLayout->addWidget(layersList, 0, 0, 1, 1);
    retranslateUi(form);
}

void LayersWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("LayersWidget", "Form"));
}

} // namespace Ui
