// What the program makes of a reading process that answers an image read
// with what no decoding gives (a decoder taken over by a crafted file): each
// answer of the stand-in reading program ends the read with its cause, at a
// small peak of the program's memory and with no pixels mapped beyond what
// the request asked for; and what its journal names, an image's read having
// nowhere to make anything, is never removed.

#include "child_peak_memory.h"
#include "hostile_reader_program.h"

#include <gorvik_gui/bounded_image.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(BoundedImageAnswers, EachHostileAnswerEndsTheReadWithItsCauseAtASmallPeak)
{
    struct Case {
        char const* name;
        char const* cause;
    };
    Case const cases[] = {
        {"colour-table", "more than 256"},
        {"pixels-past-the-bound", "not those of an image within the bounds asked for"},
        {"file-longer-than-its-pixels", "not those of an image within the bounds asked for"},
        {"descriptor-without-an-image", "a descriptor with a result that has no image"},
        {"texts-count", "more than the message holds"},
        {"out-of-turn", "a message of a kind an image read has none of"},
        {"colour-space-of-no-name", "a colour space of no name"},
        {"gamma-not-a-number", "a colour space of a gamma no curve has"},
        {"colour-space-of-no-gamut", "a colour space of primaries that are no gamut"},
        // The bytes are never parsed: they are not the words of a space.
        {"profile-bytes", "a colour space of no name"},
        // Not a message at all, which is no end of the connection either.
        {"frame-past-the-largest", "(a message of 16777217 bytes, more than the largest of 16777216)."},
        {"descriptors-past-one", "(descriptors that do not fit a message)."},
    };
    qint64 const mostGrowth = qint64(64) << 20;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ChildPeakMemory const read = ChildPeakMemory::run([&] {
            HostileReaderProgram const program;
            if (!HostileReaderProgram::limitMemoryGrowth(qint64(1) << 30))
                return QByteArray("no limit");
            Gorvik::BoundedImage const image = Gorvik::readBoundedImage(QByteArray("any bytes"), c.name);
            return QByteArray(image.image.isNull() ? "refused " : "read ") + image.refusal.toUtf8();
        });
        EXPECT_TRUE(read.exited) << "the program ended on the answer";
        if (!read.exited)
            continue;
        EXPECT_TRUE(read.answer.startsWith("refused The image could not be decoded: its reader answered what no read "
                                           "gives"))
            << read.answer.constData();
        EXPECT_TRUE(read.answer.contains(c.cause)) << read.answer.constData();
        if (read.measured) {
            EXPECT_LT(read.peakGrowth, mostGrowth);
        }
    }
}

// An image's read makes nothing: a journal that, after a removal, names a
// folder of the user's and what it would remove there has the read ended,
// and nothing there goes.
TEST(BoundedImageAnswers, AJournalOfAnImageReadRemovesNothing)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    ASSERT_TRUE(QDir().mkpath(outside.filePath(QStringLiteral("emptydir"))));
    ASSERT_TRUE(QDir().mkpath(outside.filePath(QStringLiteral("sub"))));
    for (QString const& name : {QStringLiteral(".extracting-victim"), QStringLiteral("sub/.extracting-victim")}) {
        QFile victim(outside.filePath(name));
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    }
    HostileReaderProgram const program;
    Gorvik::BoundedImage const image
        = Gorvik::readBoundedImage(QByteArray("any bytes"), "journal-moves:" + QFile::encodeName(outside.path()));
    EXPECT_TRUE(image.image.isNull());
    EXPECT_FALSE(image.refusal.isEmpty());
    for (QString const& name : {QStringLiteral("emptydir"), QStringLiteral(".extracting-victim"),
                                QStringLiteral("sub/.extracting-victim")})
        EXPECT_TRUE(QFileInfo::exists(outside.filePath(name))) << name.toStdString();
}
