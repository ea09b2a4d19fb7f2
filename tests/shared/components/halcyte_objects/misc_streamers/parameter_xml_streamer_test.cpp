#include <halcyte_objects/device_parameters/parameter_strings.h>
#include <halcyte_objects/misc_streamers/misc_streamers.h>

#include <marking_translator.h>

#include <qt_printers.h>

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <utility>

namespace {

// An id without a row in the parameter names, so that errors name the
// parameter by its own "Name".
constexpr quint16 plainId = 0x7ABC;

struct Read {
    Parameter parameter;
    QString error;
};

Read readParameter(QByteArray const& element, ScopeType filter = ScopeType::All)
{
    QByteArray document = "<?StreamVersion 60?>" + element;
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    ParameterXmlStreamer streamer(60, filter, {});
    Read result;
    auto const [ok, error] = streamer.load(&buffer, result.parameter, QStringLiteral("Parameter"));
    EXPECT_EQ(ok, error.isEmpty());
    result.error = error;
    return result;
}

// A valid numeric parameter of the plain id with the given extra children.
QByteArray plain(QByteArray const& children, QByteArray const& attributes = QByteArray())
{
    return "<Parameter Pid=\"0x7ABC\"" + attributes + "><Name>Knob</Name><Size>4</Size>" + children
        + "</Parameter>";
}

QByteArray written(Parameter const& parameter, ParameterXmlStreamer::OccurrenceCounts const& counts = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    ParameterXmlStreamer streamer(60, ScopeType::All, counts);
    streamer.write(writer, parameter);
    return bytes;
}

Parameter numeric(quint16 id, quint16 instance = 0)
{
    Parameter parameter(PID(id, instance), 4, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Dimensionless,
        Parameter::Cacheable | Parameter::Visible, ScopeType::All);
    parameter.setName(QStringLiteral("Knob"));
    return parameter;
}

void expectSame(Parameter const& a, Parameter const& b)
{
    EXPECT_EQ(a.pid(), b.pid());
    EXPECT_EQ(a.xmlName(), b.xmlName());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(a.access(), b.access());
    EXPECT_EQ(a.type(), b.type());
    EXPECT_EQ(a.unit(), b.unit());
    EXPECT_EQ(a.minimum(), b.minimum());
    EXPECT_EQ(a.maximum(), b.maximum());
    EXPECT_EQ(a.scope(), b.scope());
    EXPECT_EQ(int(a.properties()), int(b.properties()));
}

TEST(ParameterXmlStreamer, PlainIdHasNoNameRow)
{
    EXPECT_FALSE(pidToStr(PID(plainId, 0), true).second);
}

TEST(ParameterXmlStreamer, ReadsEveryFieldOfACompleteElement)
{
    Read const read = readParameter("<Parameter Pid=\"0x7ABC\" instance=\"3\" Scope=\"processor\">"
                                    "<Name> Knob </Name><Size>2</Size><Type>signedint</Type><Unit>decicelcius</Unit>"
                                    "<Access>writeonly</Access><Visible>false</Visible><Cacheable>false</Cacheable>"
                                    "<Persistent>true</Persistent><Custom>true</Custom><Minimum>-10</Minimum>"
                                    "<Maximum>-2</Maximum><Default>-5</Default><Unknown><x/></Unknown></Parameter>");
    ASSERT_EQ(read.error, QString());
    Parameter const& p = read.parameter;
    EXPECT_EQ(p.pid(), PID(plainId, 2));
    EXPECT_EQ(p.ownName(), QStringLiteral(" Knob "));
    EXPECT_EQ(p.size(), 2);
    EXPECT_EQ(p.type(), Parameter::SignedInt);
    EXPECT_EQ(p.unit(), Parameter::DeciCelcius);
    EXPECT_EQ(p.access(), Parameter::WriteOnly);
    EXPECT_EQ(p.scope(), ScopeType::Processor);
    EXPECT_EQ(int(p.properties()), int(Parameter::Persistent | Parameter::Custom));
    EXPECT_EQ(qint32(p.minimum()), -10);
    EXPECT_EQ(qint32(p.maximum()), -2);
    EXPECT_EQ(qint32(p.defaultValue()), -5);
}

TEST(ParameterXmlStreamer, LeftOutFieldsKeepTheirDefaultsAndVisibleIsSet)
{
    Read const read = readParameter("<Parameter Pid=\"0x7ABC\"><Size>1</Size></Parameter>");
    ASSERT_EQ(read.error, QString());
    Parameter const& p = read.parameter;
    EXPECT_EQ(p.pid(), PID(plainId, 0));
    EXPECT_EQ(p.access(), Parameter::ReadOnly);
    EXPECT_EQ(p.type(), Parameter::UnsignedInt);
    EXPECT_EQ(p.unit(), Parameter::Dimensionless);
    EXPECT_EQ(p.minimum(), 0u);
    EXPECT_EQ(p.maximum(), 0xFFFFFFFFu);
    EXPECT_EQ(p.scope(), ScopeType::All);
    EXPECT_EQ(int(p.properties()), int(Parameter::Cacheable | Parameter::Visible));
}

TEST(ParameterXmlStreamer, ReadsPidAndInstanceForms)
{
    struct Case {
        char const* attributes;
        PID pid;
        char const* error;
    };
    Case const cases[] = {
        {"Pid=\"0x041B\"", PID(1051, 0), ""},
        {"Pid=\"1051\"", PID(1051, 0), ""},
        {"Pid=\"02033\"", PID(1051, 0), ""},
        {"Pid=\"0x1041B\"", PID(1051, 0), ""},
        {"PID=\"0x7ABC\" INSTANCE=\"2\"", PID(plainId, 1), ""},
        {"Pid=\"0x7ABC\" instance=\"1\"", PID(plainId, 0), ""},
        {"Pid=\"0x7ABC\" instance=\"256\"", PID(plainId, 255), ""},
        {"Pid=\"0x7ABC\" instance=\"x\"", PID(plainId, 255), ""},
        {"Pid=\"0x7ABC\" instance=\"257\"", PID(0xFFFF, 256), "Bad instance value"},
        {"Pid=\"0x7ABC\" instance=\"0\"", PID(0xFFFF, 0xFFFF), "Bad instance value"},
        {"", PID(0xFFFF, 0), "Bad PID value"},
        {"Pid=\"0xFFFF\"", PID(0xFFFF, 0), "Bad PID value"},
        {"Pid=\"knob\"", PID(0xFFFF, 0), "Bad PID value"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.attributes);
        Read const read = readParameter(QByteArray("<Parameter ") + c.attributes + "><Size>1</Size></Parameter>");
        EXPECT_EQ(read.parameter.pid(), c.pid);
        EXPECT_EQ(read.error, QString::fromLatin1(c.error));
    }
}

// Each document breaks one or more rules; the text reported is the last one raised.
TEST(ParameterXmlStreamer, ReportsTheLastErrorRaised)
{
    struct Case {
        QByteArray element;
        char const* error;
    };
    Case const cases[] = {
        {plain("<Size>0</Size>"), "Bad item size"},
        {plain("<Size>four</Size>"), "Bad item size"},
        {plain("<Size>99999999999999999999999</Size>"), "Bad item size"},
        {plain("<Size>256</Size>"), "item 31420 (Knob) must have a size"},
        {plain("<Type>UnsignedInt</Type>"), "Bad item type"},
        {plain("<Unit>kelvin</Unit>"), "Bad unit"},
        {plain("<Access>none</Access>"), "Bad item access value"},
        {plain("<Visible>True</Visible>"), "Bad item visible value"},
        {plain("<Cacheable>1</Cacheable>"), "Bad item cacheable value"},
        {plain("<Persistent>yes</Persistent>"), "Bad item persistent value"},
        {plain("<Custom></Custom>"), "Bad item custom value"},
        {plain("<Default></Default>"), "Bad item default"},
        {plain("<Minimum/>"), "Bad item minimum"},
        {plain("<Maximum></Maximum>"), "Bad item maximum"},
        {plain("", " Scope=\"galaxy\""), "Unrecognised scope value"},
        // The element raises its own text first; the later check's text wins.
        {plain("<Scope>galaxy</Scope>"), "Unrecognised scope value"},
        {plain("<Type>string</Type><Minimum>1</Minimum>"),
            "item 31420 (Knob) has a range specified but is not a numeric type"},
        {plain("<Unit>bitmask</Unit><Maximum>1</Maximum>"),
            "item 31420 (Knob) has a range specified but is not a numeric type"},
        {plain("<Type>bytearray</Type><Default>1</Default>"),
            "item 31420 (Knob) has a default specified but is not a numeric type"},
        {plain("<Minimum>1x</Minimum>"), "item 31420 (Knob) has a bad minimum value"},
        {plain("<Minimum>-1</Minimum>"), "item 31420 (Knob) has a bad minimum value"},
        {plain("<Maximum>4294967296</Maximum>"), "item 31420 (Knob) has a bad maximum value"},
        {plain("<Type>signedint</Type><Maximum>2147483648</Maximum>"), "item 31420 (Knob) has a bad maximum value"},
        {plain("<Minimum>5</Minimum><Maximum>4</Maximum>"),
            "item 31420 (Knob) minimum value is greater than maximum value"},
        {plain("<Type>signedint</Type><Minimum>-2</Minimum><Maximum>-10</Maximum>"),
            "item 31420 (Knob) minimum value is greater than maximum value"},
        {plain("<Default>ten</Default>"), "item 31420 (Knob) has a bad default value"},
        {plain("<Minimum>2</Minimum><Default>1</Default>"),
            "item 31420 (Knob) has a default specified but it is not between the minimum and maximum values"},
        {plain("<Type>signedint</Type><Default>0</Default>"),
            "item 31420 (Knob) has a default specified but it is not between the minimum and maximum values"},
        // A failing child stops the children, but the checks still run.
        {"<Parameter Pid=\"0x7ABC\"><Type>bad</Type><Size>4</Size></Parameter>",
            "item 31420 () must have a size"},
        {"<Parameter><Size>0</Size><Scope>galaxy</Scope></Parameter>", "Bad PID value"},
        {"<Parameter Pid=\"0x7ABC\" instance=\"0\" Scope=\"galaxy\"><Size>1</Size></Parameter>",
            "Unrecognised scope value"},
        // The size check still runs after a scope it cannot read.
        {"<Parameter Pid=\"0x7ABC\" Scope=\"galaxy\"></Parameter>", "item 31420 () must have a size"},
        {"<Parameter Pid=\"0x7ABC\" instance=\"0\"></Parameter>", "item 31420 () must have a size"},
        {plain("<Size><b>4</b></Size>"), "Expected character data."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.element.toStdString());
        EXPECT_EQ(readParameter(c.element).error, QString::fromLatin1(c.error));
    }
}

TEST(ParameterXmlStreamer, AcceptsRangesAndDefaults)
{
    struct Case {
        QByteArray children;
        quint32 minimum;
        quint32 maximum;
        quint32 defaultValue;
    };
    Case const cases[] = {
        {"<Minimum>1</Minimum><Maximum>4294967295</Maximum>", 1, 0xFFFFFFFF, 0},
        {"<Minimum>3</Minimum><Maximum>3</Maximum><Default>3</Default>", 3, 3, 3},
        {"<Maximum>9</Maximum>", 0, 9, 0},
        {"<Default>4294967295</Default>", 0, 0xFFFFFFFF, 0xFFFFFFFF},
        {"<Type>signedint</Type><Minimum>-10</Minimum><Maximum>-2</Maximum><Default>-2</Default>", quint32(-10),
            quint32(-2), quint32(-2)},
        {"<Type>boolean</Type><Minimum>0</Minimum><Maximum>1</Maximum><Default>1</Default>", 0, 1, 1},
        {"<Minimum>7</Minimum><Minimum>2</Minimum><Default>2</Default>", 2, 0xFFFFFFFF, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.children.toStdString());
        Read const read = readParameter(plain(c.children));
        ASSERT_EQ(read.error, QString());
        EXPECT_EQ(read.parameter.minimum(), c.minimum);
        EXPECT_EQ(read.parameter.maximum(), c.maximum);
        EXPECT_EQ(read.parameter.defaultValue(), c.defaultValue);
    }
}

TEST(ParameterXmlStreamer, DropsParametersOfAnotherScopeWithoutError)
{
    struct Case {
        ScopeType filter;
        char const* scope;
        bool kept;
    };
    Case const cases[] = {
        {ScopeType::Calibration, "processor", false},
        {ScopeType::Processor, "calibration", false},
        {ScopeType::Calibration, "all", true},
        {ScopeType::Calibration, "calibration", true},
        {ScopeType::All, "processor", true},
        {ScopeType::All, "calibration", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.scope);
        for (QByteArray const& form : {plain("", QByteArray(" Scope=\"") + c.scope + "\""),
                 plain(QByteArray("<Scope>") + c.scope + "</Scope>")}) {
            Read const read = readParameter(form, c.filter);
            EXPECT_EQ(read.error, QString());
            EXPECT_EQ(read.parameter.pid().isValid(), c.kept);
        }
    }
    // A dropped parameter is not checked further.
    Read const dropped = readParameter("<Parameter Pid=\"5\" Scope=\"processor\"/>", ScopeType::Calibration);
    EXPECT_EQ(dropped.error, QString());
    EXPECT_FALSE(dropped.parameter.pid().isValid());
}

TEST(ParameterXmlStreamer, TranslatesErrorsInItsOwnContext)
{
    // Some stored parameter names take the language in force when the name
    // table is first built; build it before the marking translator is in.
    ParameterStrings::stringTable();
    MarkingTranslator const translator;
    EXPECT_EQ(readParameter("<Parameter/>").error, MarkingTranslator::marked("ParameterXmlStreamer", "Bad PID value"));
    EXPECT_EQ(readParameter("<Parameter Pid=\"0x7ABC\"><Name>Knob</Name></Parameter>").error,
        MarkingTranslator::marked("ParameterXmlStreamer", "item %1 (%2) must have a size")
            .arg(QStringLiteral("31420"), QStringLiteral("Knob")));
}

TEST(ParameterXmlStreamer, MalformedDocumentsFailCleanly)
{
    QByteArray const complete = plain("<Minimum>1</Minimum><Default>2</Default>");
    for (int length = 0; length < complete.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(readParameter(complete.left(length)).error.isEmpty());
    }
    EXPECT_FALSE(readParameter(plain("<Name>" + QByteArray(1 << 20, 'n') + "</Name><<")).error.isEmpty());
}

TEST(ParameterXmlStreamer, WritesTheElementByteForByte)
{
    Parameter full = numeric(plainId, 2);
    full.setType(Parameter::SignedInt);
    full.setUnit(Parameter::Volts);
    full.setAccess(Parameter::ReadOnly);
    full.setMinimum(quint32(-10));
    full.setMaximum(quint32(-2));
    full.setDefaultValue(quint32(-5));
    full.setScope(ScopeType::Calibration);
    full.setProperties(Parameter::Persistent | Parameter::Custom);

    Parameter other = numeric(1050);
    other.setAccess(Parameter::Access(0));
    other.setType(Parameter::Type(9));
    other.setScope(ScopeType(-1));

    QByteArray const name1050 = numeric(1050).xmlName().toUtf8();
    QByteArray const name1051 = numeric(1051).xmlName().toUtf8();
    struct Case {
        Parameter parameter;
        ParameterXmlStreamer::OccurrenceCounts counts;
        QByteArray expected;
    };
    Case const cases[] = {
        {numeric(plainId), {{plainId, 1}},
            "<Parameter Pid=\"0x7ABC\"><Name>Knob</Name><Size>4</Size><Type>unsignedint</Type>"
            "<Access>readwrite</Access></Parameter>"},
        {numeric(plainId), {{plainId, 2}},
            "<Parameter Pid=\"0x7ABC\" instance=\"1\"><Name>Knob</Name><Size>4</Size><Type>unsignedint</Type>"
            "<Access>readwrite</Access></Parameter>"},
        {numeric(1051), {},
            "<Parameter Pid=\"0x041B\" instance=\"1\"><Name>" + name1051
                + "</Name><Size>4</Size><Type>unsignedint</Type><Access>readwrite</Access></Parameter>"},
        {full, {{plainId, 1}},
            "<Parameter Pid=\"0x7ABC\" instance=\"3\" scope=\"calibration\"><Name>Knob</Name><Size>4</Size>"
            "<Type>signedint</Type><Unit>volts</Unit><Access>readonly</Access><Persistent>true</Persistent>"
            "<Minimum>-10</Minimum><Maximum>-2</Maximum><Visible>false</Visible><Cacheable>false</Cacheable>"
            "<Custom>true</Custom></Parameter>"},
        {other, {{1050, 1}},
            "<Parameter Pid=\"1050\"><Name>" + name1050
                + "</Name><Size>4</Size><Type>????" "</Type><Access>????" "</Access></Parameter>"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(written(c.parameter, c.counts), c.expected);
    }
}

TEST(ParameterXmlStreamer, WrittenParametersReadBackEqual)
{
    Parameter wide = numeric(plainId, 4);
    wide.setMinimum(1);
    wide.setMaximum(0xFFFFFFFF);
    Parameter negative = numeric(plainId);
    negative.setType(Parameter::SignedInt);
    negative.setMinimum(quint32(-100));
    negative.setMaximum(quint32(100));
    negative.setScope(ScopeType::Processor);
    Parameter text = numeric(1051, 7);
    text.setType(Parameter::String);
    text.setSize(32);
    text.setUnit(Parameter::Percent);
    text.setProperties(Parameter::Visible | Parameter::Custom);
    Parameter bits = numeric(40);
    bits.setUnit(Parameter::BitMask);
    bits.setAccess(Parameter::WriteOnly);
    bits.setProperties({});

    for (Parameter const& parameter : {wide, negative, text, bits}) {
        SCOPED_TRACE(parameter.pid().id);
        Read const read = readParameter(written(parameter));
        ASSERT_EQ(read.error, QString());
        expectSame(read.parameter, parameter);
    }
}

TEST(ParameterXmlStreamer, TextsOfTheEnumerations)
{
    EXPECT_EQ(ParameterXmlStreamer::typeStr(Parameter::Boolean), QStringLiteral("boolean"));
    EXPECT_EQ(ParameterXmlStreamer::typeStr(Parameter::Type(5)), QStringLiteral("????"));
    EXPECT_EQ(ParameterXmlStreamer::unitStr(Parameter::RevolutionsPerMinute), QStringLiteral("revolutionsperminute"));
    EXPECT_EQ(ParameterXmlStreamer::unitStr(Parameter::HertzRes16), QStringLiteral("hertzres16"));
    EXPECT_EQ(ParameterXmlStreamer::unitStr(Parameter::Unit(11)), QStringLiteral("????"));
    EXPECT_EQ(ParameterXmlStreamer::accessStr(0), QStringLiteral("????"));
    EXPECT_EQ(ParameterXmlStreamer::accessStr(3), QStringLiteral("readwrite"));
    EXPECT_EQ(ParameterXmlStreamer::accessStr(4), QStringLiteral("????"));
}

} // namespace
