#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/failover/fallback_frame.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>
#include <halcyte_objects/video/video_mode_state.h>

#include <archive/archive_database.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>
#include <archive/object_transponder.h>

#include <gorvik_core/smart_ptr.h>

#include <test_database.h>

#include <QUndoStack>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// A project database with the objects the processing stages show (live
// video mode and stacking member state, project properties, stacking
// properties, fallback frame). Commands run through a runner that pushes the
// accepted ones on an undo stack, as the application does, unless told to
// refuse. Every commit's object changes reach the handlers given to watch(),
// as the application's change dispatch would pass them on, and are counted.
class StageDatabaseTest : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable()));
        edit([] {
            put(Halcyte::videoModeStateTag, new VideoModeState);
            put(Halcyte::fallbackFrameTag, new FallbackFrame);
            put(Halcyte::projectPropertiesTag, new ProjectProperties);
            put(Halcyte::stackingPropertiesTag, new StackingProperties);
            put(Halcyte::stackingMemberStateTag, new StackingMemberState);
        });
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            if (refuseCommands || !command->prepare())
                return false;
            m_stack.push(command.release());
            return true;
        });
    }
    void TearDown() override
    {
        m_watches.clear();
        m_changes.clear();
        refuseCommands = false;
        m_stack.clear();
        ArchiveCommand::setRunner({});
        TestDatabaseFixture::TearDown();
    }

    template <typename Tag, typename U>
    static void put(Tag const& tag, U* object)
    {
        static_assert(Archive::tagHolds<Tag, U>, "the tag holds objects of another class");
        unsigned int id = tag.getObjId();
        Archive::addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(object),
                           Archive::CurrentDatabase);
    }

    void edit(std::function<void()> const& f)
    {
        m_db->createContext();
        f();
        m_db->commitContext();
    }

    // Commits one change of the singleton under tag.
    template <typename T>
    void change(Archive::ObjectTag const& tag, std::function<void(T&)> const& f)
    {
        edit([&] { f(*Archive::ObjectPtr<T>(Archive::getMod(tag))); });
    }

    template <typename T>
    static Archive::ConstObjectPtr<T> stored(Archive::ObjectTag const& tag)
    {
        return Archive::ConstObjectPtr<T>(Archive::get(tag));
    }

    void watch(Archive::ObjectTag const& tag, std::function<void(Archive::ObjectChangeSignal const&)> handler)
    {
        auto transponder = std::make_unique<Archive::ObjectTransponder>(tag.getArrayId(), tag.getObjId(),
                                                                        Archive::CurrentDatabase);
        quint64 const key = keyOf(tag);
        QObject::connect(transponder.get(), &Archive::ObjectTransponder::objectChanged,
                         [this, key, handler](Archive::ObjectChangeSignal const& signal) {
                             ++m_changes[key];
                             if (handler)
                                 handler(signal);
                         });
        m_watches.push_back(std::move(transponder));
    }

    // The commits that changed the watched object under tag.
    int changesOf(Archive::ObjectTag const& tag) const
    {
        auto const found = m_changes.find(keyOf(tag));
        return found == m_changes.end() ? 0 : found->second;
    }

    bool refuseCommands = false;
    QUndoStack m_stack;

private:
    static quint64 keyOf(Archive::ObjectTag const& tag) { return (quint64(tag.getArrayId()) << 32) | tag.getObjId(); }

    std::map<quint64, int> m_changes;
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> m_watches;
};
