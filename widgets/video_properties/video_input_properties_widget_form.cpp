/*
 * Builds the widget tree of the video input panel and fills in its captions. setupUi creates seven
 * section widgets from top to bottom, each with its own grid, and stores a pointer to what it
 * creates in the members of the form object. Similar rows, such as the HDR details and the picture
 * adjustments, come from local tables whose entries point at those members. As its last step
 * setupUi calls retranslateUi, which writes the captions through the same pointers, so it depends
 * on the whole tree being there. Qt's parent and child ownership keeps the widgets alive, not the
 * form object.
 */
#include "video_input_properties_widget_form.h"

#include <widgets/video_properties/form_children.h>
#include <widgets/controls/histogram_widget.h>
#include <widgets/property_view/controlled_property_label.h>
#include <widgets/style/styled_frame.h>

#include <gorvik_widgets/buttons/progressive_disclosure_button.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/layout/form_builder.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

namespace {

// Looks up a caption in the panel's translation context. The context string is part of the lookup
// key, so it has to match the one in the translation files and the one used by the HDR code of the
// panel. The disambiguation separates equal source texts that may need different translations;
// null means there is none. Without a matching translation Qt returns the source text itself.
QString videoInputFormText(char const* text, char const* disambiguation = nullptr)
{
    return QCoreApplication::translate("VideoInputPropertiesWidget", text, disambiguation);
}

// Creates one section and hands back two things: the section widget as the result and its grid
// through the reference parameter, which writes straight into the caller's member. The section is
// appended to the top layout, so the order of the calls in setupUi is the order on screen. Because
// each section is one widget, hiding it removes its whole grid, including any separator line
// inside it, and the top layout closes the gap.
QWidget* makeVideoInputSection(QWidget* form, QVBoxLayout* top, char const* name, QGridLayout*& grid,
                               char const* gridName)
{
    auto* const section = FormBuilder::child<QWidget>(form, name);
    // Giving the section to the constructor installs the grid as the section's layout and makes
    // the section its owner.
    grid = new QGridLayout(section);
    grid->setObjectName(QString::fromLatin1(gridName));
    // Without this each nested grid would add the style's margins to those of the top layout, and
    // the sections would be indented.
    grid->setContentsMargins(0, 0, 0, 0);
    top->addWidget(section);
    return section;
}

// A control followed by an expanding spacer, so that it keeps its own width.
void setVideoInputMinimumExpanding(QWidget* widget)
{
    // Horizontally the size hint becomes the minimum and the widget takes spare width when there
    // is some; vertically it stays at its preferred height but may shrink or grow.
    QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    widget->setSizePolicy(policy);
}

} // namespace

// Expects a non-null form that has no layout yet, and is meant to run once for it: a second run
// would create every child again and overwrite the pointers to the first set. The widgets become
// children of the form or of one of its sections, so deleting the form deletes them and leaves the
// member pointers dangling.
void VideoInputPropertiesWidget::setupUi(QWidget* form)
{
    // A name that the caller has already chosen is kept, since style sheets and object lookups may
    // depend on it.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("VideoInputPropertiesWidget"));
    // This is only a starting size; a parent layout or the user can still change it.
    form->resize(380, 760);
    topLayout = new QVBoxLayout(form);
    topLayout->setObjectName(QStringLiteral("topLayout"));

    // Status.
    statusContainer = makeVideoInputSection(form, topLayout, "statusContainer", statusLayout, "statusLayout");
    // A short alias, as nearly every widget of the status section is created as a child of this
    // container. The grid has four columns: captions in 0, values in 1, range notes or extra value
    // width in 2, and the thumbnail in 3.
    QWidget* const s = statusContainer;
    statusLabel = FormBuilder::label<QLabel>(s, "statusLabel");
    statusLayout->addWidget(statusLabel, 0, 0);
    statusDisplay = FormBuilder::child<QLabel>(s, "statusDisplay");
    // The value spans columns 1 and 2, because this row has no separate note beside it. The rows
    // for resolution and frame rate leave column 2 to their out of range labels instead.
    statusLayout->addWidget(statusDisplay, 0, 1, 1, 2);
    // Created without a parent on purpose: it is a nested layout, and addLayout further down makes
    // the status grid its owner.
    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    thumbnailDisplay = FormBuilder::child<QLabel>(s, "thumbnailDisplay");
    verticalLayout->addWidget(thumbnailDisplay);
    // The spacer takes up the spare height below the thumbnail and so keeps the picture at the top
    // of its column.
    verticalLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Starts at row 0 in column 3 and spans seven rows, so it runs beside rows 0 to 6 and ends
    // just above the HDR details in row 7. A status row inserted before the details needs a larger
    // span here and new row numbers below.
    statusLayout->addLayout(verticalLayout, 0, 3, 7, 1);
    resolutionLabel = FormBuilder::label<QLabel>(s, "resolutionLabel");
    statusLayout->addWidget(resolutionLabel, 1, 0);
    resolutionDisplay = FormBuilder::child<QLabel>(s, "resolutionDisplay");
    statusLayout->addWidget(resolutionDisplay, 1, 1);
    // Kept apart from the resolution value, so that the note can be shown or hidden without
    // touching the value's text. No text is set for it in this form.
    resolutionOutOfRangeLabel = FormBuilder::child<QLabel>(s, "resolutionOutOfRangeLabel");
    setVideoInputMinimumExpanding(resolutionOutOfRangeLabel);
    statusLayout->addWidget(resolutionOutOfRangeLabel, 1, 2);
    frameRateLabel = FormBuilder::label<QLabel>(s, "frameRateLabel");
    statusLayout->addWidget(frameRateLabel, 2, 0);
    frameRateDisplay = FormBuilder::child<QLabel>(s, "frameRateDisplay");
    statusLayout->addWidget(frameRateDisplay, 2, 1);
    // Follows the same pattern as the resolution row: value in column 1, note in column 2.
    frameRateOutOfRangeLabel = FormBuilder::child<QLabel>(s, "frameRateOutOfRangeLabel");
    setVideoInputMinimumExpanding(frameRateOutOfRangeLabel);
    statusLayout->addWidget(frameRateOutOfRangeLabel, 2, 2);
    samplingLabel = FormBuilder::label<QLabel>(s, "samplingLabel");
    statusLayout->addWidget(samplingLabel, 3, 0);
    samplingDisplay = FormBuilder::child<QLabel>(s, "samplingDisplay");
    statusLayout->addWidget(samplingDisplay, 3, 1, 1, 2);
    colourDepthLabel = FormBuilder::label<QLabel>(s, "colourDepthLabel");
    statusLayout->addWidget(colourDepthLabel, 4, 0);
    colourDepthDisplay = FormBuilder::child<QLabel>(s, "colourDepthDisplay");
    statusLayout->addWidget(colourDepthDisplay, 4, 1, 1, 2);
    sdiStandardLabel = FormBuilder::label<QLabel>(s, "sdiStandardLabel");
    statusLayout->addWidget(sdiStandardLabel, 5, 0);
    sdiStandardDisplay = FormBuilder::child<QLabel>(s, "sdiStandardDisplay");
    statusLayout->addWidget(sdiStandardDisplay, 5, 1, 1, 2);
    // The caption cell of the HDR row holds a small layout of its own, because the disclosure
    // button has to sit directly before the caption.
    horizontalLayout_5 = new QHBoxLayout;
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    // Coming first, the expanding spacer pushes the button and the caption to the right end of the
    // caption cell.
    horizontalLayout_5->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    hdrStatusButton = FormBuilder::child<ProgressiveDisclosureButton>(s, "hdrStatusButton");
    horizontalLayout_5->addWidget(hdrStatusButton);
    hdrStatusLabel = FormBuilder::label<QLabel>(s, "hdrStatusLabel");
    horizontalLayout_5->addWidget(hdrStatusLabel);
    statusLayout->addLayout(horizontalLayout_5, 6, 0);
    hdrStatusDisplay = FormBuilder::child<QLabel>(s, "hdrStatusDisplay");
    statusLayout->addWidget(hdrStatusDisplay, 6, 1, 1, 2);

    // The HDR details live in a widget of their own, so that a single visibility change opens or
    // closes all ten rows. updateHdrFlags does this from the visible flag and the state of
    // hdrStatusButton.
    hdrStatusContainer = FormBuilder::child<QWidget>(s, "hdrStatusContainer");
    // A separate grid lets the long captions of the details set their own column width without
    // widening the caption column of the status grid.
    gridLayout_2 = new QGridLayout(hdrStatusContainer);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    // One entry for each detail row. The label and display fields hold the addresses of the form's
    // members, so the loop below can store the new widgets in them. Row numbers are written out
    // and need not be consecutive: row 4 is left out, and the entries after it start at 5. The
    // name strings become the object names and should stay equal to the member names.
    struct DetailRow {
        int row;
        QLabel** label;
        char const* labelName;
        QLabel** display;
        char const* displayName;
        bool expanding;
    } const details[] = {
        {0, &hdrStatusFormatLabel, "hdrStatusFormatLabel", &hdrStatusFormatDisplay, "hdrStatusFormatDisplay", true},
        {1, &hdrStatusColourSpaceLabel, "hdrStatusColourSpaceLabel", &hdrStatusColourSpaceDisplay,
         "hdrStatusColourSpaceDisplay", true},
        {2, &hdrStatusMinMasteringLuminanceLabel, "hdrStatusMinMasteringLuminanceLabel",
         &hdrStatusMinMasteringLuminanceDisplay, "hdrStatusMinMasteringLuminanceDisplay", false},
        {3, &hdrStatusMaxMasteringLuminanceLabel, "hdrStatusMaxMasteringLuminanceLabel",
         &hdrStatusMaxMasteringLuminanceDisplay, "hdrStatusMaxMasteringLuminanceDisplay", false},
        {5, &hdrStatusMaxLevelLabel, "hdrStatusMaxLevelLabel", &hdrStatusMaxLevelDisplay, "hdrStatusMaxLevelDisplay",
         true},
        {6, &hdrStatusFrameAverageLevelLabel, "hdrStatusFrameAverageLevelLabel", &hdrStatusFrameAverageLevelDisplay,
         "hdrStatusFrameAverageLevelDisplay", false},
        {7, &hdrStatusRedTargetLabel, "hdrStatusRedTargetLabel", &hdrStatusRedTargetDisplay,
         "hdrStatusRedTargetDisplay", false},
        {8, &hdrStatusGreenTargetLabel, "hdrStatusGreenTargetLabel", &hdrStatusGreenTargetDisplay,
         "hdrStatusGreenTargetDisplay", false},
        {9, &hdrStatusBlueTargetLabel, "hdrStatusBlueTargetLabel", &hdrStatusBlueTargetDisplay,
         "hdrStatusBlueTargetDisplay", false},
        {10, &hdrStatusWhiteTargetLabel, "hdrStatusWhiteTargetLabel", &hdrStatusWhiteTargetDisplay,
         "hdrStatusWhiteTargetDisplay", false},
    };
    // For the first entry this stores a caption in hdrStatusFormatLabel at row 0, column 0, and a
    // value label in hdrStatusFormatDisplay at row 0, column 1. The other entries differ only in
    // row, names and size policy.
    for (DetailRow const& detail : details) {
        *detail.label = FormBuilder::label<QLabel>(hdrStatusContainer, detail.labelName);
        gridLayout_2->addWidget(*detail.label, detail.row, 0);
        *detail.display = FormBuilder::child<QLabel>(hdrStatusContainer, detail.displayName);
        (*detail.display)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A grid column expands as soon as one of its items does, so marking the format, colour
        // space and maximum level values is enough to let the whole value column take the spare
        // width.
        if (detail.expanding)
            setVideoInputMinimumExpanding(*detail.display);
        gridLayout_2->addWidget(*detail.display, detail.row, 1);
    }
    // Spans all four columns, passing below the thumbnail, whose layout ends at row 6.
    statusLayout->addWidget(hdrStatusContainer, 7, 0, 1, 4);
    // The separator belongs to the section it closes, so it disappears together with that section
    // and leaves no stray line behind.
    line_3 = FormChildren::makeLine(s, "line_3");
    statusLayout->addWidget(line_3, 8, 0, 1, 4);
    // Spare width goes beside the values, not to the caption column, whose
    // disclosure row would otherwise widen every section's captions.
    statusLayout->setColumnStretch(2, 1);

    // HDMI.
    hdmiContainer = makeVideoInputSection(form, topLayout, "hdmiContainer", hdmiLayout, "hdmiLayout");
    // The caption has no text yet. retranslateUi later sets this one to "Colour Format" and
    // label_2 to "Quantisation Range", which is the easiest way to tell the two generic names
    // apart.
    label = FormBuilder::label<QLabel>(hdmiContainer, "label");
    hdmiLayout->addWidget(label, 0, 0);
    hdmiColourFormatEdit = FormBuilder::child<SegmentedControl>(hdmiContainer, "hdmiColourFormatEdit");
    // The grid receives the row layout that makeEditRow returns, not the control itself. The same
    // holds for the other controls that are passed to makeEditRow.
    horizontalLayout_12 = FormChildren::makeEditRow(hdmiColourFormatEdit, "horizontalLayout_12");
    hdmiLayout->addLayout(horizontalLayout_12, 0, 1);
    label_2 = FormBuilder::label<QLabel>(hdmiContainer, "label_2");
    hdmiLayout->addWidget(label_2, 1, 0);
    hdmiQuantisationRangeEdit = FormBuilder::child<SegmentedControl>(hdmiContainer, "hdmiQuantisationRangeEdit");
    horizontalLayout_11 = FormChildren::makeEditRow(hdmiQuantisationRangeEdit, "horizontalLayout_11");
    hdmiLayout->addLayout(horizontalLayout_11, 1, 1);
    // Row 2 follows the two setting rows, and the line spans both the caption and the control
    // column.
    line_2 = FormChildren::makeLine(hdmiContainer, "line_2");
    hdmiLayout->addWidget(line_2, 2, 0, 1, 2);

    // DVI.
    dviContainer = makeVideoInputSection(form, topLayout, "dviContainer", dviLayout, "dviLayout");
    dviColourFormatLabel = FormBuilder::label<QLabel>(dviContainer, "dviColourFormatLabel");
    dviLayout->addWidget(dviColourFormatLabel, 0, 0);
    // Created empty here; its entries have to be added by the panel before there is anything to
    // choose.
    dviColourFormatEdit = FormBuilder::child<QComboBox>(dviContainer, "dviColourFormatEdit");
    horizontalLayout_17 = FormChildren::makeEditRow(dviColourFormatEdit, "horizontalLayout_17");
    dviLayout->addLayout(horizontalLayout_17, 0, 1);
    line_6 = FormChildren::makeLine(dviContainer, "line_6");
    dviLayout->addWidget(line_6, 1, 0, 1, 2);

    // HDR.
    hdrContainer = makeVideoInputSection(form, topLayout, "hdrContainer", hdrLayout, "hdrLayout");
    hdrFormatLabel = FormBuilder::label<QLabel>(hdrContainer, "hdrFormatLabel");
    hdrLayout->addWidget(hdrFormatLabel, 0, 0);
    // Gets no segments here, because the choice of formats depends on the input type;
    // addHdrFormatSegments adds them later.
    hdrFormatEdit = FormBuilder::child<SegmentedControl>(hdrContainer, "hdrFormatEdit");
    horizontalLayout_3 = FormChildren::makeEditRow(hdrFormatEdit, "horizontalLayout_3");
    hdrLayout->addLayout(horizontalLayout_3, 0, 1);
    hdrPqMaxCllOverrideLabel = FormBuilder::label<QLabel>(hdrContainer, "hdrPqMaxCllOverrideLabel");
    hdrLayout->addWidget(hdrPqMaxCllOverrideLabel, 1, 0);
    // The override is made of two controls, a check box that turns it on and a spin box for the
    // level, placed side by side in one grid cell.
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    hdrPqMaxCllOverrideEnabledEdit = FormBuilder::child<QCheckBox>(hdrContainer, "hdrPqMaxCllOverrideEnabledEdit");
    horizontalLayout->addWidget(hdrPqMaxCllOverrideEnabledEdit);
    // Range, suffix and keyboard behaviour are set in setupHdrControls, which therefore has to run
    // after this function.
    hdrPqMaxCllOverrideEdit = FormBuilder::child<QSpinBox>(hdrContainer, "hdrPqMaxCllOverrideEdit");
    horizontalLayout->addWidget(hdrPqMaxCllOverrideEdit);
    // Trailing expanding space keeps the check box and the spin box together at the left.
    horizontalLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    hdrLayout->addLayout(horizontalLayout, 1, 1);
    hdrPqGainLabel = FormBuilder::label<QLabel>(hdrContainer, "hdrPqGainLabel");
    hdrLayout->addWidget(hdrPqGainLabel, 2, 0);
    // The slider and the spin box show the same gain in two ways: the slider on a logarithmic
    // scale, the spin box as the plain factor.
    horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    hdrPqGainSlider = FormBuilder::child<GorvikSlider>(hdrContainer, "hdrPqGainSlider");
    // The child helper is given only a parent and a name, so the orientation has to be set
    // separately. The picture adjustment sliders below pass it to their constructor instead.
    hdrPqGainSlider->setOrientation(Qt::Horizontal);
    horizontalLayout_4->addWidget(hdrPqGainSlider);
    hdrPqGainSpinBox = FormBuilder::child<QDoubleSpinBox>(hdrContainer, "hdrPqGainSpinBox");
    horizontalLayout_4->addWidget(hdrPqGainSpinBox);
    hdrLayout->addLayout(horizontalLayout_4, 2, 1);
    hdrPqAutoBrightenLabel = FormBuilder::label<QLabel>(hdrContainer, "hdrPqAutoBrightenLabel");
    hdrLayout->addWidget(hdrPqAutoBrightenLabel, 3, 0);
    // Goes into the grid directly, as a single check box needs no row layout around it.
    hdrPqAutoBrightenEdit = FormBuilder::child<QCheckBox>(hdrContainer, "hdrPqAutoBrightenEdit");
    hdrLayout->addWidget(hdrPqAutoBrightenEdit, 3, 1);
    line_5 = FormChildren::makeLine(hdrContainer, "line_5");
    hdrLayout->addWidget(line_5, 4, 0, 1, 2);

    // Colour space.
    colourSpaceContainer =
        makeVideoInputSection(form, topLayout, "colourSpaceContainer", colourSpaceLayout, "colourSpaceLayout");
    colourSpaceLabel = FormBuilder::label<QLabel>(colourSpaceContainer, "colourSpaceLabel");
    colourSpaceLayout->addWidget(colourSpaceLabel, 0, 0);
    horizontalLayout_13 = new QHBoxLayout;
    horizontalLayout_13->setObjectName(QStringLiteral("horizontalLayout_13"));
    graviskTargetsEdit = FormBuilder::child<SegmentedControl>(colourSpaceContainer, "graviskTargetsEdit");
    horizontalLayout_13->addWidget(graviskTargetsEdit);
    // Standing between the two controls, the spacer keeps the targets at the left and pushes the
    // button to the right edge.
    horizontalLayout_13->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    graviskButton = FormBuilder::child<QToolButton>(colourSpaceContainer, "graviskButton");
    horizontalLayout_13->addWidget(graviskButton);
    colourSpaceLayout->addLayout(horizontalLayout_13, 0, 1);
    inputOverridesTargetsEdit = FormBuilder::child<QCheckBox>(colourSpaceContainer, "inputOverridesTargetsEdit");
    // With its size hint as the minimum width the long caption of this check box is not cut off,
    // and the fixed vertical policy stops it from growing in height.
    inputOverridesTargetsEdit->setSizePolicy(QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    // Column 0 stays empty in this row, which lines the check box up with the targets above it.
    colourSpaceLayout->addWidget(inputOverridesTargetsEdit, 1, 1);
    line_7 = FormChildren::makeLine(colourSpaceContainer, "line_7");
    colourSpaceLayout->addWidget(line_7, 2, 0, 1, 2);

    // Picture adjustments.
    procAmpContainer = makeVideoInputSection(form, topLayout, "procAmpContainer", procAmpLayout, "procAmpLayout");
    // One entry for each picture adjustment. The name is the common stem of the three object
    // names, and the pointers are the members that receive the new widgets. Row 4 is missing from
    // the table because the separator between the general adjustments and the shadow and highlight
    // rows goes there.
    struct ProcAmpRow {
        int row;
        char const* name;
        ControlledPropertyLabel** label;
        GorvikSlider** slider;
        QSpinBox** spinBox;
    } const rows[] = {
        {0, "brightness", &brightnessLabel, &brightnessSlider, &brightnessSpinBox},
        {1, "contrast", &contrastLabel, &contrastSlider, &contrastSpinBox},
        {2, "hue", &hueLabel, &hueSlider, &hueSpinBox},
        {3, "saturation", &saturationLabel, &saturationSlider, &saturationSpinBox},
        {5, "redShadow", &redShadowLabel, &redShadowSlider, &redShadowSpinBox},
        {6, "greenShadow", &greenShadowLabel, &greenShadowSlider, &greenShadowSpinBox},
        {7, "blueShadow", &blueShadowLabel, &blueShadowSlider, &blueShadowSpinBox},
        {8, "redHighlight", &redHighlightLabel, &redHighlightSlider, &redHighlightSpinBox},
        {9, "greenHighlight", &greenHighlightLabel, &greenHighlightSlider, &greenHighlightSpinBox},
        {10, "blueHighlight", &blueHighlightLabel, &blueHighlightSlider, &blueHighlightSpinBox},
    };
    // The entry with row 5 and the stem "redShadow" yields redShadowLabel, redShadowSlider and
    // redShadowSpinBox in columns 0, 1 and 2 of row 5. Qt's default tab order follows the order of
    // construction, so focus moves from a slider to its spin box and then to the next row.
    for (ProcAmpRow const& row : rows) {
        QString const name = QString::fromLatin1(row.name);
        *row.label = new ControlledPropertyLabel(procAmpContainer);
        (*row.label)->setObjectName(name + QStringLiteral("Label"));
        (*row.label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        procAmpLayout->addWidget(*row.label, row.row, 0);
        *row.slider = new GorvikSlider(Qt::Horizontal, procAmpContainer);
        (*row.slider)->setObjectName(name + QStringLiteral("Slider"));
        // The slider has a column of its own between caption and spin box, which lines up the
        // sliders and the spin boxes of all rows.
        procAmpLayout->addWidget(*row.slider, row.row, 1);
        *row.spinBox = new QSpinBox(procAmpContainer);
        (*row.spinBox)->setObjectName(name + QStringLiteral("SpinBox"));
        procAmpLayout->addWidget(*row.spinBox, row.row, 2);
    }
    // Created after the loop but shown in the middle: the grid places it by its row number, 4,
    // between saturation and red shadow. It spans three columns, as this grid has one more than
    // the settings grids above.
    line = FormChildren::makeLine(procAmpContainer, "line");
    procAmpLayout->addWidget(line, 4, 0, 1, 3);

    // Histogram.
    histogramContainer =
        makeVideoInputSection(form, topLayout, "histogramContainer", histogramLayout, "histogramLayout");
    // This section has its separator at the top, unlike the ones above. The picture adjustments do
    // not end with a line, so this one divides the two sections and vanishes with the histogram
    // when that is hidden.
    line_4 = FormChildren::makeLine(histogramContainer, "line_4");
    histogramLayout->addWidget(line_4, 1, 0, 1, 2);
    histogramLabel = FormBuilder::child<QLabel>(histogramContainer, "histogramLabel");
    histogramLayout->addWidget(histogramLabel, 2, 0);
    histogramWidget = FormBuilder::child<HistogramWidget>(histogramContainer, "histogramWidget");
    histogramWidget->setSizePolicy(QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred));
    // Spans rows 2 to 5 in column 1, next to the caption, the two combo boxes and the spacer.
    histogramLayout->addWidget(histogramWidget, 2, 1, 4, 1);
    histogramViewEdit = FormBuilder::child<QComboBox>(histogramContainer, "histogramViewEdit");
    histogramLayout->addWidget(histogramViewEdit, 3, 0);
    histogramScaleEdit = FormBuilder::child<QComboBox>(histogramContainer, "histogramScaleEdit");
    histogramLayout->addWidget(histogramScaleEdit, 4, 0);
    // Row 5 takes the height that the histogram needs beyond the caption and the combo boxes, so
    // these stay together at the top of column 0.
    histogramLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);

    // Has to come last, as it dereferences the caption pointers that were set above.
    retranslateUi(form);
}

// Sets texts only and creates nothing, so it can run again whenever the language changes, provided
// setupUi has run first. It covers captions and fixed button texts. Values, combo box entries and
// segments are not touched here; the HDR format segments, for example, get their new texts from
// retranslateHdr.
void VideoInputPropertiesWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(videoInputFormText("Form"));
    statusLabel->setText(videoInputFormText("Status"));
    resolutionLabel->setText(videoInputFormText("Resolution"));
    frameRateLabel->setText(videoInputFormText("Frame Rate"));
    samplingLabel->setText(videoInputFormText("Sampling"));
    colourDepthLabel->setText(videoInputFormText("Bit Depth"));
    // The member is named after the SDI standard, but the user sees the caption "Format". The HDR
    // details use the same source text without a disambiguation, so both captions share one
    // translation.
    sdiStandardLabel->setText(videoInputFormText("Format"));
    hdrStatusLabel->setText(videoInputFormText("HDR Status"));
    hdrStatusFormatLabel->setText(videoInputFormText("Format"));
    // The second argument is never displayed. It keeps this caption apart from the other "Colour
    // Space" further down, so that the two can be translated differently.
    hdrStatusColourSpaceLabel->setText(videoInputFormText("Colour Space", "HDR colour space from meta data"));
    hdrStatusMinMasteringLuminanceLabel->setText(videoInputFormText("Min Display Mastering Luminance"));
    hdrStatusMaxMasteringLuminanceLabel->setText(videoInputFormText("Max Display Mastering Luminance"));
    hdrStatusMaxLevelLabel->setText(videoInputFormText("Max Content Light Level"));
    hdrStatusFrameAverageLevelLabel->setText(videoInputFormText("Max Frame-Average Light Level"));
    hdrStatusRedTargetLabel->setText(videoInputFormText("Red Target"));
    hdrStatusGreenTargetLabel->setText(videoInputFormText("Green Target"));
    hdrStatusBlueTargetLabel->setText(videoInputFormText("Blue Target"));
    hdrStatusWhiteTargetLabel->setText(videoInputFormText("White Target"));
    label->setText(videoInputFormText("Colour Format"));
    label_2->setText(videoInputFormText("Quantisation Range"));
    // The HDMI caption above has the same source text but no disambiguation, which makes the two
    // separate entries for translators.
    dviColourFormatLabel->setText(videoInputFormText("Colour Format", "DVI colour space user setting"));
    hdrFormatLabel->setText(videoInputFormText("HDR Format"));
    hdrPqMaxCllOverrideLabel->setText(videoInputFormText("PQ MaxCLL Override"));
    hdrPqGainLabel->setText(videoInputFormText("PQ Gain"));
    hdrPqAutoBrightenLabel->setText(videoInputFormText("PQ Auto Brighten"));
    // As the disambiguation is part of the lookup key, changing its wording requires the same
    // change in the translation files.
    colourSpaceLabel->setText(videoInputFormText("Colour Space", "DVI colour space user setting"));
    // The dots are the whole label of this tool button, which stands at the end of the targets
    // row.
    graviskButton->setText(videoInputFormText("..."));
    inputOverridesTargetsEdit->setText(videoInputFormText("HDMI InfoFrames override colour space when present"));
    // The code calls this property brightness, while the user sees "Black Level". Searching the
    // code for the visible text leads only here.
    brightnessLabel->setText(videoInputFormText("Black Level"));
    contrastLabel->setText(videoInputFormText("Contrast"));
    hueLabel->setText(videoInputFormText("Hue"));
    saturationLabel->setText(videoInputFormText("Saturation"));
    redShadowLabel->setText(videoInputFormText("Red Shadow"));
    greenShadowLabel->setText(videoInputFormText("Green Shadow"));
    blueShadowLabel->setText(videoInputFormText("Blue Shadow"));
    redHighlightLabel->setText(videoInputFormText("Red Highlight"));
    greenHighlightLabel->setText(videoInputFormText("Green Highlight"));
    blueHighlightLabel->setText(videoInputFormText("Blue Highlight"));
    histogramLabel->setText(videoInputFormText("Histogram"));
}

} // namespace Ui
