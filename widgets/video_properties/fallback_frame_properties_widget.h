#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <memory>

class FramePickerButton;
class PlatformConfiguration;
class QCheckBox;
class QLabel;

// The fallback frame of the output, for a host panel to place: whether it
// is used, which stored frame it is (picked from the frame store, which also
// switches it on) and whether the output shows it now. The switch stays
// disabled until a frame is picked. Shown values never go back. Bound to
// the configuration's fallback frame model; GUI thread only.
class FallbackFramePropertiesWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit FallbackFramePropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                           QWidget* parent = nullptr);
    ~FallbackFramePropertiesWidget() override;

    void selectFrame(unsigned int frame);
    void refreshView();

    void updatePropertyValue(int property, QVariant const& value) override;
    void onPropertyModelChange() override;

    QCheckBox* enableEdit() const { return m_enableEdit; }
    QLabel* activeDisplay() const { return m_activeDisplay; }
    FramePickerButton* framePicker() const { return m_framePicker; }

protected:
    void retranslate() override;

private:
    QLabel* m_enableLabel = nullptr;
    QCheckBox* m_enableEdit = nullptr;
    QLabel* m_activeDisplay = nullptr;
    QLabel* m_frameLabel = nullptr;
    FramePickerButton* m_framePicker = nullptr;
};
