#include "binary_value_reader.h"

#include <QBitArray>
#include <QByteArrayList>
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QLocale>
#include <QMetaType>
#include <QPoint>
#include <QPointF>
#include <QLine>
#include <QLineF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QTime>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr char const* kValueReadError = "Error reading from file";
// Variants nest; a hostile stream must not be able to exhaust the stack.
constexpr int kMaxVariantDepth = 64;
// The smallest stored variant (type word and null flag) and string.
constexpr unsigned long long kMinVariantBytes = 5;
constexpr unsigned long long kMinStringBytes = 4;
// The form QTimeZone writes for a zone defined by its offset from UTC.
constexpr char const* kOffsetZoneMarker = "OffsetFromUtc";

// Offsets from UTC beyond this many seconds are refused: Qt's own offset
// zones stop there, and larger ones overflow its time arithmetic.
constexpr qint32 kMaxUtcOffset = 14 * 3600;

[[noreturn]] void fail()
{
    throw std::runtime_error(kValueReadError);
}

// The system's own zone counts too: its id need not be listed (a link such
// as "Etc/UTC"), and a value written in it must read back.
bool isKnownZone(QByteArray const& id)
{
    return QTimeZone::isTimeZoneIdAvailable(id) || id == QTimeZone::systemTimeZoneId();
}

} // namespace

void BinaryValueReader::check() const
{
    if (m_stream.status() != QDataStream::Ok)
        fail();
}

void BinaryValueReader::requireBytes(unsigned long long count) const
{
    QIODevice const* device = m_stream.device();
    if (!device || static_cast<unsigned long long>(std::max<qint64>(0, device->bytesAvailable())) < count)
        fail();
}

template <typename T>
T BinaryValueReader::read()
{
    T value{};
    m_stream >> value;
    check();
    return value;
}

qint32 BinaryValueReader::readUtcOffset()
{
    qint32 const offset = read<qint32>();
    if (offset < -kMaxUtcOffset || offset > kMaxUtcOffset)
        fail();
    return offset;
}

void BinaryValueReader::readVariant(QVariant& value)
{
    if (!m_stream.device())
        fail();
    QVariant read;
    readVariant(read, 0);
    value = read;
}

// QDataStream's variant form: type word, null flag, the type's name for a
// named type, then the value. The type decides how the value is read; Qt's
// own loader is never called, since it would trust counts and nesting and
// would load types (images, fonts, regular expressions, user types) whose
// decoding is not bounded by the data. Lists, maps and hashes grow with the
// entries actually read.
void BinaryValueReader::readVariant(QVariant& value, int depth)
{
    if (depth > kMaxVariantDepth)
        fail();
    quint32 type = read<quint32>();
    bool const isNull = read<qint8>() != 0;
    if (type == QMetaType::User) {
        // A named type is taken only when the name is one of the types below.
        QByteArray const name = read<QByteArray>();
        if (name.isEmpty() || name.indexOf('\0') != name.size() - 1)
            fail();
        int const named = QMetaType::type(name.constData());
        if (named <= 0 || named >= QMetaType::User)
            fail();
        type = quint32(named);
    }

    switch (type) {
    case QMetaType::UnknownType:
        value = QVariant();
        return;
    case QMetaType::Bool: value = QVariant(read<bool>()); break;
    case QMetaType::Int: value = QVariant(read<qint32>()); break;
    case QMetaType::UInt: value = QVariant(read<quint32>()); break;
    case QMetaType::LongLong: value = QVariant(read<qint64>()); break;
    case QMetaType::ULongLong: value = QVariant(read<quint64>()); break;
    case QMetaType::Double: value = QVariant(read<double>()); break;
    case QMetaType::Float: value = QVariant(read<float>()); break;
    case QMetaType::Long: value = QVariant::fromValue(long(read<qint64>())); break;
    case QMetaType::ULong: value = QVariant::fromValue(static_cast<unsigned long>(read<quint64>())); break;
    case QMetaType::Short: value = QVariant::fromValue(short(read<qint16>())); break;
    case QMetaType::UShort: value = QVariant::fromValue(static_cast<unsigned short>(read<quint16>())); break;
    case QMetaType::Char: value = QVariant::fromValue(char(read<qint8>())); break;
    case QMetaType::SChar: value = QVariant::fromValue(static_cast<signed char>(read<qint8>())); break;
    case QMetaType::UChar: value = QVariant::fromValue(static_cast<unsigned char>(read<quint8>())); break;
    case QMetaType::QChar: value = QVariant(read<QChar>()); break;
    case QMetaType::Nullptr: value = QVariant::fromValue(nullptr); break;
    case QMetaType::QString: value = QVariant(read<QString>()); break;
    case QMetaType::QByteArray: value = QVariant(read<QByteArray>()); break;
    case QMetaType::QBitArray: {
        quint32 const bits = read<quint32>();
        quint32 const bytes = bits / 8 + (bits % 8 ? 1 : 0);
        requireBytes(bytes);
        QByteArray data(int(bytes), Qt::Uninitialized);
        if (m_stream.readRawData(data.data(), int(bytes)) != int(bytes))
            fail();
        value = QVariant(QBitArray::fromBits(data.constData(), qsizetype(bits)));
        break;
    }
    case QMetaType::QDate: value = QVariant(read<QDate>()); break;
    case QMetaType::QTime: value = QVariant(read<QTime>()); break;
    case QMetaType::QDateTime: {
        QDateTime dateTime;
        readDateTime(dateTime);
        value = QVariant(dateTime);
        break;
    }
    case QMetaType::QUrl: value = QVariant(read<QUrl>()); break;
    case QMetaType::QLocale: value = QVariant(read<QLocale>()); break;
    case QMetaType::QRect: value = QVariant(read<QRect>()); break;
    case QMetaType::QRectF: value = QVariant(read<QRectF>()); break;
    case QMetaType::QSize: value = QVariant(read<QSize>()); break;
    case QMetaType::QSizeF: value = QVariant(read<QSizeF>()); break;
    case QMetaType::QLine: value = QVariant(read<QLine>()); break;
    case QMetaType::QLineF: value = QVariant(read<QLineF>()); break;
    case QMetaType::QPoint: value = QVariant(read<QPoint>()); break;
    case QMetaType::QPointF: value = QVariant(read<QPointF>()); break;
    case QMetaType::QUuid: value = QVariant(read<QUuid>()); break;
    case QMetaType::QVariantList: {
        quint32 const count = read<quint32>();
        requireBytes(count * kMinVariantBytes);
        QVariantList list;
        for (quint32 i = 0; i < count; ++i) {
            QVariant item;
            readVariant(item, depth + 1);
            list.append(item);
        }
        value = list;
        return;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        quint32 const count = read<quint32>();
        requireBytes(count * (kMinStringBytes + kMinVariantBytes));
        QVariantMap map;
        QVariantHash hash;
        for (quint32 i = 0; i < count; ++i) {
            QString const key = read<QString>();
            QVariant item;
            readVariant(item, depth + 1);
            if (type == QMetaType::QVariantMap)
                map.insert(key, item);
            else
                hash.insert(key, item);
        }
        value = type == QMetaType::QVariantMap ? QVariant(map) : QVariant(hash);
        return;
    }
    case QMetaType::QStringList: {
        quint32 const count = read<quint32>();
        requireBytes(count * kMinStringBytes);
        QStringList list;
        for (quint32 i = 0; i < count; ++i)
            list.append(read<QString>());
        value = list;
        return;
    }
    case QMetaType::QByteArrayList: {
        quint32 const count = read<quint32>();
        requireBytes(count * kMinStringBytes);
        QByteArrayList list;
        for (quint32 i = 0; i < count; ++i)
            list.append(read<QByteArray>());
        value = QVariant::fromValue(list);
        return;
    }
    default:
        // Refused: types Qt loads without a bound (images, fonts, regular
        // expressions, JSON and CBOR documents, ...), pointers, and types
        // only a running program knows.
        fail();
    }
    // A value stored as null reads back as the null value of its type.
    QVariant const null(static_cast<QVariant::Type>(type));
    if (isNull && value == null)
        value = null;
}

// QDataStream's date-time form: date, time, time spec, then the offset or
// the zone. A zone is looked up only by an id the system lists among its
// zones (or the system's own), so that no id read here names a file to open.
void BinaryValueReader::readDateTime(QDateTime& value)
{
    if (!m_stream.device())
        fail();
    QDate const date = read<QDate>();
    QTime const time = read<QTime>();
    switch (read<qint8>()) {
    case Qt::LocalTime:
        value = QDateTime(date, time, Qt::LocalTime);
        return;
    case Qt::UTC:
        value = QDateTime(date, time, Qt::UTC);
        return;
    case Qt::OffsetFromUTC:
        value = QDateTime(date, time, Qt::OffsetFromUTC, readUtcOffset());
        return;
    case Qt::TimeZone: {
        QString const id = read<QString>();
        QTimeZone zone;
        if (id == QLatin1String(kOffsetZoneMarker)) {
            // A zone written by its fields: id, offset, name, abbreviation,
            // country and comment. A listed id is the system's zone; any
            // other id only names the zone the fields define.
            QByteArray const zoneId = read<QString>().toUtf8();
            qint32 const offset = readUtcOffset();
            QString const name = read<QString>();
            QString const abbreviation = read<QString>();
            qint32 const country = read<qint32>();
            QString const comment = read<QString>();
            if (isKnownZone(zoneId))
                zone = QTimeZone(zoneId);
            else if (country >= 0 && country <= QLocale::LastCountry)
                zone = QTimeZone(zoneId, offset, name, abbreviation, QLocale::Country(country), comment);
        } else {
            QByteArray const zoneId = id.toUtf8();
            if (isKnownZone(zoneId))
                zone = QTimeZone(zoneId);
        }
        if (!zone.isValid())
            fail();
        value = QDateTime(date, time, zone);
        return;
    }
    default:
        fail();
    }
}
