#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/data_model/frame_rate.h>
#include <halcyte_objects/video/video_input_key.h>

#include <QPointF>
#include <QRect>
#include <QtGlobal>

#include <map>
#include <optional>
#include <utility>

// Sets the canvas capacity and keeps what depends on it consistent: the
// video properties' non-nominal-canvas flag and genlock, the edit preset's
// active area (clamped into a smaller canvas, its aspect-ratio lock freed)
// and the fixtures a smaller scene would leave outside (pulled in to its
// edge). Everything but the non-nominal flag is worked out once before the
// first run and then only swapped; the flag is asked of the platform on the
// first run. Refused silently when nothing changes or a fixture to move has
// no readable type. GUI thread.
class SetCanvasCapacityCommand : public ArchiveCommand
{
public:
    explicit SetCanvasCapacityCommand(CanvasCapacity const& capacity);
    ~SetCanvasCapacityCommand() override;

    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();
    void prepareActiveArea();
    void prepareGenlock(CanvasCapacity const& current);
    bool prepareFixturePositions(double pitch);

    CanvasCapacity m_capacity;
    std::optional<bool> m_nonNominal;
    std::optional<VideoInputKey> m_genlockSource;
    std::optional<FrameRate> m_genlockRate;
    // The rectangle and the aspect-ratio lock.
    std::optional<std::pair<QRect, quint8>> m_activeArea;
    std::map<unsigned, QPointF> m_fixturePositions;
};
