/*
 * Checks RevisionLogStreamer by saving logs as XML in memory, loading XML back, and comparing both
 * the text and the RevisionLog. The helpers saved() and loadInto() wrap the streamer in a QBuffer,
 * so the tests deal only in byte arrays and logs; loadInto() also hands back the streamer's
 * success flag and message. The first test pins the exact layout and the round trip, and the
 * others feed in hand-written documents with missing, oddly cased or broken content.
 */
#include <halcyte_objects/fixture_pack/revision_log_streamer.h>

#include <qt_printers.h>

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

namespace {

// A failed save is a non-fatal failure here, so the bytes written so far are still returned and
// the caller's own comparison runs too.
QByteArray saved(RevisionLog const& log)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RevisionLogStreamer streamer(60);
    EXPECT_TRUE(streamer.save(&buffer, log));
    return bytes;
}

// The document is taken by value because QBuffer needs a pointer to a non-const array; callers can
// still pass a string literal.
std::pair<bool, QString> loadInto(QByteArray document, RevisionLog& log)
{
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    RevisionLogStreamer streamer(60);
    return streamer.load(&buffer, log);
}

RevisionLog::Entry entry(char const* version, char const* issue, char const* author)
{
    RevisionLog::Entry e;
    e.firmwareVersion = QString::fromLatin1(version);
    e.issue = QString::fromLatin1(issue);
    e.author = QString::fromLatin1(author);
    e.creationDate = QStringLiteral("2019-03-05T10:20:30");
    e.organisation = QStringLiteral("Org");
    e.machine = QStringLiteral("build-01");
    // The angle brackets force the writer to escape the text, and the first test spells out the
    // escaped form.
    e.creationNote = QStringLiteral("Note <1>");
    return e;
}

TEST(RevisionLogStreamer, WritesEveryItemAndReadsItBackInOrder)
{
    RevisionLog log;
    log.name = QStringLiteral("Pack");
    log.entries = {entry("3.5", "A", "first"), entry("3.5", "B", "second"), entry("3.6", "A", "third")};
    // Clearing leaves null strings in the last entry. They must be written as an empty attribute
    // and an empty element, not left out.
    RevisionLog::Entry& last = log.entries.back();
    last.creationNote.clear();
    last.machine.clear();

    QByteArray const bytes = saved(log);
    QByteArray const revision = "    <Revision FirmwareVersion=\"3.5\" Issue=\"A\">\n"
                                "        <Author>first</Author>\n"
                                "        <CreationSource Organisation=\"Org\" Machine=\"build-01\"/>\n"
                                "        <CreationDate>2019-03-05T10:20:30</CreationDate>\n"
                                "        <CreationNote>Note &lt;1&gt;</CreationNote>\n"
                                "    </Revision>\n";
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<?StreamVersion 60?>\n"
                                 "<RevisionLog>\n"
                                 "    <Name>Pack</Name>\n"
        + revision))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("        <CreationSource Organisation=\"Org\" Machine=\"\"/>\n"
                               "        <CreationDate>2019-03-05T10:20:30</CreationDate>\n"
                               "        <CreationNote></CreationNote>\n"))
        << bytes.toStdString();

    RevisionLog back;
    auto const [ok, message] = loadInto(bytes, back);
    EXPECT_TRUE(ok) << message.toStdString();
    // QString compares null and empty as equal, so this does not tell which of the two the cleared
    // fields came back as.
    EXPECT_EQ(back, log);
    // Stops the test before std::next steps through a list that is too short. The first two
    // entries share version 3.5, so they must be neither merged nor swapped.
    ASSERT_EQ(back.entries.size(), 3u);
    EXPECT_EQ(std::next(back.entries.begin())->author, QStringLiteral("second"));
    EXPECT_EQ(saved(back), bytes);
}

TEST(RevisionLogStreamer, MissingItemsStayNullAndWriteBackEmpty)
{
    RevisionLog log;
    // The unknown element has a child of its own, so the reader must skip the whole subtree and
    // still reach the second Name after it.
    auto const [ok, message]
        = loadInto("<RevisionLog><Name>One</Name><Revision><Unknown a=\"b\"><x/></Unknown></Revision>"
                   "<Name>Two</Name></RevisionLog>",
            log);
    EXPECT_TRUE(ok) << message.toStdString();
    EXPECT_EQ(log.name, QStringLiteral("Two")) << "the last name wins";
    ASSERT_EQ(log.entries.size(), 1u);
    RevisionLog::Entry const& e = log.entries.front();
    // isNull() is stricter than isEmpty(): an absent item must not turn into an empty string on
    // loading, although saving writes both alike.
    for (QString const* field :
        {&e.firmwareVersion, &e.issue, &e.author, &e.creationDate, &e.organisation, &e.machine, &e.creationNote})
        EXPECT_TRUE(field->isNull());
    EXPECT_TRUE(saved(log).contains("<Revision FirmwareVersion=\"\" Issue=\"\">"));
}

TEST(RevisionLogStreamer, TakesValuesAsTextWhateverTheyHold)
{
    RevisionLog log;
    // Element and attribute names match in any letter case, stream version 3 is accepted by a
    // streamer made for 60, and stray text inside the creation source does no harm.
    EXPECT_TRUE(
        loadInto("<?StreamVersion 3?><revisionlog><revision firmwareversion=\"not a version\" ISSUE=\"zz\">"
                 "<creationdate>yesterday</creationdate><CREATIONSOURCE organisation=\"O\">ignored</CREATIONSOURCE>"
                 "</revision></revisionlog>",
            log)
            .first);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries.front().firmwareVersion, QStringLiteral("not a version"));
    EXPECT_EQ(log.entries.front().issue, QStringLiteral("zz"));
    EXPECT_EQ(log.entries.front().creationDate, QStringLiteral("yesterday"));
    EXPECT_EQ(log.entries.front().organisation, QStringLiteral("O"));
}

TEST(RevisionLogStreamer, FailsOnAnElementInsideAText)
{
    struct Case {
        char const* name;
        char const* document;
        char const* message;
    };
    // The first two documents put a child element where only text may stand, once after some text
    // and once without any. The third ends inside Author and must give a different message.
    Case const cases[] = {
        {"author with a child", "<RevisionLog><Revision><Author>a<b/></Author></Revision></RevisionLog>",
            "Expected character data."},
        {"name with a child", "<RevisionLog><Name><b/></Name></RevisionLog>", "Expected character data."},
        {"truncated", "<RevisionLog><Revision Issue=\"A\"><Author>a", "Premature end of document."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RevisionLog log;
        auto const [ok, message] = loadInto(c.document, log);
        EXPECT_FALSE(ok);
        EXPECT_EQ(message, QString::fromLatin1(c.message));
    }
}

} // namespace
