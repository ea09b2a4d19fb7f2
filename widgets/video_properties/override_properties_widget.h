#pragma once

#include <widgets/property_view/properties_widget_container.h>

#include <array>
#include <memory>

class ClarivaneControlWidget;
class ColourGainPropertiesWidget;
class ColourPropertiesWidget;
class HiddenMarkerPropertiesWidget;
class PlatformConfiguration;
class QCheckBox;
class StyledFrame;

// The overrides panel: for the selected groups (or, for gains, fixtures)
// four check boxes that give the selection colour, spectral, gain and
// hidden-marker settings of its own, each followed by the editor of those
// settings while it is on. The check boxes follow the overrides model
// (texts name what is overridden: the global or the group settings); the
// colour, spectral and gain editors edit the selection's colour overrides,
// the marker editor its marker overrides. A mixed selection shows a partial
// check; a switch the model refuses snaps back. The label and value columns
// of all four editors line up. GUI thread only.
class OverridePropertiesWidget : public PropertiesWidgetContainer
{
    Q_OBJECT

public:
    OverridePropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration, QWidget* parent = nullptr);
    ~OverridePropertiesWidget() override;

    void setPropertyModel(AbstractPropertyModel* model) override;
    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    QString getHeaderText() const override;
    void refreshView() override;

    void onOverrideStateChange(int property, int state);
    void alignLayouts();

    // The check box of an override property (1 to 4), or null.
    QCheckBox* overrideEdit(int property) const;
    // The editor an override property shows (1 to 4), or null.
    QWidget* overrideEditor(int property) const;
    ColourPropertiesWidget* colourPropertiesWidget() const { return m_colourWidget; }
    ClarivaneControlWidget* clarivaneControlWidget() const { return m_clarivaneWidget; }
    ColourGainPropertiesWidget* colourGainPropertiesWidget() const { return m_gainWidget; }
    HiddenMarkerPropertiesWidget* hiddenMarkerPropertiesWidget() const { return m_markerWidget; }

protected:
    void retranslate() override;

private:
    void setupWidgets();
    void updateOverrideEntry(QCheckBox& box, QWidget& editor, QVariant const& value) const;
    void updateCheckBoxTexts(QVariant const& context);
    // Shows or hides a row (check box and separator) from its Visible flag.
    void updateRowVisibility(int property, AbstractPropertyModel::Flags flags);

    QCheckBox* m_colourOverrideEdit = nullptr;
    ColourPropertiesWidget* m_colourWidget = nullptr;
    StyledFrame* m_colourSeparator = nullptr;
    QCheckBox* m_clarivaneOverrideEdit = nullptr;
    ClarivaneControlWidget* m_clarivaneWidget = nullptr;
    StyledFrame* m_clarivaneSeparator = nullptr;
    QCheckBox* m_gainOverrideEdit = nullptr;
    ColourGainPropertiesWidget* m_gainWidget = nullptr;
    StyledFrame* m_gainSeparator = nullptr;
    QCheckBox* m_markerOverrideEdit = nullptr;
    HiddenMarkerPropertiesWidget* m_markerWidget = nullptr;
};
