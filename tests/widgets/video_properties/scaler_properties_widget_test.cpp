/*
 * Checks the scaler panel against a recorder that logs the calls made for its edits as text, such
 * as "setZoomMode 0". The tests either type into the controls and compare the recorded calls, or
 * push values and flags into the panel through updatePropertyValue and updatePropertyFlags and
 * look at the widgets. Properties go by number: 4 is the viewport, 9 the zoom mode, 10 the active
 * area and 17 the scaling mode. The log is emptied once the panel is shown, so calls made while
 * opening don't count.
 */
#include "video_panel_database.h"

#include <widgets/video_properties/scaler_properties_widget.h>

#include <models/stages/scaler_property_model.h>

#include <widgets/property_view/controlled_property_label.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_setting_types.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/input/rect_edit_widget.h>
#include <gorvik_widgets/input/segmented_control.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace ScalerPropertiesWidgetTestCases {

class ScalerPropertiesWidgetTest : public VideoPanelDatabaseTest
{
protected:
    // The provider has to be in place before makePanel, because the panel's tool buttons take
    // these four actions as their default actions.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VideoPanelDatabaseTest::SetUp());
        ScalerPropertyModel::setGlobalActionsProvider([this] {
            return ScalerGlobalActions{&m_resetViewport, &m_snap, &m_toCanvas, &m_toInput};
        });
    }

    // The panel goes before the actions its buttons use. The provider is static and its lambda
    // captures this fixture, so it is replaced by an empty one before the fixture is gone.
    void TearDown() override
    {
        m_panel.reset();
        ScalerPropertyModel::setGlobalActionsProvider({});
        VideoPanelDatabaseTest::TearDown();
    }

    void makePanel(Platform platform, bool offline = false)
    {
        open(platform, offline);
        m_panel = std::make_unique<ScalerPropertiesWidget>(m_configuration);
        m_panel->resize(420, 420);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        recorder->calls.clear();
    }

    // Selecting everything first makes the typed text replace the old number instead of being
    // inserted into it. Return finishes the editing, so one call enters one value.
    static void typeInto(QSpinBox* box, QString const& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    static QStringList itemTexts(QComboBox const* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

    // Decides between the list of four zoom modes and the list of two, Fit and Stretch.
    bool hasAllZoomModes() const { return m_configuration->platformDefinition()->capabilityFlags() & 0x2; }

    // Members rather than locals, since the provider hands out their addresses. m_panel is
    // declared after them and so is destroyed before them.
    QAction m_resetViewport{QStringLiteral("Reset Viewport")};
    QAction m_snap{QStringLiteral("Snap")};
    QAction m_toCanvas{QStringLiteral("To Canvas")};
    QAction m_toInput{QStringLiteral("To Input")};
    std::unique_ptr<ScalerPropertiesWidget> m_panel;
};

TEST_F(ScalerPropertiesWidgetTest, ZoomModesFollowTheCapability)
{
    for (Platform const platform : {Platform::W6, Platform::KV70, Platform::Q7}) {
        SCOPED_TRACE(int(platform));
        ASSERT_NO_FATAL_FAILURE(makePanel(platform));
        // The expectation is worked out from the capability and not from the platform's name, so
        // the test holds whichever of the three platforms has it.
        QStringList const expected = hasAllZoomModes()
                                         ? QStringList{QStringLiteral("1:1"), QStringLiteral("Fit"),
                                                       QStringLiteral("Fill"), QStringLiteral("Stretch")}
                                         : QStringList{QStringLiteral("Fit"), QStringLiteral("Stretch")};
        EXPECT_EQ(itemTexts(m_panel->zoomModeEdit), expected);
        EXPECT_EQ(m_panel->getToggleAction(), m_panel->propertyModel()->action(0));
        EXPECT_EQ(m_panel->resetViewportButton->defaultAction(), &m_resetViewport);
        EXPECT_EQ(m_panel->resetActiveAreaToInputButton->defaultAction(), &m_toInput);
        EXPECT_EQ(m_panel->resetActiveAreaToCanvasButton->defaultAction(), &m_toCanvas);
        EXPECT_EQ(m_panel->snapActiveAreaToSelectionButton->defaultAction(), &m_snap);
        // The mode numbers are 0 for 1:1, 1 for Fit, 2 for Fill and 3 for Stretch. In the short
        // list 2 and 0 have no entry, and the combo box must show nothing rather than a wrong
        // mode.
        if (!hasAllZoomModes()) {
            m_panel->updatePropertyValue(9, 2u);
            EXPECT_EQ(m_panel->zoomModeEdit->currentIndex(), -1);
            m_panel->updatePropertyValue(9, 0u);
            EXPECT_EQ(m_panel->zoomModeEdit->currentIndex(), -1);
        }
        m_panel->updatePropertyValue(9, 3u);
        EXPECT_EQ(m_panel->zoomModeEdit->currentText(), QStringLiteral("Stretch"));
        m_panel->zoomModeEdit->setFocus();
        // Home moves from Stretch to the first entry. In the short list that is Fit at index 0,
        // and the recorded call must carry its mode number 1, not the index.
        QTest::keyClick(m_panel->zoomModeEdit, Qt::Key_Home);
        EXPECT_EQ(recorder->calls, QStringList{QStringLiteral("setZoomMode %1").arg(hasAllZoomModes() ? 0 : 1)});
        // The panel is destroyed before the next round opens another configuration.
        m_panel.reset();
    }
}

TEST_F(ScalerPropertiesWidgetTest, OneViewportFieldSendsItsPropertyAlone)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::W6));
    // A known starting rectangle makes 640 a real change of the width. The number at the end of
    // the recorded call tells which edge was edited: 8 for the right one, 2 for the left one.
    m_panel->viewportEdit->setValue(QRect(0, 0, 1280, 720));
    typeInto(m_panel->viewportEdit->widthBox(), QStringLiteral("640"));
    ASSERT_EQ(recorder->calls.size(), 1) << recorder->calls.join(", ").toStdString();
    EXPECT_TRUE(recorder->calls.front().startsWith(QStringLiteral("setViewport")));
    EXPECT_TRUE(recorder->calls.front().endsWith(QStringLiteral(" 8"))) << "the right edge, the width";
    recorder->calls.clear();
    typeInto(m_panel->viewportEdit->leftBox(), QStringLiteral("10"));
    // Only the first call is checked here, as moving the left edge may be followed by others.
    ASSERT_FALSE(recorder->calls.isEmpty());
    EXPECT_TRUE(recorder->calls.front().endsWith(QStringLiteral(" 2"))) << recorder->calls.front().toStdString();
}

TEST_F(ScalerPropertiesWidgetTest, TheActiveAreaIsSentWhole)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::W6));
    EXPECT_EQ(m_panel->activeAreaEdit->value(), m_panel->propertyModel()->value(10).toRect());
    typeInto(m_panel->activeAreaEdit->heightBox(), QStringLiteral("600"));
    ASSERT_EQ(recorder->calls.size(), 1) << recorder->calls.join(", ").toStdString();
    QRect const area = m_panel->propertyModel()->value(10).toRect();
    // QRect's right and bottom are inclusive, so a height of 600 ends at top + 599: a top of 0
    // gives a bottom of 599. The other three edges must be sent unchanged along with it.
    EXPECT_EQ(recorder->calls.front(), QStringLiteral("setActiveArea %1,%2,%3,%4 4")
                                           .arg(area.left())
                                           .arg(area.top())
                                           .arg(area.right())
                                           .arg(area.top() + 599));
    // In these flags 1 stands for enabled and 2 for visible. This value contains 2 but not 1, so
    // the row stays while its editors are disabled.
    m_panel->updatePropertyFlags(10, AbstractPropertyModel::Flags(0x3002));
    EXPECT_TRUE(static_cast<ControlledPropertyLabel*>(m_panel->activeAreaDimensionsLabel)->isActive());
    EXPECT_FALSE(m_panel->activeAreaEdit->isEnabled());
    EXPECT_FALSE(m_panel->aspectRatioWidget->isEnabled());
}

TEST_F(ScalerPropertiesWidgetTest, TheScalingModeIsShownOnBinding)
{
    // The mode is stored before the panel exists, so no change is reported later and the panel has
    // to read the value while binding.
    change<EditPreset>(Halcyte::editPresetTag, [](EditPreset& preset) {
        preset.activeAreaPreset()->scalingMode = quint32(ScalingInterpolationMode::NearestNeighbour);
    });
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::KV70));
    // Whether this platform lets the user select the mode is taken from the model. The index must
    // be right even if the row is hidden.
    bool const selectable = m_panel->propertyModel()->flags(17).testFlag(AbstractPropertyModel::Visible);
    EXPECT_EQ(m_panel->scalingModeWidget->isVisibleTo(m_panel.get()), selectable);
    EXPECT_EQ(m_panel->samplingSectionLabel->isVisibleTo(m_panel.get()), selectable);
    EXPECT_EQ(m_panel->scalingModeWidget->currentIndex(), 1);
    EXPECT_EQ(m_panel->scalingModeWidget->text(1), QStringLiteral("Nearest Neighbour"));
    EXPECT_TRUE(recorder->calls.isEmpty());
    m_panel->scalingModeWidget->setCurrentIndex(0);
    EXPECT_EQ(recorder->calls, QStringList{QStringLiteral("setScalingMode 0")});
}

TEST_F(ScalerPropertiesWidgetTest, RowsFollowTheFlags)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::W6));
    // Each entry is a property, its flags, a widget and whether that widget should show. Flags of
    // 1 hide the row and 3 show it enabled; several entries share a property because one property
    // governs several widgets.
    std::vector<std::tuple<int, int, QWidget*, bool>> const cases = {
        {1, 1, m_panel->inputContainer, false},
        {1, 3, m_panel->inputContainer, true},
        {16, 3, m_panel->scalerBypassedLabel, true},
        {16, 1, m_panel->scalerBypassedLabel, false},
        {4, 1, m_panel->viewportEditContainer, false},
        {4, 1, m_panel->viewportDimensionsLabel, false},
        {4, 3, m_panel->viewportEditContainer, true},
        {17, 1, m_panel->scalingModeLabel, false},
        {17, 3, m_panel->samplingSectionLine, true},
    };
    for (auto const& [id, flags, widget, visible] : cases) {
        m_panel->updatePropertyFlags(id, AbstractPropertyModel::Flags(flags));
        EXPECT_EQ(widget->isVisibleTo(m_panel.get()), visible) << id << " " << flags;
    }
    // Visible without enabled: the row remains readable, but its editor takes no input.
    m_panel->updatePropertyFlags(4, AbstractPropertyModel::Flags(2));
    EXPECT_FALSE(m_panel->viewportEdit->isEnabled());
    EXPECT_TRUE(m_panel->viewportLabel->isVisibleTo(m_panel.get()));
    m_panel->updatePropertyFlags(9, AbstractPropertyModel::Flags(2));
    EXPECT_FALSE(m_panel->zoomModeEdit->isEnabled());
    m_panel->updatePropertyValue(16, QStringLiteral("Bypassed"));
    EXPECT_EQ(m_panel->scalerBypassedLabel->text(), QStringLiteral("Bypassed"));
    m_panel->updatePropertyValue(2, QStringLiteral("1920x1080"));
    EXPECT_EQ(m_panel->resolutionDisplay->text(), QStringLiteral("1920x1080"));
}

TEST_F(ScalerPropertiesWidgetTest, ARetranslationKeepsTheZoomMode)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::W6));
    m_panel->updatePropertyValue(9, 3u);
    int const current = m_panel->zoomModeEdit->currentIndex();
    // Retranslating sets the item texts anew, which could easily lose the current entry or look
    // like a choice by the user. The index must survive, and no call may be recorded.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_panel.get(), &change);
    EXPECT_EQ(m_panel->zoomModeEdit->currentIndex(), current);
    EXPECT_EQ(m_panel->zoomModeEdit->currentText(), QStringLiteral("Stretch"));
    if (hasAllZoomModes()) {
        EXPECT_EQ(m_panel->zoomModeEdit->itemText(0), QStringLiteral("1:1"));
    }
    EXPECT_TRUE(recorder->calls.isEmpty());
}

} // namespace ScalerPropertiesWidgetTestCases
