/*
 * Turns the raw bytes of a panel register into user values and back, and reads and writes the
 * register's description in a versioned stream. Type and unit choose the conversion; numbers pass
 * through a 32-bit raw form that rawNumber and writeRawNumber carry from and to one, two or four
 * bytes. Names come from the shared string table, with the parameter's own name as the fallback.
 * save writes a single layout, and load reads the fields in that same order, giving defaults to
 * those an older stream lacks.
 */
#include "parameter.h"

#include "parameter_strings.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gorvik_core/io/tagged_value_stream.h>

namespace {

// Format versions at which the stream form changed.
constexpr quint16 visibleVersion = 2;
constexpr quint16 pidInstanceVersion = 18;
constexpr quint16 persistentVersion = 23;
constexpr quint16 rangeVersion = 51;
constexpr quint16 defaultValueVersion = 54;
constexpr quint16 scopeAndCustomVersion = 202;
constexpr quint16 cacheableVersion = 280;

// The largest unit that has a meaning.
constexpr quint8 lastUnit = Parameter::Volts;

// Constructed during static initialisation, so the class tag is tied to its factory without a call
// from elsewhere.
TagFactoryRegistrar const s_parameterFactory(Parameter::_getClassTag(), &createParameter, &typeid(Parameter));

int checkStateTypeId()
{
    // A function-local static registers the type once, on first use, and keeps the id for later
    // calls.
    static int const id = qRegisterMetaType<Qt::CheckState>("Qt::CheckState");
    return id;
}

// A scaled user value as a raw 32-bit number: truncated toward zero, then
// held to the range that either reading of the register can show (a value
// beyond it, or one that is not a number, would otherwise be undefined).
quint32 scaledRaw(double value, double scale)
{
    double const scaled = std::trunc(value * scale);
    // Has to come before the clamp: comparisons with NaN are false, so clamp would hand it back
    // unchanged.
    if (std::isnan(scaled))
        return 0;
    double const bounded = std::clamp(scaled, -2147483648.0, 4294967295.0);
    // Goes through qint64 because converting a negative double straight to an unsigned type is
    // undefined. With scale 10, -0.5 becomes -5 and then 0xFFFFFFFB.
    return quint32(qint64(bounded));
}

Qt::CheckState checkStateOf(QVariant const& value)
{
    int const id = checkStateTypeId();
    if (value.userType() == id)
        return value.value<Qt::CheckState>();
    // convert changes the variant it is called on, hence the copy. A value that cannot be
    // converted counts as unchecked, so encode writes the minimum for it.
    QVariant converted = value;
    if (!converted.convert(id))
        return Qt::Unchecked;
    return converted.value<Qt::CheckState>();
}

// Stands in for the Cacheable flag that streams before version 280 lack: 530 gives false, 590
// gives true.
bool keepsCacheableBefore280(quint16 id)
{
    // Author, golden, timestamp and the seam and colour management registers
    // were never cached by the older programs.
    return !(id == 15 || id == 16 || id == 18 || id == 510 || id == 511 || (id >= 520 && id <= 545));
}

// The context has to match the QT_TRANSLATE_NOOP marks below, or translate finds nothing and
// returns the source text.
QString translatedOrInvalid(char const* text)
{
    return text ? QCoreApplication::translate("QObject", text) : QStringLiteral("Invalid");
}

} // namespace

Parameter::Parameter() = default;

// The range follows the type given here only; a later setType leaves minimum and maximum as they
// are.
Parameter::Parameter(PID const& pid, unsigned char size, Access access, Type type, Unit unit, Properties properties,
                     ScopeType scope)
    : m_pid(pid)
    , m_size(size)
    , m_access(access)
    , m_type(type)
    , m_unit(unit)
    , m_minimum(type == SignedInt ? 0x80000000u : 0)
    , m_maximum(type == SignedInt ? 0x7FFFFFFFu : 0xFFFFFFFFu)
    , m_scope(scope)
    , m_properties(properties)
{
}

QString Parameter::name() const
{
    // On a miss pidToStr still returns a text, "Invalid", so the flag decides and not the string.
    auto const [text, found] = pidToStr(m_pid, true);
    return found ? text : m_name;
}

QString Parameter::xmlName() const
{
    auto const [text, found] = pidToStr(m_pid, false);
    return found ? text : m_name;
}

// Widens big-endian bytes to 32 bits. With isSigned, a short value keeps its sign: FF FE gives
// 0xFFFFFFFE (-2), without it 65534. Sizes other than 1, 2 and 4 give 0.
quint32 Parameter::rawNumber(QByteArray const& bytes, bool isSigned) const
{
    // The quint8 step stops a byte of 0x80 or more from being sign-extended over the higher bytes
    // where char is signed.
    auto const byte = [&](int i) { return quint32(quint8(bytes.at(i))); };
    switch (bytes.size()) {
    case 4:
        return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    case 2: {
        quint32 const value = byte(0) << 8 | byte(1);
        return isSigned ? quint32(qint32(qint16(quint16(value)))) : value;
    }
    case 1:
        return isSigned ? quint32(qint32(qint8(quint8(byte(0))))) : byte(0);
    default:
        return 0;
    }
}

// The array's present size picks the width, so encode must size it first. Higher bytes are
// dropped: 0x12345 in two bytes is 23 45. Other sizes stay untouched.
void Parameter::writeRawNumber(QByteArray& bytes, quint32 raw) const
{
    switch (bytes.size()) {
    case 4:
        bytes = uint32ToByteArray(raw);
        break;
    case 2:
        bytes = uint16ToByteArray(quint16(raw));
        break;
    case 1:
        bytes[0] = char(quint8(raw));
        break;
    default:
        break;
    }
}

QByteArray Parameter::encode(QVariant const& value) const
{
    // Starts zeroed at full size, so short text is padded and a type outside the enum yields
    // zeros.
    QByteArray bytes(m_size, '\0');
    switch (m_type) {
    case UnsignedInt:
    case SignedInt: {
        // The unit is tested before the type. A bit mask is read as unsigned even in a signed
        // register, so 2147483648 can set the top bit. Scaled units are truncated: 21.57 in
        // DeciCelcius is stored as 215.
        quint32 raw = 0;
        if (m_unit == BitMask)
            raw = value.toUInt();
        else if (m_unit == DeciCelcius)
            raw = scaledRaw(value.toDouble(), 10);
        else if (m_unit == HertzRes16)
            raw = scaledRaw(value.toDouble(), 65536);
        else if (m_unit > lastUnit)
            raw = 0;
        else
            raw = m_type == SignedInt ? quint32(value.toInt()) : value.toUInt();
        writeRawNumber(bytes, raw);
        break;
    }
    case String: {
        QByteArray const text = value.toString().toUtf8();
        std::memcpy(bytes.data(), text.constData(), std::min<std::size_t>(text.size(), m_size));
        break;
    }
    case ByteArray: {
        QByteArray const data = value.toByteArray();
        std::memcpy(bytes.data(), data.constData(), std::min<std::size_t>(data.size(), m_size));
        break;
    }
    // A partially checked value is written as the maximum, just like a checked one.
    case Boolean:
        writeRawNumber(bytes, checkStateOf(value) == Qt::Unchecked ? m_minimum : m_maximum);
        break;
    default:
        break;
    }
    return bytes;
}

QVariant Parameter::decode(QByteArray const& bytes) const
{
    if (bytes.size() != int(m_size))
        return QVariant();
    switch (m_type) {
    case UnsignedInt: {
        quint32 const raw = rawNumber(bytes, false);
        switch (m_unit) {
        case DeciCelcius:
            return double(raw) / 10;
        case HertzRes16:
            return double(raw) / 65536;
        case Volts:
            return QVariant();
        default:
            // load casts the unit byte unchecked, so a value beyond the last known unit can arrive
            // here.
            return m_unit > lastUnit ? QVariant() : QVariant(uint(raw));
        }
    }
    case SignedInt: {
        qint32 const raw = qint32(rawNumber(bytes, true));
        switch (m_unit) {
        case DeciCelcius:
            return double(raw) / 10;
        case Volts:
            return double(raw) / 1000;
        case HertzRes16:
            return QVariant();
        default:
            return m_unit > lastUnit ? QVariant() : QVariant(int(raw));
        }
    }
    case String: {
        // Text that fills the register has no terminator, and then all bytes are taken. The bytes
        // 61 62 63 00 00 give "abc".
        int const end = bytes.indexOf('\0');
        return QString::fromUtf8(bytes.constData(), end < 0 ? bytes.size() : end);
    }
    case ByteArray:
        return bytes;
    case Boolean: {
        // The minimum is tested first. With a range of 0 to 1, raw 0 is unchecked, 1 is checked
        // and 5 is partially checked.
        quint32 const raw = rawNumber(bytes, false);
        Qt::CheckState const state =
            raw == m_minimum ? Qt::Unchecked : raw == m_maximum ? Qt::Checked : Qt::PartiallyChecked;
        checkStateTypeId();
        return QVariant::fromValue(state);
    }
    default:
        return QVariant();
    }
}

QByteArray Parameter::uint16ToByteArray(unsigned short value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value >> 8);
    bytes[1] = char(value);
    return bytes;
}

QByteArray Parameter::uint32ToByteArray(unsigned int value)
{
    QByteArray bytes(4, '\0');
    // The shift runs 24, 16, 8, 0, so 0x12345678 becomes 12 34 56 78.
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

// The reset to a default Parameter gives scope, range and default value their values when the
// stream is too old to carry them. It also clears m_name, which no read below sets again.
void Parameter::load(InStream& in)
{
    quint16 const version = in.version();
    *this = Parameter();

    if (version >= pidInstanceVersion) {
        readTaggedValue(in, m_pid);
    } else {
        // Before version 18 a PID was a bare 16-bit id, taken as instance 0.
        quint16 id = 0;
        in >> id;
        m_pid = PID(id, 0);
    }

    quint8 size = 0;
    quint8 access = 0;
    QString displayName;
    quint8 type = 0;
    quint8 unit = 0;
    in >> size >> access >> displayName >> type >> unit;
    m_size = size;
    m_access = Access(access);
    m_type = Type(type);
    m_unit = Unit(unit);

    if (version >= scopeAndCustomVersion) {
        quint8 scope = 0;
        in >> scope;
        m_scope = ScopeType(scope);
    }
    if (version >= rangeVersion) {
        in >> m_minimum >> m_maximum;
        // Streams of versions 60 to 62 carry no default.
        if (version >= defaultValueVersion && (version < 60 || version > 62))
            in >> m_defaultValue;
    }

    // Before each read, flag holds the value for streams too old to carry it. A version 100 stream
    // supplies Visible and Persistent, while Cacheable follows from the id and Custom is false.
    bool flag = true;
    if (version >= visibleVersion)
        in >> flag;
    m_properties.setFlag(Visible, flag);

    flag = keepsCacheableBefore280(m_pid.id);
    if (version >= cacheableVersion)
        in >> flag;
    m_properties.setFlag(Cacheable, flag);

    flag = m_pid == PID(ToskelProtocol::PID_SELECTED_CALIBRATION);
    if (version >= persistentVersion)
        in >> flag;
    m_properties.setFlag(Persistent, flag);

    flag = false;
    if (version >= scopeAndCustomVersion)
        in >> flag;
    m_properties.setFlag(Custom, flag);
}

// Writes every field without a version check, so the order must stay in step with the newest
// branches of load.
void Parameter::save(OutStream& out) const
{
    writeTaggedValue(out, m_pid);
    out << quint8(m_size) << quint8(m_access) << name() << quint8(m_type) << quint8(m_unit) << quint8(m_scope);
    out << m_minimum << m_maximum << m_defaultValue;
    out << testProperty(Visible) << testProperty(Cacheable) << testProperty(Persistent) << testProperty(Custom);
}

QString typeToStr(Parameter::Type type)
{
    static char const* const texts[] = {
        QT_TRANSLATE_NOOP("QObject", "UnsignedInt"), QT_TRANSLATE_NOOP("QObject", "SignedInt"),
        QT_TRANSLATE_NOOP("QObject", "String"),      QT_TRANSLATE_NOOP("QObject", "ByteArray"),
        QT_TRANSLATE_NOOP("QObject", "Boolean"),
    };
    // The array is indexed by the enum value, so its order must follow the enum; the bound catches
    // bytes that load cast unchecked.
    return translatedOrInvalid(quint8(type) < std::size(texts) ? texts[type] : nullptr);
}

QString unitToStr(Parameter::Unit unit)
{
    static char const* const texts[] = {
        QT_TRANSLATE_NOOP("QObject", "Dimensionless"), QT_TRANSLATE_NOOP("QObject", "BitMask"),
        QT_TRANSLATE_NOOP("QObject", "DeciCelcius"),   QT_TRANSLATE_NOOP("QObject", "Degrees"),
        QT_TRANSLATE_NOOP("QObject", "CentiPercent"),  QT_TRANSLATE_NOOP("QObject", "DeciPercent"),
        QT_TRANSLATE_NOOP("QObject", "RevolutionsPerMinute"), QT_TRANSLATE_NOOP("QObject", "Percent"),
        QT_TRANSLATE_NOOP("QObject", "Minutes"),       QT_TRANSLATE_NOOP("QObject", "HertzRes16"),
        QT_TRANSLATE_NOOP("QObject", "Volts"),
    };
    return translatedOrInvalid(quint8(unit) < std::size(texts) ? texts[unit] : nullptr);
}

QString accessToStr(Parameter::Access access)
{
    switch (access) {
    case Parameter::ReadOnly:
        return translatedOrInvalid(QT_TRANSLATE_NOOP("QObject", "ReadOnly"));
    case Parameter::WriteOnly:
        return translatedOrInvalid(QT_TRANSLATE_NOOP("QObject", "WriteOnly"));
    case Parameter::ReadWrite:
        return translatedOrInvalid(QT_TRANSLATE_NOOP("QObject", "ReadWrite"));
    }
    return translatedOrInvalid(nullptr);
}

void* createParameter()
{
    return new Parameter;
}
