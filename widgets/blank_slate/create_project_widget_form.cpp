/*
 * Builds the widget tree of the create-project form and fills in its texts, in two separate
 * passes. setupUi creates the children, stores those that are needed later in the public pointers
 * and stacks the sections in one scrolled column, with the button row outside it. A section starts
 * in makeSection, which hands back the layout that the section's fields are then added to.
 * retranslateUi works through pointers that are null until setupUi has run, so it must come
 * second; it can be repeated after a language change. The widgets belong to their Qt parents, not
 * to the CreateProjectWidget object. No signals are connected and the combo boxes are left empty
 * here.
 */
#include "create_project_widget_form.h"

#include <widgets/controls/canvas_capacity_widget.h>
#include <widgets/controls/vertical_scroll_area.h>

#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Ui {

namespace {

// A section: its heading, a line, and the layout its fields go into.
QVBoxLayout* makeSection(QWidget* container, QLabel*& heading)
{
    // The constructor installs the layout on the container, which must not have a layout yet: Qt
    // refuses a second one.
    auto* layout = new QVBoxLayout(container);
    // The containers are nested in another layout, so the style's default margins would add up and
    // indent the sections.
    layout->setContentsMargins(0, 0, 0, 0);
    // Written through the reference into the caller's member, because retranslateUi needs the
    // label again to give it its text.
    heading = new QLabel(container);
    // Bold from the start: the scroll area that holds the sections polishes them as soon as it takes them.
    heading->setProperty("label_style", 1);
    layout->addWidget(heading);
    layout->addWidget(FormBuilder::sunkenLine(container, nullptr));
    return layout;
}

} // namespace

void CreateProjectWidget::setupUi(QWidget* form)
{
    // Style sheets and findChild address widgets by these object names, so renaming one can break
    // a lookup without a compile error.
    form->setObjectName(QStringLiteral("CreateProjectWidget"));
    auto* formLayout = new QVBoxLayout(form);
    // The sections scroll on their own, so that Create and Cancel below them stay in view on a short screen.
    auto* sections = new QWidget;
    // Built without a parent and handed to the scroll area near the end of this function, once the
    // sections are in it.
    sections->setObjectName(QStringLiteral("sections"));
    auto* sectionsLayout = new QVBoxLayout(sections);
    sectionsLayout->setContentsMargins(0, 0, 0, 0);

    // The form is just the first parent. Adding a section's container to sectionsLayout moves it
    // under the sections widget, which is what makes it scroll with the others.
    platformContainer = new QWidget(form);
    platformContainer->setObjectName(QStringLiteral("platformContainer"));
    QVBoxLayout* platformSection = makeSection(platformContainer, platformHeading);
    auto* platformRow = new QHBoxLayout;
    platformLabel = new QLabel(platformContainer);
    platformLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platformEdit = new QComboBox(platformContainer);
    platformEdit->setObjectName(QStringLiteral("platformEdit"));
    platformRow->addWidget(platformLabel);
    platformRow->addWidget(platformEdit);
    // The stretch takes the spare width, so the combo box stays next to its label.
    platformRow->addStretch();
    // The row has no parent until this call, which makes the section's layout its owner.
    platformSection->addLayout(platformRow);
    sectionsLayout->addWidget(platformContainer);

    nameContainer = new QWidget(form);
    nameContainer->setObjectName(QStringLiteral("nameContainer"));
    QVBoxLayout* nameSection = makeSection(nameContainer, projectHeading);
    auto* nameGrid = new QGridLayout;
    nameLabel = new QLabel(nameContainer);
    nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameEdit = new QLineEdit(nameContainer);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    locationLabel = new QLabel(nameContainer);
    locationLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    directoryEdit = new QLineEdit(nameContainer);
    directoryEdit->setObjectName(QStringLiteral("directoryEdit"));
    // The path can be selected and copied but not typed, so it changes through code alone.
    directoryEdit->setReadOnly(true);
    browseButton = new QPushButton(nameContainer);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    // In a QDialog, push buttons are auto-default and Return in a line edit would press one of
    // them. This button, Create and Cancel all opt out.
    browseButton->setAutoDefault(false);
    nameGrid->addWidget(nameLabel, 0, 0);
    // Spans columns 1 and 2, so the name field reaches across the column that Browse takes up in
    // the row below.
    nameGrid->addWidget(nameEdit, 0, 1, 1, 2);
    nameGrid->addWidget(locationLabel, 1, 0);
    nameGrid->addWidget(directoryEdit, 1, 1);
    nameGrid->addWidget(browseButton, 1, 2);
    // The spare width goes to the middle column; labels and Browse keep their own.
    nameGrid->setColumnStretch(1, 1);
    nameSection->addLayout(nameGrid);
    sectionsLayout->addWidget(nameContainer);

    canvasContainer = new QWidget(form);
    canvasContainer->setObjectName(QStringLiteral("canvasContainer"));
    QVBoxLayout* canvasSection = makeSection(canvasContainer, canvasHeading);
    canvasSizeEdit = new QComboBox(canvasContainer);
    canvasSizeEdit->setObjectName(QStringLiteral("canvasSizeEdit"));
    // The entries are added after this function. With this policy the size hint follows them
    // whenever they change, not just at the first show.
    canvasSizeEdit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(canvasSizeEdit);
    sizeRow->addStretch();
    canvasSection->addLayout(sizeRow);
    // The leading :: picks the global class, even if namespace Ui ever gets a form class of the
    // same name.
    canvasCapacityWidget = new ::CanvasCapacityWidget(canvasContainer);
    canvasCapacityWidget->setObjectName(QStringLiteral("canvasCapacityWidget"));
    canvasCapacityWidget->setContentsMargins(0, 0, 0, 0);
    // An explicit hide survives showing the form. Until something shows the widget, it takes no
    // room in the layout.
    canvasCapacityWidget->hide();
    canvasSection->addWidget(canvasCapacityWidget);
    canvasSizeWarningLabel = new QLabel(canvasContainer);
    canvasSizeWarningLabel->setObjectName(QStringLiteral("canvasSizeWarningLabel"));
    // Without wrapping, the long sentence would set the minimum width of the whole section.
    canvasSizeWarningLabel->setWordWrap(true);
    canvasSection->addWidget(canvasSizeWarningLabel);
    lowLatencyEdit = new QCheckBox(canvasContainer);
    lowLatencyEdit->setObjectName(QStringLiteral("lowLatencyEdit"));
    canvasSection->addWidget(lowLatencyEdit);
    enableHdrEdit = new QCheckBox(canvasContainer);
    enableHdrEdit->setObjectName(QStringLiteral("enableHdrEdit"));
    canvasSection->addWidget(enableHdrEdit);
    sectionsLayout->addWidget(canvasContainer);

    colourCorrectionContainer = new QWidget(form);
    colourCorrectionContainer->setObjectName(QStringLiteral("colourCorrectionContainer"));
    QVBoxLayout* ivraSection = makeSection(colourCorrectionContainer, ivraHeading);
    enableSeamCorrectionBox = new QCheckBox(colourCorrectionContainer);
    enableSeamCorrectionBox->setObjectName(QStringLiteral("enableSeamCorrectionBox"));
    ivraSection->addWidget(enableSeamCorrectionBox);
    enableModuleCorrectionBox = new QCheckBox(colourCorrectionContainer);
    enableModuleCorrectionBox->setObjectName(QStringLiteral("enableModuleCorrectionBox"));
    ivraSection->addWidget(enableModuleCorrectionBox);
    sectionsLayout->addWidget(colourCorrectionContainer);

    redundancyContainer = new QWidget(form);
    redundancyContainer->setObjectName(QStringLiteral("redundancyContainer"));
    QVBoxLayout* redundancySection = makeSection(redundancyContainer, redundancyHeading);
    cableRedundancyContainer = new QWidget(redundancyContainer);
    cableRedundancyContainer->setObjectName(QStringLiteral("cableRedundancyContainer"));
    // Left empty. The layout is not kept in a member, so code that fills it reaches it through
    // cableRedundancyContainer->layout().
    auto* loops = new QVBoxLayout(cableRedundancyContainer);
    loops->setContentsMargins(0, 0, 0, 0);
    redundancySection->addWidget(cableRedundancyContainer);
    failoverContainer = new QWidget(redundancyContainer);
    failoverContainer->setObjectName(QStringLiteral("failoverContainer"));
    auto* failoverRow = new QHBoxLayout(failoverContainer);
    failoverRow->setContentsMargins(0, 0, 0, 0);
    failoverLabel = new QLabel(failoverContainer);
    failoverEdit = new SegmentedControl(failoverContainer);
    failoverEdit->setObjectName(QStringLiteral("failoverEdit"));
    // Lets the control take the focus by Tab as well as by click.
    failoverEdit->setFocusPolicy(Qt::StrongFocus);
    failoverRow->addWidget(failoverLabel);
    failoverRow->addWidget(failoverEdit);
    failoverRow->addStretch();
    redundancySection->addWidget(failoverContainer);
    sectionsLayout->addWidget(redundancyContainer);

    // Takes the spare height, so the sections stay packed at the top when some are hidden or the
    // window is tall.
    sectionsLayout->addStretch(1);
    auto* sectionsArea = new VerticalScrollArea(form);
    sectionsArea->setObjectName(QStringLiteral("sectionsScrollArea"));
    sectionsArea->setScrolledWidget(sections);
    // The stretch factor gives the scroll area the spare height, while the line and the buttons
    // keep theirs.
    formLayout->addWidget(sectionsArea, 1);
    buttonLine = FormBuilder::sunkenLine(form, nullptr);
    formLayout->addWidget(buttonLine);
    auto* buttons = new QHBoxLayout;
    // A stretch in front pushes both buttons to the right.
    buttons->addStretch();
    createButton = new QPushButton(form);
    createButton->setObjectName(QStringLiteral("createButton"));
    createButton->setAutoDefault(false);
    cancelButton = new QPushButton(form);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    buttons->addWidget(createButton);
    buttons->addWidget(cancelButton);
    formLayout->addLayout(buttons);
}

void CreateProjectWidget::retranslateUi(QWidget*)
{
    // The class is not a QObject and inherits no tr(), so the context is spelled out. It is part
    // of the lookup key: with another string the existing translations are not found and the
    // English source text appears.
    auto tr = [](char const* text) { return QCoreApplication::translate("CreateProjectWidget", text); };
    platformHeading->setText(tr("Target Platform"));
    platformLabel->setText(tr("Platform"));
    projectHeading->setText(tr("Project"));
    nameLabel->setText(tr("Name"));
    locationLabel->setText(tr("Location"));
    browseButton->setText(tr("Browse..."));
    canvasHeading->setText(tr("Canvas"));
    canvasSizeWarningLabel->setText(tr("Canvas sizes other than 1920x1080 will enable Low Latency mode"));
    lowLatencyEdit->setText(tr("Enable Low Latency"));
    enableHdrEdit->setText(tr("Enable HDR"));
    ivraHeading->setText(tr("IVRA"));
    enableSeamCorrectionBox->setText(tr("Enable Seam Brightness Correction"));
    enableModuleCorrectionBox->setText(tr("Enable Module Colour Correction"));
    redundancyHeading->setText(tr("Redundancy"));
    failoverLabel->setText(tr("Failover"));
    createButton->setText(tr("Create"));
    cancelButton->setText(tr("Cancel"));
}

} // namespace Ui
