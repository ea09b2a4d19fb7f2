/*
 * Shows a BlinkwardWidget on its own over the output model of a KV70 configuration and checks
 * which of its two forms is visible, what the panel support line says and how wide the label
 * column is. A test starts with makeWidget, which also empties the undo stack, so later counts on
 * m_stack cover the test's own edits. A click on the viewer control becomes a command, and the
 * forms switch when the stored value comes back through the model.
 */
#include "camera_sections_database.h"

#include <widgets/video_properties/camera/blinkward_camera_widget.h>
#include <widgets/video_properties/camera/blinkward_eye_widget.h>
#include <widgets/video_properties/camera/blinkward_widget.h>

#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <gorvik_widgets/input/segmented_control.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include <memory>

namespace BlinkwardWidgetTestCases {

constexpr char const* allPanels = "All associated panels can achieve the requested performance.";
constexpr char const* somePanels = "Some associated panels cannot achieve the requested performance.";

class BlinkwardWidgetTest : public CameraSectionsDatabaseTest
{
protected:
    void SetUp() override
    {
        // A failed ASSERT returns from the function it stands in and no further, so the wrapper is
        // what stops this set-up when the base one has failed.
        ASSERT_NO_FATAL_FAILURE(CameraSectionsDatabaseTest::SetUp());
        QApplication::setStyle(HalcyteStyle::get());
    }
    void TearDown() override
    {
        // The widget goes first, so it is no longer bound to a model while the base fixture is
        // taken down.
        m_widget.reset();
        CameraSectionsDatabaseTest::TearDown();
    }

    // With bind false the output is still opened, but the widget gets no model. Callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE, because a failed ASSERT in here could otherwise leave them
    // with a null m_widget.
    void makeWidget(bool bind = true)
    {
        AbstractPropertyModel* const model = openOutput(Platform::KV70);
        ASSERT_NE(model, nullptr);
        m_widget = std::make_unique<BlinkwardWidget>();
        if (bind)
            m_widget->setPropertyModel(model);
        m_widget->resize(520, 300);
        m_widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_widget.get()));
        m_stack.clear();
    }

    // isVisibleTo asks whether w would show if the whole widget did, so the answer does not depend
    // on the window being on screen.
    bool shown(QWidget* w) const { return w->isVisibleTo(m_widget.get()); }

    std::unique_ptr<BlinkwardWidget> m_widget;
};

TEST_F(BlinkwardWidgetTest, ChoosingTheCameraShowsItsFormFromTheEcho)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget());
    SegmentedControl& viewer = *m_widget->viewerEdit();
    EXPECT_EQ(m_widget->viewerLabel()->text(), QStringLiteral("Viewer"));
    EXPECT_EQ(viewer.text(0), QStringLiteral("Eye"));
    EXPECT_EQ(viewer.text(1), QStringLiteral("Camera"));
    EXPECT_EQ(viewer.currentIndex(), 0);
    EXPECT_TRUE(shown(m_widget->eyeWidget()));
    EXPECT_FALSE(shown(m_widget->cameraWidget()));

    clickSegment(viewer, 1);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(quint32(storedBlinkward().viewer), 1u);
    EXPECT_FALSE(shown(m_widget->eyeWidget()));
    EXPECT_TRUE(shown(m_widget->cameraWidget()));
    EXPECT_EQ(m_stack.count(), 1) << "the echo of 25 is not sent again";

    // An undone command stays on the stack for redo, so the position is checked with index(),
    // which drops to 0, and not with count(), which stays at 1.
    m_stack.undo();
    EXPECT_EQ(viewer.currentIndex(), 0);
    EXPECT_TRUE(shown(m_widget->eyeWidget()));
    EXPECT_EQ(m_stack.index(), 0);
}

TEST_F(BlinkwardWidgetTest, AValueThatIsNoViewerHidesBothForms)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget());
    // The value 7 is handed straight to the widget as property 25, the viewer, without being
    // stored. It matches neither segment 0 nor segment 1, hence the index -1.
    m_widget->updatePropertyValue(25, QVariant::fromValue(BlinkwardSettings::BlinkwardViewer(7)));
    EXPECT_EQ(m_widget->viewerEdit()->currentIndex(), -1);
    EXPECT_FALSE(shown(m_widget->eyeWidget()));
    EXPECT_FALSE(shown(m_widget->cameraWidget()));
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(BlinkwardWidgetTest, ThePanelSupportLineSaysWhetherEveryPanelCanKeepUp)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget());
    QLabel const* const line = m_widget->panelSupportLabel();
    EXPECT_TRUE(line->wordWrap());
    EXPECT_EQ(line->text(), QString::fromLatin1(allPanels));
    EXPECT_FALSE(line->font().bold());
    EXPECT_EQ(line->palette().color(QPalette::WindowText), HalcyteColours::white);

    // A single set bit is enough to turn the line; 0 turns it back.
    setBlinkwardUnsupported(0x4);
    EXPECT_EQ(line->text(), QString::fromLatin1(somePanels));
    EXPECT_TRUE(line->font().bold());
    EXPECT_EQ(line->palette().color(QPalette::WindowText), HalcyteColours::red);

    setBlinkwardUnsupported(0);
    EXPECT_EQ(line->text(), QString::fromLatin1(allPanels));
    EXPECT_EQ(line->palette().color(QPalette::WindowText), HalcyteColours::white);
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(BlinkwardWidgetTest, WithoutAModelTheLineIsBoldRed)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(false));
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once, so the label can be read on the next line. The event makes the
    // widget write its texts without a model, and the result is the same as for an unsupported
    // panel.
    QApplication::sendEvent(m_widget.get(), &change);
    QLabel const* const line = m_widget->panelSupportLabel();
    EXPECT_EQ(line->text(), QString::fromLatin1(somePanels));
    EXPECT_TRUE(line->font().bold());
    EXPECT_EQ(line->palette().color(QPalette::WindowText), HalcyteColours::red);
}

TEST_F(BlinkwardWidgetTest, TheLabelColumnIsTheFormsAndTheViewerLabelFollows)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget());
    // The caption is made wider than the column of either form, so that a width which took it into
    // account would fail the comparison below.
    m_widget->viewerLabel()->setText(QStringLiteral("An extraordinarily long viewer caption indeed"));
    int const width = m_widget->getLabelColumnWidth();
    EXPECT_EQ(width, std::max(m_widget->eyeWidget()->getLabelColumnWidth(),
                              m_widget->cameraWidget()->getLabelColumnWidth()));
    EXPECT_LT(width, m_widget->viewerLabel()->sizeHint().width()) << "the viewer label is not measured";
    // The width has to reach both forms, including the camera form, which is hidden at this point.
    m_widget->setLabelColumnWidth(width);
    EXPECT_EQ(m_widget->cameraWidget()->blinkwardLayout->columnMinimumWidth(0), width);
    EXPECT_EQ(m_widget->eyeWidget()->insertDarkTimeLayout->columnMinimumWidth(0), width);
}

} // namespace BlinkwardWidgetTestCases
