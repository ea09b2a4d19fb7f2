#pragma once

#include <QString>

namespace Gorvik {

// Orders texts ignoring letter case, so that names differing only in case
// are one key of an ordered container (the XML parser tables).
struct OrdererCaseInsensitive {
    bool operator()(QString const& a, QString const& b) const
    {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    }
};

} // namespace Gorvik
