/*
 * Turns a StatusFormTable into widgets and keeps maps that lead from property ids and object names
 * to them. setupForm must run first: it fills the maps that retranslateForm and the lookups read.
 * Those maps point into the table, so the table must outlive the form and its vectors must not
 * change. Each value label carries a property that says whether it still shows its default text;
 * once markValueShown clears it, retranslateForm leaves that text alone.
 */
#include "status_form_ui.h"

#include <widgets/property_view/settings_header_label.h>
#include <widgets/style/halcyte_style.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVariant>

namespace {

// Set on a value label while it shows its default text.
char const* const statusFormDefaultProperty = "status_default";

QGridLayout* statusFormGrid(QWidget* owner, char const* name)
{
    // Passing the owner installs the grid as its layout, and a widget can have only one, so this
    // is called once for each owner.
    auto* const grid = new QGridLayout(owner);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

QByteArray statusFormLabelName(StatusFormRow const& row)
{
    if (row.labelName)
        return QByteArray(row.labelName);
    // "uptimeDisplay" gives "uptimeLabel": the 7 characters of "Display" are cut before "Label" is
    // added. A name without that ending just gets "Label" appended.
    QByteArray name(row.displayName);
    if (name.endsWith("Display"))
        name.chop(7);
    return name + "Label";
}

} // namespace

void StatusFormUi::setupForm(QWidget* form, StatusFormTable const& table)
{
    m_table = &table;
    form->setObjectName(QString::fromLatin1(table.context));
    form->resize(900, 700);
    gridLayout = statusFormGrid(form, "gridLayout");
    widget_ = new QWidget(form);
    widget_->setObjectName(QStringLiteral("widget"));
    widget_2 = new QWidget(form);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    gridLayout->addWidget(widget_, 0, 0, Qt::AlignTop);
    gridLayout->addWidget(widget_2, 0, 1, Qt::AlignTop);
    QGridLayout* const columns[2] = {statusFormGrid(widget_, "gridLayout_2"), statusFormGrid(widget_2, "gridLayout_4")};
    m_named.emplace("widget", widget_);
    m_named.emplace("widget_2", widget_2);

    // The next free grid row of each column. A first group with three rows puts its heading in row
    // 0 and its rows in 1 to 3; the next group in that column then gets a spacer in row 4 and its
    // heading in row 5.
    int nextRow[2] = {0, 0};
    int header = 0;
    for (StatusFormGroup const& group : table.groups) {
        // Any column number other than 0 lands on the right, which keeps the index within the
        // two-element arrays.
        int const column = group.column == 0 ? 0 : 1;
        QGridLayout* const columnGrid = columns[column];
        if (nextRow[column] > 0)
            columnGrid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), nextRow[column]++, 0);
        QWidget* owner = column == 0 ? widget_ : widget_2;
        QGridLayout* grid = columnGrid;
        int line = nextRow[column];
        // A container takes a single row of the column grid, and the group's own lines count from
        // 0 in the grid inside it. Hiding the container thus hides the heading and all the rows at
        // once.
        if (group.containerName) {
            owner = new QWidget(owner);
            owner->setObjectName(QString::fromLatin1(group.containerName));
            m_named.emplace(group.containerName, owner);
            columnGrid->addWidget(owner, nextRow[column]++, 0, 1, 2);
            grid = statusFormGrid(owner, group.containerLayoutName ? group.containerLayoutName : "gridLayout_3");
            line = 0;
        }
        auto* const heading = new SettingsHeaderLabel(owner);
        heading->setObjectName(QStringLiteral("header_%1").arg(++header));
        m_headers.emplace(heading, &group);
        grid->addWidget(heading, line++, 0, 1, 2);
        for (StatusFormRow const& row : group.rows) {
            auto* const name = new QLabel(owner);
            QByteArray const labelName = statusFormLabelName(row);
            name->setObjectName(QString::fromLatin1(labelName));
            name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_nameLabels.emplace(name, &row);
            m_named.emplace(labelName, name);
            auto* const value = new QLabel(owner);
            value->setObjectName(QString::fromLatin1(row.displayName));
            value->setProperty(HalcyteStyle::LabelStyleProperty, 2);
            value->setProperty(statusFormDefaultProperty, true);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            value->setText(row.translatableDefault ? QCoreApplication::translate(table.context, row.defaultText)
                                                   : QString::fromUtf8(row.defaultText));
            m_named.emplace(row.displayName, value);
            // Rows with a negative id get no entry here and can be reached by object name only.
            // Both ids of a storage row lead to the same label, so a change of either one redraws
            // it.
            if (row.id >= 0) {
                m_displays[row.id] = value;
                m_rows[row.id] = &row;
            }
            if (row.secondId >= 0) {
                m_displays[row.secondId] = value;
                m_rows[row.secondId] = &row;
            }
            grid->addWidget(name, line, 0);
            grid->addWidget(value, line++, 1);
        }
        // A contained group already advanced the column by its one row, and its line counts rows
        // of the inner grid, so it must not be copied back.
        if (!group.containerName)
            nextRow[column] = line;
    }
    for (QGridLayout* const columnGrid : columns)
        columnGrid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding),
                            columnGrid->rowCount(), 0);
    // Headings and name labels have no text until this call, which relies on the maps filled
    // above.
    retranslateForm(form);
}

void StatusFormUi::retranslateForm(QWidget* form)
{
    char const* const context = m_table->context;
    form->setWindowTitle(QCoreApplication::translate(context, "Form"));
    for (auto const& [heading, group] : m_headers)
        heading->setText(QCoreApplication::translate(context, group->title));
    for (auto const& [label, row] : m_nameLabels) {
        label->setText(QCoreApplication::translate(context, row->label));
        // Other defaults are the same in each language and keep the text that setupForm gave them.
        if (!row->translatableDefault)
            continue;
        // Looked up by name, not by id, because a row without an id is missing from m_displays.
        auto const found = m_named.find(QByteArray(row->displayName));
        auto* const value = found == m_named.end() ? nullptr : qobject_cast<QLabel*>(found->second);
        // A value that arrived is the model's to re-text.
        if (value && value->property(statusFormDefaultProperty).toBool())
            value->setText(QCoreApplication::translate(context, row->defaultText));
    }
}

void StatusFormUi::markValueShown(QLabel* display)
{
    if (display)
        display->setProperty(statusFormDefaultProperty, false);
}

QLabel* StatusFormUi::display(int id) const
{
    auto const found = m_displays.find(id);
    return found == m_displays.end() ? nullptr : found->second;
}

StatusFormRow const* StatusFormUi::row(int id) const
{
    auto const found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : found->second;
}

QWidget* StatusFormUi::widget(char const* name) const
{
    auto const found = m_named.find(QByteArray(name));
    return found == m_named.end() ? nullptr : found->second;
}
