#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

#include <halcyte_objects/data_model/canvas_capacity.h>

#include <QColor>
#include <QMetaType>
#include <QPointF>
#include <QString>

#include <array>
#include <functional>
#include <set>

class QWidget;

class ArchiveImageData;
class CanvasProperties;
class PlatformDefinition;
class PresetEditor;
class VideoProperties;
enum class CanvasUnit : qint32;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

Q_DECLARE_METATYPE(std::set<double>)

// The canvas settings for the canvas panel: whether the editor is offline
// (0), the capacity (1), the platform's canvas size warning (2), the pixel
// pitches of the types in use (3), the canvas pitch, interpolation and unit
// (4 to 6), HDR (7), the background's visibility, scale and position (8 to
// 11) and the grid (12, 13). Edits become undoable commands. Owns the
// background actions (show, browse, video snapshot, clear, edit scale) and
// the process-wide canvas-edits toggle. Made and driven by the platform
// configuration (registered as PropertyId 24); GUI thread only.
class CanvasPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        OfflineProperty = 0,
        CapacityProperty = 1,
        SizeWarningProperty = 2,
        PixelPitchesProperty = 3,
        PixelPitchProperty = 4,
        InterpolatedProperty = 5,
        UnitProperty = 6,
        HdrProperty = 7,
        BackgroundVisibleProperty = 8,
        BackgroundScaleProperty = 9,
        BackgroundXProperty = 10,
        BackgroundYProperty = 11,
        GridColourProperty = 12,
        GridSpacingProperty = 13,
    };
    enum Action {
        ShowAction = 0,
        BrowseAction = 1,
        SnapshotAction = 2,
        ClearAction = 3,
        EditAction = 4,
        CanvasEditsAction = 5,
    };

    // The background scales the canvas panel's Scale field holds and shows,
    // in millimetres per image pixel: every editor of the scale keeps to them.
    static constexpr double lowestBackgroundScale = 0.1;
    static constexpr double highestBackgroundScale = 1000.0;

    // offline: made for an editor without a processor (fixed for the
    // model's life). The preset editor, when there is one, gives the input
    // lock; it must outlive the model.
    CanvasPropertyModel(bool offline, PresetEditor* presetEditor, QObject* parent);
    ~CanvasPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    bool offsetValue(int propertyId, QVariant const& steps) override;
    Flags flags(int propertyId) const override;
    QAction* action(int index) const override;
    void retranslate() override;

    void onProjectOpened(PlatformDefinition const& definition);
    void onProjectClosed();
    void onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal);
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onCanvasBackgroundChange(Archive::ObjectChangeSignal const& signal);
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal);

    void refreshFixtureTemplates();
    void refreshPixelPitches(std::set<double> const& pitches);
    void refreshCanvasProperties(CanvasProperties const& canvas);
    void refreshCanvasBackground(ArchiveImageData const& background);
    void refreshVideoProperties(VideoProperties const& video);
    void refreshCaptureAction();

    bool setCapacity(CanvasCapacity const& capacity);
    bool setPixelPitch(double pitch);
    bool setInterpolated(bool interpolated);
    bool setUnits(CanvasUnit unit);
    bool setHdrEnabled(bool enabled);
    bool setScale(double scale);
    bool setBackgroundX(double x);
    bool setBackgroundY(double y);
    bool setColour(QColor const& colour);
    bool setSpacing(int spacing);

    // Steps 2 to 7 of browsing: checks the file, asks before scaling an
    // image larger than the canvas, and stores it. Whether it was stored.
    bool loadBackground(QString const& path);

    // Runs the editor of the background's scale over the parent. The editor
    // is a widget family's dialog, which the models do not link: the program
    // sets it at start-up. With none set, editing the scale does nothing.
    using BackgroundScaleEditor = void (*)(QWidget* parent);
    static void setBackgroundScaleEditor(BackgroundScaleEditor editor);

public slots:
    void currentInputLockChange(bool locked);
    bool setBackgroundVisible(bool visible);
    void browseForBackground();
    void captureVideoSnapshotForBackground();
    bool clearBackground();
    void editBackgroundScale();
    bool setCanvasEditsEnabled(bool enabled);

private:
    void createActions();
    bool setBackgroundPos(double& (QPointF::*coordinate)(), double value);
    bool rangeChecked(int propertyId, double value, double lowest, double highest);

    bool m_offline;
    bool m_lowLatency = false;
    bool m_interpolationSupported = false;
    bool m_hdrSupported = false;
    bool m_captureSupported = false;
    bool m_captureAllowedInLowLatency = false;
    std::function<QString()> m_canvasSizeWarning;
    bool m_currentInputLocked = false;
    CanvasCapacity m_capacity;
    double m_pixelPitch = -1.0;
    std::set<double> m_pixelPitches;
    bool m_interpolated = false;
    int m_unit = -1;
    bool m_hdrEnabled = false;
    bool m_backgroundPresent = false;
    bool m_backgroundVisible = false;
    double m_backgroundScale = -1.0;
    double m_backgroundX = -1.0;
    double m_backgroundY = -1.0;
    double m_xLowest = -1000000.0;
    double m_xHighest = 1000000.0;
    double m_yLowest = -1000000.0;
    double m_yHighest = 1000000.0;
    QColor m_gridColour;
    int m_gridSpacing = -1;
    std::array<QAction*, 6> m_actions{};
    PresetEditor* m_presetEditor;
};
