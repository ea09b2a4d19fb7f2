#include <processor_comms/slp/slp_service_attributes.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

// The map as "name:type:value;..." so that a case states all of it at once.
QString flatten(SLPServiceAttributes const& a)
{
    QStringList out;
    for (auto it = a.values().constBegin(); it != a.values().constEnd(); ++it)
        out << QStringLiteral("%1:%2:%3").arg(it.key(), QLatin1String(it.value().typeName()), it.value().toString());
    return out.join(QLatin1Char(';'));
}

TEST(SLPServiceAttributes, ParsesEntryKindsAndSkipsNoise)
{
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
        {"(a=)", ""},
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
    a.setAttribute(QStringLiteral("c"), QByteArray("raw"));
    a.setAttribute(QStringLiteral("d"), false);
    a.setAttribute(QStringLiteral("e"), -256);
    EXPECT_EQ(a.toString(), QStringLiteral("(a=x),(b=1),(d=false),(e=-256)"));

    SLPServiceAttributes back;
    back.fromString(a.toString());
    a.setAttribute(QStringLiteral("c"), QVariant());
    EXPECT_EQ(back, a);
    EXPECT_FALSE(a.getValue(QStringLiteral("c")).isValid());
    EXPECT_FALSE(a.contains(QStringLiteral("c")));
}

} // namespace
