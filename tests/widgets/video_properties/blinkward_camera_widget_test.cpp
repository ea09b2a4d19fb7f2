/*
 * Drives a BlinkwardCameraWidget with simulated mouse and keyboard input while it is bound to a
 * property model over stored settings. Each test writes its starting settings, lets makeWidget
 * open the output and show the widget, then acts on an editor or changes the data underneath.
 * Results are checked in the widget's display and, where input is sent, in the stored settings and
 * on the undo stack m_stack. Because makeWidget ends by clearing that stack, its counts cover just
 * what the test itself caused.
 */
#include "camera_sections_database.h"

#include <widgets/video_properties/camera/blinkward_camera_widget.h>

#include <widgets/property_view/double_spin_box_with_defaults.h>
#include <widgets/property_view/double_spin_box_with_fine_control.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <gorvik_widgets/input/ip_address_edit.h>
#include <gorvik_widgets/input/segmented_control.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>

namespace BlinkwardCameraWidgetTestCases {

class BlinkwardCameraWidgetTest : public CameraSectionsDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function only returns from that function, so the macro
        // is needed to stop here as well.
        ASSERT_NO_FATAL_FAILURE(CameraSectionsDatabaseTest::SetUp());
        QApplication::setStyle(HalcyteStyle::get());
    }
    void TearDown() override
    {
        // The widget is bound to the fixture's model, so it is destroyed before the base class
        // tears down.
        m_widget.reset();
        CameraSectionsDatabaseTest::TearDown();
    }

    // Takes the mode as a raw number so that case tables can list stored values directly. Callers
    // wrap it in ASSERT_NO_FATAL_FAILURE, since its own assertions would otherwise not end the
    // test. A second call replaces the previous widget.
    void makeWidget(quint32 mode)
    {
        // Written before the output is opened, so the widget's first display already reflects this
        // mode.
        setBlinkward([mode](BlinkwardSettings& s) {
            s.viewer = BlinkwardSettings::Camera;
            s.mode = BlinkwardSettings::BlinkwardMode(mode);
        });
        AbstractPropertyModel* const model = openOutput(Platform::KV70);
        ASSERT_NE(model, nullptr);
        m_widget = std::make_unique<BlinkwardCameraWidget>();
        m_widget->setPropertyModel(model);
        m_widget->resize(520, 360);
        m_widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_widget.get()));
        // Must stay last: steps left over from the setup would otherwise shift the counts that the
        // tests compare.
        m_stack.clear();
    }

    // Asks whether w is hidden relative to the widget, so the answer does not depend on the window
    // itself being on screen.
    bool shown(QWidget* w) const { return w->isVisibleTo(m_widget.get()); }

    // Replaces the whole number as a user would: selectAll leaves out prefix and suffix, the typed
    // text overwrites the selection, and Return finishes the edit, which is what commits it.
    static void typeInto(QDoubleSpinBox* box, QString const& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    std::unique_ptr<BlinkwardCameraWidget> m_widget;
};

TEST_F(BlinkwardCameraWidgetTest, EachShutterModeShowsItsGroups)
{
    struct Case {
        quint32 mode;
        // An index of -1 is a combo box with no current item. Mode 3 needs it because the list
        // holds just the three entries for modes 0 to 2.
        int listIndex;
        bool refresh, speed, angle, arri, sensor;
    } const cases[] = {
        {0, 0, false, false, false, false, false},
        {1, 1, true, true, false, false, true},
        {2, 2, true, false, true, false, true},
        // Chosen where the camera is set up: the list has no item for it.
        {3, -1, true, false, false, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_NO_FATAL_FAILURE(makeWidget(c.mode));
        EXPECT_EQ(m_widget->modeEdit->currentIndex(), c.listIndex);
        EXPECT_TRUE(shown(m_widget->modeEdit));
        EXPECT_EQ(shown(m_widget->prioritiseRefreshRateContainer), c.refresh);
        EXPECT_EQ(shown(m_widget->speedContainer), c.speed);
        EXPECT_EQ(shown(m_widget->angleContainer), c.angle);
        EXPECT_EQ(shown(m_widget->arriCameraContainer), c.arri);
        EXPECT_EQ(shown(m_widget->miscContainer), c.sensor);
    }
    EXPECT_EQ(m_widget->modeEdit->count(), 3);
    EXPECT_EQ(m_widget->modeEdit->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(m_widget->modeEdit->itemText(1), QStringLiteral("Speed"));
    EXPECT_EQ(m_widget->modeEdit->itemText(2), QStringLiteral("Angle"));
    EXPECT_EQ(m_stack.count(), 0) << "showing the model sends nothing";
}

TEST_F(BlinkwardCameraWidgetTest, ChoosingAModeIsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(0));
    m_widget->modeEdit->setFocus();
    // Down moves the list from item 0 to item 1, which is stored as mode 1.
    QTest::keyClick(m_widget->modeEdit, Qt::Key_Down);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(quint32(storedBlinkward().mode), 1u);
    EXPECT_TRUE(shown(m_widget->speedContainer));
    m_stack.undo();
    EXPECT_EQ(m_widget->modeEdit->currentIndex(), 0);
    EXPECT_FALSE(shown(m_widget->speedContainer));
    // Undo keeps the command on the stack for redo, so count() would still be 1. The index drops
    // to 0, and would be back at 1 if the widget answered the undo with a new command.
    EXPECT_EQ(m_stack.index(), 0) << "the undone value is not sent back";
}

TEST_F(BlinkwardCameraWidgetTest, ASpeedOfFiftyIsTwentyMillisecondsAndTheEchoSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(1));
    QDoubleSpinBox* const speed = m_widget->speedEdit->spinBox();
    EXPECT_EQ(speed->prefix(), QStringLiteral("1 / "));
    EXPECT_EQ(m_widget->timeEdit->suffix(), QStringLiteral("ms"));
    typeInto(speed, QStringLiteral("50"));
    ASSERT_EQ(m_stack.count(), 1);
    // Speed and time are two views of one stored value in milliseconds: 1000 / 50 = 20.
    EXPECT_DOUBLE_EQ(storedBlinkward().time, 20.0);
    EXPECT_DOUBLE_EQ(m_widget->timeEdit->value(), 20.0);
    EXPECT_DOUBLE_EQ(speed->value(), 50.0);
    // The stored change comes back to both editors. If either took that update for user input, a
    // second command would appear here.
    EXPECT_EQ(m_stack.count(), 1) << "the echo of 28 and 29 sends nothing again";

    // Further shutter edits merge into the one undo step of the shutter.
    typeInto(m_widget->timeEdit, QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(storedBlinkward().time, 8.0);
    // The conversion also runs the other way: 1000 / 8 = 125.
    EXPECT_DOUBLE_EQ(speed->value(), 125.0);
}

TEST_F(BlinkwardCameraWidgetTest, TheDropDownsOfferTheStandardValues)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(2));
    auto texts = [](DoubleSpinBoxWithDefaults* edit) {
        QStringList list;
        for (QAction* const action : edit->defaultsMenu()->actions())
            list << action->text();
        return list;
    };
    // Joining the texts compares the values and their order in one check.
    EXPECT_EQ(texts(m_widget->angleEdit).join(QLatin1Char(' ')), QStringLiteral("45 90 172.8 180 270 360"));
    QStringList const rates = texts(m_widget->angleFrameRateEdit);
    ASSERT_EQ(rates.size(), 32);
    EXPECT_EQ(rates.front(), QStringLiteral("23.976"));
    // The NTSC-style rate 60000 / 1001 = 59.94006 is shown with four decimals. 24000 / 1001 rounds
    // to 23.9760 and appears as 23.976, without the trailing zero.
    EXPECT_EQ(rates.at(8), QStringLiteral("59.9401"));
    EXPECT_EQ(rates.back(), QStringLiteral("250"));
    EXPECT_EQ(m_widget->speedEdit->spinBox()->objectName(), QStringLiteral("speedSpinBox"));
    EXPECT_EQ(m_widget->angleFrameRateEdit->spinBox()->objectName(), QStringLiteral("angleFrameRateSpinBox"));
    // The degree sign is given by its code point, so the check does not depend on the encoding of
    // the source file.
    EXPECT_EQ(m_widget->angleEdit->spinBox()->suffix(), QString(QChar(0x00B0)));
}

TEST_F(BlinkwardCameraWidgetTest, CustomEnablesTheFrameRateAndGivesItTheFocus)
{
    // The rate shown while following genlock is the output rate divided by the factor: 120 / 2 =
    // 60.
    setOutputRate(120.0);
    setFactor(2);
    ASSERT_NO_FATAL_FAILURE(makeWidget(2));
    // hasFocus() is true only in an active window, so being exposed is not enough for the focus
    // check below.
    m_widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_widget.get()));
    QDoubleSpinBox* const rate = m_widget->angleFrameRateEdit->spinBox();
    EXPECT_EQ(m_widget->frameRateModeEdit->currentIndex(), 0);
    EXPECT_EQ(m_widget->frameRateModeEdit->text(0), QStringLiteral("Matches Genlock"));
    // While the rate follows genlock the editor is locked but still displays the derived rate.
    EXPECT_FALSE(m_widget->angleFrameRateEdit->isEnabled());
    EXPECT_DOUBLE_EQ(rate->value(), 60.0) << "the genlock rate";

    clickSegment(*m_widget->frameRateModeEdit, 1);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(storedBlinkward().usingCustomFrameRate);
    EXPECT_TRUE(m_widget->angleFrameRateEdit->isEnabled());
    EXPECT_TRUE(rate->hasFocus());
    typeInto(rate, QStringLiteral("24"));
    // Switching to custom and entering a rate are separate undo steps, which is why two undos are
    // needed to get back.
    ASSERT_EQ(m_stack.count(), 2);
    EXPECT_DOUBLE_EQ(storedBlinkward().customFrameRate, 24.0);

    m_stack.undo();
    m_stack.undo();
    EXPECT_FALSE(m_widget->angleFrameRateEdit->isEnabled());
    // With custom off again the editor returns to the derived 60, not the 24 typed before.
    EXPECT_DOUBLE_EQ(rate->value(), 60.0);
    EXPECT_EQ(m_stack.index(), 0);
}

TEST_F(BlinkwardCameraWidgetTest, ARollingShutterWithoutReadoutTimeIsWarnedAbout)
{
    // Mode 1 is one of the modes that show the sensor group, so the visibility of the warning can
    // be observed.
    ASSERT_NO_FATAL_FAILURE(makeWidget(1));
    QLabel* const warning = m_widget->sensorReadoutWarning;
    EXPECT_FALSE(m_widget->sensorReadoutTimeEdit->isEnabled());
    EXPECT_FALSE(shown(warning));

    // The segment index is also the stored sensor type. Type 2 needs a readout time, and with none
    // entered yet the warning must appear at once.
    clickSegment(*m_widget->sensorTypeEdit, 2);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(quint32(storedBlinkward().sensorType), 2u);
    EXPECT_TRUE(m_widget->sensorReadoutTimeEdit->isEnabled());
    EXPECT_TRUE(shown(warning));
    EXPECT_EQ(warning->text(), QStringLiteral("Invalid sensor readout time"));
    EXPECT_TRUE(warning->font().bold());
    EXPECT_EQ(warning->palette().color(QPalette::WindowText), HalcyteColours::red);

    typeInto(m_widget->sensorReadoutTimeEdit, QStringLiteral("2.5"));
    ASSERT_EQ(m_stack.count(), 2);
    EXPECT_DOUBLE_EQ(storedBlinkward().sensorReadoutTime, 2.5);
    // Any doubt about the readout time ends with a usable value: 2.5 removes the warning while the
    // type stays 2.
    EXPECT_FALSE(shown(warning));

    clickSegment(*m_widget->sensorTypeEdit, 1);
    ASSERT_EQ(m_stack.count(), 3);
    EXPECT_FALSE(m_widget->sensorReadoutTimeEdit->isEnabled());
    // For a global shutter the disabled editor shows 0 in place of the 2.5 entered earlier.
    EXPECT_DOUBLE_EQ(m_widget->sensorReadoutTimeEdit->value(), 0.0);
    EXPECT_EQ(m_widget->sensorTypeEdit->text(1), QStringLiteral("Global Shutter"));
    EXPECT_TRUE(m_widget->sensorTypeEdit->toolTip().startsWith(QStringLiteral("<qt>In most cases")));
}

TEST_F(BlinkwardCameraWidgetTest, TheConnectionLineIsRedUnlessConnected)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(3));
    EXPECT_EQ(m_widget->arriCameraConnectionDisplay->text(), QStringLiteral("Disconnected"));
    EXPECT_EQ(m_widget->arriCameraConnectionDisplay->palette().color(QPalette::WindowText), HalcyteColours::red)
        << "red from the start";
    struct Case {
        quint8 state;
        char const* text;
        // Empty unless connected. The loop passes the same 180 degrees and 24 FPS with each state,
        // so an empty text shows that the widget withholds the values, not that none arrived.
        char const* shutter;
        bool red;
    } const cases[] = {
        {0, "Disconnected", "", true},
        {1, "Incompatible Camera", "", true},
        {2, "Incompatible Firmware", "", true},
        {3, "Wrong Password", "", true},
        {4, "Too Many Clients", "", true},
        {5, "Connected", "180\u00B0 @ 24 FPS", false},
    };
    // One widget goes through all the states, so the last case also proves that bold and red are
    // taken back on connecting.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.state);
        setCameraState(c.state, 180.0, 24.0);
        QLabel const* const line = m_widget->arriCameraConnectionDisplay;
        EXPECT_EQ(line->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(m_widget->arriCameraShutterDisplay->text(), QString::fromUtf8(c.shutter));
        EXPECT_EQ(line->font().bold(), c.red);
        EXPECT_EQ(line->palette().color(QPalette::WindowText), c.red ? HalcyteColours::red : HalcyteColours::white);
    }
    // Camera state is incoming data, so displaying it must not create undo steps.
    EXPECT_EQ(m_stack.count(), 0);
}

// The password field echoes dots: the camera's password must not be
// readable over the operator's shoulder. The typed text itself reaches the
// model and the stored settings unchanged.
TEST_F(BlinkwardCameraWidgetTest, AddressAndPasswordAreSentWhenEditingFinishesAndThePasswordIsNotShown)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(3));
    m_widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_widget.get()));
    QLineEdit* const password = m_widget->arriCameraPasswordEdit;
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->displayText(), QString()) << "a new project has no password";

    password->setFocus();
    // The text contains a space, punctuation and a trailing blank, so trimming or filtering on the
    // way to the settings would be noticed.
    QTest::keyClicks(password, QStringLiteral("S3cr3t !x "));
    EXPECT_EQ(m_stack.count(), 0) << "nothing per keystroke";
    // Differing display text shows that the characters are masked while text() keeps the real
    // input.
    EXPECT_NE(password->displayText(), password->text());
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(storedBlinkward().cameraPassword, QStringLiteral("S3cr3t !x "));
    EXPECT_EQ(outputModel()->value(34).toString(), QStringLiteral("S3cr3t !x "));

    // A change made directly in the settings must reach the field, stay masked and not be sent
    // back as a new command.
    setBlinkward([](BlinkwardSettings& s) { s.cameraPassword = QStringLiteral("other"); });
    EXPECT_EQ(password->text(), QStringLiteral("other"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(m_stack.count(), 1);

    IPAddressEdit* const address = m_widget->arriCameraIpEdit;
    EXPECT_EQ(address->address(), BlinkwardSettings::defaultCameraAddress);
    address->setFocus();
    // Clears the default address first, so that the typed digits become the first byte of an
    // otherwise zero address.
    address->setAddress(0);
    address->selectEditedByte();
    QTest::keyClicks(address, QStringLiteral("10"));
    EXPECT_EQ(m_stack.count(), 1) << "nothing per keystroke";
    QTest::keyClick(address, Qt::Key_Return);
    ASSERT_EQ(m_stack.count(), 2);
    // The first byte of the address occupies the top eight bits, so an address starting with 10
    // gives 10 after the shift by 24.
    EXPECT_EQ(storedBlinkward().cameraAddress >> 24, 10u);
}

TEST_F(BlinkwardCameraWidgetTest, ASingleRowGroupCountsTowardsTheLabelColumn)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(0));
    // Makes this caption the widest, so the measured column has to take its row into account.
    m_widget->prioritiseRefreshRateLabel->setText(QStringLiteral("A much longer caption than any other row has"));
    int const width = m_widget->getLabelColumnWidth();
    EXPECT_GE(width, m_widget->prioritiseRefreshRateLabel->sizeHint().width());
    EXPECT_LT(width, m_widget->miscContainer->sizeHint().width()) << "a group spanning both columns is no label";
    // The extra 7 separates the width that was set from the width that was measured. Both grids
    // must take it over, yet the next measurement must ignore it; otherwise the column could grow
    // but never shrink again.
    m_widget->setLabelColumnWidth(width + 7);
    EXPECT_EQ(m_widget->miscLayout->columnMinimumWidth(0), width + 7);
    EXPECT_EQ(m_widget->blinkwardLayout->columnMinimumWidth(0), width + 7);
    EXPECT_EQ(m_widget->getLabelColumnWidth(), width) << "measured afresh";
}

} // namespace BlinkwardCameraWidgetTestCases
