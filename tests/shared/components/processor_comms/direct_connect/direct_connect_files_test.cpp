/*
 * These tests drive the direct-connect list and the last-known cache through their text, JSON and
 * file forms. Entries go out through `serialise` or `save` and come back through `load`,
 * `readEntriesFile` or `parseDocument` with `entriesFromJson`, and are compared with what went in.
 * Crafted documents then probe the readers: wrong types, repeated keys, deep nesting and sizes
 * around `MaximumFileSize`. Where memory is the question, the read runs in a child process and its
 * peak growth is compared with that bound.
 */
#include <processor_comms/direct_connect/direct_connect_files.h>

#include "child_peak_memory.h"
#include "crafted_direct_connect_list.h"
#include "qt_printers.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

using namespace DirectConnect;
using namespace DirectConnect::Serialisation;

// Folds both optional halves into one string, with `-` for a missing one, so that a table row can
// tell "no address" from the address 0.0.0.0.
QString describe(std::pair<std::optional<quint32>, std::optional<quint16>> const& parsed)
{
    QString const ip = parsed.first ? addressToString(*parsed.first, std::nullopt) : QStringLiteral("-");
    QString const port = parsed.second ? QString::number(*parsed.second) : QStringLiteral("-");
    return ip + QLatin1Char(' ') + port;
}

TEST(DirectConnectFiles, AddressTextParses)
{
    // The address and the port fail separately. A bad port (0, 65536 or a second colon) leaves the
    // address standing, and an octet of 256 loses the address but keeps port 80. Three octets lose
    // both, while four octets that are not numbers read as 0.0.0.0.
    struct Case
    {
        char const* text;
        char const* expected;
    } const cases[] = {
        {"10.0.0.5", "10.0.0.5 -"},
        {"10.0.0.5:6000", "10.0.0.5 6000"},
        {"10.0.0.5:", "10.0.0.5 -"},
        {"10.0.0.5:0", "10.0.0.5 -"},
        {"10.0.0.5:65536", "10.0.0.5 -"},
        {"10.0.0.5:1:2", "10.0.0.5 -"},
        {"10.0.5:6000", "- -"},
        {"a.b.c.d", "0.0.0.0 -"},
        {" 10 . 0 .0. 5 :80", "10.0.0.5 80"},
        {"10.0.256.5:80", "- 80"},
        {"1.2.3.4.5", "- -"},
        {"", "- -"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(describe(addressFromString(QString::fromLatin1(c.text))), QLatin1String(c.expected));
    }
}

TEST(DirectConnectFiles, EntryValidity)
{
    // Complete and valid are different questions: an override of 1023 is complete but not valid,
    // and 1024 is the first that is both. Address 0 and port 65535 make an entry incomplete, and
    // so invalid too.
    struct Case
    {
        quint32 ip;
        std::optional<quint16> port;
        bool complete;
        bool valid;
    } const cases[] = {
        {0x0A000005, std::nullopt, true, true},
        {0x0A000005, 1023, true, false},
        {0x0A000005, 1024, true, true},
        {0, 6000, false, false},
        {0x0A000005, 65535, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.ip);
        Entry const e{QString(), c.ip, c.port};
        EXPECT_EQ(e.isComplete(), c.complete);
        EXPECT_EQ(e.isValid(), c.valid);
    }
    // An entry without an override resolves to port 37564.
    EXPECT_EQ(Entry({QString(), 0x0A000005, std::nullopt}).address(), NetAddress(0x0A000005, 37564));
}

TEST(DirectConnectFiles, EntriesRoundTripThroughTheirFile)
{
    QTemporaryDir dir;
    Entries entries;
    entries.push_back({QStringLiteral("Left"), 0x0A000005, 6000});
    entries.push_back({QStringLiteral("Right"), 0x0A000005, std::nullopt});
    // Shares its address and its missing override with the entry before it: the list has to keep
    // both, as addresses are not unique in it.
    entries.push_back({QStringLiteral("Right again"), 0x0A000005, std::nullopt});
    QJsonObject const json = entriesToJson(entries);
    QJsonArray const array = json.value(QLatin1String("entries")).toArray();
    EXPECT_EQ(array.at(0).toObject().value(QLatin1String("address")).toString(), QStringLiteral("10.0.0.5:6000"));
    EXPECT_EQ(array.at(1).toObject().value(QLatin1String("address")).toString(), QStringLiteral("10.0.0.5"));

    // The folder does not exist before the first save.
    QString const file = dir.filePath(QStringLiteral("sub/folder/direct_connect.json"));
    ASSERT_TRUE(save(entries, file));
    Entries loaded;
    load(loaded, file);
    // The size has to be settled first, because `std::equal` below takes its length from `loaded`
    // alone and would run past the end of a shorter `entries`.
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), entries.begin()));
    // Index 1 looks entries up by resolved address. The two without an override both fall under
    // port 37564; "Left" has port 6000 and is not counted.
    EXPECT_EQ(loaded.get<1>().count(NetAddress(0x0A000005, 37564)), 2u);
    // Loading appends.
    load(loaded, file);
    EXPECT_EQ(loaded.size(), 6u);
}

// The size the model keeps of the written list is what the writer writes,
// byte for byte, whatever a name holds; an empty name and a missing address
// are left out, and read back as they were.
TEST(DirectConnectFiles, WrittenSizeIsWhatTheWriterWrites)
{
    // Two rows do not read back. Port 65535 is written as `:0`, which the address parser drops, so
    // the override is lost; lone surrogates have no UTF-8 form, so the name comes back changed.
    struct Case
    {
        char const* name;
        Entry entry;
        char const* written; // the entry's object; empty: not compared
        bool readsBack;
    } const cases[] = {
        {"nothing", {QString(), 0, std::nullopt}, "{}", true},
        {"an address", {QString(), 0x0A000005, std::nullopt}, R"({"address":"10.0.0.5"})", true},
        {"an override without an address", {QString(), 0, 80}, R"({"address":"0.0.0.0:80"})", true},
        {"a name without an address", {QStringLiteral("Stage"), 0, std::nullopt}, R"({"name":"Stage"})", true},
        {"port 65535", {QStringLiteral("x"), 0x0A000005, 65535}, R"({"address":"10.0.0.5:0","name":"x"})", false},
        {"a plain name", {QStringLiteral("Stage"), 0xC0A80114, 6000}, R"({"address":"192.168.1.20:6000","name":"Stage"})",
         true},
        {"escaped ASCII", {QString::fromUtf16(u"\"\\/\b\f\n\r\t\x01\x1f\x7f"), 0x0A000005, std::nullopt}, "", true},
        {"two and three bytes", {QString::fromUtf16(u"\u00e9\u07ff\u0800\u20ac\uffff"), 0x0A000005, std::nullopt}, "",
         true},
        {"a surrogate pair", {QString::fromUtf16(u"\xd83d\xde00"), 0, std::nullopt}, "", true},
        {"lone surrogates", {QString::fromUtf16(u"\xd800x\xdc00\xdc00\xd800"), 0, std::nullopt}, "", false},
    };
    Entries all;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Entries one;
        one.push_back(c.entry);
        all.push_back(c.entry);
        QByteArray const text = QJsonDocument(serialise(one)).toJson(QJsonDocument::Compact);
        EXPECT_EQ(writtenSize(one), text.size()) << text.constData();
        // The size of a single entry leaves out the text around the list.
        // `{"entries":[],"version":1}` takes 26 bytes and a list holding one `{}` takes 28, so
        // that entry counts 2.
        EXPECT_EQ(writtenSize(c.entry), text.size() - writtenSize(Entries()));
        if (*c.written) {
            // `QJsonObject` keeps its keys sorted, which is why "address" comes before "name" and
            // "entries" before "version", whatever order they were set in.
            EXPECT_EQ(text, R"({"entries":[)" + QByteArray(c.written) + R"(],"version":1})");
        }
        if (c.readsBack) {
            Entries back;
            deserialise(back, QJsonDocument::fromJson(text).object());
            EXPECT_TRUE(back == one);
        }
    }
    // The lists of one entry above hold no separators; this one holds ten entries, so the size
    // must also count the nine commas between them.
    EXPECT_EQ(writtenSize(all), QJsonDocument(serialise(all)).toJson(QJsonDocument::Compact).size());
    EXPECT_EQ(writtenSize(Entries()), QByteArray(R"({"entries":[],"version":1})").size());
}

// A list whose text would pass the reader's bound is never written: the
// list it would have replaced stays as it was.
TEST(DirectConnectFiles, NoListIsWrittenPastTheBound)
{
    QTemporaryDir dir;
    QString const path = dir.filePath(QStringLiteral("direct_connect.json"));
    Entries kept;
    kept.push_back({QStringLiteral("Stage"), 0x0A000005, std::nullopt});
    ASSERT_TRUE(save(kept, path));
    Entries large;
    // The name alone is as long as the bound, so the quotes, keys and address around it are
    // certain to take the text past it.
    large.push_back({QString(int(MaximumFileSize), QLatin1Char('x')), 0x0A000005, std::nullopt});
    EXPECT_FALSE(save(large, path));
    Entries read;
    // An empty string means that the file was read; otherwise the string holds the reason for the
    // refusal.
    EXPECT_EQ(readEntriesFile(read, path), QString());
    EXPECT_TRUE(read == kept);
}

TEST(DirectConnectFiles, HostileDocumentsReadAsLittleOrNothing)
{
    // `entries` is what the readers accept and `counted` is the length of the array in the
    // document. They part when the version is refused: the version 2 list counts 1 but yields 0.
    // Elements of the wrong type are not skipped, so the five odd ones give five entries.
    struct Case
    {
        char const* name;
        char const* json;
        int entries;
        int counted;
    } const cases[] = {
        {"version 2", R"({"version":2,"entries":[{"name":"a","address":"1.2.3.4"}]})", 0, 1},
        {"version text", R"({"version":"1","entries":[{}]})", 0, 1},
        {"no entries", R"({"version":1})", 0, 0},
        {"entries not an array", R"({"version":1,"entries":{"a":1}})", 0, 0},
        {"odd elements", R"({"version":1,"entries":[3,"x",null,[],{"name":5,"address":7}]})", 5, 5},
        {"bad address", R"({"version":1,"entries":[{"name":"n","address":"999.1.1.1:80"}]})", 1, 1},
        {"not json", "{\"version\":1,\"entries\":[", 0, 0},
        {"array at top", "[1,2,3]", 0, 0},
    };
    QTemporaryDir dir;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const path = dir.filePath(QStringLiteral("e.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.json);
        file.close();
        Entries entries;
        load(entries, path);
        EXPECT_EQ(int(entries.size()), c.entries);
        for (Entry const& e : entries)
            EXPECT_FALSE(e.isComplete());
        // Text that does not parse, or that has an array at the top, gives an empty object here,
        // hence a count of 0.
        QJsonObject const object = QJsonDocument::fromJson(c.json).object();
        EXPECT_EQ(DirectConnect::entriesCount(object), c.counted);
        EXPECT_EQ(int(entriesFromJson(object).size()), c.entries);
    }
    Entries none;
    load(none, dir.filePath(QStringLiteral("absent.json")));
    EXPECT_TRUE(none.empty());
}

// The kept list says why it was refused, so that it is not taken for an
// empty list; a missing file is an empty list, and a list that the program
// writes, or one padded up to the bound, reads.
TEST(DirectConnectFiles, AListFileThatCannotBeReadSaysWhy)
{
    QTemporaryDir dir;
    QString const path = dir.filePath(QStringLiteral("direct_connect.json"));
    // An `ASSERT` inside this lambda leaves only the lambda, not the test; the checks after each
    // call still run. Truncating matters because the same path is reused, and a shorter text would
    // otherwise keep the tail of the one before.
    auto const write = [&](QByteArray const& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    for (CraftedUnreadableDirectConnectList const& c : craftedUnreadableDirectConnectLists(MaximumFileSize)) {
        SCOPED_TRACE(c.name);
        write(c.bytes);
        Entries entries;
        EXPECT_EQ(readEntriesFile(entries, path), QString::fromLatin1(c.reason));
        EXPECT_TRUE(entries.empty());
    }

    QByteArray atTheBound = craftedDirectConnectList();
    // Spaces after a JSON document are allowed, so this brings the file to exactly
    // `MaximumFileSize` without changing its content: the bound itself is still accepted.
    atTheBound.append(QByteArray(int(MaximumFileSize - atTheBound.size()), ' '));
    write(atTheBound);
    Entries one;
    EXPECT_EQ(readEntriesFile(one, path), QString());
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].name, QStringLiteral("Stage"));

    Entries full;
    for (int i = 0; i < MaximumEntries; ++i)
        full.push_back({QStringLiteral("Processor %1").arg(i), 0x0A000001u + quint32(i), quint16(6000 + i)});
    ASSERT_TRUE(save(full, path));
    Entries read;
    EXPECT_EQ(readEntriesFile(read, path), QString());
    EXPECT_TRUE(read == full);

    Entries none;
    // Nothing at the path is not an error: no reason is given and the list stays empty.
    EXPECT_EQ(readEntriesFile(none, dir.filePath(QStringLiteral("absent.json"))), QString());
    EXPECT_TRUE(none.empty());
}

// What the reader takes of a list file is bounded as it reads: a file far
// past the bound costs the process about the bound, measured in a child.
TEST(DirectConnectFiles, AFarLargerListCostsTheReaderNoMoreThanItsBound)
{
    QTemporaryDir dir;
    QString const path = dir.filePath(QStringLiteral("direct_connect.json"));
    qint64 const size = 16 * MaximumFileSize;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(craftedDirectConnectList());
        // Growing the file by `resize` gives it its size without building that much content in
        // memory in this process.
        ASSERT_TRUE(file.resize(size));
    }
    ChildPeakMemory const run = ChildPeakMemory::run([&]() {
        Entries entries;
        return readEntriesFile(entries, path).isEmpty() ? QByteArray("read") : QByteArray("refused");
    });
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.answer, QByteArray("refused"));
    // The refusal has been checked by now; only the memory comparison is skipped where the
    // platform cannot measure it.
    if (!run.measured)
        GTEST_SKIP() << "the peak resident size cannot be set back or read here";
    // The limit is three times the bound while the file is sixteen times the bound, so a reader
    // that took in the whole file could not pass.
    EXPECT_LT(run.peakGrowth, 3 * MaximumFileSize) << "bytes grown while reading a file of " << size << " bytes";
}

// A list of named entries as the program writes it, filling the reader's
// bound (the end padded with spaces).
QByteArray flatListAtTheBound()
{
    QByteArray text(R"({"version":1,"entries":[)");
    QByteArray const end("]}");
    for (int i = 0;; ++i) {
        // The index is spread over the last three octets, so that each entry gets an address of
        // its own: 65794 is 0x10102 and gives 10.1.1.2.
        QByteArray const entry = QStringLiteral(R"({"address":"10.%1.%2.%3","name":"Processor %4"},)")
                                     .arg((i >> 16) & 0xFF)
                                     .arg((i >> 8) & 0xFF)
                                     .arg(i & 0xFF)
                                     .arg(i)
                                     .toLatin1();
        // The closing text is counted in before an entry is added, so the result never passes the
        // bound and the padding length at the end cannot be negative.
        if (text.size() + entry.size() + end.size() > MaximumFileSize)
            break;
        text += entry;
    }
    // Each entry ends in a comma, and JSON allows none after the last element.
    text.chop(1);
    text += end;
    return text + QByteArray(int(MaximumFileSize - text.size()), ' ');
}

// Lists nested as deep as the bound lets them cost both readers of a list
// (the kept list's at start, the import's) no more than a flat list of the
// same size does, and are refused with the JSON reader's own cause, which
// comes at their first kilobytes: they cost about what their bytes take,
// as a file far past the bound does. Each read runs in a child of its own,
// which measures what it spent.
TEST(DirectConnectFiles, NestedListsCostNoMoreThanAFlatListOfTheirSize)
{
    QTemporaryDir dir;
    QString const path = dir.filePath(QStringLiteral("direct_connect.json"));
    // Both refusals come one byte after 1024 open levels. `{"a":` takes 5 bytes, so the objects
    // fail at 1024 * 5 + 1 = 5121, and the one-byte brackets at 1025. An empty `startAnswer` means
    // that the list reads; an empty `importAnswer` means that the answer is checked by its form
    // instead of its text.
    struct Case
    {
        char const* name;
        QByteArray text;
        QByteArray startAnswer;
        QByteArray importAnswer;
    } const cases[] = {
        {"a flat list", flatListAtTheBound(), "", ""},
        {"objects in objects", QByteArray(R"({"a":)").repeated(int(MaximumFileSize / 5)),
         "it is not valid JSON (too deeply nested document at byte 5121)", "0 of 0"},
        {"lists in lists", QByteArray(int(MaximumFileSize), '['),
         "it is not valid JSON (too deeply nested document at byte 1025)", "0 of 0"},
    };
    // Growth of the flat list, at start and on import. The later cases are measured against it, so
    // the flat list has to stay first in the table.
    qint64 flatGrowth[2] = {0, 0};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(c.text), c.text.size());
        }
        ChildPeakMemory const start = ChildPeakMemory::run([&]() {
            Entries entries;
            return readEntriesFile(entries, path).toUtf8();
        });
        // As the page reads an import, from the file's bytes.
        ChildPeakMemory const import = ChildPeakMemory::run([&]() -> QByteArray {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return QByteArray("not opened");
            // Reading stops one byte past the bound, so even a far larger file would cost this
            // step no more than that.
            QJsonObject const object = parseDocument(file.read(MaximumFileSize + 1));
            Entries const entries = entriesFromJson(object);
            // The answer pairs the entries that were read with the number the document holds, as
            // in "0 of 0" for a refused document.
            return QByteArray::number(qulonglong(entries.size())) + " of " + QByteArray::number(DirectConnect::entriesCount(object));
        });
        ASSERT_TRUE(start.exited);
        ASSERT_TRUE(import.exited);
        EXPECT_EQ(start.answer, c.startAnswer);
        if (c.importAnswer.isEmpty()) {
            // Takes the number before the space and requires the same one after " of ", so "7 of
            // 7" would pass and "6 of 7" would not: no entry may be lost on the way.
            EXPECT_TRUE(import.answer.endsWith(" of " + import.answer.left(import.answer.indexOf(' '))))
                << import.answer.constData();
            // An entry takes around 50 bytes, so a list filling the bound holds well over this
            // many; a list cut short early would show here.
            EXPECT_GT(import.answer.left(import.answer.indexOf(' ')).toLongLong(), 200000);
        } else {
            EXPECT_EQ(import.answer, c.importAnswer);
        }
        // Skipping ends the whole test, not just this case. Without a measured flat list there
        // would be nothing to compare the nested ones with.
        if (!start.measured || !import.measured)
            GTEST_SKIP() << "the peak resident size cannot be set back or read here";
        if (c.startAnswer.isEmpty()) {
            flatGrowth[0] = start.peakGrowth;
            flatGrowth[1] = import.peakGrowth;
            continue;
        }
        // The quarter of the bound is slack for variation between runs of the child.
        EXPECT_LT(start.peakGrowth, flatGrowth[0] + MaximumFileSize / 4) << "bytes grown at start";
        EXPECT_LT(import.peakGrowth, flatGrowth[1] + MaximumFileSize / 4) << "bytes grown on import";
        EXPECT_LT(start.peakGrowth, 3 * MaximumFileSize) << "bytes grown at start";
        EXPECT_LT(import.peakGrowth, 3 * MaximumFileSize) << "bytes grown on import";
    }
}

// A key named twice in one object is refused before the JSON reader sees it
// (that reader leaks on such a document); the same name in different objects,
// in values or behind escapes that decode to other names is no duplicate.
TEST(DirectConnectFiles, DocumentsNamingAKeyTwiceAreRefused)
{
    struct Case
    {
        char const* name;
        char const* json;
        bool duplicate;
    } const cases[] = {
        {"entries a list, then a number", R"({"version":1,"entries":[{"name":"a"}],"entries":7})", true},
        {"twice in an entry", R"({"version":1,"entries":[{"name":"a","name":"b"}]})", true},
        {"the same name behind an escape", R"({"version":1,"\u0076ersion":2})", true},
        // The reader takes an escape it does not know as the character itself.
        {"the same name behind an unknown escape", R"({"version":1,"entries":[{"name":"a"}],"\entries":[]})", true},
        {"an unknown escape making another name", R"({"entries":[],"\qentries":[]})", false},
        {"the same name in sibling objects", R"({"entries":[{"name":"a"},{"name":"b"}],"version":1})", false},
        {"a key's name as a value", R"({"version":"version","entries":["entries"]})", false},
        {"quotes and commas inside strings", R"({"a\",\"a":1,"a":"}\"{,\"a\":"})", false},
        {"an escaped backslash before the quote", R"({"a\\":1,"a":2})", false},
        {"unterminated", R"({"version":1,"version)", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasDuplicateKeys(QByteArray(c.json)), c.duplicate);
        if (c.duplicate) {
            // The refusal shows to callers as an empty object, the same as for text that does not
            // parse.
            EXPECT_TRUE(parseDocument(QByteArray(c.json)).isEmpty());
        }
    }
    // The counterpart to the refusals: a document without repeats comes through with its values.
    EXPECT_EQ(parseDocument(R"({"version":1,"entries":[]})").value(QLatin1String("version")).toInt(), 1);
}

TEST(DirectConnectFiles, CacheKeepsSeenProcessorsByAddress)
{
    LastKnownCache cache;
    LastKnownInfo seen;
    seen.name = QStringLiteral("Stage (12)");
    seen.version = SoftwareVersion(3, 4, 1, 0);
    seen.platform = 2;
    seen.lastSeen = QDateTime(QDate(2026, 5, 1), QTime(10, 20, 30));
    cache[NetAddress(0x0A000005, 37564)] = seen;
    // An address with nothing known about it is left out of the file, which is why the array below
    // holds one element and not two.
    cache[NetAddress(0x0A000006, 37564)] = LastKnownInfo();
    QJsonObject const json = serialise(cache);
    QJsonArray const array = json.value(QLatin1String("entries")).toArray();
    ASSERT_EQ(array.size(), 1);
    // The cache writes the port even when it is 37564, whereas the entry list above leaves out a
    // port that is not overridden.
    EXPECT_EQ(array.at(0).toObject().value(QLatin1String("address")).toString(), QStringLiteral("10.0.0.5:37564"));
    EXPECT_EQ(array.at(0).toObject().value(QLatin1String("lastSeen")).toString(), QStringLiteral("2026-05-01T10:20:30"));

    LastKnownCache back;
    deserialise(back, json);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.begin()->second, seen);

    // Three elements leave one. The first has no port and is skipped, and the last repeats the
    // address of the second, where the first one seen is kept.
    QJsonObject const twice = QJsonDocument::fromJson(
        R"({"version":1,"entries":[{"address":"10.0.0.7","name":"no port"},
           {"address":"10.0.0.5:80","name":"first","platform":300},{"address":"10.0.0.5:80","name":"second"}]})").object();
    LastKnownCache read;
    deserialise(read, twice);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.begin()->second.name, QStringLiteral("first"));
    // The platform is kept in eight bits, so 300 is read as 300 - 256 = 44.
    EXPECT_EQ(read.begin()->second.platform, 300 & 0xFF);
    // The element has no "lastSeen", which reads as an invalid time and does not cost the element
    // its place.
    EXPECT_FALSE(read.begin()->second.lastSeen.isValid());
}

} // namespace
