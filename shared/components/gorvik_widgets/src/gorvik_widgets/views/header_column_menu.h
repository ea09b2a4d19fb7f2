#pragma once

#include <QMenu>

class QAbstractItemModel;
class QActionGroup;
class QHeaderView;

// The context menu of a header: one check item per column of the header's
// model, showing and hiding the columns. The last visible column stays.
class HeaderColumnMenu : public QMenu
{
public:
    explicit HeaderColumnMenu(QHeaderView* header);

    void showAt(QPoint const& pos);
    // Builds one action per column when the header's model is a new one.
    void rebuildActions();
    // Reads the actions' checks and texts from the header again.
    void refreshActions();
    void toggleColumnVisible(QAction* action);

private:
    QHeaderView* m_header;
    QAbstractItemModel* m_model = nullptr;
    QActionGroup* m_group;
};
