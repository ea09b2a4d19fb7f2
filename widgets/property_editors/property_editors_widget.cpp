/*
 * Shows a scrollable column of property editors that follows a list of property ids. The editors
 * are made for a platform configuration, kept in m_editors under their id and hidden at first; the
 * list's changed signal puts them into the column or takes them out, and its activated signal
 * scrolls to one and flashes it. In the other direction, an editor's close and pin requests go
 * back to the list, with senderId finding out which editor asked. Ids without an editor are
 * skipped, so nothing can appear until a configuration has been set.
 */
#include "property_editors_widget.h"

#include "longest_common_subsequence.h"

#include <platform_configurations/platform_configuration.h>

#include <widgets/colour_properties/colour_correction_properties_widget.h>
#include <widgets/colour_properties/colour_curves_properties_widget.h>
#include <widgets/colour_properties/colour_lut_properties_widget.h>
#include <widgets/colour_properties/colour_replace_properties_widget.h>
#include <widgets/colour_properties/global_colour_properties_widget.h>
#include <widgets/properties/failover_properties_widget.h>
#include <widgets/properties/fixture_properties_widget.h>
#include <widgets/properties/group_properties_widget.h>
#include <widgets/properties/live_control_properties_widget.h>
#include <widgets/properties/network_properties_widget.h>
#include <widgets/properties/panel_properties_widget.h>
#include <widgets/properties/preset_properties_widget.h>
#include <widgets/property_view/properties_widget_container.h>
#include <widgets/video_properties/blackout_properties_widget.h>
#include <widgets/video_properties/camera/camera_properties_widget.h>
#include <widgets/video_properties/frame_store/test_pattern_properties_widget.h>
#include <widgets/video_properties/freeze_properties_widget.h>
#include <widgets/video_properties/override_properties_widget.h>
#include <widgets/video_properties/scaler_properties_widget.h>
#include <widgets/video_properties/video_input_properties_widget.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/layout/drag_box_layout.h>
#include <gorvik_widgets/layout/drag_stop_layout_item.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <set>

namespace {

// Every pipeline tile that has editors, in the order their editors are made.
constexpr PropertyId kPropertyEditorTiles[] = {
    PropertyId::Fixture,          PropertyId::Group,         PropertyId::Override,   PropertyId::Panel,
    PropertyId::Preset,           PropertyId::DviInput0,     PropertyId::SdiInput0,  PropertyId::SdiInput1,
    static_cast<PropertyId>(10),  PropertyId::HdmiInput0,    PropertyId::Scaler,     PropertyId::ColourReplace,
    PropertyId::ColourCorrection, PropertyId::ColourCurves,  PropertyId::ColourLut,  PropertyId::TestPattern,
    PropertyId::Freeze,           PropertyId::Blackout,      PropertyId::GlobalColour, PropertyId::NetworkEditor,
    PropertyId::CameraEditor,     PropertyId::Failover,      PropertyId::LiveControlProfile,
};

// Used for the column's margins and gaps and again in minimumSizeHint, which has to count the same
// margins to reserve enough width.
int propertyEditorsSpacing()
{
    return static_cast<int>(Gorvik::dpiScaled(4));
}

} // namespace

// Leaves an empty column: no editor exists until setPlatformConfiguration is called.
PropertyEditorsWidget::PropertyEditorsWidget(PropertyWidgetList& list, QWidget* parent)
    : QScrollArea(parent)
    , m_autoScroll(*this)
    , m_inner(new QWidget)
    , m_layout(nullptr)
    , m_list(&list)
{
    // The main widget's side stack names its pages; this one keeps the name of the page it fills.
    setObjectName(QStringLiteral("propertyEditorsPage"));
    setFrameShape(QFrame::NoFrame);
    // The scroll area fits the column to the viewport's width. As the horizontal bar is off,
    // anything wider would be cut, which is why minimumSizeHint reserves room for the widest
    // editor.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Child widgets inherit this transparent window colour, so each editor is given the
    // application's palette again when it is made.
    QPalette transparent = palette();
    transparent.setBrush(QPalette::All, QPalette::Window, QColor(0, 0, 0, 0));
    setPalette(transparent);

    m_inner->setObjectName(QStringLiteral("propertyEditorsColumn"));
    m_layout = new DragBoxLayout(QBoxLayout::TopToBottom, m_inner);
    int const spacing = propertyEditorsSpacing();
    m_layout->setContentsMargins(spacing, spacing, spacing, spacing);
    m_layout->setSpacing(spacing);
    // The stop marker and the stretch stay behind the editors, which are inserted from index 0:
    // with two editors shown, the marker is at index 2 and the stretch at 3. The stretch takes the
    // spare height, so the editors stay at the top.
    m_layout->addItem(new DragStopLayoutItem);
    m_layout->addStretch(1);
    setWidget(m_inner);

    connect(&list, &PropertyWidgetList::changed, this, &PropertyEditorsWidget::showHideEditors);
    connect(&list, &PropertyWidgetList::activated, this, &PropertyEditorsWidget::ensureWidgetsVisible);
    // Auto-scrolling moves the column under a cursor that may be still, so no mouse event would
    // update the drag; it is recomputed from the global cursor position after each scroll.
    connect(&m_autoScroll, &AutoScrollController::scrolled, m_layout, &DragBoxLayout::updateDragFromGlobalCursorPos);

    // The width is held at the size hint, while the height may grow with the space available.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
}

PropertyEditorsWidget::~PropertyEditorsWidget()
{
    // Stopped before the editors are destroyed, so that scrolling has ended by the time the column
    // is emptied.
    m_autoScroll.stopAutoScroll(AutoScrollController::ScrollHorizontal | AutoScrollController::ScrollVertical);
    // The editors go before the column that holds them, and the list forgets what they showed.
    updateWidgets(nullptr);
}

void PropertyEditorsWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    updateWidgets(configuration);
}

void PropertyEditorsWidget::clearPlatformConfiguration()
{
    updateWidgets(nullptr);
}

// Only the pins go; the editors stay in m_editors, since they depend on the configuration.
void PropertyEditorsWidget::onProjectClosed()
{
    for (auto const& entry : m_editors)
        entry.second->setPinned(false);
}

// With a configuration, makes the editors of every tile anew; with null, destroys them all. Both
// ways end with an empty list and a stale size.
void PropertyEditorsWidget::updateWidgets(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    if (configuration) {
        for (PropertyId tile : kPropertyEditorTiles)
            updateWidgetsForPipelineTile(configuration, tile);
    } else {
        // Out of the layout first, so that the list's clear below finds nothing to take out.
        for (auto const& entry : m_editors)
            m_layout->removeWidget(entry.second.get());
        // Destroys the editors through their unique_ptrs, which also detaches each one from the
        // column.
        m_editors.clear();
    }
    // New editors start hidden and outside the layout, so the list is emptied to match.
    if (m_list)
        m_list->clear();
    // An invalid size marks the cached minimum as stale. updateGeometry then makes the parent
    // layout ask for the hint again, which recomputes it from the current editors.
    m_minimumSize = QSize(-1, -1);
    updateGeometry();
}

// Brings the editors of one tile in line with the configuration: an unsupported id loses its
// editor, a supported one gets a fresh editor even if it had one, because an editor is bound to
// the configuration it was made with.
void PropertyEditorsWidget::updateWidgetsForPipelineTile(std::shared_ptr<PlatformConfiguration> const& configuration,
                                                         PropertyId tile)
{
    for (PropertyId id : propertyWidgetsForPipelineTile(tile)) {
        auto const stored = m_editors.find(id);
        if (!configuration || !configuration->supportsProperty(id)) {
            if (stored != m_editors.end()) {
                // Leaves the layout while it still exists; erasing the entry then destroys it.
                m_layout->removeWidget(stored->second.get());
                m_editors.erase(stored);
            }
            continue;
        }
        std::unique_ptr<PropertiesWidgetContainer> editor(makeWidget(configuration, id));
        // An id that makeWidget has no case for gets no entry, and the other methods pass over it.
        if (!editor)
            continue;
        // An explicit hide keeps the editor hidden when the column itself is shown; only
        // showHideEditors brings it up.
        editor->hide();
        // A child of the column from the start, so that a hidden editor never becomes a window of its own.
        editor->setParent(m_inner);
        editor->setPinnable(Halcyte::isPropertyWidgetPinnable(id));
        editor->setPalette(QGuiApplication::palette());
        connect(editor.get(), &PropertiesWidgetContainer::closeRequested, this, &PropertyEditorsWidget::hideEditor);
        connect(editor.get(), &PropertiesWidgetContainer::pinToggled, this, &PropertyEditorsWidget::pinEditor);
        if (stored != m_editors.end()) {
            // The old editor has to be out of the layout first, because the move assignment
            // destroys it. The entry itself stays, so the iterator remains valid.
            m_layout->removeWidget(stored->second.get());
            stored->second = std::move(editor);
        } else {
            m_editors.emplace(id, std::move(editor));
        }
    }
}

// Maps a tile to the ids of its editors, in order. Usually that is the tile's own id; the test
// pattern tile stands for two.
std::list<PropertyId> PropertyEditorsWidget::propertyWidgetsForPipelineTile(PropertyId tile)
{
    if (tile == PropertyId::TestPattern)
        return {PropertyId::TestPattern, PropertyId::FallbackFrame};
    return {tile};
}

// Returns an editor without a parent, which the caller must take over, or null for an id without a
// case.
PropertiesWidgetContainer* PropertyEditorsWidget::makeWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                                             PropertyId id)
{
    // The five video inputs share one editor; the family names no enumerator for input 10.
    unsigned int const value = static_cast<unsigned int>(id);
    // Tests a range of numeric values, so any id numbered between the two bounds gets the video
    // input editor and never reaches the switch.
    if (value >= static_cast<unsigned int>(PropertyId::DviInput0) && value <= static_cast<unsigned int>(PropertyId::HdmiInput0))
        return new VideoInputPropertiesWidget(id, configuration, nullptr);
    switch (id) {
    case PropertyId::Fixture:
        return new FixturePropertiesWidget(configuration, nullptr);
    case PropertyId::Group:
        return new GroupPropertiesWidget(configuration, nullptr);
    case PropertyId::Override:
        return new OverridePropertiesWidget(configuration, nullptr);
    case PropertyId::Panel:
        return new PanelPropertiesWidget(configuration, nullptr);
    case PropertyId::Preset:
        return new PresetPropertiesWidget(configuration, nullptr);
    case PropertyId::Scaler:
        return new ScalerPropertiesWidget(configuration, nullptr);
    case PropertyId::ColourReplace:
        return new ColourReplacePropertiesWidget(configuration, nullptr);
    case PropertyId::ColourCorrection:
        return new ColourCorrectionPropertiesWidget(configuration, nullptr);
    case PropertyId::ColourCurves:
        return new ColourCurvesPropertiesWidget(configuration, nullptr);
    case PropertyId::ColourLut:
        return new ColourLutPropertiesWidget(configuration, nullptr);
    case PropertyId::TestPattern:
        return new TestPatternPropertiesWidget(configuration, nullptr);
    case PropertyId::Freeze:
        return new FreezePropertiesWidget(configuration, nullptr);
    case PropertyId::Blackout:
        return new BlackoutPropertiesWidget(configuration, nullptr);
    case PropertyId::GlobalColour:
        return new GlobalColourPropertiesWidget(configuration, nullptr);
    case PropertyId::LiveControlProfile:
        return new LiveControlPropertiesWidget(configuration, nullptr);
    case PropertyId::Failover:
        return new FailoverPropertiesWidget(configuration, nullptr);
    case PropertyId::NetworkEditor:
        return new NetworkPropertiesWidget(configuration, nullptr);
    case PropertyId::CameraEditor:
        return new CameraPropertiesWidget(configuration, nullptr);
    default:
        return nullptr;
    }
}

// The pointer is borrowed from m_editors, and null if there is no such editor. It dangles once
// updateWidgets has replaced or removed the editor, so it should not be stored.
PropertiesWidgetContainer* PropertyEditorsWidget::editor(PropertyId id) const
{
    auto const found = m_editors.find(id);
    return found == m_editors.end() ? nullptr : found->second.get();
}

QSize PropertyEditorsWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize PropertyEditorsWidget::minimumSizeHint() const
{
    // Computed once and kept until updateWidgets invalidates it.
    if (m_minimumSize.isValid())
        return m_minimumSize;
    int widest = 0;
    // Hidden editors count too, so the panel's width does not jump as editors come and go.
    for (auto const& entry : m_editors)
        widest = std::max(widest, entry.second->minimumSizeHint().width());
    // The scroll bar's width is always included, so its appearance does not squeeze the editors.
    // With a widest editor of 300, a spacing of 4 and a bar of 16, the width is 300 + 8 + 16 =
    // 324.
    m_minimumSize = QSize(widest + 2 * propertyEditorsSpacing() + verticalScrollBar()->sizeHint().width(), 100);
    return m_minimumSize;
}

// Touches only the editors that differ between the two lists, so those in a common run stay where
// they are. From A B C to A C D, B is taken out and D is inserted at position 2, behind A and C.
void PropertyEditorsWidget::showHideEditors(PropertyWidgetIdList const& oldIds, PropertyWidgetIdList const& newIds)
{
    LongestCommonSubsequence<PropertyId> const difference(oldIds, newIds);
    if (difference.unchanged())
        return;
    // An id can leave one place and come back at another; once put back it stays.
    std::set<PropertyId> inserted;
    PropertiesWidgetContainer* firstInserted = nullptr;
    for (auto const& run : difference.runs()) {
        if (run.common)
            continue;
        // Removals and insertions of a run go in pairs, and the longer side finishes alone. Runs
        // are worked from front to back, so the editors that precede an id in the new list are
        // already in place when it is inserted, and those still to be removed stand behind it.
        std::size_t const steps = std::max(run.removed.size(), run.added.size());
        for (std::size_t k = 0; k < steps; ++k) {
            // From A B C to C A B, C is added in the first run and listed as removed in the last.
            // Without this check the last run would hide the editor just placed.
            if (k < run.removed.size() && inserted.count(run.removed[k]) == 0) {
                if (PropertiesWidgetContainer* const gone = editor(run.removed[k])) {
                    m_layout->removeWidget(gone);
                    gone->hide();
                }
            }
            if (k >= run.added.size())
                continue;
            PropertyId const id = run.added[k];
            PropertiesWidgetContainer* const shown = editor(id);
            if (!shown)
                continue;
            // The position among the shown editors: ids without an editor take no place, so the editor
            // always lands before the marker that ends the column's editors.
            int position = 0;
            for (PropertyId earlier : newIds) {
                if (earlier == id)
                    break;
                if (editor(earlier))
                    ++position;
            }
            // In that same move, C still sits at its old place when it is added, so it must leave
            // there first or the layout would hold it twice.
            if (m_layout->indexOf(shown) >= 0)
                m_layout->removeWidget(shown);
            m_layout->insertWidget(position, shown);
            shown->show();
            inserted.insert(id);
            if (!firstInserted)
                firstInserted = shown;
        }
    }
    // The first one inserted is also the topmost of the new editors. If editors were only removed,
    // no scrolling is started here.
    if (firstInserted) {
        layOutNow();
        scrollEditorIntoView(firstInserted, 0);
    }
}

// Brings the editors of a tile into view and flashes them. With two editors each is scrolled to in
// turn, so the last decides the final position.
void PropertyEditorsWidget::ensureWidgetsVisible(PropertyId id)
{
    // Editors may have been inserted just before, and their positions are not known until the
    // layout has run.
    layOutNow();
    for (PropertyId editorId : propertyWidgetsForPipelineTile(id)) {
        PropertiesWidgetContainer* const shown = editor(editorId);
        if (!shown)
            continue;
        scrollEditorIntoView(shown, 50);
        shown->flash();
    }
}

// Runs as a slot of the editor's close request. The list is told of the deselection, and the
// column follows through its changed signal, not from here.
void PropertyEditorsWidget::hideEditor()
{
    PropertyId const id = senderId();
    if (id == PropertyId::None || !m_list)
        return;
    m_list->handleSelection(id, PropertyWidgetList::Deselect);
    // Cannot be null here: senderId returned this id from m_editors, and showing or hiding editors
    // never removes entries.
    editor(id)->setPinned(false);
}

void PropertyEditorsWidget::pinEditor(bool pinned)
{
    PropertyId const id = senderId();
    if (id == PropertyId::None || !m_list)
        return;
    // The list and the editor each get the new pin state, so the two agree.
    m_list->setPinned(id, pinned);
    editor(id)->setPinned(pinned);
}

// Compares the signal's sender with the stored editors by address. Outside a slot call sender() is
// null, which matches no entry and gives None.
PropertyId PropertyEditorsWidget::senderId() const
{
    QObject const* const source = sender();
    for (auto const& entry : m_editors)
        if (entry.second.get() == source)
            return entry.first;
    return PropertyId::None;
}

void PropertyEditorsWidget::layOutNow()
{
    // The scroll area sizes the column only once the posted layout request arrives; scrolling to an editor
    // needs the column's final geometry now.
    m_layout->activate();
    QSize const needed = m_inner->minimumSizeHint();
    // The column fills the viewport or grows to what it needs: in a viewport 500 high, a column
    // needing 800 becomes 800, one needing 200 becomes 500. The resize also updates the scroll
    // bar's range, without which a scroll to a new editor could be cut off at the old maximum.
    m_inner->resize(viewport()->width(), std::max(viewport()->height(), needed.height()));
}

void PropertyEditorsWidget::scrollEditorIntoView(QWidget* shown, int margin)
{
    // The scroll area centres a widget taller than the viewport, which leaves the editor's header (its title,
    // pin and close buttons) above the view: such an editor is shown from its top instead.
    if (shown->height() > viewport()->height()) {
        // The editor's y within the column is the scroll value that puts its top at the top of the
        // viewport: an editor at y 620 needs the value 620, limited by the bar's maximum.
        verticalScrollBar()->setValue(shown->mapTo(m_inner, QPoint(0, 0)).y());
        return;
    }
    ensureWidgetVisible(shown, margin, margin);
}

void PropertyEditorsWidget::mousePressEvent(QMouseEvent* event)
{
    // Kept from the parent: a press on the column's background starts nothing there.
    event->accept();
}

void PropertyEditorsWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Auto-scroll starts only while a button is held, so plain hovering near an edge does nothing.
    if (event->buttons() != Qt::NoButton) {
        // Goes through global coordinates, because the scroll decision is made in the viewport's
        // coordinates and the event's own position is relative to this widget.
        QPoint const inViewport = viewport()->mapFromGlobal(event->globalPos());
        if (m_autoScroll.shouldAutoScroll(inViewport))
            m_autoScroll.startAutoScroll(AutoScrollController::ScrollVertical);
    }
    QScrollArea::mouseMoveEvent(event);
}

void PropertyEditorsWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollArea::mouseReleaseEvent(event);
    // Ends any scrolling begun during the move; stopping both directions covers the vertical one
    // started there.
    m_autoScroll.stopAutoScroll(AutoScrollController::ScrollHorizontal | AutoScrollController::ScrollVertical);
}

void PropertyEditorsWidget::wheelEvent(QWheelEvent* event)
{
    // The editors' own controls take the wheel; the column itself never scrolls by it.
    event->accept();
}
