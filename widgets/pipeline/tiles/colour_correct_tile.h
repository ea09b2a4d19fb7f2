#pragma once

#include "stacking_tile.h"

#include <array>

// The tile of the 14-way colour corrector: a ring of twelve hue dots with a
// white and a black dot in its middle, each lit when any of its colour's
// three corrections is not zero and dimmed otherwise. Owned by its platform
// configuration; GUI thread only.
class ColourCorrectTile : public StackingTile
{
    Q_OBJECT

public:
    // The corrected colours in the order of the model's properties.
    enum CorrectedColour {
        White,
        Black,
        Red,
        Orange,
        Yellow,
        Lime,
        Green,
        Turquoise,
        Cyan,
        Cobalt,
        Blue,
        Violet,
        Magenta,
        Crimson,
        CorrectedColourCount
    };

    explicit ColourCorrectTile(PropertyWidgetList& list);
    ~ColourCorrectTile() override;

    QString getTitle() const override;
    void onPropertyModelChange() override;
    void updatePropertyValue(int propertyId, QVariant const& value) override;
    void renderBody(QPainter& painter, QRectF const& body) const override;

    // One bit per correction that is not zero (hue, saturation, brightness,
    // or red, green, blue for white and black).
    quint8 adjustments(CorrectedColour colour) const { return m_adjusted[std::size_t(colour)]; }
    bool isAdjusted(CorrectedColour colour) const { return adjustments(colour) != 0; }

private:
    std::array<quint8, CorrectedColourCount> m_adjusted{};
};
