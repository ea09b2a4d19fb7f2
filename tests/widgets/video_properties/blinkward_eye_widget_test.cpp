/*
 * Exercises a BlinkwardEyeWidget, which edits a dark time either in milliseconds or as a
 * percentage and shows the light time left in the frame. As in the camera widget's tests, settings
 * are stored first, makeWidget binds and shows the widget, and the undo stack is cleared so that
 * counts start at zero. Edits are then followed into the stored settings, while changes to the
 * settings are followed back into the display.
 */
#include "camera_sections_database.h"

#include <widgets/video_properties/camera/blinkward_eye_widget.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include <memory>

namespace BlinkwardEyeWidgetTestCases {

class BlinkwardEyeWidgetTest : public CameraSectionsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CameraSectionsDatabaseTest::SetUp());
        // Number texts such as 11.667ms depend on the default locale, so it is fixed before a
        // widget exists.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void TearDown() override
    {
        m_widget.reset();
        // The default locale is global to the process and would otherwise carry over into later
        // tests.
        QLocale::setDefault(QLocale::c());
        CameraSectionsDatabaseTest::TearDown();
    }

    void makeWidget(bool insert)
    {
        // Changes one field only, so values a test stored beforehand, such as the dark times, are
        // still there when the widget opens.
        setBlinkward([insert](BlinkwardSettings& s) { s.insertDarkTime = insert; });
        AbstractPropertyModel* const model = openOutput(Platform::KV70);
        ASSERT_NE(model, nullptr);
        m_widget = std::make_unique<BlinkwardEyeWidget>();
        m_widget->setPropertyModel(model);
        m_widget->resize(260, 120);
        m_widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_widget.get()));
        m_stack.clear();
    }

    bool shown(QWidget* w) const { return w->isVisibleTo(m_widget.get()); }

    // The number is read in whichever unit the spin box currently uses, milliseconds or percent.
    void typeDarkTime(QString const& text)
    {
        QDoubleSpinBox* const box = m_widget->darkTimeSpinBox;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    std::unique_ptr<BlinkwardEyeWidget> m_widget;
};

TEST_F(BlinkwardEyeWidgetTest, WithoutDarkTimeOnlyTheCheckBoxRowShows)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(false));
    EXPECT_TRUE(shown(m_widget->insertDarkTime));
    EXPECT_FALSE(shown(m_widget->darkTimeContainer));
    // A check box reacts to clicks on its indicator and text only. Clicking near the left edge
    // hits the indicator even if the layout has stretched the widget.
    QTest::mouseClick(m_widget->insertDarkTime, Qt::LeftButton, Qt::NoModifier,
                      QPoint(6, m_widget->insertDarkTime->height() / 2));
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(storedBlinkward().insertDarkTime);
    EXPECT_TRUE(shown(m_widget->darkTimeContainer));
    m_stack.undo();
    EXPECT_FALSE(m_widget->insertDarkTime->isChecked());
    EXPECT_FALSE(shown(m_widget->darkTimeContainer));
    // The index is checked because the undone command stays on the stack and still counts.
    EXPECT_EQ(m_stack.index(), 0);
}

TEST_F(BlinkwardEyeWidgetTest, TheSpinBoxIsReconfiguredForEachModeWithoutSending)
{
    // Time and percentage are stored separately. Giving each its own value shows that a mode
    // switch loads the matching one and does not convert the other.
    setBlinkward([](BlinkwardSettings& s) {
        s.darkFrameTimeMs = BlinkwardSettings::MsAsDouble(2.5);
        s.darkFrameTimePercent = 37.5;
    });
    setOutputRate(60.0);
    ASSERT_NO_FATAL_FAILURE(makeWidget(true));
    QDoubleSpinBox* const box = m_widget->darkTimeSpinBox;
    EXPECT_EQ(m_widget->darkTimeMode->currentText(), QStringLiteral("Time"));
    EXPECT_EQ(box->suffix(), QStringLiteral("ms"));
    EXPECT_EQ(box->decimals(), 3);
    EXPECT_DOUBLE_EQ(box->value(), 2.5);
    EXPECT_TRUE(shown(m_widget->lightTime));

    // The stored mode changes as another client's edit would change it.
    setBlinkward([](BlinkwardSettings& s) { s.darkFrameTimeMode = BlinkwardSettings::DarkTimeAsPercentage; });
    EXPECT_EQ(m_widget->darkTimeMode->currentText(), QStringLiteral("Percentage"));
    EXPECT_EQ(box->suffix(), QStringLiteral("%"));
    // Range, suffix and decimals change together with the value. If the widget took those changes
    // for user edits, the stack below would not be empty.
    EXPECT_EQ(box->decimals(), 1);
    EXPECT_DOUBLE_EQ(box->value(), 37.5);
    EXPECT_FALSE(shown(m_widget->lightTime));
    EXPECT_FALSE(shown(m_widget->lightTimeLabel));
    EXPECT_EQ(m_stack.count(), 0) << "showing the mode sends nothing";

    // The input goes past the limit on purpose. Which number remains is left open; the checks
    // require that it is at most 100 and that the stored and displayed values agree.
    typeDarkTime(QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(box->maximum(), 100.0);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_LE(storedBlinkward().darkFrameTimePercent, 100.0) << "values above 100 cannot be entered";
    EXPECT_DOUBLE_EQ(storedBlinkward().darkFrameTimePercent, box->value());
}

TEST_F(BlinkwardEyeWidgetTest, ChoosingTheModeIsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(true));
    m_widget->darkTimeMode->setFocus();
    QTest::keyClick(m_widget->darkTimeMode, Qt::Key_Down);
    ASSERT_EQ(m_stack.count(), 1);
    // The second list entry is stored as mode 1, the percentage mode, hence the new suffix.
    EXPECT_EQ(quint32(storedBlinkward().darkFrameTimeMode), 1u);
    EXPECT_EQ(m_widget->darkTimeSpinBox->suffix(), QStringLiteral("%"));
    m_stack.undo();
    EXPECT_EQ(m_widget->darkTimeSpinBox->suffix(), QStringLiteral("ms"));
    EXPECT_EQ(m_stack.index(), 0);
}

TEST_F(BlinkwardEyeWidgetTest, TheLightTimeIsWhatRemainsOfTheFrame)
{
    setOutputRate(60.0);
    ASSERT_NO_FATAL_FAILURE(makeWidget(true));
    // A frame at 60 Hz lasts 1000 / 60 = 16.667 ms. A dark time of 5 leaves 11.667, 20 is longer
    // than the frame and is cut off at 0, and 0 leaves the whole frame.
    struct Case {
        char const* typed;
        char const* light;
    } const cases[] = {
        {"5", "11.667ms"},
        {"20", "0.000ms"},
        {"0", "16.667ms"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.typed);
        // Compared relative to the previous count, because the stack is not cleared between cases
        // and each edit must add exactly one step.
        int const before = m_stack.count();
        typeDarkTime(QString::fromLatin1(c.typed));
        ASSERT_EQ(m_stack.count(), before + 1);
        EXPECT_EQ(m_widget->lightTime->text(), QString::fromLatin1(c.light));
        EXPECT_TRUE(shown(m_widget->lightTimeLabel));
    }
    EXPECT_DOUBLE_EQ(storedBlinkward().darkFrameTimeMs.count(), 0.0);

    setOutputRate(-1.0);
    // Differs from the 0 left by the last case, so this is a real edit made while the rate is
    // unknown. The old light time must be emptied as well as hidden.
    typeDarkTime(QStringLiteral("4"));
    EXPECT_FALSE(shown(m_widget->lightTime)) << "no known output rate, no light time";
    EXPECT_TRUE(m_widget->lightTime->text().isEmpty());
}

TEST_F(BlinkwardEyeWidgetTest, TheSingleRowGridCountsTowardsTheLabelColumn)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(true));
    // The caption sits in a grid of its own, and lengthening it makes that row decide the common
    // width.
    m_widget->insertDarkTimeLabel->setText(QStringLiteral("A caption much longer than the others"));
    int const width = m_widget->getLabelColumnWidth();
    EXPECT_GE(width, m_widget->insertDarkTimeLabel->sizeHint().width());
    m_widget->setLabelColumnWidth(width);
    // The width measured from one grid must be applied to the other, or the two label columns
    // would not line up.
    EXPECT_EQ(m_widget->darkTimeLayout->columnMinimumWidth(0), width);
}

} // namespace BlinkwardEyeWidgetTestCases
