/*
 * Defines operating mode entries, the two built-in modes and their stream form. The id and
 * description come first and the framed names last, which lets load stop early on old streams. The
 * registrar makes entries creatable from their class tag.
 */
#include "operating_mode_entry.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace {

// The last stream format version whose entries carry no names.
constexpr quint16 lastVersionWithoutNames = 385;

TagFactoryRegistrar const s_operatingModeEntryFactory(OperatingModeEntry::_getClassTag(), &createOperatingModeEntry,
                                                      &typeid(OperatingModeEntry));

// The constructor puts the short form in all five entries, then entry 0 is replaced by the full
// name: "Normal Mode" ends up at index 0 and "Normal" at 1 to 4.
NameSet shortAndLong(char const* full, char const* shortForm)
{
    NameSet names(QString::fromLatin1(shortForm));
    names.setEntry(QString::fromLatin1(full), 0);
    return names;
}

} // namespace

// These constants are built during static initialisation, so static initialisers in other source
// files cannot rely on them being ready.
OperatingModeEntry const OperatingModeEntry::normalMode(0, shortAndLong("Normal Mode", "Normal"),
                                                        QStringLiteral("A general use mode"));
OperatingModeEntry const OperatingModeEntry::errorDetectMode(
    1, shortAndLong("LED Error Detection Mode", "LED Error Detection"),
    QStringLiteral("Special mode for LED error detection"));

OperatingModeEntry::OperatingModeEntry()
    : names(QStringLiteral("New Operating Mode"))
{
}

OperatingModeEntry::OperatingModeEntry(quint8 id, NameSet const& names, QString const& description)
    : operatingModeId(id)
    , names(names)
    , description(description)
{
}

void OperatingModeEntry::load(InStream& in)
{
    in >> operatingModeId >> description;
    // Version 385 returns here with the names untouched, so a default entry keeps "New Operating
    // Mode"; version 386 goes on to read them.
    if (in.version() <= lastVersionWithoutNames)
        return;
    readTaggedValue(in, names);
}

void OperatingModeEntry::save(OutStream& out) const
{
    // Names are written whatever the stream version, with no counterpart to the early return in
    // load.
    out << operatingModeId << description;
    writeTaggedValue(out, names);
}

bool operator==(OperatingModeEntry const& a, OperatingModeEntry const& b)
{
    return a.operatingModeId == b.operatingModeId && a.names == b.names && a.description == b.description;
}

bool operator!=(OperatingModeEntry const& a, OperatingModeEntry const& b)
{
    return !(a == b);
}

void* createOperatingModeEntry()
{
    return new OperatingModeEntry;
}
