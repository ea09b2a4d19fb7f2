/*
 * Fills a header's context menu with check items and applies their ticks to the header's sections.
 * A menu request reaches showAt through the header's signal; showAt refreshes or rebuilds the
 * actions and then runs the menu. A triggered action comes back through the shared action group,
 * carrying its section number as data.
 */
#include "gorvik_widgets/views/header_column_menu.h"

#include <QAbstractItemModel>
#include <QActionGroup>
#include <QHeaderView>
#include <QSignalBlocker>

HeaderColumnMenu::HeaderColumnMenu(QHeaderView* header)
    : QMenu(header), m_header(header), m_group(new QActionGroup(this))
{
    // Action groups are exclusive by default, which would let only one column be ticked.
    m_group->setExclusive(false);
    connect(m_group, &QActionGroup::triggered, this, &HeaderColumnMenu::toggleColumnVisible);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, &HeaderColumnMenu::showAt);
}

void HeaderColumnMenu::showAt(QPoint const& pos)
{
    if (m_header->model() == m_model)
        refreshActions();
    else
        rebuildActions();
    exec(m_header->mapToGlobal(pos));
}

void HeaderColumnMenu::rebuildActions()
{
    QAbstractItemModel* const model = m_header->model();
    if (model == m_model)
        return;
    // actions() returns a copy of the list, so removing actions from the menu does not disturb the
    // loop.
    for (QAction* action : actions()) {
        removeAction(action);
        m_group->removeAction(action);
        delete action;
    }
    m_model = model;
    if (!model)
        return;
    for (int i = 0; i < model->columnCount(); ++i) {
        auto* action = new QAction(model->headerData(i, m_header->orientation(), Qt::DisplayRole).toString(), this);
        action->setData(i);
        action->setCheckable(true);
        action->setChecked(!m_header->isSectionHidden(i));
        addAction(action);
        m_group->addAction(action);
    }
}

void HeaderColumnMenu::refreshActions()
{
    if (!m_model)
        return;
    for (QAction* action : actions()) {
        int const section = action->data().toInt();
        action->setChecked(!m_header->isSectionHidden(section));
        action->setText(m_model->headerData(section, m_header->orientation(), Qt::DisplayRole).toString());
    }
}

void HeaderColumnMenu::toggleColumnVisible(QAction* action)
{
    // The check has already flipped when the signal arrives, so it holds the wanted state. With 5
    // sections and 4 hidden, 5 == 4 + 1: unticking the last one is refused and its tick put back.
    bool const show = action->isChecked();
    if (!show && m_header->count() == m_header->hiddenSectionCount() + 1) {
        QSignalBlocker blocker(action);
        action->setChecked(true);
        return;
    }
    m_header->setSectionHidden(action->data().toInt(), !show);
}
