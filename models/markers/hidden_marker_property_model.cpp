/*
 * Holds what the global and the override model share: flags, actions, the image dialog and the
 * field-by-field reading, comparing and copying of a record. New video properties enter through
 * onProjectOpened() or onVideoPropertiesChange() and go to the virtual refreshVideoProperties(),
 * whose base part updates the frame count and the shutter rule before a subclass turns to its own
 * values. Subclasses walk refreshOrder() and use sameField() to decide what to announce. Choosing
 * or clearing an image ends in the virtual setValue(), so the subclass decides which record is
 * edited.
 */
#include "hidden_marker_property_model.h"

#include "hidden_marker_meta_types.h"

#include <models/prompts/user_prompts.h>
#include <models/prompts/window_work.h>

#include <appengine/files/file_picker.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/hardware/led_colour.h>
#include <halcyte_objects/video/hidden_marker_parameters.h>
#include <halcyte_objects/video/video_properties.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/dpi.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>

#include <cmath>
#include <utility>

namespace HiddenMarkerFields {

// NaN equals nothing, not even another NaN, so a field that holds it counts as changed on each
// refresh, and two groups that both hold it count as different.
bool sameDouble(double a, double b)
{
    return !std::isnan(a) && !std::isnan(b) && a == b;
}

bool sameBits(bitvector const& a, bitvector const& b)
{
    // Sets of different lengths are different even when the same bits are set.
    return a.size() == b.size() && a == b;
}

// The controls of the marker set a per-colour property belongs to.
HiddenMarkerParameters::CommonControls const& doroVavuvid(HiddenMarkerParameters const& record, int propertyId)
{
    // Ids from 9 on run in groups of three, one id per colour: 17 gives (17 - 9) % 3 = 2, the
    // third set of controls. Callers check for 9 to 26 first; an id of 8 would give -1, which
    // becomes a huge index as std::size_t.
    return record.doroVavuvidColourControls[std::size_t((propertyId - 9) % 3)];
}
HiddenMarkerParameters::CommonControls& doroVavuvid(HiddenMarkerParameters& record, int propertyId)
{
    return record.doroVavuvidColourControls[std::size_t((propertyId - 9) % 3)];
}

// Registers the value types under their names, so that Qt can find them by name, as queued
// connections do. The result is always true and exists only to initialise a static.
bool registerTypes()
{
    qRegisterMetaType<HiddenMarker::MarkersMode>("HiddenMarker::MarkersMode");
    qRegisterMetaType<Gorvik::ScaleMode>("Gorvik::ScaleMode");
    qRegisterMetaType<CustomMarkersImage>("CustomMarkersImage");
    qRegisterMetaType<bitvector>("bitvector");
    return true;
}

QString defaultChooseFile(QWidget* parent)
{
    return FilePicker::browseForBackgroundImage(parent, nullptr);
}

// The prompts open over the window they choose, the one passed in.
bool defaultAskImageSize(QWidget*)
{
    UserPrompts::Prompt prompt;
    prompt.title = HiddenMarkerPropertyModel::tr("Image size warning");
    prompt.picture = UserPrompts::Picture::Warning;
    prompt.text = HiddenMarkerPropertyModel::tr("Selected image is larger than the current canvas size.");
    prompt.informativeText = HiddenMarkerPropertyModel::tr("Would you like to proceed?");
    prompt.buttons = UserPrompts::Ok | UserPrompts::Cancel;
    // Only Ok means yes; any other answer leaves the image out.
    return UserPrompts::current().ask(prompt) == UserPrompts::Ok;
}

} // namespace HiddenMarkerFields

HiddenMarkerPropertyModel::HiddenMarkerPropertyModel(QObject* parent)
    : AbstractPropertyModel(parent)
    , m_resetAction(new QAction(this))
    , m_browseAction(new QAction(this))
    , m_clearAction(new QAction(this))
    , m_fileChooser(&HiddenMarkerFields::defaultChooseFile)
    , m_imageSizeQuestion(&HiddenMarkerFields::defaultAskImageSize)
{
    // A function-local static is initialised once, so the types are registered when the first
    // model is built and not again for later ones.
    static bool const registered = HiddenMarkerFields::registerTypes();
    static_cast<void>(registered);
    setupActions();
    retranslate();
}

HiddenMarkerPropertyModel::~HiddenMarkerPropertyModel() = default;

void HiddenMarkerPropertyModel::setupActions()
{
    m_resetAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/reset_to_defaults_16x16.png")}));
    // The virtual call is made when the action fires, not here in the constructor, so it reaches
    // the subclass and resets either the global record or the overrides.
    connect(m_resetAction, &QAction::triggered, this, [this] { onResetToDefaultsTrigger(); });
    connect(m_browseAction, &QAction::triggered, this, &HiddenMarkerPropertyModel::browseForFile);
    m_clearAction->setEnabled(false);
    connect(m_clearAction, &QAction::triggered, this, &HiddenMarkerPropertyModel::clearCustomMarkersFile);
}

QString HiddenMarkerPropertyModel::name() const
{
    return tr("Hidden Markers");
}

// The frame count and the image are marked as read-only displays on top of the usual flags. The
// closed-shutter property loses Editable while the shutter rule is unmet, in step with value(),
// which then reads false.
AbstractPropertyModel::Flags HiddenMarkerPropertyModel::flags(int propertyId) const
{
    Flags const shown(Editable | Visible);
    switch (propertyId) {
    case FrameCountProperty:
    case CustomImageProperty:
        return shown | Flag(ReadOnlyDisplay);
    case ClosedShutterMarkersProperty:
        return m_shutterRuleMet ? shown : Flags(Visible);
    default:
        return shown;
    }
}

QAction* HiddenMarkerPropertyModel::action(int propertyId) const
{
    switch (propertyId) {
    case ResetAction:
        return m_resetAction;
    case BrowseAction:
        return m_browseAction;
    case ClearAction:
        return m_clearAction;
    default:
        return nullptr;
    }
}

// Sets texts only and leaves icon, connections and enabled state alone, so it can run again after
// a language change.
void HiddenMarkerPropertyModel::retranslate()
{
    m_resetAction->setText(tr("Reset To Defaults"));
    m_browseAction->setText(tr("Browse"));
    m_browseAction->setToolTip(tr("Browse for an image"));
    m_browseAction->setStatusTip(tr("Browse for an image"));
    m_clearAction->setText(tr("Clear"));
    m_clearAction->setToolTip(tr("Clear image file"));
    m_clearAction->setStatusTip(tr("Clear image file"));
}

// The colours repeat in the same order in each group of three, so the remainder of the offset is
// the colour: offset 7 gives 7 % 3 = 1. The + 2 takes in all three ids of the last group.
Colour HiddenMarkerPropertyModel::colourFromProperty(int property)
{
    if (property >= DoroVavuvidEnabledProperty && property <= CustomColourGainProperty + 2)
        return Colour((property - DoroVavuvidEnabledProperty) % 3);
    // The answer for a property without a colour. It lies outside channels 0 to 2, so
    // colourControlToProperty() turns it into -1.
    return Colour(6);
}

// The reverse of colourFromProperty(). The base must be the first id of a group: 15 with channel 2
// gives 17, but 16 is refused because (16 - 9) % 3 is 1. A wrong base or channel gives -1.
int HiddenMarkerPropertyModel::colourControlToProperty(int baseProperty, Colour colour)
{
    bool const groupStart = baseProperty >= DoroVavuvidEnabledProperty && baseProperty <= CustomColourGainProperty
                            && (baseProperty - DoroVavuvidEnabledProperty) % 3 == 0;
    int const channel = int(colour);
    if (!groupStart || channel < 0 || channel > 2)
        return -1;
    return baseProperty + channel;
}

void HiddenMarkerPropertyModel::onProjectOpened()
{
    Archive::ConstObjectPtr<VideoProperties> const properties(Archive::get(Halcyte::videoPropertiesTag));
    // Without video properties the model keeps what it shows.
    if (properties)
        refreshVideoProperties(*properties);
}

void HiddenMarkerPropertyModel::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    // The cast also filters: a signal whose new object is of another type, or is null, changes
    // nothing.
    if (auto const* properties = dynamic_cast<VideoProperties const*>(signal.newObject.object()))
        refreshVideoProperties(*properties);
}

// With an empty function, browsing ends as if no file had been picked.
void HiddenMarkerPropertyModel::setFileChooser(FileChooser chooser)
{
    m_fileChooser = std::move(chooser);
}

// With an empty function, an image larger than the canvas is dropped without a question.
void HiddenMarkerPropertyModel::setImageSizeQuestion(ImageSizeQuestion question)
{
    m_imageSizeQuestion = std::move(question);
}

// Takes an image from file to setValue(): pick a path, read and decode it, report errors, ask
// about the size, then make the edit. Each way out before setValue() leaves the record as it was.
void HiddenMarkerPropertyModel::browseForFile()
{
    UserPrompts& prompts = UserPrompts::current();
    QString const path = m_fileChooser ? m_fileChooser(prompts.dialogParent()) : QString();
    if (path.isEmpty())
        return;
    QFileInfo const info(path);
    // Read and decoded on a worker while the window draws and offers
    // Cancel; the worker touches only the path and what it read, of this
    // frame.
    bool opened = false;
    QByteArray bytes;
    Gorvik::BoundedImage read;
    // The window ran its events meanwhile: a disconnection may have replaced
    // the platform's configuration, and this model with it.
    QPointer<HiddenMarkerPropertyModel> const alive(this);
    WindowWork::current().run(tr("Reading the markers image"), [&](ProgressHandler& progress) {
        QFile file(path);
        opened = file.open(QIODevice::ReadOnly);
        if (!opened)
            return;
        // The file's own bytes go into the edit; the decoded image serves only to check that it
        // can be read and how large it is.
        bytes = file.readAll();
        read = Gorvik::readBoundedImage(bytes, info.suffix().toLatin1(), Gorvik::maximumImageSide,
                                        Gorvik::ImageDepth::EightBits, [&progress] { return progress.isCancelled(); });
    });
    // Has to come before anything that uses a member, since the QPointer is null once the model
    // has been destroyed. A cancelled read ends here without a message.
    if (!alive || read.cancelled)
        return;
    if (!opened) {
        prompts.critical(tr("Load error"), tr("Can't open image at location \"%1\"").arg(path));
        return;
    }
    QImage const& image = read.image;
    // The file did open, so a null image means that the data is no image or that the reader
    // refused it; the two get different messages.
    if (image.isNull()) {
        prompts.critical(tr("Load error"), read.notAnImage
                                               ? tr("Invalid image data at location \"%1\"").arg(path)
                                               : Gorvik::boundedImageRefusalText(path, read.refusal));
        return;
    }
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    if (canvas) {
        QSize const canvasSize = canvas->capacity.size;
        // One side is enough: an image of 1000 x 1200 is larger than a canvas of 1920 x 1080
        // because of its height. Without canvas properties the question is skipped.
        bool const larger = image.width() > canvasSize.width() || image.height() > canvasSize.height();
        if (larger && !(m_imageSizeQuestion && m_imageSizeQuestion(prompts.dialogParent())))
            return;
    }
    // Only the file name is kept, without its folder.
    setValue(CustomImageProperty, QVariant::fromValue(CustomMarkersImage{info.fileName(), bytes}));
    m_clearAction->setEnabled(true);
}

void HiddenMarkerPropertyModel::clearCustomMarkersFile()
{
    // An empty image takes the same path as a chosen one, so clearing is an edit like any other.
    setValue(CustomImageProperty, QVariant::fromValue(CustomMarkersImage{}));
    m_clearAction->setEnabled(false);
}

void HiddenMarkerPropertyModel::refreshVideoProperties(VideoProperties const& properties)
{
    unsigned int const frameCount = properties.frameRateMultiplicationFactor;
    if (frameCount != m_frameCount) {
        m_frameCount = frameCount;
        emitValueChanged(FrameCountProperty);
    }
    BlinkwardSettings const& shutter = properties.cameraSettings().blinkwardSettings;
    // All three conditions are needed: the viewer is the camera, a shutter mode is set and a
    // particular sensor type is chosen.
    bool const ruleMet = shutter.viewer == BlinkwardSettings::Camera && shutter.mode != BlinkwardSettings::None
                         && shutter.sensorType != BlinkwardSettings::AnySensor;
    // The rule decides both what the closed-shutter property reads and whether it can be edited,
    // so a change announces value and flags. The member is set first, so listeners that ask back
    // get the new state.
    if (ruleMet != m_shutterRuleMet) {
        m_shutterRuleMet = ruleMet;
        emitValueChanged(ClosedShutterMarkersProperty);
        emitFlagsChanged(ClosedShutterMarkersProperty);
    }
}

// Gives a field as the type the views expect: sizes and gains as int, seeds as unsigned short. The
// closed-shutter flag comes out raw here; the subclasses apply the shutter rule in value().
QVariant HiddenMarkerPropertyModel::recordValue(HiddenMarkerParameters const& record, int propertyId)
{
    using HiddenMarkerFields::doroVavuvid;
    // Ids 9 to 26 are six fields of three colours each. The quotient picks the field and the
    // remainder the colour: 16 gives 7 / 3 = 2, the marker size, and 7 % 3 = 1, the second colour.
    if (propertyId >= 9 && propertyId <= 26) {
        auto const& controls = doroVavuvid(record, propertyId);
        switch ((propertyId - 9) / 3) {
        case 0:
            return controls.enabled;
        case 1:
            return controls.trackerDistance;
        case 2:
            return int(controls.markerSize);
        case 3:
            return int(controls.markerGain);
        case 4:
            return QVariant::fromValue<unsigned short>(controls.markerSeed);
        // Only quotient 5 is left, ids 24 to 26. This gain lives in the custom colour array, not
        // in the controls fetched above.
        default:
            return int(record.customMarkerColourControls[std::size_t((propertyId - 9) % 3)].markerGain);
        }
    }
    switch (propertyId) {
    case MarkersModeProperty:
        return QVariant::fromValue(record.markersMode);
    case ControlsEnabledProperty:
        return record.controlsEnabled;
    case OutputFramesProperty:
        return QVariant::fromValue(record.outputFrames);
    case BackgroundGainProperty:
        return int(record.backgroundGain);
    case BlackoutHidesMarkersProperty:
        return record.blackoutHidesMarkers;
    case ClosedShutterMarkersProperty:
        return record.closedShutterMarkers;
    case CustomImageProperty:
        // A plain string with the name. The global model answers this property itself with a
        // CustomMarkersImage, while the override model passes the string on.
        return record.image.fileName;
    case ScalingModeProperty:
        return QVariant::fromValue(record.scalingMode);
    case RedSpyTrackerDistanceProperty:
        return record.redSpyControls.trackerDistance;
    case RedSpyMarkerSizeProperty:
        return int(record.redSpyControls.markerSize);
    case RedSpyMarkerGainProperty:
        return int(record.redSpyControls.markerGain);
    case RedSpyMarkerSeedProperty:
        return QVariant::fromValue<unsigned short>(record.redSpyControls.markerSeed);
    default:
        return QVariant();
    }
}

// Decides what is announced, so it has to cover the same ids as recordValue() and copyField(). A
// new property needs a case in all three and a place in refreshOrder().
bool HiddenMarkerPropertyModel::sameField(HiddenMarkerParameters const& a, HiddenMarkerParameters const& b,
                                          int propertyId)
{
    using HiddenMarkerFields::doroVavuvid;
    using HiddenMarkerFields::sameDouble;
    if (propertyId >= 9 && propertyId <= 26) {
        auto const& x = doroVavuvid(a, propertyId);
        auto const& y = doroVavuvid(b, propertyId);
        std::size_t const channel = std::size_t((propertyId - 9) % 3);
        switch ((propertyId - 9) / 3) {
        case 0:
            return x.enabled == y.enabled;
        case 1:
            return sameDouble(x.trackerDistance, y.trackerDistance);
        case 2:
            return x.markerSize == y.markerSize;
        case 3:
            return x.markerGain == y.markerGain;
        case 4:
            return x.markerSeed == y.markerSeed;
        default:
            return a.customMarkerColourControls[channel] == b.customMarkerColourControls[channel];
        }
    }
    switch (propertyId) {
    case MarkersModeProperty:
        return a.markersMode == b.markersMode;
    case ControlsEnabledProperty:
        return a.controlsEnabled == b.controlsEnabled;
    case OutputFramesProperty:
        return HiddenMarkerFields::sameBits(a.outputFrames, b.outputFrames);
    case BackgroundGainProperty:
        return a.backgroundGain == b.backgroundGain;
    case BlackoutHidesMarkersProperty:
        return a.blackoutHidesMarkers == b.blackoutHidesMarkers;
    case ClosedShutterMarkersProperty:
        return a.closedShutterMarkers == b.closedShutterMarkers;
    case CustomImageProperty:
        // Compares names only, so new bytes under the same name count as no change.
        return a.image.fileName == b.image.fileName;
    case ScalingModeProperty:
        return a.scalingMode == b.scalingMode;
    case RedSpyTrackerDistanceProperty:
        return sameDouble(a.redSpyControls.trackerDistance, b.redSpyControls.trackerDistance);
    case RedSpyMarkerSizeProperty:
        return a.redSpyControls.markerSize == b.redSpyControls.markerSize;
    case RedSpyMarkerGainProperty:
        return a.redSpyControls.markerGain == b.redSpyControls.markerGain;
    case RedSpyMarkerSeedProperty:
        return a.redSpyControls.markerSeed == b.redSpyControls.markerSeed;
    default:
        // An unknown id counts as unchanged; a property without a case here would therefore not be
        // announced.
        return true;
    }
}

// Copies just what sameField() compares for the id, so that after the copy the two records agree
// on that property and the next refresh stays quiet, a NaN distance aside.
void HiddenMarkerPropertyModel::copyField(HiddenMarkerParameters& to, HiddenMarkerParameters const& from,
                                          int propertyId)
{
    using HiddenMarkerFields::doroVavuvid;
    if (propertyId >= 9 && propertyId <= 26) {
        auto& x = doroVavuvid(to, propertyId);
        auto const& y = doroVavuvid(from, propertyId);
        std::size_t const channel = std::size_t((propertyId - 9) % 3);
        switch ((propertyId - 9) / 3) {
        case 0:
            x.enabled = y.enabled;
            return;
        case 1:
            x.trackerDistance = y.trackerDistance;
            return;
        case 2:
            x.markerSize = y.markerSize;
            return;
        case 3:
            x.markerGain = y.markerGain;
            return;
        case 4:
            x.markerSeed = y.markerSeed;
            return;
        default:
            // The whole element is copied, as sameField() compares the whole element and not the
            // gain alone.
            to.customMarkerColourControls[channel] = from.customMarkerColourControls[channel];
            return;
        }
    }
    switch (propertyId) {
    case MarkersModeProperty:
        to.markersMode = from.markersMode;
        return;
    case ControlsEnabledProperty:
        to.controlsEnabled = from.controlsEnabled;
        return;
    case OutputFramesProperty:
        to.outputFrames = from.outputFrames;
        return;
    case BackgroundGainProperty:
        to.backgroundGain = from.backgroundGain;
        return;
    case BlackoutHidesMarkersProperty:
        to.blackoutHidesMarkers = from.blackoutHidesMarkers;
        return;
    case ClosedShutterMarkersProperty:
        to.closedShutterMarkers = from.closedShutterMarkers;
        return;
    case CustomImageProperty:
        // The bytes in the target stay as they were; only the name is followed.
        to.image.fileName = from.image.fileName;
        return;
    case ScalingModeProperty:
        to.scalingMode = from.scalingMode;
        return;
    case RedSpyTrackerDistanceProperty:
        to.redSpyControls.trackerDistance = from.redSpyControls.trackerDistance;
        return;
    case RedSpyMarkerSizeProperty:
        to.redSpyControls.markerSize = from.redSpyControls.markerSize;
        return;
    case RedSpyMarkerGainProperty:
        to.redSpyControls.markerGain = from.redSpyControls.markerGain;
        return;
    case RedSpyMarkerSeedProperty:
        to.redSpyControls.markerSeed = from.redSpyControls.markerSeed;
        return;
    default:
        return;
    }
}

// The order in which changes are announced, and the ids the override model merges. It holds each
// id from 0 to 30 once except 3, the frame count, which refreshVideoProperties() announces itself.
// After the general settings come the fields of one colour at a time: 9, 12, 15, 18, 21 and 24 are
// all of the first colour. Each id is also an index into the override model's 31 slots, so a
// higher id needs a larger array there.
std::array<int, 30> const& HiddenMarkerPropertyModel::refreshOrder()
{
    static std::array<int, 30> const order{0,  8,  7,  1,  2,  4,  5,  6,  9,  12, 15, 18, 21, 24, 10,
                                           13, 16, 19, 22, 25, 11, 14, 17, 20, 23, 26, 27, 28, 29, 30};
    return order;
}
