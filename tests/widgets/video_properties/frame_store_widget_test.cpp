/*
 * Runs the frame store widget under simulated mouse and key input and compares three things
 * afterwards: the state of its controls, the values in the frame property model, and the number of
 * commands on the undo stack m_stack. The fixture opens a configuration through its base class and
 * binds the widget to that configuration's frame property model; storeFrames then adds frames
 * while the widget is already showing. Model values are read by property number: as the tests use
 * them, 1 is the output switch, 2 the active frame, 3 the frame being edited, 5 its name, 8 its
 * format, 10 its alpha and 15 its user number.
 */
#include "frame_panel_database.h"

#include <widgets/video_properties/frame_store/frame_store_widget.h>
#include <widgets/video_properties/frame_store/frame_user_number_array_widget.h>

#include <widgets/frame_store/frame_store_array_widget.h>

#include <models/frames/frame_meta_types.h>
#include <models/frames/frame_property_model.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/input/segmented_control.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace FrameStoreWidgetTestCases {

class FrameStoreWidgetTest : public FramePanelDatabaseTest
{
protected:
    // The widget has to go before the base class tears down the configuration it is bound to. Left
    // to the unique_ptr, it would be destroyed with the fixture, after the base TearDown had run.
    void TearDown() override
    {
        m_widget.reset();
        FramePanelDatabaseTest::TearDown();
    }

    // The widget as the test pattern panel hosts it: bound, then refreshed.
    void makeWidget(quint64 capabilities, bool offline = false)
    {
        // A test may call this more than once, as the capabilities loop does; the earlier widget
        // must be gone before openFrames runs again.
        m_widget.reset();
        openFrames(capabilities, offline);
        m_widget = std::make_unique<FrameStoreWidget>(m_configuration);
        m_widget->setFramePropertyModel(m_configuration->frameModels().framePropertyModel());
        m_widget->refreshView();
        m_widget->resize(420, 700);
        m_widget->show();
        // A failed ASSERT returns from this helper alone, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE. The later isVisible checks need the window to be shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_widget.get()));
    }

    FramePropertyModel& model() const { return *m_configuration->frameModels().framePropertyModel(); }
    // An empty optional means no frame. QVariant::value also returns an empty optional when the
    // property holds a type it cannot convert.
    std::optional<FrameId> frameValue(int property) const
    {
        return model().value(property).value<std::optional<FrameId>>();
    }
    // Addresses a button by position, which follows the order given to storeFrames in a fresh
    // project. Where earlier frames may remain, look the button up by frame number with findButton
    // instead.
    QWidget* frameButton(int row) const { return m_widget->frameArray()->widget(row); }
    static void clickSegment(SegmentedControl* control, int index)
    {
        // Segments are as wide as their texts: the middle of the segment's run.
        int first = -1;
        // Scans the pixel columns for the first and last one that hit the segment. If columns 40
        // to 79 belong to it, the click lands at (40 + 79) / 2 = 59.
        int last = -1;
        for (int x = 0; x < control->width(); ++x) {
            if (control->hitTest(x) != index)
                continue;
            if (first < 0)
                first = x;
            last = x;
        }
        // No column matched, for instance because the index does not exist; first is then still -1
        // and there is no point to click.
        ASSERT_GE(first, 0);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint((first + last) / 2, control->height() / 2));
    }

    std::unique_ptr<FrameStoreWidget> m_widget;
};

TEST_F(FrameStoreWidgetTest, AClickSelectsAFrameForEditingWithoutAnEdit)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(0));
    std::vector<unsigned int> const frames = storeFrames({QStringLiteral("Logo"), QStringLiteral("Bars")});
    EXPECT_FALSE(m_widget->form()->isEnabled()) << "nothing selected";
    // The buttons carry the model's own actions, 0 for export and 1 for remove, so their state and
    // effect come from the model.
    EXPECT_EQ(m_widget->exportButton()->defaultAction(), model().action(0));
    EXPECT_EQ(m_widget->removeButton()->defaultAction(), model().action(1));

    QTest::mouseClick(frameButton(1), Qt::LeftButton);
    EXPECT_EQ(frameValue(3), frames[1]);
    EXPECT_EQ(m_widget->frameArray()->frameSelectedForEditing(), frames[1]);
    EXPECT_TRUE(m_widget->form()->isEnabled());
    EXPECT_EQ(m_widget->nameEdit()->text(), QStringLiteral("Bars"));
    EXPECT_EQ(m_widget->resolutionDisplay()->text(), QStringLiteral("8 x 6"));
    // Selecting writes property 3 in the model without a command, so it is not an undo step.
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(FrameStoreWidgetTest, ADoubleClickTogglesTheActiveFrameOrPutsAnotherOnTheOutput)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(0));
    std::vector<unsigned int> const frames = storeFrames({QStringLiteral("Logo"), QStringLiteral("Bars")});
    QTest::mouseDClick(frameButton(0), Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(frameValue(2), frames[0]);
    // The state after activation is not fixed here; it is remembered so that the second double
    // click can be checked as a plain inversion.
    bool const on = model().value(1).toBool();

    QTest::mouseDClick(frameButton(0), Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(model().value(1).toBool(), !on) << "the active frame switches the output";
    EXPECT_EQ(frameValue(2), frames[0]);

    // Switching to another frame is a single command, not one for leaving the old frame and one
    // for the new.
    QTest::mouseDClick(frameButton(1), Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 3);
    EXPECT_EQ(frameValue(2), frames[1]);
    EXPECT_EQ(m_widget->frameArray()->activeFrame(), frames[1]);
}

TEST_F(FrameStoreWidgetTest, WithTogglingOffADoubleClickOnlyComplains)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(0));
    std::vector<unsigned int> const frames = storeFrames({QStringLiteral("Logo")});
    m_widget->setFrameToggleEnabled(false);
    // The refusal is reported by a signal, once per double click, while the active frame stays
    // unset and the stack empty.
    QSignalSpy refused(m_widget.get(), &FrameStoreWidget::disabledActionAttempt);
    QTest::mouseDClick(frameButton(0), Qt::LeftButton);
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(frameValue(2), std::nullopt);
    QTest::mouseClick(frameButton(0), Qt::LeftButton);
    EXPECT_EQ(frameValue(3), frames[0]) << "selecting still works";
}

TEST_F(FrameStoreWidgetTest, TheNameIsSentWhenEditingFinishesButNeverEmpty)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(0));
    // A string stores a named frame, a number an unnamed capture; 7u yields the placeholder
    // "Capture 7" checked at the end.
    storeFrames({QStringLiteral("Logo"), 7u});
    QTest::mouseClick(frameButton(0), Qt::LeftButton);
    QLineEdit* const name = m_widget->nameEdit();
    name->setFocus();
    // Select all, delete and Return finish the editing with an empty text. The model must keep
    // "Logo" and no command may appear.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(model().value(5).toString(), QStringLiteral("Logo"));

    // Expecting exactly "Brand" also shows that nothing of "Logo" is left in the box in front of
    // the typed text after the refusal.
    QTest::keyClicks(name, QStringLiteral("Brand"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(model().value(5).toString(), QStringLiteral("Brand"));

    // An unnamed capture shows its generated name as a placeholder.
    QTest::mouseClick(frameButton(1), Qt::LeftButton);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(name->placeholderText(), QStringLiteral("Capture 7"));
}

TEST_F(FrameStoreWidgetTest, AlphaAndFormatFollowTheFrameAndTheCapabilities)
{
    // A formatSegments of 0 also means that the format control is hidden; its enabled state and
    // tool tip are then not compared.
    struct Case {
        char const* name;
        quint64 capabilities;
        bool transparent;
        int formatSegments;
        bool alphaVisible;
        bool formatEnabled;
    };
    Case const cases[] = {
        {"no capabilities", 0, false, 0, false, false},
        {"HDR frames", hdrBit, false, 4, false, true},
        {"an alpha frame with alpha on", hdrBit | alphaFramesBit, true, 4, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(makeWidget(c.capabilities));
        // The project keeps the frames of the cases before.
        unsigned int const frame = storeFrames({QStringLiteral("Logo")}, c.transparent).at(0);
        // Looked up by frame number, because from the second case on row 0 may belong to a frame
        // of an earlier case.
        QTest::mouseClick(m_widget->frameArray()->findButton(frame)->second, Qt::LeftButton);
        EXPECT_EQ(m_widget->formatEdit()->count(), c.formatSegments);
        EXPECT_EQ(m_widget->formatEdit()->isVisible(), c.formatSegments > 0);
        EXPECT_EQ(m_widget->alphaEdit()->isVisible(), c.alphaVisible);
        if (c.formatSegments > 0) {
            EXPECT_EQ(m_widget->formatEdit()->isEnabled(), c.formatEnabled);
            EXPECT_EQ(m_widget->formatEdit()->toolTip(),
                      c.formatEnabled ? QString() : QStringLiteral("Input format will be used if alpha is enabled"));
        }
        EXPECT_EQ(m_widget->alphaEdit()->text(1), QStringLiteral("8-bit with alpha"));
    }
    // Switching alpha off is one edit and frees the format.
    clickSegment(m_widget->alphaEdit(), 0);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_FALSE(model().value(10).toBool());
    EXPECT_TRUE(m_widget->formatEdit()->isEnabled());
    // Segment index and stored format are different numbers: index 2 stores HdrFormat(3).
    clickSegment(m_widget->formatEdit(), 2);
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(model().value(8).value<HdrFormat>(), HdrFormat(3));
}

TEST_F(FrameStoreWidgetTest, TheUserNumberPopoverSendsAndCloses)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(0));
    storeFrames({QStringLiteral("Logo"), QStringLiteral("Bars")});
    QTest::mouseClick(frameButton(0), Qt::LeftButton);
    // The store picks the user number itself, so the test reads it back instead of assuming one.
    int const own = model().value(15).toInt();
    EXPECT_EQ(m_widget->userNumberButton()->text(), QString::number(own));

    QTest::mouseClick(m_widget->userNumberButton(), Qt::LeftButton);
    FrameUserNumberArrayWidget* const array = m_widget->userNumberArray();
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(m_widget->userNumberPopover().get(), array);
    EXPECT_TRUE(array->findButton(unsigned(own))->isChecked());
    QTest::mouseClick(array->findButton(40), Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(model().value(15).toInt(), 40);
    // The popover pointer reads null once the popover is closed, so it is fetched again after each
    // opening, while the array it showed lives on and is reused.
    EXPECT_EQ(m_widget->userNumberPopover().get(), nullptr) << "closed";
    EXPECT_EQ(m_widget->userNumberButton()->text(), QStringLiteral("40"));

    QTest::mouseClick(m_widget->userNumberButton(), Qt::LeftButton);
    EXPECT_EQ(m_widget->userNumberArray(), array) << "made once";
    EXPECT_TRUE(array->findButton(40)->isChecked());
    // Moving the frame to 40 releases its former number, which must become selectable again.
    EXPECT_TRUE(array->findButton(unsigned(own))->isEnabled());
    // Closes the popover so that none is open when TearDown destroys the widget.
    PopoverPointer open = m_widget->userNumberPopover();
    open.close();
}

TEST_F(FrameStoreWidgetTest, OfflineHidesTheFrames)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(0, true));
    EXPECT_FALSE(m_widget->frameArray()->isVisible());
    EXPECT_FALSE(m_widget->form()->isEnabled());
}

} // namespace FrameStoreWidgetTestCases
