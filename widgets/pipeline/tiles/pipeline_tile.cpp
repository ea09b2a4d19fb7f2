/*
 * Lays out and paints what tiles have in common: background, title, body area and switch, measured
 * from the tile's own top-left corner. render runs the steps in a fixed order, and the height
 * returned by renderHeader decides where the body starts, so the header must be painted before the
 * body is placed. Subclasses steer this through the virtual shape, title, body and footer methods.
 * Selection and switch state are not stored here; painting reads them from the property widget
 * list and the switch action, whose signals are connected to repaintRequested.
 */
#include "pipeline_tile.h"

#include <appengine/parts/property_widget_list.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_gui/program_fonts.h>
#include <gorvik_widgets/helpers/widget_helpers.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <QAction>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

namespace {

using Gorvik::dpiScaled;

double pipelineTileMargin()
{
    return dpiScaled(3);
}

QPixmap loadPipelineTilePixmap(char const* path)
{
    return Gorvik::getDpiScaledPixmap(QLatin1String(path));
}

// headerRect measures and renderHeader paints with these same flags; if they differed, the
// measured rectangle would not match the drawn title.
int const pipelineTileTitleFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

PipelineTile::PipelineTile(PropertyWidgetList& list)
    : m_list(list)
    , m_titleFont(font())
{
    // The title font is a copy, so setting capitals here leaves the shared font() as it is for its
    // other users.
    m_titleFont.setCapitalization(QFont::AllUppercase);
    connect(&list, &PropertyWidgetList::changed, this, &PipelineTile::repaintRequested);
}

PipelineTile::~PipelineTile() = default;

QFont const& PipelineTile::font()
{
    // The font files come with the program, so every screen shows the same
    // face; the static's initialisation runs once even with two first uses.
    static QFont const tileFont = [] {
        // Registration comes first because Qt quietly substitutes another family for a name it
        // does not know.
        Gorvik::loadProgramFonts();
        return QFont(QStringLiteral("FreeSans"), 9, QFont::Bold, false);
    }();
    return tileFont;
}

double PipelineTile::height()
{
    return dpiScaled(76);
}

QPixmap const& PipelineTile::getBackgroundPixmap(Shape shape, bool selected)
{
    // Function-local statics put the loading off until the first call instead of program start,
    // when the QGuiApplication that QPixmap needs does not exist yet. That call loads all four
    // pictures, and the references returned stay valid until the program exits.
    static QPixmap const squareSelected = loadPipelineTilePixmap(":/images/style/tile_square_selected.png");
    static QPixmap const rectSelected = loadPipelineTilePixmap(":/images/style/tile_rect_selected.png");
    static QPixmap const squareUnselected = loadPipelineTilePixmap(":/images/style/tile_square_unselected.png");
    static QPixmap const rectUnselected = loadPipelineTilePixmap(":/images/style/tile_rect_unselected.png");
    if (shape == Square)
        return selected ? squareSelected : squareUnselected;
    return selected ? rectSelected : rectUnselected;
}

QPixmap const& PipelineTile::getSwitchPixmap(bool on)
{
    static QPixmap const onPixmap = loadPipelineTilePixmap(":/images/style/tile_indicator_on.png");
    static QPixmap const offPixmap = loadPipelineTilePixmap(":/images/style/tile_indicator_off.png");
    return on ? onPixmap : offPixmap;
}

QPixmap const& PipelineTile::getRecessPixmap(int size)
{
    static QPixmap const small = loadPipelineTilePixmap(":/images/tiles/tile_recess_20.png");
    static QPixmap const medium = loadPipelineTilePixmap(":/images/tiles/tile_recess_64.png");
    static QPixmap const large = loadPipelineTilePixmap(":/images/tiles/tile_recess_96.png");
    if (size == 20)
        return small;
    if (size == 64)
        return medium;
    return large;
}

QSizeF PipelineTile::size() const
{
    return QSizeF(dpiScaled(getShape() == Square ? 76 : 106), height());
}

QMarginsF PipelineTile::contentsMargins() const
{
    double const m = pipelineTileMargin();
    return QMarginsF(m, m, m, m);
}

QRectF PipelineTile::contentsRect() const
{
    double const m = pipelineTileMargin();
    QSizeF const s = size();
    return QRectF(m, m, s.width() - 2 * m, s.height() - 2 * m);
}

bool PipelineTile::isSelected() const
{
    return m_list.contains(m_propertyId);
}

bool PipelineTile::isActive() const
{
    return m_controlAction && m_controlAction->isChecked();
}

QPixmap const& PipelineTile::getBackgroundPixmap() const
{
    return getBackgroundPixmap(getShape(), isSelected());
}

QRectF PipelineTile::headerRect() const
{
    return titleRect(contentsRect(), pipelineTileTitleFlags);
}

QRectF PipelineTile::titleRect(QRectF const& rect, int flags) const
{
    return QFontMetricsF(m_titleFont).boundingRect(rect, flags, getTitle());
}

void PipelineTile::setControlAction(QAction* action)
{
    if (action == m_controlAction)
        return;
    if (m_controlAction)
        disconnect(m_controlAction, nullptr, this, nullptr);
    // Swapping the action does not ask for a repaint; a caller that wants the switch to appear or
    // vanish at once emits repaintRequested itself.
    m_controlAction = action;
    if (action)
        connect(action, &QAction::toggled, this, &PipelineTile::repaintRequested);
}

void PipelineTile::triggerControl()
{
    // Triggering a checkable action flips its checked state, and the toggled connection from
    // setControlAction then brings the repaint.
    if (m_controlAction && m_controlAction->isEnabled())
        m_controlAction->activate(QAction::Trigger);
}

void PipelineTile::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit stateChanged(enabled);
}

void PipelineTile::render(QPainter& painter) const
{
    renderBackground(painter);
    double const header = renderHeader(painter);
    double const m = pipelineTileMargin();
    double const bottom = m_controlAction ? dpiScaled(12) : m;
    QSizeF const s = size();
    // The title starts one margin down, so header + m is its lower edge. With a header of 14, a
    // margin of 3 and a switch on a tile 76 high, the body starts at 17 and is 76 - 14 - 3 - 12 =
    // 47 high, which leaves 12 free below it.
    renderBody(painter, QRectF(m, header + m, s.width() - 2 * m, s.height() - header - m - bottom));
    renderFooter(painter);
}

void PipelineTile::renderBackground(QPainter& painter) const
{
    QSizeF const s = size();
    Gorvik::drawPixmap(painter, QRectF(0, 0, s.width(), s.height()), getBackgroundPixmap());
}

QRectF PipelineTile::renderTitle(QPainter& painter, QRectF const& rect, int flags) const
{
    QFont const oldFont = painter.font();
    QPen const oldPen = painter.pen();
    painter.setFont(m_titleFont);
    painter.setPen(isActive() ? QColor(Qt::white) : HalcyteColours::lightestGrey);
    QRectF bounds;
    painter.drawText(rect, flags, getTitle(), &bounds);
    painter.setPen(oldPen);
    painter.setFont(oldFont);
    return bounds;
}

QRectF PipelineTile::renderOffline(QPainter& painter, QRectF const& rect) const
{
    QPen const oldPen = painter.pen();
    // The label is drawn in whatever font the painter has, not in the title font; only the pen is
    // changed and put back.
    painter.setPen(Qt::white);
    QRectF bounds;
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignBottom, tr("Offline"), &bounds);
    painter.setPen(oldPen);
    return bounds;
}

void PipelineTile::renderControl(QPainter& painter) const
{
    QPixmap const& pixmap = getSwitchPixmap();
    QSizeF const s = size();
    // Two units stay free under the picture, so within the 12 that render keeps below the body a
    // picture up to 10 units high does not touch the body.
    Gorvik::drawPixmap(painter, (s.width() - pixmap.width()) / 2, s.height() - pixmap.height() - dpiScaled(2),
                       pixmap);
}

void PipelineTile::onPropertyModelChange()
{
    emit repaintRequested();
}

PipelineTile::Shape PipelineTile::getShape() const
{
    return Square;
}

QString PipelineTile::getTitle() const
{
    AbstractPropertyModel* const model = propertyModel();
    return model ? model->name() : QString();
}

QString PipelineTile::getStatusTip() const
{
    return QString();
}

void PipelineTile::retranslate()
{
    // Titles are fetched through getTitle at paint time, so a repaint is enough to show the new
    // language.
    emit repaintRequested();
}

double PipelineTile::renderHeader(QPainter& painter) const
{
    double const m = pipelineTileMargin();
    QSizeF const s = size();
    return renderTitle(painter, QRectF(m, m, s.width() - 2 * m, s.height() - 2 * m), pipelineTileTitleFlags).height();
}

void PipelineTile::renderFooter(QPainter& painter) const
{
    if (m_controlAction)
        renderControl(painter);
}

QPixmap const& PipelineTile::getSwitchPixmap() const
{
    return getSwitchPixmap(isActive());
}
