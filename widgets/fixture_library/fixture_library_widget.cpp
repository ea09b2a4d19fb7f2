/*
 * Shows the filtered library tree and, below it, a combo for the source pack of the selected
 * types. A selection change runs refreshFirmwareList, which rebuilds both m_selectedKeys and the
 * combo; picking an entry then applies it to those stored keys and refreshes again. Collapsing and
 * expanding is recorded by manufacturer id, so that onEndResetModel can put it back once a reset
 * has replaced the model's indexes.
 */
#include "fixture_library_widget.h"

#include "fixture_lib_delegate.h"
#include "fixture_library_filter_model.h"
#include "fixture_library_keys.h"

#include <fixture_library/fixture_library.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTreeView>

FixtureLibraryWidget::FixtureLibraryWidget(FixtureLibrary& library, QWidget* parent, ProgressHandler* handler)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_library(library)
    , m_filter(new FixtureLibraryFilterModel(library, this))
    , m_handler(handler ? handler : &m_ownHandler)
    , m_tree(new QTreeView(this))
    , m_label(new QLabel(this))
    , m_packsCombo(new QComboBox(this))
{
    setObjectName(QStringLiteral("FixtureLibraryWidget"));
    resize(745, 514);
    m_tree->setObjectName(QStringLiteral("fixtureTree"));
    m_tree->header()->setStretchLastSection(false);
    m_label->setObjectName(QStringLiteral("label"));
    m_packsCombo->setObjectName(QStringLiteral("packsCombo"));
    m_packsCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* const grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(m_tree, 0, 0);
    auto* const row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addWidget(m_label);
    row->addWidget(m_packsCombo);
    row->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(row, 1, 0);

    // The model has to be set before the connections below, because setModel gives the view a new
    // selection model.
    m_tree->setModel(m_filter);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setItemDelegate(new FixtureLibDelegate(library, m_tree, m_handler));
    m_tree->setIconSize(QSize(0, 0));
    m_tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->expandAll();

    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FixtureLibraryWidget::refreshFirmwareList);
    connect(m_tree, &QTreeView::collapsed, this, &FixtureLibraryWidget::onCollapsed);
    connect(m_tree, &QTreeView::expanded, this, &FixtureLibraryWidget::onExpanded);
    // activated comes only from the user's choice, not from setCurrentIndex, so rebuilding the
    // combo does not write a pack preference.
    connect(m_packsCombo, QOverload<int>::of(&QComboBox::activated), this,
            &FixtureLibraryWidget::setCurrentFirmwareVersion);
    // Queued, so that the tree has finished its own handling of the reset before its rows are
    // expanded or collapsed.
    connect(m_filter, &QAbstractItemModel::modelReset, this, &FixtureLibraryWidget::onEndResetModel,
            Qt::QueuedConnection);
    retranslate();
}

FixtureLibraryWidget::~FixtureLibraryWidget() = default;

void FixtureLibraryWidget::setUnusedTypesHidden(bool hidden)
{
    if (!m_filter->setUnusedTypesHidden(hidden))
        return;
    // Rows let back in by the filter arrive collapsed, so the tree is opened again; an unchanged
    // flag returned above and leaves the tree alone.
    if (!hidden)
        m_tree->expandAll();
}

// Offers the packs that hold every selected type, by starting from all packs and intersecting.
// With packs A, B and C, one type in A and B and another in B and C, only B is left and the combo
// is disabled, as there is nothing to choose. A type selected in several columns is met once per
// cell, which changes neither the intersection nor the winner.
void FixtureLibraryWidget::refreshFirmwareList()
{
    std::set<FixturePack::Id> candidates = m_library.allPackIds();
    FixturePack::Id winner = FixtureLibrary::nullPackId();
    bool seeded = false;
    bool nonSubdevice = false;
    m_selectedKeys.clear();
    for (QModelIndex const& index : m_tree->selectionModel()->selectedIndexes()) {
        FixTemplateKey const key = FixtureLibraryKeys::keyOf(index);
        if (!FixtureLibraryKeys::isTypeKey(key))
            continue;
        m_selectedKeys.insert(key);
        std::set<FixturePack::Id> const holding = m_library.availablePacks(key);
        for (auto it = candidates.begin(); it != candidates.end();) {
            if (holding.count(*it) == 0)
                it = candidates.erase(it);
            else
                ++it;
        }
        FixturePack::Id const typeWinner = m_library.getWinningPackId(key);
        // The first type of the selection seeds the common winner, also
        // when a manufacturer row comes before it.
        if (!seeded) {
            winner = typeWinner;
            seeded = true;
        } else if (!(winner == typeWinner)) {
            winner = FixtureLibrary::nullPackId();
        }
        if (!FixtureLibraryKeys::isSubdevice(index))
            nonSubdevice = true;
    }

    QSignalBlocker const blocker(m_packsCombo);
    m_packsCombo->clear();
    // This entry has to stay first and without data: setCurrentFirmwareVersion takes index 0 as
    // the wish to drop the preference.
    m_packsCombo->addItem(tr("Use pack priority"));
    FixtureLibraryKeys::addPackEntries(*m_packsCombo, m_library, candidates);
    // Adding the first entry makes it current, so -1 is set explicitly when the types have
    // different winners or none is selected, and the combo then shows no choice.
    int current = -1;
    if (candidates.count(winner) != 0)
        current = FixtureLibraryKeys::findPack(*m_packsCombo, winner);
    m_packsCombo->setCurrentIndex(current);
    m_packsCombo->setEnabled(nonSubdevice && candidates.size() >= 2);
}

// Works on the keys left by the last refreshFirmwareList, not on the tree's selection. The refresh
// at the end makes the combo show what the library now holds, also when nothing was changed.
void FixtureLibraryWidget::setCurrentFirmwareVersion(int index)
{
    if (index == 0) {
        m_library.unsetPreferredPack(m_selectedKeys, *m_handler);
    } else if (index > 0) {
        QVariant const data = m_packsCombo->itemData(index);
        if (data.canConvert<FixturePack::Id>())
            m_library.setPreferredPack(m_selectedKeys, data.value<FixturePack::Id>(), *m_handler);
    }
    refreshFirmwareList();
}

void FixtureLibraryWidget::onEndResetModel()
{
    // Without the blocker, expand and collapse would call onExpanded and onCollapsed and so edit
    // the very set being read here.
    QSignalBlocker const blocker(m_tree);
    int const rows = m_filter->rowCount();
    for (int row = 0; row < rows; ++row) {
        QModelIndex const index = m_filter->index(row, 0);
        if (m_collapsedManufacturers.count(FixtureLibraryKeys::keyOf(index).manufacturerId) != 0)
            m_tree->collapse(index);
        else
            m_tree->expand(index);
    }
}

void FixtureLibraryWidget::onCollapsed(QModelIndex const& index)
{
    m_collapsedManufacturers.insert(FixtureLibraryKeys::keyOf(index).manufacturerId);
}

void FixtureLibraryWidget::onExpanded(QModelIndex const& index)
{
    m_collapsedManufacturers.erase(FixtureLibraryKeys::keyOf(index).manufacturerId);
}

void FixtureLibraryWidget::retranslate()
{
    setWindowTitle(tr("Fixture Library"));
    m_label->setText(tr("Source pack"));
    m_packsCombo->setToolTip(tr("Select which source pack you want to use for the selected types"));
    refreshFirmwareList();
}
