/*
 * Exercises SoftwareVersion as text, as formatted patterns, as four bytes, in comparisons and
 * inside a QVariant. Tables drive the parsing, printing, pattern and byte tests, and SCOPED_TRACE
 * names the row that failed. The fourth number of a value is its build byte: the top two bits hold
 * the type (0 release, 0x40 RC, 0x80 BETA, 0xC0 DEBUG) and the low six bits the build number.
 */
#include <gorvik_core/software_version.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMetaType>
#include <QVariant>

#include <algorithm>
#include <ostream>
#include <set>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it stays out of the anonymous namespace
// below. The casts make the parts print as numbers whatever their integer type, and std::dec
// undoes the hexadecimal base for later output.
void PrintTo(SoftwareVersion const& v, std::ostream* os)
{
    *os << "SoftwareVersion(" << int(v.majorVersion()) << ", " << int(v.minorVersion()) << ", "
        << int(v.patchVersion()) << ", 0x" << std::hex << int(v.buildByte()) << std::dec << ')';
}

namespace {

// Parsing gives this same value for a text that is no version, so a result of zero cannot be told
// from a parsed "0.0.0".
SoftwareVersion const zero;

TEST(SoftwareVersion, ParsesVersionTexts)
{
    struct Case {
        char const* text;
        SoftwareVersion expected;
    };
    // BETA4 is 0x80 | 4 = 0x84 and DEBUG63 is 0xC0 | 63 = 0xFF. RC64 would come to 0x40 + 64 =
    // 0x80, which reads as BETA0, hence its refusal; RC0063 passes because the value counts, not
    // the number of digits. The long run of nines leaves 0xFF, being one less than a multiple of
    // 256.
    Case const cases[] = {
        {"1.2", {1, 2, 0, 0}},
        {"1.2.3", {1, 2, 3, 0}},
        {"1.2.3 BETA4", {1, 2, 3, 0x84}},
        {"1.2.3.BETA4", {1, 2, 3, 0x84}},
        {"1.2 RC3", {1, 2, 0, 0x43}},
        {"1.2.0.RC3", {1, 2, 0, 0x43}},
        {"3.6.0 DEBUG63", {3, 6, 0, 0xFF}},
        {"0.0.0 RC0", {0, 0, 0, 0x40}},
        {"007.010.002", {7, 10, 2, 0}},
        // Numbers are kept to their low 8 bits, however long.
        {"256.257.511", {0, 1, 255, 0}},
        {"1.99999999999999999999999", {1, 0xFF, 0, 0}},
        // Not a version.
        {"1.2.3 RC", zero},
        {"v1.2", zero},
        {"1.2.3 rc1", zero},
        {"1.2.3  RC1", zero},
        {"1.2.3-RC1", zero},
        {" 1.2", zero},
        {"1.2 ", zero},
        {"1", zero},
        {"1.", zero},
        {".1.2", zero},
        {"1.2.3.4", zero},
        {"", zero},
        {"1.2.3 BETA4x", zero},
        // A build number that does not fit in six bits would change the type.
        {"1.2.3 RC64", zero},
        {"1.2.3 BETA99999999999999999999", zero},
        {"1.2.3 RC0063", {1, 2, 3, 0x7F}},
        // Only ASCII digits count.
        {"\u0661.\u0662", zero},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        // The row with non-ASCII digits needs UTF-8 decoding; read as Latin-1 it would no longer
        // hold digits of another script.
        EXPECT_EQ(SoftwareVersion::fromString(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(SoftwareVersion, PrintsShortAndLongForms)
{
    struct Case {
        SoftwareVersion version;
        char const* shortForm;
        char const* longForm;
    };
    // The short form leaves out a patch of 0 and puts a space before the build; the long form
    // keeps all three numbers and uses a dot. RC0 is printed although its number is 0, since the
    // type alone marks it as no release.
    Case const cases[] = {
        {{1, 2, 0, 0x43}, "1.2 RC3", "1.2.0.RC3"},
        {{2, 5, 1, 0}, "2.5.1", "2.5.1"},
        {{2, 5, 0, 0}, "2.5", "2.5.0"},
        {{1, 2, 3, 0x84}, "1.2.3 BETA4", "1.2.3.BETA4"},
        {{255, 0, 0, 0xFF}, "255.0 DEBUG63", "255.0.0.DEBUG63"},
        {{3, 6, 0, 0x40}, "3.6 RC0", "3.6.0.RC0"},
        {zero, "0.0", "0.0.0"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.longForm);
        EXPECT_EQ(c.version.toStdString(false), c.shortForm);
        EXPECT_EQ(c.version.toStdString(true), c.longForm);
        EXPECT_EQ(c.version.toString(false), QString::fromLatin1(c.shortForm));
        EXPECT_EQ(c.version.toString(true), QString::fromLatin1(c.longForm));
        // Both forms read back.
        EXPECT_EQ(SoftwareVersion::fromString(c.version.toString(false)), c.version);
        // For the zero row this holds even if parsing fails, as both outcomes are the same value.
        EXPECT_EQ(SoftwareVersion::fromString(c.version.toString(true)), c.version);
    }
}

TEST(SoftwareVersion, BuildTypeTexts)
{
    // QString compares a null and an empty string as equal, so either would pass for a release.
    EXPECT_EQ(SoftwareVersion::buildTypeString(SoftwareVersion::Release, true), QString());
    EXPECT_EQ(SoftwareVersion::buildTypeString(SoftwareVersion::Release, false), QString());
    EXPECT_EQ(SoftwareVersion::buildTypeString(SoftwareVersion::RC, true), "RC");
    EXPECT_EQ(SoftwareVersion::buildTypeString(SoftwareVersion::RC, false), "RC");
    EXPECT_EQ(SoftwareVersion::buildTypeString(SoftwareVersion::Beta, true), "BETA");
    EXPECT_EQ(SoftwareVersion::buildTypeString(SoftwareVersion::Beta, false), "B");
    EXPECT_EQ(SoftwareVersion::buildTypeString(SoftwareVersion::Debug, true), "DEBUG");
    EXPECT_EQ(SoftwareVersion::buildTypeString(SoftwareVersion::Debug, false), "D");
}

TEST(SoftwareVersion, FormatsByPattern)
{
    struct Case {
        char const* format;
        SoftwareVersion version;
        char const* expected;
    };
    SoftwareVersion const rc3{1, 2, 0, 0x43};
    SoftwareVersion const release{1, 2, 1, 0};
    SoftwareVersion const beta{4, 0, 7, 0x85};
    // M, m, p and n give numbers, T and t the long and short type, B and b the type followed by
    // its number. For a release all four type fields are empty, while n still gives 0. A percent
    // sign makes the next character literal and yields nothing at the end. In "<x%>y>" the escaped
    // bracket does not close the group, which holds no field and so vanishes.
    Case const cases[] = {
        {"M.m<.p>< B>", rc3, "1.2 RC3"},
        {"M.m<.p>< B>", release, "1.2.1"},
        {"M.m<.p><.B>", {2, 0, 0, 0}, "2.0"},
        {"M.m<.p><.B>", beta, "4.0.7.BETA5"},
        {"M.m.p T t n", beta, "4.0.7 BETA B 5"},
        {"b", beta, "B5"},
        {"B|b|T|t|n", release, "||||0"},
        {"%<", release, "<"},
        {"%%", release, "%"},
        {"%M%m%p", release, "Mmp"},
        {"M%", release, "1"},
        // A "<" inside a group is literal; a ">" outside one is literal.
        {"<a<M>", release, "a<1"},
        {"M>m", release, "1>2"},
        // A group shows when any of its fields is not 0.
        {"<p.n>", {1, 2, 0, 0}, ""},
        {"<p.n>", {1, 2, 0, 0x41}, "0.1"},
        {"<t>", {1, 2, 0, 0x40}, "RC"},
        {"<n>", {1, 2, 0, 0x40}, ""},
        {"<x%>y>", release, ""},
        // A group left open is dropped.
        {"M.m<.p", release, "1.2"},
        {"", release, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.format);
        // The explicit QString selects the pattern overload; a bare char pointer would rather
        // convert to the bool that chooses the short or long form.
        EXPECT_EQ(c.version.toString(QString::fromLatin1(c.format)), QString::fromLatin1(c.expected));
    }
}

TEST(SoftwareVersion, ByteArrayRoundTrip)
{
    SoftwareVersion const v{1, 2, 3, 0x45};
    QByteArray const bytes = SoftwareVersion::byteArrayFromVersion(v);
    EXPECT_EQ(bytes, QByteArray::fromHex("01020345"));
    EXPECT_EQ(SoftwareVersion::versionFromByteArray(bytes), v);
    EXPECT_EQ(SoftwareVersion::byteArrayFromVersion(SoftwareVersion(255, 254, 253, 0xC1)), QByteArray::fromHex("fffefdc1"));

    struct Case {
        char const* hex;
        SoftwareVersion expected;
    };
    // Missing bytes count as 0 and bytes after the fourth are ignored. 0x05 and 0x3f have no type
    // bits, so their number is dropped, while 0x80 is BETA0 and stays.
    Case const cases[] = {
        {"01020305", {1, 2, 3, 0}}, // a release carries no build number
        {"0102033f", {1, 2, 3, 0}},
        {"01020345", {1, 2, 3, 0x45}},
        {"01020380", {1, 2, 3, 0x80}},
        {"0102", {1, 2, 0, 0}},
        {"", zero},
        {"0102034599", {1, 2, 3, 0x45}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.hex);
        SoftwareVersion const read = SoftwareVersion::versionFromByteArray(QByteArray::fromHex(c.hex));
        EXPECT_EQ(read, c.expected);
        // Looks at the byte itself, so a number left on a release shows up even if == were to
        // overlook it.
        EXPECT_EQ(read.buildByte(), c.expected.buildByte());
    }
}

// Within one version number the order is DEBUG, BETA, RC, release, the reverse of the type bits,
// so comparing raw build bytes would not do. Build numbers compare as numbers: RC3 comes before
// RC10.
TEST(SoftwareVersion, OrdersReleaseAfterPreReleases)
{
    // Oldest first.
    std::vector<char const*> const ascending = {
        "0.9.9",          "1.2.0 DEBUG1", "1.2.0 DEBUG2", "1.2.0 BETA0", "1.2.0 BETA9",
        "1.2.0 RC3",      "1.2.0 RC10",   "1.2.0",        "1.2.1 DEBUG0", "1.2.1",
        "1.3",            "2.0.0 RC1",    "2.0",          "10.0",
    };
    std::vector<SoftwareVersion> versions;
    for (char const* text : ascending) {
        versions.push_back(SoftwareVersion::fromString(QString::fromLatin1(text)));
        // A mistyped row would parse to zero and blur the comparisons below, so the test stops
        // here.
        ASSERT_NE(versions.back(), zero) << text;
    }
    for (std::size_t i = 0; i < versions.size(); ++i) {
        for (std::size_t j = 0; j < versions.size(); ++j) {
            SCOPED_TRACE(std::string(ascending[i]) + " vs " + ascending[j]);
            EXPECT_EQ(versions[i] < versions[j], i < j);
            EXPECT_EQ(versions[i] > versions[j], i > j);
            EXPECT_EQ(versions[i] <= versions[j], i <= j);
            EXPECT_EQ(versions[i] >= versions[j], i >= j);
            EXPECT_EQ(versions[i] == versions[j], i == j);
            EXPECT_EQ(versions[i] != versions[j], i != j);
        }
    }

    // Fed in newest first, the set has to sort by operator< to match; the four-iterator std::equal
    // also fails if the set merged two versions.
    std::vector<SoftwareVersion> shuffled(versions.rbegin(), versions.rend());
    std::set<SoftwareVersion> const set(shuffled.begin(), shuffled.end());
    EXPECT_TRUE(std::equal(set.begin(), set.end(), versions.begin(), versions.end()));
}

TEST(SoftwareVersion, TravelsInQVariant)
{
    // The lookup by name comes before qMetaTypeId, which could itself register the type and hide a
    // missing registration.
    int const id = QMetaType::type("SoftwareVersion");
    ASSERT_NE(id, int(QMetaType::UnknownType));
    EXPECT_EQ(id, qMetaTypeId<SoftwareVersion>());

    SoftwareVersion const v{1, 2, 3, 0x84};
    QVariant const variant = QVariant::fromValue(v);
    EXPECT_EQ(variant.userType(), id);
    EXPECT_EQ(variant.value<SoftwareVersion>(), v);
    // The variants hold separate objects, so they are equal only if the values inside are
    // compared.
    EXPECT_EQ(variant, QVariant::fromValue(SoftwareVersion::fromString("1.2.3 BETA4")));
    EXPECT_NE(variant, QVariant::fromValue(SoftwareVersion(1, 2, 3, 0)));
}

TEST(SoftwareVersion, CurrentVersionAndRevision)
{
    // The version is set once by the build; whatever it is, it must be a
    // version that prints and reads back.
    SoftwareVersion const current = SoftwareVersion::currentVersion;
    EXPECT_NE(current, zero);
    EXPECT_EQ(SoftwareVersion::fromString(current.toString(true)), current);

    QString const revision = SoftwareVersion::getBuildRevision();
    // Without a known revision the text is "unknown"; otherwise it must be seven lowercase
    // hexadecimal digits.
    if (revision != QLatin1String("unknown")) {
        EXPECT_EQ(revision.size(), 7);
        for (QChar c : revision)
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << revision.toStdString();
    }
}

} // namespace
