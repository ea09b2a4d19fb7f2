/*
 * Shows a complete CameraPropertiesWidget over a KV70 configuration and checks how its sections
 * work together: their order, the actions on heading buttons and header, the marker lock, the
 * stacking overlays and the shared label column. A test calls makePanel first; it opens the
 * output, builds the panel, runs queued events and clears the undo stack. Changes go in as commits
 * from the base fixture, as actions or as clicks, and reach the sections through the models. Where
 * a change queues layout work, settle has to run before positions are read.
 */
#include "camera_sections_database.h"

#include <widgets/video_properties/camera/blinkward_camera_widget.h>
#include <widgets/video_properties/camera/blinkward_eye_widget.h>
#include <widgets/video_properties/camera/blinkward_widget.h>
#include <widgets/video_properties/camera/camera_properties_widget.h>
#include <widgets/video_properties/frame_remapping_properties_widget.h>
#include <widgets/video_properties/frm_properties_widget.h>
#include <widgets/video_properties/genlock_phase_offset_widget.h>
#include <widgets/video_properties/genlock_properties_widget.h>
#include <widgets/video_properties/markers/hidden_marker_properties_widget.h>

#include <widgets/controls/genlock_source_widget.h>
#include <widgets/stacking/anchored_stacking_overlay.h>
#include <widgets/stacking/stacking_overlay_widget.h>
#include <widgets/style/halcyte_style.h>
#include <widgets/style/styled_frame.h>

#include <models/platform/property_id.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <memory>

namespace CameraPropertiesWidgetTestCases {

// Translates one caption of the camera form into a long one.
class LongCaptionTranslator : public QTranslator
{
public:
    // No translation file is loaded, so the base class would report an empty translator, and Qt
    // sends no LanguageChange event when an empty one is installed. Without that event the
    // captions would not be written again.
    bool isEmpty() const override { return false; }
    QString translate(char const* context, char const* source, char const*, int) const override
    {
        // The context is the class name the caption is translated under. Both strings must match,
        // so the same caption in another form keeps its text.
        if (qstrcmp(context, "BlinkwardCameraWidget") == 0 && qstrcmp(source, "Shutter Mode") == 0)
            return QStringLiteral("A much longer caption for the shutter mode than the others");
        // A null string tells Qt that this translator has no entry, and the lookup goes on to the
        // next translator or to the source text.
        return QString();
    }
};

class CameraPropertiesWidgetTest : public CameraSectionsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CameraSectionsDatabaseTest::SetUp());
        QApplication::setStyle(HalcyteStyle::get());
    }
    void TearDown() override
    {
        // The panel was built on m_configuration, so it is destroyed before the base class cleans
        // up.
        m_panel.reset();
        CameraSectionsDatabaseTest::TearDown();
    }

    void makePanel()
    {
        ASSERT_NE(openOutput(Platform::KV70), nullptr);
        m_panel = std::make_unique<CameraPropertiesWidget>(m_configuration);
        m_panel->resize(460, 1400);
        m_panel->show();
        // Positions mean something only once the window has been shown and laid out, and several
        // tests compare them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        settle();
        // Cleared after settling, so that anything the queued events may have put on the stack is
        // dropped as well.
        m_stack.clear();
    }

    static void settle()
    {
        // An event handled in one pass may post another, as when an alignment asks for a new
        // layout, so one pass is not enough. The number of passes is fixed; nothing here waits for
        // a condition.
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }

    // Looks in the tool bar's own action list, so a result of 0 shows that rebinding has taken the
    // action out of the header.
    int headerCount(QAction* action) const
    {
        return int(m_panel->headerToolBar()->actions().count(action));
    }

    // The right edge of a label column, in the panel's coordinates.
    int rightEdge(QWidget* label) const { return label->mapTo(m_panel.get(), QPoint(label->width(), 0)).x(); }

    std::unique_ptr<CameraPropertiesWidget> m_panel;
};

TEST_F(CameraPropertiesWidgetTest, TheSectionsStandUnderBoldHeadingsInOrder)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    EXPECT_EQ(m_panel->getHeaderText(), QStringLiteral("Camera"));
    QLabel* const headings[] = {m_panel->genlockHeading(), m_panel->frmHeading(), m_panel->frameRemappingHeading(),
                                m_panel->blinkwardHeading(), m_panel->hiddenMarkerHeading()};
    char const* const texts[] = {"Genlock", "Frame Rate Multiplication", "Frame Remapping", "Blinkward",
                                 "Hidden Markers"};
    QWidget* const sections[] = {m_panel->genlockSection(), m_panel->frmSection(), m_panel->frameRemappingSection(),
                                 m_panel->blinkwardSection(), m_panel->hiddenMarkerSection()};
    // Starting at -1 lets the first heading stand at y = 0 and still count as below the one
    // before.
    int previous = -1;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(headings[i]->text(), QString::fromLatin1(texts[i]));
        EXPECT_TRUE(headings[i]->font().bold());
        int const top = headings[i]->mapTo(m_panel.get(), QPoint()).y();
        EXPECT_GT(top, previous);
        EXPECT_GT(sections[i]->mapTo(m_panel.get(), QPoint()).y(), top);
        // The next heading is measured against the top of this section and not against its
        // heading, so the tops must run heading, section, heading, section down the panel.
        previous = sections[i]->mapTo(m_panel.get(), QPoint()).y();
    }
    EXPECT_EQ(m_panel->hiddenMarkerSeparator()->frameShape(), QFrame::HLine);
    EXPECT_LT(m_panel->hiddenMarkerSeparator()->y(), m_panel->hiddenMarkerHeading()->y());
    EXPECT_GT(m_panel->hiddenMarkerSeparator()->y(), m_panel->blinkwardSection()->y());
    // The marker section is bound to a model of its own, while the Blinkward section below shares
    // the output model of the panel.
    EXPECT_EQ(m_panel->hiddenMarkerSection()->propertyModel(),
              m_configuration->getPropertyModel(PropertyId::HiddenMarkerGlobal));
    EXPECT_EQ(m_panel->blinkwardSection()->propertyModel(), outputModel());
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(CameraPropertiesWidgetTest, TheHeadingButtonsShowTheModelsActions)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    AbstractPropertyModel* const model = outputModel();
    QToolButton* const reset = m_panel->frameRemappingResetButton();
    QToolButton* const lock = m_panel->hiddenMarkerLockButton();
    // Action 4 resets the frame remapping and action 1 is the marker lock. The buttons hold the
    // model's own action objects, which is why the tool tip and the enabled state follow the model
    // with no further code.
    EXPECT_EQ(reset->defaultAction(), model->action(4));
    EXPECT_EQ(lock->defaultAction(), model->action(1));
    EXPECT_TRUE(reset->autoRaise());
    EXPECT_EQ(lock->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(reset->toolTip(), QStringLiteral("Reset the frame remapping to defaults"));

    model->action(1)->setEnabled(false);
    EXPECT_FALSE(lock->isEnabled());
    model->action(1)->setEnabled(true);
    EXPECT_TRUE(lock->isEnabled());

    m_panel->setPropertyModel(nullptr);
    EXPECT_EQ(reset->defaultAction(), nullptr);
    EXPECT_EQ(lock->defaultAction(), nullptr);
    // Setting a null default action does not take the old action out of a QToolButton's list, so
    // its absence is checked separately. Left there, it would still tie the button to the model
    // that was unbound.
    EXPECT_FALSE(lock->actions().contains(model->action(1)));
}

TEST_F(CameraPropertiesWidgetTest, TheHeaderHoldsOneCameraResetAfterRebinding)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    AbstractPropertyModel* const model = outputModel();
    QAction* const cameraReset = model->action(3);
    ASSERT_NE(cameraReset, nullptr);
    EXPECT_EQ(cameraReset->toolTip(), QStringLiteral("Reset the camera settings to defaults"));
    EXPECT_EQ(headerCount(cameraReset), 1);

    // Binding the model that is already bound must leave the header with one entry, neither adding
    // a second nor losing the first.
    m_panel->setPropertyModel(model);
    EXPECT_EQ(headerCount(cameraReset), 1);

    // A second configuration on the same engine has its own output model and so its own action
    // objects. After the switch the old reset must be gone from the header and the new one
    // present.
    std::shared_ptr<PlatformConfiguration> second =
        createFamilyPlatformConfiguration(Platform::KV70, true, true, m_engine, nullptr);
    AbstractPropertyModel* const other = second->getPropertyModel(PropertyId::Output);
    ASSERT_NE(other, nullptr);
    m_panel->setPropertyModel(other);
    EXPECT_EQ(headerCount(cameraReset), 0);
    EXPECT_EQ(headerCount(other->action(3)), 1);
    EXPECT_EQ(m_panel->frameRemappingResetButton()->defaultAction(), other->action(4));

    m_panel->setPropertyModel(nullptr);
    EXPECT_EQ(headerCount(other->action(3)), 0);
    // other comes from second, so the panel is moved back to the first model before second is
    // released.
    m_panel->setPropertyModel(model);
    second.reset();
    EXPECT_EQ(headerCount(cameraReset), 1);

    // Moves the viewer to Camera so that the reset has something to change. The stack is cleared
    // afterwards, and the count of 1 then belongs to the reset alone.
    setBlinkward([](BlinkwardSettings& s) { s.viewer = BlinkwardSettings::Camera; });
    m_stack.clear();
    cameraReset->trigger();
    EXPECT_EQ(m_stack.count(), 1) << "the reset is one undo step";
}

TEST_F(CameraPropertiesWidgetTest, WithoutAModelNothingIsLockedAndTheGenlockRowsHide)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    GenlockPropertiesWidget* const genlock = m_panel->genlockSection();
    // Shows that the phase offset row is visible while the model is bound, so the hidden widgets
    // below are a result of unbinding.
    EXPECT_TRUE(genlock->phaseOffsetLabel()->isVisibleTo(m_panel.get()));
    m_panel->setPropertyModel(nullptr);
    // Refreshing by hand also covers a refresh that arrives while no model is bound.
    m_panel->refreshView();
    EXPECT_FALSE(genlock->sourceWidget()->isVisibleTo(m_panel.get()));
    EXPECT_FALSE(genlock->phaseOffsetWidget()->isVisibleTo(m_panel.get()));
    EXPECT_TRUE(m_panel->hiddenMarkerSection()->isEnabled());
}

TEST_F(CameraPropertiesWidgetTest, TheLockButtonLocksTheMarkerControls)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    QToolButton* const lock = m_panel->hiddenMarkerLockButton();
    // The click runs the model's lock action, which stores property 54 as one command. The
    // button's checked state and the section's locked controls both follow that value, and the
    // single undo takes both back.
    QTest::mouseClick(lock, Qt::LeftButton);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(outputModel()->value(54).toBool());
    EXPECT_TRUE(lock->isChecked());
    EXPECT_TRUE(m_panel->hiddenMarkerSection()->controlsLocked());
    m_stack.undo();
    EXPECT_FALSE(lock->isChecked());
    EXPECT_FALSE(m_panel->hiddenMarkerSection()->controlsLocked());
    EXPECT_EQ(m_stack.index(), 0);
}

TEST_F(CameraPropertiesWidgetTest, AStackMemberCoversTheUpperSectionsAndTheMarkersSeparately)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    // The overlays come from the stacking state reaching the panel through the configuration, and
    // their geometry is read after the queued events have run.
    stackCameraAsMember(true);
    settle();
    std::vector<StackingOverlayWidget*> const overlays = m_panel->stackingOverlays();
    ASSERT_EQ(overlays.size(), 2u);
    EXPECT_EQ(overlays[0]->coveredWidget(), m_panel->payload());
    EXPECT_NE(dynamic_cast<AnchoredStackingOverlay*>(overlays[0]), nullptr);
    int const separatorTop = m_panel->hiddenMarkerSeparator()->mapToGlobal(QPoint()).y();
    // Positions are compared in global coordinates, because y() counts from each widget's own
    // parent and the widgets may have different ones.
    auto const top = [](QWidget* w) { return w->mapToGlobal(QPoint()).y(); };
    // top + height - 1 is the last pixel row covered: an overlay at 100 with height 50 ends on row
    // 149. It may touch the separator's first row but not pass it.
    EXPECT_LE(top(overlays[0]) + overlays[0]->height() - 1, separatorTop) << "the upper overlay stops above the markers";
    EXPECT_GT(top(overlays[1]), separatorTop);
    EXPECT_EQ(overlays[0]->contentsMargins(), QMargins(1, 0, 1, 0));
    EXPECT_EQ(overlays[1]->contentsMargins(), QMargins(1, 0, 1, 0));
    // The casts give the braced list a single element type; with four different pointer types it
    // could not be deduced.
    for (QWidget* const section : {static_cast<QWidget*>(m_panel->genlockSection()),
                                   static_cast<QWidget*>(m_panel->frmSection()),
                                   static_cast<QWidget*>(m_panel->frameRemappingSection()),
                                   static_cast<QWidget*>(m_panel->blinkwardSection())})
        EXPECT_FALSE(section->isEnabled());
    EXPECT_TRUE(m_panel->hiddenMarkerSection()->isEnabled()) << "it decides itself what stays editable";
    EXPECT_TRUE(m_panel->hiddenMarkerSection()->stackingState());

    // Only the active flag goes back to false. The processor keeps the member role with the camera
    // group enabled, so the overlays must depend on the active state and not on the role alone.
    stackCameraAsMember(false);
    settle();
    EXPECT_TRUE(m_panel->stackingOverlays().empty());
    EXPECT_TRUE(m_panel->blinkwardSection()->isEnabled());
    EXPECT_FALSE(m_panel->hiddenMarkerSection()->stackingState());
}

TEST_F(CameraPropertiesWidgetTest, LabelColumnsLineUpAcrossSectionsAfterALanguageChange)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    BlinkwardWidget* const blinkward = m_panel->blinkwardSection();
    // Measures afresh on each call, in panel coordinates, so edges from sections with different
    // parents can be compared. The eye form supplies the Blinkward label because it is the form on
    // show.
    auto edges = [&] {
        return std::vector<int>{rightEdge(m_panel->genlockSection()->phaseOffsetLabel()),
                                rightEdge(m_panel->frmSection()->factorLabel()),
                                rightEdge(m_panel->frameRemappingSection()->enableLabel()),
                                rightEdge(blinkward->viewerLabel()),
                                rightEdge(blinkward->eyeWidget()->insertDarkTimeLabel),
                                rightEdge(m_panel->hiddenMarkerSection()->mainLayout()->itemAtPosition(0, 0)->widget())};
    };
    std::vector<int> const before = edges();
    for (int const edge : before)
        EXPECT_EQ(edge, before.front());
    // The camera form is hidden and has no edge to measure, so its column is compared through the
    // minimum width set on its layout.
    EXPECT_EQ(m_panel->hiddenMarkerSection()->mainLayout()->columnMinimumWidth(0),
              blinkward->cameraWidget()->blinkwardLayout->columnMinimumWidth(0));

    // A longer caption in a hidden form, as a translation might bring,
    // widens every column once the queued alignment has run.
    LongCaptionTranslator translator;
    QCoreApplication::installTranslator(&translator);
    settle();
    // The form with the long caption is still hidden. Its caption must count all the same, or the
    // labels would jump when the user switches the viewer.
    std::vector<int> const after = edges();
    for (int const edge : after)
        EXPECT_EQ(edge, after.front());
    // Equal edges alone would also hold if nothing had moved, so the growth is checked as well.
    EXPECT_GT(after.front(), before.front());
    // The application outlives this test, so the long caption is taken out before other tests
    // build their forms.
    QCoreApplication::removeTranslator(&translator);
}

} // namespace CameraPropertiesWidgetTestCases
