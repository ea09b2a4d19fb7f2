#pragma once

#include "widget_array.h"

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QPointer>

// A widget array that mirrors the top rows of a flat item model like a view:
// one widget per row, in row order. A reset rebuilds the count, inserted and
// removed rows add and drop widgets at the same positions, changed rows are
// read again, moved rows and layout changes (sorts) read every row again; a
// subclass reads a row into its widget in updateButton(). The
// model is not owned; one that is destroyed leaves the widgets as they are.
// Only resets change the array's visibility (see WidgetArray). GUI thread
// only.
template <class Widget, class Layout, class Base>
class ItemModelWidgetArray : public WidgetArray<Widget, Layout, Base>
{
public:
    using WidgetArray<Widget, Layout, Base>::WidgetArray;

    QAbstractItemModel* model() const { return m_model; }

    // Follows model from now on and rebuilds the widgets from it; the same
    // model again does nothing, and a null one keeps the widgets.
    void setModel(QAbstractItemModel* model)
    {
        if (model == m_model)
            return;
        if (m_model)
            QObject::disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        QObject::connect(model, &QAbstractItemModel::modelReset, this, [this] { reset(); });
        QObject::connect(model, &QAbstractItemModel::dataChanged, this,
                         [this](QModelIndex const& topLeft, QModelIndex const& bottomRight) {
                             updateButtons(topLeft, bottomRight);
                         });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, this,
                         [this](QModelIndex const& parent, int first, int last) {
                             insertButtons(parent, first, last);
                         });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, this,
                         [this](QModelIndex const& parent, int first, int last) {
                             removeButtons(parent, first, last);
                         });
        QObject::connect(model, &QAbstractItemModel::rowsMoved, this, [this] { reset(); });
        QObject::connect(model, &QAbstractItemModel::layoutChanged, this, [this] { reset(); });
        reset();
    }

    // One widget per row of the model (none without one), each read anew.
    void reset()
    {
        int const rows = m_model ? m_model->rowCount() : 0;
        this->resize(unsigned(rows > 0 ? rows : 0));
        for (int row = 0; row < rows; ++row)
            updateButton(m_model->index(row, 0));
    }

    void updateButtons(QModelIndex const& topLeft, QModelIndex const& bottomRight)
    {
        updateRows(topLeft.row(), bottomRight.row());
    }

    void insertButtons(QModelIndex const& parent, int first, int last)
    {
        Q_UNUSED(parent)
        // Rows beyond the buttons mean the array has lost step with the model.
        if (first > this->widgetCount()) {
            reset();
            return;
        }
        this->insertWidgets(first, last - first + 1);
        updateRows(first, last);
    }

    void removeButtons(QModelIndex const& parent, int first, int last)
    {
        Q_UNUSED(parent)
        this->removeWidgets(first, last);
    }

protected:
    // Shows the row of index in the widget at that row; nothing when the row
    // has no widget.
    virtual void updateButton(QModelIndex const& index) = 0;

    Widget* widgetForRow(QModelIndex const& index) const
    {
        return index.isValid() ? this->widget(index.row()) : nullptr;
    }

private:
    void updateRows(int first, int last)
    {
        if (!m_model)
            return;
        for (int row = first; row <= last; ++row)
            updateButton(m_model->index(row, 0));
    }

    QPointer<QAbstractItemModel> m_model;
};
