#pragma once

// Reads comma-separated text by RFC 4180, as the exports write it: quoted
// fields may hold commas, doubled quotes and line breaks, and every record
// ends with a line feed. Header only.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace QvTest {

inline std::vector<QStringList> readRfc4180(QString const& text)
{
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        QChar const c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            record << field;
            field.clear();
            records.push_back(record);
            record.clear();
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.isEmpty() && record.isEmpty()) << "the last record ends with a line feed";
    return records;
}

} // namespace QvTest
