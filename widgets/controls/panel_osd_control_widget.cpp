/*
 * Draws the remote from stacked image layers and turns mouse and key input into controller
 * commands. A mouse move stores the region under it in m_region; a left press acts on that stored
 * region, and paintEvent() takes the highlight layer and the tool tip from it. Whether the display
 * is on is read from the controller, which updatePropertyValue() feeds from the property model.
 * Commands run on the press, and the release only ends the pressed look. The controller is looked
 * up anew for each use and may be null; commands then do nothing and the display counts as off.
 */
#include "panel_osd_control_widget.h"

#include "device_panel_parts.h"
#include "panel_osd_shortcuts_widget.h"

#include <appengine/panel_tools/halcyte_panel_osd_controller.h>

#include <models/panels/panel_property_model.h>

#include <gorvik_gui/dpi.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr int panelOsdDisplayActiveProperty = PanelPropertyModel::DisplayActiveProperty;
// In milliseconds, so a tool tip stays for one and a half seconds.
constexpr int panelOsdToolTipDuration = 1500;

// The layers' file names, in the order of the Image enumeration.
char const* const panelOsdImageNames[] = {
    "OSD_Focus",
    "OSD_Off",
    "OSD_Off_Mouseover",
    "OSD_Off_Pressed",
    "OSD_On_Centre",
    "OSD_On_Centre_Mouseover",
    "OSD_On_Centre_Pressed",
    "OSD_On_Up",
    "OSD_On_Up_Mouseover",
    "OSD_On_Up_Pressed",
    "OSD_On_Right",
    "OSD_On_Right_Mouseover",
    "OSD_On_Right_Pressed",
    "OSD_On_Down",
    "OSD_On_Down_Mouseover",
    "OSD_On_Down_Pressed",
    "OSD_On_Left",
    "OSD_On_Left_Mouseover",
    "OSD_On_Left_Pressed",
    "OSD_On_Font",
    "OSD_On_Font_Mouseover",
    "OSD_On_Font_Pressed",
    "OSD_On_Font_Large",
    "OSD_On_Font_Small",
    "OSD_On_Jump",
    "OSD_On_Jump_Mouseover",
    "OSD_On_Jump_Pressed",
};
// Catches a missing or an extra name but not two swapped ones, so the order has to be kept in step
// with the enumeration by hand.
static_assert(sizeof(panelOsdImageNames) / sizeof(panelOsdImageNames[0]) == PanelOsdControlWidget::ImageCount,
              "one file per layer");

using PanelOsdImage = PanelOsdControlWidget::Image;

// The normal, mouse-over and pressed layers of regions 1 to 7.
struct PanelOsdRegionLayers {
    PanelOsdImage normal;
    PanelOsdImage mouseover;
    PanelOsdImage pressed;
};
// Indexed by region minus one, so the entries must follow the Region values: FontRegion is 6 and
// takes entry 5.
PanelOsdRegionLayers const panelOsdRegionLayers[] = {
    {PanelOsdControlWidget::CentreImage, PanelOsdControlWidget::CentreMouseoverImage,
     PanelOsdControlWidget::CentrePressedImage},
    {PanelOsdControlWidget::UpImage, PanelOsdControlWidget::UpMouseoverImage, PanelOsdControlWidget::UpPressedImage},
    {PanelOsdControlWidget::RightImage, PanelOsdControlWidget::RightMouseoverImage,
     PanelOsdControlWidget::RightPressedImage},
    {PanelOsdControlWidget::DownImage, PanelOsdControlWidget::DownMouseoverImage,
     PanelOsdControlWidget::DownPressedImage},
    {PanelOsdControlWidget::LeftImage, PanelOsdControlWidget::LeftMouseoverImage,
     PanelOsdControlWidget::LeftPressedImage},
    {PanelOsdControlWidget::FontImage, PanelOsdControlWidget::FontMouseoverImage,
     PanelOsdControlWidget::FontPressedImage},
    {PanelOsdControlWidget::JumpImage, PanelOsdControlWidget::JumpMouseoverImage,
     PanelOsdControlWidget::JumpPressedImage},
};

// A layer's size in logical pixels.
QSize panelOsdLogicalSize(QPixmap const& pixmap)
{
    // A layer 138 pixels high at ratio 2 is 69 logical pixels high. The fallback to 1.0 avoids
    // dividing by a zero ratio.
    double const ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
    return QSize(int(pixmap.width() / ratio), int(pixmap.height() / ratio));
}

// Painting and clicks both ask here, so they agree on the state.
bool panelOsdDisplayOn()
{
    HalcytePanelOsdController* const controller = DevicePanelParts::controller();
    return controller && controller->isOsdActive();
}

bool panelOsdLargeFont()
{
    HalcytePanelOsdController* const controller = DevicePanelParts::controller();
    return controller && controller->isLargeFont();
}

} // namespace

PanelOsdControlWidget::PanelOsdControlWidget(QWidget* parent)
    : AbstractPropertyWidget(parent)
    , m_shortcuts(std::make_unique<PanelOsdShortcutsWidget>())
{
    // Without tracking, move events come only while a button is held, and m_region would not
    // follow a hovering mouse.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Both a click and the Tab key can give the focus that keyPressEvent() depends on.
    setFocusPolicy(Qt::StrongFocus);
    setToolTipDuration(panelOsdToolTipDuration);
    // What is painted depends on the controller's state, which can change without any click on
    // this control.
    if (HalcytePanelOsdController* const controller = DevicePanelParts::controller())
        connect(controller, &HalcytePanelOsdController::repaintOsdWidget, this, QOverload<>::of(&QWidget::update));
    loadImages();
}

PanelOsdControlWidget::~PanelOsdControlWidget()
{
    // The popover shows m_shortcuts, so it is closed here while that widget is still alive; the
    // members are destroyed after this body.
    if (m_popover.isVisible())
        m_popover.close();
}

void PanelOsdControlWidget::loadImages()
{
    for (int i = 0; i < ImageCount; ++i) {
        QString const path = QStringLiteral(":/images/osd/%1.png").arg(QLatin1String(panelOsdImageNames[i]));
        QString const chosen = Gorvik::getDpiScaledImagePath(path);
        QPixmap pixmap(chosen);
        // A path other than the one asked for is treated as a double-density image. With ratio 2
        // its logical size is half its pixel size, and sizeHint() and hitTest() count in logical
        // pixels.
        if (chosen != path)
            pixmap.setDevicePixelRatio(2.0);
        m_images[std::size_t(i)] = pixmap;
    }
}

QSize PanelOsdControlWidget::sizeHint() const
{
    return panelOsdLogicalSize(image(OffImage));
}

QSize PanelOsdControlWidget::minimumSizeHint() const
{
    return sizeHint();
}

// The distance from the centre separates the centre button, the ring and the outside; the angle
// then selects the arrow or the corner button. With both heights 69, half is 34, s is 4, outer is
// 32 and inner is 16. The point (34, 10) is 24 above the centre at angle 0, so it lies in the ring
// and gives UpRegion.
int PanelOsdControlWidget::hitTest(QPoint const& point, int centreHeight, int offHeight, QSize const& fontSize,
                                   QSize const& jumpSize)
{
    int const x = point.x();
    int const y = point.y();
    int const half = centreHeight / 2;
    int const dx = x - half;
    int const dy = y - half;
    // The fraction is cut off, so with an outer radius of 32 a point 32.9 away still belongs to
    // the ring.
    int const distance = int(std::sqrt(double(dx * dx + dy * dy)));
    int const s = int(float(offHeight) / 17.25f);
    unsigned int const outer = unsigned(offHeight - s) / 2;
    unsigned int const inner = unsigned(offHeight - s) / 4;
    // Swapping the usual atan2 arguments puts 0 at the top and lets the angle grow clockwise. The
    // factor is slightly below 180/pi, so a point straight below the centre gives just under 180;
    // exactly 180 would make ringRegion() answer LeftRegion.
    float const angle = float(std::atan2(double(dx), double(half - y)) * 57.2957763671875);

    if (distance > int(outer)) {
        int const fw = fontSize.width();
        // The right quarter of the font layer, near its top: a layer 80 wide gives a rectangle
        // from x 60 with width 20, of which the strict test accepts 61 to 78.
        QRect const font(fw - fw / 4, s / 2, fw / 4, int(std::floor(float(fontSize.height()) / 4.31f)));
        int const jw = jumpSize.width();
        // The matching place near the bottom: with a layer height of 69 and s at 4 the top is 51
        // and the height 16.
        QRect const jump(jw - jw / 4, int(std::floor(float(jumpSize.height()) - 4.31f * float(s))), jw / 4,
                         int(std::floor(float(jumpSize.height()) / 4.31f)));
        // Strictly inside: a point on a rectangle's edge is outside.
        QPoint const at(x, y);
        if (angle >= 0 && angle < 90 && font.contains(at, true))
            return FontRegion;
        if (angle >= 90 && angle <= 180 && jump.contains(at, true))
            return ShortcutsRegion;
        return NoRegion;
    }
    if (distance <= int(inner))
        return CentreRegion;
    return ringRegion(angle);
}

// Each arrow owns a quarter turn that includes its lower bound and not its upper one: -45 is up,
// 45 is right, 135 is down. Down needs two ranges because the angle jumps from 180 to -180 there.
// Left is what remains, from -135 up to -45.
int PanelOsdControlWidget::ringRegion(float angle)
{
    if (angle >= -45 && angle < 45)
        return UpRegion;
    if (angle >= 45 && angle < 135)
        return RightRegion;
    if ((angle >= 135 && angle < 180) || (angle >= -180 && angle < -135))
        return DownRegion;
    return LeftRegion;
}

void PanelOsdControlWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse positions are in logical pixels, so the layer sizes are converted before they are
    // compared.
    m_region = hitTest(event->pos(), panelOsdLogicalSize(image(CentreImage)).height(),
                       panelOsdLogicalSize(image(OffImage)).height(), panelOsdLogicalSize(image(FontImage)),
                       panelOsdLogicalSize(image(JumpImage)));
    update();
}

void PanelOsdControlWidget::runRegionCommand()
{
    HalcytePanelOsdController* const controller = DevicePanelParts::controller();
    if (!controller)
        return;
    switch (m_region) {
    case CentreRegion:
        controller->toggleOsdMode();
        break;
    case UpRegion:
        controller->previousSubpage();
        break;
    case RightRegion:
        controller->nextPage();
        break;
    case DownRegion:
        controller->nextSubpage();
        break;
    case LeftRegion:
        controller->previousPage();
        break;
    case FontRegion:
        controller->toggleOsdFontSize();
        break;
    // ShortcutsRegion needs no command here, because mousePressEvent() handles the popover itself.
    default:
        break;
    }
}

// The press uses the region stored by the last mouse move, not its own position.
void PanelOsdControlWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (panelOsdDisplayOn()) {
        // Leaving before m_pressed is set means that a press beside the buttons shows no pressed
        // layer.
        if (m_region == NoRegion)
            return;
        if (m_region == ShortcutsRegion) {
            // The button works as a toggle: a press while the list is open closes it.
            if (m_popover.isVisible()) {
                m_popover.close();
            } else {
                PopoverPointer const shown =
                    PanelOsdShortcutsWidget::show(m_shortcuts.get(), this, rect(), Qt::BottomEdge);
                m_popover = shown;
            }
        } else {
            runRegionCommand();
        }
    } else {
        if (m_region != CentreRegion)
            return;
        if (HalcytePanelOsdController* const controller = DevicePanelParts::controller())
            controller->toggleOsdMode();
    }
    // Only the fact of a press is kept. paintEvent() chooses between the on and off pressed layers
    // by the display state at the time of painting.
    m_pressed = true;
    update();
}

void PanelOsdControlWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    update();
}

void PanelOsdControlWidget::leaveEvent(QEvent* event)
{
    AbstractPropertyWidget::leaveEvent(event);
    // m_region keeps its last value; the mouse-over layer goes away because underMouse() is false
    // by the time of this repaint.
    update();
}

void PanelOsdControlWidget::keyPressEvent(QKeyEvent* event)
{
    // A held key acts once. Repeats are accepted for every key, including those not used here, so
    // they never reach the base class.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    HalcytePanelOsdController* const controller = DevicePanelParts::controller();
    int const key = event->key();
    bool handled = true;
    // Key_5 minus Key_0 gives page 5, while 9 is not a page and goes to the base class. The keys
    // are sent whether the display is on or off, and count as handled even without a controller.
    if (key >= Qt::Key_0 && key <= Qt::Key_8) {
        if (controller)
            controller->setCurrentPage(key - Qt::Key_0);
    } else if (key == Qt::Key_Minus) {
        if (controller)
            controller->setFontSize(false);
    } else if (key == Qt::Key_Equal) {
        if (controller)
            controller->setFontSize(true);
    } else if (key == Qt::Key_Left) {
        if (controller)
            controller->previousPage();
    } else if (key == Qt::Key_Up) {
        if (controller)
            controller->previousSubpage();
    } else if (key == Qt::Key_Right) {
        if (controller)
            controller->nextPage();
    } else if (key == Qt::Key_Down) {
        if (controller)
            controller->nextSubpage();
    } else {
        handled = false;
    }
    if (handled)
        event->accept();
    else
        AbstractPropertyWidget::keyPressEvent(event);
}

void PanelOsdControlWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRectF const whole(rect());
    auto const draw = [&](Image which) { Gorvik::drawPixmap(painter, whole, image(which)); };
    // Drawn first, so the other layers lie on top of the focus image.
    if (hasFocus())
        draw(FocusImage);
    if (m_region == NoRegion)
        setToolTip(QString());
    bool const under = underMouse();
    if (panelOsdDisplayOn()) {
        // The complete remote in its normal state, with both font marks; highlights are painted
        // over it.
        for (Image layer : {CentreImage, DownImage, FontImage, FontLargeImage, FontSmallImage, JumpImage, LeftImage,
                            RightImage, UpImage})
            draw(layer);
        // Also keeps the table index below within 0 to 6.
        if (m_region < CentreRegion || m_region > ShortcutsRegion)
            return;
        PanelOsdRegionLayers const& layers = panelOsdRegionLayers[m_region - 1];
        bool const large = panelOsdLargeFont();
        if (m_pressed) {
            draw(layers.pressed);
            // The highlight goes over the normal font layer, so the mark of the current size is
            // drawn again on top of it.
            if (m_region == FontRegion)
                draw(large ? FontLargeImage : FontSmallImage);
        } else if (under) {
            draw(layers.mouseover);
            switch (m_region) {
            case CentreRegion:
                setToolTip(tr("Disable OSD"));
                break;
            case UpRegion:
                setToolTip(tr("Previous Subpage"));
                break;
            case RightRegion:
                setToolTip(tr("Next Page"));
                break;
            case DownRegion:
                setToolTip(tr("Next Subpage"));
                break;
            case LeftRegion:
                setToolTip(tr("Previous Page"));
                break;
            case FontRegion:
                draw(large ? FontLargeImage : FontSmallImage);
                setToolTip(large ? tr("Set Small Fonts") : tr("Set Large Fonts"));
                break;
            case ShortcutsRegion:
                setToolTip(tr("Show OSD Shortcuts"));
                break;
            default:
                break;
            }
        }
        return;
    }
    draw(OffImage);
    // While the display is off the mouse-over layer appears wherever the mouse is on the control,
    // but the tool tip needs the centre.
    if (under) {
        draw(OffMouseoverImage);
        if (m_region == CentreRegion)
            setToolTip(tr("Enable OSD"));
    }
    if (m_pressed)
        draw(OffPressedImage);
}

// Replays the value of the new model through the same path as a single change. Without a model the
// empty QVariant reads as false, so the controller is told that the display is off.
void PanelOsdControlWidget::onPropertyModelChange()
{
    AbstractPropertyModel* const model = propertyModel();
    updatePropertyValue(panelOsdDisplayActiveProperty, model ? model->value(panelOsdDisplayActiveProperty) : QVariant());
}

void PanelOsdControlWidget::updatePropertyValue(int property, QVariant const& value)
{
    if (property != panelOsdDisplayActiveProperty)
        return;
    if (HalcytePanelOsdController* const controller = DevicePanelParts::controller())
        controller->setOsdActive(value.toBool());
    update();
}
