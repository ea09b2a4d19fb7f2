#pragma once

#include <QTableView>

class QAbstractItemModel;

// The read-only table of the application log on the start page and in the
// main widget: one plain row per entry (through the log filter model), white
// text on the page's own background, no headers and no grid. It never owns
// its model. GUI thread only.
class LogView : public QTableView
{
public:
    LogView(QAbstractItemModel* model, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Rows one line of the current font high.
    void applyRowHeight();
};
