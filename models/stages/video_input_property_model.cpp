/*
 * Presents one video input to the interface: the processor's latest report, the preset's settings
 * for it and a few project-wide limits. Archive signals and preset editor changes lead to refresh
 * methods, which compare with the cached fields, store what differs and emit; value() and flags()
 * answer from those caches. Edits go the other way, through the preset editor or an archive
 * command. Two notifications, for unstable HDMI timing and for HDR video that panels cannot show,
 * are worked out again when a field they rest on changes. Preset editor changes are followed from
 * onProjectOpened() until onProjectClosed().
 */
#include "video_input_property_model.h"

#include <models/presets/preset_editor.h>

#include <models/platform/platform_context.h>

#include <commands/archive_command.h>
#include <commands/gravisk/input_colour_space_target_commands.h>
#include <commands/gravisk/set_input_overrides_targets_command.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/hdr_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/panel/panel_output_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/video_common.h>
#include <halcyte_objects/video/video_input_properties.h>
#include <halcyte_objects/video/video_input_setting_types.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_timing_state.h>
#include <halcyte_objects/vocabulary/colour_space_primaries.h>
#include <halcyte_objects/vocabulary/colour_standards.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <gorvik_gui/dpi.h>

#include <archive/archive_error.h>
#include <archive/array_change_signal.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <os/logging.h>

#include <QAction>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr unsigned int videoInputPropertyStateArray = Halcyte::VIDEO_INPUT_ARRAY_ID;
constexpr unsigned int videoInputPropertyWarningLevel = 132;
// The scan type isInterlaced() tests for; the deinterlacer errors and the status text hang on it.
constexpr quint8 videoInputInterlaced = 1;
// The ten adjustments have consecutive property ids from here on, so an id minus this constant is
// the index into m_adjustments, into the setter table in setValue() and into the list in
// refresh(). Index 3, for example, is the saturation in both lists. An adjustment added or moved
// must change in all of them together, along with the count.
constexpr int videoInputFirstAdjustment = VideoInputPropertyModel::BlackLevelProperty;
constexpr int videoInputAdjustmentCount = 10;

// Equal when the difference is within 1e-12 of the smaller magnitude, or
// within 1e-12 absolutely when either is zero.
bool videoInputCoordinateEqual(double a, double b)
{
    double const difference = std::abs(a - b);
    // With a zero the smaller magnitude is 0, and the relative test below would accept nothing but
    // exact equality, so zero gets an absolute limit.
    if (a == 0.0 || b == 0.0)
        return difference <= 1e-12;
    // For 0.3127 against 0.3127 + 1e-13 the left side is about 0.1, below 0.3127, so the two are
    // equal; a difference of 1e-12 gives about 1 and counts as a change.
    return difference * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool videoInputPointEqual(QPointF const& a, QPointF const& b)
{
    return videoInputCoordinateEqual(a.x(), b.x()) && videoInputCoordinateEqual(a.y(), b.y());
}

bool videoInputPointUnset(QPointF const& point)
{
    // A point at (0, 0) counts as not reported, and value() answers it with an empty QVariant
    // instead of a coordinate.
    return std::abs(point.x()) <= 1e-12 && std::abs(point.y()) <= 1e-12;
}

// The targets choice that matches a detected colour-space standard.
Gravisk::RgbTargets videoInputTargetsForStandard(quint8 standard)
{
    // Standards without a case, Custom among them, give type 0. The numbers are cast straight to
    // RgbTargets, so they have to follow that enumeration if it changes.
    switch (ColourSpaceStandard(standard)) {
    case ColourSpaceStandard::Rec709:
        return Gravisk::RgbTargets(2);
    case ColourSpaceStandard::Rec2020:
        return Gravisk::RgbTargets(3);
    case ColourSpaceStandard::DciP3:
        return Gravisk::RgbTargets(4);
    case ColourSpaceStandard::AcesCg:
        return Gravisk::RgbTargets(6);
    default:
        return Gravisk::RgbTargets(0);
    }
}

unsigned int videoInputBitsForDepthCode(quint8 code)
{
    // The result is for one component: code 5 gives 10. A code without a case gives 255, and so
    // does the initial code 255 that DetectedState holds before a report.
    switch (code) {
    case 0:
    case 4:
        return 8;
    case 5:
        return 10;
    case 6:
        return 12;
    case 7:
        return 16;
    default:
        return 255;
    }
}

QString videoInputTranslate(char const* text)
{
    // The lookup happens at each call. The notifications wrap it in lambdas, so their texts are
    // translated when they are asked for, not when the notification is raised.
    return QCoreApplication::translate("VideoInputPropertyModel", text);
}

// The lines of a notification's details, each indented by 45 spaces.
QString videoInputIndentedLines(QStringList const& lines)
{
    QString const indent(45, QLatin1Char(' '));
    QStringList indented;
    for (QString const& line : lines)
        indented << indent + line;
    return indented.join(QLatin1Char('\n'));
}

} // namespace

// What the processor last reported about the input.
struct VideoInputPropertyModel::DetectedState {
    bool locked = false;
    // These starting values are what the first report is compared with in
    // refreshVideoInputState(): whatever differs from them is signalled, and whatever equals them
    // is not.
    QSize resolution{-1, -1};
    // Derived from the size and the scan form, and rebuilt with each report.
    QString resolutionText;
    quint8 scanType = 0;
    quint16 dualLinkStatus = 0;
    quint8 sdiStandard = 255;
    quint8 hdmiColourFormat = 255;
    quint8 hdmiColourDepth = 255;
    quint8 hdmiQuantisationRange = 255;
    bool timingUnstable = false;
    HdrProperties hdr;
    quint16 levelA = 0;
    quint16 levelB = 0;
};

VideoInputPropertyModel::VideoInputPropertyModel(PlatformContext const& configuration,
                                                 VideoInputKey const& key, PresetEditor& presetEditor,
                                                 QObject* parent)
    : StackingPropertyModel(StackGroup::Input, parent)
    , m_key(key)
    , m_presetEditor(presetEditor)
    , m_unstableNotificationId(NotificationController::createNotificationId())
    , m_hdrBlackoutNotificationId(NotificationController::createNotificationId())
    , m_detected(std::make_unique<DetectedState>())
{
    // Registering by name lets Qt carry these types through queued connections and look them up at
    // run time.
    qRegisterMetaType<SharedHistogramDataPtr>("SharedHistogramDataPtr");
    qRegisterMetaType<HdmiColourFormat>("HdmiColourFormat");
    qRegisterMetaType<HdmiQuantisationRange>("HdmiQuantisationRange");
    qRegisterMetaType<Gravisk::RgbTargets>("Gravisk::RgbTargets");
    std::fill(std::begin(m_adjustments), std::end(m_adjustments), -1);

    // The capabilities are read once, here, and kept for the model's life. The context must have
    // its platform definition by now.
    PlatformDefinition const& definition = *configuration.getPlatformDefinition();
    m_offline = configuration.isOffline();
    m_platform = static_cast<unsigned int>(definition.getPlatform());
    bool const sdiOrHdmi = m_key.type == VideoInputType::Sdi || m_key.type == VideoInputType::Hdmi;
    m_hasDeinterlacer = definition.hasCapability(PlatformDefinition::InterlacedSources);
    // The capability's enumerator serves as a bit number in the second flags word as well: were it
    // 3, a flags word of 8 would give 1 and a word of 4 would give 0.
    m_deinterlacerBypassedInLowLatency = (definition.capabilityFlags2() >> PlatformDefinition::InterlacedSources) & 1u;
    // Two separate facts: m_hdrInput covers SDI and HDMI and shows the general HDR group, while
    // m_hdmiHdrInput covers HDMI alone and also gates the info-frame override.
    m_hdrInput = sdiOrHdmi && definition.hasCapability(PlatformDefinition::Hdr);
    m_hdmiHdrInput = isHdmi() && definition.hasCapability(PlatformDefinition::Hdr);
    m_targetsSupported = definition.hasCapability(PlatformDefinition::DynamicCalibration);
    m_minimumFrameRate = definition.getMinimumFrameRate();
    // The platform's maximum holds until refreshCanvasProperties() puts the canvas's rate in its
    // place; the minimum stays the platform's.
    m_upperFrameRate = definition.getMaximumFrameRate();

    // The order counts: retranslate() writes into the actions, so they must exist, and its tooltip
    // uses name(), which reads the platform stored above.
    createActions();
    retranslate();
    reset();
}

VideoInputPropertyModel::~VideoInputPropertyModel()
{
    // The ids are this instance's own: nothing could clear them later.
    NotificationController::clear(m_unstableNotificationId);
    NotificationController::clear(m_hdrBlackoutNotificationId);
}

void VideoInputPropertyModel::createActions()
{
    m_selectAction = new ToggleControlAction(ToggleControlType::Button, this);
    m_selectAction->setObjectName(QStringLiteral("selectVideoInputAction"));
    // The toggled signal also fires when code changes the check state, so code that only mirrors
    // the current input has to block the action's signals first.
    connect(m_selectAction, &QAction::toggled, this, &VideoInputPropertyModel::selectInput);
    m_resetAction = new QAction(this);
    m_resetAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/reset_to_defaults_16x16.png")}));
    connect(m_resetAction, &QAction::triggered, this, &VideoInputPropertyModel::resetToDefaults);
}

void VideoInputPropertyModel::reset()
{
    // Puts project-dependent fields back to their starting values. The platform facts and the
    // upper frame rate are left alone, and the plain fields change without a signal; the image and
    // the histogram are signalled if there was one.
    m_canvasSize = QSize(-1, -1);
    m_lowLatency = false;
    m_currentInput = false;
    m_stateObjectId = 0;
    *m_detected = DetectedState();
    m_colourStandard = 0;
    m_hdrSummary.clear();
    m_frameRate = -1.0;
    std::fill(std::begin(m_adjustments), std::end(m_adjustments), -1);
    m_hdmiColourFormatSetting = 0;
    // With the flag off value() answers empty, so a setting of 0 that was read can be told from
    // one that was not read yet.
    m_hdmiColourFormatRead = false;
    m_hdmiQuantisationRangeSetting = 0;
    m_hdmiQuantisationRangeRead = false;
    m_dviColourSpace = -1;
    m_hdrFormatSetting = 0;
    m_pqMaxCllOverrideEnabled = false;
    m_pqMaxCllOverride = 1000;
    m_pqGain = 1.0;
    m_pqAutoBrighten = true;
    m_targets.setTargetsType(Gravisk::RgbTargets(3));
    m_infoFramesOverride = false;
    clearThumbnail();
    if (m_histogram) {
        m_histogram.reset();
        emitValueChanged(HistogramProperty);
    }
    // The notifications come last because they are worked out from the detected state, the HDR
    // setting and the current-input flag cleared above.
    updateUnstableSourceNotification();
    updateHdrBlackoutNotification();
}

void VideoInputPropertyModel::clearThumbnail()
{
    // The signal goes out only when an image was dropped, so clearing twice, as on a reset after a
    // close, stays quiet.
    bool const hadImage = !m_thumbnail.isNull();
    m_thumbnail = QImage();
    if (hadImage)
        emitValueChanged(ThumbnailProperty);
}

QString VideoInputPropertyModel::name() const
{
    return VideoCommon::videoInputUiString(m_key, Platform(m_platform));
}

QVariant VideoInputPropertyModel::value(int propertyId) const
{
    DetectedState const& detected = *m_detected;
    // Many answers below are empty while the input is unlocked, even though the cache still holds
    // the last report. A change of lock therefore changes them all, and a property newly made to
    // depend on it must also join the list in refreshVideoInputState().
    bool const locked = detected.locked;
    switch (propertyId) {
    case OfflineProperty:
        return m_offline;
    case StateObjectIdProperty:
        return m_stateObjectId;
    case InputKeyProperty:
        return QVariant::fromValue(m_key);
    case LockedProperty:
        return locked;
    case ResolutionProperty:
        return locked ? QVariant(detected.resolution) : QVariant();
    case ResolutionTextProperty:
        return locked ? QVariant(detected.resolutionText) : QVariant();
    case FrameRateProperty:
        // A rate of -1.0 stands for unknown here, in label() and in frameRateOutOfRange().
        return locked && m_frameRate != -1.0 ? QVariant(m_frameRate) : QVariant();
    case FrameRateOutOfRangeProperty:
        return frameRateOutOfRange();
    case SdiStandardProperty:
        if (m_key.type == VideoInputType::Sdi && (m_platform == 3 || m_platform == 6) && locked)
            return static_cast<unsigned int>(detected.sdiStandard);
        return QVariant();
    case HdmiColourFormatProperty:
        return isHdmi() && locked ? QVariant(static_cast<unsigned int>(detected.hdmiColourFormat)) : QVariant();
    case BitsPerComponentProperty:
        if (!isHdmi() || !locked)
            return QVariant();
        // Colour format 1 is answered with 12 bits whatever the depth code says, which is why a
        // change of format also signals this property.
        return detected.hdmiColourFormat == 1 ? 12u : videoInputBitsForDepthCode(detected.hdmiColourDepth);
    case HdmiQuantisationRangeProperty:
        return isHdmi() && locked ? QVariant(static_cast<unsigned int>(detected.hdmiQuantisationRange)) : QVariant();
    case ScanTypeProperty:
        return static_cast<unsigned int>(detected.scanType);
    case DualLinkStatusProperty:
        return static_cast<unsigned int>(detected.dualLinkStatus);
    case StatusProperty:
        return statusText();
    case HdrGroupProperty:
    case HdmiHdrGroupProperty:
        return QVariant();
    case HdrSummaryProperty:
        return locked ? QVariant(m_hdrSummary) : QVariant();
    case DetectedHdrFormatProperty:
        return detected.hdr.hdrFormat ? QVariant(static_cast<unsigned int>(detected.hdr.hdrFormat)) : QVariant();
    case DetectedColourStandardProperty:
        return m_colourStandard ? QVariant(static_cast<unsigned int>(m_colourStandard)) : QVariant();
    case MinMasteringLuminanceProperty:
        // For this and the following three luminance values, zero means that the source gave none,
        // and the answer is empty rather than 0.
        return detected.hdr.minDisplayMasteringLuminance != 0.0 ? QVariant(detected.hdr.minDisplayMasteringLuminance)
                                                                 : QVariant();
    case MaxMasteringLuminanceProperty:
        return detected.hdr.maxDisplayMasteringLuminance
                   ? QVariant(static_cast<unsigned int>(detected.hdr.maxDisplayMasteringLuminance))
                   : QVariant();
    case MaxContentLightLevelProperty:
        return detected.hdr.maxContentLightLevel
                   ? QVariant(static_cast<unsigned int>(detected.hdr.maxContentLightLevel))
                   : QVariant();
    case MaxFrameAverageLightLevelProperty:
        return detected.hdr.maxFrameAverageLightLevel
                   ? QVariant(static_cast<unsigned int>(detected.hdr.maxFrameAverageLightLevel))
                   : QVariant();
    case RedPrimaryProperty:
    case GreenPrimaryProperty:
    case BluePrimaryProperty:
    case WhitePointProperty: {
        // The array order must match the consecutive ids from RedPrimaryProperty: red, green,
        // blue, white. refreshVideoInputState() counts on the same run when it signals
        // RedPrimaryProperty + i.
        QPointF const points[] = {detected.hdr.redPrimary, detected.hdr.greenPrimary, detected.hdr.bluePrimary,
                                  detected.hdr.whitePoint};
        QPointF const& point = points[propertyId - RedPrimaryProperty];
        return videoInputPointUnset(point) ? QVariant() : QVariant(point);
    }
    case HdmiColourFormatSettingProperty:
        return m_hdmiColourFormatRead ? QVariant::fromValue(HdmiColourFormat(m_hdmiColourFormatSetting)) : QVariant();
    case HdmiQuantisationRangeSettingProperty:
        return m_hdmiQuantisationRangeRead
                   ? QVariant::fromValue(HdmiQuantisationRange(m_hdmiQuantisationRangeSetting))
                   : QVariant();
    case DviColourSpaceProperty:
        return m_dviColourSpace;
    case TargetsTypeProperty:
        // While the input overrides the targets, the answer comes from the detected standard and
        // the stored type is only kept: with Rec2020 detected this gives type 3, whatever
        // m_targets holds.
        return QVariant::fromValue(m_infoFramesOverride ? videoInputTargetsForStandard(m_colourStandard)
                                                        : Gravisk::RgbTargets(m_targets.targetsType));
    case InfoFramesOverrideProperty:
        return m_infoFramesOverride;
    case HdrFormatSettingProperty:
        return static_cast<unsigned int>(m_hdrFormatSetting);
    case PqMaxCllOverrideEnabledProperty:
        return m_pqMaxCllOverrideEnabled;
    case PqMaxCllOverrideProperty:
        return static_cast<unsigned int>(m_pqMaxCllOverride);
    case PqGainProperty:
        return m_pqGain;
    case PqAutoBrightenProperty:
        return m_pqAutoBrighten;
    case SignalLevelAProperty:
    case SignalLevelBProperty: {
        quint16 const level = propertyId == SignalLevelAProperty ? detected.levelA : detected.levelB;
        // Levels 0 and 0xFFFF count as no reading. The others are scaled to a fraction of full
        // range: 13107 / 65535.0 gives 0.2.
        return level == 0 || level == 0xFFFF ? QVariant() : QVariant(level / 65535.0);
    }
    case ThumbnailProperty:
        return !locked || hasDeinterlacingError() ? QVariant() : QVariant(m_thumbnail);
    case HistogramProperty:
        // The histogram is held back less strictly than the image: an unlocked input whose
        // dual-link status is 0 still answers with it.
        if ((!locked && detected.dualLinkStatus != 0) || hasDeinterlacingError())
            return QVariant();
        return QVariant::fromValue(m_histogram);
    case LabelProperty:
        return label();
    default:
        // The adjustments are matched by range, not by case. Other ids go to the base class, which
        // knows 0 to 3 and answers the rest with an empty QVariant.
        if (propertyId >= videoInputFirstAdjustment && propertyId < videoInputFirstAdjustment + videoInputAdjustmentCount)
            return adjustment(propertyId);
        return StackingPropertyModel::value(propertyId);
    }
}

int VideoInputPropertyModel::adjustment(int propertyId) const
{
    return m_adjustments[propertyId - videoInputFirstAdjustment];
}

bool VideoInputPropertyModel::setValue(int propertyId, QVariant const& value)
{
    using Setter = void (PresetEditor::*)(VideoInputKey const&, int);
    // The entries are member function pointers in property id order, so the index worked out from
    // the id picks the setter.
    static Setter const adjustmentSetters[videoInputAdjustmentCount] = {
        &PresetEditor::setBrightness,       &PresetEditor::setContrast,
        &PresetEditor::setHue,              &PresetEditor::setSaturation,
        &PresetEditor::setVideoRedShadow,   &PresetEditor::setVideoGreenShadow,
        &PresetEditor::setVideoBlueShadow,  &PresetEditor::setVideoRedHighlight,
        &PresetEditor::setVideoGreenHighlight, &PresetEditor::setVideoBlueHighlight,
    };
    if (propertyId >= videoInputFirstAdjustment && propertyId < videoInputFirstAdjustment + videoInputAdjustmentCount) {
        int const number = value.toInt();
        int& cached = m_adjustments[propertyId - videoInputFirstAdjustment];
        // Handing an unchanged value to the base class gives false for these ids, so true tells
        // the caller that something was passed on. The other settings below follow the same rule.
        if (number == cached)
            return StackingPropertyModel::setValue(propertyId, value);
        // Cached before the editor is called, so a refresh() set off by the call finds the value
        // equal and does not signal it again. The HDMI and DVI settings below are handled alike.
        cached = number;
        (m_presetEditor.*adjustmentSetters[propertyId - videoInputFirstAdjustment])(m_key, number);
        return true;
    }
    switch (propertyId) {
    case HdmiColourFormatSettingProperty:
    case HdmiQuantisationRangeSettingProperty: {
        bool const format = propertyId == HdmiColourFormatSettingProperty;
        int const userType = format ? qMetaTypeId<HdmiColourFormat>() : qMetaTypeId<HdmiQuantisationRange>();
        quint8 setting = 0;
        // A value carrying the enumeration itself is unpacked directly. Anything else goes through
        // int, and what cannot be converted counts as 0; a number such as 2 or the text "2" both
        // give setting 2.
        if (value.userType() == userType) {
            setting = format ? quint8(value.value<HdmiColourFormat>()) : quint8(value.value<HdmiQuantisationRange>());
        } else {
            bool ok = false;
            int const number = value.toInt(&ok);
            setting = ok ? quint8(number) : 0;
        }
        quint8& cached = format ? m_hdmiColourFormatSetting : m_hdmiQuantisationRangeSetting;
        bool& read = format ? m_hdmiColourFormatRead : m_hdmiQuantisationRangeRead;
        // The cache holds 0 before the first read, so without the read flag a first choice of 0
        // would look unchanged and never reach the editor.
        if (read && setting == cached)
            return StackingPropertyModel::setValue(propertyId, value);
        cached = setting;
        read = true;
        if (format)
            m_presetEditor.setHdmiColourFormat(m_key, HdmiColourFormat(setting));
        else
            m_presetEditor.setHdmiQuantisationRange(m_key, HdmiQuantisationRange(setting));
        return true;
    }
    case DviColourSpaceProperty: {
        int const number = value.toInt();
        if (number == m_dviColourSpace)
            return StackingPropertyModel::setValue(propertyId, value);
        m_dviColourSpace = number;
        m_presetEditor.setDVIInputColourSpace(m_key, number);
        return true;
    }
    case TargetsTypeProperty: {
        int type = 0;
        if (value.userType() == qMetaTypeId<Gravisk::RgbTargets>()) {
            type = value.value<Gravisk::RgbTargets>();
        } else {
            bool ok = false;
            type = value.toInt(&ok);
            if (!ok)
                type = 0;
        }
        // Nothing is cached here: the command changes the project, and the new type comes back
        // through refreshEditPreset(), which stores and signals it. A value that cannot be
        // converted asks for type 0.
        return ArchiveCommand::execute(
            std::make_unique<SetInputColourSpaceTargetsTypeCommand>(std::set<VideoInputKey>{m_key},
                                                                    Gravisk::RgbTargets(type)));
    }
    case InfoFramesOverrideProperty:
        return ArchiveCommand::execute(
            std::make_unique<SetInputOverridesTargetsCommand>(std::set<VideoInputKey>{m_key}, value.toBool()));
    case HdrFormatSettingProperty: {
        quint8 const format = quint8(value.toInt());
        if (format == m_hdrFormatSetting)
            return StackingPropertyModel::setValue(propertyId, value);
        // The cache is left alone on purpose of the flow back: refresh() signals the new format
        // and renews the HDR notification only when it finds the cached one different, so storing
        // it here would skip both. The PQ settings below likewise wait for refresh() to store and
        // signal them.
        m_presetEditor.setHdrFormat(m_key, format);
        return true;
    }
    case PqMaxCllOverrideEnabledProperty:
        if (value.toBool() == m_pqMaxCllOverrideEnabled)
            return StackingPropertyModel::setValue(propertyId, value);
        m_presetEditor.setHdrPqMaxCllOverrideEnabled(m_key, value.toBool());
        return true;
    case PqMaxCllOverrideProperty: {
        quint16 const level = quint16(value.toUInt());
        if (level == m_pqMaxCllOverride)
            return StackingPropertyModel::setValue(propertyId, value);
        m_presetEditor.setHdrPqMaxCllOverride(m_key, level);
        return true;
    }
    case PqGainProperty:
        if (value.toDouble() == m_pqGain)
            return StackingPropertyModel::setValue(propertyId, value);
        m_presetEditor.setHdrPqGain(m_key, value.toDouble());
        return true;
    case PqAutoBrightenProperty:
        if (value.toBool() == m_pqAutoBrighten)
            return StackingPropertyModel::setValue(propertyId, value);
        m_presetEditor.setHdrPqAutoBrighten(m_key, value.toBool());
        return true;
    default:
        return StackingPropertyModel::setValue(propertyId, value);
    }
}

AbstractPropertyModel::Flags VideoInputPropertyModel::flags(int propertyId) const
{
    Flags const shown = Flags(Editable) | Visible;
    // Hidden drops Visible and keeps Editable.
    Flags const hidden = Flags(Editable);
    switch (propertyId) {
    case ResolutionProperty:
        return resolutionFlags();
    case SdiStandardProperty:
        return m_key.type == VideoInputType::Sdi && (m_platform == 3 || m_platform == 6) ? shown : hidden;
    case HdmiColourFormatProperty:
    case BitsPerComponentProperty:
        return isHdmi() ? shown : hidden;
    case StatusProperty:
        // The error flag follows the same conditions that make the status text an error, so both
        // must be signalled together when one of them changes.
        return hasError() ? shown | AbstractPropertyModel::Flag(InputErrorFlag) : shown;
    case HdrGroupProperty:
        return m_hdrInput ? shown : hidden;
    case HdmiHdrGroupProperty:
        return m_hdmiHdrInput ? shown : hidden;
    case TargetsTypeProperty:
        // While the info frames choose the targets the choice stays visible but cannot be edited.
        // Without dynamic calibration it is not visible in either case.
        if (m_infoFramesOverride)
            return m_targetsSupported ? Flags(Visible) : Flags();
        return m_targetsSupported ? shown : hidden;
    case InfoFramesOverrideProperty:
        return m_hdmiHdrInput && m_targetsSupported ? shown : hidden;
    default:
        return StackingPropertyModel::flags(propertyId);
    }
}

AbstractPropertyModel::Flags VideoInputPropertyModel::resolutionFlags() const
{
    Flags result = Flags(Editable) | Visible;
    DetectedState const& detected = *m_detected;
    // The size and timing of an unlocked input are leftovers of the last report, so they raise no
    // warning.
    if (!detected.locked)
        return result;
    // One side is enough: 1080 x 1920 on a canvas of 1920 x 1080 is flagged for its height. Before
    // a canvas has been read its size is -1 x -1, and a locked input of any real size is flagged.
    if (detected.resolution.width() > m_canvasSize.width() || detected.resolution.height() > m_canvasSize.height())
        result |= AbstractPropertyModel::Flag(LargerThanCanvasFlag);
    if (isHdmi() && detected.timingUnstable)
        result |= AbstractPropertyModel::Flag(UnstableTimingFlag);
    return result;
}

QAction* VideoInputPropertyModel::action(int index) const
{
    switch (index) {
    case SelectAction:
        return m_selectAction;
    case ResetAction:
        return m_resetAction;
    default:
        return nullptr;
    }
}

void VideoInputPropertyModel::retranslate()
{
    m_selectAction->setText(tr("Select"));
    m_selectAction->setToolTip(tr("Select %1").arg(name()));
    m_resetAction->setText(tr("Reset To Defaults"));
}

void VideoInputPropertyModel::onProjectOpened()
{
    // The base class reads the stacking state first, as its header asks of overriding methods.
    StackingPropertyModel::onProjectOpened();
    if (Archive::ConstObjectPtr<CanvasProperties> const canvas{Archive::get(Halcyte::canvasPropertiesTag)})
        refreshCanvasProperties(*canvas);
    if (Archive::ConstObjectPtr<Preset> const editPreset{Archive::get(Halcyte::editPresetTag)})
        refreshEditPreset(*editPreset);
    if (Archive::ConstObjectPtr<VideoProperties> const properties{Archive::get(Halcyte::videoPropertiesTag)})
        refreshVideoProperties(*properties);
    Archive::TypedObjectIterator<VideoInputState> states(
        Archive::getIterator(videoInputPropertyStateArray, Archive::CurrentDatabase));
    // The array holds the states of the inputs; the one with this model's key supplies both the
    // object id and the first report. Without a match the detected state stays as it was.
    while (states.next()) {
        if (states->key == m_key) {
            m_stateObjectId = states->getObjectId();
            refreshVideoInputState(*states);
            break;
        }
    }
    if (Archive::ConstObjectPtr<VideoTimingState> const timing{Archive::get(Halcyte::videoTimingStateTag)})
        refreshVideoTimingState(*timing);
    // Reads the preset's settings right away, as the listener added below hears only of later
    // changes.
    refresh();
    // Removing first keeps a single registration when a project is opened again without a close
    // between; otherwise one edit would run refresh() twice.
    m_presetEditor.removeChangeListeners(this);
    m_presetEditor.addChangeListener(this, [this](PresetEditor::ChangeFlags flags) {
        // The flags can name several kinds of change at once, so the bit is tested rather than the
        // whole value compared.
        if (flags & PresetEditor::VideoInputChange)
            refresh();
    });
}

void VideoInputPropertyModel::onProjectClosed()
{
    m_presetEditor.removeChangeListeners(this);
    clearThumbnail();
}

void VideoInputPropertyModel::onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (!signal.changes)
        return;
    // One signal can carry changes for many inputs. An entry without a new object casts to null
    // and is passed over, and the search ends at this input's own entry.
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        auto const* state = dynamic_cast<VideoInputState const*>(change.newObject.object());
        if (state && state->key == m_key) {
            refreshVideoInputState(*state);
            return;
        }
    }
}

void VideoInputPropertyModel::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    // The cast gives null for a missing object or one of another type, and the cached values then
    // stay. The handlers for the preset, the video properties and the timing work the same way.
    if (auto const* canvas = dynamic_cast<CanvasProperties const*>(signal.newObject.object()))
        refreshCanvasProperties(*canvas);
}

void VideoInputPropertyModel::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* preset = dynamic_cast<Preset const*>(signal.newObject.object()))
        refreshEditPreset(*preset);
}

void VideoInputPropertyModel::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* properties = dynamic_cast<VideoProperties const*>(signal.newObject.object()))
        refreshVideoProperties(*properties);
}

void VideoInputPropertyModel::onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* timing = dynamic_cast<VideoTimingState const*>(signal.newObject.object()))
        refreshVideoTimingState(*timing);
}

void VideoInputPropertyModel::onPanelOutputStateChange(Archive::ObjectChangeSignal const& signal)
{
    auto const* before = dynamic_cast<PanelOutputState const*>(signal.oldObject.object());
    auto const* after = dynamic_cast<PanelOutputState const*>(signal.newObject.object());
    // A missing state on either side counts as supported. The signal serves only to notice the
    // switch; updateHdrBlackoutNotification() fetches the state itself from the archive.
    bool const wasUnsupported = before && before->hdrUnsupported() != 0;
    bool const isUnsupported = after && after->hdrUnsupported() != 0;
    if (wasUnsupported != isUnsupported)
        updateHdrBlackoutNotification();
}

void VideoInputPropertyModel::setThumbnail(QImage const& image)
{
    m_thumbnail = image;
    // Emitted for each image, without comparing. While the input is unlocked or cannot be
    // deinterlaced, value() still answers empty.
    emitValueChanged(ThumbnailProperty);
}

void VideoInputPropertyModel::setHistogramData(SharedHistogramDataPtr const& data)
{
    m_histogram = data;
    emitValueChanged(HistogramProperty);
}

bool VideoInputPropertyModel::hasError() const
{
    // An unlocked input with dual-link status 0 is plainly without a signal, which is no error; a
    // nonzero status without lock is one.
    return (!m_detected->locked && m_detected->dualLinkStatus != 0) || hasDeinterlacingError();
}

QString VideoInputPropertyModel::textForDualLinkStatus(quint16 status)
{
    switch (status) {
    case 2:
        return tr("Missing other dual link channel");
    case 3:
        return tr("Duplicated dual link channel");
    case 4:
        return tr("Dual link");
    // Status 0 and any number without a case share this text, so the text alone does not tell an
    // error from an unused input.
    default:
        return tr("No signal");
    }
}

// Brings the cached settings in line with the preset editor and signals what differs. Runs when a
// project opens and on each VideoInputChange the editor reports.
void VideoInputPropertyModel::refresh()
{
    bool const current = m_presetEditor.currentInputKey() == m_key;
    if (current != m_currentInput) {
        m_currentInput = current;
        {
            // Without the blocker setChecked() would fire toggled, and selectInput() would ask the
            // editor to choose the input it has just reported as chosen.
            QSignalBlocker const blocker(m_selectAction);
            m_selectAction->setChecked(current);
        }
        // The HDR notification is shown for the current input only, so gaining or losing that
        // place raises or clears it.
        updateHdrBlackoutNotification();
    }
    VideoInputProperties const* const properties = m_presetEditor.getVideoInputProperties(m_key);
    // Without properties for this key the settings keep their last values; the selection above has
    // been updated all the same.
    if (!properties)
        return;
    // The order must match the property ids and the setter table in setValue(), as the loop below
    // pairs them by index alone.
    qint16 const adjustments[videoInputAdjustmentCount] = {
        properties->brightness,  properties->contrast,     properties->hue,          properties->saturation,
        properties->redShadow,   properties->greenShadow,  properties->blueShadow,   properties->redHighlight,
        properties->greenHighlight, properties->blueHighlight,
    };
    for (int i = 0; i < videoInputAdjustmentCount; ++i) {
        if (m_adjustments[i] == adjustments[i])
            continue;
        m_adjustments[i] = adjustments[i];
        emitValueChanged(videoInputFirstAdjustment + i);
    }
    if (isHdmi()) {
        // The read flag makes the first pass signal even a setting of 0, because value() turns
        // from empty to an actual setting.
        if (!m_hdmiColourFormatRead || m_hdmiColourFormatSetting != properties->colourFormat) {
            m_hdmiColourFormatSetting = properties->colourFormat;
            m_hdmiColourFormatRead = true;
            emitValueChanged(HdmiColourFormatSettingProperty);
        }
        if (!m_hdmiQuantisationRangeRead || m_hdmiQuantisationRangeSetting != properties->quantisationRange) {
            m_hdmiQuantisationRangeSetting = properties->quantisationRange;
            m_hdmiQuantisationRangeRead = true;
            emitValueChanged(HdmiQuantisationRangeSettingProperty);
        }
    } else if (m_key.type == VideoInputType::Dvi && m_dviColourSpace != properties->colourFormat) {
        // DVI inputs keep their colour space in the colour-format byte.
        m_dviColourSpace = properties->colourFormat;
        // The cache starts at -1, which no byte can equal, so the first read always signals.
        emitValueChanged(DviColourSpaceProperty);
    }
    HdrSettings const& hdr = properties->hdrSettings;
    if (hdr.hdrFormat != m_hdrFormatSetting) {
        m_hdrFormatSetting = hdr.hdrFormat;
        emitValueChanged(HdrFormatSettingProperty);
        // The format setting is one input of the HDR notification, and it has to be stored before
        // the notification is worked out.
        updateHdrBlackoutNotification();
    }
    if (hdr.pq.maxCllOverrideEnabled != m_pqMaxCllOverrideEnabled) {
        m_pqMaxCllOverrideEnabled = hdr.pq.maxCllOverrideEnabled;
        emitValueChanged(PqMaxCllOverrideEnabledProperty);
    }
    if (hdr.pq.maxCllOverride != m_pqMaxCllOverride) {
        m_pqMaxCllOverride = hdr.pq.maxCllOverride;
        emitValueChanged(PqMaxCllOverrideProperty);
    }
    // The gain is compared exactly: it is a stored setting, not a measurement, so any difference
    // is a change.
    if (hdr.pq.gain != m_pqGain) {
        m_pqGain = hdr.pq.gain;
        emitValueChanged(PqGainProperty);
    }
    if (hdr.pq.autoBrighten != m_pqAutoBrighten) {
        m_pqAutoBrighten = hdr.pq.autoBrighten;
        emitValueChanged(PqAutoBrightenProperty);
    }
}

void VideoInputPropertyModel::selectInput(bool on)
{
    if (on) {
        // Choosing the source updates nothing here directly: the current-input flag and the check
        // mark follow when refresh() finds this key to be the editor's current one. Switching off
        // an input that is not current needs no action.
        m_presetEditor.setInputSource(m_key);
    } else if (m_currentInput) {
        // The current input cannot be switched off, only another chosen: the
        // action stays checked while this input is the source.
        QSignalBlocker const blocker(m_selectAction);
        m_selectAction->setChecked(true);
    }
}

void VideoInputPropertyModel::resetToDefaults()
{
    // The caches are left alone; the default values arrive through refresh() once the editor
    // reports the change.
    m_presetEditor.resetVideoInputToDefaults(m_key);
}

void VideoInputPropertyModel::refreshCanvasProperties(CanvasProperties const& properties)
{
    QSize const size = properties.capacity.size;
    if (size != m_canvasSize) {
        m_canvasSize = size;
        // The size itself is not a property of this model; it only decides the larger-than-canvas
        // flag, so flags are signalled and no value.
        emitFlagsChanged(ResolutionProperty);
    }
    FrameRate const& rate = properties.capacity.frameRate;
    // A fractional rate is the nominal one times 1000/1001: 60 becomes about 59.94 and 30 about
    // 29.97.
    double const upper = rate.fractional ? rate.rate * 1000.0 / 1001.0 : rate.rate;
    if (upper != m_upperFrameRate) {
        m_upperFrameRate = upper;
        emitValueChanged(FrameRateOutOfRangeProperty);
    }
}

void VideoInputPropertyModel::refreshEditPreset(Preset const& preset)
{
    GraviskPreset const* const gravisk = preset.graviskPreset();
    // A preset without a Gravisk part, or without an entry for this input below, leaves the
    // targets and the override as they were.
    if (!gravisk)
        return;
    std::optional<Gravisk::InputProperties> const input = gravisk->getInputProperties(m_key);
    if (!input)
        return;
    if (!(input->targets == m_targets)) {
        m_targets = input->targets;
        emitValueChanged(TargetsTypeProperty);
    }
    if (input->inputOverridesTargets != m_infoFramesOverride) {
        m_infoFramesOverride = input->inputOverridesTargets;
        emitValueChanged(InfoFramesOverrideProperty);
        // The override decides whether the targets choice can be edited, so that property's flags
        // change along with it.
        emitFlagsChanged(TargetsTypeProperty);
    }
}

void VideoInputPropertyModel::refreshVideoProperties(VideoProperties const& properties)
{
    // Either low-latency mode counts. Going from one to the other leaves the result true and
    // signals nothing.
    bool const lowLatency = properties.lowLatencyEnabled || properties.ultraLowLatencyEnabled;
    if (lowLatency == m_lowLatency)
        return;
    m_lowLatency = lowLatency;
    // The mode can turn an interlaced input into a deinterlacing error on platforms that bypass
    // the deinterlacer, which changes both the status text and its error flag.
    emitValueChanged(StatusProperty);
    emitFlagsChanged(StatusProperty);
}

void VideoInputPropertyModel::refreshVideoTimingState(VideoTimingState const& state)
{
    double const rate = state.frameRate(m_key);
    if (rate == m_frameRate)
        return;
    m_frameRate = rate;
    emitValueChanged(FrameRateProperty);
    emitValueChanged(FrameRateOutOfRangeProperty);
    // The label ends in the rate, so it goes stale with it.
    emitValueChanged(LabelProperty);
}

void VideoInputPropertyModel::refreshVideoInputState(VideoInputState const& state)
{
    DetectedState& detected = *m_detected;
    // The ids are gathered in sets and signalled at the end. A property touched by several changes
    // is signalled once, as the resolution is when lock and size change together, and listeners
    // find the whole report stored when they ask for values.
    std::set<int> values;
    std::set<int> flagIds;
    bool unstableUpdate = false;
    bool blackoutUpdate = false;
    bool summaryNeeded = false;

    if (state.isLocked() != detected.locked) {
        detected.locked = state.isLocked();
        // These are the properties whose answers depend on the lock, so they change even when the
        // reported numbers stay the same.
        values.insert({LockedProperty, ResolutionProperty, ResolutionTextProperty, FrameRateProperty,
                       SdiStandardProperty, HdmiColourFormatProperty, BitsPerComponentProperty,
                       HdmiQuantisationRangeProperty, StatusProperty, HdrSummaryProperty, ThumbnailProperty,
                       HistogramProperty});
        flagIds.insert({ResolutionProperty, StatusProperty});
        unstableUpdate = true;
    }
    if (state.resolution != detected.resolution) {
        detected.resolution = state.resolution;
        values.insert({ResolutionProperty, ResolutionTextProperty});
        flagIds.insert(ResolutionProperty);
    }
    if (state.scanMode != detected.scanType) {
        detected.scanType = state.scanMode;
        // An interlaced signal may be one the platform cannot deinterlace, and in that case the
        // image and the histogram are withheld and the status text changes.
        values.insert({ScanTypeProperty, ResolutionTextProperty, StatusProperty, ThumbnailProperty, HistogramProperty});
        flagIds.insert(StatusProperty);
    }
    // The text follows both the size and the scan form.
    detected.resolutionText = VideoInputState::resolutionString(state);
    if (state.dualLinkStatus != detected.dualLinkStatus) {
        detected.dualLinkStatus = state.dualLinkStatus;
        values.insert({DualLinkStatusProperty, StatusProperty, ThumbnailProperty, HistogramProperty});
        flagIds.insert(StatusProperty);
    }
    if (state.sdiProperties.standard != detected.sdiStandard) {
        detected.sdiStandard = state.sdiProperties.standard;
        values.insert(SdiStandardProperty);
    }
    HdmiProperties const& hdmi = state.hdmiProperties();
    if (hdmi.colourFormat != detected.hdmiColourFormat) {
        detected.hdmiColourFormat = hdmi.colourFormat;
        values.insert({HdmiColourFormatProperty, BitsPerComponentProperty});
    }
    if (hdmi.unstable != detected.timingUnstable) {
        detected.timingUnstable = hdmi.unstable;
        // Stability shows as a flag on the resolution and as a notification, so no value is marked
        // as changed.
        flagIds.insert(ResolutionProperty);
        unstableUpdate = true;
    }
    if (hdmi.colourDepth != detected.hdmiColourDepth) {
        detected.hdmiColourDepth = hdmi.colourDepth;
        values.insert(BitsPerComponentProperty);
    }
    if (hdmi.quantisationRange != detected.hdmiQuantisationRange) {
        detected.hdmiQuantisationRange = hdmi.quantisationRange;
        values.insert(HdmiQuantisationRangeProperty);
    }
    HdrProperties const& hdr = state.hdrProperties();
    if (hdr.hdrFormat != detected.hdr.hdrFormat) {
        detected.hdr.hdrFormat = hdr.hdrFormat;
        values.insert(DetectedHdrFormatProperty);
        // When the HDR setting is FromInput the detected format decides whether the video is HDR,
        // so the notification depends on it.
        blackoutUpdate = true;
        summaryNeeded = true;
    }
    if (hdr.minDisplayMasteringLuminance != detected.hdr.minDisplayMasteringLuminance) {
        detected.hdr.minDisplayMasteringLuminance = hdr.minDisplayMasteringLuminance;
        values.insert(MinMasteringLuminanceProperty);
    }
    if (hdr.maxDisplayMasteringLuminance != detected.hdr.maxDisplayMasteringLuminance) {
        detected.hdr.maxDisplayMasteringLuminance = hdr.maxDisplayMasteringLuminance;
        values.insert(MaxMasteringLuminanceProperty);
    }
    if (hdr.maxContentLightLevel != detected.hdr.maxContentLightLevel) {
        detected.hdr.maxContentLightLevel = hdr.maxContentLightLevel;
        values.insert(MaxContentLightLevelProperty);
        // The light level is written into the HDR summary, unlike the mastering luminances, so it
        // asks for a new one.
        summaryNeeded = true;
    }
    if (hdr.maxFrameAverageLightLevel != detected.hdr.maxFrameAverageLightLevel) {
        detected.hdr.maxFrameAverageLightLevel = hdr.maxFrameAverageLightLevel;
        values.insert(MaxFrameAverageLightLevelProperty);
    }
    // Pointers into the cache let the loop update four separate fields; the order follows the ids
    // from RedPrimaryProperty on.
    QPointF* const cachedPoints[] = {&detected.hdr.redPrimary, &detected.hdr.greenPrimary, &detected.hdr.bluePrimary,
                                     &detected.hdr.whitePoint};
    QPointF const newPoints[] = {hdr.redPrimary, hdr.greenPrimary, hdr.bluePrimary, hdr.whitePoint};
    bool pointsChanged = false;
    for (int i = 0; i < 4; ++i) {
        // The tolerance keeps rounding noise in the coordinates from being signalled as a change.
        if (videoInputPointEqual(*cachedPoints[i], newPoints[i]))
            continue;
        *cachedPoints[i] = newPoints[i];
        values.insert(RedPrimaryProperty + i);
        pointsChanged = true;
    }
    // The standard follows from the points alone, so it is worked out again only when one moved,
    // and from the cached points, which by now all hold the new report.
    if (pointsChanged) {
        ColourSpacePrimaries const primaries{detected.hdr.redPrimary, detected.hdr.greenPrimary,
                                             detected.hdr.bluePrimary};
        QPointF const& d65 = getWhiteTargetD65();
        // The primaries name a standard only together with a D65 white point. Rec709 primaries
        // with another white are classed as Custom.
        quint8 const standard = videoInputPointEqual(detected.hdr.whitePoint, d65)
                                    ? quint8(primaries.getStandard())
                                    : quint8(ColourSpaceStandard::Custom);
        if (standard != m_colourStandard) {
            m_colourStandard = standard;
            // With the info-frame override on, the targets answered by value() come from this
            // standard, so they are signalled with it.
            values.insert({DetectedColourStandardProperty, TargetsTypeProperty});
            summaryNeeded = true;
        }
    }
    if (state.signalLevelA != detected.levelA) {
        detected.levelA = state.signalLevelA;
        values.insert(SignalLevelAProperty);
    }
    if (state.signalLevelB != detected.levelB) {
        detected.levelB = state.signalLevelB;
        values.insert(SignalLevelBProperty);
    }
    // From here on the caches are complete. The notifications and the summary read them, so moving
    // these calls further up would have them work on half of the old report.
    if (unstableUpdate)
        updateUnstableSourceNotification();
    if (blackoutUpdate)
        updateHdrBlackoutNotification();
    // The summary is rebuilt only when one of its parts changed, and signalled only when the text
    // came out different.
    if (summaryNeeded && refreshHdrSummary())
        values.insert(HdrSummaryProperty);
    // The label joins the name with the status or the resolution and rate.
    if (!values.empty())
        values.insert(LabelProperty);
    for (int id : values)
        emitValueChanged(id);
    // Flags go out after the values, and a report that changes flags alone does not signal the
    // label.
    for (int id : flagIds)
        emitFlagsChanged(id);
}

bool VideoInputPropertyModel::refreshHdrSummary()
{
    // Needs the detected format, the light level and m_colourStandard to be up to date. An HDR
    // input with a light level of 1000 gives three parts joined by commas: the format, the colour
    // standard and "1000 Nits".
    QString summary;
    HdrFormat const format = HdrFormat(m_detected->hdr.hdrFormat);
    if (format == HdrFormat::Sdr) {
        summary = tr("Standard Dynamic Range");
    } else if (m_detected->hdr.hdrFormat == 0) {
        summary = tr("Unknown");
    } else {
        QStringList parts;
        parts << tr("HDR") + QStringLiteral(" (") + VideoCommon::hdrFormatToString(format) + QLatin1Char(')');
        parts << Halcyte::toString(ColourSpaceStandard(m_colourStandard));
        // Zero means that the source gave no light level, and the summary then ends with the
        // colour standard.
        if (m_detected->hdr.maxContentLightLevel != 0)
            parts << QString::number(m_detected->hdr.maxContentLightLevel) + QStringLiteral(" Nits");
        summary = parts.join(QStringLiteral(", "));
    }
    // The return value tells the caller whether to signal; this method emits nothing itself.
    if (summary == m_hdrSummary)
        return false;
    m_hdrSummary = summary;
    return true;
}

void VideoInputPropertyModel::updateUnstableSourceNotification()
{
    if (!m_detected->timingUnstable) {
        NotificationController::clear(m_unstableNotificationId);
        // A later raise is announced again, even after the user dismissed this one.
        NotificationController::ignore(m_unstableNotificationId, false);
        return;
    }
    // Asked before notify(), so that it tells a new notification from one being renewed. Only a
    // new one is logged; otherwise repeated reports would fill the log.
    bool const raised = NotificationController::exists(m_unstableNotificationId);
    Notification notification;
    notification.type = Notification::Error;
    notification.text = [] { return videoInputTranslate("HDMI source timing is unstable"); };
    notification.tooltip = [] {
        return videoInputIndentedLines({
            videoInputTranslate(
                "All video signals should have the same number of pixels on each line to produce"),
            videoInputTranslate(
                "a rectangular frame of video, but the current video source is sometimes transmitting"),
            videoInputTranslate(
                "the wrong number of pixels on one or more lines. Please reconfigure the source or"),
            videoInputTranslate("use a different source to ensure the video timing is stable."),
        });
    };
    // The same id is used each time, so this input has one such notification rather than a growing
    // number.
    NotificationController::notify(notification, m_unstableNotificationId);
    if (!raised)
        Logging::_gLog(videoInputPropertyWarningLevel, notification.text());
}

void VideoInputPropertyModel::updateHdrBlackoutNotification()
{
    Archive::ConstObjectPtr<PanelOutputState> outputState;
    // The constructor gets here through reset(), when a project need not be open, and an exception
    // let through would make the construction fail.
    try {
        outputState = Archive::ConstObjectPtr<PanelOutputState>(Archive::get(Halcyte::panelOutputStateTag));
    } catch (Archive::archive_exception const&) {
        // No project database is open: there is nothing to tell.
        return;
    }
    // Without a panel state there is nothing to judge by, and a notification already shown stays
    // as it is.
    if (!outputState)
        return;
    // An explicit HDR setting counts whatever the source sends; FromInput leaves the decision to
    // the detected format. With an explicit SDR setting an HDR source raises nothing.
    bool const hdrVideo = VideoCommon::isHdrFormat(HdrFormat(m_hdrFormatSetting))
                          || (m_hdrFormatSetting == quint8(HdrFormat::FromInput)
                              && VideoCommon::isHdrFormat(HdrFormat(m_detected->hdr.hdrFormat)));
    // All three must hold for the notification to stand: HDR video, a panel that cannot show it,
    // and this input as the current source. Losing any one clears it and lifts the user's
    // dismissal, so the next case is announced again.
    if (!hdrVideo || outputState->hdrUnsupported() == 0 || !m_currentInput) {
        NotificationController::clear(m_hdrBlackoutNotificationId);
        NotificationController::ignore(m_hdrBlackoutNotificationId, false);
        return;
    }
    bool const raised = NotificationController::exists(m_hdrBlackoutNotificationId);
    Notification notification;
    notification.type = Notification::Error;
    notification.text = [] {
        return videoInputTranslate("Some online panels do not support HDR video. Video will not be displayed.");
    };
    notification.tooltip = [] {
        return videoInputTranslate("HDR video is only supported on panels running firmware version 3.0 that have Gravisk");
    };
    NotificationController::notify(notification, m_hdrBlackoutNotificationId);
    // Logged on the first raise only, as with the unstable timing.
    if (!raised)
        Logging::_gLog(videoInputPropertyWarningLevel, notification.text());
}

bool VideoInputPropertyModel::isHdmi() const
{
    return m_key.type == VideoInputType::Hdmi;
}

bool VideoInputPropertyModel::isLocked() const
{
    return m_detected->locked;
}

bool VideoInputPropertyModel::isInterlaced() const
{
    return m_detected->scanType == videoInputInterlaced;
}

bool VideoInputPropertyModel::hasDeinterlacingError() const
{
    // An interlaced input fails in two cases: the platform has no deinterlacer, or it has one that
    // is bypassed while a low-latency mode is on. Leaving low latency cures the second case but
    // not the first.
    return isInterlaced() && (!m_hasDeinterlacer || (m_deinterlacerBypassedInLowLatency && m_lowLatency));
}

QString VideoInputPropertyModel::statusText() const
{
    if (!isLocked())
        return textForDualLinkStatus(m_detected->dualLinkStatus);
    if (!isInterlaced())
        return tr("Signal locked");
    // The two cases of hasDeinterlacingError() in the same order, each with its own text; a
    // condition added there needs a text here, or the error would read "Signal locked".
    if (!m_hasDeinterlacer)
        return tr("No deinterlacer");
    if (m_deinterlacerBypassedInLowLatency && m_lowLatency)
        return tr("Deinterlacer disabled");
    return tr("Signal locked");
}

QString VideoInputPropertyModel::label() const
{
    QString const separator = QStringLiteral(" - ");
    // Errors are tested first, so a locked input that cannot be deinterlaced shows its error
    // instead of its resolution.
    if ((!isLocked() && m_detected->dualLinkStatus != 0) || hasDeinterlacingError())
        return name() + separator + statusText();
    if (!isLocked())
        return name() + separator + tr("No signal");
    QString text = name() + separator + m_detected->resolutionText;
    // The rate is added only when known and is rounded to two places: 59.94006 reads "59.94Hz".
    if (m_frameRate != -1.0)
        text += QLatin1Char(' ') + QString::number(m_frameRate, 'f', 2) + QStringLiteral("Hz");
    return text;
}

bool VideoInputPropertyModel::frameRateOutOfRange() const
{
    // The 0.5 above the upper limit allows for the gap between fractional and whole rates: a
    // canvas at 59.94 accepts up to 60.44, so a 60 Hz input passes and a 75 Hz one does not. The
    // lower limit has no such margin, and an unknown rate is not out of range.
    return m_frameRate != -1.0 && (m_frameRate < m_minimumFrameRate || m_frameRate > m_upperFrameRate + 0.5);
}
