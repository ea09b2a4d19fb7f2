/*
 * Finds the widest label column among several grid layouts and gives all of them that width as a
 * minimum; measure has to run before apply, because it first clears the minimum that an earlier
 * apply left.
 */
#include "label_column_width.h"

#include <QGridLayout>
#include <QLayoutItem>

#include <algorithm>

namespace LabelColumnWidth {

int measure(std::initializer_list<QGridLayout*> grids)
{
    int width = 0;
    for (QGridLayout* const grid : grids) {
        // A minimum left in place would be measured again, so the column could grow but never
        // shrink when a translation gets shorter.
        grid->setColumnMinimumWidth(0, 0);
        grid->update();
        grid->activate();
        width = std::max(width, grid->cellRect(0, 0).width());
        // Groups spanning both columns are no labels.
        for (int index = 0; index < grid->count(); ++index) {
            int row = 0;
            int column = 0;
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            if (column == 0 && columnSpan == 1)
                width = std::max(width, grid->itemAt(index)->sizeHint().width());
        }
    }
    return width;
}

void apply(std::initializer_list<QGridLayout*> grids, int width)
{
    for (QGridLayout* const grid : grids)
        grid->setColumnMinimumWidth(0, width);
}

} // namespace LabelColumnWidth
