#pragma once

#include <QColor>
#include <QPoint>

#include <variant>

class InStream;
class OutStream;

// What one output frame slot shows when frames are remapped: the video moved
// by an offset, or a solid colour. A new value is the video unmoved.
class FrameRemappingSettings
{
public:
    enum FrameRemappingType : quint8 {
        VideoOffset = 0,
        SolidColour = 1,
    };

    static unsigned int _getClassTag() { return 240; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    FrameRemappingType getType() const;
    // (0, 0) when the slot shows a colour.
    QPoint getVideoOffset() const;
    void setVideoOffset(QPoint const& offset);
    // Black when the slot shows video.
    QColor getSolidColour() const;
    void setSolidColour(QColor const& colour);

    // The type (8 bits), then the colour as 32-bit ARGB or the offset; a
    // type without a meaning carries nothing and leaves the value.
    void load(InStream& in);
    void save(OutStream& out) const;

    bool operator==(FrameRemappingSettings const& other) const { return m_value == other.m_value; }
    bool operator!=(FrameRemappingSettings const& other) const { return !(*this == other); }

private:
    std::variant<QPoint, QRgb> m_value;
};
