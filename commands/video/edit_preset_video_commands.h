#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/video/video_input_key.h>

#include <models/canvas/geometry/aspect_ratio_lock.h>

#include <gorvik_core/smart_ptr.h>

#include <QRect>
#include <QtGlobal>

#include <optional>

class VideoInputPreset;
class VideoInputProperties;

// The commands that change the edit preset's current video input, the
// settings of one input and its active area with the scaler. Every run,
// forwards or backwards, also sets the edit preset's fade time to 0, which
// is never restored. Changing an input's viewport or zoom mode, the active
// area or its aspect-ratio lock switches the scaler on when it was off (and
// undo off again); that decision, like the reshaped rectangle of the lock
// command, is taken once in prepare. Refusals are silent. GUI thread.

// Refused when the input is already current or the edit preset holds no
// part for it.
class SetInputSourceCommand : public ArchiveCommand
{
public:
    explicit SetInputSourceCommand(VideoInputKey const& key);

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    VideoInputKey m_key;
};

// Commands with one sequence number merge into one undo step. Refused when
// the properties are unchanged or the edit preset holds no part for their
// input.
class SetInputPropertiesCommand : public ArchiveCommand
{
public:
    SetInputPropertiesCommand(VideoInputProperties const& properties, unsigned int sequence);
    ~SetInputPropertiesCommand() override;

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    smart_ptr<VideoInputPreset> m_part;
    quint32 m_sequence;
    bool m_switchScaler = false;
    bool m_scalerEnabled = false;
};

// Refused when the input's part already holds its defaults or is missing.
class ResetVideoInputPropertiesToDefaultsCommand : public ArchiveCommand
{
public:
    explicit ResetVideoInputPropertiesToDefaultsCommand(VideoInputKey const& key);
    ~ResetVideoInputPropertiesToDefaultsCommand() override;

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    smart_ptr<VideoInputPreset> m_part;
};

// Sets the rectangle and its lock (the lock of the dragged rectangle is
// stored as the free one). Refused when the rectangle lies outside what the
// active-area constraints of the canvas and platform allow. Commands with one
// sequence number merge into one undo step.
class SetActiveAreaCommand : public ArchiveCommand
{
public:
    SetActiveAreaCommand(QRect const& rect, AspectRatioLock lock, unsigned int sequence);

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    QRect m_rect;
    quint8 m_lock;
    bool m_switchScaler = false;
    bool m_scalerEnabled = false;
    quint32 m_sequence;
};

// A fixed ratio moves the right edge of the stored rectangle to match its
// height; the free lock leaves the rectangle. Refused for the lock of the
// dragged rectangle and for the stored lock.
class SetActiveAreaAspectRatioCommand : public ArchiveCommand
{
public:
    explicit SetActiveAreaAspectRatioCommand(AspectRatioLock lock);

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    quint8 m_lock;
    std::optional<QRect> m_rect;
    bool m_switchScaler = false;
    bool m_scalerEnabled = false;
};

// Refused when the scaler already is in that state.
class SetScalerEnabledCommand : public ArchiveCommand
{
public:
    explicit SetScalerEnabledCommand(bool enabled);

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    bool m_enabled;
};

// The scaling interpolation mode (a ScalingInterpolationMode value); always
// accepted while the edit preset has an active area.
class SetScalerModeCommand : public ArchiveCommand
{
public:
    explicit SetScalerModeCommand(quint32 mode);

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    quint32 m_mode;
};
