#include "canvas_background_images.h"

#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/prepared_image_reads.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct CanvasBackgroundImage
{
    QByteArray bytes;
    QImage image;
};

std::mutex canvasBackgroundImagesLock;
// The latest used last.
std::vector<CanvasBackgroundImage> canvasBackgroundImages;

// Bytes of one holder share where they lie, and are not compared further.
bool sameCanvasBackgroundBytes(QByteArray const& kept, QByteArray const& bytes)
{
    return kept.size() == bytes.size() && (kept.constData() == bytes.constData() || kept == bytes);
}

// The entry for bytes, moved to the end as the latest used; end() if none.
std::vector<CanvasBackgroundImage>::iterator canvasBackgroundImageUsed(QByteArray const& bytes)
{
    auto const found = std::find_if(canvasBackgroundImages.begin(), canvasBackgroundImages.end(),
                                    [&bytes](CanvasBackgroundImage const& kept) {
                                        return sameCanvasBackgroundBytes(kept.bytes, bytes);
                                    });
    if (found == canvasBackgroundImages.end())
        return found;
    std::rotate(found, found + 1, canvasBackgroundImages.end());
    return canvasBackgroundImages.end() - 1;
}

} // namespace

void CanvasBackgroundImages::keep(QByteArray const& bytes, QImage const& image)
{
    // The image dropped goes once the lock is let go.
    std::vector<CanvasBackgroundImage> dropped;
    std::lock_guard<std::mutex> const hold(canvasBackgroundImagesLock);
    auto const found = canvasBackgroundImageUsed(bytes);
    if (found != canvasBackgroundImages.end()) {
        found->image = image;
        return;
    }
    if (int(canvasBackgroundImages.size()) >= kept) {
        dropped.push_back(std::move(canvasBackgroundImages.front()));
        canvasBackgroundImages.erase(canvasBackgroundImages.begin());
    }
    canvasBackgroundImages.push_back({bytes, image});
}

bool CanvasBackgroundImages::find(QByteArray const& bytes, QImage& image)
{
    {
        std::lock_guard<std::mutex> const hold(canvasBackgroundImagesLock);
        auto const found = canvasBackgroundImageUsed(bytes);
        if (found != canvasBackgroundImages.end()) {
            image = found->image;
            return true;
        }
    }
    // The project open read its background as every view reads a picture.
    Gorvik::BoundedImage read;
    if (!Gorvik::PreparedImageReads::find(bytes, QByteArray(), Gorvik::maximumImageSide,
                                          Gorvik::ImageDepth::EightBits, read))
        return false;
    // Kept here too: the open's reads are dropped once its views are set up,
    // and the canvas shows this one again at each change of its scale.
    keep(bytes, read.image);
    image = read.image;
    return true;
}

void CanvasBackgroundImages::clear()
{
    std::vector<CanvasBackgroundImage> dropped;
    std::lock_guard<std::mutex> const hold(canvasBackgroundImagesLock);
    dropped.swap(canvasBackgroundImages);
}
