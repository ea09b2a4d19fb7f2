/*
 * Applies a new canvas capacity as one undoable edit, together with the video, active area and
 * fixture changes that follow from it. prepare has to come first: it compares with the committed
 * canvas and fills the optional members and the position map with target values, where an empty
 * one means that part is left alone. archiveEdit then serves both directions by exchanging those
 * members with the stored values, so after a run they hold what the opposite run must write.
 */
#include <commands/canvas/set_canvas_capacity_command.h>

#include <commands/operations/canvas_geometry_operations.h>
#include <commands/operations/operation_access_p.h>
#include <commands/platform_definition_access.h>
#include <commands/operations/template_rect_source.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_properties.h>

#include <QObject>
#include <QRectF>

#include <memory>

namespace {

// The genlock source ultra-low latency needs: the active input.
constexpr VideoInputKey capacityActiveInputKey{VideoInputType::Internal, 2};

// A fractional rate is the nominal one times 1000/1001, so 60 fractional gives about 59.94 and
// compares as slower than a plain 60.
double capacityRealRate(FrameRate const& rate)
{
    return rate.fractional ? rate.rate * 1000.0 / 1001.0 : rate.rate;
}

} // namespace

SetCanvasCapacityCommand::SetCanvasCapacityCommand(CanvasCapacity const& capacity)
    : ArchiveCommand([] { return QObject::tr("Set Canvas Capacity"); })
    , m_capacity(capacity)
{
}

SetCanvasCapacityCommand::~SetCanvasCapacityCommand() = default;

bool SetCanvasCapacityCommand::prepare()
{
    using namespace HalcyteOperations::detail;
    Archive::ConstObjectPtr<CanvasProperties> const canvas = Archive::get(Halcyte::canvasPropertiesTag);
    if (!canvas || canvas->capacity == m_capacity)
        return false;
    // These two only record values in members; the archive stays untouched until archiveEdit, so
    // the fixture step can still refuse the whole command.
    prepareActiveArea();
    prepareGenlock(canvas->capacity);
    // The pixel pitch counts only on an interpolated canvas; elsewhere the scene is measured with
    // a pitch of 1.
    return prepareFixturePositions(canvas->interpolated ? canvas->pixelPitch : 1.0);
}

void SetCanvasCapacityCommand::prepareActiveArea()
{
    Archive::ConstObjectPtr<Preset> const editPreset(Archive::get(Halcyte::editPresetTag));
    ActiveAreaPreset const* activeArea = editPreset ? editPreset->activeAreaPreset() : nullptr;
    if (!activeArea)
        return;
    QRect area = activeArea->activeArea;
    int const width = m_capacity.size.width();
    int const height = m_capacity.size.height();
    // QRect::right() and bottom() name the last pixel inside the rectangle, so a canvas 1920 wide
    // allows a right edge of at most 1919. An area that fits is not recorded and keeps its
    // aspect-ratio lock as well.
    if (area.right() < width && area.bottom() < height)
        return;
    // setRight moves only that edge: an area from 0 to 3839 on a canvas cut to 1920 becomes 0 to
    // 1919, with its left edge unchanged.
    if (area.right() >= width)
        area.setRight(width - 1);
    if (area.bottom() >= height)
        area.setBottom(height - 1);
    m_activeArea = std::make_pair(area, quint8(0));
}

void SetCanvasCapacityCommand::prepareGenlock(CanvasCapacity const& current)
{
    Archive::ConstObjectPtr<VideoProperties> const video(Archive::get(Halcyte::videoPropertiesTag));
    if (!video)
        return;
    GenlockSettings const& genlock = video->genlockSettings();
    // Switching ultra-low latency on decides the source alone and leaves the genlock rate as it
    // is. A source that already matches is not recorded, so the run has nothing to swap for it.
    if (!current.ultraLowLatency && m_capacity.ultraLowLatency) {
        if (genlock.source != capacityActiveInputKey)
            m_genlockSource = capacityActiveInputKey;
        return;
    }
    if (capacityRealRate(genlock.frameRate) > capacityRealRate(m_capacity.frameRate)) {
        // A genlock rate equal to the old canvas rate follows the canvas: with both at 50 and a
        // new capacity of 60, genlock becomes 60. A slower rate that differed from the canvas is
        // kept.
        m_genlockRate = FrameRate{60.0, false};
    } else if (genlock.frameRate.rate == current.frameRate.rate
               && genlock.frameRate.fractional == current.frameRate.fractional) {
        m_genlockRate = m_capacity.frameRate;
    }
}

bool SetCanvasCapacityCommand::prepareFixturePositions(double pitch)
{
    using namespace HalcyteOperations::detail;
    QRectF const scene = HalcyteOperations::getCanvasSceneSize(m_capacity.size, pitch);
    TemplateRectSource const* rects = TemplateRectSource::installed();
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next()) {
        QPointF const position = fixtures->position();
        // Only the fixture's position point is tested, and points on the edge count as inside. A
        // fixture that merely reaches over the right or bottom edge therefore stays where it is.
        if (scene.contains(position))
            continue;
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
            read<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixtures->templateId());
        if (!fixtureTemplate) {
            // One unreadable type refuses the whole command, so the positions gathered so far are
            // dropped too.
            m_fixturePositions.clear();
            return false;
        }
        // Without the canvas's geometry the type has no extent: the fixture
        // is pulled in by its corner.
        QRectF const rect = rects ? rects->fixtureTemplateRect(*fixtureTemplate, false) : QRectF();
        // Each axis is corrected on its own, and a coordinate within the scene is kept. With the
        // scene ending at x = 1920, a fixture 128 wide at x = 2500 moves to 1920 - 128 = 1792.
        QPointF moved = position;
        if (position.x() < scene.left())
            moved.setX(scene.left());
        else if (position.x() > scene.right())
            moved.setX(scene.right() - rect.width());
        if (position.y() < scene.top())
            moved.setY(scene.top());
        else if (position.y() > scene.bottom())
            moved.setY(scene.bottom() - rect.height());
        m_fixturePositions[fixtures->getObjectId()] = moved;
    }
    return true;
}

void SetCanvasCapacityCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetCanvasCapacityCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetCanvasCapacityCommand::archiveEdit()
{
    using namespace HalcyteOperations::detail;
    Archive::ObjectPtr<CanvasProperties> const canvas = modify<CanvasProperties>(Halcyte::canvasPropertiesTag);
    // The first run stores the new capacity and leaves the old one in the member, ready for undo.
    std::swap(canvas->capacity, m_capacity);
    // The platform is asked after the swap because its answer must be about the canvas with the
    // new capacity. Later runs reuse the exchanged flag; without a platform it stays empty and the
    // stored flag is not touched.
    if (state() == 0) {
        std::shared_ptr<PlatformDefinition const> const platform = HalcyteOperations::platformDefinition();
        if (platform)
            m_nonNominal = platform->enforcesLowLatencyMode(*canvas);
    }
    if (m_nonNominal || m_genlockSource || m_genlockRate) {
        Archive::ObjectPtr<VideoProperties> const video = modify<VideoProperties>(Halcyte::videoPropertiesTag);
        // The field after low latency records whether the canvas is not the
        // platform's nominal one.
        if (m_nonNominal)
            std::swap(video->ultraLowLatencyEnabled, *m_nonNominal);
        // The swaps work on a copy of the settings, so they take effect only through
        // setGenlockSettings below.
        GenlockSettings genlock = video->genlockSettings();
        if (m_genlockSource)
            std::swap(genlock.source, *m_genlockSource);
        if (m_genlockRate)
            std::swap(genlock.frameRate, *m_genlockRate);
        video->setGenlockSettings(genlock);
    }
    if (m_activeArea) {
        Archive::ObjectPtr<Preset> const editPreset = modify<Preset>(Halcyte::editPresetTag);
        ActiveAreaPreset* activeArea = editPreset->activeAreaPreset();
        if (!activeArea) {
            throw Archive::archive_exception(Archive::FindError, Halcyte::editPresetTag.getObjId(),
                                             Halcyte::editPresetTag.getArrayId(), Archive::CurrentDatabase);
        }
        std::swap(activeArea->activeArea, m_activeArea->first);
        std::swap(activeArea->aspectRatioLock, m_activeArea->second);
    }
    // The same map is passed on undo, so the run depends on moveFixtures leaving the previous
    // positions in it.
    if (!m_fixturePositions.empty())
        HalcyteOperations::moveFixtures(m_fixturePositions);
}
