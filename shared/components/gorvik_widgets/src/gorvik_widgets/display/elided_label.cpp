#include "elided_label.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QtMath>

ElidedLabel::ElidedLabel(QWidget* parent) : ElidedLabel(QString(), parent) {}

ElidedLabel::ElidedLabel(QString const& text, QWidget* parent) : QFrame(parent), m_text(text)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    updateElidedText();
}

ElidedLabel::~ElidedLabel() = default;

void ElidedLabel::setText(QString const& text)
{
    m_text = text;
    updateElidedText();
    m_sizeHint = QSize();
    updateGeometry();
    update();
}

void ElidedLabel::clear()
{
    setText(QString());
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize ElidedLabel::sizeHint() const
{
    if (!m_sizeHint.isValid()) {
        QMargins const margins = contentsMargins();
        // The text's advance is fractional; rounded, it could come out below
        // what eliding measures, and the layout would give the label a width
        // at which its own text no longer fits.
        int const width = qCeil(QFontMetricsF(font()).horizontalAdvance(oneLineText()));
        m_sizeHint = QSize(width + margins.left() + margins.right(),
                           QFontMetrics(font()).height() + margins.top() + margins.bottom());
    }
    return m_sizeHint;
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(0, 0);
}

bool ElidedLabel::event(QEvent* event)
{
    // A new font (the application style sets one when it polishes a label)
    // measures the text again.
    if (event->type() == QEvent::FontChange) {
        m_sizeHint = QSize();
        updateElidedText();
        updateGeometry();
    }
    if (event->type() == QEvent::ToolTip && m_elided) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_text, this, rect());
        return true;
    }
    return QFrame::event(event);
}

void ElidedLabel::resizeEvent(QResizeEvent*)
{
    // Eliding again is only needed when the text may not fit now, or did not
    // fit before.
    if (contentsRect().width() < sizeHint().width() || m_elided)
        updateElidedText();
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, contentsRect(), int(m_alignment), option.palette, isEnabled(), m_elidedText,
                          foregroundRole());
}

// The label has one line: the breaks of a text of several lines become
// spaces, so that it is elided as one line instead of being cut after its
// first; the tool tip still gives it with its breaks.
QString ElidedLabel::oneLineText() const
{
    QString line = m_text;
    for (QChar& c : line) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return line;
}

void ElidedLabel::updateElidedText()
{
    m_elidedText = QFontMetrics(font()).elidedText(oneLineText(), m_elideMode, contentsRect().width());
    m_elided = m_elidedText != m_text;
}
