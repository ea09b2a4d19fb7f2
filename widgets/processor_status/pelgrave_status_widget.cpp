/*
 * Adapts the shared status form to the Pelgrave processors: the constructor hides both labels of
 * the boot reason row, and productTypeText supplies the names that the base class's valueText puts
 * into ProductType rows.
 */
#include "pelgrave_status_widget.h"

#include <QCoreApplication>
#include <QLabel>

PelgraveStatusWidget::PelgraveStatusWidget(QWidget* parent)
    : TranslatableWidget(parent)
{
    // These processors' boot reason is not meaningful: the row stays hidden
    // whatever the model sends.
    if (QWidget* const label = widget("bootReasonLabel"))
        label->hide();
    if (QWidget* const value = widget("bootReasonDisplay"))
        value->hide();
}

PelgraveStatusWidget::~PelgraveStatusWidget() = default;

// Any code without a case, such as 1 or 2, reads "Unknown".
QString PelgraveStatusWidget::productTypeText(unsigned int code) const
{
    switch (code) {
    case 4:
        return QCoreApplication::translate("PelgraveStatusWidget", "J4");
    case 3:
        return QCoreApplication::translate("PelgraveStatusWidget", "Q7");
    case 0:
        return QCoreApplication::translate("PelgraveStatusWidget", "R&D");
    default:
        return QCoreApplication::translate("PelgraveStatusWidget", "Unknown");
    }
}
