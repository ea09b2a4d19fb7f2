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
// that is not a JSON object, for a document in which one object names a key
// twice (the system's JSON reader loses memory on such a document, and none
// of ours ever holds one), and for one nested deeper than that reader takes.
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
// The scan stops, answering false, where the containers nest deeper than the
// system's JSON reader takes, so that it costs no more than a flat list.
bool hasDuplicateKeys(QByteArray const& text);

namespace Serialisation {

// An entry's name when empty, and its address when it has none (ip 0, no
// override), are left out: the reader takes what is missing as those, and
// a list is then never written longer than a list of its entries is read.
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

// The bytes of an entry in the compact entries file, and of the whole file
// (the last for count entries whose own bytes add up to entryBytes). Exact:
// the model refuses a change that would take the file past MaximumFileSize.
qint64 writtenSize(Entry const& entry);
qint64 writtenSize(Entries const& entries);
qint64 writtenSize(qint64 entryBytes, qint64 count);

// Whole-file load (missing or malformed: nothing added) and atomic save
// (the folder is made when missing). Save answers whether the file was
// written; a text larger than MaximumFileSize, which no reader would take
// back, is never written.
template <typename T>
void load(T& target, QString const& filePath);
template <typename T>
bool save(T const& source, QString const& filePath);

} // namespace Serialisation
} // namespace DirectConnect
