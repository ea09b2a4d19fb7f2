/*
 * Loads the pictures of one look at construction, then at each painting picks one by the checked
 * and enabled states and draws it centred. Painting replaces the tool button's own, while single
 * clicks and toggling are left to the base class.
 */
#include "toggle_control_widget.h"

#include <gorvik_gui/dpi.h>

#include <QPainter>
#include <QRectF>
#include <QSizePolicy>
#include <QString>

namespace {

// The picture of the path, marked as high-resolution when its "@2x" variant
// was chosen, so that it is drawn at its logical size either way.
QPixmap toggleControlPicture(QString const& path)
{
    QString const chosen = Gorvik::getDpiScaledImagePath(path);
    QPixmap pixmap(chosen);
    if (!pixmap.isNull() && chosen != path)
        pixmap.setDevicePixelRatio(2.0);
    return pixmap;
}

} // namespace

ToggleControlWidget::ToggleControlWidget(ToggleControlType type, QWidget* parent)
    : QToolButton(parent)
    , m_type(type)
{
    switch (m_type) {
    case ToggleControlType::Button:
        m_off = toggleControlPicture(QStringLiteral(":/images/style/tile_button_off.png"));
        // This look has no disabled picture of its own, so the off picture serves for both.
        m_offDisabled = m_off;
        m_on = toggleControlPicture(QStringLiteral(":/images/style/tile_button_on.png"));
        break;
    case ToggleControlType::Slide:
        m_off = toggleControlPicture(QStringLiteral(":/images/style/tile_slide_off.png"));
        m_offDisabled = toggleControlPicture(QStringLiteral(":/images/style/tile_slide_off_disabled.png"));
        m_on = toggleControlPicture(QStringLiteral(":/images/style/tile_slide_on.png"));
        break;
    // Without a look the pictures stay null, which makes paintEvent return early.
    default:
        break;
    }
    // The picture is never stretched to the widget, so layouts are told to keep to the size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ToggleControlWidget::~ToggleControlWidget() = default;

QPixmap const& ToggleControlWidget::currentPixmap() const
{
    if (isChecked())
        return m_on;
    if (!isEnabled())
        return m_offDisabled;
    return m_off;
}

QSize ToggleControlWidget::minimumSizeHint() const
{
    return QSize(int(Gorvik::dpiScaled(40)), int(Gorvik::dpiScaled(20)));
}

QSize ToggleControlWidget::sizeHint() const
{
    return minimumSizeHint();
}

// The second press of a double click arrives here instead of as a press; the default handling
// would pass it on as one and toggle the switch back.
void ToggleControlWidget::mouseDoubleClickEvent(QMouseEvent*)
{
}

void ToggleControlWidget::paintEvent(QPaintEvent*)
{
    QPixmap const& pixmap = currentPixmap();
    if (pixmap.isNull())
        return;
    // A pixmap's width and height count device pixels. One of 80 by 40 with a ratio of 2 is drawn
    // 40 by 20, and in a widget 60 wide it starts at (60 - 40) / 2 = 10.
    double const ratio = pixmap.devicePixelRatio();
    double const width = pixmap.width() / ratio;
    double const height = pixmap.height() / ratio;
    QPainter painter(this);
    Gorvik::drawPixmap(painter, QRectF((this->width() - width) / 2.0, (this->height() - height) / 2.0, width, height),
                       pixmap);
}
