#pragma once

#include "direct_connect_entry.h"

#include <QJsonObject>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// The text form of addresses, the JSON documents of the direct-connect list
// and of its last-known cache, and the two files kept in the application's
// local data folder. Reading the cache never fails loudly: what cannot be
// read is left out. List entries that cannot be read are kept with no
// address, so that they can be shown as invalid; a list file that cannot be
// read at all says why (readEntriesFile), so that it is not written over.
namespace DirectConnect {

// The largest file read as an entries or cache document: a list of
// processors typed by hand is small, a file far beyond that is not one of
// ours. Larger ones are refused (the kept list, an import) or read as nothing
// (the cache).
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
// Reads the kept entries file into target (appending) and answers why a file
// that is there was refused (larger than MaximumFileSize, not readable, not
// JSON, not a version-1 entries document), in words that follow "could not be
// read: ". Empty when it was read, and for a missing file: an empty list.
QString readEntriesFile(Entries& target, QString const& filePath);
// The same for the text of a list file, read within MaximumFileSize.
QString readEntriesText(Entries& target, QByteArray const& text);
// The first free name beside filePath under which a file that could not be
// read is kept: "<base>.unreadable-<n>.<suffix>", n from 1, so that it still
// opens as the JSON file it was meant to be.
QString keptUnreadablePath(QString const& filePath);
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
