#pragma once

#include <gorvik_core/reading/reading_process.h>

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A test of what reads in this process (as a fuzz target does): the reading
// program is one that cannot start, so that a read that needs a reading
// process fails; reading here is switched off again after the test.
class NoReadingProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_program = ReadingProcess::program();
        ReadingProcess::setProgram(m_folder.filePath(QStringLiteral("no_reader")));
    }

    void TearDown() override
    {
        ReadingProcess::setReadsHere(false);
        ReadingProcess::setProgram(m_program);
    }

    QTemporaryDir m_folder;
    QString m_program;
};
