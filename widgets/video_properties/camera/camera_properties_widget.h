#pragma once

#include <widgets/stacking/stacking_properties_widget_container.h>

#include <QPointer>

#include <memory>

class BlinkwardWidget;
class FrameRemappingPropertiesWidget;
class FrmPropertiesWidget;
class GenlockPropertiesWidget;
class GorvikToolButton;
class HiddenMarkerPropertiesWidget;
class PlatformConfiguration;
class QAction;
class QLabel;
class QToolButton;
class StyledFrame;

// The camera panel: everything the processor does for cameras that film the
// wall, stacked in one column under bold headings: genlock, frame-rate
// multiplication, frame remapping (with its reset button), Blinkward and the
// hidden markers (with their lock button). The panel and the four upper
// sections are bound to the output model, the marker section to the
// processor's hidden-marker model. The header carries the model's camera
// reset; the two heading buttons show the model's own actions. All label
// columns line up after every language change. As a stack member the four
// upper sections are disabled as one block while the marker section decides
// what it keeps editable. Made and owned by the property editors side
// panel; GUI thread only.
class CameraPropertiesWidget : public StackingPropertiesWidgetContainer
{
    Q_OBJECT

public:
    CameraPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration, QWidget* parent = nullptr);
    ~CameraPropertiesWidget() override;

    void setupWidgets(std::shared_ptr<PlatformConfiguration> const& configuration);
    void setupPropertyModels(std::shared_ptr<PlatformConfiguration> const& configuration);
    // Gives every section the widest natural label column of them all.
    void alignPropertyLabels();

    void setPropertyModel(AbstractPropertyModel* model) override;
    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;
    QString getHeaderText() const override;
    // Re-reads the marker lock (54) and the flags of 12 and 17.
    void refreshView() override;

    GenlockPropertiesWidget* genlockSection() const { return m_genlock; }
    FrmPropertiesWidget* frmSection() const { return m_frm; }
    FrameRemappingPropertiesWidget* frameRemappingSection() const { return m_frameRemapping; }
    BlinkwardWidget* blinkwardSection() const { return m_blinkward; }
    HiddenMarkerPropertiesWidget* hiddenMarkerSection() const { return m_hiddenMarker; }
    GorvikToolButton* frameRemappingResetButton() const { return m_resetButton; }
    QToolButton* hiddenMarkerLockButton() const { return m_lockButton; }
    QLabel* genlockHeading() const { return m_genlockHeading; }
    QLabel* frmHeading() const { return m_frmHeading; }
    QLabel* frameRemappingHeading() const { return m_frameRemappingHeading; }
    QLabel* blinkwardHeading() const { return m_blinkwardHeading; }
    QLabel* hiddenMarkerHeading() const { return m_hiddenMarkerHeading; }
    StyledFrame* hiddenMarkerSeparator() const { return m_hiddenMarkerSeparator; }

protected:
    void setStackedWidgetsEnabled(bool enable) override;
    std::vector<std::unique_ptr<StackingOverlayWidget>> createStackingOverlays() const override;

private:
    GenlockPropertiesWidget* m_genlock = nullptr;
    FrmPropertiesWidget* m_frm = nullptr;
    FrameRemappingPropertiesWidget* m_frameRemapping = nullptr;
    BlinkwardWidget* m_blinkward = nullptr;
    HiddenMarkerPropertiesWidget* m_hiddenMarker = nullptr;
    GorvikToolButton* m_resetButton = nullptr;
    QToolButton* m_lockButton = nullptr;
    QLabel* m_genlockHeading = nullptr;
    QLabel* m_frmHeading = nullptr;
    QLabel* m_frameRemappingHeading = nullptr;
    QLabel* m_blinkwardHeading = nullptr;
    QLabel* m_hiddenMarkerHeading = nullptr;
    StyledFrame* m_hiddenMarkerSeparator = nullptr;
    // The camera reset this panel put in its header, taken out on rebinding
    // even when the old model no longer answers for it.
    QPointer<QAction> m_cameraResetAction;
};
