/*
 * Keeps an editable CanvasCapacity in step with four fields and judges it against two limits, the
 * pixel count and the height allowed with ultra-low latency. A change signal from a field enters a
 * slot that stores the value in m_capacity, refreshes the cached counts and labels it affects,
 * then the warnings, and last emits capacityChanged. Values set from code go into the fields with
 * signals blocked, so nothing is announced. The counts have to be refreshed before
 * updatePixelsWarning(), which compares only the cached numbers.
 */
#include "canvas_capacity_widget.h"

#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <gorvik_gui/dpi.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpacerItem>
#include <QSpinBox>

#include <iterator>

namespace {

// The most pixels a platform whose limit does not follow the frame rate takes.
constexpr quint32 fixedMaxPixelCount = 4096 * 2160;
// The first height refused with ultra-low latency: 2047 passes, 2048 warns. maxUllHeight() states
// the same limit as 2047, so the two have to change together.
constexpr int ultraLowLatencyHeightLimit = 2048;

void setLabelStyle(QLabel* label, unsigned int style)
{
    // The property too, so that a later polish keeps the style.
    label->setProperty(HalcyteStyle::LabelStyleProperty, style);
    HalcyteStyle::get()->setLabelStyle(label, style);
}

// QRect::bottom() is top + height - 1, so a field at top 10 with height 21 ends at 30 and has its
// middle at 20. The result is in the parent's coordinates, the ones paintEvent() draws in.
int verticalMiddle(QWidget const* widget)
{
    QRect const geometry = widget->geometry();
    return (geometry.top() + geometry.bottom()) / 2;
}

} // namespace

CanvasCapacityWidget::CanvasCapacityWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::CanvasCapacityWidget>(parent)
{
    // Style 2 matches the initial false of m_pixelsWarning; updatePixelsWarning() restyles the
    // label only when that flag changes.
    setLabelStyle(pixelsLabel, 2);
    setLabelStyle(maxPixelsLabel, 2);

    // The step of 2 keeps the arrows on even widths; validateWidth() handles typed odd ones. The
    // largest size, 4094 x 4095 = 16,764,930, fits the quint32 pixel count.
    widthEdit->setRange(720, 4094);
    widthEdit->setSingleStep(2);
    heightEdit->setRange(720, 4095);
    frameRateEdit->setRange(23.5, 250.0);
    frameRateEdit->setDecimals(2);

    connect(widthEdit, QOverload<int>::of(&QSpinBox::valueChanged), this, &CanvasCapacityWidget::validateWidth);
    connect(heightEdit, QOverload<int>::of(&QSpinBox::valueChanged), this, &CanvasCapacityWidget::validateHeight);
    connect(frameRateEdit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &CanvasCapacityWidget::validateFrameRate);
    connect(ultraLowLatencyEdit, &QCheckBox::toggled, this, &CanvasCapacityWidget::setUltraLowLatency);

    setFocusPolicy(Qt::TabFocus);
    // Focus given to the editor as a whole lands in the width field, where the event filter
    // selects the number.
    setFocusProxy(widthEdit);
    widthEdit->installEventFilter(this);

    // The fields show the default capacity without announcing it.
    for (QObject* field : {static_cast<QObject*>(widthEdit), static_cast<QObject*>(heightEdit),
                           static_cast<QObject*>(frameRateEdit), static_cast<QObject*>(ultraLowLatencyEdit)})
        field->blockSignals(true);
    widthEdit->setValue(m_capacity.size.width());
    heightEdit->setValue(m_capacity.size.height());
    frameRateEdit->setValue(m_capacity.frameRate.rate);
    ultraLowLatencyEdit->setChecked(m_capacity.ultraLowLatency);
    for (QObject* field : {static_cast<QObject*>(widthEdit), static_cast<QObject*>(heightEdit),
                           static_cast<QObject*>(frameRateEdit), static_cast<QObject*>(ultraLowLatencyEdit)})
        field->blockSignals(false);

    // This also fills m_pixelCount and m_maxPixelCount, so it has to come before the comparison
    // below.
    retranslate();
    updatePixelsWarning();
}

CanvasCapacityWidget::~CanvasCapacityWidget()
{
    // A field that loses focus while it is destroyed corrects a half-typed
    // value and reports it, after this part of the widget has gone.
    for (QObject* field : {static_cast<QObject*>(widthEdit), static_cast<QObject*>(heightEdit),
                           static_cast<QObject*>(frameRateEdit), static_cast<QObject*>(ultraLowLatencyEdit)})
        disconnect(field, nullptr, this, nullptr);
    widthEdit->removeEventFilter(this);
}

void CanvasCapacityWidget::setPlatformDefinition(PlatformDefinition const& definition)
{
    // The mask is built in 64 bits, so the shift stays valid for flag numbers above 31.
    m_frameRateLimited = definition.capabilityFlags() & (quint64(1) << PlatformDefinition::HighFrameRateCanvas);
    for (QWidget* widget : {static_cast<QWidget*>(frameRateLabel), static_cast<QWidget*>(frameRateEdit),
                            static_cast<QWidget*>(ultraLowLatencyLabel), static_cast<QWidget*>(ultraLowLatencyEdit),
                            static_cast<QWidget*>(maxPixelsLabel)})
        widget->setVisible(m_frameRateLimited);
    // The maximum depends on the platform: what was shown before no longer holds.
    updateMaxPixelsLabel();
    updatePixelsWarning();
    update();
}

void CanvasCapacityWidget::setCanvasCapacity(CanvasCapacity const& capacity)
{
    // An equal capacity returns before any field is touched, which leaves a half-typed number
    // alone.
    if (capacity.size == m_capacity.size && capacity.custom == m_capacity.custom
        && capacity.frameRate.rate == m_capacity.frameRate.rate
        && capacity.frameRate.fractional == m_capacity.frameRate.fractional
        && capacity.ultraLowLatency == m_capacity.ultraLowLatency)
        return;
    m_capacity = capacity;

    // The earlier blocked state is put back, not plain false, so a field that was already blocked
    // stays blocked.
    bool blocked = widthEdit->blockSignals(true);
    widthEdit->setValue(m_capacity.size.width());
    widthEdit->blockSignals(blocked);
    blocked = heightEdit->blockSignals(true);
    heightEdit->setValue(m_capacity.size.height());
    heightEdit->blockSignals(blocked);
    blocked = frameRateEdit->blockSignals(true);
    // A fractional rate is shown at its real value: 60 gives 60 * 1000 / 1001, shown as 59.94.
    // m_capacity keeps 60 and the flag until the user edits the field.
    frameRateEdit->setValue(m_capacity.frameRate.fractional ? m_capacity.frameRate.rate * 1000.0 / 1001.0
                                                            : m_capacity.frameRate.rate);
    frameRateEdit->blockSignals(blocked);
    blocked = ultraLowLatencyEdit->blockSignals(true);
    ultraLowLatencyEdit->setChecked(m_capacity.ultraLowLatency);
    ultraLowLatencyEdit->blockSignals(blocked);

    updatePixelsLabel();
    updateMaxPixelsLabel();
    updatePixelsWarning();
    updateHeightWarning();
}

bool CanvasCapacityWidget::isCanvasCapacityValid() const
{
    return !m_pixelsWarning && !m_heightWarning;
}

QWidget* CanvasCapacityWidget::setChildTabOrder(QWidget* previous)
{
    // A null previous drops only the first link; the fields are still chained to each other.
    QWidget* const chain[] = {previous, widthEdit, heightEdit, frameRateEdit, ultraLowLatencyEdit};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
        if (chain[i])
            setTabOrder(chain[i], chain[i + 1]);
    return ultraLowLatencyEdit;
}

bool CanvasCapacityWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widthEdit && event->type() == QEvent::FocusIn)
        // After the field's own focus handling, which may place the cursor.
        QMetaObject::invokeMethod(widthEdit, &QSpinBox::selectAll, Qt::QueuedConnection);
    return TranslatableWidget::eventFilter(watched, event);
}

void CanvasCapacityWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText)));
    int const x = horizontalSpacer->geometry().left();
    int const s = int(Gorvik::dpiScaled(5));

    int const width = verticalMiddle(widthEdit);
    int const height = verticalMiddle(heightEdit);
    int const rate = verticalMiddle(frameRateEdit);
    int const ull = verticalMiddle(ultraLowLatencyEdit);
    // Each field gets a stub of length s, a vertical line at x + s joins the stubs of a pair, and
    // a second stub leads on to the count label. With s = 5 a bracket is 10 wide, which the gap
    // reserved in setupUi() holds.
    for (int y : {width, height, rate, ull})
        painter.drawLine(x, y, x + s, y);
    painter.drawLine(x + s, verticalMiddle(pixelsLabel), x + 2 * s, verticalMiddle(pixelsLabel));
    painter.drawLine(x + s, verticalMiddle(maxPixelsLabel), x + 2 * s, verticalMiddle(maxPixelsLabel));
    painter.drawLine(x + s, width, x + s, height);
    painter.drawLine(x + s, rate, x + s, ull);
}

void CanvasCapacityWidget::retranslate()
{
    updatePixelsLabel();
    updateMaxPixelsLabel();
}

void CanvasCapacityWidget::validateWidth(int width)
{
    // Clearing the lowest bit rounds down to an even width: 1921 becomes 1920. The result cannot
    // leave the range, as the minimum of 720 is even.
    int const even = width & ~1;
    m_capacity.setWidth(even);
    // Unblocked, writing the rounded width back would enter this slot again and announce the edit
    // twice.
    bool const blocked = widthEdit->blockSignals(true);
    widthEdit->setValue(even);
    widthEdit->blockSignals(blocked);
    updatePixelsLabel();
    updatePixelsWarning();
    emit capacityChanged(m_capacity);
}

void CanvasCapacityWidget::validateHeight(int height)
{
    m_capacity.setHeight(height);
    updatePixelsLabel();
    updatePixelsWarning();
    updateHeightWarning();
    emit capacityChanged(m_capacity);
}

void CanvasCapacityWidget::validateFrameRate(double rate)
{
    // A typed rate is taken literally: 59.94 is stored as 59.94 without the fractional flag,
    // replacing a fractional 60.
    m_capacity.frameRate = FrameRate{rate, false};
    updateMaxPixelsLabel();
    updatePixelsWarning();
    emit capacityChanged(m_capacity);
}

void CanvasCapacityWidget::setUltraLowLatency(bool on)
{
    // Both limits depend on this switch, so both warnings are worked out again below.
    m_capacity.ultraLowLatency = on;
    updateMaxPixelsLabel();
    updatePixelsWarning();
    updateHeightWarning();
    emit capacityChanged(m_capacity);
}

void CanvasCapacityWidget::updatePixelsLabel()
{
    m_pixelCount = quint32(m_capacity.size.width()) * quint32(m_capacity.size.height());
    pixelsLabel->setText(m_locale.toString(qulonglong(m_pixelCount)) + QLatin1Char(' ') + tr("Pixels"));
}

void CanvasCapacityWidget::updateMaxPixelsLabel()
{
    // Without the platform flag the limit is 4096 * 2160 = 8,847,360, whatever the rate and
    // latency fields hold.
    m_maxPixelCount = m_frameRateLimited
                          ? quint32(CanvasCapacity::maxPixelCount(m_capacity.frameRate, m_capacity.ultraLowLatency))
                          : fixedMaxPixelCount;
    maxPixelsLabel->setText(m_locale.toString(qulonglong(m_maxPixelCount)) + QLatin1Char(' ') + tr("Pixels Max"));
}

void CanvasCapacityWidget::updatePixelsWarning()
{
    // A count equal to the maximum still passes.
    bool const warning = m_pixelCount > m_maxPixelCount;
    if (warning == m_pixelsWarning)
        return;
    m_pixelsWarning = warning;
    setLabelStyle(pixelsLabel, warning ? 4 : 2);
}

void CanvasCapacityWidget::updateHeightWarning()
{
    bool const warning = m_capacity.ultraLowLatency && m_capacity.size.height() >= ultraLowLatencyHeightLimit;
    if (warning == m_heightWarning)
        return;
    // Stored before the line edit is looked up, so isCanvasCapacityValid() is right even when none
    // is found.
    m_heightWarning = warning;
    auto* const edit = heightEdit->findChild<QLineEdit*>();
    if (!edit)
        return;
    // Starting from the editor's own palette, clearing the warning needs no undo step: the copy
    // has no red in it.
    QPalette palette = this->palette();
    if (warning) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Text, HalcyteColours::red);
            // Selected digits use this role, so the number stays red while it is highlighted.
            palette.setColor(group, QPalette::HighlightedText, HalcyteColours::red);
        }
    }
    edit->setPalette(palette);
}
