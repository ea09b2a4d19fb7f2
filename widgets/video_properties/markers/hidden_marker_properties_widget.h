#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <gorvik_core/bitvector_fwd.h>

#include <array>
#include <memory>
#include <vector>

class OutputFramePickerWidget;
class QAbstractSpinBox;
class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class SegmentedControl;
class StackingOverlayWidget;
enum class Colour : int;

// The hidden tracking-marker form: the marker set (none, DoroVavuvid, RedSpy
// or custom markers from an image file), whether markers are drawn, the
// output frames that carry them, background gain, blackout and
// closed-shutter handling, and the settings of the chosen set (per colour
// for DoroVavuvid and custom markers). Only the chosen set's controls are
// shown; with no set only the mode row. It has no header: the camera panel
// binds it to the global marker model, the override panel to the selected
// groups' overrides, both under the same property ids. Every control change
// is one setValue; shown values are never sent back; a mixed value of the
// override model shows as no value. The host may lock the form (everything
// but the enabled box) and mark it stacked (everything but the seeds of
// enabled colours). GUI thread only.
class HiddenMarkerPropertiesWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit HiddenMarkerPropertiesWidget(QWidget* parent = nullptr);
    ~HiddenMarkerPropertiesWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void onPropertyModelChange() override;

    // Each re-applies the enabled states when it changes the flag.
    void setControlsLocked(bool locked);
    void setStackingState(bool stacked);
    bool controlsLocked() const { return m_locked; }
    bool stackingState() const { return m_stacked; }

    // The label column width the form needs (of its main and file grids),
    // and the minimum width a host gives both so that its sections line up.
    int getLabelColumnWidth() const;
    void setLabelColumnWidth(int width);

    // An overlay on `parent` over the form down to the DoroVavuvid gain row,
    // leaving the seeds (which each processor of a stack keeps) usable. The
    // caller owns it.
    std::unique_ptr<StackingOverlayWidget> makeStackingOverlay(QWidget& parent) const;

    // The controls, for the hosts' tab order and alignment.
    SegmentedControl* modeControl() const { return m_modeControl; }
    QCheckBox* enabledEdit() const { return m_enabledEdit; }
    QLabel* framesLabel() const { return m_framesLabel; }
    OutputFramePickerWidget* outputFramesWidget() const { return m_outputFramesWidget; }
    QWidget* fileGroup() const { return m_fileGroup; }
    QLineEdit* fileNameEdit() const { return m_fileNameEdit; }
    QToolButton* browseButton() const { return m_browseButton; }
    QToolButton* clearButton() const { return m_clearButton; }
    SegmentedControl* scalingControl() const { return m_scalingControl; }
    QGridLayout* mainLayout() const { return m_mainLayout; }
    QGridLayout* fileLayout() const { return m_fileLayout; }
    // The row label of a DoroVavuvid row (0 distance, 1 size, 2 gain, 3 seed).
    QLabel* doroVavuvidRowLabel(int row) const;

public slots:
    void onMarkersModeIndexChange(int index);
    void onEnabledStateChange(int state);
    void onOutputFramesChange(bitvector const& outputFrames);
    void onBackgroundGainChange(int gain);
    void onBlackoutHidesMarkersStateChange(int state);
    void onClosedShutterMarkersStateChange(int state);
    void onEnableColourStateChange(Colour colour, int state);
    void onTrackerDistanceChange(Colour colour, double distance);
    void onMarkerSizeChange(Colour colour, int size);
    void onMarkerGainChange(Colour colour, int gain);
    void onMarkerSeedChange(Colour colour, int seed);
    void onCustomMarkerGainChange(Colour colour, int gain);
    void onRedSpyTrackerDistanceChange(double distance);
    void onRedSpyMarkerSizeChange(int size);
    void onRedSpyMarkerGainChange(int gain);
    void onRedSpyMarkerSeedChange(int seed);

protected:
    void retranslate() override;

private:
    // The DoroVavuvid and custom controls of one colour.
    struct ColourControls {
        QCheckBox* enabledEdit = nullptr;
        QDoubleSpinBox* distanceSpinBox = nullptr;
        QSpinBox* markerSizeSpinBox = nullptr;
        QSpinBox* markerGainSpinBox = nullptr;
        QSpinBox* seedSpinBox = nullptr;
        QLabel* customLabel = nullptr;
        QSpinBox* customMarkerGainSpinBox = nullptr;
    };

    void setupWidgets();
    void setupColourControl(Colour colour);
    void setupCustomMarkerColourControl(Colour colour);
    void setupRedSpyMarkersControls();
    void setupLayouts();
    void setupTabOrder();
    // Every direct child that the mode shows or hides.
    std::vector<QWidget*> controlWidgets() const;
    void setControlsEnabled();
    void setColourControlsVisible(bool visible);
    void applyModeVisibility(int mode, bool includingEnabledRow);
    void updateFileControlsEnabled();
    void updateColourControlsEnabled(std::size_t colour, bool enabled);
    void updateOutputFramesLabel();
    void alignPropertyLabels();
    std::vector<QLabel*> propertyLabels() const;
    void sendValue(int property, QVariant const& value);
    // The spin box that shows a property of 12 to 30, or null.
    QAbstractSpinBox* spinBoxOf(int property) const;

    QGridLayout* m_mainLayout = nullptr;
    QGridLayout* m_fileLayout = nullptr;
    QLabel* m_modeLabel = nullptr;
    SegmentedControl* m_modeControl = nullptr;
    QLabel* m_enabledLabel = nullptr;
    QCheckBox* m_enabledEdit = nullptr;
    QWidget* m_fileGroup = nullptr;
    QLabel* m_fileLabel = nullptr;
    QLineEdit* m_fileNameEdit = nullptr;
    QToolButton* m_browseButton = nullptr;
    QToolButton* m_clearButton = nullptr;
    QLabel* m_scalingLabel = nullptr;
    SegmentedControl* m_scalingControl = nullptr;
    QWidget* m_gap = nullptr;
    QLabel* m_framesLabel = nullptr;
    OutputFramePickerWidget* m_outputFramesWidget = nullptr;
    QLabel* m_backgroundGainLabel = nullptr;
    QSpinBox* m_backgroundGainSpinBox = nullptr;
    QLabel* m_blackoutLabel = nullptr;
    QCheckBox* m_blackoutHidesMarkersEdit = nullptr;
    QLabel* m_closedShutterLabel = nullptr;
    QCheckBox* m_closedShutterMarkersEdit = nullptr;
    std::array<QLabel*, 4> m_doroVavuvidLabels{};
    QLabel* m_customGainLabel = nullptr;
    std::array<QLabel*, 4> m_redSpyLabels{};
    std::array<ColourControls, 3> m_colours{};
    QDoubleSpinBox* m_redSpyDistanceSpinBox = nullptr;
    QSpinBox* m_redSpyMarkerSizeSpinBox = nullptr;
    QSpinBox* m_redSpyMarkerGainSpinBox = nullptr;
    QSpinBox* m_redSpySeedSpinBox = nullptr;
    bool m_locked = false;
    bool m_stacked = false;
};
