#include <gorvik_widgets/display/elided_label.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include <cmath>
#include <string>
#include <vector>

namespace {

QString const longText = QStringLiteral("The beginning of a name that goes on and on and on until its end");

// The whole pixels a text's fractional advance takes up.
int wholeWidth(QFont const& font, QString const& text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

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
    EXPECT_EQ(label.sizeHint(), QSize(wholeWidth(label.font(), longText) + 8, metrics.height() + 6));
    EXPECT_EQ(label.minimumSizeHint(), QSize(0, 0));

    label.setText(QStringLiteral("x"));
    EXPECT_EQ(label.sizeHint().width(), wholeWidth(label.font(), QStringLiteral("x")) + 8);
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
    EXPECT_EQ(label.sizeHint().width(), wholeWidth(label.font(), oneLine));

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

// A short name in a form with room to spare is shown whole: the layout gives
// the label its size hint, which must hold the text's fractional width, and
// a label whose font changes measures its text again. Each case ends with
// the label showing a short name.
TEST(ElidedLabelTest, AShortTextWithRoomToSpareIsShownWhole)
{
    struct Case {
        char const* name;
        QStringList texts; // set in turn; the last is the name shown
        bool growFont;
    };
    QStringList const names{QStringLiteral("WallA"), QStringLiteral("Group 1"), QStringLiteral("Left wing"),
                            QStringLiteral("Wall of the east stage"), QStringLiteral("iiii"), QStringLiteral("MMMM")};
    std::vector<Case> cases;
    for (QString const& name : names) {
        cases.push_back({"after an empty text", {QString(), name}, false});
        cases.push_back({"after a longer text", {QStringLiteral("Ungrouped fixtures of the wall"), name}, false});
        cases.push_back({"before its font grows", {name}, true});
    }
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.texts.last().toStdString());
        QWidget form;
        auto* const grid = new QGridLayout(&form);
        grid->addWidget(new QLabel(QStringLiteral("Group"), &form), 0, 0);
        auto* const label = new ElidedLabel(&form);
        grid->addWidget(label, 0, 1);
        grid->setColumnStretch(2, 1);
        form.resize(600, 60);
        form.show();
        QApplication::processEvents();
        for (QString const& text : c.texts) {
            label->setText(text);
            QApplication::processEvents();
        }
        if (c.growFont) {
            QFont font = label->font();
            font.setPointSizeF(font.pointSizeF() * 1.5);
            font.setBold(true);
            label->setFont(font);
            QApplication::processEvents();
        }
        EXPECT_FALSE(label->isElided());
        EXPECT_EQ(label->elidedText(), c.texts.last());
        EXPECT_GE(label->contentsRect().width(), wholeWidth(label->font(), c.texts.last()));
    }
}

} // namespace
