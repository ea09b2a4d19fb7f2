#pragma once

#include <QDialog>

#include <utility>
#include <vector>

class QTableWidget;

// Lists the files of a batch that failed, one row each with its error text,
// after the batch has finished; the caller runs it with exec(). Declares no
// meta-object of its own, so its texts are translated as "QDialog".
class ErrorDialog : public QDialog
{
public:
    // Pairs of (file name, error text).
    explicit ErrorDialog(std::vector<std::pair<QString, QString>> const& errors);
    ~ErrorDialog() override;

    QTableWidget* table() const { return m_table; }

private:
    QTableWidget* m_table;
};
