#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

#include <QString>

#include <array>
#include <functional>

class HiddenMarkerParameters;
class QAction;
class QWidget;
class VideoProperties;
enum class Colour : int;

namespace Archive {
class ObjectChangeSignal;
}

// The common part of the tracking-marker models: the hidden markers the
// processor draws into chosen output frames for a camera-tracking system.
// It holds the actions (reset, browse for a custom marker image, clear it),
// loads and checks the custom image, answers the read-only frame count and
// decides when the closed-shutter property may be edited: only while the
// shutter synchronisation has the camera as viewer, a mode and a known
// sensor type. The subclasses present the global record or the override
// records of the selected groups under the same property ids. GUI thread
// only.
class HiddenMarkerPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        MarkersModeProperty = 0,
        ControlsEnabledProperty = 1,
        OutputFramesProperty = 2,
        FrameCountProperty = 3,
        BackgroundGainProperty = 4,
        BlackoutHidesMarkersProperty = 5,
        ClosedShutterMarkersProperty = 6,
        CustomImageProperty = 7,
        ScalingModeProperty = 8,
        DoroVavuvidEnabledProperty = 9,
        DoroVavuvidTrackerDistanceProperty = 12,
        DoroVavuvidMarkerSizeProperty = 15,
        DoroVavuvidMarkerGainProperty = 18,
        DoroVavuvidMarkerSeedProperty = 21,
        CustomColourGainProperty = 24,
        RedSpyTrackerDistanceProperty = 27,
        RedSpyMarkerSizeProperty = 28,
        RedSpyMarkerGainProperty = 29,
        RedSpyMarkerSeedProperty = 30,
    };
    enum Action {
        ResetAction = 0,
        BrowseAction = 1,
        ClearAction = 2,
    };
    // Asks views to show the value without an editing control.
    static constexpr unsigned int ReadOnlyDisplay = 0x4;

    // The file to load, empty when the user chose none.
    using FileChooser = std::function<QString(QWidget* parent)>;
    // Whether to go on with an image larger than the canvas.
    using ImageSizeQuestion = std::function<bool(QWidget* parent)>;

    explicit HiddenMarkerPropertyModel(QObject* parent);
    ~HiddenMarkerPropertyModel() override;

    QString name() const override;
    Flags flags(int propertyId) const override;
    QAction* action(int propertyId) const override;
    void retranslate() override;

    // The colour channel (0, 1 or 2) of a per-colour property (9 to 26);
    // Colour(6), no channel, for any other id.
    static Colour colourFromProperty(int property);
    // The property of a channel in a group of three whose first id is given
    // (9, 12, 15, 18, 21 or 24); -1 for any other id or a colour other than
    // red, green or blue.
    static int colourControlToProperty(int baseProperty, Colour colour);

    void onProjectOpened();
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal);

    // Asks for an image file, checks it and stores it as property 7; the
    // user is told why an unreadable or undecodable file is not taken, and
    // asked before an image larger than the canvas is.
    void browseForFile();
    // Stores "no image" as property 7.
    void clearCustomMarkersFile();

    // The dialogs the browse asks through; the file picker and a message box
    // until replaced (tests answer them directly).
    void setFileChooser(FileChooser chooser);
    void setImageSizeQuestion(ImageSizeQuestion question);

protected:
    virtual void refreshVideoProperties(VideoProperties const& properties);
    virtual void onResetToDefaultsTrigger() = 0;

    unsigned int frameCount() const { return m_frameCount; }
    bool shutterRuleMet() const { return m_shutterRuleMet; }

    // The value of one property of a record as the views take it (the image
    // as its file name only); invalid for 3 and unknown ids.
    static QVariant recordValue(HiddenMarkerParameters const& record, int propertyId);
    // Whether the record field behind a property is the same in both
    // (doubles differ when either is NaN; the image by file name only).
    static bool sameField(HiddenMarkerParameters const& a, HiddenMarkerParameters const& b, int propertyId);
    // Copies the record field behind a property.
    static void copyField(HiddenMarkerParameters& to, HiddenMarkerParameters const& from, int propertyId);
    // The record properties in the order their changes are announced.
    static std::array<int, 30> const& refreshOrder();

private:
    void setupActions();

    unsigned int m_frameCount = 1;
    bool m_shutterRuleMet = false;
    QAction* m_resetAction;
    QAction* m_browseAction;
    QAction* m_clearAction;
    FileChooser m_fileChooser;
    ImageSizeQuestion m_imageSizeQuestion;
};
