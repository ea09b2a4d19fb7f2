/*
 * Holds the fixed limits of a processor family and judges or corrects canvas capacities against
 * them. Most methods return constants, while the two capacity methods share the side and pixel
 * limits at the top of the file and the rate budget from CanvasCapacity::maxPixelCount. What the
 * fix-up clamps is what the check tests, so a limit changed in one must change in the other.
 */
#include "welk_platform_definition.h"

#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/data_model/canvas_capacity_definition.h>

#include <QSize>
#include <QString>

#include <algorithm>

namespace {

constexpr int minimumSide = 720;
constexpr int maximumWidth = 4094;
constexpr int maximumHeight = 4095;
// Stricter than the two sides together: 4094 x 4095 would be 16764930 pixels.
constexpr qint64 maximumPixels = 9000000;

constexpr VideoInputKey sdi{VideoInputType::Sdi, 0};
constexpr VideoInputKey hdmi{VideoInputType::Hdmi, 0};

CanvasCapacityDefinition predefined(char const* name, int width, int height, double rate)
{
    return {CanvasCapacity(QSize(width, height), FrameRate{rate, false}), QString::fromLatin1(name)};
}

qint64 pixelsOf(QSize const& size)
{
    // Widened before multiplying, so the product is not computed in int.
    return qint64(size.width()) * size.height();
}

} // namespace

WelkPlatformDefinition::WelkPlatformDefinition()
{
    setCapabilityFlags(0x1f7fe7efea4);
    // With no bit set here, no feature counts as switched off in low-latency mode.
    setCapabilityFlags2(0);
}

bool WelkPlatformDefinition::supportsVideoInput(VideoInputKey const& key) const
{
    return key == sdi || key == hdmi;
}

std::vector<VideoInputKey> WelkPlatformDefinition::getVideoInputs() const
{
    // Must list the same inputs that supportsVideoInput accepts.
    return {sdi, hdmi};
}

VideoInputKey WelkPlatformDefinition::getDefaultVideoInput() const
{
    return hdmi;
}

double WelkPlatformDefinition::getMinimumFrameRate() const
{
    return 23.5;
}

double WelkPlatformDefinition::getMaximumFrameRate() const
{
    // Leaves room above the fastest predefined capacity, which runs at 250 Hz.
    return 251.0;
}

double WelkPlatformDefinition::getMaximumPixelRate() const
{
    return 540000000.0;
}

std::vector<VideoInputKey> WelkPlatformDefinition::getGenlockSources() const
{
    return {sdi, hdmi, {VideoInputType::Internal, 1}, {VideoInputType::Internal, 2}};
}

VideoInputKey WelkPlatformDefinition::getDefaultGenlockSource() const
{
    return {VideoInputType::Internal, 2};
}

unsigned int WelkPlatformDefinition::getMaximumFrameMultiplier() const
{
    return 10;
}

std::vector<CanvasCapacityDefinition> WelkPlatformDefinition::getDefaultCanvasCapacities() const
{
    // Names repeat, so only size and rate together identify an entry. Each stays below the maximum
    // pixel rate: 4096 x 2160 x 60 is 530841600, against 540000000.
    return {
        predefined("4K DCI", 4096, 2160, 60),  predefined("4K UHD", 3840, 2160, 60),
        predefined("Full HD", 1920, 1080, 60), predefined("3K", 3072, 1728, 100),
        predefined("2.8K", 2800, 1575, 120),   predefined("QHD", 2560, 1440, 144),
        predefined("Full HD", 1920, 1080, 144), predefined("Full HD", 1920, 1080, 250),
    };
}

bool WelkPlatformDefinition::supportsCanvasCapacity(CanvasCapacity const& capacity) const
{
    // Tested first because a predefined capacity may break the custom limits: 4096 is wider than
    // the custom maximum of 4094.
    if (isDefaultCanvasCapacity(capacity))
        return true;
    if (!capacity.custom)
        return false;
    int const width = capacity.size.width();
    int const height = capacity.size.height();
    if (width < minimumSide || width > maximumWidth || width % 2 != 0)
        return false;
    if (height < minimumSide || height > maximumHeight)
        return false;
    qint64 const pixels = pixelsOf(capacity.size);
    if (pixels > maximumPixels)
        return false;
    // The budget depends on the frame rate and on ultra-low latency, so a size that passes at one
    // rate can fail at a higher one.
    return pixels <= CanvasCapacity::maxPixelCount(capacity.frameRate, capacity.ultraLowLatency);
}

void WelkPlatformDefinition::fixUpCustomCanvasCapacity(CanvasCapacity& capacity) const
{
    if (!capacity.custom)
        return;
    // Clearing the lowest bit rounds an odd width down, 1921 to 1920. The minimum is even, so the
    // result cannot drop below it.
    int width = std::clamp(capacity.size.width(), minimumSide, maximumWidth) & ~1;
    int height = std::clamp(capacity.size.height(), minimumSide, maximumHeight);
    qint64 const limit =
        std::min<qint64>(CanvasCapacity::maxPixelCount(capacity.frameRate, capacity.ultraLowLatency), maximumPixels);
    if (qint64(width) * height > limit) {
        // The division rounds down, so the product stays within the limit: 4000 x 3000 with a
        // limit of 9000000 becomes 4000 x 2250.
        height = int(limit / width);
        // A wide canvas at a high rate would fall below the smallest height,
        // which the check above rejects: keep that height and narrow the
        // canvas instead, to an even width within the budget.
        if (height < minimumSide) {
            height = minimumSide;
            // With a limit of 2000000, a width of 4000 leaves 500 lines, so the height becomes 720
            // and the width 2777, rounded down to 2776.
            width = std::max(minimumSide, int(limit / minimumSide) & ~1);
        }
    }
    capacity.setCustomSize(QSize(width, height));
}

CanvasCapacity WelkPlatformDefinition::getNominalCanvasCapacity() const
{
    return CanvasCapacity(QSize(3840, 2160), FrameRate{60.0, false});
}

bool WelkPlatformDefinition::forcesLowLatency(CanvasCapacity const&) const
{
    // The capacity is ignored, since no canvas size or rate forces the mode here.
    return false;
}

unsigned int WelkPlatformDefinition::getMaximumFrameDelay() const
{
    return 4;
}

unsigned int WelkPlatformDefinition::getMaximumStoredFrames() const
{
    return 12;
}
