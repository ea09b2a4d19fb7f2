#include "fuzz_feeders.h"

#include <processor_comms/direct_connect/direct_connect_files.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

bool feedDirectConnectImport(std::uint8_t const* data, std::size_t size)
{
    // As the direct-connect page reads an exchange file: parse errors ignored.
    QByteArray const bytes(reinterpret_cast<char const*>(data), int(size));
    QJsonObject const object = DirectConnect::parseDocument(bytes);
    DirectConnect::Entries const entries = DirectConnect::entriesFromJson(object);
    // As the saved list is read: a list it accepts holds what the exchange
    // reader makes of the same text.
    DirectConnect::Entries saved;
    if (DirectConnect::readEntriesText(saved, bytes).isEmpty() && !(saved == entries))
        return false;
    int const count = DirectConnect::entriesCount(object);
    if (count < 0 || int(entries.size()) > count)
        return false;
    int const invalid = DirectConnect::invalidEntriesCount(entries, count);
    if (invalid < 0 || invalid > count)
        return false;
    // The size the model keeps of a list, to refuse a change that would
    // write it past the reader's bound, is what the writer writes.
    if (DirectConnect::Serialisation::writtenSize(entries)
        != QJsonDocument(DirectConnect::entriesToJson(entries)).toJson(QJsonDocument::Compact).size())
        return false;
    if (entries.empty())
        return true;
    // The page exports only complete entries; such a list exports as a
    // document that reads back the same, with every element read.
    for (DirectConnect::Entry const& entry : entries) {
        if (!entry.isComplete())
            return true;
    }
    QJsonObject const written = DirectConnect::entriesToJson(entries);
    QByteArray const text = QJsonDocument(written).toJson(QJsonDocument::Indented);
    QJsonObject const reread = QJsonDocument::fromJson(text).object();
    DirectConnect::Entries const again = DirectConnect::entriesFromJson(reread);
    if (!(again == entries) || DirectConnect::entriesCount(reread) != int(entries.size()))
        return false;
    int valid = 0;
    for (DirectConnect::Entry const& entry : entries)
        valid += entry.isValid() ? 1 : 0;
    return DirectConnect::invalidEntriesCount(again, int(again.size())) == int(entries.size()) - valid;
}
