#include "direct_connect_files.h"

#include <processor_comms/models/discovered_processors_model.h>

#include <os/time.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

namespace DirectConnect {

LastKnownInfo::LastKnownInfo(DiscoveredProcessor const& processor)
    : name(DiscoveredProcessorsModel::processorIdentity(processor)),
      version(processor.properties.version),
      platform(processor.platform),
      lastSeen(QDateTime::currentDateTime().addMSecs(processor.properties.lastSeen - Time::millisecsSinceBoot()))
{
}

QJsonObject entriesToJson(Entries const& entries)
{
    return Serialisation::serialise(entries);
}

Entries entriesFromJson(QJsonObject const& object)
{
    Entries entries;
    Serialisation::deserialise(entries, object);
    return entries;
}

int entriesCount(QJsonObject const& object)
{
    return Serialisation::entriesCount(object);
}

namespace {

// Decodes a JSON string's body (between the quotes) as the system's JSON
// reader does; false when a \u escape is bad.
bool directConnectDecodeJsonString(QByteArray const& raw, QString& out)
{
    if (!raw.contains('\\')) {
        out = QString::fromUtf8(raw);
        return true;
    }
    QString text;
    QByteArray plain;
    auto flush = [&] {
        text += QString::fromUtf8(plain);
        plain.clear();
    };
    for (int i = 0; i < raw.size(); ++i) {
        char const c = raw[i];
        if (c != '\\') {
            plain += c;
            continue;
        }
        if (++i >= raw.size())
            return false;
        char const e = raw[i];
        switch (e) {
        case '"': plain += '"'; break;
        case '\\': plain += '\\'; break;
        case '/': plain += '/'; break;
        case 'b': plain += '\b'; break;
        case 'f': plain += '\f'; break;
        case 'n': plain += '\n'; break;
        case 'r': plain += '\r'; break;
        case 't': plain += '\t'; break;
        case 'u': {
            if (i + 4 >= raw.size())
                return false;
            bool ok = false;
            uint const unit = raw.mid(i + 1, 4).toUInt(&ok, 16);
            if (!ok)
                return false;
            flush();
            text += QChar(ushort(unit));
            i += 4;
            break;
        }
        default:
            // The system's reader takes an escape it does not know as the
            // character itself, a byte above 127 as the code point of that
            // value: the key it reads is the one compared.
            if (uchar(e) < 0x80) {
                plain += e;
            } else {
                flush();
                text += QChar(uchar(e));
            }
            break;
        }
    }
    flush();
    out = text;
    return true;
}

// What the key scan found: a key named twice in one object, or containers
// nested deeper than the system's JSON reader takes, at the byte it would
// name (one past the bracket that goes too deep).
struct DirectConnectKeyScan {
    bool duplicate = false;
    int tooDeepAt = -1;
};

// The system's JSON reader refuses a document whose objects and arrays are
// nested deeper than this; it counts them as the scan does.
constexpr int DirectConnectJsonNestingLimit = 1024;

DirectConnectKeyScan directConnectScanKeys(QByteArray const& text)
{
    // One frame per open container: whether it is an object, the keys seen,
    // and whether the next string in it is a key. The frames are held to the
    // reader's nesting limit: a document nested deeper is refused there, so
    // that a list of brackets costs no more than a flat list of its size.
    struct Frame {
        bool object = false;
        bool expectKey = false;
        QSet<QString> keys;
    };
    std::vector<Frame> frames;
    DirectConnectKeyScan found;
    int const size = text.size();
    for (int i = 0; i < size; ++i) {
        char const c = text[i];
        switch (c) {
        case '{':
        case '[':
            if (int(frames.size()) == DirectConnectJsonNestingLimit) {
                found.tooDeepAt = i + 1;
                return found;
            }
            frames.push_back({c == '{', c == '{', {}});
            break;
        case '}':
        case ']':
            if (!frames.empty())
                frames.pop_back();
            break;
        case ',':
            if (!frames.empty() && frames.back().object)
                frames.back().expectKey = true;
            break;
        case '"': {
            int const start = i + 1;
            int end = start;
            while (end < size && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            if (end >= size)
                return found;
            i = end;
            if (frames.empty() || !frames.back().object || !frames.back().expectKey)
                break;
            frames.back().expectKey = false;
            QString key;
            if (!directConnectDecodeJsonString(text.mid(start, end - start), key))
                return found;
            QSet<QString>& keys = frames.back().keys;
            if (keys.contains(key)) {
                found.duplicate = true;
                return found;
            }
            keys.insert(key);
            break;
        }
        default:
            break;
        }
    }
    return found;
}

} // namespace

bool hasDuplicateKeys(QByteArray const& text)
{
    return directConnectScanKeys(text).duplicate;
}

QJsonObject parseDocument(QByteArray const& text)
{
    DirectConnectKeyScan const scan = directConnectScanKeys(text);
    if (scan.duplicate || scan.tooDeepAt >= 0)
        return QJsonObject();
    return QJsonDocument::fromJson(text).object();
}

int invalidEntriesCount(Entries const& read, int count)
{
    int invalid = std::max(0, count - int(read.size()));
    for (Entry const& entry : read)
        invalid += entry.isValid() ? 0 : 1;
    return invalid;
}

namespace Serialisation {
namespace {

constexpr int DocumentVersion = 1;

bool readableVersion(QJsonObject const& object)
{
    return object.value(QLatin1String("version")).toInt(0) == DocumentVersion;
}

// NetAddress keeps no port 65535: the override is written as the address carries it.
std::optional<quint16> writtenPort(Entry const& e)
{
    return e.port ? std::optional<quint16>(e.address().getPort()) : std::nullopt;
}

// The bytes of a string's body (between its quotes) as the system's JSON
// writer puts it: UTF-8, with the quote, the backslash and the control
// characters escaped, and a surrogate without its partner as \uXXXX.
qint64 escapedJsonSize(QString const& text)
{
    qint64 size = 0;
    int const length = text.size();
    for (int i = 0; i < length; ++i) {
        ushort const u = text.at(i).unicode();
        if (u < 0x80) {
            switch (u) {
            case '"': case '\\': case '\b': case '\f': case '\n': case '\r': case '\t': size += 2; break;
            default: size += u < 0x20 ? 6 : 1; break;
            }
        } else if (u < 0x800) {
            size += 2;
        } else if (!QChar::isSurrogate(u)) {
            size += 3;
        } else if (QChar::isHighSurrogate(u) && i + 1 < length && text.at(i + 1).isLowSurrogate()) {
            size += 4;
            ++i;
        } else {
            size += 6;
        }
    }
    return size;
}

std::optional<quint32> readNumber(QStringView part, quint32 limit)
{
    bool ok = false;
    uint const value = part.trimmed().toString().toUInt(&ok, 10);
    if (!ok || value > limit)
        return std::nullopt;
    return value;
}

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QJsonObject readDocument(QString const& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    // Read with the bound rather than measured: a file may grow after it was measured.
    QByteArray const text = file.read(MaximumFileSize + 1);
    if (text.size() > MaximumFileSize)
        return QJsonObject();
    return parseDocument(text);
}

} // namespace

std::pair<std::optional<quint32>, std::optional<quint16>> addressFromString(QStringView text)
{
    auto const parts = text.split(QLatin1Char(':'));
    auto const octets = parts.front().split(QLatin1Char('.'));
    if (octets.size() != 4)
        return {std::nullopt, std::nullopt};
    quint32 ip = 0;
    bool overflow = false;
    for (QStringView octet : octets) {
        // Not a number counts as 0; a number above 255 spoils the address.
        bool ok = false;
        uint const value = octet.trimmed().toString().toUInt(&ok, 10);
        if (ok && value > 255)
            overflow = true;
        ip = (ip << 8) | (ok ? value & 0xFF : 0);
    }
    std::optional<quint16> port;
    if (parts.size() == 2) {
        std::optional<quint32> const p = readNumber(parts[1], 65535);
        if (p && *p != 0)
            port = quint16(*p);
    }
    if (overflow)
        return {std::nullopt, port};
    return {ip, port};
}

QString addressToString(quint32 ip, std::optional<quint16> port)
{
    QString const address = QString::fromStdString(NetAddress(ip, 0).toString(false));
    return port ? QStringLiteral("%1:%2").arg(address).arg(*port) : address;
}

QJsonObject serialise(Entries const& entries)
{
    QJsonArray array;
    for (Entry const& e : entries) {
        QJsonObject o;
        if (!e.name.isEmpty())
            o.insert(QLatin1String("name"), e.name);
        std::optional<quint16> const port = writtenPort(e);
        if (e.ip != 0 || port)
            o.insert(QLatin1String("address"), addressToString(e.ip, port));
        array.append(o);
    }
    return QJsonObject{{QLatin1String("version"), DocumentVersion}, {QLatin1String("entries"), array}};
}

qint64 writtenSize(Entry const& entry)
{
    // As the system's compact JSON writer puts the object: its members in key
    // order ("address", then "name"), each as "key":"value".
    qint64 size = 2;
    std::optional<quint16> const port = writtenPort(entry);
    if (entry.ip != 0 || port)
        size += 12 + addressToString(entry.ip, port).size();
    if (!entry.name.isEmpty())
        size += (size > 2 ? 1 : 0) + 9 + escapedJsonSize(entry.name);
    return size;
}

qint64 writtenSize(qint64 entryBytes, qint64 count)
{
    // {"entries":[ ... ],"version":1} with a comma between entries.
    return 26 + entryBytes + std::max<qint64>(0, count - 1);
}

qint64 writtenSize(Entries const& entries)
{
    qint64 bytes = 0;
    for (Entry const& e : entries)
        bytes += writtenSize(e);
    return writtenSize(bytes, qint64(entries.size()));
}

QJsonObject serialise(LastKnownCache const& cache)
{
    QJsonArray array;
    for (auto const& [address, info] : cache) {
        if (!info.lastSeen.isValid())
            continue;
        QJsonObject o;
        o.insert(QLatin1String("address"), addressToString(address.getIp(), address.getPort()));
        o.insert(QLatin1String("name"), info.name);
        o.insert(QLatin1String("version"), info.version.toString(false));
        o.insert(QLatin1String("platform"), int(info.platform));
        o.insert(QLatin1String("lastSeen"), info.lastSeen.toString(Qt::ISODate));
        array.append(o);
    }
    return QJsonObject{{QLatin1String("version"), DocumentVersion}, {QLatin1String("entries"), array}};
}

void deserialise(Entries& entries, QJsonObject const& object)
{
    if (!readableVersion(object))
        return;
    for (QJsonValue const& element : object.value(QLatin1String("entries")).toArray()) {
        QJsonObject const o = element.toObject();
        auto const [ip, port] = addressFromString(o.value(QLatin1String("address")).toString());
        Entry e;
        e.name = o.value(QLatin1String("name")).toString();
        e.ip = ip ? *ip : 0;
        e.port = port;
        entries.push_back(e);
    }
}

void deserialise(LastKnownCache& cache, QJsonObject const& object)
{
    if (!readableVersion(object))
        return;
    for (QJsonValue const& element : object.value(QLatin1String("entries")).toArray()) {
        QJsonObject const o = element.toObject();
        auto const [ip, port] = addressFromString(o.value(QLatin1String("address")).toString());
        if (!ip || !port)
            continue;
        LastKnownInfo info;
        info.name = o.value(QLatin1String("name")).toString();
        info.version = SoftwareVersion::fromString(o.value(QLatin1String("version")).toString());
        info.platform = quint8(o.value(QLatin1String("platform")).toInt());
        info.lastSeen = QDateTime::fromString(o.value(QLatin1String("lastSeen")).toString(), Qt::ISODate);
        cache.emplace(NetAddress(*ip, *port), info);
    }
}

QString path(Entries const&)
{
    return dataFolder() + QStringLiteral("/direct_connect.json");
}

QString path(LastKnownCache const&)
{
    return dataFolder() + QStringLiteral("/direct_connect_cache.json");
}

bool hasValidFormat(QJsonObject const& object)
{
    return object.contains(QLatin1String("version")) && object.value(QLatin1String("entries")).isArray();
}

int entriesCount(QJsonObject const& object)
{
    return hasValidFormat(object) ? object.value(QLatin1String("entries")).toArray().size() : 0;
}

template <typename T>
void load(T& target, QString const& filePath)
{
    deserialise(target, readDocument(filePath));
}

template <typename T>
bool save(T const& source, QString const& filePath)
{
    QByteArray const text = QJsonDocument(serialise(source)).toJson(QJsonDocument::Compact);
    // Written, it would be refused when read back, and the file it replaced lost.
    if (text.size() > MaximumFileSize)
        return false;
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(text) == text.size() && file.commit();
}

template void load<Entries>(Entries&, QString const&);
template void load<LastKnownCache>(LastKnownCache&, QString const&);
template bool save<Entries>(Entries const&, QString const&);
template bool save<LastKnownCache>(LastKnownCache const&, QString const&);

} // namespace Serialisation

namespace {

QString directConnectFilesText(char const* text)
{
    return QCoreApplication::translate("Model", text);
}

// Why a well-formed document is not a version-1 entries document, or empty.
QString entriesDocumentRefusal(QJsonObject const& object)
{
    QJsonValue const version = object.value(QLatin1String("version"));
    if (version.toInt(0) != 1) {
        // A higher number is a list that a newer version of the program wrote.
        if (version.isDouble() && version.toDouble() > 1)
            return directConnectFilesText(
                       QT_TRANSLATE_NOOP("Model", "it is a version %1 list, written by a newer version of this software"))
                .arg(version.toDouble());
        return directConnectFilesText(QT_TRANSLATE_NOOP("Model", "it is not a version 1 connection list"));
    }
    if (!object.value(QLatin1String("entries")).isArray())
        return directConnectFilesText(QT_TRANSLATE_NOOP("Model", "it holds no list of entries"));
    return QString();
}

} // namespace

QString readEntriesFile(Entries& target, QString const& filePath)
{
    QFile file(filePath);
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly))
        return directConnectFilesText(QT_TRANSLATE_NOOP("Model", "it cannot be opened (%1)")).arg(file.errorString());
    QByteArray const text = file.read(MaximumFileSize + 1);
    if (text.size() > MaximumFileSize)
        return directConnectFilesText(QT_TRANSLATE_NOOP("Model", "it is larger than %1 MiB, more than a connection list holds"))
            .arg(MaximumFileSize / (1024 * 1024));
    if (file.error() != QFileDevice::NoError)
        return directConnectFilesText(QT_TRANSLATE_NOOP("Model", "it cannot be read (%1)")).arg(file.errorString());
    return readEntriesText(target, text);
}

QString readEntriesText(Entries& target, QByteArray const& text)
{
    DirectConnectKeyScan const scan = directConnectScanKeys(text);
    if (scan.duplicate)
        return directConnectFilesText(QT_TRANSLATE_NOOP("Model", "an object in it names one key twice"));
    QJsonParseError error{};
    QJsonDocument document;
    if (scan.tooDeepAt >= 0) {
        // Told as the JSON reader tells it: the scan stopped where the reader would.
        error.offset = scan.tooDeepAt;
        error.error = QJsonParseError::DeepNesting;
    } else {
        document = QJsonDocument::fromJson(text, &error);
    }
    if (error.error != QJsonParseError::NoError)
        return directConnectFilesText(QT_TRANSLATE_NOOP("Model", "it is not valid JSON (%1 at byte %2)"))
            .arg(error.errorString())
            .arg(error.offset);
    if (!document.isObject())
        return directConnectFilesText(QT_TRANSLATE_NOOP("Model", "it is not a JSON object"));
    QJsonObject const object = document.object();
    QString const refusal = entriesDocumentRefusal(object);
    if (!refusal.isEmpty())
        return refusal;
    Serialisation::deserialise(target, object);
    return QString();
}

QString keptUnreadablePath(QString const& filePath)
{
    QFileInfo const info(filePath);
    QString const stem = info.dir().filePath(info.completeBaseName());
    QString const suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1;; ++n) {
        QString const candidate = QStringLiteral("%1.unreadable-%2%3").arg(stem).arg(n).arg(suffix);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

} // namespace DirectConnect
