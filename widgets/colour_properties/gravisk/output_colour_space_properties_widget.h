#pragma once

#include "colour_space_properties_widget.h"

#include <widgets/main_widget/parts/main_widget_panel.h>

class FixtureTemplateProxyModel;
class GorvikSlider;
class GorvikSplitter;
class GraviskTargetsWidget;
class QLabel;
class QListView;
class QSpinBox;
class SliderSpinBoxHelper;

// The output colour-space panel of dynamic calibration: the project's panel
// types to choose from (several at once), the colour targets their panels
// render, and how much of the calibration corrects luminance only. Bound to
// the configuration's output colour-space model (PropertyId 27), whose
// selection is the list's. The list's height is the user's, kept in the
// settings. Made once by the main widget; GUI thread only.
class OutputColourSpacePropertiesWidget : public ColourSpacePropertiesWidget, public MainWidgetPanel
{
    Q_OBJECT

public:
    explicit OutputColourSpacePropertiesWidget(QWidget* parent = nullptr);
    ~OutputColourSpacePropertiesWidget() override;

    QWidget* widget() override { return this; }
    // Null empties the list and changes nothing else.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;

    void restoreGuiState();
    void saveSplitterPosition(QWidget* widget, int size);

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;
    void refreshView() override;
    QWidget* getStackedWidget() const override;

    FixtureTemplateProxyModel* typesProxy() const { return m_typesProxy; }
    QListView* typesList() const { return m_typesList; }
    GraviskTargetsWidget* targetsWidget() const { return m_targetsWidget; }
    GorvikSlider* luminanceSlider() const { return m_luminanceSlider; }
    QSpinBox* luminanceSpinBox() const { return m_luminanceSpinBox; }
    GorvikSplitter* listSplitter() const { return m_listSplitter; }

protected:
    // Adds the first type to the selection each time the panel is shown.
    void showEvent(QShowEvent* event) override;

private:
    FixtureTemplateProxyModel* m_typesProxy = nullptr;
    QListView* m_typesList = nullptr;
    QWidget* m_targetsContainer = nullptr;
    GraviskTargetsWidget* m_targetsWidget = nullptr;
    QLabel* m_fullColourLabel = nullptr;
    QLabel* m_luminanceOnlyLabel = nullptr;
    GorvikSlider* m_luminanceSlider = nullptr;
    QSpinBox* m_luminanceSpinBox = nullptr;
    SliderSpinBoxHelper* m_luminanceControl = nullptr;
    GorvikSplitter* m_listSplitter = nullptr;
    QMetaObject::Connection m_clickConnection;
};
