/*
 * Tests a tool button that shows one stored frame and opens a popover for picking another. One
 * model feeds both the button's text and thumbnail and the picker's array of frame buttons. A
 * press opens the popover, a click in the array emits frameSelected and closes it, and the picker
 * stays with the button for the next opening. Tests that open the popover show the window first,
 * and TearDown() closes popovers before the base class tears down.
 */
#include "frame_store_widgets_database.h"

#include <widgets/frame_store/frame_picker_button.h>
#include <widgets/frame_store/frame_picker_widget.h>
#include <widgets/frame_store/frame_store_array_widget.h>

#include <gorvik_widgets/popovers/popover.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

namespace FramePickerButtonTestCases {

class FramePickerButtonTest : public FrameStoreWidgetsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameStoreWidgetsTest::SetUp());
        m_window->resize(700, 600);
        // The window is the parent and deletes the button, so the fixture keeps a plain pointer.
        m_button = new FramePickerButton(m_window.get());
        m_button->move(20, 20);
        m_button->setFrameStoreModel(m_frames.get());
    }
    void TearDown() override
    {
        // An open popover holds the picker, so it is closed while the button and the window still
        // exist.
        Popover::closeAll();
        FrameStoreWidgetsTest::TearDown();
    }

    FramePickerButton* m_button = nullptr;
};

TEST_F(FramePickerButtonTest, TheButtonShowsTheChosenFrameAndReadsTheModelOnlyForANewOne)
{
    std::vector<unsigned int> const stored = storeFrames({"first.png", "second.png"});
    EXPECT_EQ(m_button->iconSize(), QSize(100, 56));
    EXPECT_EQ(m_button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    m_button->setFrame(stored[1]);
    EXPECT_EQ(m_button->text(), QStringLiteral("second.png"));
    EXPECT_FALSE(m_button->icon().isNull());

    // A marker text: had the second setFrame() with the same id read the model, "second.png" would
    // be back.
    m_button->setText(QStringLiteral("not read again"));
    m_button->setFrame(stored[1]);
    EXPECT_EQ(m_button->text(), QStringLiteral("not read again"));

    m_button->setFrame(stored[0]);
    EXPECT_EQ(m_button->text(), QStringLiteral("first.png"));

    // No frame clears both the text and the icon, so nothing of the last frame is left.
    m_button->setFrame(std::nullopt);
    EXPECT_TRUE(m_button->text().isEmpty());
    EXPECT_TRUE(m_button->icon().isNull());

    // The model's changes reach the button.
    m_button->setFrame(stored[0]);
    ASSERT_TRUE(run(std::make_unique<SetFrameNameCommand>(stored[0], QStringLiteral("renamed"))));
    EXPECT_EQ(m_button->text(), QStringLiteral("renamed"));
}

TEST_F(FramePickerButtonTest, ATransparentFrameFillsTheWholeThumbnailWithCheckers)
{
    std::vector<unsigned int> const stored = storeFrames({"clear.png"}, true);
    m_button->setFrame(stored[0]);
    QImage const image = m_button->icon().pixmap(100, 56).toImage();
    ASSERT_EQ(image.size(), QSize(100, 56));
    // The last pixels of a 100 by 56 image are 99 and 55. Four opaque corners show that the field
    // reaches past a thumbnail that does not fill the whole area.
    for (QPoint const corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 55), QPoint(99, 55)}) {
        QColor const colour = image.pixelColor(corner);
        EXPECT_EQ(colour.alpha(), 255);
        // Either grey will do, so the test does not fix the size of the squares or which one comes
        // first.
        EXPECT_TRUE(colour == QColor(128, 128, 128) || colour == QColor(192, 192, 192)) << colour.name().toStdString();
    }
}

TEST_F(FramePickerButtonTest, PressingOpensThePickerBelowAndPickingAFrameReportsItAndCloses)
{
    std::vector<unsigned int> const stored = storeFrames({"a.png", "b.png", "c.png"});
    m_button->setFrame(stored[2]);
    m_button->setFrameEnabled(true);
    showWindow();
    // Made after the first setFrame(), so it counts only what happens from the picker on.
    QSignalSpy picked(m_button, &FramePickerButton::frameSelected);

    EXPECT_EQ(m_button->pickerWidget(), nullptr) << "made on first use";
    QTest::mousePress(m_button, Qt::LeftButton);
    QTest::mouseRelease(m_button, Qt::LeftButton);
    FramePickerWidget* const picker = m_button->pickerWidget();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(m_button->popover().isVisible());
    EXPECT_EQ(m_button->popover().get(), picker);
    EXPECT_TRUE(picker->isVisible());
    // Compared in global coordinates, because the picker sits in the popover and not in the
    // button's own coordinate system.
    EXPECT_GE(picker->mapToGlobal(QPoint(0, 0)).y(), m_button->mapToGlobal(QPoint(0, m_button->height())).y())
        << "below the button";

    QLabel const* const title = picker->findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Frame Store"));
    EXPECT_EQ(title->property("label_style").toInt(), 1);
    QScrollArea const* const scroll = picker->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->width(), 431);
    EXPECT_GE(scroll->height(), 200);
    EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    FrameStoreArrayWidget* const array = picker->array();
    ASSERT_EQ(array->widgetCount(), 3);
    // The picker opens with the button's frame marked: stored[2] is the third frame, so widget(2)
    // is the checked one below.
    EXPECT_EQ(array->frameSelectedForEditing(), std::optional<FrameId>(stored[2]));
    EXPECT_TRUE(array->testPatternEnabled());
    EXPECT_EQ(array->widget(0)->cornerStyle(), 1);
    EXPECT_TRUE(array->widget(2)->isChecked());

    QTest::mouseClick(array->widget(1), Qt::LeftButton);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).value<FrameId>(), stored[1]);
    EXPECT_FALSE(picker->isVisible()) << "picking closes the popover";
    // With the button as its parent again, the picker is not deleted along with the popover.
    EXPECT_EQ(picker->parentWidget(), m_button) << "the picker is kept";
    // Carries out deletions put off with deleteLater(), so that the checks after it see the state
    // once they are done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_button->popover().isVisible());

    // The next opening shows the same picker with the frame now chosen.
    m_button->setFrame(stored[1]);
    QTest::mousePress(m_button, Qt::LeftButton);
    QTest::mouseRelease(m_button, Qt::LeftButton);
    // The same pointer as before: the picker is made once and then reused.
    EXPECT_EQ(m_button->pickerWidget(), picker);
    EXPECT_TRUE(m_button->popover().isVisible());
    EXPECT_EQ(array->frameSelectedForEditing(), std::optional<FrameId>(stored[1]));
}

TEST_F(FramePickerButtonTest, AModelSetAfterThePickerWasMadeReachesItAndTheButton)
{
    std::vector<unsigned int> const stored = storeFrames({"a.png", "b.png"});
    // A second button, because the one from SetUp() already has the model.
    auto* const late = new FramePickerButton(m_window.get());
    // Without a model there is no name to show, but the id is remembered; setting the model later
    // fills in "b.png" with no further setFrame().
    late->setFrame(stored[1]);
    showWindow();

    QTest::mousePress(late, Qt::LeftButton);
    QTest::mouseRelease(late, Qt::LeftButton);
    FramePickerWidget* const picker = late->pickerWidget();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->array()->widgetCount(), 0) << "no model yet";
    Popover::closeAll();

    late->setFrameStoreModel(m_frames.get());
    EXPECT_EQ(late->text(), QStringLiteral("b.png"));
    QTest::mousePress(late, Qt::LeftButton);
    QTest::mouseRelease(late, Qt::LeftButton);
    // The picker made before the model existed is filled as well, and the remembered frame is
    // checked in it.
    ASSERT_EQ(picker->array()->widgetCount(), 2);
    EXPECT_EQ(picker->array()->widget(1)->frameId(), stored[1]);
    EXPECT_TRUE(picker->array()->widget(1)->isChecked());

    // A model that goes first leaves the button without it.
    m_frames.reset();
    late->updateButton();
    EXPECT_TRUE(late->text().isEmpty());
}

} // namespace FramePickerButtonTestCases
