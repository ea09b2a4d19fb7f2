/*
 * Checks how an attribute list is read into typed values and written back as text. Most tests are
 * tables that flatten the parsed map into one string, so an entry too many fails as surely as a
 * missing one. Reading and writing are tied together: what toString gives must read back as the
 * same values, which is why text that looks like a number or a boolean is written with an escape.
 * Beside its typed value, each attribute also keeps the text the list gave, which text() returns.
 */
#include <processor_comms/slp/slp_service_attributes.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace SlpServiceAttributesTestCases {

QString flattenValue(QVariant const& v)
{
    // The type name is part of the result, so the number 7 and the text "7" come out as "int:7"
    // and "QString:7". A list calls this again for its elements, and a keyword, held as an empty
    // list, becomes "[]".
    if (v.type() != QVariant::List)
        return QStringLiteral("%1:%2").arg(QLatin1String(v.typeName()), v.toString());
    QStringList elements;
    for (QVariant const& element : v.toList())
        elements << flattenValue(element);
    return QStringLiteral("[%1]").arg(elements.join(QLatin1Char('|')));
}

// The map as "name:type:value;..." (a list as "name:[type:value|...]", a
// NUL character as "<NUL>") so that a case states all of it at once.
QString flatten(SLPServiceAttributes const& a)
{
    QStringList out;
    for (auto it = a.values().constBegin(); it != a.values().constEnd(); ++it)
        out << QStringLiteral("%1:%2").arg(it.key(), flattenValue(it.value()));
    // The expected strings are C literals that end at the first NUL, so a real one in the result
    // could not be compared.
    return out.join(QLatin1Char(';')).replace(QChar(0), QStringLiteral("<NUL>"));
}

TEST(SLPServiceAttributes, ParsesEntryKindsAndSkipsNoise)
{
    // Only lowercase true and false are booleans, and a plus sign makes text. Numbers up to 32
    // unsigned bits wrap into an int: 4294967040 - 4294967296 = -256. Beyond that range the typed
    // value is dropped. With a repeated name the last entry wins.
    struct Case
    {
        char const* text;
        char const* expected;
    } const cases[] = {
        {"(a=true),(b=false),(c=True)", "a:bool:true;b:bool:false;c:QString:True"},
        {"(n=-5)", "n:int:-5"},
        {"(n=007)", "n:int:7"},
        {"(n=+5)", "n:QString:+5"},
        {"(subnet=4294967040)", "subnet:int:-256"},
        {"(x=99999999999)", ""},
        {"(x=-99999999999)", ""},
        {"(a=b=c)", "a:QString:b=c"},
        {"(a=)", "a:QString:"},
        {"()", ""},
        {"xx(a=1)yy", "a:int:1"},
        {"(a=1) , junk (b=x)", "a:int:1;b:QString:x"},
        {"(a=1),(a=2)", "a:int:2"},
        {"(version=3.4.1),(serial=A1)", "serial:QString:A1;version:QString:3.4.1"},
        {"", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        SLPServiceAttributes a;
        // Must be gone after fromString, also for an empty text: reading replaces the content
        // instead of adding to it.
        a.setAttribute(QStringLiteral("stale"), 1);
        a.fromString(QString::fromLatin1(c.text));
        EXPECT_EQ(flatten(a), QLatin1String(c.expected));
    }
}

TEST(SLPServiceAttributes, WritesEntriesInNameOrder)
{
    SLPServiceAttributes a;
    EXPECT_EQ(a.toString(), QString());
    a.setAttribute(QStringLiteral("b"), 1);
    a.setAttribute(QStringLiteral("a"), QStringLiteral("x"));
    // A byte array can be stored but has no written form, so toString leaves it out.
    a.setAttribute(QStringLiteral("c"), QByteArray("raw"));
    a.setAttribute(QStringLiteral("d"), false);
    a.setAttribute(QStringLiteral("e"), -256);
    EXPECT_EQ(a.toString(), QStringLiteral("(a=x),(b=1),(d=false),(e=-256)"));

    SLPServiceAttributes back;
    back.fromString(a.toString());
    // Setting an invalid value removes the entry. Without this the two would differ, as "c" was
    // never written and `back` does not have it.
    a.setAttribute(QStringLiteral("c"), QVariant());
    EXPECT_EQ(back, a);
    EXPECT_FALSE(a.getValue(QStringLiteral("c")).isValid());
    EXPECT_FALSE(a.contains(QStringLiteral("c")));
}

// Attribute lists as other agents write them: empty values, keywords,
// several values, escapes, UTF-8 and insignificant spaces. Each reads as
// stated, and what is read writes a text that reads back the same.
TEST(SLPServiceAttributes, ReadsListsOfOtherAgentsAndWritesThemBack)
{
    // Commas split values before escapes are resolved, so a\2cb stays one value with a comma in
    // it. Escaped digits are text: \30\37 reads as "07", not as 7. A value that begins with \FF is
    // opaque and keeps its escapes. When only one value of a list is in range, it becomes a plain
    // value, not a list of one. Outer spaces go, inner ones stay, and entries with a blank name or
    // no closing bracket are skipped.
    struct Case
    {
        char const* text; // UTF-8
        char const* expected;
    } const cases[] = {
        {"(empty=),(esc=a\\2cb\\29c)", "empty:QString:;esc:QString:a,b)c"},
        {"(project=),(serial=S1),(tcpport=5000)", "project:QString:;serial:QString:S1;tcpport:int:5000"},
        {"kw,(a=1)", "a:int:1;kw:[]"},
        {"(a=1), kw ,other", "a:int:1;kw:[];other:[]"},
        {"(multi=1,2,3)", "multi:[int:1|int:2|int:3]"},
        {"(mixed= x , y,true)", "mixed:[QString:x|QString:y|bool:true]"},
        {"(n=1,99999999999)", "n:int:1"},
        {"(name =value)", "name:QString:value"},
        {"( spaced name = two  words )", "spaced name:QString:two  words"},
        {"(city=Z\xc3\xbcrich)", "city:QString:Z\xc3\xbcrich"},
        {"(city=Z\\C3\\BCrich)", "city:QString:Z\xc3\xbcrich"},
        {"(a\\3db=c\\5c)", "a=b:QString:c\\"},
        {"(pad=\\20x\\20)", "pad:QString: x "},
        {"(digits=\\30\\37)", "digits:QString:07"},
        {"(op=\\FF\\00\\01)", "op:QString:\\FF\\00\\01"},
        {"(bad=\\zz)", "bad:QString:\\zz"},
        {"(a=1)(b=2)", "a:int:1;b:int:2"},
        {"(a=1)kw,(b=2)", "a:int:1;b:int:2"},
        {"(unterminated=1", ""},
        {"(=1),(\\20=2)", ""},
        // An escaped NUL is a character like any other, not the end of the text.
        {"(us\\14\\00name=a\\00b),(z=1)", "us\x14<NUL>name:QString:a<NUL>b;z:int:1"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        SLPServiceAttributes a;
        a.fromString(QString::fromUtf8(c.text));
        EXPECT_EQ(flatten(a), QString::fromUtf8(c.expected));
        SLPServiceAttributes back;
        // The written text may differ from the original, for example in the case of its hex
        // digits, so the values are compared and not the texts.
        back.fromString(a.toString());
        EXPECT_EQ(flatten(back), flatten(a)) << a.toString().toStdString();
    }
}

TEST(SLPServiceAttributes, WritesEscapesKeywordsAndValueLists)
{
    // Text that would read back as another type gets its first character escaped: "007" becomes
    // \3007, which is \30 for the zero and then 07. Outer spaces are escaped because reading trims
    // them, and reserved characters because they would end or split the entry. Opaque text
    // beginning with \FF goes out as it is; escaping its backslashes would turn it into ordinary
    // text.
    struct Case
    {
        char const* name;
        QVariant value;
        char const* expected; // UTF-8
    } const cases[] = {
        {"project", QString(), "(project=)"},
        {"kw", QVariantList(), "kw"},
        {"multi", QVariantList{1, QStringLiteral("x"), false}, "(multi=1,x,false)"},
        {"text", QStringLiteral("a,b)c(d\\e=f"), "(text=a\\2Cb\\29c\\28d\\5Ce\\3Df)"},
        {"text", QStringLiteral("007"), "(text=\\3007)"},
        {"text", QStringLiteral("-5"), "(text=\\2D5)"},
        {"text", QStringLiteral("true"), "(text=\\74rue)"},
        {"text", QStringLiteral(" pad "), "(text=\\20pad\\20)"},
        {"text", QStringLiteral("tab\there"), "(text=tab\\09here)"},
        {"city", QString::fromUtf8("Z\xc3\xbcrich"), "(city=Z\xc3\xbcrich)"},
        {"na*me ", 1, "(na\\2Ame\\20=1)"},
        {"op", QStringLiteral("\\FF\\00"), "(op=\\FF\\00)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SLPServiceAttributes a;
        a.setAttribute(QString::fromUtf8(c.name), c.value);
        EXPECT_EQ(a.toString(), QString::fromUtf8(c.expected));
        SLPServiceAttributes back;
        back.fromString(a.toString());
        EXPECT_EQ(back, a);
    }
}

// Whatever kind a value reads as, its text is as the list wrote it: the
// fields that are text (a serial number) read it, digits and all.
TEST(SLPServiceAttributes, KeepsEachValueAsWritten)
{
    // The typed value may lose what was written: 0012 becomes 12, 3000000000 wraps to a negative
    // number and 12345678901 has no typed value at all. The text keeps the digits in each case,
    // with escapes resolved and outer spaces removed.
    struct Case
    {
        char const* text;
        char const* typed; // flattened
        char const* written;
    } const cases[] = {
        {"(serial=0012)", "serial:int:12", "0012"},
        {"(serial=3000000000)", "serial:int:-1294967296", "3000000000"},
        {"(serial=12345678901)", "", "12345678901"},
        {"(serial=-99999999999)", "", "-99999999999"},
        {"(serial=\\30012)", "serial:QString:0012", "0012"},
        {"(serial= 0012 )", "serial:int:12", "0012"},
        {"(serial=true)", "serial:bool:true", "true"},
        {"(serial=A\\2C1)", "serial:QString:A,1", "A,1"},
        {"(serial=1,0012)", "serial:[int:1|int:12]", "1,0012"},
        {"(serial=)", "serial:QString:", ""},
        {"serial", "serial:[]", ""},
        {"(serial=\\FF\\00)", "serial:QString:\\FF\\00", "\\FF\\00"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        SLPServiceAttributes a;
        a.fromString(QString::fromLatin1(c.text));
        EXPECT_EQ(flatten(a), QLatin1String(c.typed));
        QString const written = a.text(QStringLiteral("serial"));
        // A null string is reserved for an absent attribute, so a keyword or an empty value must
        // give one that is empty but not null.
        EXPECT_FALSE(written.isNull());
        EXPECT_EQ(written, QLatin1String(c.written));
    }
    SLPServiceAttributes none;
    none.fromString(QStringLiteral("(other=1)"));
    EXPECT_TRUE(none.text(QStringLiteral("serial")).isNull());
    // Even a null string counts as a value here, so the attribute is present with an empty text;
    // only the invalid QVariant below takes it away.
    none.setAttribute(QStringLiteral("serial"), QString());
    EXPECT_FALSE(none.text(QStringLiteral("serial")).isNull());
    none.setAttribute(QStringLiteral("serial"), QVariant());
    EXPECT_TRUE(none.text(QStringLiteral("serial")).isNull());
}

} // namespace SlpServiceAttributesTestCases
