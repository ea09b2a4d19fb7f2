#pragma once

#include "test_data.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

using FuzzFeeder = bool (*)(std::uint8_t const* data, std::size_t size);

// Hands a fuzz target's inputs (tests/data/fuzz/<target>: "seed" holds the
// seeds written by the program's own writers, "found" every input the target
// ever failed on) to the target's feeder: each must go through cleanly.
inline void replayFuzzInputs(char const* target, FuzzFeeder feed)
{
    QDir const dir(testDataPath(QStringLiteral("fuzz/") + QLatin1String(target)));
    QStringList files;
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << dir.relativeFilePath(it.next());
    files.sort();
    ASSERT_FALSE(files.isEmpty()) << "no inputs in " << dir.path().toStdString();
    for (QString const& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray const bytes = file.readAll();
        EXPECT_TRUE(feed(reinterpret_cast<std::uint8_t const*>(bytes.constData()), std::size_t(bytes.size())));
    }
}
