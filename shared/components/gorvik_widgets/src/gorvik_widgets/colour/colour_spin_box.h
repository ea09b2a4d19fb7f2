#pragma once

#include "colour_component.h"
#include "double_colour_spin_box_base.h"
#include "hex_colour_spin_box_base.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

// A decimal (DoubleColourSpinBoxBase) or hexadecimal (HexColourSpinBoxBase)
// spin box bound to one colour component. It shows a level from 0 to 1 as a
// number: hue in degrees (level × 360), every other component from 0 to
// 2^bitDepth − 1. Whenever its value changes it emits levelChanged with the
// level of the new number. Owned by its parent widget; GUI thread only.
template <class Base>
class ColourSpinBox : public Base
{
public:
    static constexpr bool IsHex = std::is_base_of<HexSpinBox, Base>::value;
    // The range of a channel level.
    static constexpr std::pair<float, float> normalRange{0.0f, 1.0f};

    explicit ColourSpinBox(uint32_t component, QWidget* parent = nullptr)
        : Base(parent)
        , m_component(component)
    {
        QObject::connect(this, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this] { emitColour(); });
        applyChannelRange();
    }

    ColourComponent::Component component() const { return ColourComponent::Component(m_component); }
    // Emits componentChanged when the component changes; the range is not
    // re-applied (call applyChannelRange for that).
    void setComponent(uint32_t component)
    {
        if (component == m_component)
            return;
        m_component = component;
        emit this->componentChanged();
    }

    uint8_t bitDepth() const { return m_bitDepth; }
    // Only stores the depth; applyChannelRange makes it take effect.
    void setBitDepth(uint8_t bitDepth) { m_bitDepth = bitDepth; }

    // 360 for hue, else 2^bitDepth − 1.
    float scale() const
    {
        if (m_component == ColourComponent::Hue)
            return 360.0f;
        return float((uint64_t(1) << std::min<unsigned int>(m_bitDepth, 63)) - 1);
    }

    // The number that shows a level (truncated for the hexadecimal box).
    double numberOfLevel(float level) const
    {
        float const span = normalRange.second - normalRange.first;
        if (!(span > 0))
            return 0;
        float const number = (level - normalRange.first) * scale() / span;
        if constexpr (IsHex)
            return double(uint32_t(std::max(number, 0.0f)));
        return double(number);
    }

    // The level of the number shown.
    float level() const
    {
        float const m = scale();
        if (!(m > 0))
            return normalRange.first;
        float number = float(this->value());
        if constexpr (IsHex)
            number = float(uint32_t(this->value()));
        return normalRange.first + (normalRange.second - normalRange.first) * number / m;
    }

    // Shows the level's number, or clears the box when there is no level.
    void showLevel(std::optional<float> level)
    {
        if (level)
            this->setValue(numberOfLevel(*level));
        else
            this->clear();
    }

    void emitColour() { emit this->levelChanged(component(), level()); }

    // Step, decimals, range and wrapping for the component and bit depth,
    // then the level of the number shown under the new scale.
    void applyChannelRange()
    {
        bool const hue = m_component == ColourComponent::Hue;
        bool const fineHue = hue && m_bitDepth > 8;
        this->setSingleStep(fineHue ? double(0.1f) : 1.0);
        this->setDecimals(fineHue ? 1 : 0);
        double const maximum = hue ? (fineHue ? double(359.9f) : 359.0) : double(scale());
        {
            // The number the box shows may be clamped; the level is reported
            // once, below.
            QSignalBlocker const blocker(this);
            if constexpr (IsHex)
                HexSpinBox::setRange(0, uint(maximum));
            else
                QDoubleSpinBox::setRange(0, maximum);
        }
        this->setWrapping(hue);
        emitColour();
    }

private:
    uint32_t m_component;
    uint8_t m_bitDepth = 8;
};

extern template class ColourSpinBox<DoubleColourSpinBoxBase>;
extern template class ColourSpinBox<HexColourSpinBoxBase>;
