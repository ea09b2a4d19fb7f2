#pragma once

#include "quib_properties_widget_form.h"

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QPointer>

class QAbstractItemModel;
class QModelIndex;
class SliderSpinBoxHelper;

// The settings of the selected data-distribution units (name, screen
// brightness, show-ID and blackout times, whether the link LEDs black out
// with the screen), bound to the device model's properties 7 to 11, and
// their temperatures and fan speeds read from the device-parameter model.
// Part of the device panel, which binds both models; every accepted edit is
// one undoable command, and a shown value is never written back. GUI thread
// only.
class QuibPropertiesWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::QuibPropertiesWidget>
{
    Q_OBJECT

public:
    explicit QuibPropertiesWidget(QWidget* parent = nullptr);
    ~QuibPropertiesWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void onPropertyModelChange() override;
    void refreshView();

    // Follows a device-parameter model for the readings; nothing is read
    // until its next reset or change.
    void setParameterModel(QAbstractItemModel* model);

    int getLabelColumnWidth() const;
    void setLabelColumnWidth(int width);
    // Links the controls between before and after in the tab chain; returns
    // the last widget of the chain.
    QWidget* setChildTabOrder(QWidget* before, QWidget* after);

    SliderSpinBoxHelper* brightnessHelper() const { return m_brightness; }

public slots:
    void setName();
    void setScreenBrightness(int value);
    void setShowIdTime(int index);
    void setBlackoutTime(int index);
    void setBlackoutLinked();
    void onParameterValuesReset();
    void onParameterValueChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight);
    void refreshParameters(int first, int last);

protected:
    void retranslate() override;

private:
    void fillTimeCombo(QComboBox* combo);
    void retextTimeCombo(QComboBox* combo);

    QPointer<QAbstractItemModel> m_parameterModel;
    SliderSpinBoxHelper* m_brightness = nullptr;
};
