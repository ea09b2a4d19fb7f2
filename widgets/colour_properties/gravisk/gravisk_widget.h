#pragma once

#include <widgets/main_widget/parts/main_widget_panel.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <halcyte_objects/gravisk/gravisk_targets.h>

#include <QRectF>
#include <QWidget>

#include <memory>

class ColourSpaceTargetsLayerItem;
class GamutTrianglesLayerItem;
class StaticGamutsLayerModel;
class XYPicker;

// The chart of dynamic calibration: a CIE 1931 xy chart showing, bottom to
// top, the standard gamuts (switchable), the black-body curve, the measured
// gamuts of the selected panel types, and the targets of the selected video
// inputs (circles) and panel types (squares), which the user drags. The
// last three follow the configuration's layer models and so the selections
// and edits of the colour-space panels. It makes the chart's shared
// actions: zoom, focus on the points of one colour, and the gamut choices.
// Made once by the main widget; GUI thread only.
class GraviskWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public MainWidgetPanel
{
    Q_OBJECT

public:
    explicit GraviskWidget(QWidget* parent = nullptr);
    ~GraviskWidget() override;

    QWidget* widget() override { return this; }
    // Points the three model layers at the configuration's (none for null)
    // and keeps it.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;

    void zoomRed();
    void zoomGreen();
    void zoomBlue();
    void zoomWhite();
    // Fits the points of that colour into the chart; nothing without a
    // configuration.
    void zoomRgbw(Gravisk::TargetColour colour);

    // The rectangle focusing on the points: 0.1 wide and high, centred, in
    // a direction where they span less, else their extent with 0.01 more on
    // each side. Empty for no points.
    static QRectF focusRect(std::vector<QPointF> const& points);

    XYPicker* chart() const { return m_chart; }
    StaticGamutsLayerModel* standardGamutsModel() const { return m_standardGamutsModel; }
    GamutTrianglesLayerItem* standardGamutsItem() const { return m_standardGamutsItem; }
    GamutTrianglesLayerItem* fixtureGamutsItem() const { return m_fixtureGamutsItem; }
    ColourSpaceTargetsLayerItem* inputTargetsItem() const { return m_inputTargetsItem; }
    ColourSpaceTargetsLayerItem* outputTargetsItem() const { return m_outputTargetsItem; }
    std::shared_ptr<PlatformConfiguration> const& platformConfiguration() const { return m_configuration; }

protected:
    void showEvent(QShowEvent* event) override;
    void retranslate() override;

private:
    void createActions();
    void createWidgets();

    XYPicker* m_chart = nullptr;
    StaticGamutsLayerModel* m_standardGamutsModel = nullptr;
    GamutTrianglesLayerItem* m_standardGamutsItem = nullptr;
    GamutTrianglesLayerItem* m_fixtureGamutsItem = nullptr;
    ColourSpaceTargetsLayerItem* m_inputTargetsItem = nullptr;
    ColourSpaceTargetsLayerItem* m_outputTargetsItem = nullptr;
    std::shared_ptr<PlatformConfiguration> m_configuration;
};
