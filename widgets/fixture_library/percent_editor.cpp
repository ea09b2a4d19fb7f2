/*
 * Keeps a slider and a spin box in step through a shared helper and throttles what is reported to
 * the outside. A user's change goes from the helper to handleValueChange, which starts a
 * single-shot timer; its timeout emits valueChanged with the slider's value at that moment.
 * Setting a value or a range first flushes a waiting report, because the report reads the slider
 * and would otherwise carry the new state.
 */
#include "percent_editor.h"

#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_double_spin_box_helper.h>

#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTimer>

#include <limits>

namespace {

constexpr int percentEditorReportInterval = 250;

} // namespace

PercentEditor::PercentEditor(QWidget* parent)
    : QWidget(parent)
    , m_slider(new GorvikSlider(this))
    , m_spinBox(new QDoubleSpinBox(this))
    , m_timer(new QTimer(this))
{
    m_slider->setOrientation(Qt::Horizontal);
    m_spinBox->setSuffix(QStringLiteral("%"));
    m_spinBox->setDecimals(1);
    m_helper = new SliderDoubleSpinBoxHelper(m_slider, m_spinBox, this);
    m_helper->setPageStep(0.1);

    auto* const layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_slider, 1);
    layout->addWidget(m_spinBox, 0);

    m_timer->setSingleShot(true);
    m_timer->setInterval(percentEditorReportInterval);
    connect(m_helper, &SliderDoubleSpinBoxHelper::valueChanged, this, &PercentEditor::handleValueChange);
    connect(m_timer, &QTimer::timeout, this, &PercentEditor::emitValueChange);

    // StrongFocus takes focus by click and Tab but not by wheel, so scrolling over an editor does
    // not capture it.
    setFocusPolicy(Qt::StrongFocus);
    m_slider->setFocusPolicy(Qt::StrongFocus);
    m_spinBox->setFocusPolicy(Qt::StrongFocus);
    m_slider->installEventFilter(this);
    m_spinBox->installEventFilter(this);
}

PercentEditor::~PercentEditor() = default;

void PercentEditor::flushPendingReport()
{
    if (!m_timer->isActive())
        return;
    // Stopped before emitting, so the timer cannot report again and a slot that calls back into
    // setValue finds nothing pending.
    m_timer->stop();
    emit valueChanged(m_slider->value());
}

void PercentEditor::setValue(int value)
{
    flushPendingReport();
    // Silences the helper so that a value set by code does not start the report timer and return
    // as a user's edit.
    QSignalBlocker const blocker(m_helper);
    if (value == std::numeric_limits<int>::lowest())
        m_helper->clear();
    else
        m_helper->setValue(value);
}

int PercentEditor::value() const
{
    return m_slider->value();
}

void PercentEditor::setRange(int minimum, int maximum, double displayedMinimum, double displayedMaximum)
{
    flushPendingReport();
    m_helper->setRange(Range<int>(minimum, maximum), Range<double>(displayedMinimum, displayedMaximum));
    // A range on both sides of zero snaps to zero, the neutral setting.
    if (minimum < 0 && maximum > 0)
        m_slider->addSnapValue(0, QVariant());
    else
        m_slider->clearSnapValues();
}

void PercentEditor::setColour(QColor const& colour)
{
    QPalette palette = m_slider->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Highlight, colour);
    m_slider->setPalette(palette);
}

// A running timer is not restarted. Changes at 0, 100 and 200 ms give one report at about 250 ms
// with the last value; restarting would hold back reports until the drag paused.
void PercentEditor::handleValueChange(int value)
{
    Q_UNUSED(value)
    if (!m_timer->isActive())
        m_timer->start();
}

void PercentEditor::emitValueChange()
{
    emit valueChanged(m_slider->value());
}

bool PercentEditor::eventFilter(QObject* watched, QEvent* event)
{
    auto* const child = qobject_cast<QWidget*>(watched);
    if (child && (child == m_slider || child == m_spinBox)) {
        switch (event->type()) {
        case QEvent::Wheel:
            // An unfocused control leaves the wheel to the table around it.
            if (!child->hasFocus()) {
                // Returning true keeps the event from the control, and ignoring it lets Qt offer
                // it to the parent. An accepted event would stop here.
                event->ignore();
                return true;
            }
            break;
        case QEvent::FocusIn:
            child->setFocusPolicy(Qt::WheelFocus);
            break;
        case QEvent::FocusOut:
            child->setFocusPolicy(Qt::StrongFocus);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
