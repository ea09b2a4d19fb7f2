/*
 * Builds the widget tree of the camera form. The main grid has the mode in its first row and one
 * container in each of the next five, and every container has a grid of the same shape: labels in
 * column 0, editors in column 1. setupUi fills the member pointers and has to run before
 * retranslateUi or any other use of them. Ranges, choices and connections are not set here but by
 * the widget that uses the form.
 */
#include "blinkward_camera_widget_form.h"

#include <widgets/video_properties/form_children.h>
#include <widgets/property_view/double_spin_box_with_defaults.h>
#include <widgets/property_view/double_spin_box_with_fine_control.h>

#include <gorvik_widgets/input/ip_address_edit.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QSpacerItem>
#include <QWidget>

namespace Ui {

namespace BlinkwardCameraForm {

// Constructing the grid with an owner installs it as that widget's layout, so the owner must not
// have one yet.
QGridLayout* makeGrid(QWidget* owner, char const* name)
{
    auto* const grid = new QGridLayout(owner);
    grid->setObjectName(QString::fromLatin1(name));
    // With margins, the labels of a nested group would sit further right than those of the main
    // grid.
    grid->setContentsMargins(0, 0, 0, 0);
    // Spare width goes to the editor column, and the label column keeps the width it needs.
    grid->setColumnStretch(1, 1);
    return grid;
}

// A group of rows in its own container, spanning both columns of the main
// grid, so that the whole group can be shown or hidden at once.
QWidget* addGroup(QWidget* form, QGridLayout* main, int row, char const* name, char const* gridName,
                  QGridLayout** grid)
{
    QWidget* const container = FormBuilder::child<QWidget>(form, name);
    *grid = makeGrid(container, gridName);
    // Spanning both columns lets the group's label column start at the same left edge as the main
    // one. The grids do not share column widths by themselves; the widget evens them out through
    // setLabelColumnWidth.
    main->addWidget(container, row, 0, 1, 2);
    return container;
}

// The row has no parent until addLayout puts it into a grid, which then owns it. Its widgets are
// already children of the group's container.
QHBoxLayout* makeRow(char const* name)
{
    auto* const row = new QHBoxLayout;
    row->setObjectName(QString::fromLatin1(name));
    return row;
}

// One fixed context for the texts of the form. A source without a translation comes back
// unchanged.
QString text(char const* source)
{
    return QCoreApplication::translate("BlinkwardCameraWidget", source);
}

} // namespace BlinkwardCameraForm

void BlinkwardCameraWidget::setupUi(QWidget* form)
{
    using namespace BlinkwardCameraForm;
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("BlinkwardCameraWidget"));
    form->resize(486, 346);

    blinkwardLayout = makeGrid(form, "blinkwardLayout");
    modeLabel = FormBuilder::label<QLabel>(form, "modeLabel");
    blinkwardLayout->addWidget(modeLabel, 0, 0);
    modeEdit = FormBuilder::child<QComboBox>(form, "modeEdit");
    // AlignLeft keeps the combo box at its natural width; without it the box would fill the
    // stretching column.
    blinkwardLayout->addWidget(modeEdit, 0, 1, Qt::AlignLeft);

    // addGroup also sets the layout pointer passed last, so the group's grid is ready for the rows
    // that follow.
    prioritiseRefreshRateContainer = addGroup(form, blinkwardLayout, 1, "prioritiseRefreshRateContainer",
                                              "prioritiseRefreshRateLayout", &prioritiseRefreshRateLayout);
    prioritiseRefreshRateLabel =
        FormBuilder::label<QLabel>(prioritiseRefreshRateContainer, "prioritiseRefreshRateLabel");
    prioritiseRefreshRateLayout->addWidget(prioritiseRefreshRateLabel, 0, 0);
    prioritiseRefreshRate = FormBuilder::child<QCheckBox>(prioritiseRefreshRateContainer, "prioritiseRefreshRate");
    prioritiseRefreshRateLayout->addWidget(prioritiseRefreshRate, 0, 1, Qt::AlignLeft);

    speedContainer = addGroup(form, blinkwardLayout, 2, "speedContainer", "speedLayout", &speedLayout);
    speedLabel = FormBuilder::label<QLabel>(speedContainer, "speedLabel");
    speedLayout->addWidget(speedLabel, 0, 0);
    // Speed, equals sign and time share one cell, so the row still has a single label and a single
    // editor column.
    shutterSpeedLayout = makeRow("shutterSpeedLayout");
    speedEdit = FormBuilder::child<DoubleSpinBoxWithDefaults>(speedContainer, "speedEdit");
    shutterSpeedLayout->addWidget(speedEdit);
    equalsLabel = FormBuilder::child<QLabel>(speedContainer, "equalsLabel");
    shutterSpeedLayout->addWidget(equalsLabel);
    timeEdit = FormBuilder::child<DoubleSpinBoxWithFineControl>(speedContainer, "timeEdit");
    shutterSpeedLayout->addWidget(timeEdit);
    shutterSpeedLayout->addItem(FormBuilder::rowSpacer(0, 0));
    // Here the row passes to the group's grid, with its widgets already in place.
    speedLayout->addLayout(shutterSpeedLayout, 0, 1);

    // This group has two rows, the angle and the camera's frame rate; they are hidden and shown
    // together.
    angleContainer = addGroup(form, blinkwardLayout, 3, "angleContainer", "angleLayout", &angleLayout);
    angleLabel = FormBuilder::label<QLabel>(angleContainer, "angleLabel");
    angleLayout->addWidget(angleLabel, 0, 0);
    angleEdit = FormBuilder::child<DoubleSpinBoxWithDefaults>(angleContainer, "angleEdit");
    angleLayout->addWidget(angleEdit, 0, 1, Qt::AlignLeft);
    frameRateLabel = FormBuilder::label<QLabel>(angleContainer, "frameRateLabel");
    angleLayout->addWidget(frameRateLabel, 1, 0);
    frameRateLayout = makeRow("frameRateLayout");
    frameRateModeEdit = FormBuilder::child<SegmentedControl>(angleContainer, "frameRateModeEdit");
    frameRateLayout->addWidget(frameRateModeEdit);
    angleFrameRateEdit = FormBuilder::child<DoubleSpinBoxWithDefaults>(angleContainer, "angleFrameRateEdit");
    frameRateLayout->addWidget(angleFrameRateEdit);
    frameRateLayout->addItem(FormBuilder::rowSpacer(0, 0));
    angleLayout->addLayout(frameRateLayout, 1, 1);

    // Address, password and the two status rows share a container, so one setVisible call covers
    // the whole camera connection.
    arriCameraContainer =
        addGroup(form, blinkwardLayout, 4, "arriCameraContainer", "arriCameraLayout", &arriCameraLayout);
    arriCameraIpLabel = FormBuilder::label<QLabel>(arriCameraContainer, "arriCameraIpLabel");
    arriCameraLayout->addWidget(arriCameraIpLabel, 0, 0);
    arriCameraIpEdit = FormBuilder::child<IPAddressEdit>(arriCameraContainer, "arriCameraIpEdit");
    arriCameraLayout->addWidget(arriCameraIpEdit, 0, 1, Qt::AlignLeft);
    arriCameraPasswordLabel = FormBuilder::label<QLabel>(arriCameraContainer, "arriCameraPasswordLabel");
    arriCameraLayout->addWidget(arriCameraPasswordLabel, 1, 0);
    arriCameraPasswordEdit = FormBuilder::child<QLineEdit>(arriCameraContainer, "arriCameraPasswordEdit");
    // A camera's password is a secret: never shown in the clear, even to
    // someone looking over the operator's shoulder.
    arriCameraPasswordEdit->setEchoMode(QLineEdit::Password);
    arriCameraLayout->addWidget(arriCameraPasswordEdit, 1, 1, Qt::AlignLeft);
    arriCameraConnectionLabel = FormBuilder::label<QLabel>(arriCameraContainer, "arriCameraConnectionLabel");
    arriCameraLayout->addWidget(arriCameraConnectionLabel, 2, 0);
    // A plain label used as a read-only display. Without an alignment it gets the full width of
    // the column, which leaves room for longer status texts.
    arriCameraConnectionDisplay = FormBuilder::child<QLabel>(arriCameraContainer, "arriCameraConnectionDisplay");
    arriCameraLayout->addWidget(arriCameraConnectionDisplay, 2, 1);
    arriCameraShutterLabel = FormBuilder::label<QLabel>(arriCameraContainer, "arriCameraShutterLabel");
    arriCameraLayout->addWidget(arriCameraShutterLabel, 3, 0);
    arriCameraShutterDisplay = FormBuilder::child<QLabel>(arriCameraContainer, "arriCameraShutterDisplay");
    arriCameraLayout->addWidget(arriCameraShutterDisplay, 3, 1);

    // Kept apart from the speed, angle and ARRI groups because the sensor rows are shown with each
    // of them.
    miscContainer = addGroup(form, blinkwardLayout, 5, "miscContainer", "miscLayout", &miscLayout);
    sensorTypeLabel = FormBuilder::label<QLabel>(miscContainer, "sensorTypeLabel");
    miscLayout->addWidget(sensorTypeLabel, 0, 0);
    sensorTypeEdit = FormBuilder::child<SegmentedControl>(miscContainer, "sensorTypeEdit");
    miscLayout->addWidget(sensorTypeEdit, 0, 1, Qt::AlignLeft);
    sensorReadoutTimeLabel = FormBuilder::label<QLabel>(miscContainer, "sensorReadoutTimeLabel");
    miscLayout->addWidget(sensorReadoutTimeLabel, 1, 0);
    sensorReadoutLayout = makeRow("sensorReadoutLayout");
    sensorReadoutTimeEdit =
        FormBuilder::child<DoubleSpinBoxWithFineControl>(miscContainer, "sensorReadoutTimeEdit");
    sensorReadoutLayout->addWidget(sensorReadoutTimeEdit);
    // Placed in the row of the readout time, so that the warning appears beside the value it
    // concerns and needs no row of its own.
    sensorReadoutWarning = FormBuilder::child<QLabel>(miscContainer, "sensorReadoutWarning");
    sensorReadoutLayout->addWidget(sensorReadoutWarning);
    sensorReadoutLayout->addItem(FormBuilder::rowSpacer(0, 0));
    miscLayout->addLayout(sensorReadoutLayout, 1, 1);

    // Has to follow the creation of the labels, since it uses their pointers unchecked.
    retranslateUi(form);
    // Looks for slots on the form named after its children, so the children must have their object
    // names by now.
    QMetaObject::connectSlotsByName(form);
}

// Sets only the fixed texts, so it can run again after a change of language. Mode items, segment
// captions and the sensor tool tip are set in the widget's own retranslate.
void BlinkwardCameraWidget::retranslateUi(QWidget* form)
{
    using BlinkwardCameraForm::text;
    form->setWindowTitle(text("Form"));
    modeLabel->setText(text("Shutter Mode"));
    prioritiseRefreshRateLabel->setText(text("Prioritise Refresh Rate"));
    // The explanation hangs on the label, not on the check box beside it.
    prioritiseRefreshRateLabel->setToolTip(text("Prioritise panel refresh rate over bit depth when possible"));
    speedLabel->setText(text("Shutter Speed"));
    // Joins the two boxes into one reading, such as 1 / 50 = 20 ms.
    equalsLabel->setText(text("="));
    angleLabel->setText(text("Shutter Angle"));
    frameRateLabel->setText(text("Camera Frame Rate"));
    arriCameraIpLabel->setText(text("Camera IP"));
    arriCameraPasswordLabel->setText(text("Password"));
    arriCameraConnectionLabel->setText(text("Connection"));
    arriCameraShutterLabel->setText(text("Shutter"));
    sensorTypeLabel->setText(text("Sensor Type"));
    sensorReadoutTimeLabel->setText(text("Sensor Readout Time"));
}

} // namespace Ui
