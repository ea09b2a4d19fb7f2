/*
 * Presents the output stage's network, timing and camera settings as numbered properties, backed
 * by cached copies of archive records. Reads, writes and flags pass through three groups of
 * handlers in turn, each telling through known whether the id is its own, and end at the base
 * class. Writes of network settings become archive commands; the caches follow when a change
 * signal brings the new record to a refresh function, which compares, stores and then announces.
 * Opening a project fills the caches from the current records, and closing it clears those tied to
 * the project.
 */
#include "output_property_model.h"

#include "output_meta_types.h"

#include <models/platform/platform_context.h>

#include <commands/live_controls/set_redundant_network_loops_command.h>
#include <commands/video/video_properties_reset_commands.h>
#include <commands/video/frame_remapping_commands.h>
#include <commands/video/video_property_commands.h>

#include <models/errors/panel_error_model.h>

#include <appengine/topology/network_load_calculator.h>
#include <appengine/topology/redundancy_error_monitor.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/panel/panel_output_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_timing_state.h>

#include <gorvik_gui/dpi.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QAction>
#include <QIcon>
#include <QStringList>

#include <algorithm>

#include <memory>

namespace OutputModelNetwork {

// An id is a family base plus an index in the low eight bits, so a family has room for 256 members
// and its base must be a multiple of 256. An id of 0x1203, say, splits into base 0x1200 and index
// 3.
constexpr unsigned int familyMask = ~0xFFu;

// The family base of an id, and its index.
unsigned int familyOf(int propertyId)
{
    // A negative id wraps around in the cast: -1 gives base 0xFFFFFF00 and index 255.
    return unsigned(propertyId) & familyMask;
}

unsigned int indexOf(int propertyId)
{
    return unsigned(propertyId) & 0xFFu;
}

AbstractPropertyModel::Flags shown()
{
    return AbstractPropertyModel::Editable | AbstractPropertyModel::Visible;
}

// Overload adds a bit to the shared base flags and takes none away, so an overloaded load stays
// visible.
AbstractPropertyModel::Flags withOverload(bool overloaded)
{
    // The overload bit belongs to this model's own enum, so it passes through int and QFlag before
    // it can be combined with the base class's flags.
    return overloaded ? shown() | AbstractPropertyModel::Flags(QFlag(int(OutputPropertyModel::Overloaded))) : shown();
}

bool differ(LoopCableRedundancyState const& a, LoopCableRedundancyState const& b)
{
    // An empty state differs from a held one and equals another empty one. Past this test both are
    // held or both are empty, so checking a alone is enough before both are dereferenced.
    if (a.has_value() != b.has_value())
        return true;
    return a && *a != *b;
}

} // namespace OutputModelNetwork

// The capability members are initialised from m_definition, so it has to be declared ahead of them
// in the class. The platform definition must exist, since it is dereferenced at once; the
// calculator may be null.
OutputPropertyModel::OutputPropertyModel(PlatformContext const& configuration,
                                         NetworkLoadCalculator* calculator, RedundancyErrorMonitor& monitor,
                                         QObject* parent)
    : StackingPropertyModel(StackGroup::Camera, parent)
    , m_configuration(configuration)
    , m_definition(*configuration.getPlatformDefinition())
    , m_calculator(calculator)
    , m_monitor(monitor)
    , m_offline(configuration.isOffline())
    , m_lowLatencyAvailable(m_definition.hasCapability(PlatformDefinition::LowLatencyMode))
    , m_genlockSourceSelectable(m_definition.hasCapability(PlatformDefinition::GenlockSourceChoice))
    , m_lowLatencyForcesActiveInput(m_definition.isDisabledInLowLatency(PlatformDefinition::GenlockSourceChoice))
    , m_advancedGenlockAvailable(
          m_definition.hasCapability(PlatformDefinition::GenlockPhaseAndFrameMultiplication))
    , m_lowLatencyDisablesAdvancedGenlock(
          m_definition.isDisabledInLowLatency(PlatformDefinition::GenlockPhaseAndFrameMultiplication))
    , m_frameRemappingAvailable(m_definition.hasCapability(PlatformDefinition::FrameRemapping))
    , m_trunkCount(m_definition.getTrunkCount())
    , m_minimumFrameRate(m_definition.getMinimumFrameRate())
    , m_maximumGenlockFrameRate(m_definition.getMaximumFrameRate())
    , m_slots(m_definition.getMaximumFrameMultiplier())
{
    OutputMetaTypes::registerAll();
    // The order of this list gives each source its index within GenlockSourceRateFamily.
    for (VideoInputKey const& key : m_definition.getGenlockSources())
        m_genlockSources.push_back({key, -1.0});

    // Without a calculator the load values read as invalid and the load flags carry no overload
    // bit.
    if (m_calculator)
        connect(m_calculator, &NetworkLoadCalculator::loadsChanged, this, &OutputPropertyModel::refreshNetworkLoads);
    // Naming this as the context object ends the connection when the model is destroyed, so the
    // lambda cannot run on a dead model.
    if (PanelErrorModel* const errors = m_configuration.panelErrorModel())
        connect(errors, &PanelErrorModel::errorsChanged, this, [this] { refreshBlinkwardAchievement(); });
    connect(&m_monitor, &RedundancyErrorMonitor::badRedundancyConnectionsChanged, this,
            &OutputPropertyModel::updateRedundancyNotifications);

    // Hidden until refreshActions has looked at the platform's capability and the project's state.
    auto* const lowLatency = new QAction(this);
    lowLatency->setCheckable(true);
    lowLatency->setVisible(false);
    // The toggled signal fires for setChecked as well as for a user's click, which is why
    // refreshActions blocks signals while it mirrors the archive.
    connect(lowLatency, &QAction::toggled, this,
            [](bool on) { ArchiveCommand::execute(std::make_unique<SetLowLatencyEnabled>(on)); });

    auto* const lock = new QAction(this);
    lock->setCheckable(true);
    QIcon lockIcon;
    // Qt takes the On pixmap while the action is checked and the Off pixmap otherwise, so the icon
    // follows the lock without further code.
    lockIcon.addPixmap(Gorvik::getDpiScaledPixmap(QStringLiteral(":/icons/locked_16x16.png"), 16, 16), QIcon::Normal,
                       QIcon::On);
    lockIcon.addPixmap(Gorvik::getDpiScaledPixmap(QStringLiteral(":/icons/unlocked_20x16.png"), 20, 16),
                       QIcon::Normal, QIcon::Off);
    lock->setIcon(lockIcon);
    connect(lock, &QAction::toggled, this,
            [](bool on) { ArchiveCommand::execute(std::make_unique<SetHiddenMarkerLockEnabled>(on)); });

    QIcon const resetIcon = Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/reset_to_defaults_16x16.png")});
    auto* const resetNetwork = new QAction(resetIcon, QString(), this);
    resetNetwork->setObjectName(QStringLiteral("resetNetworkPropertiesToDefaults"));
    // The reset hands over the same confirmation callback as a write of RedundantLoopsProperty, so
    // both routes put a change of redundancy through confirmRedundancyChange.
    connect(resetNetwork, &QAction::triggered, this, [this] {
        ArchiveCommand::execute(std::make_unique<ResetNetworkPropertiesCommand>(
            [this](unsigned int current, unsigned int next, QString const& title) {
                return confirmRedundancyChange(current, next, title);
            }));
    });
    auto* const resetCamera = new QAction(resetIcon, QString(), this);
    resetCamera->setObjectName(QStringLiteral("resetCameraPropertiesToDefaults"));
    connect(resetCamera, &QAction::triggered, this,
            [] { ArchiveCommand::execute(std::make_unique<ResetCameraPropertiesCommand>()); });
    auto* const resetRemapping = new QAction(resetIcon, QString(), this);
    resetRemapping->setVisible(false);
    connect(resetRemapping, &QAction::triggered, this,
            [] { ArchiveCommand::execute(std::make_unique<ResetFrameRemappingCommand>()); });

    // The order must match the Action enum, because action() and retranslate() index this list
    // with its values.
    m_actions = {lowLatency, lock, resetNetwork, resetCamera, resetRemapping};
    // Gives the actions their first texts, so it has to come after m_actions is filled.
    retranslate();
}

OutputPropertyModel::~OutputPropertyModel()
{
    // The texts of the panel frame-rate notification read this model.
    clearNotifications();
}

// The first group that sets known wins, even when its result is an invalid variant. An output that
// is not listed therefore reads as invalid here and is not passed on to the base class.
QVariant OutputPropertyModel::value(int propertyId) const
{
    bool known = false;
    QVariant result = networkValue(propertyId, known);
    if (!known)
        result = timingValue(propertyId, known);
    if (!known)
        result = blinkwardValue(propertyId, known);
    return known ? result : StackingPropertyModel::value(propertyId);
}

// known separates a refused write from an id that is not handled: a command that returns false
// ends the search, while an unclaimed id moves on to the next group.
bool OutputPropertyModel::setValue(int propertyId, QVariant const& value)
{
    bool known = false;
    bool result = setNetworkValue(propertyId, value, known);
    if (!known)
        result = setTimingValue(propertyId, value, known);
    if (!known)
        result = setBlinkwardValue(propertyId, value, known);
    return known ? result : StackingPropertyModel::setValue(propertyId, value);
}

bool OutputPropertyModel::offsetValue(int propertyId, QVariant const& steps)
{
    if (propertyId == PhaseOffsetLinesProperty)
        return setPhaseOffsetFromLinesAndPixels(value(PhaseOffsetLinesProperty).toInt() + steps.toInt(),
                                                value(PhaseOffsetPixelsProperty).toInt());
    if (propertyId == PhaseOffsetPixelsProperty)
        return setPhaseOffsetFromLinesAndPixels(value(PhaseOffsetLinesProperty).toInt(),
                                                value(PhaseOffsetPixelsProperty).toInt() + steps.toInt());
    return false;
}

// networkFlags claims just the ids whose flags depend on load or on the low-latency state; other
// network ids fall through to the later groups and the base class.
AbstractPropertyModel::Flags OutputPropertyModel::flags(int propertyId) const
{
    bool known = false;
    Flags result = networkFlags(propertyId, known);
    if (!known)
        result = timingFlags(propertyId, known);
    if (!known)
        result = blinkwardFlags(propertyId, known);
    return known ? result : StackingPropertyModel::flags(propertyId);
}

QAction* OutputPropertyModel::action(int index) const
{
    // The sign is tested before the cast to size_t, where a negative index would become a huge
    // one.
    return index >= 0 && index < int(m_actions.size()) ? m_actions[std::size_t(index)] : nullptr;
}

// Sets again the translated texts that the model and its actions hold, since a stored string does
// not change with the translator.
void OutputPropertyModel::retranslate()
{
    m_actions[LowLatencyAction]->setText(tr("Low Latency"));
    QString const resetText = tr("Reset To Defaults");
    QString const tips[] = {tr("Reset the network settings to defaults"), tr("Reset the camera settings to defaults"),
                            tr("Reset the frame remapping to defaults")};
    // The three reset actions are consecutive and tips is in the same order, so subtracting
    // ResetNetworkAction gives 0 for network, 1 for camera and 2 for frame remapping.
    for (int i = ResetNetworkAction; i <= ResetFrameRemappingAction; ++i) {
        QAction* const reset = m_actions[std::size_t(i)];
        reset->setText(resetText);
        reset->setToolTip(tips[i - ResetNetworkAction]);
        reset->setStatusTip(tips[i - ResetNetworkAction]);
    }
    QString const readout = tr("Invalid sensor readout time");
    // A call that yields the same text stays silent, so the constructor's call announces the
    // warning once and a repeat in the same language does not.
    if (readout != m_readoutWarning) {
        m_readoutWarning = readout;
        emitValueChanged(ReadoutWarningProperty);
    }
    buildLowLatencyWarning();
    for (std::size_t n = 0; n < m_genlockSources.size(); ++n)
        emitValueChanged(GenlockSourceRateFamily + int(n));
}

bool OutputPropertyModel::lowLatencyTakesAway(unsigned int bit) const
{
    return m_definition.isDisabledInLowLatency(bit);
}

// The text depends on the platform and the language alone, not on the project, so it is built here
// once and networkValue just returns it. The heading and the first two effects are listed on each
// platform; the rest depend on what the platform gives up.
void OutputPropertyModel::buildLowLatencyWarning()
{
    QStringList lines;
    //: Newlines between all the following
    lines << tr("When enabling Low Latency:");
    lines << tr("Latency will be reduced by one frame");
    lines << tr("Front end video processing will be disabled");
    if (lowLatencyTakesAway(PlatformDefinition::InterlacedSources))
        lines << tr("Interlaced sources are not supported");
    if (lowLatencyTakesAway(PlatformDefinition::SourceScaling)) {
        // Two whole sentences, not one with a part glued on, let a translator word each case
        // freely.
        lines << (lowLatencyTakesAway(PlatformDefinition::CrossFade)
                      ? tr("Source scaling and cross fade will not be available")
                      : tr("Source scaling will not be available"));
    }
    if (lowLatencyTakesAway(PlatformDefinition::Snapshots)) {
        // Either form of eye dropper is enough for its line; the snapshot line below appears in
        // both cases.
        if (m_definition.hasCapability(PlatformDefinition::EyeDropper)
            || m_definition.hasCapability(PlatformDefinition::EyeDropperAlternate))
            lines << tr("Huesmith eye dropper will be disabled");
        lines << tr("Video on the canvas and snapshotting will be disabled");
    }
    if (lowLatencyTakesAway(PlatformDefinition::GenlockSourceChoice))
        lines << tr("The active video input will be used as the genlock source");
    if (lowLatencyTakesAway(PlatformDefinition::GenlockPhaseAndFrameMultiplication))
        lines << tr("Genlock phase offset and frame rate multiplication will be disabled");
    // The separator indents each line after the heading by two spaces, which makes the effects
    // read as a list beneath it.
    m_lowLatencyWarning = lines.join(QStringLiteral("\n  "));
}

// Network, trunk, low-latency and redundancy properties.

QVariant OutputPropertyModel::networkValue(int propertyId, bool& known) const
{
    using namespace OutputModelNetwork;
    // Set up front so that the many returns below need not do it; the last default alone takes it
    // back.
    known = true;
    unsigned int const index = indexOf(propertyId);
    // Families are tried first, and an id whose base matches none goes on to the single ids below.
    // A family id with an index out of range is still known and gives an invalid value.
    switch (familyOf(propertyId)) {
    case OutputInUseFamily: {
        // The index is an interface number, not a position in the list, so it has to be searched
        // for. Interfaces that are not video outputs give invalid, as distinct from false for an
        // idle output.
        bool const listed = std::find(m_videoOutputIndices.begin(), m_videoOutputIndices.end(), index)
                            != m_videoOutputIndices.end();
        if (!listed)
            return QVariant();
        // An output counts as in use when it has a link or carries load, so one with load but no
        // link reads true.
        bool const load = m_calculator && m_calculator->getOutputLoad(index) > 0.0;
        return Gorvik::safeBitvectorTest(m_outputLinks, index) || load;
    }
    case OutputLoadFamily:
        return m_calculator ? QVariant(m_calculator->getOutputLoad(index)) : QVariant();
    case LoopEnabledFamily:
        // The bound keeps the shift inside the 32 bits of the mask, since a longer shift is
        // undefined. A mask of binary 101 reads 1, 0 and 1 for loops 0, 1 and 2.
        return index <= 31 ? QVariant(unsigned((m_redundantLoops >> index) & 1u)) : QVariant();
    case LoopStateFamily:
        return index < m_loopStates.size() ? QVariant::fromValue(m_loopStates[index]) : QVariant();
    case TrunkLinkFamily:
        // The value is the trunk's own bit and not 1: trunk 3 reads 8 with a link and 0 without.
        // The mask has eight bits, so trunks from 8 up read as invalid.
        return index < m_trunkCount && index < 8 ? QVariant(int((1u << index) & m_trunkLinks)) : QVariant();
    case TrunkVqModeFamily:
        return index < m_trunkCount && index < 8 ? QVariant(int((1u << index) & m_trunkVqModes)) : QVariant();
    default:
        break;
    }
    switch (propertyId) {
    case OfflineProperty:
        return unsigned(m_offline);
    case OutputCountProperty:
        return m_outputCount;
    case TrunkCountProperty:
        return m_trunkCount;
    case NetworkBitDepthProperty:
        return unsigned(m_bitDepth);
    case AdditionalVideoDelayProperty:
        return unsigned(m_frameDelay);
    case LowLatencyProperty:
        return m_lowLatency;
    case LowLatencyWarningProperty:
        return m_lowLatencyWarning;
    case LoopCountProperty:
        return m_loopCount;
    case RedundantLoopsProperty:
        return unsigned(m_redundantLoops);
    case EnabledLoopCountProperty: {
        unsigned int count = 0;
        // Each round clears the lowest set bit, so the loop runs once per enabled loop: binary
        // 1010 becomes 1000 and then 0, which gives 2.
        for (quint32 mask = m_redundantLoops; mask; mask &= mask - 1)
            ++count;
        return count;
    }
    // These ids carry no value of their own. The first serves as a signal to read the loop states
    // again, and the second is there for its flags.
    case LoopStatesChangedProperty:
    case NetworkLoadProperty:
        return QVariant();
    case ProcessorLoadProperty:
        return m_calculator ? QVariant(m_calculator->getProcessorLoad()) : QVariant();
    case HiddenMarkerLockProperty:
        return m_hiddenMarkerLock;
    default:
        known = false;
        return QVariant();
    }
}

AbstractPropertyModel::Flags OutputPropertyModel::networkFlags(int propertyId, bool& known) const
{
    using namespace OutputModelNetwork;
    known = true;
    unsigned int const index = indexOf(propertyId);
    switch (familyOf(propertyId)) {
    case OutputLoadFamily:
        return withOverload(m_calculator && m_calculator->isOutputOverloaded(index));
    case TrunkOverloadFamily:
        // One overloaded output is enough to mark its trunk, and likewise the whole network under
        // NetworkLoadProperty.
        return withOverload(m_calculator && m_calculator->isAnyOutputOnTrunkOverloaded(index));
    default:
        break;
    }
    switch (propertyId) {
    // Visibility follows the platform and editability follows the project. While ultra low latency
    // forces the mode on, a platform that has the mode still shows the switch but does not let it
    // be changed.
    case LowLatencyProperty: {
        Flags result;
        if (m_lowLatencyAvailable)
            result |= Visible;
        if (!m_lowLatencyForced)
            result |= Editable;
        return result;
    }
    case NetworkLoadProperty:
        return withOverload(m_calculator && m_calculator->isAnyOutputOverloaded());
    case ProcessorLoadProperty:
        // Processors with a single output get no flags at all here, so the readout is not visible.
        // The overload state is the cached one that refreshNetworkLoads maintains.
        return m_processorLoadShown ? withOverload(m_processorOverloaded) : Flags();
    default:
        known = false;
        return Flags();
    }
}

// A write runs a command and leaves the caches alone; the new value comes back through the
// archive's change signal. The result is the command's own success.
bool OutputPropertyModel::setNetworkValue(int propertyId, QVariant const& value, bool& known)
{
    known = true;
    switch (propertyId) {
    case NetworkBitDepthProperty:
        return ArchiveCommand::execute(std::make_unique<SetOutputBitDepth>(int(value.toUInt())));
    case AdditionalVideoDelayProperty:
        // The command takes an unsigned char, so the number must lie between 0 and 255 to arrive
        // unchanged.
        return ArchiveCommand::execute(std::make_unique<SetFrameDelay>(static_cast<unsigned char>(value.toUInt())));
    case RedundantLoopsProperty: {
        unsigned int const mask = value.toUInt();
        // An unchanged mask runs no command, so the user is not asked to confirm a change that is
        // none.
        if (mask == m_redundantLoops)
            break;
        return ArchiveCommand::execute(std::make_unique<SetRedundantNetworkLoopsCommand>(
            mask, [this](unsigned int current, unsigned int next, QString const& title) {
                return confirmRedundancyChange(current, next, title);
            }));
    }
    default:
        break;
    }
    known = false;
    return false;
}

// Compares each link and trunk mode with its cached bit and announces just the ones that moved, so
// a state that repeats the old picture causes no signals for them.
void OutputPropertyModel::refreshNetworkState(PanelNetworkState const& state)
{
    for (unsigned int output : m_videoOutputIndices) {
        bool const link = state.hasLink(output);
        if (link == Gorvik::safeBitvectorTest(m_outputLinks, output))
            continue;
        // onProjectOpened sizes the vector by the last index in the list, which need not be the
        // largest, so an output beyond it gets room here before the write.
        if (output >= m_outputLinks.size())
            m_outputLinks.resize(output + 1);
        m_outputLinks[output] = link;
        emitValueChanged(OutputInUseFamily + int(output));
    }
    refreshChannelLoopState(state.channelLoopState());
    // Both trunk masks are eight bits wide, so trunks 0 to 7 are tracked.
    for (unsigned int trunk = 0; trunk < m_trunkCount && trunk < 8; ++trunk) {
        quint8 const bit = quint8(1u << trunk);
        bool const link = state.trunkHasLink(trunk);
        if (link != bool(m_trunkLinks & bit)) {
            // With a mask of binary 0101, trunk 1 coming up gives 0111 and trunk 2 going down
            // gives 0001. The bit is stored before the signal, so a listener that reads the value
            // back gets the new one.
            m_trunkLinks = link ? quint8(m_trunkLinks | bit) : quint8(m_trunkLinks & ~bit);
            emitValueChanged(TrunkLinkFamily + int(trunk));
        }
        auto const mode = state.getTrunkDistributionMode(trunk);
        // A trunk that reports no mode counts as not using Vq.
        bool const vq = mode && *mode == PanelNetworkState::TrunkDistributionMode::Vq;
        if (vq != bool(m_trunkVqModes & bit)) {
            m_trunkVqModes = vq ? quint8(m_trunkVqModes | bit) : quint8(m_trunkVqModes & ~bit);
            emitValueChanged(TrunkVqModeFamily + int(trunk));
        }
    }
}

// Turns the state of the channels into one redundancy state per loop, with the platform definition
// deciding which channels make up a loop.
void OutputPropertyModel::refreshChannelLoopState(ChannelLoopState const& state)
{
    if (state == m_channelLoopState)
        return;
    m_channelLoopState = state;
    if (m_loopCount == 0)
        return;
    bool changed = false;
    // Each loop's state is stored whether or not it differs; the flag just remembers that at least
    // one did.
    for (unsigned int loop = 0; loop < m_loopCount && loop < m_loopStates.size(); ++loop) {
        LoopCableRedundancyState const next = m_definition.getLoopCableRedundancyState(loop, m_channelLoopState);
        changed = changed || OutputModelNetwork::differ(next, m_loopStates[loop]);
        m_loopStates[loop] = next;
    }
    // One signal stands for all loops and does not say which changed, so a listener has to read
    // each loop's state again.
    if (changed)
        emitValueChanged(LoopStatesChangedProperty);
}

void OutputPropertyModel::refreshNetworkLoads(bitvector const& changed)
{
    // A new load can also cross the overload limit or move between zero and non-zero, so the
    // output's flags and its in-use value are announced along with the load.
    for (unsigned int output : m_videoOutputIndices) {
        if (!Gorvik::safeBitvectorTest(changed, output))
            continue;
        emitValueChanged(OutputLoadFamily + int(output));
        emitFlagsChanged(OutputLoadFamily + int(output));
        emitValueChanged(OutputInUseFamily + int(output));
    }
    // The model keeps no copy of the network's overload state to compare with, so these flags are
    // announced on each call; the processor's are cached below and announced on a change alone.
    emitFlagsChanged(NetworkLoadProperty);
    emitValueChanged(ProcessorLoadProperty);
    bool const overloaded = m_calculator && m_calculator->isProcessorOverloaded();
    if (overloaded != m_processorOverloaded) {
        m_processorOverloaded = overloaded;
        emitFlagsChanged(ProcessorLoadProperty);
    }
    updateCapacityNotification();
}

// LoopEnabledFamily and EnabledLoopCountProperty are computed from the same mask, and this is the
// one signal sent for it, so a listener showing them has to follow RedundantLoopsProperty.
void OutputPropertyModel::refreshRedundantLoops(quint32 mask)
{
    if (mask == m_redundantLoops)
        return;
    m_redundantLoops = mask;
    emitValueChanged(RedundantLoopsProperty);
}

void OutputPropertyModel::refreshLowLatencyAndDepth(VideoProperties const& properties)
{
    // The two inputs are compared, not their combination. If the mode was requested already and is
    // now forced too, m_lowLatency stays true, yet the property stops being editable and its flags
    // have to be announced.
    if (properties.lowLatencyEnabled != m_lowLatencyRequested
        || properties.ultraLowLatencyEnabled != m_lowLatencyForced) {
        m_lowLatencyRequested = properties.lowLatencyEnabled;
        m_lowLatencyForced = properties.ultraLowLatencyEnabled;
        m_lowLatency = m_lowLatencyRequested || m_lowLatencyForced;
        // Comes after the members are stored, because the action takes its visibility and enabled
        // state from flags(), which reads them.
        refreshActions();
        // Low latency can impose the active input as genlock source and switch off phase offset
        // and multiplication, so these properties are read again along with the mode.
        for (int id : {LowLatencyProperty, GenlockSourceProperty, PhaseOffsetTypeProperty, PhaseOffsetDegreesProperty,
                       PhaseOffsetPercentProperty, PhaseOffsetLinesProperty, PhaseOffsetPixelsProperty,
                       GenlockRasterSizeProperty, MultiplicationFactorProperty})
            emitValueChanged(id);
        for (int id : {LowLatencyProperty, GenlockSourceProperty, PhaseOffsetTypeProperty, PhaseOffsetLinesProperty,
                       PhaseOffsetPixelsProperty, MultiplicationFactorProperty, FrameRemappingShownProperty})
            emitFlagsChanged(id);
    }
    // Depth and delay are compared apart from the mode, so a change to one does not announce the
    // others.
    if (properties.outputBitDepth != m_bitDepth) {
        m_bitDepth = properties.outputBitDepth;
        emitValueChanged(NetworkBitDepthProperty);
    }
    if (properties.frameDelay != m_frameDelay) {
        m_frameDelay = properties.frameDelay;
        emitValueChanged(AdditionalVideoDelayProperty);
    }
}

void OutputPropertyModel::refreshUltraLowLatencyCanvas(CanvasProperties const& properties)
{
    // This is the canvas's own capacity setting, kept apart from m_lowLatencyForced, which comes
    // from the video properties.
    bool const ultra = properties.capacity.ultraLowLatency;
    if (ultra == m_ultraLowLatencyCanvas)
        return;
    m_ultraLowLatencyCanvas = ultra;
    emitValueChanged(UltraLowLatencyCanvasProperty);
    emitFlagsChanged(GenlockSourceProperty);
}

void OutputPropertyModel::refreshActions()
{
    QAction* const lowLatency = m_actions[LowLatencyAction];
    {
        // Unblocked, setChecked would fire toggled, and the handler from the constructor would
        // send the archive's own value back as a new command. The inner scope lifts the block
        // before setVisible and setEnabled, so the changed signal they cause still goes out.
        QSignalBlocker const blocker(lowLatency);
        lowLatency->setChecked(m_lowLatency);
    }
    // Asking flags() keeps the action and the property in agreement about when the mode can be
    // changed.
    Flags const lowLatencyFlags = flags(LowLatencyProperty);
    lowLatency->setVisible(lowLatencyFlags.testFlag(Visible));
    lowLatency->setEnabled(lowLatencyFlags.testFlag(Editable));
    QAction* const lock = m_actions[HiddenMarkerLockAction];
    // The lock has just its checked state to mirror, so this block may last to the end of the
    // function.
    QSignalBlocker const blocker(lock);
    lock->setChecked(m_hiddenMarkerLock);
}

void OutputPropertyModel::refreshVideoProperties(VideoProperties const& properties)
{
    // Goes first, so m_lowLatency is up to date when the genlock and remapping steps below run.
    refreshLowLatencyAndDepth(properties);
    refreshGenlock(properties);
    refreshFrameRemappingSlots(properties);
    refreshBlinkward(properties.cameraSettings().blinkwardSettings);
    // The switch is stored before refreshFrameRemappingFactor runs, so that step already finds the
    // new setting.
    if (properties.cameraSettings().frameRemappingEnabled != m_frameRemappingEnabled) {
        m_frameRemappingEnabled = properties.cameraSettings().frameRemappingEnabled;
        emitValueChanged(FrameRemappingEnabledProperty);
    }
    refreshFrameRemappingFactor(properties);
    if (properties.cameraSettings().hiddenMarkerLockEnabled != m_hiddenMarkerLock) {
        m_hiddenMarkerLock = properties.cameraSettings().hiddenMarkerLockEnabled;
        // The lock action copies m_hiddenMarkerLock, so it is refreshed after the member is
        // stored.
        refreshActions();
        emitValueChanged(HiddenMarkerLockProperty);
    }
}

// Project life cycle and hooks.

void OutputPropertyModel::onProjectOpened()
{
    StackingPropertyModel::onProjectOpened();

    // Opening has two stages: counts and sizes from the platform definition, then the archive
    // records that exist already. Change signals tell of later changes, so the current records
    // have to be fetched here.
    m_outputCount = m_definition.getOutputCount();
    m_videoOutputIndices = m_definition.getVideoOutputInterfaceIndices();
    // Outputs are addressed by interface index, so the size is the last index plus one: indices 2,
    // 3 and 5 give six bits. An empty list is handled apart because back() needs an element.
    m_outputLinks = bitvector(m_videoOutputIndices.empty() ? 0 : m_videoOutputIndices.back() + 1);
    m_processorLoadShown = m_outputCount > 1;
    emitValueChanged(OutputCountProperty);
    emitFlagsChanged(ProcessorLoadProperty);

    // The loops have to be set up before refreshNetworkState. With a count of zero it would store
    // the channel state and stop, and a later signal with an equal state would then be skipped,
    // leaving the loop states unset.
    m_loopCount = m_definition.getRedundantLoopCount();
    // resize fills just the entries it adds; onProjectClosed empties the list, so after a close
    // each loop starts at NoLoop.
    m_loopStates.resize(m_loopCount, LoopCableRedundancyState(CableRedundancyState::NoLoop));
    emitValueChanged(LoopCountProperty);
    emitFlagsChanged(FrameRemappingAvailableProperty);

    storeRaster(QSize(0, 0));

    // Each record is optional: a tag without an object gives a null pointer, and the related
    // caches keep what they hold.
    if (Archive::ConstObjectPtr<PanelNetworkState> const state{Archive::get(Halcyte::panelNetworkStateTag)})
        refreshNetworkState(*state);
    if (Archive::ConstObjectPtr<VideoProperties> const video{Archive::get(Halcyte::videoPropertiesTag)})
        refreshVideoProperties(*video);
    // One canvas record supplies both the ultra-low-latency setting and the limit on the genlock
    // rate.
    if (Archive::ConstObjectPtr<CanvasProperties> const canvas{Archive::get(Halcyte::canvasPropertiesTag)}) {
        refreshUltraLowLatencyCanvas(*canvas);
        refreshMaximumGenlockRate(*canvas);
    }
    if (Archive::ConstObjectPtr<Preset> const preset{Archive::get(Halcyte::editPresetTag)})
        refreshActiveInput(preset->currentInputKey());
    if (Archive::ConstObjectPtr<VideoTimingState> const timing{Archive::get(Halcyte::videoTimingStateTag)})
        refreshTiming(*timing);
    if (Archive::ConstObjectPtr<ProjectProperties> const project{Archive::get(Halcyte::projectPropertiesTag)})
        refreshRedundantLoops(project->redundantNetworkLoops);
    if (Archive::ConstObjectPtr<CameraState> const camera{Archive::get(Halcyte::cameraStateTag)})
        refreshCamera(*camera);
    if (Archive::ConstObjectPtr<PanelOutputState> const output{Archive::get(Halcyte::panelOutputStateTag)})
        refreshBlinkwardSupport(*output);
    refreshBlinkwardAchievement();
    // refreshVideoProperties touches the actions just when something differs from the cache. A
    // project that matches the cached values would otherwise leave the low-latency action as
    // hidden as the constructor made it.
    refreshActions();
}

void OutputPropertyModel::onProjectClosed()
{
    // Goes first, while the state that notification texts may read is still in place.
    clearNotifications();
    // The slots themselves stay, since their number comes from the platform; just the offset and
    // colour of each are reset and announced.
    for (std::size_t n = 0; n < m_slots.size(); ++n) {
        m_slots[n].offset = QPoint();
        m_slots[n].colour = QColor();
        emitValueChanged(RemappingOffsetFamily + int(n));
        emitValueChanged(RemappingColourFamily + int(n));
    }
    // Without this, a next project with the same channel state would count as unchanged, and its
    // fresh loop states would stay at NoLoop.
    m_channelLoopState = ChannelLoopState();
    m_outputCount = 0;
    // With no outputs listed, in-use values read as invalid and load updates announce no single
    // output until the next project opens.
    m_videoOutputIndices.clear();
    m_outputLinks.clear();
    // Both members are cleared before the signal, so a listener asking for the flags gets none and
    // hides the readout.
    m_processorLoadShown = false;
    m_processorOverloaded = false;
    emitFlagsChanged(ProcessorLoadProperty);
    m_loopCount = 0;
    m_loopStates.clear();
}

void OutputPropertyModel::onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    // The cast gives null for a signal without an object as well as for an object of another type,
    // so either leaves the caches as they are. The handlers below rely on the same test.
    if (auto const* state = dynamic_cast<PanelNetworkState const*>(signal.newObject.object()))
        refreshNetworkState(*state);
}

void OutputPropertyModel::onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* properties = dynamic_cast<ProjectProperties const*>(signal.newObject.object()))
        refreshRedundantLoops(properties->redundantNetworkLoops);
}

void OutputPropertyModel::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* properties = dynamic_cast<VideoProperties const*>(signal.newObject.object()))
        refreshVideoProperties(*properties);
}

void OutputPropertyModel::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* properties = dynamic_cast<CanvasProperties const*>(signal.newObject.object())) {
        // The same pair of refreshes as at opening, so a changed canvas updates both of the caches
        // it feeds.
        refreshUltraLowLatencyCanvas(*properties);
        refreshMaximumGenlockRate(*properties);
    }
}

void OutputPropertyModel::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    // The input key is all that is taken from the preset; its other contents have no part in the
    // output settings.
    if (auto const* preset = dynamic_cast<Preset const*>(signal.newObject.object()))
        refreshActiveInput(preset->currentInputKey());
}

void OutputPropertyModel::onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* state = dynamic_cast<VideoTimingState const*>(signal.newObject.object()))
        refreshTiming(*state);
}

void OutputPropertyModel::onConfiguredFixturesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* fixtures = dynamic_cast<ConfiguredFixtures const*>(signal.newObject.object()))
        refreshFixtureLimits(*fixtures);
}

void OutputPropertyModel::onCameraStateChange(Archive::ObjectChangeSignal const& signal)
{
    // Opening and later changes go through the same refresh function, so both derive the camera's
    // values in one way.
    if (auto const* state = dynamic_cast<CameraState const*>(signal.newObject.object()))
        refreshCamera(*state);
}

void OutputPropertyModel::onPanelOutputStateChange(Archive::ObjectChangeSignal const& signal)
{
    // This record answers for support; the achievement has a trigger of its own, the panel error
    // model's signal connected in the constructor.
    if (auto const* state = dynamic_cast<PanelOutputState const*>(signal.newObject.object()))
        refreshBlinkwardSupport(*state);
}
