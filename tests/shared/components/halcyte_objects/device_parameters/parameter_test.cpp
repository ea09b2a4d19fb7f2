/*
 * Checks how a Parameter describes one device value and converts it between a QVariant and a fixed
 * number of big-endian bytes, and how the description itself is streamed. The conversion tests are
 * tables: a Shape gives type, unit, size and range, parameterOf builds the parameter, and encode
 * or decode is compared with hex text. The stream tests compare saved bytes, which covers every
 * streamed field at once. Older stream forms are loaded and saved again in the current form, so a
 * single byte layout serves as the yardstick for all versions.
 */
#include <halcyte_objects/device_parameters/parameter.h>

#include <gorvik_core/io/tag_registry.h>

#include <marking_translator.h>
#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

QByteArray hex(char const* text)
{
    // fromHex skips characters that are not hex digits, which lets the tables put spaces between
    // fields.
    return QByteArray::fromHex(text);
}

// The defaulted range spans all 32-bit values. Only the Boolean cases give their own, because
// there the minimum and maximum are the raw values for off and on.
struct Shape {
    Parameter::Type type;
    Parameter::Unit unit;
    unsigned char size;
    quint32 minimum = 0;
    quint32 maximum = 0xFFFFFFFF;
};

Parameter parameterOf(Shape const& shape)
{
    Parameter parameter(PID(7), shape.size, Parameter::ReadWrite, shape.type, shape.unit, Parameter::Cacheable,
                        ScopeType::All);
    // Both limits are always overwritten, so a signed parameter built here has minimum 0 instead
    // of the signed default. Negative values still encode in the tables below, which shows that
    // encode does not hold numbers to this range.
    parameter.setMinimum(shape.minimum);
    parameter.setMaximum(shape.maximum);
    return parameter;
}

constexpr auto U = Parameter::UnsignedInt;
constexpr auto S = Parameter::SignedInt;
constexpr auto Str = Parameter::String;
constexpr auto Bytes = Parameter::ByteArray;
constexpr auto Bool = Parameter::Boolean;

QVariant checkState(Qt::CheckState state)
{
    // fromValue keeps the enum's own meta type. Passing the state straight to a QVariant
    // constructor would store a plain int, and the type comparison in the decode test would then
    // fail.
    return QVariant::fromValue(state);
}

TEST(Parameter, Defaults)
{
    Parameter const plain;
    EXPECT_TRUE(plain.ownName().isEmpty());
    EXPECT_EQ(plain.pid(), PID());
    EXPECT_EQ(plain.size(), 0);
    EXPECT_EQ(plain.access(), Parameter::ReadOnly);
    EXPECT_EQ(plain.type(), Parameter::UnsignedInt);
    EXPECT_EQ(plain.unit(), Parameter::Dimensionless);
    EXPECT_EQ(plain.minimum(), 0u);
    EXPECT_EQ(plain.maximum(), 0xFFFFFFFFu);
    EXPECT_EQ(plain.defaultValue(), 0u);
    EXPECT_EQ(plain.scope(), ScopeType::All);
    EXPECT_EQ(plain.properties(), Parameter::Properties(Parameter::Cacheable));

    Parameter const signedOne(PID(203, 1), 2, Parameter::WriteOnly, S, Parameter::Degrees,
                              Parameter::Visible | Parameter::Persistent, ScopeType::Processor);
    EXPECT_EQ(signedOne.pid(), PID(203, 1));
    EXPECT_EQ(signedOne.size(), 2);
    EXPECT_EQ(signedOne.access(), Parameter::WriteOnly);
    // The limits are kept as unsigned 32-bit values, so the signed range has to be cast back
    // before comparing: the minimum is held as 0x80000000 and the maximum as 0x7FFFFFFF. Only the
    // signed type starts with this range; the text parameter below keeps 0 to 0xFFFFFFFF.
    EXPECT_EQ(qint32(signedOne.minimum()), std::numeric_limits<qint32>::min());
    EXPECT_EQ(qint32(signedOne.maximum()), std::numeric_limits<qint32>::max());
    EXPECT_EQ(signedOne.defaultValue(), 0u);
    EXPECT_EQ(signedOne.scope(), ScopeType::Processor);
    EXPECT_EQ(signedOne.properties(), Parameter::Visible | Parameter::Persistent);
    Parameter const unsignedOne(PID(4), 2, Parameter::ReadOnly, Str, Parameter::Dimensionless, {}, ScopeType::All);
    EXPECT_EQ(unsignedOne.minimum(), 0u);
    EXPECT_EQ(unsignedOne.maximum(), 0xFFFFFFFFu);

    // The registry hands back a new object that the caller owns, hence the unique_ptr. An object
    // made this way must have the same defaults as a directly constructed one.
    std::unique_ptr<Parameter> const made(static_cast<Parameter*>(TagRegistry::makeObjectAs(119, typeid(Parameter))));
    EXPECT_EQ(made->getInstanceTag(), 119u);
    EXPECT_EQ(made->maximum(), 0xFFFFFFFFu);
}

TEST(Parameter, EncodesEveryTypeAndUnit)
{
    double const nan = std::nan("");
    struct Case {
        char const* name;
        Shape shape;
        QVariant value;
        char const* bytes;
    };
    // Scaling comes first, then truncation toward zero, then the cut to size: -1.25 degrees
    // becomes -12.5, then -12, which is fff4 in two bytes. HertzRes16 multiplies by 65536, so 1.5
    // becomes 98304, or 00018000. A scaled result outside 32 bits is held at the nearest limit,
    // but a value too wide for its size simply loses its high bytes: 300 is 012c and leaves 2c.
    // Input that has no number gives zeros, and the result still has the full size.
    Case const cases[] = {
        {"signed tenths of a degree, negative, truncated", {S, Parameter::DeciCelcius, 2}, -1.25, "fff4"},
        {"signed tenths of a degree, positive, truncated", {S, Parameter::DeciCelcius, 2}, 25.56, "00ff"},
        {"unsigned tenths of a degree", {U, Parameter::DeciCelcius, 2}, 20.0, "00c8"},
        {"unsigned 16-bit fraction hertz", {U, Parameter::HertzRes16, 4}, 1.5, "00018000"},
        {"signed 16-bit fraction hertz scales too", {S, Parameter::HertzRes16, 4}, 1.5, "00018000"},
        {"unsigned volts are not scaled", {U, Parameter::Volts, 2}, 12345, "3039"},
        {"signed volts are not scaled", {S, Parameter::Volts, 2}, -2, "fffe"},
        {"bit mask", {S, Parameter::BitMask, 4}, 0xDEADBEEFu, "deadbeef"},
        {"low byte of a wider value", {U, Parameter::Dimensionless, 1}, 300, "2c"},
        {"signed percent", {S, Parameter::Percent, 4}, -1, "ffffffff"},
        {"text that does not convert", {U, Parameter::Minutes, 2}, QStringLiteral("soon"), "0000"},
        {"three bytes write nothing", {U, Parameter::Dimensionless, 3}, 5, "000000"},
        {"no size", {U, Parameter::Dimensionless, 0}, 5, ""},
        {"unit beyond the table", {U, Parameter::Unit(11), 2}, 5, "0000"},
        {"huge value held to the register range", {U, Parameter::DeciCelcius, 4}, 1e12, "ffffffff"},
        {"huge negative value held", {S, Parameter::HertzRes16, 4}, -1e12, "80000000"},
        {"not a number", {S, Parameter::DeciCelcius, 2}, nan, "0000"},
        {"text cut to size", {Str, Parameter::Dimensionless, 4}, QStringLiteral("ABCDE"), "41424344"},
        {"short text zero filled", {Str, Parameter::Dimensionless, 4}, QStringLiteral("AB"), "41420000"},
        {"text as UTF-8", {Str, Parameter::Dimensionless, 3}, QString::fromUtf8("\xc3\xa9"), "c3a900"},
        {"bytes cut to size", {Bytes, Parameter::Dimensionless, 3}, hex("0102030405"), "010203"},
        {"short bytes zero filled", {Bytes, Parameter::Dimensionless, 3}, hex("01"), "010000"},
        {"checked writes the maximum", {Bool, Parameter::Dimensionless, 1, 0, 1}, checkState(Qt::Checked), "01"},
        {"unchecked writes the minimum", {Bool, Parameter::Dimensionless, 1, 0, 1}, checkState(Qt::Unchecked), "00"},
        {"partly checked counts as on", {Bool, Parameter::Dimensionless, 1, 0, 1}, checkState(Qt::PartiallyChecked),
         "01"},
        {"a number converts to a state", {Bool, Parameter::Dimensionless, 1, 0, 1}, 2, "01"},
        {"no value is off", {Bool, Parameter::Dimensionless, 1, 0, 1}, QVariant(), "00"},
        {"wide on and off values", {Bool, Parameter::Dimensionless, 2, 0x10, 0x20}, checkState(Qt::Checked), "0020"},
        {"wide off value", {Bool, Parameter::Dimensionless, 2, 0x10, 0x20}, checkState(Qt::Unchecked), "0010"},
        {"type beyond the table", {Parameter::Type(7), Parameter::Dimensionless, 2}, 5, "0000"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison includes the length, so unsupported sizes, types and units must still
        // yield exactly as many bytes as the shape asks for.
        EXPECT_EQ(parameterOf(c.shape).encode(c.value), hex(c.bytes));
    }
}

TEST(Parameter, DecodesEveryTypeAndUnit)
{
    struct Case {
        char const* name;
        Shape shape;
        char const* bytes;
        QVariant value;
    };
    QVariant const invalid;
    // The same bytes give different values by sign: ff38 is -200 as a signed word and 65336 as an
    // unsigned one, hence -20.0 and 6533.6 after dividing by ten. Signed volts are divided by
    // 1000, so 3039 (12345) reads as 12.345. The input must have exactly the parameter's size,
    // otherwise the result is an invalid QVariant. For a Boolean the minimum is tested before the
    // maximum, which is why equal limits give unchecked.
    Case const cases[] = {
        {"signed tenths of a degree", {S, Parameter::DeciCelcius, 2}, "ff38", -20.0},
        {"unsigned tenths of a degree", {U, Parameter::DeciCelcius, 2}, "ff38", 6533.6},
        {"unsigned 16-bit fraction hertz", {U, Parameter::HertzRes16, 4}, "00018000", 1.5},
        {"signed 16-bit fraction hertz has no value", {S, Parameter::HertzRes16, 4}, "00018000", invalid},
        {"signed millivolts", {S, Parameter::Volts, 2}, "3039", 12.345},
        {"negative millivolts", {S, Parameter::Volts, 2}, "ffff", -0.001},
        {"unsigned volts have no value", {U, Parameter::Volts, 2}, "3039", invalid},
        {"signed byte sign-extends", {S, Parameter::Dimensionless, 1}, "ff", -1},
        {"signed word sign-extends", {S, Parameter::Degrees, 2}, "8000", -32768},
        {"signed long", {S, Parameter::Dimensionless, 4}, "fffffffe", -2},
        {"unsigned byte", {U, Parameter::Dimensionless, 1}, "ff", 255u},
        {"unsigned long", {U, Parameter::BitMask, 4}, "deadbeef", 0xDEADBEEFu},
        {"three bytes read as 0", {U, Parameter::Dimensionless, 3}, "123456", 0u},
        {"unsigned unit beyond the table", {U, Parameter::Unit(11), 2}, "0001", invalid},
        {"signed unit beyond the table", {S, Parameter::Unit(200), 2}, "0001", invalid},
        {"text up to the first zero", {Str, Parameter::Dimensionless, 4}, "41420043", QStringLiteral("AB")},
        {"text filling the size", {Str, Parameter::Dimensionless, 4}, "41424344", QStringLiteral("ABCD")},
        {"empty text", {Str, Parameter::Dimensionless, 2}, "0041", QStringLiteral("")},
        {"bytes unchanged", {Bytes, Parameter::Dimensionless, 3}, "000102", hex("000102")},
        {"minimum is unchecked", {Bool, Parameter::Dimensionless, 1, 0, 1}, "00", checkState(Qt::Unchecked)},
        {"maximum is checked", {Bool, Parameter::Dimensionless, 1, 0, 1}, "01", checkState(Qt::Checked)},
        {"other raw is partly checked", {Bool, Parameter::Dimensionless, 1, 0, 1}, "05",
         checkState(Qt::PartiallyChecked)},
        {"equal minimum and maximum", {Bool, Parameter::Dimensionless, 1, 1, 1}, "01", checkState(Qt::Unchecked)},
        {"wide boolean", {Bool, Parameter::Dimensionless, 2, 0x10, 0xFF10}, "ff10", checkState(Qt::Checked)},
        {"type beyond the table", {Parameter::Type(5), Parameter::Dimensionless, 1}, "01", invalid},
        {"one byte too many", {U, Parameter::Dimensionless, 2}, "000102", invalid},
        {"one byte too few", {S, Parameter::DeciCelcius, 2}, "01", invalid},
        {"no bytes", {Str, Parameter::Dimensionless, 4}, "", invalid},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QVariant const decoded = parameterOf(c.shape).decode(hex(c.bytes));
        EXPECT_EQ(decoded.isValid(), c.value.isValid());
        // Comparing QVariants may convert between types, so an int and a double of equal value
        // could pass as equal. Checking validity and type separately pins down exactly what
        // callers receive.
        EXPECT_EQ(decoded.userType(), c.value.userType()) << decoded.typeName();
        EXPECT_EQ(decoded, c.value);
    }
    // The check state must also be found by its name in the meta type system, under the same id as
    // the compile-time type.
    EXPECT_EQ(QMetaType::type("Qt::CheckState"), qMetaTypeId<Qt::CheckState>());
}

TEST(Parameter, ValuesSurviveEncodeAndDecode)
{
    struct Case {
        char const* name;
        Shape shape;
        QVariant value;
    };
    // The fractional values are chosen to survive scaling without loss: 59.94140625 is 59 +
    // 241/256, which is a whole number after multiplying by 65536, and -20.5 becomes -205 tenths.
    // A finer fraction would be truncated and would not come back equal.
    Case const cases[] = {
        {"signed temperature", {S, Parameter::DeciCelcius, 2}, -20.5},
        {"unsigned frame rate", {U, Parameter::HertzRes16, 4}, 59.94140625},
        {"signed count", {S, Parameter::Dimensionless, 2}, -300},
        {"unsigned count", {U, Parameter::RevolutionsPerMinute, 2}, 4000u},
        {"text", {Str, Parameter::Dimensionless, 8}, QStringLiteral("Panel")},
        {"bytes", {Bytes, Parameter::Dimensionless, 2}, hex("beef")},
        {"switch", {Bool, Parameter::Dimensionless, 1, 0, 1}, checkState(Qt::Checked)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Parameter const parameter = parameterOf(c.shape);
        EXPECT_EQ(parameter.decode(parameter.encode(c.value)), c.value);
    }
}

// The units without a scale of their own carry the number as it is.
TEST(Parameter, UnscaledUnitsCarryTheNumber)
{
    Parameter::Unit const units[] = {Parameter::Dimensionless, Parameter::Degrees,    Parameter::CentiPercent,
                                     Parameter::DeciPercent,   Parameter::RevolutionsPerMinute, Parameter::Percent,
                                     Parameter::Minutes};
    for (Parameter::Unit const unit : units) {
        SCOPED_TRACE(unitToStr(unit).toStdString());
        // Both parameters use the same two bytes, fffb, so only the type decides whether they mean
        // -5 or 65531.
        Parameter const signedOne = parameterOf({S, unit, 2});
        EXPECT_EQ(signedOne.encode(-5), hex("fffb"));
        EXPECT_EQ(signedOne.decode(hex("fffb")), QVariant(-5));
        Parameter const unsignedOne = parameterOf({U, unit, 2});
        EXPECT_EQ(unsignedOne.encode(65531u), hex("fffb"));
        EXPECT_EQ(unsignedOne.decode(hex("fffb")), QVariant(65531u));
    }
}

TEST(Parameter, BigEndianHelpers)
{
    // The digits all differ, so a swapped byte order would show. The high byte comes first
    // whatever the order of the host.
    EXPECT_EQ(Parameter::uint16ToByteArray(0x1234), hex("1234"));
    EXPECT_EQ(Parameter::uint32ToByteArray(0x89ABCDEFu), hex("89abcdef"));
}

TEST(Parameter, NamesComeFromThePidWithTheOwnNameAsFallback)
{
    // The own name is set before the PID and must survive the PID changes. It stays hidden while
    // the table knows the id, as with 2080, and appears once the lookup finds nothing, as with 6.
    Parameter parameter;
    parameter.setName(QStringLiteral("Custom Thing"));
    parameter.setPid(PID(2080));
    EXPECT_EQ(parameter.name(), QStringLiteral("Module %1 is missing"));
    EXPECT_EQ(parameter.xmlName(), QStringLiteral("Module %1 is missing"));
    parameter.setPid(PID(6));
    EXPECT_EQ(parameter.name(), QStringLiteral("Custom Thing"));
    EXPECT_EQ(parameter.xmlName(), QStringLiteral("Custom Thing"));

    parameter.setPid(PID(712, 2));
    // With a translator active the two names part: name gives the display text in the current
    // language, while xmlName keeps the stored text, so what it returns does not depend on the
    // language.
    MarkingTranslator const translator;
    EXPECT_EQ(parameter.name(), QStringLiteral("[ParameterStrings]DoroVavuvid [QObject]Blue Enable"));
    EXPECT_EQ(parameter.xmlName(), QStringLiteral("DoroVavuvid Blue Enable"));
}

TEST(Parameter, EnumerationTexts)
{
    struct Case {
        QString text;
        char const* expected;
    };
    // The casts build values outside the named enumerators. Each function must answer these with a
    // text instead of failing, and 0 is such a value for the access but not for the type or unit.
    Case const cases[] = {
        {accessToStr(Parameter::ReadOnly), "ReadOnly"},
        {accessToStr(Parameter::WriteOnly), "WriteOnly"},
        {accessToStr(Parameter::ReadWrite), "ReadWrite"},
        {accessToStr(Parameter::Access(0)), "Invalid"},
        {typeToStr(Parameter::UnsignedInt), "UnsignedInt"},
        {typeToStr(Parameter::SignedInt), "SignedInt"},
        {typeToStr(Parameter::String), "String"},
        {typeToStr(Parameter::ByteArray), "ByteArray"},
        {typeToStr(Parameter::Boolean), "Boolean"},
        {typeToStr(Parameter::Type(5)), "Invalid"},
        {unitToStr(Parameter::Dimensionless), "Dimensionless"},
        {unitToStr(Parameter::BitMask), "BitMask"},
        {unitToStr(Parameter::DeciCelcius), "DeciCelcius"},
        {unitToStr(Parameter::Degrees), "Degrees"},
        {unitToStr(Parameter::CentiPercent), "CentiPercent"},
        {unitToStr(Parameter::DeciPercent), "DeciPercent"},
        {unitToStr(Parameter::RevolutionsPerMinute), "RevolutionsPerMinute"},
        {unitToStr(Parameter::Percent), "Percent"},
        {unitToStr(Parameter::Minutes), "Minutes"},
        {unitToStr(Parameter::HertzRes16), "HertzRes16"},
        {unitToStr(Parameter::Volts), "Volts"},
        {unitToStr(Parameter::Unit(11)), "Invalid"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.text, QLatin1String(c.expected));

    MarkingTranslator const translator;
    EXPECT_EQ(accessToStr(Parameter::ReadWrite), QStringLiteral("[QObject]ReadWrite"));
    EXPECT_EQ(typeToStr(Parameter::Boolean), QStringLiteral("[QObject]Boolean"));
    EXPECT_EQ(unitToStr(Parameter::Volts), QStringLiteral("[QObject]Volts"));
    // The fallback text carries no context mark, so it stays the same in every language.
    EXPECT_EQ(unitToStr(Parameter::Unit(255)), QStringLiteral("Invalid"));
}

// A parameter of the selected calibration with every field set.
Parameter selectedCalibration()
{
    // The values differ from what a default Parameter holds in nearly every field, which makes
    // this useful both as a byte reference and as stale content to load over.
    Parameter parameter(PID(200, 0), 1, Parameter::ReadWrite, U, Parameter::Dimensionless,
                        Parameter::Visible | Parameter::Persistent, ScopeType::Calibration);
    parameter.setMinimum(0);
    parameter.setMaximum(3);
    parameter.setDefaultValue(1);
    return parameter;
}

QByteArray nameBytes(char const* name)
{
    return bytesWritten(502, [&](OutStream& out) { out << QString::fromLatin1(name); });
}

QByteArray savedBytes(Parameter const& parameter)
{
    return bytesWritten(502, [&](OutStream& out) { parameter.save(out); });
}

TEST(Parameter, CurrentStreamFormByteForByte)
{
    // After 0084 come the id (200 is 00c8), the instance, the size and the access, then the name
    // and two zero bytes. The scope follows as one byte, then minimum, maximum and default as four
    // bytes each, and last the flags in the order visible, cacheable, persistent, custom. The
    // closing 01 00 01 00 is therefore Visible with Persistent.
    QByteArray const expected = hex("0084 00c8 0000 01 03") + nameBytes("Selected Calibration") +
                                hex("00 00 01 00000000 00000003 00000001 01 00 01 00");
    EXPECT_EQ(savedBytes(selectedCalibration()), expected);
    // The QString is the display name, four bytes of length and UTF-16.
    EXPECT_EQ(nameBytes("AB"), hex("00000004 00410042"));

    Parameter read;
    // The stale name must be gone after loading. The name in the stream is read past but does not
    // become the own name, since the id supplies the text.
    read.setName(QStringLiteral("stale"));
    EXPECT_EQ(readFrom(expected, 502, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(savedBytes(read), expected);
    EXPECT_TRUE(read.ownName().isEmpty());

    // Every proper prefix must throw, from no bytes up to one byte short, so no field may be
    // quietly defaulted when the stream ends early. The same object is reused, as its content
    // after a failed load is not examined.
    for (int length = 0; length < expected.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_ANY_THROW(readFrom(expected.left(length), 502, [&](InStream& in) { read.load(in); }));
    }
}

TEST(Parameter, OlderStreamFormsLoad)
{
    QByteArray const name = nameBytes("ignored");
    // All old forms share this start and differ in the id bytes before it and the fields after it.
    // The name matches no table text, so if load kept it and it were saved again, the comparison
    // would fail.
    auto const head = [&](char const* pid) { return hex(pid) + hex("01 03") + name + hex("00 00"); };
    // What each old stream should give, through the current form.
    auto const expected = [](PID pid, ScopeType scope, quint32 minimum, quint32 maximum, quint32 defaultValue,
                             Parameter::Properties properties) {
        Parameter parameter(pid, 1, Parameter::ReadWrite, U, Parameter::Dimensionless, properties, scope);
        parameter.setMinimum(minimum);
        parameter.setMaximum(maximum);
        parameter.setDefaultValue(defaultValue);
        return savedBytes(parameter);
    };
    auto const V = Parameter::Visible;
    auto const C = Parameter::Cacheable;
    auto const P = Parameter::Persistent;
    auto const X = Parameter::Custom;
    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
        QByteArray expected;
    };
    // The versions sit on both sides of each layout change. The cacheable flag is read from 280
    // on; before that it follows from the id, so 520 is not cacheable but 519 is. Scope and custom
    // appear at 202, and minimum and maximum are present at 53 but not at 50. The default value is
    // present from 54 to 59, absent from 60 to 62 and back at 63. Version 22 has no persistent
    // flag and grants it only to id 200, instance 0.
    Case const cases[] = {
        {"280: every flag read", 280, head("0084 00c8 0002") + hex("02 00000000 00000003 00000001 00 01 00 01"),
         expected(PID(200, 2), ScopeType::Processor, 0, 3, 1, C | X)},
        {"279: cacheable from the id", 279, head("0084 0208 0000") + hex("00 00000000 00000003 00000001 01 00 00"),
         expected(PID(520), ScopeType::All, 0, 3, 1, V)},
        {"279: other ids cacheable", 279, head("0084 0207 0000") + hex("00 00000000 00000003 00000001 01 00 00"),
         expected(PID(519), ScopeType::All, 0, 3, 1, V | C)},
        {"202: scope and custom", 202, head("0084 000f 0000") + hex("01 00000005 00000006 00000007 00 00 01"),
         expected(PID(15), ScopeType::Calibration, 5, 6, 7, X)},
        {"201: no scope or custom", 201, head("0084 0010 0001") + hex("00000005 00000006 00000007 01 00"),
         expected(PID(16, 1), ScopeType::All, 5, 6, 7, V)},
        {"63: default read again", 63, head("0084 0012 0000") + hex("00000005 00000006 00000007 01 01"),
         expected(PID(18), ScopeType::All, 5, 6, 7, V | P)},
        {"62: no default", 62, head("0084 0005 0000") + hex("00000005 00000006 01 00"),
         expected(PID(5), ScopeType::All, 5, 6, 0, V | C)},
        {"61: no default", 61, head("0084 0005 0000") + hex("00000005 00000006 01 00"),
         expected(PID(5), ScopeType::All, 5, 6, 0, V | C)},
        {"60: no default", 60, head("0084 0005 0000") + hex("00000005 00000006 00 00"),
         expected(PID(5), ScopeType::All, 5, 6, 0, C)},
        {"59: default", 59, head("0084 0005 0000") + hex("00000005 00000006 00000007 01 00"),
         expected(PID(5), ScopeType::All, 5, 6, 7, V | C)},
        {"54: first default", 54, head("0084 0005 0000") + hex("00000005 00000006 00000007 01 00"),
         expected(PID(5), ScopeType::All, 5, 6, 7, V | C)},
        {"53: range without default", 53, head("0084 0005 0000") + hex("00000005 00000006 01 00"),
         expected(PID(5), ScopeType::All, 5, 6, 0, V | C)},
        {"50: no range", 50, head("0084 0005 0000") + hex("01 00"),
         expected(PID(5), ScopeType::All, 0, 0xFFFFFFFF, 0, V | C)},
        {"22: persistent for the selected calibration", 22, head("0084 00c8 0000") + hex("00"),
         expected(PID(200), ScopeType::All, 0, 0xFFFFFFFF, 0, C | P)},
        {"22: not persistent for its other instances", 22, head("0084 00c8 0001") + hex("01"),
         expected(PID(200, 1), ScopeType::All, 0, 0xFFFFFFFF, 0, V | C)},
        {"22: not persistent for other ids", 22, head("0084 00c9 0000") + hex("01"),
         expected(PID(201), ScopeType::All, 0, 0xFFFFFFFF, 0, V | C)},
        {"17: id alone", 17, head("00c8") + hex("01"), expected(PID(200), ScopeType::All, 0, 0xFFFFFFFF, 0, V | C | P)},
        {"1: visible without reading", 1, head("0208"), expected(PID(520), ScopeType::All, 0, 0xFFFFFFFF, 0, V)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading over a fully set parameter shows that fields missing from an old stream are
        // reset and not left as they were. At version 62, for instance, the default value must
        // become 0 although it was 1 before, and the scope must return to All.
        Parameter read = selectedCalibration();
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(savedBytes(read), c.expected);
    }
}

} // namespace
