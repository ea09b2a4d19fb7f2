/*
 * Keeps either an offset or a colour in one variant, so a slot never holds both and setting one
 * discards the other. The active alternative is itself the type: no separate field can disagree
 * with it. Saving writes that type as a leading byte, and loading uses the byte to decide which
 * payload follows.
 */
#include "frame_remapping_settings.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

void* createFrameRemappingSettings()
{
    return new FrameRemappingSettings;
}

TagFactoryRegistrar const s_frameRemappingSettingsFactory(FrameRemappingSettings::_getClassTag(),
                                                          &createFrameRemappingSettings,
                                                          &typeid(FrameRemappingSettings));

} // namespace

FrameRemappingSettings::FrameRemappingType FrameRemappingSettings::getType() const
{
    return std::holds_alternative<QRgb>(m_value) ? SolidColour : VideoOffset;
}

QPoint FrameRemappingSettings::getVideoOffset() const
{
    QPoint const* offset = std::get_if<QPoint>(&m_value);
    return offset ? *offset : QPoint(0, 0);
}

void FrameRemappingSettings::setVideoOffset(QPoint const& offset)
{
    m_value = offset;
}

QColor FrameRemappingSettings::getSolidColour() const
{
    QRgb const* colour = std::get_if<QRgb>(&m_value);
    // fromRgba keeps the stored alpha, whereas the QColor constructor that takes a QRgb would make
    // the colour opaque.
    return colour ? QColor::fromRgba(*colour) : QColor(Qt::black);
}

void FrameRemappingSettings::setSolidColour(QColor const& colour)
{
    m_value = colour.rgba();
}

void FrameRemappingSettings::load(InStream& in)
{
    quint8 type = 0;
    in >> type;
    // Each branch reads its own payload before replacing the value. A type byte of 2, for example,
    // matches neither, so nothing more is read and the present value stays.
    if (type == SolidColour) {
        quint32 colour = 0;
        in >> colour;
        m_value = QRgb(colour);
    } else if (type == VideoOffset) {
        QPoint offset;
        in >> offset;
        m_value = offset;
    }
}

void FrameRemappingSettings::save(OutStream& out) const
{
    // The type byte has to come first, because load needs it to choose the payload.
    out << quint8(getType());
    if (QRgb const* colour = std::get_if<QRgb>(&m_value))
        out << quint32(*colour);
    else
        out << std::get<QPoint>(m_value);
}
