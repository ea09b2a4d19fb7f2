// Draws the histogram in each view and scale, thumb wheels at several
// positions, corner indicator buttons and a popover in the application's
// look, and saves them as <folder>/histograms.png, <folder>/thumb_wheels.png
// and <folder>/indicators_and_popover.png; the colour picker opened from a
// colour button in each of its modes as <folder>/colour_picker_<mode>.png.

#include <widgets/controls/colour_picker_widget.h>
#include <widgets/controls/corner_indicator_button.h>
#include <widgets/controls/halcyte_popover_widget_delegate.h>
#include <widgets/controls/histogram_widget.h>
#include <widgets/controls/thumb_wheel_widget.h>
#include <widgets/style/halcyte_style.h>

#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/popovers/popover.h>
#include <gorvik_widgets/popovers/popover_pointer.h>
#include <processor_comms/histogram_data_packet.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// A picture's histogram: a broad bump per channel at its own place, a
// spike of clipped highlights and, in green, one bin above its maximum.
std::shared_ptr<Histogram> sampleHistogram()
{
    auto data = std::make_shared<Histogram>();
    double const centres[] = {110, 150, 100, 70};
    double const widths[] = {45, 35, 50, 30};
    for (int channel = 0; channel < Histogram::Channels; ++channel) {
        quint32 maximum = 0;
        for (int bin = 0; bin < Histogram::Bins; ++bin) {
            // z is the distance from the channel's centre in units of its width. For channel 0 at
            // bin 110, z is 0 and the bell is at its full 40000; the ripple there is about 1.18,
            // giving a count near 47200.
            double const z = (bin - centres[channel]) / widths[channel];
            // The factor swings between 0.75 and 1.25, and adding the channel number shifts the
            // wave so that the channels do not ripple in step.
            double const ripple = 1.0 + 0.25 * std::sin(bin * 0.35 + channel);
            // The added 30 keeps the far tails above zero, so a logarithmic scale has a value to
            // draw in every bin.
            auto const count = quint32(40000 * std::exp(-0.5 * z * z) * ripple + 30);
            data->bins[channel][bin] = count;
            maximum = std::max(maximum, count);
        }
        // Written after the loop has found the maximum. At half that value the spike stands out
        // from the tail without raising the peak.
        data->bins[channel][255] = maximum / 2;
        data->maxima[channel] = maximum;
    }
    // This has to follow the loop that stores the maxima. The stored maximum is left alone, so the
    // bin holds five times what the data calls its largest count and shows how the widget draws a
    // bar beyond its range.
    data->bins[2][40] = data->maxima[2] * 5;
    return data;
}

// Fills a grid of six views by three columns, 18 widgets sharing one data object, so that
// differences between the pictures come from view, scale and width alone. Row 0 and column 0 hold
// the labels, which is why the widgets are placed at view + 1 and column + 1.
QPixmap histograms()
{
    QWidget page;
    auto* grid = new QGridLayout(&page);
    // The order must match the values of HistogramWidget::View, because the loop index is cast
    // straight to that type.
    char const* const views[] = {"Luma", "Red", "Green", "Blue", "RGB strips", "RGB overlaid"};
    auto const data = sampleHistogram();
    grid->addWidget(new QLabel(QStringLiteral("Linear")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Logarithmic")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Logarithmic, 384 wide")), 0, 3);
    for (int view = 0; view < 6; ++view) {
        grid->addWidget(new QLabel(QString::fromLatin1(views[view])), view + 1, 0);
        for (int column = 0; column < 3; ++column) {
            // Created without a parent; adding it to the page's layout makes it a child of the
            // page, which deletes it on return.
            auto* histogram = new HistogramWidget;
            // 384 is one and a half times 256, so the last column also shows a width that is not a
            // whole multiple of the others.
            histogram->setFixedWidth(column == 2 ? 384 : 256);
            histogram->setView(HistogramWidget::View(view));
            histogram->setScale(column == 0 ? HistogramWidget::Linear : HistogramWidget::Logarithmic);
            histogram->setData(data);
            grid->addWidget(histogram, view + 1, column + 1);
        }
    }
    // Showing the page and running the events lets the layout settle before the grab. The pixmap
    // is a copy, so it stays valid once the page is destroyed.
    page.show();
    QApplication::processEvents();
    return page.grab();
}

// Puts each wheel above a label with its value, from one end of the sample values to the other,
// and a horizontal wheel beneath them.
QPixmap thumbWheels()
{
    QWidget page;
    auto* grid = new QGridLayout(&page);
    int const values[] = {-1000, -500, 0, 37, 250, 1000};
    int column = 0;
    for (int value : values) {
        auto* wheel = new ThumbWheelWidget;
        wheel->setWrapsAround(true);
        wheel->setFixedSize(32, 200);
        wheel->setValue(value);
        grid->addWidget(wheel, 0, column);
        grid->addWidget(new QLabel(QString::number(value)), 1, column);
        ++column;
    }
    auto* horizontal = new ThumbWheelWidget(-100, 100, 10, 0, Qt::Horizontal);
    // After the loop, column equals the number of wheels, 6, so it serves as the column span that
    // runs the horizontal wheel under all of them.
    grid->addWidget(horizontal, 2, 0, 1, column);
    page.show();
    QApplication::processEvents();
    return page.grab();
}

// Works in two stages: the buttons and anchor are laid out and shown first, then the popover is
// opened. The popover is placed from the anchor's rectangle, which has its final position and size
// only after the layout has run.
QPixmap indicatorsAndPopover()
{
    QWidget page;
    page.resize(560, 320);
    auto* grid = new QGridLayout(&page);
    struct Button {
        bool active;
        char const* text;
        int style;
    };
    // The rows vary one thing at a time: inactive and active without text, active and inactive
    // with text, then the second corner style.
    Button const buttons[] = {{false, "", 0}, {true, "", 0}, {true, "12", 0}, {false, "A/B", 0}, {true, "7", 1}};
    int column = 0;
    for (Button const& b : buttons) {
        auto* button = new CornerIndicatorButton;
        button->setIconSize(QSize(64, 48));
        button->setFixedSize(90, 70);
        button->setText(QStringLiteral("Frame %1").arg(column + 1));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        QPixmap icon(64, 48);
        // The red part grows by 30 per button, from 60 to 180 for the fifth. With more than seven
        // buttons it would pass 255, the limit for a QColor component.
        icon.fill(QColor(60 + 30 * column, 90, 140));
        button->setIcon(QIcon(icon));
        button->setActive(b.active);
        button->setCornerIndicatorText(QString::fromLatin1(b.text));
        button->setCornerStyle(b.style);
        grid->addWidget(button, 0, column++);
    }
    auto* anchor = new QPushButton(QStringLiteral("Anchor"));
    grid->addWidget(anchor, 1, 0, 1, 2);
    // The empty third row takes the spare height, so the anchor stays near the top with room below
    // it for a popover on its bottom edge.
    grid->setRowStretch(2, 1);
    page.show();
    QApplication::processEvents();

    // Static because the default delegate is set by address and is still set when this function
    // returns.
    static HalcytePopoverWidgetDelegate look;
    Popover::setDefaultDelegate(&look);
    auto* payload = new QLabel(QStringLiteral("A popover in the application's look\nwithout arrow or close button"));
    payload->setContentsMargins(12, 12, 12, 12);
    PopoverPointer const popover = Popover::showWidgetInPopover(payload, anchor, anchor->rect(), Qt::BottomEdge, true);
    QApplication::processEvents();
    // The picture has to be taken before closeAll, while the popover is still on the page.
    QPixmap const picture = page.grab();
    Popover::closeAll();
    return picture;
}

// The shared picker below a colour button, in the mode given; with the
// hexadecimal boxes at 10 bits when asked.
QPixmap colourPicker(ColourPickerWidget::Mode mode, bool hex)
{
    QWidget page;
    page.resize(560, 300);
    auto* const button = new ColourButton(&page);
    // Placed by hand, with no layout. The button ends at y = 46, which leaves 254 of the page's
    // 300 pixels below it for the picker.
    button->setGeometry(20, 20, 60, 26);
    button->setColour(ColourData(52000, 21000, 9000, 65535));
    // The bit depth and the flag for the hexadecimal boxes below both follow from hex, so the two
    // settings change together.
    button->setBitDepth(hex ? 10 : 8);
    page.show();
    QApplication::processEvents();
    static HalcytePopoverWidgetDelegate look;
    Popover::setDefaultDelegate(&look);
    ColourPickerWidget::Flags const flags = hex ? ColourPickerWidget::ShowHexSpinBoxes : ColourPickerWidget::Flags();
    PopoverPointer const popover = ColourPickerWidget::show(button, Qt::BottomEdge, {}, {}, flags);
    // The cast gives null when the popover is empty or of another type. The mode then stays as it
    // opened, and the picture is still taken.
    if (auto* const picker = qobject_cast<ColourPickerWidget*>(popover.get()))
        picker->modeAction(mode)->trigger();
    // Lets the picker lay itself out and repaint for the chosen mode before the grab.
    QApplication::processEvents();
    QPixmap const picture = page.grab();
    Popover::closeAll();
    return picture;
}

} // namespace

// Returns 2 when no folder is given, 1 when at least one picture could not be saved and 0
// otherwise.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: controls_screenshots <folder>\n");
        return 2;
    }
    QString const folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    // The style and palette are set before the first widget is built, so all pictures start from
    // the same look.
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());

    bool ok = histograms().save(folder + QStringLiteral("/histograms.png"));
    // The save stands to the left of && so that it runs even after an earlier failure. Written the
    // other way round, the first failed picture would skip the rest.
    ok = thumbWheels().save(folder + QStringLiteral("/thumb_wheels.png")) && ok;
    ok = indicatorsAndPopover().save(folder + QStringLiteral("/indicators_and_popover.png")) && ok;
    ok = colourPicker(ColourPickerWidget::Hsi, false).save(folder + QStringLiteral("/colour_picker_hsi.png")) && ok;
    ok = colourPicker(ColourPickerWidget::Rgb, false).save(folder + QStringLiteral("/colour_picker_rgb.png")) && ok;
    ok = colourPicker(ColourPickerWidget::Cmy, true).save(folder + QStringLiteral("/colour_picker_cmy_hex.png")) && ok;
    return ok ? 0 : 1;
}
