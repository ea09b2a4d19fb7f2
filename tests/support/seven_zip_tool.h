#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Makes archives with the 7-Zip command-line tool, as a user re-packing a
// file would, for the tests that read what that tool writes. The data goes
// in on the standard input, so that the tool does not know its size: it
// then declares its preset's dictionary or model whole, as for an archive
// of the largest size a reader accepts, where told the size of a small
// file it would shrink them to fit. It records its input's mode, a pipe's,
// as the entry's attributes: a 7-Zip archive for an entry to be extracted
// as a file is made with -mtr=off (sevenZipOptions), which leaves them out.
struct SevenZipTool {
    // The options of a 7-Zip archive, the method's given after them.
    static QStringList sevenZipOptions(QStringList const& method)
    {
        return QStringList{QStringLiteral("-t7z"), QStringLiteral("-mtr=off")} + method;
    }

    // The tool's program; empty when it is not installed.
    static QString program()
    {
        for (char const* name : {"7z", "7za", "7zz"}) {
            QString const found = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!found.isEmpty())
                return found;
        }
        return QString();
    }

    // Writes an archive at path holding data under entryName, with the
    // options given (type, method, preset), and returns the tool's words
    // when it failed, empty when it wrote the archive.
    static QString make(QString const& path, QString const& entryName, QByteArray const& data,
                        QStringList const& options)
    {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(program(), QStringList{QStringLiteral("a"), QStringLiteral("-bd"), QStringLiteral("-y")} + options
                                  + QStringList{QStringLiteral("-si") + entryName, path});
        if (!tool.waitForStarted())
            return QStringLiteral("the tool did not start: %1").arg(tool.errorString());
        tool.write(data);
        tool.closeWriteChannel();
        if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return QStringLiteral("the tool failed: %1").arg(QString::fromLocal8Bit(tool.readAll()));
        return QString();
    }
};
