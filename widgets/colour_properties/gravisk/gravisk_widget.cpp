/*
 * Builds an xy chart out of layers and fills the shared action pointers that drive it. One table,
 * chartActions, serves to make the actions, to give them their texts and to clear the pointers
 * when the view dies. The constructor makes the actions first, since the widgets connect to them
 * and the texts are set on them. A platform configuration supplies the models of three layers; the
 * focus actions gather points from these same models, and focusRect() turns them into the
 * rectangle the chart is fitted to.
 */
#include "gravisk_widget.h"

#include "static_gamuts_layer_model.h"

#include <platform_configurations/platform_configuration.h>

#include <models/colour_space/colour_space_targets_layer_item.h>
#include <models/colour_space/gravisk_gamut_triangles_layer_model.h>
#include <models/colour_space/input_colour_space_targets_layer_model.h>
#include <models/colour_space/output_colour_space_targets_layer_model.h>

#include <appengine/halcyte_actions.h>

#include <halcyte_objects/gravisk/gravisk_texts.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/chart/black_body_layer_item.h>
#include <gorvik_widgets/chart/gamut_triangles_layer_item.h>
#include <gorvik_widgets/chart/xy_picker.h>
#include <gorvik_widgets/chart/xy_picker_scene.h>

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>

#include <algorithm>
#include <cmath>

namespace GraviskWidgetActions {

// One row of the action table. It holds the address of a shared pointer rather than the action, so
// the table can be constant while the pointers are filled and cleared at run time.
struct ActionEntry
{
    QAction** action;
    char const* icon;
    bool checkable;
    char const* text;
};

// The chart's shared actions in the order they are made.
ActionEntry const chartActions[] = {
    {&HalcyteActions::zoomInGravisk, ":/icons/zoom_in_22x22.png", false, QT_TRANSLATE_NOOP("GraviskWidget", "Zoom In")},
    {&HalcyteActions::zoomOutGravisk, ":/icons/zoom_out_22x22.png", false,
     QT_TRANSLATE_NOOP("GraviskWidget", "Zoom Out")},
    {&HalcyteActions::zoomToFitGravisk, ":/icons/zoom_to_fit_22x22.png", false,
     QT_TRANSLATE_NOOP("GraviskWidget", "Zoom To Fit")},
    {&HalcyteActions::zoomRedGravisk, ":/icons/zoom_point_cloud_red.png", false,
     QT_TRANSLATE_NOOP("GraviskWidget", "Focus Red Point Cloud")},
    {&HalcyteActions::zoomGreenGravisk, ":/icons/zoom_point_cloud_green.png", false,
     QT_TRANSLATE_NOOP("GraviskWidget", "Focus Green Point Cloud")},
    {&HalcyteActions::zoomBlueGravisk, ":/icons/zoom_point_cloud_blue.png", false,
     QT_TRANSLATE_NOOP("GraviskWidget", "Focus Blue Point Cloud")},
    {&HalcyteActions::zoomWhiteGravisk, ":/icons/zoom_point_cloud_white.png", false,
     QT_TRANSLATE_NOOP("GraviskWidget", "Focus White Point Cloud")},
    {&HalcyteActions::toggleStandardGraviskGamuts, ":/icons/gravisk_show_standard_gamuts_22x22.png", true,
     QT_TRANSLATE_NOOP("GraviskWidget", "Show Standard Gamuts")},
    {&HalcyteActions::showNoGraviskGamuts, "", true, QT_TRANSLATE_NOOP("GraviskWidget", "None")},
    {&HalcyteActions::showSelectedGraviskGamuts, "", true, QT_TRANSLATE_NOOP("GraviskWidget", "Selected")},
    {&HalcyteActions::showAllGraviskGamuts, "", true, QT_TRANSLATE_NOOP("GraviskWidget", "All")},
};

// A marker of a target the fixture-type layer has not placed.
constexpr double unplacedTarget = 1e-12;
// The smallest extent a focus rectangle shows, and the margin of larger ones.
constexpr double focusMinimumExtent = 0.1;
constexpr double focusMargin = 0.01;

} // namespace GraviskWidgetActions

GraviskWidget::GraviskWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
{
    createActions();
    createWidgets();
    retranslate();
}

// Runs before the base class deletes the children, so parent() can still be asked. The parent test
// spares actions that another object made and this view merely reused.
GraviskWidget::~GraviskWidget()
{
    // The actions this view made die with it; their pointers must not
    // outlive them, so that the next view makes them again.
    for (GraviskWidgetActions::ActionEntry const& entry : GraviskWidgetActions::chartActions)
        if (*entry.action && (*entry.action)->parent() == this)
            *entry.action = nullptr;
}

void GraviskWidget::createActions()
{
    using namespace GraviskWidgetActions;
    for (ActionEntry const& entry : chartActions) {
        if (!*entry.action)
            *entry.action = new QAction(this);
        QAction* const action = *entry.action;
        action->setIcon(Gorvik::getDpiScaledIcon({QString::fromLatin1(entry.icon)}));
        action->setCheckable(entry.checkable);
        if (entry.action == &HalcyteActions::toggleStandardGraviskGamuts)
            action->setChecked(true);
    }
    // Done after the loop, when this action surely exists and is checkable; an action that is not
    // checkable cannot be checked.
    HalcyteActions::showNoGraviskGamuts->setChecked(true);
}

void GraviskWidget::createWidgets()
{
    m_chart = new XYPicker(this);
    m_chart->setObjectName(QStringLiteral("chart"));
    m_chart->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    m_chart->setMinimumWidth(int(Gorvik::dpiScaled(500)));
    QGraphicsScene* const scene = m_chart->scene();

    // Scene items are made without a parent because addItem() hands them to the scene, which
    // deletes them. The gamut model below is no scene item and so belongs to this widget.
    auto* const blackBody = new BlackBodyLayerItem;
    blackBody->setMinTemperature(2000);
    blackBody->setMaxTemperature(11000);
    scene->addItem(blackBody);

    m_standardGamutsModel = new StaticGamutsLayerModel(this);
    // Alpha 64 of 255 is about a quarter; with the item's opacity of 0.5 on top, lines drawn with
    // this pen come out at about an eighth. Being cosmetic, the pen keeps its width on screen at
    // every zoom.
    QPen pen(QBrush(QColor(255, 255, 255, 64)), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    m_standardGamutsModel->setPen(pen);
    struct Standard
    {
        Gravisk::RgbTargets type;
        QPolygonF points;
    };
    Standard const standards[] = {
        {Gravisk::RgbRec709, QPolygonF({{0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}})},
        {Gravisk::RgbRec2020, QPolygonF({{0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}})},
        {Gravisk::RgbDciP3, QPolygonF({{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}})},
        {Gravisk::RgbAcesAp1, QPolygonF({{0.713, 0.293}, {0.165, 0.830}, {0.128, 0.044}})},
    };
    for (Standard const& standard : standards)
        m_standardGamutsModel->append(Gravisk::rgbTargetsToText(standard.type), standard.points);

    m_standardGamutsItem = new GamutTrianglesLayerItem;
    m_standardGamutsItem->setModel(m_standardGamutsModel);
    // Read from the action because toggled() reports changes only: the action was checked in
    // createActions(), before the connection below existed.
    m_standardGamutsItem->setVisible(HalcyteActions::toggleStandardGraviskGamuts->isChecked());
    m_standardGamutsItem->setOpacity(0.5);
    // The scene stacks by Z value first and by insertion order only among equals, so this value,
    // not the order of the addItem() calls, places the layer against the others.
    m_standardGamutsItem->setZValue(1);
    scene->addItem(m_standardGamutsItem);

    m_fixtureGamutsItem = new GamutTrianglesLayerItem;
    scene->addItem(m_fixtureGamutsItem);
    m_inputTargetsItem = new ColourSpaceTargetsLayerItem;
    scene->addItem(m_inputTargetsItem);
    m_outputTargetsItem = new ColourSpaceTargetsLayerItem;
    m_outputTargetsItem->setTargetShape(Square);
    scene->addItem(m_outputTargetsItem);

    connect(HalcyteActions::zoomInGravisk, &QAction::triggered, m_chart, &XYPicker::zoomIn);
    connect(HalcyteActions::zoomOutGravisk, &QAction::triggered, m_chart, &XYPicker::zoomOut);
    connect(HalcyteActions::zoomToFitGravisk, &QAction::triggered, m_chart, &XYPicker::zoomToFit);
    connect(HalcyteActions::zoomRedGravisk, &QAction::triggered, this, &GraviskWidget::zoomRed);
    connect(HalcyteActions::zoomGreenGravisk, &QAction::triggered, this, &GraviskWidget::zoomGreen);
    connect(HalcyteActions::zoomBlueGravisk, &QAction::triggered, this, &GraviskWidget::zoomBlue);
    connect(HalcyteActions::zoomWhiteGravisk, &QAction::triggered, this, &GraviskWidget::zoomWhite);
    // With this widget as context the connection ends with it, even if the action belongs to
    // another object and lives on.
    connect(HalcyteActions::toggleStandardGraviskGamuts, &QAction::toggled, this,
            [this](bool on) { m_standardGamutsItem->setVisible(on); });

    auto* const layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chart);
}

void GraviskWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    m_inputTargetsItem->setModel(configuration ? configuration->colourSpaceModels().inputTargetsLayerModel() : nullptr);
    m_outputTargetsItem->setModel(configuration ? configuration->colourSpaceModels().outputTargetsLayerModel() : nullptr);
    m_fixtureGamutsItem->setModel(configuration ? configuration->colourSpaceModels().gamutTrianglesLayerModel() : nullptr);
    // Replaced last: until here the old configuration is still held, so models that live in it
    // cannot vanish while the items are being switched away from them.
    m_configuration = configuration;
}

void GraviskWidget::zoomRed()
{
    zoomRgbw(Gravisk::Red);
}

void GraviskWidget::zoomGreen()
{
    zoomRgbw(Gravisk::Green);
}

void GraviskWidget::zoomBlue()
{
    zoomRgbw(Gravisk::Blue);
}

void GraviskWidget::zoomWhite()
{
    zoomRgbw(Gravisk::White);
}

// Fits the chart to the common rectangle of the input target, the output target and the measured
// points. The colour's numeric value serves as the target index in both layer models.
void GraviskWidget::zoomRgbw(Gravisk::TargetColour colour)
{
    if (!m_configuration)
        return;
    std::vector<QPointF> points;
    // Either branch adds one point, so focusRect() never gets an empty list from here.
    if (InputColourSpaceTargetsLayerModel* const input = m_configuration->colourSpaceModels().inputTargetsLayerModel())
        points.push_back(input->getTargetPos(static_cast<unsigned int>(colour)));
    else
        points.push_back(QPointF());
    OutputColourSpaceTargetsLayerModel* const output = m_configuration->colourSpaceModels().outputTargetsLayerModel();
    if (colour != Gravisk::White && output) {
        QPointF const target = output->getTargetPos(static_cast<unsigned int>(colour));
        // One coordinate beyond the threshold is enough to count as placed: (0.3, 0) is used, (0,
        // 0) is skipped. Taken in, a point at the origin would stretch a focus near (0.64, 0.33)
        // all the way down to zero.
        if (std::abs(target.x()) > GraviskWidgetActions::unplacedTarget
            || std::abs(target.y()) > GraviskWidgetActions::unplacedTarget)
            points.push_back(target);
    }
    if (GraviskGamutTrianglesLayerModel* const gamuts = m_configuration->colourSpaceModels().gamutTrianglesLayerModel()) {
        std::vector<QPointF> const measured = gamuts->getPoints(colour);
        points.insert(points.end(), measured.begin(), measured.end());
    }
    m_chart->fitInView(focusRect(points), Qt::KeepAspectRatio);
}

QRectF GraviskWidget::focusRect(std::vector<QPointF> const& points)
{
    if (points.empty())
        return QRectF();
    // Starting from the first point rather than from zero keeps the origin out of the bounds.
    double left = points.front().x();
    double right = left;
    double bottom = points.front().y();
    double top = bottom;
    for (QPointF const& point : points) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        bottom = std::min(bottom, point.y());
        top = std::max(top, point.y());
    }
    // Works on each direction alone. An extent of 0.06 gets (0.1 - 0.06) / 2 = 0.02 on each side
    // and becomes 0.1; an extent of 0.2 gets 0.01 on each side and becomes 0.22. A single point
    // has extent 0, so margins of 0.05 put it in the centre of a 0.1 square.
    auto const marginOf = [](double extent) {
        using namespace GraviskWidgetActions;
        return extent < focusMinimumExtent ? (focusMinimumExtent - extent) / 2 : focusMargin;
    };
    double const mx = marginOf(right - left);
    double const my = marginOf(top - bottom);
    // Here bottom is the smallest y, as on a chart whose y grows upwards, while QRectF takes its
    // top-left corner first. Passing the smallest values first keeps width and height positive,
    // and top() of the result is the smallest y.
    return QRectF(QPointF(left - mx, bottom - my), QPointF(right + mx, top + my));
}

// Each show fits the whole scene again, so an earlier zoom does not survive hiding and showing the
// chart.
void GraviskWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget<QWidget, Ui::NoForm>::showEvent(event);
    m_chart->fitInView(m_chart->sceneRect(), Qt::KeepAspectRatio);
}

// Needs every pointer in the table to be set, which createActions() ensures. The context string
// must equal the one in QT_TRANSLATE_NOOP, or the lookup falls back to the source text.
void GraviskWidget::retranslate()
{
    using namespace GraviskWidgetActions;
    for (ActionEntry const& entry : chartActions) {
        QString const text = QCoreApplication::translate("GraviskWidget", entry.text);
        (*entry.action)->setText(text);
        (*entry.action)->setToolTip(text);
    }
}
