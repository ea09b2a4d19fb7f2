#pragma once

#include <QChar>
#include <QString>

// A fixed-point number's text without the trailing zeros of its fraction,
// and without the decimal point when no fractional digit remains: "12.50"
// reads "12.5" and "3.00" reads "3". Text without the point is returned as
// it is, so whole numbers keep their zeros.
inline QString trimmedDecimalText(QString text, QChar decimalPoint)
{
    if (!text.contains(decimalPoint))
        return text;
    int end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    if (end > 0 && text.at(end - 1) == decimalPoint)
        --end;
    text.truncate(end);
    return text;
}
