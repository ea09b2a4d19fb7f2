/*
 * Pins the byte layout that CrashInfoBlock writes into a raw block of 1920 bytes. The fixture
 * fills the block with 0xEE, a test writes through the setters, and the bytes are then compared by
 * offset, so both wrong values and writes outside a field show up. Texts are padded with zeros to
 * their field's size. The tests also fix what happens to text that is too long: short texts are
 * cut, paths are dropped.
 */
#include <gorvik_core/crash_info_block.h>
#include <gorvik_core/software_version.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstring>

namespace {

// Owns the block that the writers point into. GoogleTest builds a new fixture for each test, so no
// bytes carry over from one to the next.
class CrashInfoBlockTest : public ::testing::Test
{
protected:
    CrashInfoBlockTest() { m_block.fill('\xEE', 1920); }

    // The writer gets a raw pointer into m_block, so m_block must not be resized or reassigned
    // while that writer is in use.
    CrashInfoBlock writer() { return CrashInfoBlock(m_block.data()); }
    QByteArray bytes(int offset, int size) const { return m_block.mid(offset, size); }
    // A text padded with zero bytes to its field's size.
    static QByteArray field(QByteArray text, int size) { return text.leftJustified(size, '\0', true); }
    static QByteArray fill(int size, char byte) { return QByteArray(size, byte); }

    QByteArray m_block;
};

TEST_F(CrashInfoBlockTest, WritesEachFieldAtItsOffset)
{
    CrashInfoBlock block = writer();
    block.setFilled();
    block.setRunMode(CrashInfoBlock::RemoteMode);
    block.setVersion(SoftwareVersion(3, 6, 1, 0x81));
    block.setBuildRevision("abc1234");
    block.setApplicationName("Wall Client");
    block.setExecutablePath("/opt/client/bin/client");
    block.setCrashDumpFolder("/var/lib/client/crash_dumps");
    QUuid const id = QUuid::fromString(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
    block.setProject("/home/u/wall.hfb", "/tmp/work", id);
    // 772 bytes fill the status field from 1136 up to 1908, and the changing values reveal a
    // shifted or shortened copy.
    QByteArray status(772, '\0');
    for (int i = 0; i < status.size(); ++i)
        status[i] = char(i * 7);
    block.setProcessorStatus(status.constData(), std::size_t(status.size()));
    block.setCrashRestartTimeout(0x01020304);
    block.setShowCrashDialog(true);

    // The four bytes all differ, so a swapped order would show; the field is expected in the
    // machine's own byte order.
    quint32 const timeout = 0x01020304;
    // Built strictly in offset order, so each piece starts where the sizes before it add up, for
    // example 6 + 23 = 29 for the name. Changing one size moves everything after it.
    QByteArray expected;
    expected += '\x01';                                                        // 0: filled
    expected += '\x02';                                                        // 1: run mode
    expected += QByteArray("\x03\x06\x01\x81", 4);                             // 2: version
    expected += field("abc1234", 23);                                          // 6: revision
    expected += field("Wall Client", 64);                                      // 29: name
    expected += field("/opt/client/bin/client", 256);                          // 93: executable
    expected += field("/var/lib/client/crash_dumps", 256);                     // 349: dump folder
    expected += field("/home/u/wall.hfb", 256);                                // 605: project
    expected += field("/tmp/work", 256);                                       // 861: working folder
    expected += QByteArray::fromHex("00112233445566778899aabbccddeeff");       // 1117: id
    expected += fill(3, '\xEE');                                               // 1133: not written
    expected += status;                                                        // 1136: status
    expected += fill(4, '\xEE');                                               // 1908: not written
    expected += QByteArray(reinterpret_cast<char const*>(&timeout), 4);       // 1912: restart timeout
    expected += '\x01';                                                        // 1916: show dialog
    expected += fill(3, '\xEE');                                               // 1917: not written
    // Checked first, so that a slip in the expected pieces is not taken for a layout error.
    ASSERT_EQ(expected.size(), CrashInfoBlock::Size);
    EXPECT_EQ(m_block, expected);

    // Clearing must write a zero over the earlier 1, not just leave the byte alone.
    block.setShowCrashDialog(false);
    EXPECT_EQ(m_block.at(1916), '\0');
}

TEST_F(CrashInfoBlockTest, PathsThatDoNotFitLeaveTheirFieldZero)
{
    struct Case {
        char const* name;
        int length;
        bool written;
    };
    // The limit for these two paths is 254 characters, one less than the 255 bytes that setProject
    // accepts.
    Case const cases[] = {
        {"254 characters", 254, true},
        {"255 characters", 255, false},
        {"300 characters", 300, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each case, since the previous one has already overwritten both path fields.
        // The writer is made afterwards so that it gets the current pointer.
        m_block.fill('\xEE', 1920);
        QByteArray const path(c.length, 'p');
        CrashInfoBlock block = writer();
        block.setExecutablePath(QString::fromLatin1(path));
        block.setCrashDumpFolder(QString::fromLatin1(path));
        // A path that is too long is not cut: all 256 bytes of its field become zero, replacing
        // the 0xEE filling.
        QByteArray const expected = c.written ? field(path, 256) : fill(256, '\0');
        EXPECT_EQ(bytes(93, 256), expected);
        EXPECT_EQ(bytes(349, 256), expected);
        EXPECT_EQ(bytes(0, 93), fill(93, '\xEE'));
        EXPECT_EQ(bytes(605, 1920 - 605), fill(1920 - 605, '\xEE')) << "the fields after are untouched";
    }
}

TEST_F(CrashInfoBlockTest, ShortTextsAreCutToTheirField)
{
    CrashInfoBlock block = writer();
    block.setBuildRevision(QString(40, 'r'));
    block.setApplicationName(QString(100, 'n'));
    // One byte stays zero as terminator: 22 of 23 for the revision and 63 of 64 for the name.
    EXPECT_EQ(bytes(6, 23), field(QByteArray(22, 'r'), 23));
    EXPECT_EQ(bytes(29, 64), field(QByteArray(63, 'n'), 64));
    // The first byte after the name field shows that the cut text did not run over.
    EXPECT_EQ(bytes(93, 1), "\xEE");

    // Shorter text later clears what a longer one left.
    block.setApplicationName("n");
    EXPECT_EQ(bytes(29, 64), field("n", 64));
}

TEST_F(CrashInfoBlockTest, ProjectAreaIsClearedBeforeEachWrite)
{
    CrashInfoBlock block = writer();
    QUuid const id = QUuid::createUuid();
    block.setProject("/p/one.hfb", "/w/one", id);
    EXPECT_EQ(bytes(1117, 16), id.toRfc4122());

    // No project: the whole area is zero, nothing around it changes.
    block.setProject(QString(), QString(), QUuid());
    // 528 covers both paths and the id: 256 + 256 + 16.
    EXPECT_EQ(bytes(605, 528), fill(528, '\0'));
    EXPECT_EQ(bytes(604, 1), "\xEE");
    EXPECT_EQ(bytes(1133, 3), fill(3, '\xEE'));

    // UTF-8 paths up to 255 bytes are stored; longer ones leave their field zero.
    QString const accented = QString(127, QChar(0xE9)) + "x"; // 255 bytes in UTF-8
    QString const tooLong = QString(128, QChar(0xE9));        // 256 bytes
    // The two paths are judged separately, so a working folder that is too long does not cost the
    // project its path.
    block.setProject(accented, tooLong, QUuid());
    EXPECT_EQ(bytes(605, 256), field(accented.toUtf8(), 256));
    EXPECT_EQ(bytes(861, 256), fill(256, '\0'));
    EXPECT_EQ(bytes(1117, 16), fill(16, '\0'));

    // An id is kept even without a path.
    block.setProject(QString(), "/w/ignored", id);
    // Without a project path the working folder is not stored either, so both fields, 2 * 256
    // bytes, are zero.
    EXPECT_EQ(bytes(605, 512), fill(512, '\0'));
    EXPECT_EQ(bytes(1117, 16), id.toRfc4122());
}

} // namespace
