// Unpacking a project file of many empty entries, as a damaged or hostile
// file may hold: with the bound that the project's arrays set on what an
// expansion reads, and without it (the baseline). The entry count is the
// environment's QV_BENCH_PROJECT_ENTRIES, 10,000 by default.

#include <main/project/halcyte_project.h>
#include <main/project/project_file_format.h>

#include <gorvik_core/io/file_archive.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

// The same project without the bound.
class ProjectExpansionBenchUnbounded : public HalcyteProject
{
public:
    void limitExpansion(FileArchive&) const override {}
};

int projectExpansionBenchEntries()
{
    bool ok = false;
    int const entries = qEnvironmentVariableIntValue("QV_BENCH_PROJECT_ENTRIES", &ok);
    return ok && entries > 0 ? entries : 10000;
}

// A temporary home for the working folders and a project file of
// projectExpansionBenchEntries() empty entries below "archive.hfb".
class ProjectExpansionBenchFile
{
public:
    ProjectExpansionBenchFile()
    {
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        m_path = m_home.filePath(QStringLiteral("many.hfb"));
        QFile file(m_path);
        file.open(QIODevice::WriteOnly);
        Halcyte::writeProjectHeader(file, QUuid::createUuid());
        FileArchive archive;
        archive.open(FileArchive::Write, file, FileArchive::TarGz, FileArchive::GzipLevel0);
        int const entries = projectExpansionBenchEntries();
        for (int i = 0; i < entries; ++i)
            archive.touchEntry(QStringLiteral("archive.hfb/%1").arg(i));
        archive.close();
        m_bytes = file.size();
    }

    QString path() const { return m_path; }
    qint64 bytes() const { return m_bytes; }

private:
    QTemporaryDir m_home;
    QString m_path;
    qint64 m_bytes = 0;
};

template <typename Project>
void projectExpansionBenchRun(benchmark::State& state)
{
    ProjectExpansionBenchFile const file;
    int refused = 0;
    for (auto _ : state) {
        Project project;
        int const result = project.expandProjectToWorkingFolder(
            file.path(), [] { return ProjectWorkingFolder::Replace; }, nullptr);
        refused += result == 0 ? 0 : 1;
        project.removeWorkingFolder();
    }
    state.counters["entries"] = projectExpansionBenchEntries();
    state.counters["file_bytes"] = double(file.bytes());
    state.counters["refused"] = double(refused) / double(state.iterations());
}

void BM_ExpandBounded(benchmark::State& state)
{
    projectExpansionBenchRun<HalcyteProject>(state);
}
BENCHMARK(BM_ExpandBounded)->Unit(benchmark::kMillisecond);

void BM_ExpandUnbounded(benchmark::State& state)
{
    projectExpansionBenchRun<ProjectExpansionBenchUnbounded>(state);
}
BENCHMARK(BM_ExpandUnbounded)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
