/*
 * Edits one frame's type, offset and colour in a property model and shows what the model holds.
 * User edits run from the control's signal through send(), which adds the frame index to a
 * property family and calls setValue. Model values come the other way through updatePropertyValue
 * to the three setters, which block the controls' signals where a change would otherwise be sent
 * back. The frame index must be set before the model is bound, since at -1 the row neither sends
 * nor shows anything.
 */
#include "frame_remapping_widget.h"

#include "colour_picker_widget.h"

#include <models/output/output_meta_types.h>

#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/input/segmented_control.h>

#include <gorvik_gui/colour_data.h>

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>

namespace FrameRemappingWidgetParts {

// A property number is a family plus the frame index in the low byte: 0x402 is the offset of the
// frame with index 2. An index above 255 would run into the family bits.
constexpr int typeFamily = 0x200;
constexpr int offsetFamily = 0x400;
constexpr int colourFamily = 0x800;
constexpr int offsetLimit = 4095;

using Type = FrameRemappingSettings::FrameRemappingType;

QSpinBox* makeOffsetBox(QWidget* parent)
{
    auto* const box = new QSpinBox(parent);
    box->setRange(-offsetLimit, offsetLimit);
    // A typed offset is one edit, not one per keystroke.
    box->setKeyboardTracking(false);
    return box;
}

} // namespace FrameRemappingWidgetParts

FrameRemappingWidget::FrameRemappingWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
    , m_frameNumberLabel(new QLabel(this))
    , m_typeControl(new SegmentedControl(this))
    , m_xSpinBox(FrameRemappingWidgetParts::makeOffsetBox(this))
    , m_ySpinBox(FrameRemappingWidgetParts::makeOffsetBox(this))
    , m_offsetLabel(new QLabel(this))
    , m_colourButton(new ColourButton(this))
    , m_videoPage(new QWidget(this))
    , m_colourPage(new QWidget(this))
    , m_pages(new QStackedWidget(this))
{
    using FrameRemappingWidgetParts::Type;
    // Room for two digits, so the controls of all rows line up whether the number is 9 or 10.
    m_frameNumberLabel->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("99")));
    m_frameNumberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each segment carries its type as data, which is what gets sent and searched for; the texts
    // come from retranslate().
    m_typeControl->addSegment(QString(), QVariant::fromValue(Type::VideoOffset));
    m_typeControl->addSegment(QString(), QVariant::fromValue(Type::SolidColour));

    auto* const videoLayout = new QHBoxLayout(m_videoPage);
    videoLayout->setContentsMargins(0, 0, 0, 0);
    videoLayout->addWidget(new QLabel(QStringLiteral("X"), m_videoPage));
    videoLayout->addWidget(m_xSpinBox);
    videoLayout->addWidget(new QLabel(QStringLiteral("Y"), m_videoPage));
    videoLayout->addWidget(m_ySpinBox);
    videoLayout->addWidget(m_offsetLabel, 1);

    auto* const colourLayout = new QHBoxLayout(m_colourPage);
    colourLayout->setContentsMargins(0, 0, 0, 0);
    colourLayout->addWidget(m_colourButton);
    colourLayout->addStretch(1);

    m_pages->addWidget(m_videoPage);
    m_pages->addWidget(m_colourPage);

    auto* const layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frameNumberLabel);
    layout->addWidget(m_typeControl);
    layout->addWidget(m_pages, 1);

    // Connected only after the segments and ranges are set up, so building the row triggers no
    // handler.
    connect(m_typeControl, &SegmentedControl::currentIndexChanged, this, &FrameRemappingWidget::onTypeIndexChange);
    connect(m_xSpinBox, qOverload<int>(&QSpinBox::valueChanged), this, &FrameRemappingWidget::onOffsetChange);
    connect(m_ySpinBox, qOverload<int>(&QSpinBox::valueChanged), this, &FrameRemappingWidget::onOffsetChange);
    connect(m_colourButton, &ColourButton::clicked, this, &FrameRemappingWidget::showColourPicker);
    // Rows are made while the section is shown, before their first polish.
    retranslate();
}

FrameRemappingWidget::~FrameRemappingWidget()
{
    // The shared picker outlives the row: it must not call back into it.
    closeColourPicker();
}

void FrameRemappingWidget::closeColourPicker()
{
    if (m_popover.isVisible())
        m_popover.close();
    // Dropped even when nothing was showing, so the row keeps no handle to an earlier popover.
    m_popover = PopoverPointer();
}

void FrameRemappingWidget::setFrameIndex(int index)
{
    m_frameIndex = index;
    // Indexes count from 0 but the user sees 1 for the first frame. The values shown are not read
    // again here; that happens in onPropertyModelChange.
    m_frameNumberLabel->setText(QString::number(index + 1));
}

void FrameRemappingWidget::send(int property, QVariant const& value)
{
    if (m_frameIndex < 0)
        return;
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property + m_frameIndex, value);
}

void FrameRemappingWidget::onTypeIndexChange(int index)
{
    // The page is not turned here: setType does that when the type comes back from the model.
    send(FrameRemappingWidgetParts::typeFamily, m_typeControl->data(index));
}

void FrameRemappingWidget::onOffsetChange()
{
    // The offset is one property, so a change of X also sends the current Y: with Y at -4, setting
    // X to 10 sends (10, -4).
    send(FrameRemappingWidgetParts::offsetFamily, QPoint(m_xSpinBox->value(), m_ySpinBox->value()));
}

void FrameRemappingWidget::showColourPicker()
{
    // The callback is held by the shared picker, which can outlive this row, so it goes through a
    // guarded pointer that turns null when the row is deleted. It only sends the colour; the
    // button's own colour is set in setSolidColour.
    QPointer<FrameRemappingWidget> const self(this);
    PopoverPointer popover = ColourPickerWidget::show(
        m_colourButton, Qt::BottomEdge,
        [self](ColourData const& colour) {
            if (self)
                self->sendColour(colour);
        },
        {}, {});
    m_popover = popover;
}

void FrameRemappingWidget::sendColour(ColourData const& colour)
{
    send(FrameRemappingWidgetParts::colourFamily, colour.toQColor());
}

void FrameRemappingWidget::updatePropertyValue(int property, QVariant const& value)
{
    // The low byte picks the frame, so the row with index 2 takes 0x202, 0x402 and 0x802 and
    // passes over the rest. An invalid value leaves what is shown as it was.
    if (m_frameIndex < 0 || (property & 0xFF) != m_frameIndex || !value.isValid())
        return;
    switch (property & ~0xFF) {
    case FrameRemappingWidgetParts::typeFamily:
        setType(OutputMetaTypes::enumFrom<FrameRemappingWidgetParts::Type>(value));
        break;
    case FrameRemappingWidgetParts::offsetFamily:
        setVideoOffset(value.toPoint());
        break;
    case FrameRemappingWidgetParts::colourFamily:
        setSolidColour(value.canConvert<QColor>() ? value.value<QColor>() : QColor());
        break;
    // Other properties can share the low byte: number 23 matches frame index 23, but its family is
    // 0 and it ends here.
    default:
        break;
    }
}

void FrameRemappingWidget::setType(FrameRemappingSettings::FrameRemappingType type)
{
    int const segment = m_typeControl->findData(QVariant::fromValue(type));
    {
        // Without the blocker, showing the model's type would run onTypeIndexChange and write it
        // straight back.
        QSignalBlocker const blocker(m_typeControl);
        m_typeControl->setCurrentIndex(segment);
    }
    if (type == FrameRemappingSettings::VideoOffset)
        m_pages->setCurrentWidget(m_videoPage);
    else if (type == FrameRemappingSettings::SolidColour)
        m_pages->setCurrentWidget(m_colourPage);
}

void FrameRemappingWidget::setVideoOffset(QPoint const& offset)
{
    // Both boxes are blocked before either is set. Otherwise going from (0, 0) to (5, 7) would
    // send (5, 0) halfway through. An offset beyond 4095 either way is shown clamped, and the
    // clamped value is not sent.
    QSignalBlocker const xBlocker(m_xSpinBox);
    QSignalBlocker const yBlocker(m_ySpinBox);
    m_xSpinBox->setValue(offset.x());
    m_ySpinBox->setValue(offset.y());
}

void FrameRemappingWidget::setSolidColour(QColor const& colour)
{
    ColourData const shown = ColourData::fromQColor(colour);
    m_colourButton->setColour(shown);
    // An open picker follows the model as well. The user's own pick coming back equals the
    // picker's colour and does nothing there, so no loop arises.
    if (m_popover.isVisible())
        if (auto* const picker = qobject_cast<ColourPickerWidget*>(m_popover.get()))
            picker->setColour(shown);
}

void FrameRemappingWidget::onPropertyModelChange()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model || m_frameIndex < 0)
        return;
    // Pulls all three values at once, so a newly bound row does not wait for the model's next
    // change. Without a model the row keeps its last values.
    for (int family : {FrameRemappingWidgetParts::typeFamily, FrameRemappingWidgetParts::offsetFamily,
                       FrameRemappingWidgetParts::colourFamily})
        updatePropertyValue(family + m_frameIndex, model->value(family + m_frameIndex));
}

void FrameRemappingWidget::retranslate()
{
    using FrameRemappingWidgetParts::Type;
    // The segments are found by their data, so their order can change without mixing up the texts.
    int const video = m_typeControl->findData(QVariant::fromValue(Type::VideoOffset));
    if (video >= 0)
        m_typeControl->setText(video, tr("Video"));
    int const colour = m_typeControl->findData(QVariant::fromValue(Type::SolidColour));
    if (colour >= 0)
        m_typeControl->setText(colour, tr("Colour"));
    m_offsetLabel->setText(tr("offset"));
}
