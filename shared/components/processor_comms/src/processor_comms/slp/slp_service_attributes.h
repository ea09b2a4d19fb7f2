#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// The attribute list of one service, by name, with its text form: a
// comma-separated run of "(name=value)" entries, written and read raw (no
// escaping). Values read from text are bool, int or text. A value type.
class SLPServiceAttributes
{
public:
    // An invalid value removes the name.
    void setAttribute(QString const& name, QVariant const& value);
    // Invalid when the name is absent.
    QVariant getValue(QString const& name) const;
    bool contains(QString const& name) const { return m_values.contains(name); }
    bool isEmpty() const { return m_values.isEmpty(); }
    int size() const { return m_values.size(); }
    QMap<QString, QVariant> const& values() const { return m_values; }

    // Entries in name order; byte-array values are left out.
    QString toString() const;
    // Replaces the whole list with the entries found in the text; text that
    // does not form an entry is skipped, and a number too large for 32 bits
    // drops its entry.
    void fromString(QString const& text);

    bool operator==(SLPServiceAttributes const& o) const { return m_values == o.m_values; }
    bool operator!=(SLPServiceAttributes const& o) const { return !(*this == o); }

private:
    QMap<QString, QVariant> m_values;
};
