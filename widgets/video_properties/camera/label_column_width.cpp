#include "label_column_width.h"

#include <QGridLayout>
#include <QLayoutItem>

#include <algorithm>

namespace LabelColumnWidth {

int measure(std::initializer_list<QGridLayout*> grids)
{
    int width = 0;
    for (QGridLayout* const grid : grids) {
        grid->setColumnMinimumWidth(0, 0);
        grid->update();
        grid->activate();
        width = std::max(width, grid->cellRect(0, 0).width());
        for (int row = 0; row < grid->rowCount(); ++row)
            if (QLayoutItem* const item = grid->itemAtPosition(row, 0))
                width = std::max(width, item->sizeHint().width());
    }
    return width;
}

void apply(std::initializer_list<QGridLayout*> grids, int width)
{
    for (QGridLayout* const grid : grids)
        grid->setColumnMinimumWidth(0, width);
}

} // namespace LabelColumnWidth
