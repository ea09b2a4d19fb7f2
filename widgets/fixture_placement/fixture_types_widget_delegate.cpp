/*
 * Keeps the tree, the filter and the current key in step. Signals from the proxy start a
 * zero-length timer, and its timeout runs onModelChanged(), which checks the current type and
 * restores expansion and selection. A selected row goes out through the callback without being
 * stored: the current key changes only through setCurrentFixtureTemplateKey() or when
 * onModelChanged() replaces it. Selecting a row from code reports it just as a click does, so the
 * callback must bear repeats and calls from within the delegate's own methods.
 */
#include "fixture_types_widget_delegate.h"

#include <appengine/parts/add_fixture_proxy_model.h>
#include <commands/operations/fixture_template_operations.h>

#include <fixture_library/fixture_library.h>
#include <fixture_library/models/fixture_library_model.h>
#include <fixture_library/models/library_model_roles.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/input/search_field.h>

#include <halcyte_objects/vocabulary/domain_enums.h>

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QTimer>
#include <QTreeView>

namespace {

// Takes the key as stored, or else converts the value to one; a row without a usable value gives
// the unset key.
FixTemplateKey fixtureTypesKeyOf(QModelIndex const& index)
{
    QVariant value = index.data(LibraryModelRoles::keyRole);
    if (value.userType() == qMetaTypeId<FixTemplateKey>())
        return value.value<FixTemplateKey>();
    if (value.isValid() && value.convert(qMetaTypeId<FixTemplateKey>()))
        return value.value<FixTemplateKey>();
    return FixTemplateKey();
}

// A key is complete when no part holds its highest value, which counts as not set. Zero is a valid
// part: 0, 0, 0 is complete, while 12, 3, 0xFF is not.
bool fixtureTypesKeyComplete(FixTemplateKey const& key)
{
    return key.manufacturerId != 0xFFFF && key.familyId != 0xFF && key.productId != 0xFF;
}

// A plain fixture, or a row whose class cannot be read.
bool fixtureTypesIsPlainFixture(QModelIndex const& index)
{
    QVariant value = index.data(LibraryModelRoles::fixtureClassRole);
    if (value.userType() == qMetaTypeId<FixtureClass>())
        return value.value<FixtureClass>() == FixtureClass::Fixture;
    // Conversion is the fallback for a class stored as a plain number, where 0 counts as the plain
    // fixture.
    if (!value.isValid() || !value.convert(QMetaType::Int))
        return true;
    return value.toInt() == 0;
}

} // namespace

FixtureTypesWidgetDelegate::FixtureTypesWidgetDelegate(AddFixtureProxyModel& proxy, PickCallback const& onPick,
                                                       QObject* parent)
    : QObject(parent)
    , m_proxy(&proxy)
    , m_onPick(onPick)
{
    Q_ASSERT(m_onPick);
    m_usedToggle = new QAction(this);
    m_usedToggle->setCheckable(true);
    connect(m_usedToggle, &QAction::toggled, this, &FixtureTypesWidgetDelegate::setOnlyUsedVisible);
    m_onlineToggle = new QAction(this);
    m_onlineToggle->setCheckable(true);
    connect(m_onlineToggle, &QAction::toggled, this, &FixtureTypesWidgetDelegate::setOnlyOnlineVisible);
    m_supportedToggle = new QAction(this);
    m_supportedToggle->setCheckable(true);
    connect(m_supportedToggle, &QAction::toggled, this, [this](bool on) {
        m_proxy->setOnlySupportedVisible(on);
        selectFromKey(m_currentKey);
    });

    m_searchField = new SearchField;
    m_searchField->setObjectName(QStringLiteral("fixtureTypesSearchField"));
    connect(m_searchField, &QLineEdit::textChanged, this, &FixtureTypesWidgetDelegate::onSearchTextChanged);

    m_treeView = new QTreeView;
    m_treeView->setObjectName(QStringLiteral("fixtureTypesTree"));
    QPalette palette = m_treeView->palette();
    // Setting all three groups keeps the colours when the window loses focus or the tree is
    // disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::Text, Qt::white);
    }
    m_treeView->setPalette(palette);
    m_treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_treeView->setMinimumHeight(150);
    // Setting a model gives the tree a new selection model, the one initialise() connects to.
    // Setting another model later would need initialise() again. The column width below also needs
    // the model, as the header has no columns before.
    m_treeView->setModel(m_proxy);
    m_treeView->header()->resizeSection(0, static_cast<int>(Gorvik::dpiScaled(200)));
    // Connected here and not in initialise(), so the user's expanded rows are remembered while the
    // delegate is disabled too.
    connect(m_treeView, &QTreeView::collapsed, this, &FixtureTypesWidgetDelegate::clearExpandedIndex);
    connect(m_treeView, &QTreeView::expanded, this, &FixtureTypesWidgetDelegate::cacheExpandedIndex);

    m_modelChangedTimer = new QTimer(this);
    m_modelChangedTimer->setSingleShot(true);
    // Fires once control is back in the event loop, so 200 row signals from one rebuild lead to
    // one onModelChanged().
    m_modelChangedTimer->setInterval(0);
    connect(m_modelChangedTimer, &QTimer::timeout, this, &FixtureTypesWidgetDelegate::onModelChanged);
}

// The field and the tree go with the delegate unless a layout adopted them.
FixtureTypesWidgetDelegate::~FixtureTypesWidgetDelegate()
{
    disable();
    if (m_treeView && !m_treeView->parent())
        delete m_treeView;
    if (m_searchField && !m_searchField->parent())
        delete m_searchField;
}

void FixtureTypesWidgetDelegate::initialise()
{
    // Drops earlier connections first, so calling this twice does not report picks twice.
    disable();
    auto restart = [this] { startModelChangedTimer(); };
    m_connections.push_back(connect(m_proxy, &QAbstractItemModel::modelReset, this, restart));
    m_connections.push_back(connect(m_proxy, &QAbstractItemModel::rowsInserted, this, restart));
    m_connections.push_back(connect(m_proxy, &QAbstractItemModel::rowsMoved, this, restart));
    m_connections.push_back(connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, restart));
    m_connections.push_back(connect(m_proxy, &QAbstractItemModel::layoutChanged, this, restart));
    m_connections.push_back(connect(m_treeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                    &FixtureTypesWidgetDelegate::fixtureSelectionChanged));
    // Runs at once rather than through the timer, so the selection is in place on return. The
    // callback may therefore run before this method ends.
    onModelChanged();
}

void FixtureTypesWidgetDelegate::disable()
{
    for (QMetaObject::Connection const& connection : m_connections)
        disconnect(connection);
    // An empty list is also what makes isInitialised() false.
    m_connections.clear();
    if (m_modelChangedTimer)
        m_modelChangedTimer->stop();
}

void FixtureTypesWidgetDelegate::startModelChangedTimer()
{
    if (!m_modelChangedTimer->isActive())
        m_modelChangedTimer->start();
}

void FixtureTypesWidgetDelegate::setOnlyUsedVisible(bool on)
{
    m_proxy->setOnlyUsedVisible(on);
    // Selects nothing while the filter hides the current type. The filter does not clear the key,
    // so the row is selected again once it is let through, unless another key was set meanwhile.
    selectFromKey(m_currentKey);
}

void FixtureTypesWidgetDelegate::setOnlyOnlineVisible(bool on)
{
    m_proxy->setOnlyOnlineVisible(on);
    selectFromKey(m_currentKey);
}

void FixtureTypesWidgetDelegate::onSearchTextChanged(QString const& text)
{
    m_proxy->setNameFilter(text);
    selectFromKey(m_currentKey);
}

void FixtureTypesWidgetDelegate::setCurrentFixtureTemplateKey(FixTemplateKey const& key)
{
    // Ends the circle that arises when the callback passes a picked key back: selecting the row
    // reports the key, and the equal key stops here. For that the key is stored before the row is
    // selected.
    if (key == m_currentKey)
        return;
    m_currentKey = key;
    selectFromKey(key);
}

QModelIndex FixtureTypesWidgetDelegate::indexForKey(FixTemplateKey const& key) const
{
    FixtureLibrary* const library = FixtureLibrary::pInstance.get();
    FixtureLibraryModel* const model = library ? library->model() : nullptr;
    // Guards the mapping below, which accepts indexes of the proxy's own source model only.
    if (!model || m_proxy->sourceModel() != model)
        return QModelIndex();
    return m_proxy->mapFromSource(model->indexForKey(key, 0));
}

void FixtureTypesWidgetDelegate::selectFromKey(FixTemplateKey const& key)
{
    QModelIndex const index = indexForKey(key);
    if (!index.isValid())
        return;
    m_treeView->setCurrentIndex(index);
    QModelIndex const parent = index.parent();
    // Opening the parent here also records it as expanded, except while onModelChanged() is
    // restoring.
    if (parent.isValid() && !m_treeView->isExpanded(parent))
        m_treeView->expand(parent);
    m_treeView->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void FixtureTypesWidgetDelegate::fixtureSelectionChanged(QItemSelection const& selected, QItemSelection const&)
{
    if (selected.isEmpty())
        return;
    // Can be empty even for a non-empty selection, because it leaves out items that are disabled
    // or not selectable.
    QModelIndexList const indexes = selected.indexes();
    if (indexes.isEmpty())
        return;
    QModelIndex const first = indexes.first();
    // Top rows group the types and are not types themselves, so selecting one reports nothing.
    if (!first.parent().isValid())
        return;
    m_onPick(fixtureTypesKeyOf(first));
}

void FixtureTypesWidgetDelegate::clearExpandedIndex(QModelIndex const& index)
{
    if (index.parent().isValid() || m_restoring)
        return;
    m_expandedKeys.erase(fixtureTypesKeyOf(index));
}

void FixtureTypesWidgetDelegate::cacheExpandedIndex(QModelIndex const& index)
{
    if (index.parent().isValid() || m_restoring)
        return;
    // Keys are kept instead of indexes because a model reset makes indexes invalid.
    m_expandedKeys.insert(fixtureTypesKeyOf(index));
}

void FixtureTypesWidgetDelegate::onModelChanged()
{
    if (!HalcyteOperations::getFixtureTemplate(m_currentKey)) {
        FixTemplateKey candidate;
        // The search goes through the proxy, so a type hidden by the filter cannot become the
        // replacement.
        int const tops = m_proxy->rowCount();
        for (int top = 0; top < tops; ++top) {
            QModelIndex const group = m_proxy->index(top, 0);
            int const rows = m_proxy->rowCount(group);
            for (int row = 0; row < rows; ++row) {
                QModelIndex const type = m_proxy->index(row, 0, group);
                // Each group offers its first plain fixture. If group 0 has none and group 1 has
                // one with a complete key in row 2, rows 0 and 1 are passed over and the search
                // ends there.
                if (fixtureTypesIsPlainFixture(type)) {
                    candidate = fixtureTypesKeyOf(type);
                    break;
                }
            }
            if (fixtureTypesKeyComplete(candidate))
                break;
        }
        if (candidate != m_currentKey) {
            m_currentKey = candidate;
            selectFromKey(candidate);
        }
        // Reported even when the key did not change, for instance when the tree is empty and the
        // key is still unset.
        m_onPick(candidate);
    }
    // Keeps the expand and collapse slots from changing the remembered set while the loop walks
    // it.
    m_restoring = true;
    for (FixTemplateKey const& key : m_expandedKeys) {
        QModelIndex const index = indexForKey(key);
        if (index.isValid() && !m_treeView->isExpanded(index))
            m_treeView->expand(index);
    }
    // Still under the flag, so opening the current type's group does not count as the user's
    // doing.
    selectFromKey(m_currentKey);
    m_restoring = false;
}

// The toggles have no text until this first runs. The table's macros only mark the strings for
// translation; tr() looks them up on each call, so a new language takes effect.
void FixtureTypesWidgetDelegate::retranslate()
{
    struct Toggle {
        QAction* action;
        char const* text;
        char const* tip;
    };
    Toggle const toggles[] = {
        {m_usedToggle, QT_TR_NOOP("Used"), QT_TR_NOOP("Only show used fixture types")},
        {m_onlineToggle, QT_TR_NOOP("Online"), QT_TR_NOOP("Only show online fixture types")},
        {m_supportedToggle, QT_TR_NOOP("Supported"), QT_TR_NOOP("Only show supported fixture types")},
    };
    for (Toggle const& toggle : toggles) {
        toggle.action->setText(tr(toggle.text));
        toggle.action->setToolTip(tr(toggle.tip));
        toggle.action->setStatusTip(tr(toggle.tip));
    }
}
