#pragma once

#include "operations/project_database.h"

#include <appengine/presets/halcyte_preset_editor.h>

#include <commands/archive_command.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>
#include <halcyte_objects/video/video_input_state.h>

#include <archive/array_change_signal.h>
#include <archive/array_transponder.h>
#include <archive/object_transponder.h>

#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The real editor, with every commit's field id and sequence number noted
// before it runs.
class FieldNotingPresetEditor : public HalcytePresetEditor
{
public:
    bool commitEdits(int field, int sequence) override
    {
        fields.push_back(unsigned(field));
        sequences.push_back(sequence);
        return HalcytePresetEditor::commitEdits(field, sequence);
    }

    QTimer* gate() const { return findChild<QTimer*>(QStringLiteral("commitTimer")); }
    QTimer* undoPointTimer() const { return findChild<QTimer*>(QStringLiteral("undoPointTimer")); }

    std::vector<unsigned int> fields;
    std::vector<int> sequences;
};

// A project with three video inputs (DVI 0, HDMI 0, SDI 1: modifiers 0x10000,
// 0x20000, 0x40000 in that order of their states), an edit preset that holds
// every part, the DVI input current and locked at 1920 x 1080, and the real
// preset editor opened on it. Commands run through a runner that pushes them
// on an undo stack, as the application does; the commits of the edit preset,
// the video input states and the groups reach the editor as the application's
// change dispatch passes them on. The gate and undo-point timers are run out
// by the test, never waited for.
class PresetEditorDatabaseTest : public ProjectDatabaseTest
{
protected:
    static constexpr VideoInputKey dvi{VideoInputType::Dvi, 0};
    static constexpr VideoInputKey hdmi{VideoInputType::Hdmi, 0};
    static constexpr VideoInputKey sdi{VideoInputType::Sdi, 1};

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectDatabaseTest::SetUp());
        // The project's plain edit preset gives way to one of the class a project holds.
        edit([&] {
            Archive::removeObject(Halcyte::PRESET_ARRAY_ID, Archive::get(Halcyte::editPresetTag),
                                  Archive::CurrentDatabase);
        });
        edit([&] {
            auto* preset = new EditPreset;
            smart_ptr<PositionPreset> position(new PositionPreset);
            preset->swapContents(position);
            smart_ptr<ActiveAreaPreset> area(new ActiveAreaPreset);
            area->activeArea = QRect(0, 0, 1920, 1080);
            preset->swapContents(area);
            smart_ptr<ColourPreset> colour(new ColourPreset);
            preset->swapContents(colour);
            for (VideoInputKey const& key : {dvi, hdmi, sdi}) {
                smart_ptr<VideoInputPreset> input(new VideoInputPreset);
                input->properties = VideoInputProperties(key);
                preset->swapContents(input);
            }
            preset->setCurrentInputKey(dvi);
            put(Halcyte::editPresetTag, preset);
            dviState = addState(dvi, true, QSize(1920, 1080));
            addState(hdmi, false, QSize(1280, 720));
            addState(sdi, true, QSize(3840, 2160));
        });
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            if (!command->prepare())
                return false;
            stack.push(command.release());
            return true;
        });
        m_presetWatch = std::make_unique<Archive::ObjectTransponder>(
            Halcyte::editPresetTag.getArrayId(), Halcyte::editPresetTag.getObjId(), Archive::CurrentDatabase);
        QObject::connect(m_presetWatch.get(), &Archive::ObjectTransponder::objectChanged,
                         [this](Archive::ObjectChangeSignal const& signal) { editor.onEditPresetChange(signal); });
        m_inputWatch = std::make_unique<Archive::ArrayTransponder>(Halcyte::VIDEO_INPUT_ARRAY_ID,
                                                                   Archive::CurrentDatabase);
        QObject::connect(m_inputWatch.get(), &Archive::ArrayTransponder::arrayChanged,
                         [this](Archive::ArrayChangeSignal const& signal) {
                             editor.onVideoInputStateArrayChange(signal);
                         });
        m_groupWatch = std::make_unique<Archive::ArrayTransponder>(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase);
        QObject::connect(m_groupWatch.get(), &Archive::ArrayTransponder::arrayChanged,
                         [this](Archive::ArrayChangeSignal const& signal) { editor.onGroupArrayChange(signal); });
        editor.onProjectOpened();
    }

    void TearDown() override
    {
        editor.onProjectClosed();
        m_presetWatch.reset();
        m_inputWatch.reset();
        m_groupWatch.reset();
        stack.clear();
        ArchiveCommand::setRunner({});
        NotificationController::cleanup();
        ProjectDatabaseTest::TearDown();
    }

    // Inside an edit: a video input state; returns its id.
    static unsigned int addState(VideoInputKey const& key, bool locked, QSize const& resolution)
    {
        auto* state = new VideoInputState;
        state->key = key;
        state->setLocked(locked);
        state->resolution = resolution;
        unsigned int id = 0xFFFFFFFF;
        Archive::addObject(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(state),
                           Archive::CurrentDatabase);
        return id;
    }

    static Archive::ConstObjectPtr<EditPreset> editPreset() { return stored<EditPreset>(Halcyte::editPresetTag); }
    static VideoInputProperties storedInput(VideoInputKey const& key)
    {
        return editPreset()->videoInputPreset(key)->properties;
    }
    static ColourPreset storedColour() { return *editPreset()->colourPreset(); }
    static ActiveAreaPreset storedArea() { return *editPreset()->activeAreaPreset(); }

    // Commits one change of the edit preset.
    void changeEditPreset(std::function<void(Preset&)> const& alter)
    {
        edit([&] { alter(*Archive::ObjectPtr<Preset>(Archive::getMod(Halcyte::editPresetTag))); });
    }
    void changeState(unsigned int id, std::function<void(VideoInputState&)> const& alter)
    {
        edit([&] {
            alter(*Archive::ObjectPtr<VideoInputState>(
                Archive::getMod(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::CurrentDatabase)));
        });
    }

    // Runs the pending gate out, as its expiry would.
    void expireGate()
    {
        QTimer* const timer = editor.gate();
        ASSERT_TRUE(timer && timer->isActive());
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }
    void expireUndoPoint()
    {
        QTimer* const timer = editor.undoPointTimer();
        ASSERT_TRUE(timer && timer->isActive());
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }

    std::string topText() const
    {
        return stack.count() ? stack.command(stack.count() - 1)->text().toStdString() : std::string();
    }

    QUndoStack stack;
    FieldNotingPresetEditor editor;
    unsigned int dviState = 0xFFFFFFFF;

private:
    std::unique_ptr<Archive::ObjectTransponder> m_presetWatch;
    std::unique_ptr<Archive::ArrayTransponder> m_inputWatch;
    std::unique_ptr<Archive::ArrayTransponder> m_groupWatch;
};
