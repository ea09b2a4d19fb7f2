#include "drag_val_widget.h"

#include <gorvik_gui/dpi.h>

#include <QApplication>
#include <QDoubleValidator>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

int const wheelNotch = 120;
int const fastFactor = 10;

} // namespace

DragValWidget::DragValWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_lineEdit(new QLineEdit(this))
{
    m_validator = new QDoubleValidator(m_lineEdit);
    m_validator->setDecimals(int(m_decimals));
    m_lineEdit->setValidator(m_validator);
    m_lineEdit->hide();
    m_lineEdit->setFocusPolicy(Qt::NoFocus);
    m_lineEdit->installEventFilter(this);
    connect(m_lineEdit, &QLineEdit::textEdited, this, &DragValWidget::handleEdit);
    connect(m_lineEdit, &QLineEdit::returnPressed, this, &DragValWidget::hideEdit);
    setSensitivity(Gorvik::dpiScaled(1));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeHorCursor);
    retranslate();
}

DragValWidget::~DragValWidget() = default;

void DragValWidget::retranslate()
{
    setStatusTip(tr("Hold %1 to increase sensitivity whilst dragging or scrolling").arg(QStringLiteral("Ctrl")));
}

double DragValWidget::displayValue(int raw) const
{
    double const rawMin = m_rawRange.minimum, rawMax = m_rawRange.maximum;
    if (!(rawMin < rawMax))
        return m_displayRange.minimum;
    return (raw - rawMin) * (m_displayRange.maximum - m_displayRange.minimum) / (rawMax - rawMin)
           + m_displayRange.minimum;
}

int DragValWidget::rawValue(double display) const
{
    double const span = m_displayRange.maximum - m_displayRange.minimum;
    if (!(span > 0))
        return m_rawRange.minimum;
    double const rawSpan = double(m_rawRange.maximum) - m_rawRange.minimum;
    double const raw = m_rawRange.minimum + std::trunc((0.5 * span + rawSpan * (display - m_displayRange.minimum)) / span);
    // Typed text may be far outside any range: keep it inside int before
    // the range limits it.
    return int(std::clamp(raw, double(INT_MIN), double(INT_MAX)));
}

QString DragValWidget::valueText(bool forEdit) const
{
    if (m_cleared) {
        if (forEdit)
            return QString();
        QString const dashes = m_decimals == 0 ? QStringLiteral("-")
                                               : QStringLiteral("-.") + QString(int(m_decimals), QLatin1Char('-'));
        return dashes + m_suffix;
    }
    double const shown = displayValue(m_value);
    QString text = QString::number(shown, 'f', int(m_decimals));
    if (m_flags.testFlag(ShowPositiveSign) && shown >= 0)
        text.prepend(QLatin1Char('+'));
    if (!forEdit)
        text += m_suffix;
    return text;
}

void DragValWidget::apply(qint64 value)
{
    int const limited = int(std::clamp<qint64>(value, m_rawRange.minimum, m_rawRange.maximum));
    if (limited == m_value && !m_cleared)
        return;
    m_value = limited;
    m_cleared = false;
    refreshEdit();
    update();
    emit valueChanged(m_value);
}

void DragValWidget::refreshEdit()
{
    // Never rewrite the text under the user's fingers.
    if (m_editing)
        return;
    QSignalBlocker const blocker(m_lineEdit);
    m_lineEdit->setText(valueText(true));
}

void DragValWidget::setValue(int value)
{
    m_pendingEdit.reset();
    apply(value);
}

void DragValWidget::setRange(Range<int> const& raw, Range<double> const& display)
{
    m_rawRange = raw;
    m_displayRange = display;
    m_pendingEdit.reset();
    apply(m_value);
    // The shown text may change with the display range alone.
    refreshEdit();
    update();
    updateGeometry();
}

void DragValWidget::setDecimals(unsigned decimals)
{
    if (decimals == m_decimals)
        return;
    m_decimals = decimals;
    m_validator->setDecimals(int(decimals));
    updateGeometry();
    refreshEdit();
    update();
}

void DragValWidget::setSuffix(QString const& suffix)
{
    if (suffix == m_suffix)
        return;
    m_suffix = suffix;
    updateGeometry();
    refreshEdit();
    update();
}

void DragValWidget::setFlag(Flags flags, bool on)
{
    Flags const before = m_flags;
    if (on)
        m_flags |= flags;
    else
        m_flags &= ~flags;
    if (m_flags == before)
        return;
    updateGeometry();
    update();
}

void DragValWidget::setSensitivity(double sensitivity)
{
    m_unitsPerPixel = sensitivity < 0 || !(sensitivity > 1e-12) ? 0.0 : 1.0 / sensitivity;
}

void DragValWidget::clear()
{
    if (m_cleared)
        return;
    m_cleared = true;
    m_value = m_rawRange.minimum;
    refreshEdit();
    update();
}

void DragValWidget::handleEdit(QString const& text)
{
    bool ok = false;
    double const typed = text.toDouble(&ok);
    if (!ok)
        return;
    m_pendingEdit = rawValue(typed);
    if (!m_flags.testFlag(CommitWhileTyping))
        return;
    m_editing = true;
    int const pending = *m_pendingEdit;
    m_pendingEdit.reset();
    apply(pending);
    m_editing = false;
}

void DragValWidget::hideEdit()
{
    setEditVisible(false);
}

void DragValWidget::setEditVisible(bool visible)
{
    if (visible == m_lineEdit->isVisible())
        return;
    if (visible) {
        refreshEdit();
        m_lineEdit->show();
        m_lineEdit->setFocus(Qt::OtherFocusReason);
        m_lineEdit->selectAll();
        return;
    }
    m_hidingEdit = true;
    if (m_pendingEdit) {
        int const pending = *m_pendingEdit;
        m_pendingEdit.reset();
        apply(pending);
    }
    m_lineEdit->hide();
    // Qt leaves the focus on the hidden line edit, where typing would
    // change the value unseen: the widget itself takes it back.
    if (m_lineEdit->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_hidingEdit = false;
}

bool DragValWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lineEdit && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        setEditVisible(false);
    return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
}

bool DragValWidget::focusNextPrevChild(bool next)
{
    // Hiding the focused line edit must not send the focus elsewhere.
    if (m_hidingEdit)
        return true;
    // The own line edit follows this widget in the chain: passing it by
    // keeps Tab from coming back here.
    QWidget* target = next ? nextInFocusChain() : previousInFocusChain();
    while (target && target != this && (isAncestorOf(target) || !(target->focusPolicy() & Qt::TabFocus)
                                        || !target->isVisible() || !target->isEnabled()))
        target = next ? target->nextInFocusChain() : target->previousInFocusChain();
    if (!target || target == this)
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

void DragValWidget::focusInEvent(QFocusEvent* event)
{
    Qt::FocusReason const reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason)
        && !m_lineEdit->isVisible() && !m_hidingEdit)
        setEditVisible(true);
    TranslatableWidget<QWidget, Ui::NoForm>::focusInEvent(event);
}

void DragValWidget::hideEvent(QHideEvent* event)
{
    setEditVisible(false);
    TranslatableWidget<QWidget, Ui::NoForm>::hideEvent(event);
}

void DragValWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_rawRange.minimum == m_rawRange.maximum || event->button() != Qt::LeftButton
        || (event->buttons() & ~Qt::MouseButtons(Qt::LeftButton))) {
        event->ignore();
        return;
    }
    m_drag = DragState{int(std::lround(event->localPos().x())), 0.0, false};
    event->accept();
}

void DragValWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_drag) {
        event->ignore();
        return;
    }
    if (!m_drag->moved) {
        setCursor(Qt::BlankCursor);
        m_drag->moved = true;
    }
    int const x = int(std::lround(event->localPos().x()));
    double d = (x - m_drag->lastX) * m_unitsPerPixel;
    m_drag->lastX = x;
    if (event->modifiers() & Qt::ControlModifier)
        d *= fastFactor;
    d += m_drag->remainder;
    double const step = std::floor(d);
    m_drag->remainder = d - step;
    m_pendingEdit.reset();
    apply(qint64(m_value) + qint64(step));
    event->accept();
}

void DragValWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_drag && m_drag->moved)
        setCursor(Qt::SizeHorCursor);
    else if (!m_lineEdit->isVisible())
        setEditVisible(true);
    m_drag.reset();
    event->accept();
}

void DragValWidget::wheelEvent(QWheelEvent* event)
{
    m_wheelRemainder += event->angleDelta().y();
    qint64 steps = m_wheelRemainder / wheelNotch;
    m_wheelRemainder %= wheelNotch;
    if (event->modifiers() & Qt::ControlModifier)
        steps *= fastFactor;
    m_pendingEdit.reset();
    apply(qint64(m_value) + steps);
    event->accept();
}

void DragValWidget::resizeEvent(QResizeEvent* event)
{
    m_lineEdit->resize(size());
    TranslatableWidget<QWidget, Ui::NoForm>::resizeEvent(event);
}

void DragValWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, valueText(false));
}

QSize DragValWidget::minimumSizeHint() const
{
    QFontMetrics const metrics = m_lineEdit->fontMetrics();
    double const zero = metrics.horizontalAdvance(QLatin1Char('0'));
    double const dot = metrics.horizontalAdvance(QLatin1Char('.'));
    double const plus = metrics.horizontalAdvance(QLatin1Char('+'));
    double const magnitude = std::max(std::abs(m_displayRange.minimum), std::abs(m_displayRange.maximum));
    // A range within (-1, 1), 0 included, still shows one whole digit.
    double const digits = magnitude > 1.0 ? std::log10(magnitude) : 0.0;
    QMargins const textMargins = m_lineEdit->textMargins();
    QMargins const contents = m_lineEdit->contentsMargins();
    int const textWidth = int(std::trunc(dot + (m_decimals + digits + 1) * zero)) + metrics.horizontalAdvance(m_suffix)
                          + (m_flags.testFlag(ShowPositiveSign) ? int(plus) : 0) + textMargins.left()
                          + textMargins.right() + contents.left() + contents.right() + 8;
    QStyleOptionFrame option;
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    QSize const contentsSize = QSize(textWidth, 0).expandedTo(QApplication::globalStrut());
    int const width = style()->sizeFromContents(QStyle::CT_LineEdit, &option, contentsSize, this).width();
    return QSize(width, m_lineEdit->minimumSizeHint().height());
}

QSize DragValWidget::sizeHint() const
{
    return minimumSizeHint();
}
