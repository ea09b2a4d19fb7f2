#pragma once

#include <QGridLayout>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <climits>

// A grid that keeps an ordered list of widgets and flows them into rows of
// at most a given number of columns (one row at first).
class FlowingGridLayout : public QGridLayout
{
    Q_OBJECT

public:
    explicit FlowingGridLayout(QWidget* parent = nullptr);

    // At least 1; the widgets flow again.
    void setMaxColumns(int columns);
    int maxColumns() const { return m_maxColumns; }
    // Inserts before the widget at index; an index past the end (or a
    // negative one) appends.
    void insertWidget(int index, QWidget* widget);
    // Puts every listed widget back in order, dropping deleted ones.
    void doLayout();

private:
    int m_maxColumns = INT_MAX;
    QList<QPointer<QWidget>> m_widgets;
};
