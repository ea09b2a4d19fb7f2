#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <halcyte_objects/video/video_common.h>

class DoubleSpinBoxWithFineControl;
class QComboBox;
class QLabel;
class QSize;
class QStackedWidget;
class StepperSpinBox;

// The genlock phase offset editor: how the offset is given (none, an angle,
// a percentage of the frame, or lines and pixels of the genlock raster) and
// the editor of that presentation. The output model keeps one offset and
// presents it all four ways (properties 17 to 22); this widget shows the
// chosen one, sends each edit as one setValue and each step of the lines or
// pixels as one offsetValue, so that a step past a line's end reaches the
// next line. Part of the genlock section. GUI thread only.
class GenlockPhaseOffsetWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
public:
    explicit GenlockPhaseOffsetWidget(QWidget* parent = nullptr);
    ~GenlockPhaseOffsetWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void onPropertyModelChange() override;

    void onTypeCurrentIndexChange(int index);
    void onAngleValueChange(double value);
    void onFractionValueChange(double value);
    void onAbsoluteLinesValueChange(int value);
    void onAbsolutePixelsValueChange(int value);
    void onAbsoluteLinesValueStep(int steps);
    void onAbsolutePixelsValueStep(int steps);

    // The page of the type; for lines and pixels the "Not locked" note
    // while the raster is unknown.
    void updateCurrentTypeWidget(PhaseOffsetType type, bool rasterKnown) const;
    // The lines within the raster's height; the pixels of the same sign as
    // the lines, within a line.
    void updateAbsoluteEditRanges(QSize const& raster, int lines) const;

    QComboBox* typeComboBox() const { return m_typeCombo; }
    QStackedWidget* pages() const { return m_pages; }
    QStackedWidget* absolutePages() const { return m_absolutePage; }
    DoubleSpinBoxWithFineControl* angleSpinBox() const { return m_angleBox; }
    DoubleSpinBoxWithFineControl* fractionSpinBox() const { return m_fractionBox; }
    StepperSpinBox* linesSpinBox() const { return m_linesBox; }
    StepperSpinBox* pixelsSpinBox() const { return m_pixelsBox; }
    QLabel* notLockedLabel() const { return m_notLockedLabel; }

protected:
    void retranslate() override;

private:
    void setupWidgets();
    void setupTypeWidgets();
    void send(int property, QVariant const& value);

    QComboBox* m_typeCombo = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_nonePage = nullptr;
    DoubleSpinBoxWithFineControl* m_angleBox = nullptr;
    DoubleSpinBoxWithFineControl* m_fractionBox = nullptr;
    QStackedWidget* m_absolutePage = nullptr;
    QLabel* m_notLockedLabel = nullptr;
    StepperSpinBox* m_linesBox = nullptr;
    QLabel* m_linesLabel = nullptr;
    StepperSpinBox* m_pixelsBox = nullptr;
    QLabel* m_pixelsLabel = nullptr;
};
