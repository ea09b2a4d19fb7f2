#pragma once

#include "add_fixture_property_model.h"

#include <widgets/main_widget/parts/main_widget_panel.h>
#include <widgets/property_view/properties_widget_container.h>

#include <halcyte_objects/vocabulary/fix_template_key.h>

class AddFixtureProxyModel;
class FixturePainter;
class FixtureTypesWidgetDelegate;
class GorvikSplitter;
class QAction;
class StateMachine;

// The side panel "LIBRARY" from which the user picks the fixture type that
// the canvas tool places: the fixture type tree (a search field over a tree
// whose height the user drags, kept under "Geometry/AddFixtureSplitter") with
// its filter toggles in the header. Shown only while fixtures are added from
// the library; while an array is drawn the header's "Show" toggle folds the
// library away or back. A picked type becomes the painter's template, and
// every template the painter takes becomes the tree's current type. Made
// once by the main widget; the proxy, the machine and the painter must
// outlive it. GUI thread only.
class AddFixtureWidget : public PropertiesWidgetContainer, public MainWidgetPanel
{
    Q_OBJECT

public:
    static char const* const splitterKey;

    AddFixtureWidget(AddFixtureProxyModel& proxy, StateMachine& machine, FixturePainter& painter,
                     QWidget* parent = nullptr);
    ~AddFixtureWidget() override;

    // MainWidgetPanel.
    QWidget* widget() override { return this; }
    // The Online toggle shows unless the configuration is offline; the
    // Supported toggle only where the platform offers canvases above 60 Hz.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;
    void onProjectOpened() override;
    void onProjectClosed() override;

    void retranslate() override;

    void setLibraryVisible(bool visible);
    bool isLibraryVisible() const { return m_libraryVisible; }
    void saveSplitterPosition(QWidget* widget, int position);
    void restoreGuiState();
    void setCurrentFixtureTemplateKey(FixTemplateKey const& key);
    void handleKeySelect(FixTemplateKey const& key);

    FixtureTypesWidgetDelegate* tree() const { return m_tree; }
    GorvikSplitter* splitter() const { return m_splitter; }
    QAction* showAction() const { return m_showAction; }

private slots:
    void onPainterTemplateChanged(FixTemplateKey key);

private:
    void createActions();
    void createWidgets();
    void enteredDrawArrayState();
    void exitedDrawArrayState();
    void setLibraryWidgetsVisible(bool visible);

    FixturePainter& m_painter;
    AddFixturePropertyModel m_headerModel;
    FixtureTypesWidgetDelegate* m_tree = nullptr;
    bool m_libraryVisible = false;
    QAction* m_showAction = nullptr;
    GorvikSplitter* m_splitter = nullptr;
    // What the platform allows of the two toggles, given back after drawing.
    bool m_onlineAllowed = true;
    bool m_supportedAllowed = false;
};
