// Saving and opening a database folder of 10,000 objects in one array, as
// one file or in blocks of 100 slots, binary or text; and the save after one
// object changed. Time per save or open and the bytes written are reported.

#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_base.h>
#include <archive/object_ptr.h>
#include <archive/open_initialiser.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr unsigned int kArray = 0;
constexpr int kObjects = 10000;

// A stored object of typical size: a few numbers and a name.
class Item : public Archive::ObjectBase
{
public:
    static constexpr unsigned int Tag = 9902;

    void load(InStream& in) override { in >> m_number >> m_position >> m_name; }
    void save(OutStream& out) const override { out << m_number << m_position << m_name; }
    unsigned int getInstanceTag() const override { return Tag; }
    Archive::ObjectBase* clone() const override { return new Item(*this); }

    qint32 m_number = 0;
    double m_position = 0;
    QString m_name;
};

TagRegistrar const _ItemRegObject(Item::Tag, QStringLiteral("BenchItem"), &createAs<Archive::ObjectBase, Item>,
                                  &typeid(Archive::ObjectBase));

qint64 bytesBelow(QString const& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

void removeFilesBelow(QString const& folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::remove(it.next());
}

// A database with one array of kObjects objects, opened new in a temporary folder.
class Fixture
{
public:
    Fixture(unsigned int objectsPerFile, bool binary)
    {
        Archive::ArrayInitialiser const arrays[] = {
            {kArray, (binary ? 0x80000000u : 0x40000000u) | objectsPerFile, QStringLiteral("Items"), 20000},
            {0xFFFFFFFFu, 0, QString(), 0},
        };
        Archive::DatabaseInitialiser description;
        description.name = QStringLiteral("bench");
        // No event loop runs here to drive the auto-save timers.
        description.autoSaveDelay = 2147483647;
        description.autoSaveLongestDelay = 2147483647;
        description.binary = binary;
        description.binarySuffix = QStringLiteral("hfb");
        description.textSuffix = QStringLiteral("hft");
        description.markerFileName = QStringLiteral(".marker");
        description.version = 1;
        m_id = Archive::initialiseDatabase(description, arrays, 0xFFFFFFFFu);
        m_db = Archive::getDb(m_id);
        m_folder = m_temp.filePath(QStringLiteral("db"));
        Archive::OpenInitialiser setup;
        setup.path = m_folder;
        setup.existing = false;
        m_db->open(setup);
        m_db->createContext();
        for (int i = 0; i < kObjects; ++i) {
            auto* item = new Item;
            item->m_number = i;
            item->m_position = i * 0.25;
            item->m_name = QStringLiteral("Item %1").arg(i);
            unsigned int id = 0xFFFFFFFFu;
            m_db->addObject(kArray, id, Archive::ObjectPtr<Archive::ObjectBase>(item));
        }
        m_db->commitContext();
        QDir().mkpath(m_folder);
        // A first save in place: afterwards only what changes is written.
        save(false);
    }
    ~Fixture() { Archive::cleanupDatabase(m_id); }
    Fixture(Fixture const&) = delete;
    Fixture& operator=(Fixture const&) = delete;

    // A save in place; writeAll forces every file to be written.
    void save(bool writeAll) { m_db->update(writeAll); }

    void reopen()
    {
        m_db->close();
        Archive::OpenInitialiser setup;
        setup.path = m_folder;
        setup.maxVersion = 1;
        m_db->open(setup);
    }

    void changeOne(int round)
    {
        m_db->createContext();
        Archive::ObjectPtr<Item> item = m_db->getMod(kArray, unsigned(round % kObjects));
        item->m_number = -round;
        m_db->commitContext();
    }

    QString const& folder() const { return m_folder; }

private:
    QTemporaryDir m_temp;
    QString m_folder;
    Archive::DatabaseId m_id;
    Archive::Database* m_db;
};

void BM_SaveAll(benchmark::State& state)
{
    Fixture fixture(unsigned(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        fixture.save(true);
    state.counters["bytes_written"] = double(bytesBelow(fixture.folder()));
}
BENCHMARK(BM_SaveAll)->ArgNames({"per_file", "binary"})->Args({0, 1})->Args({100, 1})->Args({0, 0})->Args({100, 0})->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state)
{
    Fixture fixture(unsigned(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        fixture.reopen();
    state.counters["bytes_read"] = double(bytesBelow(fixture.folder()));
}
BENCHMARK(BM_Open)->ArgNames({"per_file", "binary"})->Args({0, 1})->Args({100, 1})->Args({0, 0})->Args({100, 0})->Unit(benchmark::kMillisecond);

// One object changed: one file holds all of them, or only its block is written.
void BM_SaveAfterOneChange(benchmark::State& state)
{
    Fixture fixture(unsigned(state.range(0)), state.range(1) != 0);
    int round = 0;
    qint64 written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.changeOne(++round);
        removeFilesBelow(fixture.folder());
        state.ResumeTiming();
        fixture.save(false);
        state.PauseTiming();
        written = bytesBelow(fixture.folder());
        state.ResumeTiming();
    }
    state.counters["bytes_written"] = double(written);
}
BENCHMARK(BM_SaveAfterOneChange)->ArgNames({"per_file", "binary"})->Args({0, 1})->Args({100, 1})->Args({0, 0})->Args({100, 0})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
