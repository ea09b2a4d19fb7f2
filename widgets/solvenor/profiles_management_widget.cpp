/*
 * Places the tree of profiled fixture types beside the profile table and lets the tree's selection
 * set the table's filter. setModels() connects the two views to their models, and from then on
 * each selection change runs updateFilter(), which reads the key of the selected item and hands it
 * to the table as a number.
 */
#include "profiles_management_widget.h"

#include "fix_template_key_number.h"
#include "profiled_types_model.h"

#include <gorvik_gui/dpi.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>

namespace Solvenor::Widgets {

ProfilesManagementWidget::ProfilesManagementWidget(OperationDelegate& delegate, ProfileTableWidget::Flags flags,
                                                   QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_title(new QLabel(this))
    , m_types(new DeselectableView<QTreeView>(this))
    , m_table(new ProfileTableWidget(delegate, flags, this))
{
    QFont font = m_title->font();
    font.setWeight(75);
    m_title->setFont(font);
    m_types->setSelectionMode(QAbstractItemView::SingleSelection);
    m_types->setMaximumWidth(int(Gorvik::dpiScaled(200)));
    m_types->header()->hide();
    connect(m_table, &ProfileTableWidget::cancelled, this, &ProfilesManagementWidget::cancelled);

    auto* const layout = new QGridLayout(this);
    layout->addWidget(m_title, 0, 0);
    layout->addWidget(m_types, 1, 0);
    // The table spans both rows, next to the title and the tree.
    layout->addWidget(m_table, 0, 1, 2, 1);
    retranslate();
}

ProfilesManagementWidget::~ProfilesManagementWidget() = default;

void ProfilesManagementWidget::setModels(Models::AvailableProfilesModel* profiles, Models::ProfiledTypesModel* types)
{
    m_table->setModel(profiles);
    m_types->setModel(types);
    // The selection model connected here comes with the tree's new model, so this must follow
    // setModel().
    connect(m_types->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ProfilesManagementWidget::updateFilter);
    // A newly set tree has no selection and sends no change for it, so an earlier filter is reset
    // here.
    m_table->setFilter(KeyNumbers::noType);
}

void ProfilesManagementWidget::updateFilter()
{
    QModelIndexList const selected = m_types->selectionModel() ? m_types->selectionModel()->selectedIndexes()
                                                               : QModelIndexList();
    // Stays in force when nothing is selected, or when the item yields no key because its entry
    // has gone.
    quint32 key = KeyNumbers::noType;
    if (!selected.isEmpty()) {
        QVariant const value = selected.first().data(Models::ProfiledTypesModel::keyRole);
        if (value.canConvert<FixTemplateKey>())
            key = KeyNumbers::fromKey(value.value<FixTemplateKey>());
    }
    // This also clears the table's selection, so a profile chosen under the old filter does not
    // stay selected.
    m_table->setFilter(key);
}

void ProfilesManagementWidget::retranslate()
{
    m_title->setText(tr("Fixture Type Filter"));
}

} // namespace Solvenor::Widgets
