#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

class BlinkwardCameraWidget;
class BlinkwardEyeWidget;
class QGridLayout;
class QLabel;
class SegmentedControl;

// The Blinkward section of the camera panel: who watches the wall (the eye
// or a camera, output model property 25), the form for that viewer, and one
// line saying whether every panel on the outputs can achieve what is asked
// (40), bold red when not. Its host binds it to the output model, which it
// passes on to both forms. A choice is one setValue; the model's echo is
// shown without sending again. Owned by the camera panel; GUI thread only.
class BlinkwardWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit BlinkwardWidget(QWidget* parent = nullptr);
    ~BlinkwardWidget() override;

    void setPropertyModel(AbstractPropertyModel* model) override;
    void updatePropertyValue(int property, QVariant const& value) override;
    void onPropertyModelChange() override;

    void setupEditors();
    void makeConnections();
    void refreshPanelSupportDisplay(bool achievable);
    // The forms' label columns; the viewer label only follows them.
    int getLabelColumnWidth();
    void setLabelColumnWidth(int width);

    QLabel* viewerLabel() const { return m_viewerLabel; }
    SegmentedControl* viewerEdit() const { return m_viewerEdit; }
    BlinkwardEyeWidget* eyeWidget() const { return m_eyeWidget; }
    BlinkwardCameraWidget* cameraWidget() const { return m_cameraWidget; }
    QLabel* panelSupportLabel() const { return m_panelSupportLabel; }

protected:
    void retranslate() override;

private:
    QGridLayout* m_viewerLayout = nullptr;
    QLabel* m_viewerLabel = nullptr;
    SegmentedControl* m_viewerEdit = nullptr;
    BlinkwardEyeWidget* m_eyeWidget = nullptr;
    BlinkwardCameraWidget* m_cameraWidget = nullptr;
    QLabel* m_panelSupportLabel = nullptr;
};
