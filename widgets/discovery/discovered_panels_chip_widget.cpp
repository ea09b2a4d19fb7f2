/*
 * Draws a box with an optional id and a row of equally wide sections, and turns pointer movement
 * into signals carrying the data of the section under it. The setters store a value, drop the
 * cached size if the layout depends on it and ask for a repaint. Size, hit testing and painting
 * share the same margins and the id width measured in computeSize(), so their formulas have to
 * change together. A press relies on the section that the last move recorded as hovered.
 */
#include "discovered_panels_chip_widget.h"

#include <gorvik_gui/dpi.h>
#include <gorvik_gui/elided_text.h>

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Inner margin, gap after the id, section width and separator.
double chipMargin() { return Gorvik::dpiScaled(4); }
double chipIdGap() { return Gorvik::dpiScaled(2); }
double chipSectionWidth() { return Gorvik::dpiScaled(90); }
double chipSeparator() { return Gorvik::dpiScaled(1); }

// Unicode's line separator, which breaks a text into two lines within one string.
QChar const chipLineSeparator(0x2028);

} // namespace

DiscoveredPanelsChipWidget::DiscoveredPanelsChipWidget(QWidget* parent)
    : QWidget(parent)
    , m_sections(1)
    , m_idFont(font())
    , m_sectionFont(font())
    , m_size(-1, -1)
{
    m_idFont.setPointSize(24);
    m_idFont.setWeight(75);
    m_sectionFont.setPointSize(9);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Without tracking, move events arrive only while a button is held, and neither hovering nor
    // the press that depends on it would find a section.
    setAttribute(Qt::WA_MouseTracking);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DiscoveredPanelsChipWidget::invalidateSize()
{
    // A QSize of -1 by -1 is invalid, which computeSize() takes as the sign to measure again;
    // updateGeometry() makes the layout ask for the new hint.
    m_size = QSize(-1, -1);
    updateGeometry();
}

void DiscoveredPanelsChipWidget::setSectionCount(unsigned int count)
{
    if (count == 0 || count == m_sections.size())
        return;
    // The hovered section is about to disappear. Its data is copied and the hover reset before
    // mouseOut is emitted, so the listener gets the old data and the chip no longer points at a
    // section beyond the new end.
    if (m_hovered != noSection && m_hovered >= count) {
        QVariant const data = m_sections[m_hovered].second;
        m_hovered = noSection;
        if (data.isValid())
            emit mouseOut(data);
        update();
    }
    m_sections.resize(count);
    invalidateSize();
    update();
}

void DiscoveredPanelsChipWidget::setId(QString const& id)
{
    if (id == m_id)
        return;
    m_id = id;
    invalidateSize();
    update();
}

void DiscoveredPanelsChipWidget::setColour(QColor const& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    bool dark = true;
    if (colour.isValid()) {
        // Weighted brightness from 0 to 255. Yellow (255, 255, 0) gives 225930 / 1000 = 225 and
        // gets black text; blue (0, 0, 255) gives 29 and gets white. An invalid colour counts as
        // dark.
        int const luma = (299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) / 1000;
        dark = luma < 125;
    }
    m_textColour = dark ? QColor(Qt::white) : QColor(Qt::black);
    update();
}

void DiscoveredPanelsChipWidget::setPanelCount(unsigned int panels, unsigned int strings)
{
    if (panels > 0) {
        setText(0, QStringLiteral("%1%2%3")
                       .arg(tr("%n fixtures", "", int(panels)), QString(chipLineSeparator),
                            tr("in %n strings", "", int(strings))));
        setStyle(Filled);
    } else {
        setText(0, tr("No fixtures detected"));
        setStyle(Empty);
    }
}

void DiscoveredPanelsChipWidget::setUserData(unsigned int index, QVariant const& data)
{
    if (index >= m_sections.size() || m_sections[index].second == data)
        return;
    // Data replaced under a resting pointer is reported as leaving the old and entering the new.
    // The order matters: mouseOut goes out before the value is stored, mouseIn after it, so a
    // listener never has two sections entered at once.
    bool const hovered = index == m_hovered;
    QVariant const old = m_sections[index].second;
    if (hovered && old.isValid())
        emit mouseOut(old);
    m_sections[index].second = data;
    if (hovered && data.isValid())
        emit mouseIn(data);
}

QVariant DiscoveredPanelsChipWidget::userData(unsigned int index) const
{
    return index < m_sections.size() ? m_sections[index].second : QVariant();
}

void DiscoveredPanelsChipWidget::setText(unsigned int index, QString const& text)
{
    if (index >= m_sections.size() || m_sections[index].first == text)
        return;
    m_sections[index].first = text;
    invalidateSize();
    update();
}

QString DiscoveredPanelsChipWidget::text(unsigned int index) const
{
    return index < m_sections.size() ? m_sections[index].first : QString();
}

void DiscoveredPanelsChipWidget::setStyle(Style style)
{
    if (style == m_style)
        return;
    m_style = style;
    update();
}

void DiscoveredPanelsChipWidget::setHoverSectionIndex(unsigned int index)
{
    if (index == m_hovered)
        return;
    QVariant const old = userData(m_hovered);
    if (old.isValid())
        emit mouseOut(old);
    m_hovered = index;
    QVariant const data = userData(m_hovered);
    if (data.isValid())
        emit mouseIn(data);
    update();
}

void DiscoveredPanelsChipWidget::computeSize() const
{
    if (m_size.isValid())
        return;
    m_idWidth = m_id.isEmpty() ? 0.0 : QFontMetricsF(m_idFont).horizontalAdvance(m_id);
    double const p = chipMargin();
    double const n = double(m_sections.size());
    // With the unscaled sizes, one section without an id takes 90 + 2 * 4 + 1 + 1 = 100 and two
    // take 199. An id 30 wide brings one section to 99 + 2 + 30 + 1 = 132.
    double const width =
        n * (chipSectionWidth() + 2 * p + 1) + (m_idWidth > 0 ? chipIdGap() + m_idWidth + 1 : 1);
    int const idHeight = int(QFontMetricsF(m_idFont).height());
    int const sectionHeight = int(QFontMetricsF(m_sectionFont).height());
    // Room for the id or for two lines of section text, whichever is taller.
    double const height = std::max(idHeight, 2 * sectionHeight) + 2 * p;
    m_size = QSize(int(width), int(height));
}

QSize DiscoveredPanelsChipWidget::sizeHint() const
{
    computeSize();
    return m_size;
}

QSize DiscoveredPanelsChipWidget::minimumSizeHint() const
{
    return sizeHint();
}

double DiscoveredPanelsChipWidget::sectionsOrigin() const
{
    computeSize();
    return m_idWidth > 0 ? chipIdGap() + m_idWidth + 1 : 1;
}

void DiscoveredPanelsChipWidget::mouseMoveEvent(QMouseEvent* event)
{
    double const x = std::round(event->localPos().x());
    double const step = 2 * chipMargin() + chipSectionWidth() + 1;
    double const offset = x - sectionsOrigin();
    // Truncation toward zero puts the id and the margin before the first
    // section into section 0.
    long const index = long(offset / step);
    unsigned int hovered = noSection;
    if (offset > -step && index >= 0 && std::size_t(index) < m_sections.size())
        hovered = unsigned(index);
    setHoverSectionIndex(hovered);
    QWidget::mouseMoveEvent(event);
}

void DiscoveredPanelsChipWidget::leaveEvent(QEvent* event)
{
    setHoverSectionIndex(noSection);
    QWidget::leaveEvent(event);
}

void DiscoveredPanelsChipWidget::mousePressEvent(QMouseEvent* event)
{
    // Acts on the press, not the release. An Empty chip still reports hovering but sends no click;
    // the event is accepted in both cases, so it does not travel on to the parent.
    if (m_style != Empty) {
        QVariant const data = userData(m_hovered);
        if (data.isValid())
            emit clicked(data);
    }
    event->accept();
}

void DiscoveredPanelsChipWidget::paintEvent(QPaintEvent*)
{
    // Refreshes m_idWidth, which the positions below use, in case the id changed since the last
    // measurement.
    computeSize();
    QPainter painter(this);
    double const p = chipMargin();
    double const s = chipSectionWidth();
    double const d = chipSeparator();
    double const h = height();

    QPen outlinePen(Qt::black);
    QPen textPen(Qt::white);
    switch (m_style) {
    case Filled:
        painter.setBrush(m_colour.isValid() ? QBrush(m_colour) : QBrush(Qt::NoBrush));
        textPen = QPen(m_textColour.isValid() ? m_textColour : QColor(Qt::white));
        break;
    case Outlined:
        outlinePen = QPen(m_colour);
        painter.setBrush(Qt::NoBrush);
        break;
    case Empty:
        painter.setBrush(Qt::NoBrush);
        break;
    }
    painter.setPen(outlinePen);
    // An outline one pixel wide is drawn one pixel past the right and bottom of its rectangle, so
    // the size is reduced by one to keep it inside the widget.
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    painter.setBrush(Qt::NoBrush);

    if (!m_id.isEmpty()) {
        painter.setPen(textPen);
        painter.setFont(m_idFont);
        painter.drawText(QRectF(d + p, p, m_idWidth, h - 2 * p), Qt::AlignCenter, m_id);
    }

    // x is where the text of a section starts and e is the separator before it. Unscaled and
    // without an id, the first text runs from 5 to 95 and the separator stands at 99; then e is 99
    // and x is 104.
    double x = (m_idWidth > 0 ? m_idWidth + chipIdGap() : 0) + d + p;
    double e = 0;
    painter.setFont(m_sectionFont);
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        if (!m_sections[i].first.isEmpty()) {
            painter.setPen(textPen);
            Gorvik::renderMultiLineElidedText(painter, QRectF(x, p, s, h - 2 * p), m_sections[i].first,
                                              Qt::AlignCenter, 2);
        }
        if (i + 1 < m_sections.size()) {
            painter.setPen(outlinePen);
            int const sx = int(x + s + p);
            painter.drawLine(QLineF(sx, 1, sx, h - 1));
        }
        if (i == m_hovered) {
            painter.setPen(textPen);
            // With an id, the frame of section 0 also encloses the id, matching the hit test,
            // which counts the id as part of that section.
            double const frameWidth = (i == 0 && m_idWidth > 0) ? m_idWidth + chipIdGap() + 5 + s : 5 + s;
            painter.drawRect(QRectF(e + 2, 2, int(frameWidth), h - 5));
        }
        e = x + s + p;
        x = e + d + p;
    }
}
