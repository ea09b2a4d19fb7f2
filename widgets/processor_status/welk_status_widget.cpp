#include "welk_status_widget.h"

#include <QCoreApplication>

WelkStatusWidget::WelkStatusWidget(QWidget* parent)
    : TranslatableWidget(parent)
{
}

WelkStatusWidget::~WelkStatusWidget() = default;

QString WelkStatusWidget::productTypeText(unsigned int code) const
{
    // The model names are the products' own and stay as they are.
    switch (code) {
    case 9:
        return QStringLiteral("X9");
    case 7:
        return QStringLiteral("KV70");
    case 0:
        return QStringLiteral("R&D");
    default:
        return QCoreApplication::translate("WelkStatusWidget", "Unknown");
    }
}
