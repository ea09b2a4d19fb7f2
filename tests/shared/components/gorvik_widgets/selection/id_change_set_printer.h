#pragma once

#include <gorvik_widgets/selection/id_change_set.h>

#include <QString>
#include <QStringList>

// "array:id,id;array:id" with arrays and ids ascending; an array present
// without ids shows as "array:".
inline QString idChangeSetText(IdChangeSet const& set)
{
    QStringList arrays;
    for (auto const& [arrayId, ids] : set.arrays()) {
        QStringList numbers;
        for (std::size_t id : make_bitvector_range(ids))
            numbers << QString::number(id);
        arrays << QStringLiteral("%1:%2").arg(arrayId).arg(numbers.join(QLatin1Char(',')));
    }
    return arrays.join(QLatin1Char(';'));
}
