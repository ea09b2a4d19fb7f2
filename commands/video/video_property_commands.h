#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/data_model/frame_rate.h>
#include <halcyte_objects/video/video_common.h>
#include <halcyte_objects/video/video_input_key.h>

#include <QString>
#include <QtGlobal>

// One command per field of the project's video properties (output depth and
// delay, genlock, frame multiplication, remapping and marker lock, input
// rotation, low latency). Each holds the value the next run writes: the
// requested value before the first run, the replaced one after every run,
// so that redo and undo are the same exchange. All but the input rotation
// and low latency are refused silently when the field already holds the
// value. None merges. GUI thread.

class SetOutputBitDepth : public ArchiveCommand
{
public:
    explicit SetOutputBitDepth(int depth);
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    qint32 m_value;
};

class SetFrameDelay : public ArchiveCommand
{
public:
    explicit SetFrameDelay(unsigned char delay);
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    quint8 m_value;
};

class SetGenlockSource : public ArchiveCommand
{
public:
    explicit SetGenlockSource(VideoInputKey const& source);
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    VideoInputKey m_value;
};

// The rate and its 1000/1001 flag travel together.
class SetGenlockFrameRate : public ArchiveCommand
{
public:
    explicit SetGenlockFrameRate(FrameRate const& rate);
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    FrameRate m_value;
};

class SetGenlockPhaseOffsetMode : public ArchiveCommand
{
public:
    explicit SetGenlockPhaseOffsetMode(PhaseOffsetType mode);
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    PhaseOffsetType m_value;
};

// The fraction is held clamped to -1.0 .. 1.0.
class SetGenlockPhaseOffsetFraction : public ArchiveCommand
{
public:
    explicit SetGenlockPhaseOffsetFraction(double fraction);
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    double m_value;
};

class SetFrameRateMultiplicationFactor : public ArchiveCommand
{
public:
    explicit SetFrameRateMultiplicationFactor(unsigned char factor);
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    quint8 m_value;
};

class SetFrameRemappingEnabled : public ArchiveCommand
{
public:
    explicit SetFrameRemappingEnabled(bool enabled);
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    bool m_value;
};

// Its undo text names the direction asked for, for as long as it lives.
class SetHiddenMarkerLockEnabled : public ArchiveCommand
{
public:
    explicit SetHiddenMarkerLockEnabled(bool locked);
    bool prepare() override;

    static QString commandText(bool locked);

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    bool m_value;
};

// Always accepted, also when the rotation is unchanged.
class SetInputRotation : public ArchiveCommand
{
public:
    explicit SetInputRotation(unsigned short rotation);

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    quint16 m_value;
};

// Always accepted, also when the flag is unchanged.
class SetLowLatencyEnabled : public ArchiveCommand
{
public:
    explicit SetLowLatencyEnabled(bool enabled);

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
    bool m_value;
};
