/*
 * Supplies the pieces for testing project databases: a platform with chosen answers, an
 * application with chosen initialisation properties, and a fixture that opens a database in a
 * temporary folder. The fixture's database is the current one, which the static helpers work on,
 * so just one may be open at a time and release() has to come before another open(). Writes go
 * through edit(), reads through stored() and count(), and reopen() carries the saved content over
 * into a fresh database.
 */
#pragma once

#include "test_management_app.h"

#include <main/project/database_init_properties.h>
#include <main/project/project_database_declaration.h>

#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <archive/archive_database.h>
#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/open_initialiser.h>

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A platform whose answers a test chooses: capability bits, frame store size,
// nominal canvas and whether a canvas counts as non-nominal.
class ChosenPlatform : public PlatformDefinition
{
public:
    // With the defaults no capability bit is set; a test passes the bits it needs joined with the
    // or operator.
    explicit ChosenPlatform(quint64 flags = 0, unsigned int storedFrames = 24)
        : m_storedFrames(storedFrames)
    {
        setCapabilityFlags(flags);
    }

    // The identity stays KV70 whatever bits are chosen, so a test varies abilities without
    // changing the platform.
    Platform getPlatform() const override { return Platform::KV70; }
    unsigned int getOutputCount() const override { return 4; }
    unsigned int getTrunkCount() const override { return 2; }
    bool supportsVideoInput(VideoInputKey const& key) const override { return key.type == VideoInputType::Dvi; }
    std::vector<VideoInputKey> getVideoInputs() const override
    {
        // Two inputs are listed, while supportsVideoInput() goes by type alone and would also
        // accept a Dvi key with index 5.
        return {{VideoInputType::Dvi, 0}, {VideoInputType::Dvi, 1}};
    }
    VideoInputKey getDefaultVideoInput() const override { return {VideoInputType::Dvi, 0}; }
    double getMinimumFrameRate() const override { return 23.5; }
    double getMaximumFrameRate() const override { return 61.0; }
    double getMaximumPixelRate() const override { return 1e9; }
    std::vector<VideoInputKey> getGenlockSources() const override { return {{VideoInputType::Dvi, 0}}; }
    // Differs from the one listed genlock source, so a test can tell the default from the first
    // entry.
    VideoInputKey getDefaultGenlockSource() const override { return {VideoInputType::Internal, 0}; }
    unsigned int getMaximumFrameMultiplier() const override { return 2; }
    unsigned int getMaximumFrameDelay() const override { return 4; }
    unsigned int getMaximumStoredFrames() const override { return m_storedFrames; }
    CanvasCapacity getNominalCanvasCapacity() const override { return nominal; }
    // The whole capacity is compared: 3840 by 2160 at 60 gives false, while 1920 by 1080 at 50
    // gives true.
    bool forcesLowLatency(CanvasCapacity const& capacity) const override { return capacity != nominal; }

    CanvasCapacity nominal{QSize(3840, 2160), FrameRate{60.0, false}};

private:
    unsigned int m_storedFrames;
};

// The application with the initialisation properties a test chooses; its
// posted messages are recorded as "title: text".
class InitialisingApp : public TestManagementApp
{
public:
    // Both arguments are ignored; the answer is what the test last put in properties, and an empty
    // optional means there are none.
    std::optional<DatabaseInitProperties> getDatabaseInitProperties(bool, NewProjectData const*) const override
    {
        return properties;
    }
    bool isConnected() const override { return connected; }
    void handleCaptionedMessage(QString const& caption, QString const& text) override
    {
        messages << caption + QStringLiteral(": ") + text;
    }

    std::optional<DatabaseInitProperties> properties;
    bool connected = false;
    QStringList messages;
};

// A project database opened in a fresh temporary folder, current for the
// test, closed and released after it.
class ProjectFolderDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The database's timers need an application; tests of the
        // application object make their own first.
        if (!QCoreApplication::instance())
            m_application = std::make_unique<QCoreApplication>(m_argc, m_argv);
        ASSERT_TRUE(m_dir.isValid());
        // The helpers address the current database, so one left open by an earlier test would mix
        // with this one.
        ASSERT_EQ(Archive::getCurrentDatabase(), Archive::NoId) << "a previous test left a database behind";
        ASSERT_NO_FATAL_FAILURE(open(false));
    }

    void TearDown() override
    {
        // The database goes before the application its timers need. A fixture with an application
        // of its own must likewise call this before destroying it.
        release();
        m_application.reset();
    }

    // The database folder is named `name` inside the test's folder.
    void open(bool existing, QString const& name = QStringLiteral("archive.hfb"))
    {
        // Kept in a member because the database is initialised with a pointer into this vector.
        m_arrays = ProjectDatabaseDeclaration::arrays();
        m_dbId = Archive::initialiseDatabase(ProjectDatabaseDeclaration::declaration(), m_arrays.data(), Archive::NoId);
        // Starts from defaults, so nothing set for an earlier open carries over.
        opened = Archive::OpenInitialiser();
        opened.path = m_dir.path() + QLatin1Char('/') + name;
        opened.maxVersion = 502;
        opened.existing = existing;
        Archive::openDatabase(opened, m_dbId);
    }

    void release()
    {
        // Makes a second call harmless, so a test may release the database itself and TearDown()
        // still runs.
        if (m_dbId == Archive::NoId)
            return;
        // An edit context still open, for example after a test stopped early, is cancelled before
        // the database closes.
        if (Archive::getDb(m_dbId)->contextExists())
            Archive::getDb(m_dbId)->cancelContext();
        Archive::closeDatabase(m_dbId);
        Archive::cleanupDatabase(m_dbId);
        m_dbId = Archive::NoId;
    }

    // Writes the database to its folder and opens it again from there.
    void reopen()
    {
        Archive::updateDatabase(m_dbId, true);
        // The folder's name is taken before open() replaces the settings: a path ending in
        // "/primary" gives "primary", so the same folder is read again.
        QString const name = opened.path.section(QLatin1Char('/'), -1);
        release();
        open(true, name);
    }

    // Runs f in one edit context and commits it.
    static void edit(std::function<void()> const& f)
    {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        f();
        // Reached only when f returns normally; an exception from f skips the commit.
        context.commit();
    }

    template <typename Tag, typename U>
    static void put(Tag const& tag, U* object)
    {
        // Stops a wrong class at compile time. A test that wants a mismatch has to pass an untyped
        // ObjectTag.
        static_assert(Archive::tagHolds<Tag, U>, "the tag holds objects of another class");
        Archive::ObjectId id = tag.getObjId();
        // The object pointer takes over the raw pointer, so callers pass a new object and do not
        // delete it.
        Archive::addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(object),
                           Archive::CurrentDatabase);
    }

    // Takes any object for any array, without the class check put() makes.
    static Archive::ObjectId add(unsigned int arrayId, Archive::ObjectBase* object, Archive::ObjectId id = Archive::NoId)
    {
        Archive::addObject(arrayId, id, Archive::ObjectPtr<Archive::ObjectBase>(object), Archive::CurrentDatabase);
        return id;
    }

    // The result tests false when nothing is stored at the tag, which is how tests check for
    // absence.
    template <typename T>
    static Archive::ConstObjectPtr<T> stored(Archive::ObjectTag const& tag)
    {
        return Archive::ConstObjectPtr<T>(Archive::get(tag));
    }
    template <typename T>
    static Archive::ConstObjectPtr<T> stored(unsigned int arrayId, unsigned int id)
    {
        return Archive::ConstObjectPtr<T>(Archive::get(arrayId, id, Archive::CurrentDatabase));
    }
    static int count(unsigned int arrayId) { return Archive::getArrayObjectCount(arrayId, Archive::CurrentDatabase); }

    // The settings of the latest open; tests hand them on to the project session's initialisation.
    Archive::OpenInitialiser opened;
    Archive::DatabaseId m_dbId = Archive::NoId;

private:
    // QCoreApplication keeps referring to the argument count and array, so they are members
    // declared before it and outlive it.
    int m_argc = 1;
    char m_name[16] = "appcore_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_application;
    QTemporaryDir m_dir;
    std::vector<Archive::ArrayInitialiser> m_arrays;
};
