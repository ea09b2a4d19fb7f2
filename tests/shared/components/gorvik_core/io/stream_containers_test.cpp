/*
 * Pins the byte layout of standard containers and related types in the binary stream, and the way
 * their readers treat old contents, odd counts and damaged input. Writers are checked by comparing
 * streamBytes output with hex text, readers by feeding hand-made hex through readBytes, and
 * roundTrip joins the two. The leading 16-bit tags are the same numbers that the tag registry test
 * ties to names, such as 6 for vector. Where a reader may skip or ignore data, a trailing 2a byte
 * proves that it stopped at the right place.
 */
#include <gorvik_core/io/stream_containers.h>

#include "exception_text.h"
#include "qt_printers.h"
#include "stream_test_helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {


// Writes the value to bytes and reads them into a value-initialised object, so T must be default
// constructible. The result comes only from the stream, never from the argument.
template <typename T>
T roundTrip(T const& value)
{
    T back{};
    readBytes(streamBytes([&](BinaryOutStream& out) { out << value; }), [&](BinaryInStream& in) { in >> back; });
    return back;
}

using MsAsDouble = std::chrono::duration<double, std::milli>;

TEST(StreamContainers, Layouts)
{
    struct Case {
        char const* name;
        std::function<void(BinaryOutStream&)> write;
        char const* hex;
    };
    // Numbers are big-endian. The vector {1, 2} is tag 0006, a 32-bit count 00000002, then 0001
    // 0002. A pair has no count, an optional has one presence byte, and a variant has a 32-bit
    // index before its value. A duration stores its period as two 64-bit numbers before the count:
    // milliseconds give 1 and 3e8 (1000), minutes give 3c (60) and 1. std::chrono::seconds has
    // neither tag nor period, only the 64-bit count.
    Case const cases[] = {
        {"vector", [](auto& s) { s << std::vector<qint16>{1, 2}; }, "0006 00000002 0001 0002"},
        {"emptyVector", [](auto& s) { s << std::vector<qint16>{}; }, "0006 00000000"},
        {"list", [](auto& s) { s << std::list<quint8>{7}; }, "0007 00000001 07"},
        {"mapAscendingKeys", [](auto& s) { s << std::map<quint8, bool>{{2, true}, {1, false}}; }, "0008 00000002 0100 0201"},
        {"set", [](auto& s) { s << std::set<quint8>{3, 1}; }, "0009 00000002 0103"},
        {"array", [](auto& s) { s << std::array<bool, 4>{true, false, true, false}; }, "0022 00000004 01000100"},
        {"pair", [](auto& s) { s << std::pair<quint8, qint16>{1, -1}; }, "0010 01 ffff"},
        {"optionalPresent", [](auto& s) { s << std::optional<quint8>(5); }, "0025 01 05"},
        {"optionalAbsent", [](auto& s) { s << std::optional<quint8>(); }, "0025 00"},
        {"variant", [](auto& s) { s << std::variant<quint8, quint32>(quint32(9)); }, "0027 00000001 00000009"},
        {"durationMsAsDouble", [](auto& s) { s << MsAsDouble(1.5); },
         "0028 0000000000000001 00000000000003e8 3ff8000000000000"},
        {"durationMinutes", [](auto& s) { s << std::chrono::minutes(2); },
         "0028 000000000000003c 0000000000000001 0000000000000002"},
        {"secondsStayBare", [](auto& s) { s << std::chrono::seconds(2); }, "0000000000000002"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(streamBytes(c.write), hexBytes(c.hex));
    }
}

TEST(StreamContainers, RoundTrips)
{
    // The middle string is null, but QString compares null and empty as equal, so this does not
    // prove that nullness survives.
    std::vector<QString> const strings{QStringLiteral("a"), QString(), QStringLiteral("ü")};
    EXPECT_EQ(roundTrip(strings), strings);
    std::map<QString, std::vector<qint32>> const nested{{QStringLiteral("x"), {1, 2}}, {QStringLiteral("y"), {}}};
    EXPECT_EQ(roundTrip(nested), nested);
    // 1 << 40 does not fit in 32 bits, so a truncated element would show.
    std::set<quint64> const set{1, 1ull << 40};
    EXPECT_EQ(roundTrip(set), set);
    std::list<double> const list{0.5, -2};
    EXPECT_EQ(roundTrip(list), list);
    std::optional<std::pair<qint8, QString>> const opt(std::make_pair(qint8(-3), QStringLiteral("p")));
    EXPECT_EQ(roundTrip(opt), opt);
    std::variant<quint8, QString> const var(QStringLiteral("v"));
    EXPECT_EQ(roundTrip(var), var);
    EXPECT_EQ(roundTrip(MsAsDouble(2.5)).count(), 2.5);
    // vector<bool> hands out proxy objects instead of bool references, so its elements cannot be
    // read in place like those of other vectors.
    std::vector<bool> const bools{true, false, true};
    EXPECT_EQ(roundTrip(bools), bools);
}

TEST(StreamContainers, ReadersClearFirstAndKeepTheLastRepeatedKey)
{
    // Three old elements must give way to the single 5 in the stream; a reader that appended would
    // leave four.
    std::vector<quint8> vec{9, 9, 9};
    readBytes(hexBytes("0006 00000001 05"), [&](BinaryInStream& in) { in >> vec; });
    EXPECT_EQ(vec, std::vector<quint8>{5});

    std::map<quint8, quint8> map{{7, 7}};
    // Key 1 arrives twice, first with 2 and then with 3. The later value wins, and the old entry
    // for key 7 is gone.
    readBytes(hexBytes("0008 00000002 0102 0103"), [&](BinaryInStream& in) { in >> map; });
    EXPECT_EQ(map, (std::map<quint8, quint8>{{1, 3}}));

    std::optional<quint8> opt(4);
    readBytes(hexBytes("0025 00"), [&](BinaryInStream& in) { in >> opt; });
    EXPECT_FALSE(opt.has_value());
}

TEST(StreamContainers, ArrayCountsThatDiffer)
{
    // The stream holds one element for two slots: slot 0 becomes 1 and slot 1 keeps its 7, so
    // unlike the vector reader this one does not clear first.
    std::array<quint8, 2> arr{7, 7};
    readBytes(hexBytes("0022 00000001 01"), [&](BinaryInStream& in) { in >> arr; });
    EXPECT_EQ(arr, (std::array<quint8, 2>{1, 7}));
    // With three elements for two slots, 01 and 02 are stored and 03 is read and dropped. Without
    // that the next read would return 03 instead of 2a.
    readBytes(hexBytes("0022 00000003 010203 2a"), [&](BinaryInStream& in) {
        in >> arr;
        quint8 next = 0;
        in >> next;
        EXPECT_EQ(next, 0x2a);
    });
    EXPECT_EQ(arr, (std::array<quint8, 2>{1, 2}));
}

TEST(StreamContainers, VariantIndexOutOfRangeLeavesTheValue)
{
    std::variant<quint8, quint32> var(quint8(3));
    // Index 5 names no alternative of a two-way variant, so the payload's type is unknown and
    // nothing after the index is consumed.
    readBytes(hexBytes("0027 00000005 2a"), [&](BinaryInStream& in) {
        in >> var;
        quint8 next = 0;
        in >> next;
        EXPECT_EQ(next, 0x2a);
    });
    EXPECT_EQ(var, (std::variant<quint8, quint32>(quint8(3))));
}

TEST(StreamContainers, MismatchedDurationRatio)
{
    // A double duration in seconds does carry its period, unlike std::chrono::seconds. The reader
    // compares periods and refuses to convert, so one second does not become 1000 ms.
    QByteArray const seconds = streamBytes([](BinaryOutStream& s) { s << std::chrono::duration<double>(1.0); });
    readBytes(seconds, [](BinaryInStream& in) {
        MsAsDouble ms;
        EXPECT_EQ(errorOf([&] { in >> ms; }),
                  "Mismatched period when loading std::chrono::duration: ratio<1, 1>, expected ratio<1, 1000>");
    });
}

TEST(StreamContainers, DamagedCountsFailCleanly)
{
    struct Case {
        char const* name;
        char const* hex;
        std::function<void(BinaryInStream&)> read;
    };
    // The huge counts claim 4294967295 entries with almost no data behind them. The failure must
    // be a std::runtime_error, which std::bad_alloc is not, so a reader that ran out of memory by
    // allocating for the claimed count would fail here. The last case says a value is present but
    // ends before its four bytes.
    Case const cases[] = {
        {"VectorHugeCount", "0006 ffffffff 01", [](auto& s) { std::vector<quint64> v; s >> v; }},
        {"MapHugeCount", "0008 ffffffff", [](auto& s) { std::map<quint32, QString> v; s >> v; }},
        {"WrongTag", "0007 00000000", [](auto& s) { std::vector<quint8> v; s >> v; }},
        {"OptionalTruncated", "0025 01", [](auto& s) { std::optional<quint32> v; s >> v; }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        readBytes(hexBytes(c.hex), [&](BinaryInStream& s) { EXPECT_THROW(c.read(s), std::runtime_error); });
    }
}

} // namespace
