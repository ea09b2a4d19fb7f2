#pragma once

#include "test_data.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

using FuzzFeeder = bool (*)(std::uint8_t const* data, std::size_t size);

// Hands every input a fuzz target once failed on (tests/data/fuzz/<target>)
// to the target's feeder: each must go through cleanly, as it now does.
inline void replayFuzzInputs(char const* target, FuzzFeeder feed)
{
    QDir const dir(testDataPath(QStringLiteral("fuzz/") + QLatin1String(target)));
    QStringList const files = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no inputs in " << dir.path().toStdString();
    for (QString const& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray const bytes = file.readAll();
        EXPECT_TRUE(feed(reinterpret_cast<std::uint8_t const*>(bytes.constData()), std::size_t(bytes.size())));
    }
}
