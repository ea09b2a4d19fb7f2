/*
 * Builds the widget tree of the network panel in code and gives it its texts. setupUi creates the
 * widgets on the caller's form, stacks five section containers in one vertical layout, adds the
 * capacity warning below them and ends by calling retranslateUi. Both methods work through the
 * class's public pointers, which setupUi fills, so it has to run before retranslateUi or any other
 * use of them. Each section has a container of its own that also holds its separator line, if it
 * has one, so hiding the container removes the section whole. retranslateUi creates nothing and
 * can run again after a language change.
 */
#include "network_properties_widget_form.h"

#include <widgets/controls/network_load_widget.h>
#include <widgets/controls/network_redundancy_widget.h>
#include <widgets/video_properties/frm_properties_widget.h>
#include <widgets/video_properties/genlock_properties_widget.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/buttons/action_check_box.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

// Runs once per form. A widget accepts only one layout, so a second call would leave the new
// topLayout uninstalled and the members pointing at a second set of widgets. The form must not be
// null, as it is dereferenced at once.
void NetworkPropertiesWidget::setupUi(QWidget* form)
{
    // A name the caller has already given stays, so style sheets and lookups by that name keep
    // working.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("NetworkPropertiesWidget"));
    // Only a starting size: a layout that holds the form, or a later resize, overrides it.
    form->resize(504, 876);
    // Passing the form to the constructor installs this as the form's layout; the sections appear
    // from top to bottom in the order they are added to it.
    topLayout = new QVBoxLayout(form);
    topLayout->setObjectName(QStringLiteral("topLayout"));

    // Section 1: video.
    videoWidgetsContainer = FormBuilder::child<QWidget>(form, "videoWidgetsContainer");
    // Two columns: labels in column 0, editors in column 1. Row 0 is the title, rows 1 to 3 are
    // bit depth, delay and low latency, and row 4 is the warning; the title and the warning span
    // both columns.
    videoLayout = new QGridLayout(videoWidgetsContainer);
    videoLayout->setObjectName(QStringLiteral("videoLayout"));
    // A container's default margins would add to those of topLayout and indent the section, so
    // each of the five containers sets its own to zero.
    videoLayout->setContentsMargins(0, 0, 0, 0);
    // A row layout starts without a parent and belongs to the grid only once addLayout takes it.
    // The widgets in it are therefore created on the container, since a layout cannot be a
    // widget's parent.
    horizontalLayout_28 = new QHBoxLayout();
    horizontalLayout_28->setObjectName(QStringLiteral("horizontalLayout_28"));
    videoLabel = FormBuilder::child<QLabel>(videoWidgetsContainer, "videoLabel");
    horizontalLayout_28->addWidget(videoLabel);
    horizontalLayout_28->addItem(FormBuilder::rowSpacer(40));
    videoLayout->addLayout(horizontalLayout_28, 0, 0, 1, 2);
    bitDepthLabel = FormBuilder::child<QLabel>(videoWidgetsContainer, "bitDepthLabel");
    bitDepthLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    videoLayout->addWidget(bitDepthLabel, 1, 0);
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    bitDepthEdit = FormBuilder::child<QComboBox>(videoWidgetsContainer, "bitDepthEdit");
    horizontalLayout_3->addWidget(bitDepthEdit);
    horizontalLayout_3->addItem(FormBuilder::rowSpacer(40));
    videoLayout->addLayout(horizontalLayout_3, 1, 1);
    frameDelayLabel = FormBuilder::child<QLabel>(videoWidgetsContainer, "frameDelayLabel");
    frameDelayLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    videoLayout->addWidget(frameDelayLabel, 2, 0);
    // Keeps the number field and its unit together in one grid cell, so the unit follows the field
    // directly and does not need a third column.
    horizontalLayout_30 = new QHBoxLayout();
    horizontalLayout_30->setObjectName(QStringLiteral("horizontalLayout_30"));
    frameDelayEdit = FormBuilder::child<QSpinBox>(videoWidgetsContainer, "frameDelayEdit");
    horizontalLayout_30->addWidget(frameDelayEdit);
    delayUnitsLabel = FormBuilder::child<QLabel>(videoWidgetsContainer, "delayUnitsLabel");
    horizontalLayout_30->addWidget(delayUnitsLabel);
    horizontalLayout_30->addItem(FormBuilder::rowSpacer(40));
    videoLayout->addLayout(horizontalLayout_30, 2, 1);
    lowLatencyLabel = FormBuilder::child<QLabel>(videoWidgetsContainer, "lowLatencyLabel");
    lowLatencyLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    videoLayout->addWidget(lowLatencyLabel, 3, 0);
    lowLatencyEdit = FormBuilder::child<ActionCheckBox>(videoWidgetsContainer, "lowLatencyEdit");
    // Horizontally the size hint is the minimum and spare width is taken up; vertically the box
    // stays at the height of its hint.
    lowLatencyEdit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    videoLayout->addWidget(lowLatencyEdit, 3, 1);
    // retranslateUi sets no text on this label, so its wording has to come from the code that uses
    // the form.
    lowLatencyWarningLabel = FormBuilder::child<QLabel>(videoWidgetsContainer, "lowLatencyWarningLabel");
    lowLatencyWarningLabel->setWordWrap(true);
    videoLayout->addWidget(lowLatencyWarningLabel, 4, 0, 1, 2);
    topLayout->addWidget(videoWidgetsContainer);

    // Section 2: genlock.
    genlockContainer = FormBuilder::child<QWidget>(form, "genlockContainer");
    // The line, the title and the editor share this layout, so they come and go together with
    // genlockContainer.
    genlockLayout = new QVBoxLayout(genlockContainer);
    genlockLayout->setObjectName(QStringLiteral("genlockLayout"));
    genlockLayout->setContentsMargins(0, 0, 0, 0);
    genlockSeparator = FormBuilder::sunkenLine(genlockContainer, "genlockSeparator");
    genlockLayout->addWidget(genlockSeparator);
    genlockLabel = FormBuilder::child<QLabel>(genlockContainer, "genlockLabel");
    genlockLayout->addWidget(genlockLabel);
    genlockWidget = FormBuilder::child<GenlockPropertiesWidget>(genlockContainer, "genlockWidget");
    genlockLayout->addWidget(genlockWidget);
    topLayout->addWidget(genlockContainer);

    // Section 3: frame-rate multiplication.
    frameRateMultiplicationContainer = FormBuilder::child<QWidget>(form, "frameRateMultiplicationContainer");
    frameRateMultiplicationLayout = new QVBoxLayout(frameRateMultiplicationContainer);
    frameRateMultiplicationLayout->setObjectName(QStringLiteral("frameRateMultiplicationLayout"));
    frameRateMultiplicationLayout->setContentsMargins(0, 0, 0, 0);
    frameRateMultiplicationSeparator =
        FormBuilder::sunkenLine(frameRateMultiplicationContainer, "frameRateMultiplicationSeparator");
    frameRateMultiplicationLayout->addWidget(frameRateMultiplicationSeparator);
    frameRateMultiplicationLabel =
        FormBuilder::child<QLabel>(frameRateMultiplicationContainer, "frameRateMultiplicationLabel");
    frameRateMultiplicationLayout->addWidget(frameRateMultiplicationLabel);
    frameRateMultiplicationWidget =
        FormBuilder::child<FrmPropertiesWidget>(frameRateMultiplicationContainer, "frameRateMultiplicationWidget");
    frameRateMultiplicationLayout->addWidget(frameRateMultiplicationWidget);
    topLayout->addWidget(frameRateMultiplicationContainer);

    // Section 4: cable redundancy.
    cableRedundancyContainer = FormBuilder::child<QWidget>(form, "cableRedundancyContainer");
    // One column with four rows: line, title row with its buttons, redundancy editor, warning.
    gridLayout_2 = new QGridLayout(cableRedundancyContainer);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    line_4 = FormBuilder::sunkenLine(cableRedundancyContainer, "line_4");
    gridLayout_2->addWidget(line_4, 0, 0);
    cableRedundancyHeaderLayout = new QHBoxLayout();
    cableRedundancyHeaderLayout->setObjectName(QStringLiteral("cableRedundancyHeaderLayout"));
    cableRedundancyLabel = FormBuilder::child<QLabel>(cableRedundancyContainer, "cableRedundancyLabel");
    cableRedundancyHeaderLayout->addWidget(cableRedundancyLabel);
    // Apply and cancel sit in the title row, right after the label and before the spacer, which
    // keeps them beside the title and outside the editor they refer to.
    applyCableRedundancyEditButton =
        FormBuilder::child<GorvikToolButton>(cableRedundancyContainer, "applyCableRedundancyEditButton");
    cableRedundancyHeaderLayout->addWidget(applyCableRedundancyEditButton);
    cancelCableRedundancyEditButton =
        FormBuilder::child<GorvikToolButton>(cableRedundancyContainer, "cancelCableRedundancyEditButton");
    cableRedundancyHeaderLayout->addWidget(cancelCableRedundancyEditButton);
    cableRedundancyHeaderLayout->addItem(FormBuilder::rowSpacer(40));
    gridLayout_2->addLayout(cableRedundancyHeaderLayout, 1, 0);
    networkRedundancyWidget =
        FormBuilder::child<NetworkRedundancyWidget>(cableRedundancyContainer, "networkRedundancyWidget");
    gridLayout_2->addWidget(networkRedundancyWidget, 2, 0);
    cableRedundancyWarningLabel = FormBuilder::child<QLabel>(cableRedundancyContainer, "cableRedundancyWarningLabel");
    cableRedundancyWarningLabel->setWordWrap(true);
    gridLayout_2->addWidget(cableRedundancyWarningLabel, 3, 0);
    topLayout->addWidget(cableRedundancyContainer);

    // Section 5: the network load.
    networkContainer = FormBuilder::child<QWidget>(form, "networkContainer");
    verticalLayout = new QVBoxLayout(networkContainer);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    line_3 = FormBuilder::sunkenLine(networkContainer, "line_3");
    verticalLayout->addWidget(line_3);
    networkLabel = FormBuilder::child<QLabel>(networkContainer, "networkLabel");
    verticalLayout->addWidget(networkLabel);
    networkLoadWidget = FormBuilder::child<NetworkLoadWidget>(networkContainer, "networkLoadWidget");
    verticalLayout->addWidget(networkLoadWidget);
    topLayout->addWidget(networkContainer);

    // A child of the form itself and not of networkContainer, so hiding the load section does not
    // take the warning with it.
    capacityWarningLabel = FormBuilder::child<QLabel>(form, "capacityWarningLabel");
    capacityWarningLabel->setWordWrap(true);
    topLayout->addWidget(capacityWarningLabel);
    // Has no height of its own but expands, so it soaks up the height left over. Without it the
    // sections would be spread apart in a tall panel, the more so when some of them are hidden.
    topLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Has to come last: it dereferences labels and buttons from the whole form, which are null
    // until the code above has created them.
    retranslateUi(form);
}

// Overwrites the texts on each call, so a caller that has changed one of these labels by hand must
// set it again afterwards. The entries of bitDepthEdit are not touched here.
void NetworkPropertiesWidget::retranslateUi(QWidget* form)
{
    // QT_TRANSLATE_NOOP only marks a literal for the translation tools and yields it unchanged;
    // the lookup happens here at run time. The context name has to be the same in both places,
    // otherwise no translation is found and the English source text is shown.
    auto const tr = [](char const* text) { return QCoreApplication::translate("NetworkPropertiesWidget", text); };
    form->setWindowTitle(tr(QT_TRANSLATE_NOOP("NetworkPropertiesWidget", "Form")));
    videoLabel->setText(tr(QT_TRANSLATE_NOOP("NetworkPropertiesWidget", "Video")));
    bitDepthLabel->setText(tr(QT_TRANSLATE_NOOP("NetworkPropertiesWidget", "Network Bit Depth")));
    frameDelayLabel->setText(tr(QT_TRANSLATE_NOOP("NetworkPropertiesWidget", "Additional Video Delay")));
    delayUnitsLabel->setText(tr(QT_TRANSLATE_NOOP("NetworkPropertiesWidget", "frames")));
    lowLatencyLabel->setText(tr(QT_TRANSLATE_NOOP("NetworkPropertiesWidget", "Low Latency")));
    genlockLabel->setText(tr(QT_TRANSLATE_NOOP("NetworkPropertiesWidget", "Genlock")));
    frameRateMultiplicationLabel->setText(tr(QT_TRANSLATE_NOOP("NetworkPropertiesWidget", "Frame Rate Multiplication")));
    cableRedundancyLabel->setText(tr(QT_TRANSLATE_NOOP("NetworkPropertiesWidget", "Cable Redundancy")));
    // Not passed through tr, so it is the same in each language.
    applyCableRedundancyEditButton->setText(QStringLiteral("..."));
    cancelCableRedundancyEditButton->setText(QStringLiteral("..."));
    // The compiler joins the adjacent literals into one string, and that whole string is the
    // lookup key. Changing a single character, even a line break, detaches the existing
    // translations from it.
    cableRedundancyWarningLabel->setText(tr(QT_TRANSLATE_NOOP(
        "NetworkPropertiesWidget",
        "Connect a single string of up to 50 panels to the primary port\nConnect the end of the string to the backup "
        "port\nDon't use switches to split the signal\nStay within the pixel limit for a single port (525000 pixels "
        "at 60Hz 8bit)\nEnsure all panels are running V1.4 or later firmware")));
    networkLabel->setText(tr(QT_TRANSLATE_NOOP("NetworkPropertiesWidget", "Network")));
    capacityWarningLabel->setText(tr(QT_TRANSLATE_NOOP(
        "NetworkPropertiesWidget",
        "Some output ports have exceeded capacity. Suggested resolutions are:\n  Decrease the bit depth\n  Decrease "
        "the frame rate\n  Decrease the number of panels on the output\n  Do not assign group rotation to Live "
        "Control")));
}

} // namespace Ui
