#pragma once

#include "video_input_properties_widget_form.h"

#include <widgets/stacking/stacking_properties_widget_container.h>

#include <QPixmap>

#include <array>
#include <memory>

class PlatformConfiguration;
class QHideEvent;
class QShowEvent;
class SliderSpinBoxHelper;
struct VideoInputKey;
enum class PropertyId : unsigned int;

// The side panel of one video input of the processor: its live state
// (signal, resolution, rate, sampling, depth, SDI standard, HDR status and
// metadata, a thumbnail and a histogram) and its settings in the edit preset
// (HDMI and DVI colour handling, HDR handling, colour-space targets and the
// ten picture adjustments). Which sections exist follows the input type at
// construction; the rest follows the model's flags. Every edit is one
// setValue on the bound input model; shown values never go back. While a
// processor is connected the panel records in the remote-app state whether
// its input's histogram is on screen. Made and owned by the property editors
// side panel; GUI thread only.
class VideoInputPropertiesWidget : public StackingPropertiesWidgetContainer, public Ui::VideoInputPropertiesWidget
{
    Q_OBJECT

public:
    VideoInputPropertiesWidget(PropertyId id, std::shared_ptr<PlatformConfiguration> const& configuration,
                               QWidget* parent = nullptr);
    ~VideoInputPropertiesWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;
    int toggleActionId() const override;
    void refreshView() override;

    void setBrightness(int value);
    void setContrast(int value);
    void setHue(int value);
    void setSaturation(int value);
    void setRedShadow(int value);
    void setGreenShadow(int value);
    void setBlueShadow(int value);
    void setRedHighlight(int value);
    void setGreenHighlight(int value);
    void setBlueHighlight(int value);
    void setHdrFormat(int index);
    void setHdrPqAutoBrightenEdit(int state);
    void setHistogramView(int index);
    void setHistogramScale(int index);

    // "<sampling> <range>"; cleared when either is invalid.
    void refreshSamplingDisplay(QVariant const& sampling, QVariant const& range);
    void refreshPqGainSlider(double gain);
    void refreshPqGainSpinBox(double gain);

    // Records in the remote-app state, in its own edit context and not as an
    // undo step, whether the input's histogram is on screen. Nothing happens
    // without the state object or when it already says so; a failing edit
    // leaves it unchanged.
    static void setHistogramVisible(VideoInputKey const& key, bool visible);

    // One minimum width for the label column of every section.
    void alignLayouts();

    // The PQ gain slider's position of a gain: 100 × log10, truncated toward
    // zero, within the slider's range; 0 for a gain that is not a number.
    static int pqGainSliderPosition(double gain);
    // The gain of a slider position: 10^(position / 100).
    static double pqGainOfSliderPosition(int position);

    QPixmap const& connectorPicture() const { return m_connectorPicture; }
    SliderSpinBoxHelper* procAmpHelper(int index) const { return m_procAmpHelpers[std::size_t(index)]; }

protected:
    void setStackedWidgetsEnabled(bool enable) override;
    std::vector<std::unique_ptr<StackingOverlayWidget>> createStackingOverlays() const override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setupProcAmp();
    void setupHdrControls();
    void setupHistogramControls();
    void addHdrFormatSegments(int inputType);
    void loadConnectorPicture(int inputType);
    void connectEdits();
    void setupTabOrder();
    QVariant readValue(int property) const;
    void sendValue(int property, QVariant const& value);
    void updateHdrValue(int property, QVariant const& value);
    void updateHdrFlags(int property, AbstractPropertyModel::Flags flags);
    void updateThumbnail(QVariant const& value);
    void updateHistogram(QVariant const& value);
    void retranslateHdr();
    void recordHistogramVisibility(bool visible);

    std::array<SliderSpinBoxHelper*, 10> m_procAmpHelpers{};
    QPixmap m_connectorPicture;
};
