#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// The attribute list of one service, by name, with its text form: a
// comma-separated run of "(name=value)" entries and bare keyword names, with
// reserved characters escaped as "\XX" (UTF-8 bytes in hex). Values read
// from text are bool, int or text; an attribute with several values is a
// list of them, a keyword an empty list. A value type.
class SLPServiceAttributes
{
public:
    // An invalid value removes the name.
    void setAttribute(QString const& name, QVariant const& value);
    // Invalid when the name is absent.
    QVariant getValue(QString const& name) const;
    bool contains(QString const& name) const { return m_values.contains(name); }
    // The value as text, as the list wrote it (escapes decoded; several
    // values joined by commas; empty for a keyword), whatever kind it was
    // read as: "0012" stays "0012", and a number too large for 32 bits,
    // which the values leave out, is kept. A value set in code gives its
    // text form. Null when the list holds no such name.
    QString text(QString const& name) const { return m_texts.value(name); }
    bool isEmpty() const { return m_values.isEmpty(); }
    int size() const { return m_values.size(); }
    QMap<QString, QVariant> const& values() const { return m_values; }

    // Entries in name order; byte-array values are left out, a list is
    // written as the attribute's values (an empty one as a keyword), and
    // text keeps its kind (text that would read as a number or bool has its
    // first character escaped).
    QString toString() const;
    // Replaces the whole list with the entries found in the text; text that
    // does not form an entry is skipped, a number too large for 32 bits is
    // dropped (with its entry when it was the only value), and an empty value
    // ("(name=)") is empty text; every entry keeps its written text.
    void fromString(QString const& text);

    // The values compared; the written texts keep a list's own spelling
    // ("007" is the value 7), which writing the list again need not keep.
    bool operator==(SLPServiceAttributes const& o) const { return m_values == o.m_values; }
    bool operator!=(SLPServiceAttributes const& o) const { return !(*this == o); }

private:
    QMap<QString, QVariant> m_values;
    QMap<QString, QString> m_texts;
};
