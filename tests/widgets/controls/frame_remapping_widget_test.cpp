/*
 * Checks the list of frame remapping rows against a real output model, in both directions. Edits
 * made through a row's controls must arrive in the stored video properties as undo steps, while
 * changes made by the fixture's setters must show in the rows without adding a step. The undo
 * stack is therefore the common measure: tests clear it after their setup and then count what the
 * widgets sent. The frame factor decides how many rows exist, and a row that goes takes its open
 * colour picker down with it.
 */
#include "output_sections_database.h"

#include <widgets/controls/colour_picker_widget.h>
#include <widgets/controls/frame_remapping_widget.h>
#include <widgets/controls/frame_remapping_widget_array.h>

#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/colour/colour_picker_engine.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/popovers/popover.h>

#include <halcyte_objects/video/frame_remapping_settings.h>

#include <marking_translator.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace FrameRemappingWidgetTestCases {

using Type = FrameRemappingSettings::FrameRemappingType;

class FrameRemappingWidgetTest : public OutputSectionsDatabaseTest
{
protected:
    // Popovers close first, then the host goes and takes the array with it. processEvents() would
    // not deliver deferred deletions here, so they are sent explicitly, before the base class
    // takes down what the widgets worked on.
    void TearDown() override
    {
        Popover::closeAll();
        m_host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OutputSectionsDatabaseTest::TearDown();
    }

    // The array in a host, as a section holds it.
    void makeArray(Platform platform = Platform::KV70)
    {
        AbstractPropertyModel* const model = openOutput(platform);
        // A fatal failure leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_NE(model, nullptr);
        m_host = std::make_unique<QWidget>();
        auto* const layout = new QVBoxLayout(m_host.get());
        m_array = new FrameRemappingWidgetArray(m_host.get());
        layout->addWidget(m_array);
        m_array->setPropertyModel(model);
        m_host->resize(420, 300);
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));
        // Drops whatever the setup recorded, so that counts in the tests start from zero.
        m_stack.clear();
    }

    FrameRemappingWidget* row(int index) const { return m_array->widget(index); }

    // Reads the stored object again at each call, so a check sees what reached the store and not
    // what a widget shows. A result taken earlier does not follow later changes.
    static FrameRemappingSettings slot(unsigned long index)
    {
        return stored<VideoProperties>(Halcyte::videoPropertiesTag)->getFrameRemappingSettings(index);
    }
    void setSlot(unsigned long index, FrameRemappingSettings const& settings)
    {
        changeVideo([&](VideoProperties& video) { video.setFrameRemappingSettings(index, settings); });
    }
    // Sets no type: a slot given a solid colour is expected to show the colour page by that alone.
    static FrameRemappingSettings colourSlot(QColor const& colour)
    {
        FrameRemappingSettings settings;
        settings.setSolidColour(colour);
        return settings;
    }

    // Segments can differ in width, so the widths before the wanted one are added up. With widths
    // 40 and 60, segment 1 is clicked at 40 + 30 = 70. The index must name an existing segment.
    static void clickSegment(SegmentedControl* control, int segment)
    {
        double left = 0.0;
        for (int i = 0; i < segment; ++i)
            left += control->segmentWidth(i);
        QPoint const at(int(left + control->segmentWidth(segment) / 2.0), control->height() / 2);
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }

    // Selecting all makes the typed text replace the old value instead of extending it. Return
    // ends the edit, which is when the value is sent.
    static void typeInto(QSpinBox* box, QString const& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    std::unique_ptr<QWidget> m_host;
    // Owned by the host as its child, so it is valid only while m_host is.
    FrameRemappingWidgetArray* m_array = nullptr;
};

TEST_F(FrameRemappingWidgetTest, RowsFollowTheFactorAtTheEnd)
{
    ASSERT_NO_FATAL_FAILURE(makeArray());
    EXPECT_EQ(m_array->widgetCount(), 1) << "factor 1 gives one row";
    struct Step {
        unsigned int factor;
        int rows;
        // The sequence empties the list twice and both grows and shrinks it. Going from 3 to 2
        // must keep the first two row objects, while growing from 0 has no earlier rows to
        // compare.
        bool visible;
    } const steps[] = {{0, 0, false}, {3, 3, true}, {2, 2, true}, {1, 1, true}, {0, 0, false}, {3, 3, true}};
    for (Step const& step : steps) {
        SCOPED_TRACE(step.factor);
        // Copied before the factor changes, so that row objects can be compared by address
        // afterwards.
        std::vector<FrameRemappingWidget*> const before = m_array->widgets();
        setFactor(step.factor);
        ASSERT_EQ(m_array->widgetCount(), step.rows);
        EXPECT_EQ(m_array->isVisible(), step.visible);
        for (int index = 0; index < step.rows; ++index) {
            EXPECT_EQ(row(index)->frameIndex(), index);
            EXPECT_EQ(row(index)->frameNumberLabel()->text(), QString::number(index + 1));
            if (std::size_t(index) < before.size()) {
                EXPECT_EQ(row(index), before[std::size_t(index)]) << "rows stay; only the end changes";
            }
        }
    }
    EXPECT_EQ(row(2)->frameNumberLabel()->text(), QStringLiteral("3"));
    // Adding and removing rows is display only and must not become an undo step.
    EXPECT_EQ(m_stack.count(), 0);

    m_array->setAlwaysVisible(true);
    setFactor(0);
    EXPECT_TRUE(m_array->isVisible()) << "always visible while empty";
}

TEST_F(FrameRemappingWidgetTest, ColourSendsTypeOneForItsFrameOnly)
{
    ASSERT_NO_FATAL_FAILURE(makeArray());
    setFactor(3);
    m_stack.clear();
    FrameRemappingWidget* const second = row(1);
    EXPECT_EQ(second->typeControl()->text(0), QStringLiteral("Video"));
    EXPECT_EQ(second->typeControl()->text(1), QStringLiteral("Colour"));
    EXPECT_EQ(second->pages()->currentIndex(), 0);

    clickSegment(second->typeControl(), 1);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(slot(1).getType(), FrameRemappingSettings::SolidColour);
    // The neighbours are checked too, since all frames share one stored object and a wrong index
    // would change another frame.
    EXPECT_EQ(slot(0).getType(), FrameRemappingSettings::VideoOffset);
    EXPECT_EQ(slot(2).getType(), FrameRemappingSettings::VideoOffset);
    EXPECT_EQ(second->pages()->currentIndex(), 1) << "the colour page once the model reports it";
    EXPECT_EQ(row(0)->pages()->currentIndex(), 0);
    EXPECT_EQ(row(2)->typeControl()->currentIndex(), 0);

    m_stack.undo();
    EXPECT_EQ(second->typeControl()->currentIndex(), 0);
    EXPECT_EQ(second->pages()->currentIndex(), 0);
    // Undo moves the index back to 0 but keeps the step for redo. If showing the old type had sent
    // a new edit, the index would be 1 again.
    EXPECT_EQ(m_stack.index(), 0);
}

TEST_F(FrameRemappingWidgetTest, OffsetsReachTheLimitsAndEachTypedOffsetIsOneEdit)
{
    ASSERT_NO_FATAL_FAILURE(makeArray());
    setFactor(2);
    FrameRemappingSettings settings;
    settings.setVideoOffset(QPoint(4095, -4095));
    setSlot(1, settings);
    m_stack.clear();
    FrameRemappingWidget* const second = row(1);
    EXPECT_EQ(second->xOffsetSpinBox()->value(), 4095);
    EXPECT_EQ(second->yOffsetSpinBox()->value(), -4095);
    EXPECT_EQ(row(0)->xOffsetSpinBox()->value(), 0) << "another frame's offset";

    // The digit that would pass a limit is refused, so the limit stays and
    // nothing is sent.
    typeInto(second->xOffsetSpinBox(), QStringLiteral("40950"));
    // The sign and the digits up to -4095 are accepted and the last 0 is refused. The finished
    // text then equals the stored value, which is why Return sends nothing.
    typeInto(second->yOffsetSpinBox(), QStringLiteral("-40950"));
    EXPECT_EQ(second->xOffsetSpinBox()->value(), 4095);
    EXPECT_EQ(second->yOffsetSpinBox()->value(), -4095);
    EXPECT_EQ(m_stack.count(), 0);
    typeInto(second->xOffsetSpinBox(), QStringLiteral("12"));
    ASSERT_EQ(m_stack.count(), 1);
    // Both coordinates are stored as one point, so an edit of x must carry the present y along.
    EXPECT_EQ(slot(1).getVideoOffset(), QPoint(12, -4095));
    EXPECT_EQ(slot(0).getVideoOffset(), QPoint(0, 0));
    QTest::keyClick(second->xOffsetSpinBox(), Qt::Key_Up);
    EXPECT_EQ(slot(1).getVideoOffset(), QPoint(13, -4095)) << "a step is sent at once";
}

TEST_F(FrameRemappingWidgetTest, AnOpenPickerFollowsTheModelAndClosesWithItsRow)
{
    ASSERT_NO_FATAL_FAILURE(makeArray());
    setFactor(2);
    setSlot(1, colourSlot(QColor(200, 40, 40)));
    m_stack.clear();
    FrameRemappingWidget* const second = row(1);
    ASSERT_EQ(second->pages()->currentIndex(), 1);
    ASSERT_TRUE(second->colourButton()->colour().has_value());
    EXPECT_EQ(second->colourButton()->colour()->toQColor(), QColor(200, 40, 40));

    QTest::mouseClick(second->colourButton(), Qt::LeftButton);
    ASSERT_TRUE(second->colourPopover().isVisible());
    auto* const picker = qobject_cast<ColourPickerWidget*>(second->colourPopover().get());
    ASSERT_NE(picker, nullptr);
    // The picker starts from the model's colour when it opens, so opening it must not change
    // anything.
    EXPECT_EQ(picker->colour().toQColor(), QColor(200, 40, 40));

    // A change in the picker is one edit of this frame.
    picker->engine()->setColour(ColourData::fromQColor(QColor(0, 0, 255)));
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(slot(1).getSolidColour(), QColor(0, 0, 255));
    EXPECT_EQ(second->colourButton()->colour()->toQColor(), QColor(0, 0, 255));

    // The model's colour reaches the open picker.
    setSlot(1, colourSlot(QColor(10, 200, 10)));
    EXPECT_EQ(picker->colour().toQColor(), QColor(10, 200, 10));
    EXPECT_EQ(m_stack.count(), 1) << "shown colours are never sent back";

    // The frame goes while its picker is open (a change from the processor).
    PopoverPointer const held = second->colourPopover();
    setFactor(1);
    // Tried twice on purpose: now, while deletions may still be pending, and again after they have
    // run. In neither state may the picker's signal reach the model.
    picker->engine()->setColour(ColourData::fromQColor(QColor(1, 2, 3)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(held.isVisible()) << "closed with its row";
    picker->engine()->setColour(ColourData::fromQColor(QColor(4, 5, 6)));
    EXPECT_EQ(m_stack.count(), 1) << "the gone row is never called back";
    // Slot 1 can still be read with a factor of 1, and it keeps the colour set through the model,
    // not the two set after the row went.
    EXPECT_EQ(slot(1).getSolidColour(), QColor(10, 200, 10));
}

TEST_F(FrameRemappingWidgetTest, RowsAreRetranslated)
{
    ASSERT_NO_FATAL_FAILURE(makeArray());
    setFactor(2);
    MarkingTranslator translator;
    // Qt posts the language change to top-level widgets, so the texts change only once events are
    // processed.
    QCoreApplication::processEvents();
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(row(index)->typeControl()->text(1),
                  MarkingTranslator::marked("FrameRemappingWidget", QStringLiteral("Colour")));
        EXPECT_EQ(row(index)->offsetLabel()->text(),
                  MarkingTranslator::marked("FrameRemappingWidget", QStringLiteral("offset")));
    }
}

} // namespace FrameRemappingWidgetTestCases
