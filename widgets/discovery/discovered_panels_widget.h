#pragma once

#include "discovered_panel_page_data.h"
#include "discovered_panels_breadcrumb_delegate.h"

#include <widgets/main_widget/parts/main_widget_panel.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <cstddef>
#include <memory>

class AbstractPropertyModel;
class AcceleratedAssociationTool;
class BreadcrumbWidget;
class DiscoveredPanelsChipWidgetArray;
class HalcyteAppEngine;
class HalcyteAssociationTool;
class HighlightTool;
class PanelTopology;
class PlatformDefinition;
class QLabel;

// The panel of the add-online-fixture task: walks the panel network the
// processor discovered one level at a time (trunks, outputs of a trunk,
// strings of an output, root nodes of a string, ports of a root node) as
// rows of chips under a breadcrumb path, colours each level on the real
// panels, highlights the string or root node under the pointer after a
// quarter of a second, and finally hands one string to the association
// tool. The open pages live only in the breadcrumb: its last crumb is the
// current page. Made once by the main widget; the engine and its parts must
// outlive it. GUI thread only.
class DiscoveredPanelsWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public MainWidgetPanel
{
    Q_OBJECT

public:
    static constexpr int hoverDelayMs = 250;

    DiscoveredPanelsWidget(HalcyteAppEngine& engine, QWidget* parent = nullptr);
    ~DiscoveredPanelsWidget() override;

    // MainWidgetPanel.
    QWidget* widget() override { return this; }
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;

    void retranslate() override;

    // Only while a page is open.
    DiscoveredPanelPageData currentPageData() const;
    void pushPage(DiscoveredPanelPageData const& data);
    void popPage();
    void popToPage(int index);
    void refreshChips();

    BreadcrumbWidget* breadcrumb() const { return m_breadcrumb; }
    DiscoveredPanelsChipWidgetArray* chips() const { return m_chips; }
    QLabel* progressLabel() const { return m_progressLabel; }
    QTimer& hoverTimer() { return m_hoverTimer; }
    QVariant const& hoveredData() const { return m_hoveredData; }

public slots:
    void onBreadcrumbClicked(int index);
    void onChipMouseIn(QVariant const& data);
    void onChipMouseOut(QVariant const& data);
    void onChipClicked(QVariant const& data);
    void onHoverTimeout();
    void onPanelTopologyChanged();
    void selectString(unsigned int stringId);
    void refreshAssociationProgress(unsigned long currentInBlock, unsigned long blockSize, unsigned long blockIndex,
                                    unsigned long blockCount);
    void exitedAssociateFixtureState();
    void refreshActions();
    void colouriseStrings();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createActions();
    void addBreadcrumb(DiscoveredPanelPageData const& data);
    void showTrunkChips();
    void showOutputChips();
    void showStringChips();
    void showRootNodeChips();
    void showRootNodePortChips();
    void showString();
    void endHover();
    void resetAcceleratedAssociation();
    // The number of enabled redundant loops the platform has, counted from
    // the loop flags; never more than `limit`.
    unsigned int enabledLoopCount(unsigned int loops, unsigned int limit) const;
    bool loopEnabled(unsigned int loop) const;
    QString typeName(unsigned int stringId) const;
    PlatformDefinition const* definition() const;

    PanelTopology* topology() const;
    HighlightTool* highlightTool() const;
    HalcyteAssociationTool* associationTool() const;
    AcceleratedAssociationTool* acceleratedTool() const;

    bool m_associationFailed = false;
    QVariant m_hoveredData;
    QTimer m_hoverTimer;
    std::shared_ptr<PlatformConfiguration> m_configuration;
    AbstractPropertyModel* m_outputModel = nullptr;
    BreadcrumbWidget* m_breadcrumb = nullptr;
    DiscoveredPanelsBreadcrumbDelegate m_breadcrumbDelegate;
    QLabel* m_progressLabel = nullptr;
    DiscoveredPanelsChipWidgetArray* m_chips = nullptr;
    HalcyteAppEngine& m_engine;
};
