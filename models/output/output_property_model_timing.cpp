// Genlock, frame rate and frame remapping properties of the output model.

#include "output_property_model.h"

#include "output_meta_types.h"

#include <commands/video/frame_remapping_commands.h>
#include <commands/video/video_property_commands.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/frame_remapping_settings.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_timing_state.h>

#include <archive/array_change_signal.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <QAction>

#include <cmath>
#include <memory>

namespace OutputModelTiming {

// Stands for "whatever input is active" where a source key is expected. resolveGenlockSource and
// refreshTiming swap it for m_activeInput before a raster or a rate is looked up.
constexpr VideoInputKey activeInputSource{VideoInputType::Internal, 2};
// 1000/1001 as the canvas rate limit uses it.
constexpr double fractionalFactor = 0.999000999000999;

// Equal as numbers; NaN is never equal.
bool sameRate(double a, double b)
{
    return a == b;
}

// OutOfRange combined with Editable and Visible arrives as a plain number, which Flags takes only
// through QFlag.
AbstractPropertyModel::Flags flagsOf(unsigned int bits)
{
    return AbstractPropertyModel::Flags(QFlag(int(bits)));
}

} // namespace OutputModelTiming

// While this is false, timingValue reports neutral values (no phase offset, a factor of 1), but
// the stored members keep theirs, so the real values show again once low latency is switched off.
bool OutputPropertyModel::isAdvancedGenlockAvailable() const
{
    return m_advancedGenlockAvailable && !(m_lowLatencyDisablesAdvancedGenlock && m_lowLatency);
}

// A factor of 1 produces no additional frames that could be remapped, so the settings show from 2
// upwards.
bool OutputPropertyModel::isFrameRemappingVisible() const
{
    return m_frameRemappingAvailable && m_multiplicationFactor >= 2;
}

// Compare the results of this, not the raw keys, to learn whether the input behind genlock has
// changed: two different keys can resolve to the same input.
VideoInputKey OutputPropertyModel::resolveGenlockSource() const
{
    return m_genlockSource == OutputModelTiming::activeInputSource ? m_activeInput : m_genlockSource;
}

// storeRaster keeps 0 x 0 for an unknown raster. Check this before dividing by the width or by the
// pixel count.
bool OutputPropertyModel::rasterKnown() const
{
    return m_raster.width() >= 1 && m_raster.height() >= 1;
}

// False for -1.0, the mark of a missing rate, and also for zero and NaN.
bool OutputPropertyModel::outputRateKnown() const
{
    return m_outputFrameRate > 0.0;
}

// Turns the stored fraction of a frame into whole pixels, rounding halves away from zero by adding
// 0.5 with the offset's sign and truncating. With 1920 x 1080 and 0.25 that is 518400.5, cut to
// 518400 pixels, or 270 full lines. The rounding also lets a fraction made from lines and pixels
// come back as the same count when the product falls slightly short of a whole number.
long long OutputPropertyModel::phaseOffsetTotalPixels() const
{
    double const total = std::trunc(double(m_raster.width()) * double(m_raster.height()) * m_phaseOffset
                                    + std::copysign(0.5, m_phaseOffset));
    // The offset comes from the project file: a value no count of pixels can
    // hold counts as none.
    constexpr double limit = 9.2e18;
    // The limit lies just below the largest long long, since casting a larger double would be
    // undefined. NaN passes both comparisons, so it needs the isfinite test.
    if (!std::isfinite(total) || total >= limit || total <= -limit)
        return 0;
    return static_cast<long long>(total);
}

// Returns the fraction of a frame and the frame's pixel count. The width is a long long so that
// the products are formed in 64 bits. With 1920 x 1080, 540 lines and 0 pixels give 1036800 /
// 2073600 = 0.5. Nothing is clamped: pixels beyond the width count on into the next lines, and an
// empty raster gives 0.
std::pair<double, long long> OutputPropertyModel::getGenlockFractionFromLinesAndPixels(int lines, int pixels) const
{
    long long const width = m_raster.width();
    long long const total = width * m_raster.height();
    double const fraction = total == 0 ? 0.0 : double(pixels + lines * width) / double(total);
    return {fraction, total};
}

// Only sends the command and returns its result. m_phaseOffset stays as it is here and is updated
// by refreshGenlock from the video properties.
bool OutputPropertyModel::setPhaseOffsetFromLinesAndPixels(int lines, int pixels)
{
    // Without a raster the fraction would be a division by zero.
    if (!rasterKnown())
        return false;
    return ArchiveCommand::execute(
        std::make_unique<SetGenlockPhaseOffsetFraction>(getGenlockFractionFromLinesAndPixels(lines, pixels).first));
}

// An id is either a single property or a family plus an index in its low byte, so
// RemappingTypeFamily + 2 is the type of slot 2. This needs family ids whose low byte is zero. The
// families are tried first, then the single ids. An empty result with known set means that the
// property belongs here but has no value now; known turns false only for ids not handled here.
QVariant OutputPropertyModel::timingValue(int propertyId, bool& known) const
{
    known = true;
    unsigned int const index = unsigned(propertyId) & 0xFFu;
    bool const advanced = isAdvancedGenlockAvailable();
    switch (unsigned(propertyId) & ~0xFFu) {
    // A rate of -1.0 marks a source without a rate and is shown as empty, not as a number.
    case GenlockSourceRateFamily:
        if (index >= m_genlockSources.size() || m_genlockSources[index].rate == -1.0)
            return QVariant();
        return m_genlockSources[index].rate;
    case RemappingTypeFamily:
        return index < m_slots.size() ? QVariant::fromValue(FrameRemappingSettings::FrameRemappingType(m_slots[index].type))
                                      : QVariant();
    case RemappingOffsetFamily:
        return index < m_slots.size() ? QVariant(m_slots[index].offset) : QVariant();
    case RemappingColourFamily:
        return index < m_slots.size() ? QVariant(m_slots[index].colour) : QVariant();
    default:
        break;
    }
    switch (propertyId) {
    case GenlockFrameRateProperty:
        return QVariant::fromValue(m_genlockFrameRate);
    case MinimumFrameRateProperty:
        return m_minimumFrameRate;
    case MaximumGenlockFrameRateProperty:
        return m_maximumGenlockFrameRate;
    case GenlockSourceProperty: {
        // While the source can't be chosen, or low latency forces the active input, the input
        // really in use is reported. The configured source stays in m_genlockSource and reappears
        // when the constraint ends.
        bool const useActive = !m_genlockSourceSelectable || (m_lowLatency && m_lowLatencyForcesActiveInput);
        return QVariant::fromValue(useActive ? m_activeInput : m_genlockSource);
    }
    case OutputFrameRateProperty:
        return m_outputFrameRate;
    case UltraLowLatencyCanvasProperty:
        return m_ultraLowLatencyCanvas;
    case PhaseOffsetTypeProperty:
        return QVariant::fromValue(advanced ? m_phaseOffsetType : PhaseOffsetType::None);
    case PhaseOffsetDegreesProperty:
        // Degrees, percent, lines and pixels are views of one fraction: 0.25 reads as 90 degrees
        // or 25 percent.
        return advanced ? m_phaseOffset * 360.0 : 0.0;
    case PhaseOffsetPercentProperty:
        return advanced ? m_phaseOffset * 100.0 : 0.0;
    case PhaseOffsetLinesProperty:
        if (!advanced || !rasterKnown())
            return 0;
        return int(phaseOffsetTotalPixels() / m_raster.width());
    case PhaseOffsetPixelsProperty:
        if (!advanced || !rasterKnown())
            return 0;
        return int(phaseOffsetTotalPixels() % m_raster.width());
    case GenlockRasterSizeProperty:
        return advanced && rasterKnown() ? QVariant(m_raster) : QVariant();
    case MultiplicationFactorProperty:
        return advanced ? m_multiplicationFactor : 1u;
    case FrameRemappingEnabledProperty:
        return m_frameRemappingEnabled;
    // These two carry information only through their flags, so their value is known but empty.
    case FrameRemappingAvailableProperty:
    case FrameRemappingShownProperty:
        return QVariant();
    default:
        known = false;
        return QVariant();
    }
}

// Splits the id as timingValue does. Offsets and colours of the remapping slots have no case here,
// so they end with known set to false, like other ids without flags of their own.
AbstractPropertyModel::Flags OutputPropertyModel::timingFlags(int propertyId, bool& known) const
{
    using OutputModelTiming::flagsOf;
    known = true;
    Flags const shown = Editable | Visible;
    unsigned int const index = unsigned(propertyId) & 0xFFu;
    switch (unsigned(propertyId) & ~0xFFu) {
    case GenlockSourceRateFamily: {
        if (index >= m_genlockSources.size())
            return shown;
        double const rate = m_genlockSources[index].rate;
        // A source without a rate is not marked as out of range. With limits of 24 and 61, a
        // source at 75 is marked but stays editable and visible.
        bool const outside = rate != -1.0 && (rate < m_minimumFrameRate || rate > m_maximumGenlockFrameRate);
        return outside ? flagsOf(OutOfRange | Editable | Visible) : shown;
    }
    case RemappingTypeFamily: {
        Flags result = isFrameRemappingVisible() ? shown : Flags(Editable);
        // Low latency takes away only the editing; whether the slot type is visible depends on
        // isFrameRemappingVisible alone.
        if (!isAdvancedGenlockAvailable())
            result &= ~Flags(Editable);
        return result;
    }
    default:
        break;
    }
    // Three cases: hidden when the platform has no advanced genlock, visible but read-only while
    // low latency blocks it, otherwise editable.
    Flags const advancedFlags = !m_advancedGenlockAvailable ? Flags()
                                : m_lowLatency && m_lowLatencyDisablesAdvancedGenlock ? Flags(Visible)
                                                                                     : shown;
    switch (propertyId) {
    case GenlockSourceProperty: {
        if (!m_genlockSourceSelectable)
            return Flags();
        Flags result = m_lowLatencyAvailable || !m_lowLatencyForcesActiveInput ? shown : Flags(Editable);
        // The first condition matches the one in timingValue, so the source can't be edited while
        // the active input is shown in its place.
        if ((m_lowLatency && m_lowLatencyForcesActiveInput) || m_ultraLowLatencyCanvas)
            result &= ~Flags(Editable);
        return result;
    }
    case OutputFrameRateProperty:
        // Without a known rate the row loses Visible, which hides it.
        if (m_outputFrameRate == -1.0)
            return Editable;
        // Both bounds are inclusive. The upper one is the platform's maximum, not the canvas-based
        // limit used for genlock sources. NaN fails the comparison and counts as out of range.
        if (m_minimumFrameRate <= m_outputFrameRate && m_outputFrameRate <= m_definition.getMaximumFrameRate())
            return shown;
        return flagsOf(OutOfRange | Editable | Visible);
    case PhaseOffsetTypeProperty:
    case MultiplicationFactorProperty:
        return advancedFlags;
    case PhaseOffsetLinesProperty:
    case PhaseOffsetPixelsProperty:
        // Lines and pixels mean nothing without a raster, and setPhaseOffsetFromLinesAndPixels
        // would refuse them, so they stay visible but read-only.
        return isAdvancedGenlockAvailable() && rasterKnown() ? shown : Flags(Visible);
    case FrameRemappingAvailableProperty:
        return m_frameRemappingAvailable ? shown : Flags(Editable);
    case FrameRemappingShownProperty:
        return m_multiplicationFactor != 1 && m_frameRemappingAvailable ? shown : Flags(Editable);
    default:
        known = false;
        return Flags();
    }
}

// Writes go out as commands and the result tells whether the command was executed. No member
// changes here; the refresh methods pick up the new state and announce it. A false result with
// known set means refused, while known set to false means that the id can't be set here.
bool OutputPropertyModel::setTimingValue(int propertyId, QVariant const& value, bool& known)
{
    known = true;
    unsigned int const index = unsigned(propertyId) & 0xFFu;
    switch (unsigned(propertyId) & ~0xFFu) {
    case GenlockSourceRateFamily:
        known = false;
        return false;
    case RemappingTypeFamily: {
        // No slot beyond those the platform multiplies into.
        if (index >= m_slots.size())
            return false;
        // Choosing a type brings no colour or offset along, so the one last stored for the slot is
        // sent, and the argument passed selects the kind of setting. Other types are refused.
        auto const type = OutputMetaTypes::enumFrom<FrameRemappingSettings::FrameRemappingType>(value);
        if (type == FrameRemappingSettings::SolidColour)
            return ArchiveCommand::execute(std::make_unique<SetFrameRemappingSettings>(index, m_slots[index].colour));
        if (type == FrameRemappingSettings::VideoOffset)
            return ArchiveCommand::execute(std::make_unique<SetFrameRemappingSettings>(index, m_slots[index].offset));
        return false;
    }
    case RemappingOffsetFamily:
        if (index >= m_slots.size())
            return false;
        return ArchiveCommand::execute(std::make_unique<SetFrameRemappingSettings>(index, value.toPoint()));
    case RemappingColourFamily: {
        if (index >= m_slots.size())
            return false;
        // A value that can't be read as a colour becomes an invalid QColor, which is still passed
        // to the command.
        QColor const colour = value.userType() == QMetaType::QColor ? value.value<QColor>()
                              : value.canConvert<QColor>()          ? value.value<QColor>()
                                                                    : QColor();
        return ArchiveCommand::execute(std::make_unique<SetFrameRemappingSettings>(index, colour));
    }
    default:
        break;
    }
    switch (propertyId) {
    case GenlockFrameRateProperty: {
        // A plain number is taken as a rate without the fractional flag; only a FrameRate value
        // can carry that flag in.
        FrameRate const rate = value.userType() == qMetaTypeId<FrameRate>() ? value.value<FrameRate>()
                                                                            : FrameRate{value.toDouble(), false};
        return ArchiveCommand::execute(std::make_unique<SetGenlockFrameRate>(rate));
    }
    case GenlockSourceProperty:
        return ArchiveCommand::execute(std::make_unique<SetGenlockSource>(value.value<VideoInputKey>()));
    case PhaseOffsetTypeProperty:
        return ArchiveCommand::execute(
            std::make_unique<SetGenlockPhaseOffsetMode>(OutputMetaTypes::enumFrom<PhaseOffsetType>(value)));
    case PhaseOffsetDegreesProperty:
        // The inverse of the conversion in timingValue: 90 degrees are stored as 0.25.
        return ArchiveCommand::execute(std::make_unique<SetGenlockPhaseOffsetFraction>(value.toDouble() / 360.0));
    case PhaseOffsetPercentProperty:
        return ArchiveCommand::execute(std::make_unique<SetGenlockPhaseOffsetFraction>(value.toDouble() / 100.0));
    case PhaseOffsetLinesProperty:
        return setPhaseOffsetFromLinesAndPixels(value.toInt(), this->value(PhaseOffsetPixelsProperty).toInt());
    case PhaseOffsetPixelsProperty:
        return setPhaseOffsetFromLinesAndPixels(this->value(PhaseOffsetLinesProperty).toInt(), value.toInt());
    case MultiplicationFactorProperty:
        return ArchiveCommand::execute(
            std::make_unique<SetFrameRateMultiplicationFactor>(static_cast<unsigned char>(value.toUInt())));
    case FrameRemappingEnabledProperty:
        return ArchiveCommand::execute(std::make_unique<SetFrameRemappingEnabled>(value.toBool()));
    default:
        known = false;
        return false;
    }
}

// Compares each setting with its stored copy and announces only real changes. Each member is
// stored before its signal goes out, so a listener that reads the value back gets the new one.
void OutputPropertyModel::refreshGenlock(VideoProperties const& properties)
{
    GenlockSettings const& genlock = properties.genlockSettings();
    if (genlock.source != m_genlockSource) {
        // Must be resolved before m_genlockSource changes, or the comparison below would never see
        // a difference. Switching from "active input" to that same input by name changes the value
        // but not the raster.
        VideoInputKey const before = resolveGenlockSource();
        m_genlockSource = genlock.source;
        emitValueChanged(GenlockSourceProperty);
        if (resolveGenlockSource() != before)
            refreshRasterFor(resolveGenlockSource());
    }
    if (!OutputModelTiming::sameRate(genlock.frameRate.rate, m_genlockFrameRate.rate)
        || genlock.frameRate.fractional != m_genlockFrameRate.fractional) {
        m_genlockFrameRate = genlock.frameRate;
        emitValueChanged(GenlockFrameRateProperty);
    }
    if (genlock.phaseOffsetType != m_phaseOffsetType) {
        m_phaseOffsetType = genlock.phaseOffsetType;
        emitValueChanged(PhaseOffsetTypeProperty);
    }
    if (!OutputModelTiming::sameRate(genlock.phaseOffset, m_phaseOffset)) {
        m_phaseOffset = genlock.phaseOffset;
        // All four are computed from the one fraction, so they change together.
        for (int id : {PhaseOffsetDegreesProperty, PhaseOffsetPercentProperty, PhaseOffsetLinesProperty,
                       PhaseOffsetPixelsProperty})
            emitValueChanged(id);
    }
}

void OutputPropertyModel::refreshFrameRemappingSlots(VideoProperties const& properties)
{
    for (std::size_t n = 0; n < m_slots.size(); ++n) {
        FrameRemappingSettings const settings = properties.getFrameRemappingSettings(n);
        RemappingSlot& slot = m_slots[n];
        if (quint8(settings.getType()) != slot.type) {
            slot.type = quint8(settings.getType());
            emitValueChanged(RemappingTypeFamily + int(n));
        }
        // Only the setting that belongs to the current type is copied. The other one keeps its
        // last value, which setTimingValue sends when the user switches back to that type.
        if (settings.getType() == FrameRemappingSettings::SolidColour) {
            if (settings.getSolidColour() != slot.colour) {
                slot.colour = settings.getSolidColour();
                emitValueChanged(RemappingColourFamily + int(n));
            }
        } else if (settings.getVideoOffset() != slot.offset) {
            slot.offset = settings.getVideoOffset();
            emitValueChanged(RemappingOffsetFamily + int(n));
        }
    }
}

// Visibility depends on the factor: going from 1 to 2 shows the remapping settings, so flags and
// the reset action are updated along with the value. The action must already exist in m_actions.
void OutputPropertyModel::refreshFrameRemappingFactor(VideoProperties const& properties)
{
    unsigned int const factor = properties.frameRateMultiplicationFactor;
    if (factor == m_multiplicationFactor)
        return;
    m_multiplicationFactor = factor;
    emitValueChanged(MultiplicationFactorProperty);
    emitFlagsChanged(RemappingTypeFamily);
    emitFlagsChanged(FrameRemappingShownProperty);
    m_actions[ResetFrameRemappingAction]->setVisible(isFrameRemappingVisible());
}

void OutputPropertyModel::refreshMaximumGenlockRate(CanvasProperties const& properties)
{
    FrameRate const& rate = properties.capacity.frameRate;
    // The added 1.0 leaves room for sources running slightly above the canvas rate. A rate of 60
    // gives 61; with the fractional flag it gives about 59.94 + 1 = 60.94.
    double const limit = rate.rate * (rate.fractional ? OutputModelTiming::fractionalFactor : 1.0) + 1.0;
    if (OutputModelTiming::sameRate(limit, m_maximumGenlockFrameRate))
        return;
    m_maximumGenlockFrameRate = limit;
    emitValueChanged(MaximumGenlockFrameRateProperty);
    // The sources' rates are unchanged, but timingFlags measures them against this limit, so their
    // range marks may differ now.
    for (std::size_t n = 0; n < m_genlockSources.size(); ++n)
        emitFlagsChanged(GenlockSourceRateFamily + int(n));
}

// The source property is announced even when genlock uses a fixed input, as timingValue may be
// reporting the active one. The raster is read again only if the resolved source moved, which
// needs the old result taken before m_activeInput is replaced.
void OutputPropertyModel::refreshActiveInput(VideoInputKey const& input)
{
    if (input == m_activeInput)
        return;
    VideoInputKey const before = resolveGenlockSource();
    m_activeInput = input;
    emitValueChanged(GenlockSourceProperty);
    if (resolveGenlockSource() != before)
        refreshRasterFor(resolveGenlockSource());
}

void OutputPropertyModel::refreshTiming(VideoTimingState const& state)
{
    if (!OutputModelTiming::sameRate(state.outputFrameRate, m_outputFrameRate)) {
        m_outputFrameRate = state.outputFrameRate;
        emitValueChanged(OutputFrameRateProperty);
        // The rate also decides whether the row is hidden, normal or out of range, so the flags
        // are announced with the value.
        emitFlagsChanged(OutputFrameRateProperty);
        updateFrameRateOutOfRangeNotification();
        updatePanelFrameRateNotification();
        refreshLightTime();
    }
    for (std::size_t n = 0; n < m_genlockSources.size(); ++n) {
        GenlockSource& source = m_genlockSources[n];
        // The "active input" entry has no rate of its own and takes that of the input active at
        // the time of this call.
        VideoInputKey const key = source.key == OutputModelTiming::activeInputSource ? m_activeInput : source.key;
        double const rate = state.frameRate(key);
        if (OutputModelTiming::sameRate(rate, source.rate))
            continue;
        source.rate = rate;
        emitValueChanged(GenlockSourceRateFamily + int(n));
        emitFlagsChanged(GenlockSourceRateFamily + int(n));
    }
}

void OutputPropertyModel::refreshFixtureLimits(ConfiguredFixtures const& fixtures)
{
    double const common = fixtures.getCommonMaxFrameRate();
    double const maximum = fixtures.getMaxFrameRate();
    // Repeated refreshes with the same limits end here without signals.
    if (common == m_fixtureCommonMaxFrameRate && maximum == m_fixtureMaxFrameRate)
        return;
    m_fixtureCommonMaxFrameRate = common;
    m_fixtureMaxFrameRate = maximum;
    for (std::size_t n = 0; n < m_genlockSources.size(); ++n)
        emitFlagsChanged(GenlockSourceRateFamily + int(n));
    updatePanelFrameRateNotification();
}

void OutputPropertyModel::refreshRasterFor(VideoInputKey const& key)
{
    // An internal source brings no incoming picture, so there is no raster to measure phase
    // against.
    if (key.type == VideoInputType::Internal) {
        storeRaster(QSize(0, 0));
        return;
    }
    Archive::TypedObjectIterator<VideoInputState> states(
        Archive::getIterator(Halcyte::VIDEO_INPUT_ARRAY_ID, Archive::CurrentDatabase));
    while (states.next()) {
        if (states->key == key) {
            // The raster size counts only while the input is locked; otherwise 0 x 0 makes
            // rasterKnown false. The first state with the key ends the search.
            storeRaster(states->isLocked() ? states->rasterSize : QSize(0, 0));
            return;
        }
    }
}

// Lines and pixels depend on the raster although the stored fraction stays the same: 0.25 is 270
// lines at 1920 x 1080 but 180 at 1280 x 720. Their flags follow too, since they are read-only
// without a raster.
void OutputPropertyModel::storeRaster(QSize const& size)
{
    if (size == m_raster)
        return;
    m_raster = size;
    for (int id : {GenlockRasterSizeProperty, PhaseOffsetLinesProperty, PhaseOffsetPixelsProperty})
        emitValueChanged(id);
    emitFlagsChanged(PhaseOffsetLinesProperty);
    emitFlagsChanged(PhaseOffsetPixelsProperty);
}

void OutputPropertyModel::onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (!signal.changes)
        return;
    // Resolved once for the whole batch, so a source that follows the active input is matched by
    // its real key.
    VideoInputKey const genlock = resolveGenlockSource();
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        Archive::ConstObjectPtr<VideoInputState> const after(change.newObject);
        if (!after || after->key != genlock)
            continue;
        // Applies the same lock rule as refreshRasterFor, but takes the state from the signal
        // instead of searching the array.
        storeRaster(after->isLocked() ? after->rasterSize : QSize(0, 0));
    }
}
