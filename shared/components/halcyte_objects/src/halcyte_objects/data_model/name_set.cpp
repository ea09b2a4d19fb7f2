/*
 * Holds five name texts and streams them as bare strings in index order. Texts enter through two
 * paths: setEntry and the array constructor pass them through cleanString, while the single-name
 * constructor and load store them untouched.
 */
#include "name_set.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_nameSetFactory(NameSet::_getClassTag(), &createNameSet, &typeid(NameSet));

} // namespace

NameSet::NameSet(QString const& name)
{
    m_entries.fill(name);
}

NameSet::NameSet(std::array<QString, entryCount> const& names)
    : m_entries(names)
{
    for (QString& text : m_entries)
        cleanString(text);
}

void NameSet::cleanString(QString& text)
{
    // Trimming comes before the cut so that leading white space does not use up the limit: two
    // spaces and 63 letters keep all 63 letters.
    text = text.trimmed();
    if (text.size() > maximumLength)
        text.truncate(maximumLength);
}

void NameSet::setEntry(QString const& text, unsigned int index)
{
    if (index >= entryCount)
        return;
    m_entries[index] = text;
    cleanString(m_entries[index]);
}

QString NameSet::entry(unsigned int index) const
{
    // The index is unsigned, so this one comparison covers the whole range; index 5 gives an empty
    // text.
    return index < entryCount ? m_entries[index] : QString();
}

int NameSet::missingCount() const
{
    int missing = 0;
    for (QString const& text : m_entries) {
        if (text.isEmpty())
            ++missing;
    }
    return missing;
}

void NameSet::load(InStream& in)
{
    for (QString& text : m_entries)
        in >> text;
}

void NameSet::save(OutStream& out) const
{
    for (QString const& text : m_entries)
        out << text;
}

bool operator==(NameSet const& a, NameSet const& b)
{
    return a.entries() == b.entries();
}

bool operator!=(NameSet const& a, NameSet const& b)
{
    return !(a == b);
}

void* createNameSet()
{
    return new NameSet(QString());
}
