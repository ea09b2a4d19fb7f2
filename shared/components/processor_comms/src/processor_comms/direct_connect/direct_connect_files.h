#pragma once

#include "direct_connect_entry.h"

#include <QJsonObject>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// The text form of addresses, the JSON documents of the direct-connect list
// and of its last-known cache, and the two files kept in the application's
// local data folder. Reading never fails loudly: what cannot be read is left
// out (or, for list entries, kept with no address so that it can be shown
// as invalid).
namespace DirectConnect {

// The largest file read as an entries or cache document: a list of
// processors typed by hand is small, a file far beyond that is not one of
// ours. Larger ones read as nothing (the kept files) or are refused (an import).
constexpr qint64 MaximumFileSize = 16 * 1024 * 1024;

QJsonObject entriesToJson(Entries const& entries);
// Empty unless the object is a version-1 entries document.
Entries entriesFromJson(QJsonObject const& object);
int entriesCount(QJsonObject const& object);
// What an import of a document would bring in that is not valid: the read
// entries that are not valid and the elements (of count) not read at all.
int invalidEntriesCount(Entries const& read, int count);
// The top-level object of a JSON document read from outside: empty for text
// that is not a JSON object, and for a document in which one object names a
// key twice (the system's JSON reader loses memory on such a document, and
// none of ours ever holds one).
QJsonObject parseDocument(QByteArray const& text);
// Whether some object of the text names a key twice. Only meaningful for
// well-formed JSON; malformed text answers false and is refused by the reader.
bool hasDuplicateKeys(QByteArray const& text);

namespace Serialisation {

QJsonObject serialise(Entries const& entries);
QJsonObject serialise(LastKnownCache const& cache);
// Append what the object holds; the target is never cleared.
void deserialise(Entries& entries, QJsonObject const& object);
void deserialise(LastKnownCache& cache, QJsonObject const& object);
// The argument only selects the file.
QString path(Entries const&);
QString path(LastKnownCache const&);
bool hasValidFormat(QJsonObject const& object);
int entriesCount(QJsonObject const& object);
// "a.b.c.d" with an optional ":port". An octet above 255 gives no address.
std::pair<std::optional<quint32>, std::optional<quint16>> addressFromString(QStringView text);
// The address text of an address, with its port when withPort is set.
QString addressToString(quint32 ip, std::optional<quint16> port);

// Whole-file load (missing or malformed: nothing added) and atomic save
// (the folder is made when missing). Save answers whether the file was written.
template <typename T>
void load(T& target, QString const& filePath);
template <typename T>
bool save(T const& source, QString const& filePath);

} // namespace Serialisation
} // namespace DirectConnect
