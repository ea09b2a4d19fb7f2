#include <gorvik_widgets/helpers/colour_interpolation.h>
#include <gorvik_widgets/helpers/widget_helpers.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

TEST(ColourInterpolation, MixesChannelsAndFadesFromOrToAnInvalidColour)
{
    QColor const red(Qt::red);
    QColor const blue(Qt::blue);
    struct Case {
        char const* name;
        QColor from;
        QColor to;
        double t;
        QColor expected;
    };
    Case const cases[] = {
        {"start", red, blue, 0.0, red},
        {"before the start", red, blue, -2.0, red},
        {"end", red, blue, 1.0, blue},
        {"equal colours", red, red, 0.5, red},
        {"a quarter", red, blue, 0.25, QColor::fromRgbF(0.75, 0, 0.25)},
        {"from invalid", QColor(), red, 0.25, QColor::fromRgbF(1, 0, 0, 0.25)},
        {"to invalid", red, QColor(), 0.25, QColor::fromRgbF(1, 0, 0, 0.75)},
        {"both invalid", QColor(), QColor(), 0.5, QColor()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QColor const result = Gorvik::interpolateColour(c.from, c.to, c.t);
        ASSERT_EQ(result.isValid(), c.expected.isValid());
        if (!result.isValid())
            continue;
        EXPECT_NEAR(result.redF(), c.expected.redF(), 1e-4);
        EXPECT_NEAR(result.greenF(), c.expected.greenF(), 1e-4);
        EXPECT_NEAR(result.blueF(), c.expected.blueF(), 1e-4);
        EXPECT_NEAR(result.alphaF(), c.expected.alphaF(), 1e-4);
    }
}

TEST(WidgetHelpers, TooltipsCarryTheShortcutAfterThreeSpaces)
{
    QString const ctrlS = QKeySequence(QStringLiteral("Ctrl+S")).toString(QKeySequence::NativeText);
    QString const ctrlO = QKeySequence(QStringLiteral("Ctrl+O")).toString(QKeySequence::NativeText);
    struct Case {
        char const* name;
        char const* own;
        char const* given;
        char const* toolTip;
        QString expected;
    };
    Case const cases[] = {
        {"own shortcut and text", "Ctrl+S", "Ctrl+O", "Save it", QStringLiteral("Save it   ") + ctrlS},
        {"own shortcut, own tooltip", "Ctrl+S", "", "", QStringLiteral("Old   ") + ctrlS},
        {"given shortcut", "", "Ctrl+O", "Open", QStringLiteral("Open   ") + ctrlO},
        {"no shortcut keeps the tooltip", "", "", "", QStringLiteral("Old")},
        {"no shortcut takes the text", "", "", "New", QStringLiteral("New")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QAction action;
        action.setToolTip(QStringLiteral("Old"));
        action.setShortcut(QKeySequence(QString::fromLatin1(c.own)));
        Gorvik::setToolTipWithShortcut(&action, QKeySequence(QString::fromLatin1(c.given)),
                                       QString::fromLatin1(c.toolTip));
        EXPECT_EQ(action.toolTip(), c.expected);
    }
}

TEST(WidgetHelpers, AlignsOnlyWidgetsOfTheLayout)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* inside = new QLabel(&window);
    layout->addWidget(inside);
    QLabel outside;
    Gorvik::setLayoutItemAlignment(layout, inside, Qt::AlignRight | Qt::AlignBottom);
    Gorvik::setLayoutItemAlignment(layout, &outside, Qt::AlignLeft);
    EXPECT_EQ(layout->itemAt(0)->alignment(), Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(layout->count(), 1);
}

TEST(WidgetHelpers, FontsLoadFromExistingFilesOnly)
{
    QTemporaryDir dir;
    QString const junk = dir.filePath(QStringLiteral("junk.ttf"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a font");
    file.close();
    QStringList const before = QFontDatabase().families();
    Gorvik::loadFont(dir.filePath(QStringLiteral("missing.ttf")));
    Gorvik::loadFont(junk);
    EXPECT_EQ(QFontDatabase().families(), before);
}

class SpecialValueText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_spin.setRange(0, 100);
        m_spin.setSpecialValueText(QStringLiteral("Auto"));
        m_spin.resize(120, 30);
        Gorvik::autoSelectSpecialValueText(&m_spin);
        m_spin.show();
        m_edit = m_spin.findChild<QLineEdit*>();
        ASSERT_NE(m_edit, nullptr);
    }

    QSpinBox m_spin;
    QLineEdit* m_edit = nullptr;
};

TEST_F(SpecialValueText, AClickSelectsTheWholeSpecialText)
{
    m_spin.setValue(0);
    m_edit->deselect();
    QTest::mouseClick(m_edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, m_edit->height() / 2));
    EXPECT_EQ(m_edit->selectedText(), QStringLiteral("Auto"));
    // Typing replaces it.
    m_spin.setFocus();
    QTest::keyClicks(&m_spin, QStringLiteral("42"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("42"));
}

TEST_F(SpecialValueText, AClickOnANumberPlacesTheCursor)
{
    m_spin.setValue(57);
    m_edit->deselect();
    QTest::mouseClick(m_edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, m_edit->height() / 2));
    EXPECT_TRUE(m_edit->selectedText().isEmpty());
    m_spin.setEnabled(false);
    m_spin.setValue(0);
    m_edit->deselect();
    QTest::mouseClick(m_edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, m_edit->height() / 2));
    EXPECT_TRUE(m_edit->selectedText().isEmpty());
}

} // namespace
