#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

class FrameRemappingWidgetArray;
class QCheckBox;
class QLabel;

// The frame remapping section: "Enable" for the whole feature (output model
// property 24), the rows of the output frames of the multiplied rate and a
// red photosensitivity warning. The rows and the warning are shown by the
// model's flags (512 and 53), so they appear whenever remapping can take
// effect, ticked or not. The camera panel hosts it and binds it to the
// output model, which it passes on to the rows. GUI thread only.
class FrameRemappingPropertiesWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit FrameRemappingPropertiesWidget(QWidget* parent = nullptr);
    ~FrameRemappingPropertiesWidget() override;

    void setPropertyModel(AbstractPropertyModel* model) override;
    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void onPropertyModelChange() override;

    void onEnableStateChange(int state);

    QLabel* enableLabel() const { return m_enableLabel; }
    QCheckBox* enableCheckBox() const { return m_enableBox; }
    FrameRemappingWidgetArray* slotArray() const { return m_slotArray; }
    QLabel* warningLabel() const { return m_warningLabel; }

protected:
    void retranslate() override;

private:
    void setupWidgets();

    QLabel* m_enableLabel = nullptr;
    QCheckBox* m_enableBox = nullptr;
    FrameRemappingWidgetArray* m_slotArray = nullptr;
    QLabel* m_warningLabel = nullptr;
};
