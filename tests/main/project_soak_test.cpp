#include "project_operations_fixture.h"

#include <QTextStream>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

// The two halves of the kill soak (scripts/soak_project_kills.sh): one edits
// and saves a project until the script kills it, the next checks what a
// restart finds. Disabled, so that only the script runs them; they take
// their folders from the environment:
//   QV_SOAK_HOME     the home of both runs (the working folders live there)
//   QV_SOAK_PROJECT  the project file
//   QV_SOAK_LOG      one line per edit known to be in the working folder
namespace ProjectSoakTestCases {

class ProjectSoakTest : public ProjectOperationsTest
{
protected:
    void SetUp() override
    {
        ProjectOperationsTest::SetUp();
        m_home = QString::fromLocal8Bit(qgetenv("QV_SOAK_HOME"));
        m_project = QString::fromLocal8Bit(qgetenv("QV_SOAK_PROJECT"));
        m_log = QString::fromLocal8Bit(qgetenv("QV_SOAK_LOG"));
        if (m_home.isEmpty() || m_project.isEmpty() || m_log.isEmpty())
            GTEST_SKIP() << "run by scripts/soak_project_kills.sh";
        // The same home for every run, so that a killed run's working folder
        // is there for the next.
        for (char const* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(name, (m_home + QLatin1Char('/') + QLatin1String(name)).toLocal8Bit());
    }

    // Appends a line and puts it on the disk before going on.
    void logLine(QByteArray const& line) const
    {
        int const fd = ::open(QFile::encodeName(m_log).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        QByteArray const text = line + '\n';
        ASSERT_EQ(::write(fd, text.constData(), std::size_t(text.size())), text.size());
        ::fsync(fd);
        ::close(fd);
    }

    int lastCommitted() const
    {
        QFile file(m_log);
        int last = 0;
        if (file.open(QIODevice::ReadOnly)) {
            for (QByteArray const& line : file.readAll().split('\n')) {
                bool ok = false;
                int const value = line.toInt(&ok);
                if (ok)
                    last = value;
            }
        }
        return last;
    }

    QString m_home;
    QString m_project;
    QString m_log;
};

TEST_F(ProjectSoakTest, DISABLED_EditAndSaveUntilKilled)
{
    if (QFileInfo::exists(m_project)) {
        app->promptAnswer = 1;
        ASSERT_TRUE(open(m_project)) << app->messages.join('\n').toStdString();
    } else {
        ASSERT_TRUE(create(m_project)) << app->messages.join('\n').toStdString();
    }
    app->setAutoSaveEnabled(true);
    logLine(QByteArray::number(layerCount()));
    QString const copy = m_project + QStringLiteral(".copy.hfb");
    for (int edit = 1; edit < 1000000; ++edit) {
        addLayer();
        // What the auto-save timer does, without its delay; the pack runs on
        // the thread pool as in the program.
        Archive::updateDatabase(0, false);
        logLine(QByteArray::number(layerCount()));
        if (edit % 9 == 0) {
            ASSERT_TRUE(app->saveProjectCopy(copy));
        }
        QCoreApplication::processEvents();
    }
}

TEST_F(ProjectSoakTest, DISABLED_CheckAfterRestart)
{
    int const committed = lastCommitted();
    // The project file opens on its own (another path: no recovery).
    int fileLayers = -1;
    if (QFileInfo::exists(m_project)) {
        QString const probe = m_project + QStringLiteral(".probe.hfb");
        QFile::remove(probe);
        ASSERT_TRUE(QFile::copy(m_project, probe));
        ASSERT_TRUE(open(probe)) << "the project file does not open: " << app->messages.join('\n').toStdString();
        fileLayers = layerCount();
        app->closeProjectPrivate();
        QFile::remove(probe);
    }
    QString const copy = m_project + QStringLiteral(".copy.hfb");
    if (QFileInfo::exists(copy)) {
        ASSERT_TRUE(open(copy)) << "the copy does not open: " << app->messages.join('\n').toStdString();
        app->closeProjectPrivate();
    }

    // The restart offers the crashed run's edits; accepted, they hold every
    // committed one.
    // As a start without a file does: a project first saved in the killed
    // run has a folder named after its UUID alone, offered from here.
    app->promptAnswer = 1;
    app->offerLeftoverRecovery();
    if (!app->isProjectOpen() && QFileInfo::exists(m_project)) {
        ASSERT_TRUE(open(m_project)) << app->messages.join('\n').toStdString();
    }
    int const found = app->isProjectOpen() ? layerCount() : 0;
    bool const offered = !app->prompts.isEmpty();
    std::printf("SOAK committed=%d found=%d file=%d offered=%d\n", committed, found, fileLayers, offered ? 1 : 0);
    EXPECT_GE(found, committed) << "a committed edit was lost";
    // Closing packs it all: the next round starts from the file.
    deliverMessages();
    app->messages.clear();
    app->closeProjectPrivate();
    deliverMessages();
    EXPECT_TRUE(app->messages.isEmpty()) << app->messages.join('\n').toStdString();
    QFile::remove(m_log);
    logLine(QByteArray::number(found));
}

} // namespace ProjectSoakTestCases
