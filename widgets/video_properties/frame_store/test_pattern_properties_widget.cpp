/*
 * Builds the panel body, a title above two tabs, and hands it to the stacking container as its
 * payload. The constructor creates both tabs before it fills in the texts and binds the models,
 * because retranslate() and refreshView() work on them. A refresh is passed on to both tabs, while
 * a change of the stacking state disables the pattern tab as a whole but the frame store only in
 * its frame toggling.
 */
#include "test_pattern_properties_widget.h"

#include "frame_store_widget.h"
#include "test_pattern_widget.h"

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <widgets/stacking/stacking_overlay_widget.h>
#include <widgets/style/halcyte_style.h>

#include <gorvik_gui/dpi.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

TestPatternPropertiesWidget::TestPatternPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                                         QWidget* parent)
    : StackingPropertiesWidgetContainer(parent)
{
    auto* const body = new QWidget;
    auto* const bodyLayout = new QVBoxLayout(body);
    auto* const titleRow = new QHBoxLayout;
    m_titleLabel = new QLabel(body);
    m_titleLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    titleRow->addWidget(m_titleLabel);
    titleRow->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bodyLayout->addLayout(titleRow);

    m_tabWidget = new QTabWidget(this);
    m_testPatternWidget = new TestPatternWidget(configuration);
    m_frameStoreWidget = new FrameStoreWidget(configuration);
    // Both pages are made without a parent; addTab() puts them under the tab widget, which then
    // owns them. The empty titles are filled in by retranslate().
    m_tabWidget->addTab(m_testPatternWidget, QString());
    m_tabWidget->addTab(m_frameStoreWidget, QString());
    m_tabWidget->setCurrentIndex(0);
    bodyLayout->addWidget(m_tabWidget, 1);
    m_tabWidget->setStyleSheet(QStringLiteral("QTabWidget::pane {         border: 1px solid rgb(64, 64, 64);"
                                              "         top: -1px;         background: rgb(32, 32, 32);;     }"));

    retranslate();
    setPayload(body);
    connect(m_frameStoreWidget, &FrameStoreWidget::disabledActionAttempt, this,
            &StackingPropertiesWidgetContainer::flashStackingStatusWidget);
    // The frame store gets its model before the panel binds its own, so a refresh started by that
    // binding finds the frame store ready. Without a configuration both models are null.
    m_frameStoreWidget->setFramePropertyModel(configuration ? configuration->frameModels().framePropertyModel() : nullptr);
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::TestPattern) : nullptr);
}

TestPatternPropertiesWidget::~TestPatternPropertiesWidget() = default;

int TestPatternPropertiesWidget::toggleActionId() const
{
    return 0;
}

void TestPatternPropertiesWidget::refreshView()
{
    // Called by the container's constructor-time binding before the tabs exist.
    if (m_testPatternWidget)
        m_testPatternWidget->refreshView();
    if (m_frameStoreWidget)
        m_frameStoreWidget->refreshView();
}

void TestPatternPropertiesWidget::setStackedWidgetsEnabled(bool enable)
{
    // Requires both tabs to exist. The frame store itself stays enabled, so frames can still be
    // selected for editing while toggling is held back.
    m_testPatternWidget->setEnabled(enable);
    m_frameStoreWidget->setFrameToggleEnabled(enable);
}

std::vector<std::unique_ptr<StackingOverlayWidget>> TestPatternPropertiesWidget::createStackingOverlays() const
{
    std::vector<std::unique_ptr<StackingOverlayWidget>> overlays;
    // Only the pattern tab gets an overlay; the caller takes ownership of it through the returned
    // vector.
    auto overlay = std::make_unique<StackingOverlayWidget>(*m_testPatternWidget);
    overlay->setCornerRadius(Gorvik::dpiScaled(4));
    int const padding = int(Gorvik::dpiScaled(1));
    overlay->setContentsPadding(QMargins(padding, padding, padding, padding));
    overlay->setCoveredWidgetAutoEnabled(true);
    overlays.push_back(std::move(overlay));
    return overlays;
}

void TestPatternPropertiesWidget::retranslate()
{
    StackingPropertiesWidgetContainer::retranslate();
    // The container's own retranslation may run before the body is built.
    if (!m_tabWidget)
        return;
    m_titleLabel->setText(tr("Test Pattern"));
    // The indexes follow the order of the addTab() calls in the constructor.
    m_tabWidget->setTabText(0, tr("Test Patterns"));
    m_tabWidget->setTabText(1, tr("Frame Store"));
}
