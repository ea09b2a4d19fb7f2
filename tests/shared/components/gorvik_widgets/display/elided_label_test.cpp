#include <gorvik_widgets/display/elided_label.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace {

QString const longText = QStringLiteral("The beginning of a name that goes on and on and on until its end");

// Sends a tool-tip request to the middle of the label and returns the tip
// it showed; the label has no tool tip of its own, so a request it does not
// take is ignored.
QString toolTipShown(ElidedLabel& label)
{
    QPoint const pos = label.rect().center();
    QHelpEvent help(QEvent::ToolTip, pos, label.mapToGlobal(pos));
    QApplication::sendEvent(&label, &help);
    return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(ElidedLabelTest, ElidesInTheMiddleAndOffersTheWholeTextAsToolTip)
{
    ElidedLabel label(longText);
    label.resize(100, label.sizeHint().height());
    label.show();

    QString const shown = label.elidedText();
    ASSERT_TRUE(label.isElided());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("The")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("end")));
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), 100);
    EXPECT_EQ(toolTipShown(label), longText);

    label.resize(label.sizeHint().width() + 20, label.height());
    EXPECT_FALSE(label.isElided());
    EXPECT_EQ(label.elidedText(), longText);
    EXPECT_EQ(toolTipShown(label), QString());
}

TEST(ElidedLabelTest, SizeHintsLetTheLayoutSqueezeIt)
{
    ElidedLabel label(longText);
    label.setContentsMargins(3, 2, 5, 4);
    QFontMetrics const metrics(label.font());
    EXPECT_EQ(label.sizeHint(), QSize(metrics.horizontalAdvance(longText) + 8, metrics.height() + 6));
    EXPECT_EQ(label.minimumSizeHint(), QSize(0, 0));

    label.setText(QStringLiteral("x"));
    EXPECT_EQ(label.sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("x")) + 8);
    label.clear();
    EXPECT_EQ(label.text(), QString());
    EXPECT_EQ(label.property("text").toString(), QString());
}

TEST(ElidedLabelTest, NewElideModeShowsFromTheNextResize)
{
    ElidedLabel label(longText);
    label.resize(100, 20);
    label.show();
    QString const middle = label.elidedText();

    label.setElideMode(Qt::ElideRight);
    EXPECT_EQ(label.elidedText(), middle);
    label.resize(110, 20);
    EXPECT_TRUE(label.elidedText().endsWith(QChar(0x2026)));
    EXPECT_TRUE(label.elidedText().startsWith(QStringLiteral("The")));
}

TEST(ElidedLabelTest, ATextOfSeveralLinesShowsOnOneLineAndWholeInItsToolTip)
{
    QString const lines = QStringLiteral("This project file was made long ago.\nPlease create a new one.");
    ElidedLabel label(lines);
    QFontMetrics const metrics(label.font());
    QString const oneLine = QStringLiteral("This project file was made long ago. Please create a new one.");
    EXPECT_EQ(label.sizeHint().width(), metrics.horizontalAdvance(oneLine));

    // Wide enough: the whole text on one line, with its break offered in the tip.
    label.resize(label.sizeHint().width() + 10, label.sizeHint().height());
    label.show();
    EXPECT_EQ(label.elidedText(), oneLine);
    EXPECT_EQ(toolTipShown(label), lines);

    // Narrow: both lines are elided as one, keeping the end of the second.
    label.resize(metrics.horizontalAdvance(oneLine) / 2, label.height());
    EXPECT_FALSE(label.elidedText().contains(QLatin1Char('\n')));
    EXPECT_TRUE(label.elidedText().startsWith(QStringLiteral("This")));
    EXPECT_TRUE(label.elidedText().endsWith(QStringLiteral("new one.")));
    EXPECT_LE(metrics.horizontalAdvance(label.elidedText()), label.width());
}

} // namespace
