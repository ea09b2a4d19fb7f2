#include "beta_warning_label.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVariant>

QLabel* makeBetaWarningLabel()
{
    auto* label = new QLabel(QCoreApplication::translate("BetaWarningLabel", "Beta Build"));
    label->setObjectName(QStringLiteral("betaWarningLabel"));
    // Bold red, in the application style's numbered label styles.
    label->setProperty("label_style", 4);
    return label;
}
