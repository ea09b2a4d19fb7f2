#pragma once

#include <QItemSelectionModel>
#include <QMouseEvent>

namespace Solvenor::Widgets {

// A view on which a click on empty space, or a second click on a selected
// item, clears the selection.
template <class View>
class DeselectableView : public View
{
public:
    using View::View;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QModelIndex const index = View::indexAt(event->pos());
        bool const wasSelected = index.isValid() && View::selectionModel()
                                 && View::selectionModel()->isSelected(index);
        View::mousePressEvent(event);
        if ((!index.isValid() || wasSelected) && View::selectionModel())
            View::selectionModel()->clearSelection();
    }
};

} // namespace Solvenor::Widgets
