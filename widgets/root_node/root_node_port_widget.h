#pragma once

#include <QWidget>

class QItemSelectionModel;
class QLabel;
class QListView;
class RootNodeSubDevicesModel;

// One port of the root-node configuration dialog: a bold title over the list
// of the port's devices, drawn as a blue tile while it is the current port
// and as a blue outline otherwise. A press anywhere but in the list reports
// clicked(); a double click selects every device of the port.
class RootNodePortWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RootNodePortWidget(QWidget* parent = nullptr);
    ~RootNodePortWidget() override;

    void setTitle(QString const& title);
    void setModel(RootNodeSubDevicesModel* model, QItemSelectionModel* selection);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QListView* listView() const { return m_list; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QLabel* m_title;
    QListView* m_list;
    bool m_selected = false;
};
