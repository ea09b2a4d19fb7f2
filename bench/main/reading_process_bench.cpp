// Reading outside files through the reading process (quorvel_reader,
// beside this program) against the same decoding in this process: a
// 1920 x 1080 PNG and a 6000 x 4000 JPEG of photo-like content (a gradient
// with noise, made here), the built-in fixture pack unpacked as importing it
// does, and a project file of 2,200 fixtures unpacked as opening it does.
// Each is read over and over, through the reading process and in this
// process, and the time through the reading process as a multiple of the
// time here is printed. The reading processes that served the set-up's
// reads stay and serve the benchmarks' (see ReadingBenchWay). Beside them,
// the program's own calls that wrap the unpacking (FixturePack::unzip, the
// project's expansion into its working folder). The reading processes' CPU
// time counts with the benchmark's (OtherProcessCpu).

#include "ratio_reporter.h"

#include <main/project/halcyte_project.h>
#include <main/project/project_database_declaration.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_ptr.h>

#include <gorvik_core/io/archive_read_limits.h>
#include <gorvik_core/io/file_archive.h>
#include <gorvik_gui/bounded_image.h>

#include <os/message_handler.h>

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int readingBenchRuns = 5;
constexpr unsigned int readingBenchFixtures = 2200;
constexpr unsigned int readingBenchGroupSize = 11;
constexpr unsigned int readingBenchColumns = 55;

// The CPU seconds of this process's children: the reading processes that
// have ended and been waited for, and those still there (waiting for the
// next read) with the reads' processes they waited for, as the system's
// process table tells them.
double readingBenchChildCpu()
{
    struct rusage used{};
    ::getrusage(RUSAGE_CHILDREN, &used);
    double seconds = double(used.ru_utime.tv_sec + used.ru_stime.tv_sec)
                     + double(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
    double const ticks = double(::sysconf(_SC_CLK_TCK));
    QByteArray const parent = QByteArray::number(qint64(::getpid()));
    QDir const processes(QStringLiteral("/proc"));
    for (QString const& entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numbered = false;
        entry.toLongLong(&numbered);
        if (!numbered)
            continue;
        QFile stat(processes.filePath(entry + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        QByteArray const line = stat.readAll();
        int const nameEnd = line.lastIndexOf(')');
        if (nameEnd < 0)
            continue;
        // After the name: the state, the parent, ..., the user and the
        // system time in clock ticks (the 12th and the 13th), and those of
        // its children it waited for (the 14th and the 15th): each read
        // runs in a child of the waiting process.
        QByteArrayList const fields = line.mid(nameEnd + 2).split(' ');
        if (fields.size() < 15 || fields[1] != parent)
            continue;
        seconds += double(fields[11].toLongLong() + fields[12].toLongLong() + fields[13].toLongLong()
                          + fields[14].toLongLong())
                   / ticks;
    }
    return seconds;
}

// Counts the CPU time the reading processes spent during a benchmark as
// its other process's. Read before and after the timed reads, on the
// thread that runs them (and that alone waits for the processes).
class ReadingBenchChildCpu
{
public:
    explicit ReadingBenchChildCpu(benchmark::State& state) : m_state(state), m_start(readingBenchChildCpu()) {}
    ~ReadingBenchChildCpu()
    {
        m_state.counters[RatioReporter::OtherProcessCpu] =
            benchmark::Counter(readingBenchChildCpu() - m_start, benchmark::Counter::kAvgIterations);
    }
    ReadingBenchChildCpu(ReadingBenchChildCpu const&) = delete;
    ReadingBenchChildCpu& operator=(ReadingBenchChildCpu const&) = delete;

private:
    benchmark::State& m_state;
    double m_start;
};

class ReadingBenchMessages : public MessageHandler
{
public:
    void handleStringMessage(QString const& text) override { messages << text; }
    void handleCaptionedMessage(QString const& caption, QString const& text) override
    {
        messages << caption + QLatin1String(": ") + text;
    }

    QStringList messages;
};

// A photo-like picture: a gradient in each channel with noise of its own,
// so that neither format compresses it to nothing.
QImage readingBenchPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 0x2545F491u;
    for (int y = 0; y < height; ++y) {
        auto* const line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            int const red = x * 224 / width + int((state >> 27) & 31);
            int const green = y * 224 / height + int((state >> 19) & 31);
            int const blue = (x + y) * 224 / (width + height) + int((state >> 11) & 31);
            line[x] = qRgb(red, green, blue);
        }
    }
    return image;
}

QByteArray readingBenchFileBytes(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below the folder with its size, relative to it, sorted.
QStringList readingBenchListing(QString const& folder)
{
    QStringList listing;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        listing << QDir(folder).relativeFilePath(files.filePath()) + QLatin1Char(' ')
                       + QString::number(files.fileInfo().size());
    }
    listing.sort();
    return listing;
}

// What FixturePack::unzip does, with the unpacking here or in the reading
// process; the empty string, or why it failed.
QString readingBenchUnpackPack(QString const& bundle, QString const& folderPath, bool here)
{
    QDir folder(folderPath);
    if (folder.exists())
        folder.removeRecursively();
    if (!QDir().mkdir(folderPath))
        return QStringLiteral("cannot make %1").arg(folderPath);
    QFile file(bundle);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return QStringLiteral("cannot open %1").arg(bundle);
    std::optional<FixturePack::Header> const header = FixturePack::Header::readHeader(file);
    if (!header || header->getFormatVersion() > FixturePack::Header::currentFormatVersion)
        return QStringLiteral("%1 is not a fixture pack this program reads").arg(bundle);
    FileArchive archive;
    archive.setReadInThisProcess(here);
    FileArchive::Format const format = header->getFormatVersion() >= 2 ? FileArchive::SevenZip : FileArchive::TarGz;
    if (!archive.open(FileArchive::Read, file, format, FileArchive::DefaultCompression))
        return archive.errorString();
    archive.setReadLimits(FixturePack::readLimits());
    if (!archive.readContents(folderPath))
        return archive.errorString();
    return header->getPackId().isValid() ? QString() : QStringLiteral("the pack has no identity");
}

// What the project's expansion unpacks (ProjectWorkingFolder's
// expandProjectInternal): the file after its header, within the project's
// bounds, synced to the disk; here or in the reading process. The empty
// string, or why it failed.
QString readingBenchUnpackProject(QString const& path, QString const& destination, bool here)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot open %1").arg(path);
    HalcyteProject project;
    QUuid uuid;
    QString error;
    if (project.readHeader(file, uuid, error) < 0)
        return error;
    FileArchive archive;
    archive.setReadInThisProcess(here);
    if (!archive.open(FileArchive::Read, file, FileArchive::TarGz, FileArchive::DefaultCompression))
        return archive.errorString();
    archive.setSyncToDisk(true);
    project.limitExpansion(archive);
    if (!archive.readContents(destination))
        return archive.errorString();
    archive.close();
    return QString();
}

// The program's pictures and files, and a folder to unpack into, for the
// whole run: in a temporary folder of the benchmark's own, which is also
// the home of the projects' working folders.
class ReadingBenchFiles
{
public:
    bool make()
    {
        if (!m_folder.isValid())
            return fail(QStringLiteral("no temporary folder"));
        qputenv("XDG_DATA_HOME", m_folder.filePath(QStringLiteral("data")).toUtf8());
        pngPath = m_folder.filePath(QStringLiteral("photo.png"));
        jpegPath = m_folder.filePath(QStringLiteral("photo.jpg"));
        if (!readingBenchPhoto(1920, 1080).save(pngPath, "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(pngPath));
        if (!readingBenchPhoto(6000, 4000).save(jpegPath, "JPEG", 90))
            return fail(QStringLiteral("cannot write %1").arg(jpegPath));
        QDir const packs(QCoreApplication::applicationDirPath()
                         + QStringLiteral("/../Resources/builtin_fixture_packs"));
        QStringList const bundles = packs.entryList({QStringLiteral("*.qfp")}, QDir::Files, QDir::Name);
        if (bundles.isEmpty())
            return fail(QStringLiteral("no built-in fixture pack in %1").arg(packs.path()));
        packPath = packs.filePath(bundles.first());
        projectPath = m_folder.filePath(QStringLiteral("wall.qvp"));
        return makeProject();
    }

    QString unpackFolder(QString const& name) const { return m_folder.filePath(name); }

    QString pngPath;
    QString jpegPath;
    QString packPath;
    QString projectPath;
    qint64 projectBytes = 0;
    QString failure;

private:
    bool fail(QString const& why)
    {
        failure = why;
        return false;
    }

    // A project of one fixture type on one layer: 2,200 fixtures in a grid,
    // in 200 groups of eleven, written as the program writes a project file.
    bool makeProject()
    {
        Archive::DatabaseInitialiser description = ProjectDatabaseDeclaration::declaration();
        description.autoSaveDelay = 2147483647;
        description.autoSaveLongestDelay = 2147483647;
        std::vector<Archive::ArrayInitialiser> const arrays = ProjectDatabaseDeclaration::arrays();
        Archive::DatabaseId const id = Archive::initialiseDatabase(description, arrays.data(), Archive::NoId);
        Archive::Database* const db = Archive::getDb(id);
        db->createContext();
        auto* const type = new FixtureTemplate;
        type->setKey(FixTemplateKey{0x0101, 3, 1});
        type->setDimensions(30, 24, 300, 240);
        unsigned int templateId = Archive::NoId;
        db->addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::ObjectPtr<Archive::ObjectBase>(type));
        Archive::ObjectPtr<Layer> const layer(new Layer);
        unsigned int layerId = Archive::NoId;
        db->addObject(Halcyte::LAYER_ARRAY_ID, layerId, layer);
        Archive::ObjectPtr<Group> group;
        unsigned int groupId = Archive::NoId;
        for (unsigned int index = 0; index < readingBenchFixtures; ++index) {
            if (index % readingBenchGroupSize == 0) {
                group = Archive::ObjectPtr<Group>(new Group);
                group->setName(QStringLiteral("Group %1").arg(index / readingBenchGroupSize + 1));
                groupId = Archive::NoId;
                db->addObject(Halcyte::GROUP_ARRAY_ID, groupId, group);
            }
            auto* const fixture = new Fixture(templateId);
            fixture->setPosition(
                QPointF(8 + 34.0 * (index % readingBenchColumns), 8 + 26.0 * (index / readingBenchColumns)));
            fixture->setLayerId(layerId);
            fixture->setGroupId(groupId);
            fixture->setZValue(qint32(index));
            unsigned int fixtureId = Archive::NoId;
            db->addObject(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::ObjectPtr<Archive::ObjectBase>(fixture));
            group->addFixture(fixtureId);
            layer->addFixture(fixtureId);
        }
        db->commitContext();

        HalcyteProject project;
        project.setDatabaseId(int(id));
        bool made = project.createWorkingFolder(QUuid::createUuid(), projectPath, nullptr);
        if (made) {
            Archive::saveDatabaseCopy(project.workingFolder() + QStringLiteral("/archive.hfb"), Halcyte::archiveVersion,
                                      Archive::BinaryDiskFormat, Archive::FolderArchive, nullptr, id);
            made = project.compressWorkingFolder(projectPath, nullptr);
        }
        QString const error = project.lastError();
        project.removeWorkingFolder();
        Archive::cleanupDatabase(id);
        projectBytes = QFileInfo(projectPath).size();
        return made || fail(QStringLiteral("cannot write the project %1: %2").arg(projectPath, error));
    }

    QTemporaryDir m_folder;
};

ReadingBenchFiles* readingBenchFiles = nullptr;

// Where a read runs: in this process, or through the reading process. A
// reading process that served a read whole waits for the next; those that
// served the set-up's reads (and the one started ahead then) serve the
// benchmarks', so that a read through the reading process finds one
// started, with its decoders loaded, as a user's reads after the first do.
enum class ReadingBenchWay { Here, ThroughReader };

bool readingBenchHere(ReadingBenchWay way)
{
    return way == ReadingBenchWay::Here;
}

// Reads the picture file and decodes it as the program does.
void readingBenchImage(benchmark::State& state, ReadingBenchWay way, QString const& path, QSize const& size)
{
    ReadingBenchChildCpu const childCpu(state);
    bool const here = readingBenchHere(way);
    for (auto _ : state) {
        QByteArray const bytes = readingBenchFileBytes(path);
        Gorvik::BoundedImage const image
            = here ? Gorvik::readBoundedImageHere(bytes, QByteArray(), Gorvik::maximumImageSide,
                                                  Gorvik::ImageDepth::EightBits)
                   : Gorvik::readBoundedImage(bytes, QByteArray(), Gorvik::maximumImageSide,
                                              Gorvik::ImageDepth::EightBits);
        if (image.image.size() != size) {
            state.SkipWithError(("not decoded: " + image.refusal.toStdString()).c_str());
            return;
        }
        benchmark::DoNotOptimize(image.image.constBits());
    }
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}

void readingBenchPng(benchmark::State& state, ReadingBenchWay way)
{
    readingBenchImage(state, way, readingBenchFiles->pngPath, QSize(1920, 1080));
}

void readingBenchJpeg(benchmark::State& state, ReadingBenchWay way)
{
    readingBenchImage(state, way, readingBenchFiles->jpegPath, QSize(6000, 4000));
}

void readingBenchPack(benchmark::State& state, ReadingBenchWay way)
{
    ReadingBenchChildCpu const childCpu(state);
    QString const folder = readingBenchFiles->unpackFolder(QStringLiteral("pack"));
    for (auto _ : state) {
        QString const failure = readingBenchUnpackPack(readingBenchFiles->packPath, folder, readingBenchHere(way));
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toStdString().c_str());
            return;
        }
    }
}

void readingBenchProject(benchmark::State& state, ReadingBenchWay way)
{
    ReadingBenchChildCpu const childCpu(state);
    QString const folder = readingBenchFiles->unpackFolder(QStringLiteral("project"));
    for (auto _ : state) {
        QString const failure =
            readingBenchUnpackProject(readingBenchFiles->projectPath, folder, readingBenchHere(way));
        state.PauseTiming();
        bool const removed = QDir(folder).removeRecursively();
        state.ResumeTiming();
        if (!failure.isEmpty() || !removed) {
            state.SkipWithError(failure.isEmpty() ? "cannot remove what was unpacked" : failure.toStdString().c_str());
            return;
        }
    }
    state.counters["file_bytes"] = double(readingBenchFiles->projectBytes);
}

// FixturePack::unzip itself: what importing a pack calls.
void BM_PackUnzip(benchmark::State& state)
{
    ReadingBenchChildCpu const childCpu(state);
    QString const folder = readingBenchFiles->unpackFolder(QStringLiteral("pack_unzip"));
    for (auto _ : state) {
        ReadingBenchMessages messages;
        if (!FixturePack::unzip(readingBenchFiles->packPath, folder, nullptr, &messages).isValid()) {
            state.SkipWithError(("not unpacked: " + messages.messages.join(QLatin1Char(' ')).toStdString()).c_str());
            return;
        }
    }
}

// The project's expansion into its working folder, as opening the file
// runs it: the header, the lock, the unpacking and the move into place.
void BM_ProjectExpansion(benchmark::State& state)
{
    ReadingBenchChildCpu const childCpu(state);
    for (auto _ : state) {
        HalcyteProject project;
        int const result = project.expandProjectToWorkingFolder(
            readingBenchFiles->projectPath, [] { return ProjectWorkingFolder::Replace; }, nullptr);
        state.PauseTiming();
        QString const error = project.lastError();
        project.removeWorkingFolder();
        state.ResumeTiming();
        if (result != 0) {
            state.SkipWithError(("not expanded: " + error.toStdString()).c_str());
            return;
        }
    }
}

// Both ways must give the same before either is timed: the same pixels,
// the same files.
QString readingBenchSameResults(ReadingBenchFiles const& files)
{
    for (QString const& path : {files.pngPath, files.jpegPath}) {
        QByteArray const bytes = readingBenchFileBytes(path);
        Gorvik::BoundedImage const elsewhere = Gorvik::readBoundedImage(bytes);
        Gorvik::BoundedImage const here = Gorvik::readBoundedImageHere(bytes);
        if (elsewhere.image.isNull() || elsewhere.image != here.image)
            return QStringLiteral("%1 decodes otherwise in the reading process: %2").arg(path, elsewhere.refusal);
    }
    QString const packHere = files.unpackFolder(QStringLiteral("check_pack_here"));
    QString const packElsewhere = files.unpackFolder(QStringLiteral("check_pack_reader"));
    QString failure = readingBenchUnpackPack(files.packPath, packHere, true);
    if (failure.isEmpty())
        failure = readingBenchUnpackPack(files.packPath, packElsewhere, false);
    if (!failure.isEmpty())
        return QStringLiteral("the pack: %1").arg(failure);
    if (readingBenchListing(packHere) != readingBenchListing(packElsewhere)
        || !QFileInfo::exists(packHere + QStringLiteral("/manifest.xml")))
        return QStringLiteral("the pack unpacks otherwise in the reading process");
    QString const projectHere = files.unpackFolder(QStringLiteral("check_project_here"));
    QString const projectElsewhere = files.unpackFolder(QStringLiteral("check_project_reader"));
    failure = readingBenchUnpackProject(files.projectPath, projectHere, true);
    if (failure.isEmpty())
        failure = readingBenchUnpackProject(files.projectPath, projectElsewhere, false);
    if (!failure.isEmpty())
        return QStringLiteral("the project: %1").arg(failure);
    if (readingBenchListing(projectHere) != readingBenchListing(projectElsewhere)
        || !QFileInfo(projectHere + QStringLiteral("/archive.hfb")).isDir())
        return QStringLiteral("the project unpacks otherwise in the reading process");
    for (QString const& folder : {packHere, packElsewhere, projectHere, projectElsewhere})
        QDir(folder).removeRecursively();
    return QString();
}

// One read measured both ways, under the names BM_<name>Here and
// BM_<name>ThroughReader.
struct ReadingBenchItem {
    char const* label;
    char const* name;
    void (*run)(benchmark::State&, ReadingBenchWay);
};

ReadingBenchItem const readingBenchItems[] = {
    {"PNG 1920 x 1080", "Png", readingBenchPng},
    {"JPEG 6000 x 4000", "Jpeg", readingBenchJpeg},
    {"built-in fixture pack", "Pack", readingBenchPack},
    {"project of 2,200 fixtures", "Project", readingBenchProject},
};

std::string readingBenchName(ReadingBenchItem const& item, ReadingBenchWay way)
{
    return std::string("BM_") + item.name + (readingBenchHere(way) ? "Here" : "ThroughReader");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    auto files = std::make_unique<ReadingBenchFiles>();
    if (!files->make()) {
        std::fprintf(stderr, "set-up failed: %s\n", qPrintable(files->failure));
        return 1;
    }
    QString const different = readingBenchSameResults(*files);
    if (!different.isEmpty()) {
        std::fprintf(stderr, "set-up failed: %s\n", qPrintable(different));
        return 1;
    }
    readingBenchFiles = files.get();
    // The ways of each read alternately, so that none always runs after
    // another or in one stretch of the machine's load.
    for (int run = 0; run < readingBenchRuns; ++run) {
        for (ReadingBenchItem const& item : readingBenchItems) {
            for (ReadingBenchWay const way : {ReadingBenchWay::ThroughReader, ReadingBenchWay::Here})
                benchmark::RegisterBenchmark(readingBenchName(item, way).c_str(), item.run, way)
                    ->UseRealTime()
                    ->MeasureProcessCPUTime()
                    ->Unit(benchmark::kMillisecond);
        }
    }
    for (auto const& whole : {std::make_pair("BM_PackUnzip", &BM_PackUnzip),
                              std::make_pair("BM_ProjectExpansion", &BM_ProjectExpansion)})
        benchmark::RegisterBenchmark(whole.first, whole.second)
            ->UseRealTime()
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
    std::vector<RatioReporter::Ratio> ratios;
    for (ReadingBenchItem const& item : readingBenchItems) {
        ratios.push_back({std::string(item.label) + " through the reading process / in this process",
                          readingBenchName(item, ReadingBenchWay::ThroughReader),
                          readingBenchName(item, ReadingBenchWay::Here)});
    }
    int const result = runRatioBenchmarks(argc, argv, ratios, [](RatioReporter const& reporter) {
        // The goal: a read through the reading process takes at most 1.5
        // times as long as the same read here.
        for (ReadingBenchItem const& item : readingBenchItems) {
            std::string const here = readingBenchName(item, ReadingBenchWay::Here);
            std::string const elsewhere = readingBenchName(item, ReadingBenchWay::ThroughReader);
            if (reporter.wallTime(elsewhere) <= 0 || reporter.wallTime(here) <= 0)
                continue;
            std::printf("%s through the reading process: %.2fx the time in this process (CPU %.2fx); goal at most "
                        "1.5x\n",
                        item.label, reporter.wallTime(elsewhere) / reporter.wallTime(here),
                        reporter.cpuTime(elsewhere) / std::max(reporter.cpuTime(here), 1e-9));
        }
    });
    readingBenchFiles = nullptr;
    return result;
}
