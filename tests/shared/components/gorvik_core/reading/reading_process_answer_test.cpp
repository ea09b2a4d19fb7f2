// A reading process that stops answering (it never says it is ready, takes
// a read and says nothing, or is stopped) is ended by the bound on its
// silence, or by the read's cancel, on the calling thread and on another;
// one that spends processor time is waited for.

#include "child_processes.h"
#include "stand_in_reader.h"

#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_core/reading/reading_process.h>
#include <gorvik_core/reading/reading_service.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

QString const readingProcessNotAnswering
    = QStringLiteral("The archive could not be read: its reader stopped answering.");

QByteArray readingProcessTar()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    EXPECT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::TarGz, FileArchive::DefaultCompression));
    EXPECT_TRUE(archive.addEntry(QByteArray(1000, 'a'), QStringLiteral("folder/file.txt")));
    EXPECT_TRUE(archive.close());
    return bytes;
}

// Reads the archive into the destination on this thread, or on a thread of
// its own that this one joins; the error, empty once read.
QString readingProcessUnpack(QByteArray const& tar, QString const& destination, bool otherThread,
                             ProgressHandler* handler = nullptr)
{
    QString error;
    auto const read = [&] {
        QBuffer buffer(const_cast<QByteArray*>(&tar));
        buffer.open(QIODevice::ReadOnly);
        FileArchive archive;
        archive.setProgressHandler(handler);
        if (!archive.open(FileArchive::Read, buffer, FileArchive::TarGz, FileArchive::DefaultCompression))
            error = archive.errorString();
        else if (!archive.readContents(destination))
            error = archive.errorString();
    };
    if (otherThread)
        std::thread(read).join();
    else
        read();
    return error;
}

// The stand-in readers still running as children of this process.
int readingProcessStandInsLeft()
{
    int left = 0;
    for (ChildProcess const& child : childProcesses())
        left += child.name.startsWith("stand_in_");
    return left;
}

ReadingMessage readingProcessImageRequest()
{
    ReadingMessage request;
    request.type = ReadingMessage::Request;
    QDataStream stream(&request.payload, QIODevice::WriteOnly);
    ReadingService::writeRequest(stream, ReadingService::ImageKind, ReadingLimits());
    return request;
}

} // namespace

TEST(ReadingProcessAnswerTest, AReaderThatStopsAnsweringIsEndedByTheBoundOnAndOffTheCallingThread)
{
    QByteArray const tar = readingProcessTar();
    for (char const* reader : {"never_ready", "silent", "stops"}) {
        for (bool const otherThread : {false, true}) {
            SCOPED_TRACE(std::string(reader) + (otherThread ? ", another thread" : ", calling thread"));
            QTemporaryDir folder;
            QString const destination = folder.path() + QStringLiteral("/out");
            {
                StandInReader const standIn(reader, 300);
                EXPECT_EQ(readingProcessUnpack(tar, destination, otherThread), readingProcessNotAnswering);
                ReadingProcess::endWaitingProcesses();
            }
            EXPECT_FALSE(QDir(destination).exists());
            EXPECT_EQ(readingProcessStandInsLeft(), 0);
        }
    }
    // The reading program reads on.
    QTemporaryDir folder;
    EXPECT_EQ(readingProcessUnpack(tar, folder.path(), false), QString());
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/folder/file.txt")));
}

TEST(ReadingProcessAnswerTest, TheProductsBoundEndsAReaderThatNeverSaysItIsReady)
{
    StandInReader const standIn("never_ready");
    ReadingEnd failure;
    EXPECT_EQ(ReadingProcess::start(readingProcessImageRequest(), failure), nullptr);
    EXPECT_EQ(failure.cause, ReadingEnd::NotAnswering);
    EXPECT_EQ(failure.text(ReadingEnd::Subject::Image, ReadingLimits()).toStdString(),
              "The image could not be decoded: its reader stopped answering.");
    ReadingProcess::endWaitingProcesses();
    EXPECT_EQ(readingProcessStandInsLeft(), 0);
}

// At the product's bound, so that only the cancel can end the wait soon.
TEST(ReadingProcessAnswerTest, CancelEndsTheHandOverAndASilentReadFromAnotherThread)
{
    {
        StandInReader const standIn("never_ready");
        CancelFromAnotherThread cancel;
        ReadingEnd failure;
        EXPECT_EQ(ReadingProcess::start(readingProcessImageRequest(), failure, cancel.test()), nullptr);
        EXPECT_TRUE(cancel.asked());
        EXPECT_EQ(failure.cause, ReadingEnd::Cancelled);
        ReadingProcess::endWaitingProcesses();
    }
    QByteArray const tar = readingProcessTar();
    for (bool const otherThread : {false, true}) {
        SCOPED_TRACE(otherThread ? "another thread" : "calling thread");
        StandInReader const standIn("silent");
        QTemporaryDir folder;
        // Cancelled from another thread once the read has been taken and
        // its progress begins.
        ProgressHandler handler;
        handler.setCallbacks(
            [](unsigned long, unsigned long, void* data) {
                std::thread([data] { static_cast<ProgressHandler*>(data)->cancel(); }).join();
            },
            nullptr, &handler);
        EXPECT_EQ(readingProcessUnpack(tar, folder.path() + QStringLiteral("/out"), otherThread, &handler),
                  QStringLiteral("Cancelled"));
        ReadingProcess::endWaitingProcesses();
    }
    EXPECT_EQ(readingProcessStandInsLeft(), 0);
}

TEST(ReadingProcessAnswerTest, AReaderThatSpendsProcessorTimeIsWaitedForPastTheBound)
{
    // It works for three seconds before it answers, three times the bound
    // (which leaves a loaded machine room to keep it from running a while).
    StandInReader const standIn("busy", 1000);
    QTemporaryDir folder;
    EXPECT_EQ(readingProcessUnpack(readingProcessTar(), folder.path(), false), QString());
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/folder/file.txt")));
    ReadingProcess::endWaitingProcesses();
}
