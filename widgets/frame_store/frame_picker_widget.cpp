/*
 * Stacks a title over a scroll area holding a one-column-of-state array, and acts as a thin layer
 * around that array. Setters are passed down to it and its frameSelected signal is passed up, so
 * the model, the marked frame and the enabled flag live in the array and not here.
 */
#include "frame_picker_widget.h"

#include "frame_store_array_widget.h"

#include <models/frames/frame_store_model.h>
#include <widgets/style/halcyte_style.h>

#include <gorvik_gui/dpi.h>

#include <QLabel>
#include <QScrollArea>
#include <QSizePolicy>
#include <QVBoxLayout>

FramePickerWidget::FramePickerWidget(FrameStoreModel* model, int width, QWidget* parent)
    : TranslatableWidget(parent)
    , m_title(new QLabel(this))
{
    auto* const layout = new QVBoxLayout(this);
    m_title->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    layout->addWidget(m_title);

    auto* const scrollArea = new QScrollArea(this);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The array is resized with the viewport, so it has to fit its buttons into the fixed width;
    // there is no horizontal scroll bar to reach anything wider.
    scrollArea->setWidgetResizable(true);
    scrollArea->setMinimumHeight(int(Gorvik::dpiScaled(200)));
    scrollArea->setFixedWidth(width);
    // Made inside the scroll area, so that showing the empty array never
    // opens it as a window of its own.
    m_array = new FrameStoreArrayWidget(1, true, scrollArea);
    m_array->setModel(model);
    scrollArea->setWidget(m_array);
    layout->addWidget(scrollArea);

    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    connect(m_array, &FrameStoreArrayWidget::frameSelected, this, &FramePickerWidget::frameSelected);
    // Called during construction, this runs the class's own override, which needs m_title to
    // exist.
    retranslate();
}

FramePickerWidget::~FramePickerWidget() = default;

void FramePickerWidget::setModel(FrameStoreModel* model)
{
    m_array->setModel(model);
}

void FramePickerWidget::setCurrentFrame(std::optional<FrameId> frame)
{
    // The mark takes hold only if the array already has a button for the frame.
    m_array->setFrameSelectedForEditing(frame);
}

void FramePickerWidget::setFrameEnabled(bool enabled)
{
    m_array->setTestPatternEnabled(enabled);
}

void FramePickerWidget::retranslate()
{
    m_title->setText(tr("Frame Store"));
}
