#include "project_operations_fixture.h"

#include <main/project/project_session.h>

#include <fixture_program.h>

#include <archive/typed_object_iterator.h>
#include <halcyte_objects/fixture/fixture.h>

#include <QCryptographicHash>
#include <QDateTime>

#include <cstdio>
#include <random>
#include <set>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// The two halves of the kill soak (scripts/soak_project_kills.sh): one edits
// and saves a project until the script kills it, the next checks what a
// restart finds. A program of two steps over the tests' fixture (no test:
// `bin/project_soak EditAndSaveUntilKilled`, then `CheckAfterRestart`); they
// take their folders from the environment:
//   QV_SOAK_HOME     the home of both runs (the working folders live there)
//   QV_SOAK_PROJECT  the project file
//   QV_SOAK_LOG      one line per edit: "pending <state>" once it is made in
//                    memory, "committed <state>" once it is in the working
//                    folder; <state> is a digest of every layer and fixture
// Each edit adds, changes, moves or deletes layers and fixtures, several
// arrays at once where the program's own edits would, so that the project
// stays bounded however many rounds run and a save torn between array files
// would show.
namespace ProjectSoakTestCases {

constexpr int kMostLayers = 12;
constexpr int kMostFixtures = 60;

// A digest of the project's layers and fixtures with what the soak changes
// in them, and their counts for the log.
struct SoakState {
    QByteArray digest;
    int layers = 0;
    int fixtures = 0;
};

SoakState soakState()
{
    QByteArray text;
    SoakState state;
    Archive::TypedObjectIterator<Layer> layers(Archive::getIterator(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase));
    while (layers.next()) {
        ++state.layers;
        text += "L" + QByteArray::number(layers->getObjectId()) + ' ' + layers->name().toUtf8() + ' '
                + QByteArray::number(layers->zValue());
        for (quint32 fixture : layers->fixtures())
            text += ' ' + QByteArray::number(fixture);
        text += '\n';
    }
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next()) {
        ++state.fixtures;
        text += "F" + QByteArray::number(fixtures->getObjectId()) + ' ' + QByteArray::number(fixtures->layerId())
                + ' ' + QByteArray::number(fixtures->position().x()) + ' '
                + QByteArray::number(fixtures->position().y()) + '\n';
    }
    state.digest = QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(16);
    return state;
}

std::vector<unsigned int> soakIds(unsigned int array)
{
    std::vector<unsigned int> ids;
    Archive::TypedObjectIterator<Archive::ObjectBase> it(Archive::getIterator(array, Archive::CurrentDatabase));
    while (it.next())
        ids.push_back(it->getObjectId());
    return ids;
}

// One edit, committed in one context: what the program's commands would do.
class SoakEditor
{
public:
    explicit SoakEditor(unsigned int seed)
        : m_random(seed)
    {
    }

    // Returns what it did, for the log of the failing round.
    char const* edit(int serial)
    {
        std::vector<unsigned int> const layers = soakIds(Halcyte::LAYER_ARRAY_ID);
        std::vector<unsigned int> const fixtures = soakIds(Halcyte::FIXTURE_ARRAY_ID);
        Archive::EditContext context(false, Archive::CurrentDatabase);
        char const* done = nullptr;
        int const choice = pick(6);
        if (layers.empty() || (choice == 0 && int(layers.size()) < kMostLayers)) {
            auto* layer = new Layer;
            layer->setName(QStringLiteral("Layer %1").arg(serial));
            layer->setZValue(serial);
            Archive::ObjectId id = Archive::NoId;
            Archive::addObject(Halcyte::LAYER_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(layer),
                               Archive::CurrentDatabase);
            done = "add layer";
        } else if (choice == 1) {
            Archive::ObjectPtr<Layer> const layer(modLayer(layers[pick(layers.size())]));
            layer->setName(QStringLiteral("Renamed %1").arg(serial));
            layer->setZValue(pick(1000));
            done = "edit layer";
        } else if (choice == 2 && layers.size() > 1) {
            // The layer goes; its fixtures move to another one.
            std::size_t const index = pick(layers.size());
            unsigned int const gone = layers[index];
            unsigned int const heir = layers[(index + 1) % layers.size()];
            Archive::ConstObjectPtr<Layer> const old(
                Archive::get(Halcyte::LAYER_ARRAY_ID, gone, Archive::CurrentDatabase));
            Archive::ObjectPtr<Layer> const target(modLayer(heir));
            for (quint32 fixture : old->fixtures()) {
                Archive::ObjectPtr<Fixture> const moved(modFixture(fixture));
                moved->setLayerId(heir);
                target->addFixture(fixture);
            }
            Archive::removeObject(Halcyte::LAYER_ARRAY_ID, old, Archive::CurrentDatabase);
            done = "delete layer";
        } else if ((choice == 3 || fixtures.empty()) && int(fixtures.size()) < kMostFixtures) {
            unsigned int const layerId = layers[pick(layers.size())];
            auto* fixture = new Fixture;
            fixture->setLayerId(layerId);
            fixture->setPosition(QPointF(pick(5000), pick(5000)));
            Archive::ObjectId id = Archive::NoId;
            Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(fixture),
                               Archive::CurrentDatabase);
            modLayer(layerId)->addFixture(id);
            done = "add fixture";
        } else if (choice == 4 && !fixtures.empty()) {
            Archive::ObjectPtr<Fixture> const fixture(modFixture(fixtures[pick(fixtures.size())]));
            fixture->setPosition(QPointF(pick(5000), pick(5000)));
            // Now and then onto another layer.
            unsigned int const from = fixture->layerId();
            unsigned int const to = layers[pick(layers.size())];
            if (pick(2) == 0 && to != from) {
                modLayer(from)->removeFixture(fixture->getObjectId());
                modLayer(to)->addFixture(fixture->getObjectId());
                fixture->setLayerId(to);
            }
            done = "move fixture";
        } else if (!fixtures.empty()) {
            Archive::ConstObjectPtr<Fixture> const fixture(
                Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtures[pick(fixtures.size())], Archive::CurrentDatabase));
            modLayer(fixture->layerId())->removeFixture(fixture->getObjectId());
            Archive::removeObject(Halcyte::FIXTURE_ARRAY_ID, fixture, Archive::CurrentDatabase);
            done = "delete fixture";
        } else {
            Archive::ObjectPtr<Layer> const layer(modLayer(layers.front()));
            layer->setZValue(layer->zValue() + 1);
            done = "raise layer";
        }
        context.commit();
        return done;
    }

private:
    std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random); }

    static Archive::ObjectPtr<Layer> modLayer(unsigned int id)
    {
        return Archive::ObjectPtr<Layer>(Archive::getMod(Halcyte::LAYER_ARRAY_ID, id, Archive::CurrentDatabase));
    }
    static Archive::ObjectPtr<Fixture> modFixture(unsigned int id)
    {
        return Archive::ObjectPtr<Fixture>(Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, id, Archive::CurrentDatabase));
    }

    std::mt19937 m_random;
};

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

    // What the log holds: every committed state, the last one, and the
    // edit made after it that may or may not have reached the folder.
    struct Logged {
        std::set<QByteArray> committed;
        QByteArray last;
        QByteArray pending;
        int edits = 0;
    };
    Logged readLog() const
    {
        Logged logged;
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return logged;
        for (QByteArray const& line : file.readAll().split('\n')) {
            QList<QByteArray> const words = line.split(' ');
            if (words.size() < 2)
                continue;
            if (words[0] == "pending") {
                logged.pending = words[1];
                ++logged.edits;
            } else if (words[0] == "committed") {
                logged.committed.insert(words[1]);
                logged.last = words[1];
                logged.pending.clear();
            }
        }
        return logged;
    }

    QString m_home;
    QString m_project;
    QString m_log;
};

FIXTURE_STEP(ProjectSoakTest, EditAndSaveUntilKilled)
{
    if (QFileInfo::exists(m_project)) {
        app->promptAnswer = 1;
        ASSERT_TRUE(open(m_project)) << app->messages.join('\n').toStdString();
    } else {
        ASSERT_TRUE(create(m_project)) << app->messages.join('\n').toStdString();
    }
    app->projectSession().setAutoSaveEnabled(true);
    logLine("committed " + soakState().digest);
    QString const copy = m_project + QStringLiteral(".copy.hfb");
    SoakEditor editor(unsigned(::getpid()) ^ unsigned(QDateTime::currentMSecsSinceEpoch()));
    for (int edit = 1; edit < 1000000; ++edit) {
        char const* const done = editor.edit(edit);
        SoakState const state = soakState();
        logLine("pending " + state.digest + ' ' + done);
        // What the auto-save timer does, without its delay; the pack runs on
        // the thread pool as in the program.
        Archive::updateDatabase(0, false);
        logLine("committed " + state.digest + ' ' + QByteArray::number(state.layers) + ' '
                + QByteArray::number(state.fixtures));
        if (edit % 9 == 0) {
            ASSERT_TRUE(app->projectSession().saveCopy(copy));
        }
        QCoreApplication::processEvents();
    }
}

FIXTURE_STEP(ProjectSoakTest, CheckAfterRestart)
{
    Logged const logged = readLog();
    // The project file opens on its own (another path: no recovery) and
    // holds a state that was once in the working folder.
    QByteArray fileState = "none";
    if (QFileInfo::exists(m_project)) {
        QString const probe = m_project + QStringLiteral(".probe.hfb");
        QFile::remove(probe);
        ASSERT_TRUE(QFile::copy(m_project, probe));
        ASSERT_TRUE(open(probe)) << "the project file does not open: " << app->messages.join('\n').toStdString();
        fileState = soakState().digest;
        app->projectSession().close();
        QFile::remove(probe);
        EXPECT_TRUE(logged.committed.count(fileState) || fileState == logged.pending)
            << "the project file holds a state that was never saved";
    }
    QString const copy = m_project + QStringLiteral(".copy.hfb");
    if (QFileInfo::exists(copy)) {
        ASSERT_TRUE(open(copy)) << "the copy does not open: " << app->messages.join('\n').toStdString();
        app->projectSession().close();
    }

    // The restart offers the crashed run's edits; accepted, they are the
    // last committed state, or the edit after it when that reached the
    // folder before the kill.
    // As a start without a file does: a project first saved in the killed
    // run has a folder named after its UUID alone, offered from here.
    app->prompts.clear();
    app->promptAnswer = 1;
    app->projectSession().offerLeftoverRecovery();
    if (!app->projectSession().isOpen() && QFileInfo::exists(m_project)) {
        ASSERT_TRUE(open(m_project)) << app->messages.join('\n').toStdString();
    }
    bool const offered = !app->prompts.isEmpty();
    bool const inconsistent = app->prompts.join('\n').contains(QStringLiteral("Inconsistent"));
    SoakState const found = app->projectSession().isOpen() ? soakState() : SoakState{};
    bool const lost = !logged.last.isEmpty() && found.digest != logged.last && found.digest != logged.pending;
    std::printf("SOAK edits=%d layers=%d fixtures=%d offered=%d lost=%d inconsistent=%d file=%s\n", logged.edits,
                found.layers, found.fixtures, offered ? 1 : 0, lost ? 1 : 0, inconsistent ? 1 : 0,
                fileState.constData());
    EXPECT_FALSE(lost) << "a committed edit was lost: found " << found.digest.constData() << ", committed "
                       << logged.last.constData() << ", pending " << logged.pending.constData();
    EXPECT_FALSE(inconsistent) << app->prompts.join('\n').toStdString();
    // Closing packs it all: the next round starts from the file.
    deliverMessages();
    app->messages.clear();
    app->projectSession().close();
    deliverMessages();
    EXPECT_TRUE(app->messages.isEmpty()) << app->messages.join('\n').toStdString();
    QFile::remove(m_log);
    logLine("committed " + found.digest);
}

} // namespace ProjectSoakTestCases
