/*
 * Fills a two-column table once, in the constructor, and places it above a button that closes the
 * dialog through accept(). The strings are copied into table items, so the vector is not needed
 * after construction.
 */
#include "error_dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QVBoxLayout>

ErrorDialog::ErrorDialog(std::vector<std::pair<QString, QString>> const& errors)
    : QDialog(nullptr)
    , m_table(new QTableWidget(int(errors.size()), 2))
{
    auto* const layout = new QVBoxLayout;
    setLayout(layout);

    int row = 0;
    // The table was created with one row per pair, so row stays within its range, and setItem()
    // hands the new items to the table. An empty vector gives a table with headings and no rows.
    for (auto const& [fileName, error] : errors) {
        m_table->setItem(row, 0, new QTableWidgetItem(fileName));
        m_table->setItem(row, 1, new QTableWidgetItem(error));
        ++row;
    }
    auto* const fileHeader = new QTableWidgetItem(tr("Filename"));
    fileHeader->setData(Qt::TextAlignmentRole, int(Qt::AlignLeft));
    auto* const errorHeader = new QTableWidgetItem(tr("Error"));
    errorHeader->setData(Qt::TextAlignmentRole, int(Qt::AlignLeft));
    m_table->setHorizontalHeaderItem(0, fileHeader);
    m_table->setHorizontalHeaderItem(1, errorHeader);

    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_table->verticalHeader()->hide();
    // Measures the cells as they are now, so it has to come after the items and headings are set.
    m_table->resizeColumnsToContents();
    m_table->resizeRowsToContents();

    auto* const dismiss = new QPushButton(tr("Dismiss"));
    dismiss->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(dismiss, &QPushButton::clicked, this, &QDialog::accept);

    layout->addWidget(m_table, 0);
    layout->addWidget(dismiss, 0, Qt::AlignRight);
    setWindowTitle(tr("Errors"));
}

ErrorDialog::~ErrorDialog() = default;
