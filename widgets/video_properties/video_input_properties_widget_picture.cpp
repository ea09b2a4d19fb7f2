// The picture side of the video input panel: the thumbnail with the
// connector picture in its place, the histogram with its view and scale,
// and the record of the histogram's visibility shared with the processor.
#include "video_input_properties_widget.h"

#include <models/stages/video_input_property_model.h>

#include <widgets/controls/histogram_widget.h>

#include <halcyte_objects/data_model/remote_app_state.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_input_key.h>

#include <archive/archive_error.h>
#include <archive/archive_types.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_gui/dpi.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>

namespace {

// Both ids select model properties through readValue; recordHistogramVisibility needs the two
// together to decide whether there is a record to write.
constexpr int videoInputPictureOfflineId = 4;
constexpr int videoInputPictureKeyId = 6;

} // namespace

void VideoInputPropertiesWidget::setupHistogramControls()
{
    // Order matters: each icon's position becomes the item data that setHistogramView casts to
    // HistogramWidget::View. The blue icon, fourth in the list, therefore selects view 3.
    // Reordering this array alone would put icons on the wrong views.
    char const* const icons[] = {
        ":/icons/histogram_luma_32x32.png",  ":/icons/histogram_red_32x32.png",
        ":/icons/histogram_green_32x32.png", ":/icons/histogram_blue_32x32.png",
        ":/icons/histogram_rgb_32x32.png",   ":/icons/histogram_rgb_overlaid_32x32.png",
    };
    // The bound has to match the number of icons, since view indexes the array directly.
    for (int view = 0; view < 6; ++view)
        histogramViewEdit->addItem(Gorvik::getDpiScaledIcon({QString::fromLatin1(icons[view])}), QString(), view);
    int const iconSize = int(Gorvik::dpiScaled(32));
    histogramViewEdit->setIconSize(QSize(iconSize, iconSize));
    histogramViewEdit->setFocusPolicy(Qt::WheelFocus);
    // The item data, not the text, carries the meaning: setHistogramScale casts 0 or 1 to
    // HistogramWidget::Scale. The entries are added without text here.
    histogramScaleEdit->addItem(QString(), 0);
    histogramScaleEdit->addItem(QString(), 1);
    histogramScaleEdit->setCurrentIndex(1);
}

// Only stores the picture; the label changes when updateThumbnail next runs without an image. A
// type outside the three cases returns early and leaves the stored picture untouched.
void VideoInputPropertiesWidget::loadConnectorPicture(int inputType)
{
    QString path;
    switch (VideoInputType(inputType)) {
    case VideoInputType::Dvi:
        path = QStringLiteral(":/images/tiles/dvi_connector_grey.png");
        break;
    case VideoInputType::Sdi:
        path = QStringLiteral(":/images/tiles/sdi_connector_grey.png");
        break;
    case VideoInputType::Hdmi:
        path = QStringLiteral(":/images/tiles/hdmi_connector_grey.png");
        break;
    default:
        return;
    }
    m_connectorPicture = QPixmap(Gorvik::getDpiScaledImagePath(path));
}

// Goes through the item data, so the view does not depend on the row position. An index of -1,
// meaning no selection, yields an invalid variant, which toInt turns into view 0.
void VideoInputPropertiesWidget::setHistogramView(int index)
{
    histogramWidget->setView(HistogramWidget::View(histogramViewEdit->itemData(index).toInt()));
}

void VideoInputPropertiesWidget::setHistogramScale(int index)
{
    histogramWidget->setScale(HistogramWidget::Scale(histogramScaleEdit->itemData(index).toInt()));
}

void VideoInputPropertiesWidget::updateThumbnail(QVariant const& value)
{
    // A variant that holds no image converts to a null QImage, so an empty value and a missing
    // frame both take the fallback below.
    QImage const image = value.value<QImage>();
    if (image.isNull()) {
        if (m_connectorPicture.isNull())
            thumbnailDisplay->clear();
        else
            thumbnailDisplay->setPixmap(m_connectorPicture);
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // The frame is fitted inside the label without distortion: 1920x1080 in a 320x240 label
    // becomes 320x180. The fast mode skips smoothing to keep each update cheap, and a frame
    // already of the label's size is not scaled at all.
    if (pixmap.size() != thumbnailDisplay->size())
        pixmap = pixmap.scaled(thumbnailDisplay->size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    thumbnailDisplay->setPixmap(pixmap);
}

void VideoInputPropertiesWidget::updateHistogram(QVariant const& value)
{
    // A value of another type gives no histogram rather than a stale one.
    histogramWidget->setData(value.isValid() ? value.value<SharedHistogramDataPtr>() : SharedHistogramDataPtr());
}

// Paired with hideEvent, so the record follows the panel's actual visibility. Qt also sends these
// events when the window is minimised and restored.
void VideoInputPropertiesWidget::showEvent(QShowEvent*)
{
    recordHistogramVisibility(true);
}

void VideoInputPropertiesWidget::hideEvent(QHideEvent*)
{
    recordHistogramVisibility(false);
}

void VideoInputPropertiesWidget::recordHistogramVisibility(bool visible)
{
    QVariant const key = readValue(videoInputPictureKeyId);
    QVariant const offline = readValue(videoInputPictureOfflineId);
    // Without a model, or without a processor, nobody reads the record.
    if (!key.canConvert<VideoInputKey>() || offline.toBool())
        return;
    setHistogramVisible(key.value<VideoInputKey>(), visible);
}

void VideoInputPropertiesWidget::setHistogramVisible(VideoInputKey const& key, bool visible)
{
    try {
        // Reads through a const pointer first, so a repeated show or hide with an unchanged value
        // ends here without opening an edit context.
        Archive::ConstObjectPtr<RemoteAppState> const state(Archive::get(Halcyte::remoteAppStateTag));
        if (!state || state->isHistogramVisible(key) == visible)
            return;
        // Live state shared with the processor: never an undo step.
        Archive::EditContext context(false, Archive::CurrentDatabase);
        // The modifiable object is requested only once the context is open, and the change takes
        // effect only through the commit below. Returning on null leaves the context uncommitted.
        Archive::ObjectPtr<RemoteAppState> const modifiable(Archive::getMod(Halcyte::remoteAppStateTag));
        if (!modifiable)
            return;
        modifiable->setHistogramVisible(key, visible);
        context.commit();
    } catch (Archive::archive_exception const&) {
        // The context closes uncommitted: the record stays as it was.
    }
}
