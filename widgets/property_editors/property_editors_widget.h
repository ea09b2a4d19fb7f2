#pragma once

#include <appengine/parts/property_widget_list.h>
#include <models/platform/property_id.h>
#include <widgets/main_widget/parts/main_widget_panel.h>

#include <gorvik_widgets/views/auto_scroll_controller.h>

#include <QPointer>
#include <QScrollArea>
#include <QSize>

#include <list>
#include <map>
#include <memory>

class DragBoxLayout;
class PlatformConfiguration;
class PropertiesWidgetContainer;
class QMouseEvent;
class QWheelEvent;

// The scrollable column of property editor panels beside the canvas. For each id the platform configuration
// supports it keeps one editor, made in advance and hidden; it shows exactly the editors the property widget
// list names, in the list's order, and follows each change of the list with the fewest removals and
// insertions. The editors' close and pin buttons act on the list; an editor the list announces again is
// scrolled to and flashed. Owns its editors. GUI thread only.
class PropertyEditorsWidget : public QScrollArea, public MainWidgetPanel
{
    Q_OBJECT

public:
    PropertyEditorsWidget(PropertyWidgetList& list, QWidget* parent = nullptr);
    ~PropertyEditorsWidget() override;

    // MainWidgetPanel. A null configuration drops every editor.
    QWidget* widget() override { return this; }
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;
    // Unpins every editor; the list itself is cleared by the selection manager.
    void onProjectClosed() override;

    void clearPlatformConfiguration();
    // Remakes every editor of the configuration (none without one) and clears the list.
    void updateWidgets(std::shared_ptr<PlatformConfiguration> const& configuration);
    // Makes, replaces or drops the editors of one pipeline tile's ids.
    void updateWidgetsForPipelineTile(std::shared_ptr<PlatformConfiguration> const& configuration, PropertyId tile);

    // The editor ids that a pipeline tile opens: the test pattern tile opens the fallback frame's too.
    static std::list<PropertyId> propertyWidgetsForPipelineTile(PropertyId tile);
    // The new editor of the id, or null when the id has none.
    static PropertiesWidgetContainer* makeWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                                 PropertyId id);

    // The editor kept for the id, shown or not; null when there is none.
    PropertiesWidgetContainer* editor(PropertyId id) const;

    QSize sizeHint() const override;
    // As wide as the widest editor of the configuration, shown or not.
    QSize minimumSizeHint() const override;

public slots:
    void showHideEditors(PropertyWidgetIdList const& oldIds, PropertyWidgetIdList const& newIds);
    void ensureWidgetsVisible(PropertyId id);

private slots:
    void hideEditor();
    void pinEditor(bool pinned);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The id whose editor sent the running signal; None when it is not one of ours.
    PropertyId senderId() const;
    // Lays the column out at once, so that an editor just shown can be scrolled to.
    void layOutNow();
    // Scrolls an editor into view with the margin around it; one taller than the view shows its header at the top.
    void scrollEditorIntoView(QWidget* shown, int margin);

    AutoScrollController m_autoScroll;
    QWidget* m_inner;
    DragBoxLayout* m_layout;
    std::map<PropertyId, std::unique_ptr<PropertiesWidgetContainer>> m_editors;
    // Guarded: the engine's list may go before the main widget's panels.
    QPointer<PropertyWidgetList> m_list;
    mutable QSize m_minimumSize{-1, -1};
};
