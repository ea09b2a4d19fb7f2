/*
 * Builds the widget tree of the live-control panel in code and sets its fixed captions. The
 * sections are stacked in one vertical layout, divided by sunken lines, and each arranges captions
 * in grid column 0 and editors in column 1. Widgets that must appear or vanish together share a
 * container widget. No model is read and no signal is connected to a named slot here; the form
 * only supplies named widgets through its public pointers. setupUi must run before retranslateUi,
 * which uses those pointers unchecked.
 */
#include "live_control_properties_widget_form.h"

#include <widgets/frame_store/frame_picker_button.h>

#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/layout/form_builder.h>
#include <gorvik_widgets/layout/gorvik_splitter.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

namespace {

// A widget added with an alignment keeps its preferred width. Without it, check boxes and spin
// boxes would be stretched over the whole of column 1, which takes the spare width.
Qt::Alignment const liveFormControlAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// With an owner the grid becomes that widget's own layout. Without one it belongs to nobody until
// addLayout hands it to a parent layout, so each grid made that way has to be added somewhere in
// setupUi.
QGridLayout* makeLiveFormGrid(char const* name, QWidget* owner = nullptr)
{
    auto* const grid = owner ? new QGridLayout(owner) : new QGridLayout();
    grid->setObjectName(QString::fromLatin1(name));
    return grid;
}

// The context is the panel's class name, and translations are looked up by context and source text
// together. If either changes without the catalogue, the untranslated English text is shown.
QString liveFormText(char const* text)
{
    return QCoreApplication::translate("LiveControlPropertiesWidget", text);
}

} // namespace

// Call this once, on a form that has no layout yet. Parents come before their children, and Qt's
// parent ownership deletes the widgets along with the form.
void LiveControlPropertiesWidget::setupUi(QWidget* form)
{
    // A name the caller has already given stays, so style sheets or lookups that use it keep
    // working.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("LiveControlPropertiesWidget"));
    liveControlPropertiesLayout = new QVBoxLayout(form);
    liveControlPropertiesLayout->setObjectName(QStringLiteral("liveControlPropertiesLayout"));

    // IP control.
    ipControlContainerLayout = makeLiveFormGrid("ipControlContainerLayout");
    // Column 1 takes all the spare width, so the captions in column 0 stay as narrow as their
    // text.
    ipControlContainerLayout->setColumnStretch(1, 1);
    ipLabel = FormBuilder::child<QLabel>(form, "ipLabel");
    ipControlContainerLayout->addWidget(ipLabel, 0, 0, 1, 2);
    ipEnableLabel = FormBuilder::label<QLabel>(form, "ipEnableLabel");
    ipControlContainerLayout->addWidget(ipEnableLabel, 1, 0);
    ipEnableEdit = FormBuilder::child<QCheckBox>(form, "ipEnableEdit");
    ipControlContainerLayout->addWidget(ipEnableEdit, 1, 1, liveFormControlAlignment);
    // The addresses and ports need more columns than the outer grid has. Their own grid lines up
    // the Raw TCP row with the HTTP row without widening the caption column outside.
    transportsContainerLayout = makeLiveFormGrid("transportsContainerLayout");
    telnetLabel = FormBuilder::label<QLabel>(form, "telnetLabel");
    transportsContainerLayout->addWidget(telnetLabel, 0, 0);
    telnetAddressDisplay = FormBuilder::child<QLabel>(form, "telnetAddressDisplay");
    transportsContainerLayout->addWidget(telnetAddressDisplay, 0, 1);
    label = FormBuilder::label<QLabel>(form, "label");
    transportsContainerLayout->addWidget(label, 0, 2);
    telnetPortDisplay = FormBuilder::child<QLabel>(form, "telnetPortDisplay");
    transportsContainerLayout->addWidget(telnetPortDisplay, 0, 3);
    // One spacer in row 0 is enough for both rows, because a grid column has one width for all its
    // rows. It takes the spare width and keeps columns 0 to 3 packed to the left.
    transportsContainerLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    webLabel = FormBuilder::label<QLabel>(form, "webLabel");
    transportsContainerLayout->addWidget(webLabel, 1, 0);
    webAddressDisplay = FormBuilder::child<QLabel>(form, "webAddressDisplay");
    transportsContainerLayout->addWidget(webAddressDisplay, 1, 1);
    label_2 = FormBuilder::label<QLabel>(form, "label_2");
    transportsContainerLayout->addWidget(label_2, 1, 2);
    webPortDisplay = FormBuilder::child<QLabel>(form, "webPortDisplay");
    transportsContainerLayout->addWidget(webPortDisplay, 1, 3);
    ipControlContainerLayout->addLayout(transportsContainerLayout, 2, 0, 1, 2);
    liveControlPropertiesLayout->addLayout(ipControlContainerLayout);

    liveControlSeparator = FormBuilder::sunkenLine(form, "liveControlSeparator");
    liveControlPropertiesLayout->addWidget(liveControlSeparator);

    // Live control by a lighting protocol.
    liveControlContainerLayout = makeLiveFormGrid("liveControlContainerLayout");
    liveControlContainerLayout->setColumnStretch(1, 1);
    liveLabel = FormBuilder::child<QLabel>(form, "liveLabel");
    liveControlContainerLayout->addWidget(liveLabel, 0, 0, 1, 2);
    liveEnableLabel = FormBuilder::label<QLabel>(form, "liveEnableLabel");
    liveControlContainerLayout->addWidget(liveEnableLabel, 1, 0);
    liveEnableEdit = FormBuilder::child<QCheckBox>(form, "liveEnableEdit");
    liveControlContainerLayout->addWidget(liveEnableEdit, 1, 1, liveFormControlAlignment);
    protocolLabel = FormBuilder::label<QLabel>(form, "protocolLabel");
    liveControlContainerLayout->addWidget(protocolLabel, 2, 0);
    protocolEdit = FormBuilder::child<QComboBox>(form, "protocolEdit");
    liveControlContainerLayout->addWidget(protocolEdit, 2, 1, liveFormControlAlignment);

    // This is a widget rather than a bare layout, so a single call can hide or disable the
    // universe, profile and splitter parts together. Its inner grids size their caption columns
    // independently of the grid around them.
    protocolContainer = FormBuilder::child<QWidget>(form, "protocolContainer");
    protocolContainerLayout = new QVBoxLayout(protocolContainer);
    protocolContainerLayout->setObjectName(QStringLiteral("protocolContainerLayout"));
    // The style's default margins would indent these rows against the ones above, so the nested
    // containers set theirs to zero.
    protocolContainerLayout->setContentsMargins(0, 0, 0, 0);

    // The universe row has its own container and can be hidden without touching the profile rows.
    // A hidden widget takes no space in the vertical layout, so no gap is left.
    universeContainer = FormBuilder::child<QWidget>(protocolContainer, "universeContainer");
    universeContainerLayout = makeLiveFormGrid("universeContainerLayout", universeContainer);
    universeContainerLayout->setContentsMargins(0, 0, 0, 0);
    universeContainerLayout->setColumnStretch(1, 1);
    universeLabel = FormBuilder::label<QLabel>(universeContainer, "universeLabel");
    universeContainerLayout->addWidget(universeLabel, 0, 0);
    // No range is set here, so the box starts with Qt's default of 0 to 99. Set the range before
    // the value: 150 would otherwise be cut to 99.
    universeEdit = FormBuilder::child<QSpinBox>(universeContainer, "universeEdit");
    universeContainerLayout->addWidget(universeEdit, 0, 1, liveFormControlAlignment);
    protocolContainerLayout->addWidget(universeContainer);

    profileContainer = FormBuilder::child<QWidget>(protocolContainer, "profileContainer");
    profileContainerLayout = makeLiveFormGrid("profileContainerLayout", profileContainer);
    profileContainerLayout->setContentsMargins(0, 0, 0, 0);
    profileContainerLayout->setColumnStretch(1, 1);
    profileLabel = FormBuilder::label<QLabel>(profileContainer, "profileLabel");
    profileContainerLayout->addWidget(profileLabel, 0, 0);
    // The layout has no parent until addLayout places it in the profile grid below. Its widgets
    // are already children of profileContainer.
    profileLayout = new QHBoxLayout();
    profileLayout->setObjectName(QStringLiteral("profileLayout"));
    profileEdit = FormBuilder::child<QComboBox>(profileContainer, "profileEdit");
    profileLayout->addWidget(profileEdit);
    importButton = FormBuilder::child<QToolButton>(profileContainer, "importButton");
    profileLayout->addWidget(importButton);
    // Takes the spare width, so the list and the import button stay side by side at the left.
    profileLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    profileContainerLayout->addLayout(profileLayout, 0, 1);
    startAddressLabel = FormBuilder::label<QLabel>(profileContainer, "startAddressLabel");
    profileContainerLayout->addWidget(startAddressLabel, 1, 0);
    // Qt's default range of 0 to 99 applies here too until another is set; a start address of 200
    // set before that would show as 99.
    startAddressEdit = FormBuilder::child<QSpinBox>(profileContainer, "startAddressEdit");
    profileContainerLayout->addWidget(startAddressEdit, 1, 1, liveFormControlAlignment);
    protocolContainerLayout->addWidget(profileContainer);

    // The splitter gets no panes in setupUi; it only reserves the place below the profile rows.
    splitter = FormBuilder::child<GorvikSplitter>(protocolContainer, "splitter");
    protocolContainerLayout->addWidget(splitter);
    liveControlContainerLayout->addWidget(protocolContainer, 3, 0, 1, 2);
    liveControlPropertiesLayout->addLayout(liveControlContainerLayout);

    stackingSeparator = FormBuilder::sunkenLine(form, "stackingSeparator");
    liveControlPropertiesLayout->addWidget(stackingSeparator);

    // Stacking.
    stackingContainerLayout = makeLiveFormGrid("stackingContainerLayout");
    stackingContainerLayout->setColumnStretch(0, 0);
    stackingContainerLayout->setColumnStretch(1, 1);
    stackingLabel = FormBuilder::child<QLabel>(form, "stackingLabel");
    stackingContainerLayout->addWidget(stackingLabel, 0, 0, 1, 2);
    modeLabel = FormBuilder::label<QLabel>(form, "modeLabel");
    stackingContainerLayout->addWidget(modeLabel, 1, 0);
    modeEdit = FormBuilder::child<SegmentedControl>(form, "modeEdit");
    stackingContainerLayout->addWidget(modeEdit, 1, 1, liveFormControlAlignment);
    stackIdLabel = FormBuilder::label<QLabel>(form, "stackIdLabel");
    stackingContainerLayout->addWidget(stackIdLabel, 2, 0);
    stackIdEdit = FormBuilder::child<QSpinBox>(form, "stackIdEdit");
    // The box clamps values from code as well as typed ones: setting 300 leaves 255.
    stackIdEdit->setRange(0, 255);
    stackingContainerLayout->addWidget(stackIdEdit, 2, 1, liveFormControlAlignment);
    stackingNameLabel = FormBuilder::label<QLabel>(form, "stackingNameLabel");
    stackingContainerLayout->addWidget(stackingNameLabel, 3, 0);
    stackingNameEdit = FormBuilder::child<QLineEdit>(form, "stackingNameEdit");
    // The limit also cuts text set from code, so a name of 35 characters would show only its first
    // 30.
    stackingNameEdit->setMaxLength(30);
    // Added without an alignment, so the name field fills the column, unlike the editors above it.
    stackingContainerLayout->addWidget(stackingNameEdit, 3, 1);
    stackingMemberLabel = FormBuilder::child<QLabel>(form, "stackingMemberLabel");
    // The member list can be several lines high; top alignment keeps the caption beside its first
    // line.
    stackingMemberLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    stackingContainerLayout->addWidget(stackingMemberLabel, 4, 0);
    stackingMemberScrollArea = FormBuilder::child<QScrollArea>(form, "stackingMemberScrollArea");
    stackingMemberScrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The area resizes the label with its viewport and contents. Without this the label would keep
    // its early size, and member text set later could be cut off.
    stackingMemberScrollArea->setWidgetResizable(true);
    stackingMemberScrollArea->setBackgroundRole(QPalette::Base);
    stackingMemberScrollArea->setFrameShape(QFrame::NoFrame);
    stackingMemberWidget = FormBuilder::child<QLabel>(stackingMemberScrollArea, "stackingMemberWidget");
    stackingMemberWidget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets the user select and copy the member text with the mouse while it stays read-only.
    stackingMemberWidget->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The scroll area takes ownership of the label and moves it under its viewport, so the label
    // must not be deleted separately.
    stackingMemberScrollArea->setWidget(stackingMemberWidget);
    stackingContainerLayout->addWidget(stackingMemberScrollArea, 4, 1);
    errorWidget = FormBuilder::child<QLabel>(form, "errorWidget");
    // Column 0 stays empty in this row, so the error text lines up under the member list.
    stackingContainerLayout->addWidget(errorWidget, 5, 1);
    liveControlPropertiesLayout->addLayout(stackingContainerLayout);

    buttonsSeparator = FormBuilder::sunkenLine(form, "buttonsSeparator");
    liveControlPropertiesLayout->addWidget(buttonsSeparator);

    // The front-panel buttons.
    buttonsContainer = FormBuilder::child<QWidget>(form, "buttonsContainer");
    buttonsContainerLayout = makeLiveFormGrid("buttonsContainerLayout", buttonsContainer);
    buttonsContainerLayout->setContentsMargins(0, 0, 0, 0);
    buttonsContainerLayout->setColumnStretch(1, 1);
    buttonsLabel = FormBuilder::child<QLabel>(buttonsContainer, "buttonsLabel");
    buttonsContainerLayout->addWidget(buttonsLabel, 0, 0, 1, 2);
    enableButtonsLabel = FormBuilder::label<QLabel>(buttonsContainer, "enableButtonsLabel");
    buttonsContainerLayout->addWidget(enableButtonsLabel, 1, 0);
    enableButtonsEdit = FormBuilder::child<QCheckBox>(buttonsContainer, "enableButtonsEdit");
    buttonsContainerLayout->addWidget(enableButtonsEdit, 1, 1, liveFormControlAlignment);
    freezeButtonBehaviourLabel = FormBuilder::label<QLabel>(buttonsContainer, "freezeButtonBehaviourLabel");
    buttonsContainerLayout->addWidget(freezeButtonBehaviourLabel, 2, 0);
    freezeButtonBehaviourEdit = FormBuilder::child<QComboBox>(buttonsContainer, "freezeButtonBehaviourEdit");
    buttonsContainerLayout->addWidget(freezeButtonBehaviourEdit, 2, 1, liveFormControlAlignment);
    frameSelectLabel = FormBuilder::child<QLabel>(buttonsContainer, "frameSelectLabel");
    // Keeps the caption at the top edge of the row when the frame button is taller than one line
    // of text.
    frameSelectLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    buttonsContainerLayout->addWidget(frameSelectLabel, 3, 0);
    frameButton = FormBuilder::child<FramePickerButton>(buttonsContainer, "frameButton");
    // Only the horizontal alignment is given, so the button keeps its preferred width but may use
    // the full height of the row.
    buttonsContainerLayout->addWidget(frameButton, 3, 1, Qt::AlignLeft);
    liveControlPropertiesLayout->addWidget(buttonsContainer);

    // Takes the height left over, so the sections stay together at the top instead of spreading
    // out over a tall panel.
    liveControlPropertiesLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Must come after the last widget is made, since it sets text through the pointers without
    // checking them for null.
    retranslateUi(form);
    // Connects slots named on_object_signal to children by object name, so the children must
    // already exist and be named. The panel's own slots do not follow that pattern and need
    // explicit connections.
    QMetaObject::connectSlotsByName(form);
}

// Sets only the fixed captions, so it can run again after a language change. The address and port
// displays, the member list and the error text are left alone and keep their current contents.
void LiveControlPropertiesWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(liveFormText("Form"));
    ipLabel->setText(liveFormText("IP"));
    ipEnableLabel->setText(liveFormText("Enable"));
    telnetLabel->setText(liveFormText("Raw TCP"));
    // This is the port caption of the Raw TCP row; label_2 is its counterpart in the HTTP row.
    label->setText(liveFormText("Port"));
    webLabel->setText(liveFormText("HTTP"));
    label_2->setText(liveFormText("Port"));
    liveLabel->setText(liveFormText("Live"));
    liveEnableLabel->setText(liveFormText("Enable"));
    protocolLabel->setText(liveFormText("Protocol"));
    profileLabel->setText(liveFormText("Control Profile"));
    importButton->setText(liveFormText("Import..."));
    startAddressLabel->setText(liveFormText("Start Address"));
    stackingLabel->setText(liveFormText("Stacking"));
    modeLabel->setText(liveFormText("Mode"));
    stackIdLabel->setText(liveFormText("Stack ID"));
    stackingNameLabel->setText(liveFormText("Stack Name"));
    stackingMemberLabel->setText(liveFormText("Members"));
    buttonsLabel->setText(liveFormText("Buttons"));
    enableButtonsLabel->setText(liveFormText("Enable Buttons"));
    freezeButtonBehaviourLabel->setText(liveFormText("Freeze Button Behaviour"));
    frameSelectLabel->setText(liveFormText("Frame"));
}

} // namespace Ui
