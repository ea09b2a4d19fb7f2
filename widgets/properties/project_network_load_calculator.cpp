/*
 * Keeps the estimated load of each video output and of the processor up to date while a project is
 * edited. One record per load-carrying fixture holds its template, output and rotation inputs,
 * from which its share is computed. Fixture, group and live-control changes adjust the sums at
 * once, while new settings or templates set a pending flag that onArchiveEditComplete turns into
 * one full recalculation. setPlatformDefinition has to come before onProjectOpened, which does
 * nothing without a definition. The queries for a single output read the primary output's entry
 * when redundant loops are in use.
 */
#include "project_network_load_calculator.h"

#include <appengine/engine_part_factories.h>

#include <commands/live_control_tracker.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_timing_state.h>

#include <archive/array_change.h>
#include <archive/array_change_signal.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace NetworkLoadCalculation {

using InterfaceType = PlatformDefinition::InterfaceType;

// Bits per second an interface of each type carries.
constexpr std::uint64_t portCapacity = 756000000ull;
// Ten times the capacity of a port.
constexpr std::uint64_t vqCapacity = 7560000000ull;
// The live-control property "Rotation Offset".
constexpr std::size_t rotationOffsetProperty = 16;
// Marks a frame rate that has not been read yet. It is compared for equality, so it must stay a
// value that no real rate takes.
constexpr double unknownFrameRate = -1.0;

// Reads the fixture as the current database holds it. The result may be null, for instance after a
// deletion, so callers test it.
Archive::ConstObjectPtr<Fixture> fixture(unsigned int id)
{
    return Archive::get(Halcyte::FIXTURE_ARRAY_ID, id, Archive::CurrentDatabase);
}

Archive::ConstObjectPtr<FixtureTemplate> fixtureTemplate(unsigned int id)
{
    return Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, Archive::CurrentDatabase);
}

// Only fixtures and subdevices count towards a load; other classes, root nodes among them, never
// get a record.
bool carriesLoad(FixtureTemplate const& fixtureTemplate)
{
    FixtureClass const kind = fixtureTemplate.fixtureClass();
    return kind == FixtureClass::Fixture || kind == FixtureClass::Subdevice;
}

// On these platforms the processor's load is a number of pixels rather than bits per second. The
// choice has to agree with the units in getMaximumProcessorLoad. Without a definition the answer
// is bits.
bool countsPixels(PlatformDefinition const* definition)
{
    if (!definition)
        return false;
    Platform const platform = definition->getPlatform();
    return platform == Platform::KV70 || platform == Platform::X9;
}

} // namespace NetworkLoadCalculation

// Tells whether the fixture's load is doubled. Live control of the rotation counts as rotated
// whatever the angle is now, because the angle can change at any time. Otherwise the fixture's and
// the group's angles are added, and only a sum off the right angles counts: 270 + 90 gives 360,
// which folds to 0 and is upright, while 30 + 15 gives 45 and is rotated.
bool ProjectNetworkLoadCalculator::FixtureMetrics::isRotated() const
{
    if (rotationControlled)
        return true;
    // A template without the penalty costs the same at any angle.
    if (!rotationPenalty)
        return false;
    double const sum = fixtureRotation + groupRotation;
    // An angle from a damaged file counts as rotated rather than as upright.
    if (!std::isfinite(sum))
        return true;
    // fmod keeps the sign, so -90 stays -90 and the next step turns it into 270.
    double angle = std::fmod(sum, 360.0);
    if (angle < 0.0)
        angle += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which would match none of the right
    // angles below.
    if (angle >= 360.0)
        angle -= 360.0;
    return !(angle == 0.0 || angle == 90.0 || angle == 180.0 || angle == 270.0);
}

ProjectNetworkLoadCalculator::ProjectNetworkLoadCalculator(QObject* parent)
    : NetworkLoadCalculator(parent)
{
    clear();
}

ProjectNetworkLoadCalculator::~ProjectNetworkLoadCalculator() = default;

// Registers the maker of this calculator. The engine passed to it is not used.
void ProjectNetworkLoadCalculator::installFactory(EnginePartFactories& factories)
{
    factories.networkLoadCalculator = [](HalcyteAppEngine&) -> std::unique_ptr<NetworkLoadCalculator> {
        return std::make_unique<ProjectNetworkLoadCalculator>();
    };
}

// Returns to the state before a project is open, with bit depth and frame rate unknown. The
// platform definition stays, so the next project can be opened without setting it again.
void ProjectNetworkLoadCalculator::clear()
{
    m_templateCache.clear();
    m_fixtureMetrics.clear();
    m_rotationControlledGroups = bitvector();
    m_outputCount = 0;
    m_outputLoads.clear();
    m_processorLoad = 0.0;
    m_loading = false;
    m_bitDepth = 0;
    m_frameRate = NetworkLoadCalculation::unknownFrameRate;
    m_ultraLowLatency = false;
    m_canvasPixelPitch = 0.0;
    m_canvasInterpolated = false;
    m_editPreset = Archive::PointerBase();
    m_redundantLoopMask = 0;
    m_recalculationPending = false;
}

void ProjectNetworkLoadCalculator::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition)
{
    m_definition = definition;
}

// Fills the tables from the open project. The table size comes first, then the settings, then the
// records, and the sums last; while m_loading is set a recalculation returns at once.
void ProjectNetworkLoadCalculator::onProjectOpened()
{
    if (!m_definition)
        return;
    m_loading = true;
    std::vector<unsigned int> const outputs = m_definition->getVideoOutputInterfaceIndices();
    // Outputs index the table directly, so its size is the highest index plus one: outputs 0, 1
    // and 4 give five entries, and entries 2 and 3 stay at zero.
    m_outputCount = outputs.empty() ? 0 : *std::max_element(outputs.begin(), outputs.end()) + 1;
    m_outputLoads.resize(m_outputCount, 0.0);
    // Has to be set before the records are made, because readGroup takes the group rotations from
    // this preset.
    m_editPreset = Archive::get(Halcyte::editPresetTag);

    // The refresh functions compare with the cleared values, so only settings that differ from
    // those are taken over.
    if (Archive::ConstObjectPtr<CanvasProperties> const canvas = Archive::get(Halcyte::canvasPropertiesTag))
        refreshCanvasProperties(*canvas);
    if (Archive::ConstObjectPtr<ProjectProperties> const project = Archive::get(Halcyte::projectPropertiesTag))
        refreshProjectProperties(*project);
    if (Archive::ConstObjectPtr<VideoProperties> const video = Archive::get(Halcyte::videoPropertiesTag))
        refreshVideoProperties(*video);
    if (Archive::ConstObjectPtr<VideoTimingState> const timing = Archive::get(Halcyte::videoTimingStateTag))
        refreshVideoTimingState(*timing);
    // Kept as the baseline against which onLiveControlProfileChange finds the groups that changed.
    m_rotationControlledGroups = LiveControlTracker::get().rotationControlledGroups;

    if (Archive::ConstObjectPtr<ConfiguredFixtures> const configured = Archive::get(Halcyte::configuredFixturesTag)) {
        // Only records are made here; the recalculation below adds up their loads, so nothing is
        // counted twice.
        for (auto const& [fixtureId, data] : configured->fixtures())
            addLoad(fixtureId, data.interface.output, false);
    }
    m_loading = false;
    // Every output that carries load is reported.
    m_recalculationPending = true;
    recalculateAllLoads();
}

void ProjectNetworkLoadCalculator::onProjectClosed()
{
    clear();
}

// However many settings one edit changes, the sums are rebuilt once, when the edit is complete.
void ProjectNetworkLoadCalculator::onArchiveEditComplete()
{
    if (m_recalculationPending)
        recalculateAllLoads();
}

// False until both the frame rate and the bit depth are known. Records are still kept in that
// time, and the refresh that brings the missing value asks for a recalculation, which then counts
// them.
bool ProjectNetworkLoadCalculator::loadsMayChange() const
{
    return m_frameRate != NetworkLoadCalculation::unknownFrameRate && m_bitDepth != 0;
}

// Also guards the table: an index that passes may be used on m_outputLoads.
bool ProjectNetworkLoadCalculator::carriesLoad(unsigned int outputIndex) const
{
    if (!m_definition || outputIndex >= m_outputLoads.size())
        return false;
    return isValidVideoOutput(outputIndex);
}

// An index without an interface and a trunk interface are both turned down.
bool ProjectNetworkLoadCalculator::isValidVideoOutput(unsigned int index) const
{
    if (!m_definition)
        return false;
    auto const type = m_definition->getInterfaceType(index);
    return type && *type != NetworkLoadCalculation::InterfaceType::TrunkInterface;
}

// Capacity in bits per second. Zero means that the index carries no video, and the queries then
// treat any positive load as too much.
std::uint64_t ProjectNetworkLoadCalculator::maxPortLoad(unsigned int index) const
{
    if (!m_definition)
        return 0;
    auto const type = m_definition->getInterfaceType(index);
    if (!type)
        return 0;
    switch (*type) {
    case NetworkLoadCalculation::InterfaceType::TrunkOutput:
    case NetworkLoadCalculation::InterfaceType::VideoOutput:
        return NetworkLoadCalculation::portCapacity;
    case NetworkLoadCalculation::InterfaceType::VQInterface:
        return NetworkLoadCalculation::vqCapacity;
    default:
        return 0;
    }
}

// Gives the template's load in pixel units, before bit depth and frame rate are applied. With
// interpolation, each direction of at least two pixels is scaled by the template's pitch over the
// canvas pitch: 10 by 1 pixels at pitch 20 on a canvas of pitch 10 count as 10 × 2 = 20. A single
// row or column has no spacing to fill and is not scaled.
double ProjectNetworkLoadCalculator::calculateTemplateLoad(FixtureTemplate const& fixtureTemplate) const
{
    quint32 const columns = fixtureTemplate.horizontalPixels();
    quint32 const rows = fixtureTemplate.verticalPixels();
    double units = double(quint32(columns * rows));
    if (m_canvasInterpolated) {
        if (columns >= 2) {
            double const ratio = fixtureTemplate.horizontalPixelPitch() / m_canvasPixelPitch;
            units = units * ratio;
        }
        if (rows >= 2) {
            double const ratio = fixtureTemplate.verticalPixelPitch() / m_canvasPixelPitch;
            units = units * ratio;
        }
    }
    return units * fixtureTemplate.loadPenalty();
}

// Each side counts as at least 64 pixels, so a 32 by 128 template counts as 64 × 128 = 8192.
quint32 ProjectNetworkLoadCalculator::calculatePixelCount(FixtureTemplate const& fixtureTemplate)
{
    return quint32(std::max<quint32>(fixtureTemplate.horizontalPixels(), 64u)
                   * std::max<quint32>(fixtureTemplate.verticalPixels(), 64u));
}

// Both figures are computed together and kept per template. The load depends on the canvas pitch
// and interpolation, so the cache has to be emptied when those change.
ProjectNetworkLoadCalculator::TemplateData ProjectNetworkLoadCalculator::getTemplateData(unsigned int templateId)
{
    auto const found = m_templateCache.find(templateId);
    if (found != m_templateCache.end())
        return found->second;
    Archive::ConstObjectPtr<FixtureTemplate> const stored = NetworkLoadCalculation::fixtureTemplate(templateId);
    // The default data is not cached, so a template that appears later is read then.
    if (!stored)
        return TemplateData();
    TemplateData data;
    data.load = calculateTemplateLoad(*stored);
    data.pixelCount = calculatePixelCount(*stored);
    m_templateCache.emplace(templateId, data);
    return data;
}

double ProjectNetworkLoadCalculator::getTemplateLoad(unsigned int templateId)
{
    return getTemplateData(templateId).load;
}

quint32 ProjectNetworkLoadCalculator::getTemplatePixelCount(unsigned int templateId)
{
    return getTemplateData(templateId).pixelCount;
}

// Turns pixel units into bits per second: three colour channels of m_bitDepth bits, times the
// frame rate. 10000 units at 8 bits and 60 frames give 10000 × 24 × 60 = 14400000; rotation
// doubles this, and so does ultra-low latency.
double ProjectNetworkLoadCalculator::calculateLoad(double templateLoad, bool rotated) const
{
    double const factor = rotated ? 2.0 : 1.0;
    double const depth = double(3u * m_bitDepth);
    return (factor * templateLoad) * depth * m_frameRate * (m_ultraLowLatency ? 2.0 : 1.0);
}

// Counts pixels relative to 60 frames per second, and slower rates count as 60. A template of 8192
// pixels gives 8192 at 30 or 60 frames and 16384 at 120; ultra-low latency doubles the count.
double ProjectNetworkLoadCalculator::getKV70ProcessorLoad(unsigned int templateId)
{
    double const pixels = std::floor(std::max(m_frameRate, 60.0) / 60.0 * double(getTemplatePixelCount(templateId))
                                     * (m_ultraLowLatency ? 2.0 : 1.0));
    // Held as a 32-bit count; a count beyond it saturates.
    if (!(pixels >= 0.0))
        return 0.0;
    // Limited before the cast, because converting a double outside the integer's range is
    // undefined.
    return double(quint32(std::min(pixels, double(std::numeric_limits<quint32>::max()))));
}

// The fixture's share of the processor load, in the unit the platform uses. Where pixels are
// counted, rotation and bit depth have no effect; elsewhere the share equals what the fixture puts
// on its output.
double ProjectNetworkLoadCalculator::processorContribution(FixtureMetrics const& metrics)
{
    if (NetworkLoadCalculation::countsPixels(m_definition.get()))
        return getKV70ProcessorLoad(metrics.templateId);
    return calculateLoad(getTemplateLoad(metrics.templateId), metrics.isRotated());
}

// Reads the group's part of the rotation inputs. Both fields are reset first, so a fixture that
// has left its group does not keep the old group's angle or control.
void ProjectNetworkLoadCalculator::readGroup(unsigned int groupId, FixtureMetrics& metrics) const
{
    metrics.groupRotation = 0.0;
    metrics.rotationControlled = false;
    if (groupId == Fixture::noGroup)
        return;
    Archive::ConstObjectPtr<Preset> const preset = m_editPreset;
    // Without a position preset the group counts as upright.
    if (preset && preset->positionPreset())
        metrics.groupRotation = preset->positionPreset()->transformation(groupId).rotation;
    bitvector const controlled = LiveControlTracker::get().getControlled(groupId);
    metrics.rotationControlled = Gorvik::safeBitvectorTest(controlled, NetworkLoadCalculation::rotationOffsetProperty);
}

// Makes the fixture's record and, with addNow, adds its share to the sums. An existing record is
// overwritten without its old share being taken off, so a fixture that moves goes through
// removeLoad first. With addNow false the caller has to recalculate.
void ProjectNetworkLoadCalculator::addLoad(unsigned int fixtureId, unsigned int outputIndex, bool addNow)
{
    // An output beyond the load table is no video output of this platform.
    if (!carriesLoad(outputIndex))
        return;
    Archive::ConstObjectPtr<Fixture> const stored = NetworkLoadCalculation::fixture(fixtureId);
    if (!stored)
        return;
    Archive::ConstObjectPtr<FixtureTemplate> const type = NetworkLoadCalculation::fixtureTemplate(stored->templateId());
    if (!type || !NetworkLoadCalculation::carriesLoad(*type))
        return;
    // Reached only after all checks, so each record belongs to a load-carrying template and its
    // output lies inside the table. The recalculation indexes the table without testing again.
    FixtureMetrics& metrics = m_fixtureMetrics[fixtureId];
    metrics.templateId = stored->templateId();
    metrics.outputIndex = outputIndex;
    metrics.rotationPenalty = type->rotationPenalty();
    metrics.fixtureRotation = stored->rotation();
    readGroup(stored->groupId(), metrics);
    if (addNow && loadsMayChange()) {
        m_outputLoads[outputIndex] += calculateLoad(getTemplateLoad(metrics.templateId), metrics.isRotated());
        m_processorLoad += processorContribution(metrics);
    }
}

// Takes off the share computed from the stored record, not from the fixture, which may already
// have been deleted or turned. A fixture without a record was not counted, so nothing is
// subtracted.
void ProjectNetworkLoadCalculator::removeLoad(unsigned int fixtureId, unsigned int outputIndex)
{
    if (!carriesLoad(outputIndex))
        return;
    auto const found = m_fixtureMetrics.find(fixtureId);
    if (found == m_fixtureMetrics.end())
        return;
    if (loadsMayChange()) {
        FixtureMetrics const& metrics = found->second;
        m_outputLoads[outputIndex] -= calculateLoad(getTemplateLoad(metrics.templateId), metrics.isRotated());
        m_processorLoad -= processorContribution(metrics);
    }
    // Erased last, because metrics above refers into the map.
    m_fixtureMetrics.erase(found);
}

void ProjectNetworkLoadCalculator::matchConfiguredFixtures()
{
    // The records follow the configured-fixtures list as it is now, so that
    // fixture placements changed while a recalculation waited, fixtures
    // restored by an undo and templates put back are all counted again.
    Archive::ConstObjectPtr<ConfiguredFixtures> const configured = Archive::get(Halcyte::configuredFixturesTag);
    if (!configured) {
        m_fixtureMetrics.clear();
        return;
    }
    ConfiguredFixtures::FixtureMap const& fixtures = configured->fixtures();
    // Drops the records of fixtures that are no longer listed or now sit on another output. The
    // latter are made anew by the loop below.
    for (auto held = m_fixtureMetrics.begin(); held != m_fixtureMetrics.end();) {
        auto const entry = fixtures.find(held->first);
        if (entry == fixtures.end() || entry->second.interface.output != held->second.outputIndex)
            held = m_fixtureMetrics.erase(held);
        else
            ++held;
    }
    // Only makes records, since the caller adds up all loads right after.
    for (auto const& [fixtureId, data] : fixtures) {
        if (m_fixtureMetrics.count(fixtureId) == 0)
            addLoad(fixtureId, data.interface.output, false);
    }
}

// Rebuilds both sums from the records and reports the outputs whose load differs from before.
// Without a project the output count is zero and nothing happens.
void ProjectNetworkLoadCalculator::recalculateAllLoads()
{
    if (!m_definition || m_loading || m_outputCount == 0)
        return;
    matchConfiguredFixtures();
    // Summing into a fresh table removes the rounding left by earlier additions and subtractions,
    // and keeps the old values for the comparison below.
    std::vector<double> loads(m_outputCount, 0.0);
    m_processorLoad = 0.0;
    // If a setting is unknown, the loads stay zero, and outputs that had a load are reported as
    // changed.
    if (loadsMayChange()) {
        for (auto const& [fixtureId, metrics] : m_fixtureMetrics) {
            Q_UNUSED(fixtureId)
            loads[metrics.outputIndex] += calculateLoad(getTemplateLoad(metrics.templateId), metrics.isRotated());
            m_processorLoad += processorContribution(metrics);
        }
    }
    bitvector changed(m_outputCount);
    for (unsigned int output = 0; output < m_outputCount; ++output) {
        double const before = output < m_outputLoads.size() ? m_outputLoads[output] : 0.0;
        // A value that is not a number compares unequal, so it counts as changed.
        if (!(before == loads[output]))
            changed.set(output);
    }
    // Stored before the signal goes out, so a listener that asks for a load gets the new one.
    m_outputLoads = std::move(loads);
    m_recalculationPending = false;
    if (changed.any())
        emitLoadsChanged(changed);
}

// Moves the sums by the difference between the two rotation states. With an upright share of
// 14400000, turning the fixture adds 14400000 and turning it back takes the same amount off.
// Callers use it only when the state has really flipped.
void ProjectNetworkLoadCalculator::updateOutputLoad(bool wasRotated, bool isRotated, FixtureMetrics const& metrics)
{
    if (!m_definition || !loadsMayChange() || !carriesLoad(metrics.outputIndex))
        return;
    double const units = getTemplateLoad(metrics.templateId);
    double const before = calculateLoad(units, wasRotated);
    double const after = calculateLoad(units, isRotated);
    m_outputLoads[metrics.outputIndex] += after - before;
    // The pixel count does not depend on the rotation.
    if (!NetworkLoadCalculation::countsPixels(m_definition.get()))
        m_processorLoad += after - before;
}

bitvector ProjectNetworkLoadCalculator::outputSet() const
{
    return bitvector(m_outputCount);
}

// Reports the given outputs and, with redundant loops, their backups too, since a backup shows its
// primary's load and would otherwise keep an old display.
void ProjectNetworkLoadCalculator::emitLoadsChanged(bitvector const& outputs)
{
    if (!m_definition || m_redundantLoopMask == 0) {
        emit loadsChanged(outputs);
        return;
    }
    // The marks go into a copy, so the loop does not walk over the bits it is adding.
    bitvector marked = outputs;
    for (std::size_t output : make_bitvector_range(outputs)) {
        unsigned int const backup = m_definition->getBackupOutputIndex(unsigned(output));
        // A backup index outside the table is passed over.
        if (backup < marked.size())
            marked.set(backup);
    }
    emit loadsChanged(marked);
}

void ProjectNetworkLoadCalculator::refreshCanvasProperties(CanvasProperties const& properties)
{
    bool const ultraLowLatency = properties.capacity.ultraLowLatency;
    if (properties.pixelPitch == m_canvasPixelPitch && properties.interpolated == m_canvasInterpolated
        && ultraLowLatency == m_ultraLowLatency)
        return;
    m_canvasPixelPitch = properties.pixelPitch;
    m_canvasInterpolated = properties.interpolated;
    m_ultraLowLatency = ultraLowLatency;
    // The cached loads were scaled with the old pitch and interpolation.
    m_templateCache.clear();
    m_recalculationPending = true;
}

void ProjectNetworkLoadCalculator::refreshProjectProperties(ProjectProperties const& properties)
{
    // The loads are stored for the output each fixture is configured on, so a new mask alters no
    // sum and needs only the signal.
    if (properties.redundantNetworkLoops == m_redundantLoopMask)
        return;
    m_redundantLoopMask = properties.redundantNetworkLoops;
    // Which output a port shows depends on the mask.
    bitvector all = outputSet();
    all.set();
    emit loadsChanged(all);
}

void ProjectNetworkLoadCalculator::refreshVideoProperties(VideoProperties const& properties)
{
    if (unsigned(properties.outputBitDepth) == m_bitDepth)
        return;
    m_bitDepth = properties.outputBitDepth;
    m_recalculationPending = true;
}

void ProjectNetworkLoadCalculator::refreshVideoTimingState(VideoTimingState const& state)
{
    if (state.outputFrameRate == m_frameRate)
        return;
    m_frameRate = state.outputFrameRate;
    m_recalculationPending = true;
}

// If the change leaves no object, the last known properties stay in force; the three handlers
// below do the same.
void ProjectNetworkLoadCalculator::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (Archive::ConstObjectPtr<CanvasProperties> const after = signal.newObject)
        refreshCanvasProperties(*after);
}

void ProjectNetworkLoadCalculator::onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (Archive::ConstObjectPtr<ProjectProperties> const after = signal.newObject)
        refreshProjectProperties(*after);
}

void ProjectNetworkLoadCalculator::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (Archive::ConstObjectPtr<VideoProperties> const after = signal.newObject)
        refreshVideoProperties(*after);
}

void ProjectNetworkLoadCalculator::onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (Archive::ConstObjectPtr<VideoTimingState> const after = signal.newObject)
        refreshVideoTimingState(*after);
}

// Adjusts the sums for fixtures that were assigned, unassigned or moved, and reports each output
// concerned once, however many of its fixtures changed.
void ProjectNetworkLoadCalculator::onConfiguredFixturesChange(ConfiguredFixtureChanges const& changes)
{
    // The recalculation matches the records to the list itself.
    if (m_recalculationPending)
        return;
    bitvector marked = outputSet();
    for (auto const& [fixtureId, data] : changes.added) {
        if (data.interface.output < m_outputCount) {
            addLoad(fixtureId, data.interface.output, true);
            marked.set(data.interface.output);
        }
    }
    for (auto const& [fixtureId, data] : changes.removed) {
        if (data.interface.output < m_outputCount) {
            removeLoad(fixtureId, data.interface.output);
            marked.set(data.interface.output);
        }
    }
    for (auto const& [fixtureId, before, after] : changes.changed) {
        unsigned int const from = before.interface.output;
        unsigned int const to = after.interface.output;
        if (from < m_outputCount && to < m_outputCount) {
            // The old share has to go before addLoad overwrites the record. This also holds when
            // both outputs are the same.
            removeLoad(fixtureId, from);
            addLoad(fixtureId, to, true);
            marked.set(from);
            marked.set(to);
        }
    }
    if (marked.any())
        emitLoadsChanged(marked);
}

// Follows fixtures that are deleted, restored, turned or regrouped. The records of deleted
// fixtures are dropped without a subtraction; the recalculation requested further down corrects
// the sums.
void ProjectNetworkLoadCalculator::onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change)
{
    for (Archive::ConstObjectPtr<Fixture> const& removed : change.removed)
        m_fixtureMetrics.erase(removed->getObjectId());
    // A configured fixture that comes back (an undone deletion) is counted
    // again by a recalculation.
    bool missing = false;
    if (!change.added.empty()) {
        Archive::ConstObjectPtr<ConfiguredFixtures> const configured = Archive::get(Halcyte::configuredFixturesTag);
        for (Archive::ConstObjectPtr<Fixture> const& added : change.added) {
            unsigned int const id = added->getObjectId();
            if (configured && configured->fixtures().count(id) != 0 && m_fixtureMetrics.count(id) == 0)
                missing = true;
        }
    }
    bitvector marked = outputSet();
    for (auto const& [before, after] : change.changed) {
        unsigned int const id = after->getObjectId();
        Archive::ConstObjectPtr<Fixture> const current = NetworkLoadCalculation::fixture(id);
        if (!current)
            continue;
        // Root nodes never have a record. Without this test each change to one would ask for a
        // full recalculation.
        Archive::ConstObjectPtr<FixtureTemplate> const type =
            NetworkLoadCalculation::fixtureTemplate(current->templateId());
        if (type && type->fixtureClass() == FixtureClass::RootNode)
            continue;
        auto const found = m_fixtureMetrics.find(id);
        if (found == m_fixtureMetrics.end()) {
            m_recalculationPending = true;
            continue;
        }
        FixtureMetrics& metrics = found->second;
        // Has to be read before the record is updated, as the old state cannot be recovered
        // afterwards.
        bool const wasRotated = metrics.isRotated();
        metrics.fixtureRotation = current->rotation();
        // Rotation and live control both belong to the group, so they are read again only when the
        // group is another one.
        if (before->groupId() != current->groupId())
            readGroup(current->groupId(), metrics);
        bool const isRotated = metrics.isRotated();
        // A turn from 0 to 90 or from 30 to 45 leaves the load as it was, so no output is marked.
        if (wasRotated != isRotated) {
            updateOutputLoad(wasRotated, isRotated, metrics);
            if (metrics.outputIndex < marked.size())
                marked.set(metrics.outputIndex);
        }
    }
    if (!change.removed.empty() || missing) {
        m_recalculationPending = true;
        return;
    }
    if (marked.any())
        emitLoadsChanged(marked);
}

void ProjectNetworkLoadCalculator::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<Preset> const before = m_editPreset;
    Archive::ConstObjectPtr<Preset> const after = signal.newObject;
    // Stored before the early return, so that readGroup uses the new preset in every case.
    m_editPreset = signal.newObject;
    if (!before || !after || !before->positionPreset() || !after->positionPreset())
        return;
    PositionPreset::TransformationMap const& old = before->positionPreset()->transformations();
    PositionPreset::TransformationMap const& now = after->positionPreset()->transformations();
    bitvector marked = outputSet();
    auto o = old.begin();
    auto n = now.begin();
    // Walks both maps side by side, which relies on their being ordered by group id. With old
    // groups 1, 3, 5 and new groups 3, 5, 7, group 1 is stepped over, 3 and 5 are compared, and
    // the walk ends with the old map.
    while (o != old.end() && n != now.end()) {
        if (o->first < n->first) {
            ++o;
            continue;
        }
        if (n->first < o->first) {
            ++n;
            continue;
        }
        unsigned int const groupId = n->first;
        double const rotation = n->second.rotation;
        // Written as a negation so that an angle that is not a number counts as changed.
        if (!(o->second.rotation == rotation)) {
            Archive::ConstObjectPtr<Group> const group =
                Archive::get(Halcyte::GROUP_ARRAY_ID, groupId, Archive::CurrentDatabase);
            if (group) {
                bitvector const members = group->fixtureIds();
                for (std::size_t fixtureId : make_bitvector_range(members)) {
                    auto const found = m_fixtureMetrics.find(unsigned(fixtureId));
                    if (found == m_fixtureMetrics.end())
                        continue;
                    FixtureMetrics& metrics = found->second;
                    bool const wasRotated = metrics.isRotated();
                    metrics.groupRotation = rotation;
                    // The new angle is stored even when it has no effect now, so it is right once
                    // live control ends. The rotated state cannot have changed here, so the rest
                    // is skipped.
                    if (metrics.rotationControlled || !metrics.rotationPenalty)
                        continue;
                    bool const isRotated = metrics.isRotated();
                    if (wasRotated != isRotated) {
                        updateOutputLoad(wasRotated, isRotated, metrics);
                        if (metrics.outputIndex < marked.size())
                            marked.set(metrics.outputIndex);
                    }
                }
            }
        }
        ++o;
        ++n;
    }
    if (marked.any())
        emitLoadsChanged(marked);
}

// Does not read the signal but asks the tracker, which therefore has to hold the new profile by
// the time this runs.
void ProjectNetworkLoadCalculator::onLiveControlProfileChange(Archive::ObjectChangeSignal const&)
{
    bitvector const& current = LiveControlTracker::get().rotationControlledGroups;
    bitvector changed = current;
    bitvector previous = m_rotationControlledGroups;
    // Both sets are brought to one length, so that each group has a bit on either side.
    std::size_t const size = std::max(changed.size(), previous.size());
    changed.resize(size);
    previous.resize(size);
    // Leaves just the groups whose control began or ended: groups 2 and 5 now against group 2
    // before leave 5.
    changed ^= previous;
    bitvector marked = outputSet();
    for (std::size_t groupId : make_bitvector_range(changed)) {
        Archive::ConstObjectPtr<Group> const group =
            Archive::get(Halcyte::GROUP_ARRAY_ID, unsigned(groupId), Archive::CurrentDatabase);
        if (!group)
            continue;
        bool const controlled = Gorvik::safeBitvectorTest(current, groupId);
        bitvector const members = group->fixtureIds();
        for (std::size_t fixtureId : make_bitvector_range(members)) {
            auto const found = m_fixtureMetrics.find(unsigned(fixtureId));
            if (found == m_fixtureMetrics.end())
                continue;
            FixtureMetrics& metrics = found->second;
            bool const wasRotated = metrics.isRotated();
            metrics.rotationControlled = controlled;
            bool const isRotated = metrics.isRotated();
            if (wasRotated != isRotated) {
                updateOutputLoad(wasRotated, isRotated, metrics);
                if (metrics.outputIndex < marked.size())
                    marked.set(metrics.outputIndex);
            }
        }
    }
    // The new baseline for the next change; groups that were skipped above are covered by it too.
    m_rotationControlledGroups = current;
    if (marked.any())
        emitLoadsChanged(marked);
}

void ProjectNetworkLoadCalculator::onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (!signal.changes)
        return;
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        unsigned int const templateId = change.objectId;
        // A changed template (a re-import) may carry other pixels or penalties.
        m_templateCache.erase(templateId);
        // No new object means that the template was deleted. Its fixtures lose their records, and
        // addLoad refuses them as long as the template is missing.
        if (!change.newObject.holdsObject()) {
            for (auto held = m_fixtureMetrics.begin(); held != m_fixtureMetrics.end();) {
                if (held->second.templateId == templateId)
                    held = m_fixtureMetrics.erase(held);
                else
                    ++held;
            }
        }
        // The loads of dropped records go at the end of the edit, and a
        // template put back (an undo) brings its fixtures back the same way.
        m_recalculationPending = true;
    }
}

// The unit follows countsPixels: pixels for KV70 and X9, bits per second for the others. The bit
// limits grow with the depth, 3024000000 × 10 / 8 = 3780000000, so the same number of pixels fits
// at each depth. Depths other than 10 and 12, an unknown one included, use the lowest limit.
double ProjectNetworkLoadCalculator::getMaximumProcessorLoad() const
{
    if (!m_definition)
        return 0.0;
    unsigned int const depth = m_bitDepth;
    switch (m_definition->getPlatform()) {
    case Platform::W6:
    case Platform::J4:
    case Platform::PC:
        return depth == 10 ? 3780000000.0 : depth == 12 ? 4536000000.0 : 3024000000.0;
    case Platform::Q7:
        return depth == 10 ? 945000000.0 : depth == 12 ? 1134000000.0 : 756000000.0;
    case Platform::KV70:
        return 9000000.0;
    case Platform::X9:
        return 4500000.0;
    default:
        return 0.0;
    }
}

// With no redundant loops an output is its own primary.
unsigned int ProjectNetworkLoadCalculator::getPrimaryOutputIndex(unsigned int output) const
{
    if (m_definition && m_redundantLoopMask != 0)
        return m_definition->getPrimaryOutputIndex(output, m_redundantLoopMask);
    return output;
}

// A load exactly at the capacity still fits.
bool ProjectNetworkLoadCalculator::isOverloaded(double load, std::uint64_t capacity)
{
    return load > double(capacity);
}

// The used share of the output's capacity, from 0 to at most 1: 14400000 on a port of 756000000
// gives about 0.019. Because of the limit, 1 can mean full or overloaded; isOutputOverloaded tells
// them apart by comparing the raw load.
double ProjectNetworkLoadCalculator::getOutputLoad(unsigned int output) const
{
    unsigned int const index = getPrimaryOutputIndex(output);
    if (index >= m_outputLoads.size())
        return 0.0;
    double const load = m_outputLoads[index];
    std::uint64_t const capacity = maxPortLoad(index);
    if (capacity == 0)
        return load > 0.0 ? 1.0 : 0.0;
    return std::min(load / double(capacity), 1.0);
}

bool ProjectNetworkLoadCalculator::isOutputOverloaded(unsigned int output) const
{
    unsigned int const index = getPrimaryOutputIndex(output);
    if (index >= m_outputLoads.size())
        return false;
    return isOverloaded(m_outputLoads[index], maxPortLoad(index));
}

// Checks the trunk's video outputs and the first of its VQ interfaces, each by the load stored
// under its own index. A trunk number out of range gives false.
bool ProjectNetworkLoadCalculator::isAnyOutputOnTrunkOverloaded(unsigned int trunk) const
{
    if (!m_definition || trunk >= m_definition->getTrunkCount())
        return false;
    std::vector<unsigned int> indices;
    if (auto const outputs = m_definition->getInterfaceIndices(NetworkLoadCalculation::InterfaceType::VideoOutput, trunk))
        indices = *outputs;
    if (auto const vq = m_definition->getInterfaceIndices(NetworkLoadCalculation::InterfaceType::VQInterface, trunk)) {
        if (!vq->empty())
            indices.push_back(vq->front());
    }
    for (unsigned int index : indices) {
        if (index < m_outputLoads.size() && isOverloaded(m_outputLoads[index], maxPortLoad(index)))
            return true;
    }
    return false;
}

// Looks at the stored loads directly. No mapping to primaries is needed, because each load is held
// once, under the output its fixture is configured on.
bool ProjectNetworkLoadCalculator::isAnyOutputOverloaded() const
{
    for (unsigned int index = 0; index < m_outputLoads.size(); ++index) {
        if (isOverloaded(m_outputLoads[index], maxPortLoad(index)))
            return true;
    }
    return false;
}

double ProjectNetworkLoadCalculator::getProcessorLoad() const
{
    double const maximum = getMaximumProcessorLoad();
    // A platform without a known limit counts as full as soon as there is any load.
    if (maximum == 0.0)
        return m_processorLoad > 0.0 ? 1.0 : 0.0;
    return std::min(m_processorLoad / maximum, 1.0);
}

// Compares the raw sum, since the share from getProcessorLoad stops at 1.
bool ProjectNetworkLoadCalculator::isProcessorOverloaded() const
{
    return m_processorLoad > getMaximumProcessorLoad();
}
