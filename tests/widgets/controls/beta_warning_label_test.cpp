/*
 * Checks the style property, text and tool tip of the label that makeBetaWarningLabel() returns,
 * and that a language change sets both texts again.
 */
#include <widgets/controls/beta_warning_label.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <memory>

TEST(BetaWarningLabel, IsBoldRedWithItsTextsAndFollowsLanguageChanges)
{
    std::unique_ptr<BetaWarningLabel> const label(makeBetaWarningLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parent(), nullptr);
    EXPECT_EQ(label->property("label_style").toInt(), 4);
    EXPECT_EQ(label->text(), QStringLiteral("Beta Build"));
    EXPECT_EQ(label->toolTip(), QStringLiteral("This is a beta build of Quorvel and may not be show safe"));

    // Blanking both texts first means only the event's handling can bring them back. sendEvent()
    // delivers synchronously, so the checks can follow at once.
    label->setText(QString());
    label->setToolTip(QString());
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(label.get(), &change);
    EXPECT_EQ(label->text(), QStringLiteral("Beta Build"));
    EXPECT_FALSE(label->toolTip().isEmpty());
}
