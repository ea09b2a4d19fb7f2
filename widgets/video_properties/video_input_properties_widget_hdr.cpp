// The HDR side of the video input panel: the HDR status row with its
// details, and the HDR format and PQ settings.
#include "video_input_properties_widget.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/video/video_common.h>
#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/vocabulary/colour_standards.h>

#include <gorvik_widgets/buttons/progressive_disclosure_button.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointF>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

namespace {

// The three limits belong together: a position is 100 times the decimal logarithm of the gain, so
// gains of 0.1 and 10 lie exactly at -100 and 100. Changing one of them means changing the others.
constexpr int videoInputHdrPositionLimit = 100;
constexpr double videoInputHdrMinimumGain = 0.1;
constexpr double videoInputHdrMaximumGain = 10.0;

QString videoInputHdrText(char const* text)
{
    return QCoreApplication::translate("VideoInputPropertiesWidget", text);
}

// An invalid value means that nothing was reported and reads "Unspecified", whereas a valid 0 is
// shown as "0 Nits".
QString videoInputNitsText(QVariant const& value)
{
    return value.isValid() ? QStringLiteral("%1 Nits").arg(value.toUInt()) : videoInputHdrText("Unspecified");
}

// Formats a chromaticity point with four decimals: (0.3127, 0.329) becomes "0.3127, 0.3290".
QString videoInputPointText(QVariant const& value)
{
    if (!value.isValid())
        return videoInputHdrText("Unspecified");
    QPointF const point = value.toPointF();
    return QString::asprintf("%.4f, %.4f", point.x(), point.y());
}

} // namespace

// Needs the controls that setupUi creates, so it has to run after it.
void VideoInputPropertiesWidget::setupHdrControls()
{
    hdrPqMaxCllOverrideEdit->setRange(1, 10000);
    hdrPqMaxCllOverrideEdit->setSuffix(QStringLiteral("Nits"));
    // Without this, typing 1000 would report 1, 10 and 100 on the way; now the value is reported
    // once editing ends.
    hdrPqMaxCllOverrideEdit->setKeyboardTracking(false);
    hdrPqGainSlider->setRange(-videoInputHdrPositionLimit, videoInputHdrPositionLimit);
    // Position 0 is a gain of 1, which leaves the signal unchanged.
    hdrPqGainSlider->setDefaultValue(0);
    QPalette palette = hdrPqGainSlider->palette();
    palette.setColor(QPalette::Highlight, HalcyteColours::nearWhite);
    hdrPqGainSlider->setPalette(palette);
    hdrPqGainSpinBox->setRange(videoInputHdrMinimumGain, videoInputHdrMaximumGain);
    // Gains are shown rounded to hundredths, so 1.234 appears as 1.23.
    hdrPqGainSpinBox->setDecimals(2);
    hdrPqGainSpinBox->setKeyboardTracking(false);
}

// Format 1 is offered for HDMI only; the other three are offered for every input type. Segments
// are appended without clearing, so a second call would duplicate them.
void VideoInputPropertiesWidget::addHdrFormatSegments(int inputType)
{
    std::vector<int> formats;
    if (inputType == int(VideoInputType::Hdmi))
        formats.push_back(1);
    formats.insert(formats.end(), {2, 3, 4});
    for (int const format : formats)
        hdrFormatEdit->addSegment(VideoCommon::hdrFormatToString(HdrFormat(format)), format);
}

int VideoInputPropertiesWidget::pqGainSliderPosition(double gain)
{
    // A gain from a project file may be 0, negative or not a number, for
    // which the logarithm has no integer position; the spin box's range
    // bounds what can be shown.
    if (std::isnan(gain))
        return 0;
    // Clamping first keeps the logarithm finite: a gain of 0 becomes 0.1 and lands at -100.
    double const clamped = std::min(std::max(gain, videoInputHdrMinimumGain), videoInputHdrMaximumGain);
    // A gain of 2 gives 30.1 and so position 30; a gain of 0.5 gives -30, as truncation goes
    // towards zero on both sides.
    return int(std::trunc(100.0 * std::log10(clamped)));
}

// The inverse of pqGainSliderPosition, up to the fraction lost there: position 30 gives about
// 1.995, not 2. The divisor must stay a floating point number, or the positions between the whole
// decades would collapse.
double VideoInputPropertiesWidget::pqGainOfSliderPosition(int position)
{
    return std::pow(10.0, position / 100.0);
}

void VideoInputPropertiesWidget::refreshPqGainSlider(double gain)
{
    // Blocked so that showing a value is not mistaken for the user moving the slider; the blocker
    // restores signals on return.
    QSignalBlocker const blocker(hdrPqGainSlider);
    hdrPqGainSlider->setValue(pqGainSliderPosition(gain));
}

void VideoInputPropertiesWidget::refreshPqGainSpinBox(double gain)
{
    // The spin box limits and rounds what it shows. With signals blocked, that adjusted number
    // does not replace the real gain.
    QSignalBlocker const blocker(hdrPqGainSpinBox);
    hdrPqGainSpinBox->setValue(gain);
}

void VideoInputPropertiesWidget::setHdrFormat(int index)
{
    // The segment's data is sent, not its index, since the index of a format depends on the input
    // type. An index without data sends nothing.
    QVariant const format = hdrFormatEdit->data(index);
    if (format.isValid())
        sendValue(47, format);
}

void VideoInputPropertiesWidget::setHdrPqAutoBrightenEdit(int)
{
    // The state argument is ignored in favour of isChecked, so a plain bool is sent.
    sendValue(51, hdrPqAutoBrightenEdit->isChecked());
}

// Shows one property from the model. Numbers 21 to 31 are read-only status texts, 47 to 51 are
// editable settings, and other numbers are ignored. An invalid value means there is nothing to
// show.
void VideoInputPropertiesWidget::updateHdrValue(int property, QVariant const& value)
{
    QString const unspecified = videoInputHdrText("Unspecified");
    switch (property) {
    case 21:
        hdrStatusDisplay->setText(value.isValid() ? value.toString() : videoInputHdrText("No signal"));
        break;
    case 22:
        // Only the low byte selects the format, so 0x102 is read as 2.
        hdrStatusFormatDisplay->setText(
            value.isValid() ? VideoCommon::hdrFormatToString(HdrFormat(value.toUInt() & 0xFF)) : unspecified);
        break;
    case 23:
        hdrStatusColourSpaceDisplay->setText(
            value.isValid() ? Halcyte::toString(ColourSpaceStandard(value.toUInt() & 0xFF)) : unspecified);
        break;
    case 24:
        // Minimum luminance is often a small fraction, hence four decimals: 0.005 reads "0.0050
        // Nits".
        hdrStatusMinMasteringLuminanceDisplay->setText(
            value.isValid() ? QString::asprintf("%.4f Nits", value.toDouble()) : unspecified);
        break;
    case 25:
        hdrStatusMaxMasteringLuminanceDisplay->setText(videoInputNitsText(value));
        break;
    case 26:
        hdrStatusMaxLevelDisplay->setText(videoInputNitsText(value));
        break;
    case 27:
        hdrStatusFrameAverageLevelDisplay->setText(videoInputNitsText(value));
        break;
    case 28:
        hdrStatusRedTargetDisplay->setText(videoInputPointText(value));
        break;
    case 29:
        hdrStatusGreenTargetDisplay->setText(videoInputPointText(value));
        break;
    case 30:
        hdrStatusBlueTargetDisplay->setText(videoInputPointText(value));
        break;
    case 31:
        hdrStatusWhiteTargetDisplay->setText(videoInputPointText(value));
        break;
    case 47: {
        QSignalBlocker const blocker(hdrFormatEdit);
        // An invalid value selects index -1, which stands for no segment.
        hdrFormatEdit->setCurrentIndex(value.isValid() ? hdrFormatEdit->findData(value.toInt()) : -1);
        break;
    }
    case 48:
        updatePropertyControl(hdrPqMaxCllOverrideEnabledEdit, value);
        break;
    case 49:
        updatePropertyControl(hdrPqMaxCllOverrideEdit, value.isValid() ? QVariant(value.toInt()) : QVariant());
        break;
    case 50:
        // Not a number is treated like a missing value. pqGainSliderPosition would put it at 0,
        // which looks like a real gain of 1.
        if (value.isValid() && !std::isnan(value.toDouble())) {
            refreshPqGainSlider(value.toDouble());
            refreshPqGainSpinBox(value.toDouble());
        } else {
            // No gain to show: nothing that could be sent back either.
            QSignalBlocker const sliderBlocker(hdrPqGainSlider);
            QSignalBlocker const spinBoxBlocker(hdrPqGainSpinBox);
            hdrPqGainSlider->clear();
            hdrPqGainSpinBox->clear();
        }
        break;
    case 51:
        updatePropertyControl(hdrPqAutoBrightenEdit, value);
        break;
    default:
        break;
    }
}

// Applies a property's flags to the widgets that show it. Property 19 covers the settings section,
// 20 the details with their button, and both also set the HDR status row.
void VideoInputPropertiesWidget::updateHdrFlags(int property, AbstractPropertyModel::Flags flags)
{
    bool const enabled = flags.testFlag(AbstractPropertyModel::Editable);
    bool const visible = flags.testFlag(AbstractPropertyModel::Visible);
    switch (property) {
    case 19:
        hdrStatusLabel->setVisible(visible);
        hdrStatusDisplay->setVisible(visible);
        hdrContainer->setVisible(visible);
        break;
    case 20:
        hdrStatusButton->setVisible(visible);
        hdrStatusLabel->setVisible(visible);
        hdrStatusDisplay->setVisible(visible);
        // The details need both the visible flag and an open disclosure button, so a property
        // becoming visible does not open details the user has closed.
        hdrStatusContainer->setVisible(visible && hdrStatusButton->isChecked());
        break;
    case 50:
        hdrPqGainSlider->setEnabled(enabled);
        hdrPqGainSpinBox->setEnabled(enabled);
        break;
    case 51:
        hdrPqAutoBrightenEdit->setEnabled(enabled);
        break;
    default:
        break;
    }
}

void VideoInputPropertiesWidget::retranslateHdr()
{
    hdrStatusButton->setToolTip(videoInputHdrText("Show details"));
    // Texts are rebuilt from the format number stored in each segment, so the segments need not be
    // added again and the selection is kept.
    for (int i = 0; i < hdrFormatEdit->count(); ++i)
        hdrFormatEdit->setText(i, VideoCommon::hdrFormatToString(HdrFormat(hdrFormatEdit->data(i).toInt())));
}
