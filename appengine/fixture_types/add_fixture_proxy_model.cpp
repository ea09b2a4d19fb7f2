/*
 * Narrows a tree of fixture types to those that may be offered, by a chain of independent tests on
 * each row. Signals, project hooks and option setters store the new state where there is any and
 * then invalidate the proxy, so that Qt asks filterAcceptsRow again. That method keeps a row if it
 * passes the tests itself or if some descendant does. The tests read the members and the project's
 * templates without changing them, so each answer is valid until the next invalidation.
 */
#include "add_fixture_proxy_model.h"

#include <appengine/halcyte_state.h>
#include <appengine/parts/fixture_painter.h>
#include <appengine/state_machine.h>
#include <commands/operations/fixture_template_operations.h>
#include <appengine/topology/panel_topology.h>

#include <fixture_library/fixture_library.h>
#include <fixture_library/models/fixture_library_model.h>
#include <fixture_library/models/library_model_roles.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QState>

namespace {

constexpr quint64 addFixtureNodesFlag = 0x400000ull;
// Stands for "no project id": filterAcceptsCurrentRow presets its id to this and takes a type
// whose id still has this value as not used.
constexpr unsigned int addFixtureNoId = 0xFFFFFFFF;
// Columns 0, 5 and 6 of the library's tree.
constexpr quint32 addFixtureShownColumns = 0x61;

// Reads the key in two steps: a variant that already holds the key type is returned directly,
// otherwise a registered conversion is tried. A row that gives neither yields a
// default-constructed key.
FixTemplateKey addFixtureKeyOf(QModelIndex const& index)
{
    QVariant value = index.data(LibraryModelRoles::keyRole);
    if (value.userType() == qMetaTypeId<FixTemplateKey>())
        return value.value<FixTemplateKey>();
    if (value.convert(qMetaTypeId<FixTemplateKey>()))
        return value.value<FixTemplateKey>();
    return FixTemplateKey();
}

// One matching word is enough, anywhere in the text and in any case: the words "spot" and "wash"
// match "MiniWash". An empty list matches nothing.
bool addFixtureWordMatches(QStringList const& words, QString const& text)
{
    for (QString const& word : words)
        if (text.contains(word, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

AddFixtureProxyModel::AddFixtureProxyModel(PanelTopology& topology, FixturePainter& painter,
                                           StateMachine& stateMachine, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_topology(&topology)
    , m_painter(&painter)
{
    LibraryModelRoles::registerMetaTypes();
    connect(m_topology, &PanelTopology::onlineTypesChanged, this, &AddFixtureProxyModel::onlineTypesChanged);
    // The engine holds the painter through its plain interface; the canvas's
    // painter announces changes of its type filter by this signal.
    if (auto* const painterObject = dynamic_cast<QObject*>(m_painter)) {
        // The signal is looked up by name because the static type does not declare it; a painter
        // without it is left unconnected, where a string-based connect would fail with a runtime
        // warning.
        if (painterObject->metaObject()->indexOfSignal("fixtureTemplateFilterChanged()") >= 0)
            connect(painterObject, SIGNAL(fixtureTemplateFilterChanged()), this, SLOT(fixturePainterChanged()));
    }
    if (stateMachine.drawArrayState) {
        // A child of the drawing state is active exactly while it is.
        auto* const drawing = new QState(stateMachine.drawArrayState);
        m_drawingState = drawing;
        connect(drawing, &QState::entered, this, [this] {
            m_drawingArray = true;
            invalidate();
        });
        connect(drawing, &QState::exited, this, [this] {
            m_drawingArray = false;
            invalidate();
        });
    }
}

AddFixtureProxyModel::AddFixtureProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    LibraryModelRoles::registerMetaTypes();
}

AddFixtureProxyModel::~AddFixtureProxyModel()
{
    // The machine outlives this model; the state added for it goes with it.
    StateMachine::removeAddedState(m_drawingState);
}

void AddFixtureProxyModel::setLibraryModel(FixtureLibraryModel* model)
{
    setSourceModel(model);
}

void AddFixtureProxyModel::onProjectOpened(PlatformDefinition const& definition)
{
    m_nodesSupported = (definition.capabilityFlags() & addFixtureNodesFlag) != 0;
    // Without canvas properties the previous frame rate stays in use.
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    if (canvas) {
        m_canvasFrameRate = canvas->capacity.frameRate.rate;
        m_fractionalRate = canvas->capacity.frameRate.fractional;
    }
    // Unconditional, since the nodes capability affects rows whatever options are set.
    invalidate();
}

void AddFixtureProxyModel::onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const&)
{
    if (m_onlyUsed)
        invalidate();
}

void AddFixtureProxyModel::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    auto const* const canvas = dynamic_cast<CanvasProperties const*>(signal.newObject.object());
    if (!canvas)
        return;
    FrameRate const& rate = canvas->capacity.frameRate;
    if (rate.rate == m_canvasFrameRate && rate.fractional == m_fractionalRate)
        return;
    // Stored even while the supported-only option is off, so that switching it on later filters
    // against the current rate.
    m_canvasFrameRate = rate.rate;
    m_fractionalRate = rate.fractional;
    if (m_onlySupported)
        invalidate();
}

void AddFixtureProxyModel::onlineTypesChanged()
{
    if (m_onlyOnline)
        invalidate();
}

void AddFixtureProxyModel::fixturePainterChanged()
{
    invalidate();
}

void AddFixtureProxyModel::setNameFilter(QString const& text)
{
    if (text == m_nameFilter)
        return;
    m_nameFilter = text;
    // Runs of spaces give no empty words, which would match every text. A filter of spaces alone
    // is therefore non-empty but has no words, and filterAcceptsCurrentRow treats that as matching
    // no template.
    m_nameWords = text.split(QLatin1Char(' '), Qt::SkipEmptyParts, Qt::CaseSensitive);
    invalidate();
}

void AddFixtureProxyModel::setOnlyOnlineVisible(bool on)
{
    if (on == m_onlyOnline)
        return;
    m_onlyOnline = on;
    // The options affect filtering and not order, so the filter alone is re-evaluated, without the
    // re-sort that invalidate() brings.
    invalidateFilter();
}

void AddFixtureProxyModel::setOnlyUsedVisible(bool on)
{
    if (on == m_onlyUsed)
        return;
    m_onlyUsed = on;
    invalidateFilter();
}

void AddFixtureProxyModel::setOnlySupportedVisible(bool on)
{
    if (on == m_onlySupported)
        return;
    m_onlySupported = on;
    invalidateFilter();
}

bool AddFixtureProxyModel::filterAcceptsColumn(int sourceColumn, QModelIndex const&) const
{
    // The range check comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined. For column 5, 0x61 >> 5 is 3, whose low bit is set, so it shows; for
    // column 1 the result is 0x30 and the column is hidden.
    return sourceColumn >= 0 && sourceColumn < 32 && ((addFixtureShownColumns >> sourceColumn) & 1u) != 0;
}

bool AddFixtureProxyModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    // A parent has to be kept for its children to appear at all, so a row that fails its own tests
    // still stays for an accepted descendant.
    return parentHasAcceptedChildren(sourceRow, sourceParent) || filterAcceptsCurrentRow(sourceRow, sourceParent);
}

bool AddFixtureProxyModel::parentHasAcceptedChildren(int sourceRow, QModelIndex const& sourceParent) const
{
    QAbstractItemModel const* const source = sourceModel();
    if (!source)
        return false;
    QModelIndex const index = source->index(sourceRow, 0, sourceParent);
    if (!index.isValid() || !index.model())
        return false;
    int const children = source->rowCount(index);
    for (int child = 0; child < children; ++child) {
        // Searches to any depth and stops at the first hit. It calls filterAcceptsCurrentRow, not
        // the virtual filterAcceptsRow, so a subclass's extra row condition is not applied to the
        // descendants here.
        if (filterAcceptsCurrentRow(child, index) || parentHasAcceptedChildren(child, index))
            return true;
    }
    return false;
}

bool AddFixtureProxyModel::filterAcceptsCurrentRow(int sourceRow, QModelIndex const& sourceParent) const
{
    QAbstractItemModel const* const source = sourceModel();
    if (!source)
        return false;
    QModelIndex const index = source->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    FixTemplateKey const key = addFixtureKeyOf(index);
    if (m_painter && !m_painter->filterAcceptsKey(key))
        return false;
    unsigned projectId = addFixtureNoId;
    FixtureTemplate const* const fixtureTemplate = HalcyteOperations::getFixtureTemplate(key, &projectId);
    if (m_onlyUsed && projectId == addFixtureNoId)
        return false;
    // Without a topology nothing counts as online, so this option then rejects the row.
    if (m_onlyOnline && (!m_topology || !m_topology->anyOnline(key)))
        return false;
    // A type with no template, or with a maximum rate of 0, is not judged by speed and passes.
    if (m_onlySupported && fixtureTemplate && fixtureTemplate->maxFrameRate() != 0.0) {
        // A fractional rate runs at 1000/1001 of its nominal value: a fractional 60 asks for about
        // 59.94, so a maximum of 60 passes and one of 50 fails.
        double const factor = m_fractionalRate ? 1000.0 / 1001.0 : 1.0;
        if (fixtureTemplate->maxFrameRate() < m_canvasFrameRate * factor)
            return false;
    }
    if (m_drawingArray && fixtureTemplate && fixtureTemplate->fixtureClass() == FixtureClass::RootNode)
        return false;
    if (fixtureTemplate) {
        FixtureClass const fixtureClass = fixtureTemplate->fixtureClass();
        if (!m_nodesSupported && (fixtureClass == FixtureClass::RootNode || fixtureClass == FixtureClass::Subdevice))
            return false;
        // With a search text set, a row that has a template is decided here, and neither the
        // product id test nor the base class filter below is reached. Rows without a template are
        // not searched.
        if (!m_nameFilter.isEmpty()) {
            if (m_nameWords.isEmpty())
                return false;
            FixtureLibrary const* const library = FixtureLibrary::pInstance.get();
            if (library && addFixtureWordMatches(m_nameWords, library->getManufacturerName(key.manufacturerId)))
                return true;
            return addFixtureWordMatches(m_nameWords, fixtureTemplate->name())
                   || addFixtureWordMatches(m_nameWords, fixtureTemplate->shortName());
        }
    }
    // Grouping rows never pass on their own; they show through parentHasAcceptedChildren when a
    // type beneath them does.
    if (key.productId == 0xFF)
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
