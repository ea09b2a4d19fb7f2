/*
 * Creates the beta warning label; the factory gives it an object name, label style 4 as a
 * property, and its first texts.
 */
#include "beta_warning_label.h"

#include <widgets/style/halcyte_style.h>

#include <QCoreApplication>
#include <QVariant>

BetaWarningLabel::BetaWarningLabel(QWidget* parent)
    : TranslatableWidget(parent)
{
}

BetaWarningLabel::~BetaWarningLabel() = default;

void BetaWarningLabel::retranslate()
{
    setText(QCoreApplication::translate("BetaWarningLabel", "Beta Build"));
    setToolTip(QCoreApplication::translate("BetaWarningLabel",
                                           "This is a beta build of Quorvel and may not be show safe"));
}

BetaWarningLabel* makeBetaWarningLabel()
{
    auto* const label = new BetaWarningLabel;
    label->setObjectName(QStringLiteral("betaWarningLabel"));
    label->setProperty(HalcyteStyle::LabelStyleProperty, 4);
    // The constructor sets no text, so a label made with plain new needs this call too.
    label->retranslate();
    return label;
}
