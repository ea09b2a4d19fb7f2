/*
 * Holds the rules for changing, limiting, ordering and streaming a canvas capacity. The setters
 * keep the custom flag in step with the size, and the pixel budget and the ordering both work on
 * the effective frame rate. Static objects register the class for tagged streams and for QVariant
 * at start-up.
 */
#include "canvas_capacity.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

#include <algorithm>
#include <cmath>

namespace {

TagFactoryRegistrar const s_canvasCapacityFactory(CanvasCapacity::_getClassTag(), &createCanvasCapacity,
                                                  &typeid(CanvasCapacity));

// So that QVariant::operator== and the item models compare capacities by value.
struct MetaTypeRegistration {
    MetaTypeRegistration()
    {
        qRegisterMetaType<CanvasCapacity>();
        QMetaType::registerComparators<CanvasCapacity>();
    }
};
MetaTypeRegistration const s_metaType;

constexpr double fullBudget = 9000000.0;

double effectiveRate(FrameRate const& rate)
{
    // A fractional rate of 60 is driven at 60000 / 1001, about 59.94 Hz.
    return rate.fractional ? rate.rate * 1000.0 / 1001.0 : rate.rate;
}

} // namespace

CanvasCapacity::CanvasCapacity() = default;

CanvasCapacity::CanvasCapacity(QSize const& size, FrameRate const& frameRate)
    : size(size)
    , frameRate(frameRate)
{
}

void CanvasCapacity::setSize(QSize const& newSize)
{
    size = newSize;
    custom = false;
    ultraLowLatency = false;
}

void CanvasCapacity::setCustomSize(QSize const& newSize)
{
    // Unlike setSize, this leaves the ultra-low-latency mode as it was.
    size = newSize;
    custom = true;
}

void CanvasCapacity::setWidth(int width)
{
    size.setWidth(width);
    custom = true;
}

void CanvasCapacity::setHeight(int height)
{
    size.setHeight(height);
    custom = true;
}

int CanvasCapacity::maxPixelCount(FrameRate const& frameRate, bool ultraLowLatency)
{
    double const rate = effectiveRate(frameRate);
    // Handled before the division by the rate; the full budget applies here even with ultra-low
    // latency.
    if (rate == 0.0)
        return int(fullBudget);
    double share = 60.0 / rate;
    if (ultraLowLatency)
        share /= 2.0;
    // A rate read from a damaged file can be negative, infinite or NaN; the
    // budget then admits nothing rather than converting an undefined value.
    if (!(share > 0.0))
        return 0;
    // The cap at 1 keeps slow rates from exceeding the full budget. At 120 Hz the share is 0.5,
    // giving 4,500,000 pixels, or 2,250,000 with ultra-low latency.
    return int(std::floor(std::min(1.0, share) * fullBudget));
}

void CanvasCapacity::load(InStream& in)
{
    in >> size >> custom >> frameRate >> ultraLowLatency;
}

void CanvasCapacity::save(OutStream& out) const
{
    // The order must match load, as the fields carry no tags here to tell them apart.
    out << size << custom << frameRate << ultraLowLatency;
}

bool operator==(CanvasCapacity const& a, CanvasCapacity const& b)
{
    return a.size == b.size && a.custom == b.custom && a.frameRate.rate == b.frameRate.rate
           && a.frameRate.fractional == b.frameRate.fractional && a.ultraLowLatency == b.ultraLowLatency;
}

bool operator!=(CanvasCapacity const& a, CanvasCapacity const& b)
{
    return !(a == b);
}

bool operator<(CanvasCapacity const& a, CanvasCapacity const& b)
{
    if (a.size.width() != b.size.width())
        return a.size.width() < b.size.width();
    if (a.size.height() != b.size.height())
        return a.size.height() < b.size.height();
    if (a.custom != b.custom)
        return !a.custom;
    // Latency decides only between identical rates. Otherwise the effective rate does, so a
    // fractional 60 sorts before a plain 60.
    if (a.frameRate.rate == b.frameRate.rate && a.frameRate.fractional == b.frameRate.fractional)
        return !a.ultraLowLatency && b.ultraLowLatency;
    return effectiveRate(a.frameRate) < effectiveRate(b.frameRate);
}

void* createCanvasCapacity()
{
    return new CanvasCapacity;
}
