/*
 * Condenses the colour corrector's properties into one small bit set per colour and draws the dots
 * from those. A new model is read through in full by onPropertyModelChange, and later changes come
 * one by one through updatePropertyValue, so both paths share the same index arithmetic. That
 * arithmetic and the hue ring rely on the order of the CorrectedColour values matching the order
 * of the model's properties.
 */
#include "colour_correct_tile.h"

#include <models/colour_stages/colour_correction_property_model.h>
#include <models/platform/property_id.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace ColourCorrectTileDrawing {

// A lit dot shows its colour at full value, a dimmed one at a quarter.
constexpr int LitValue = 255;
constexpr int DimmedValue = 64;
// The twelve hue dots go round the ring 30 degrees apart, red at the top.
constexpr int HueStep = 30;
// Together with HueStep this closes the circle: 12 * 30 = 360. Changing one requires changing the
// other, and the hue colours in the enum.
constexpr int HueDots = 12;

} // namespace ColourCorrectTileDrawing

ColourCorrectTile::ColourCorrectTile(PropertyWidgetList& list)
    : StackingTile(list)
{
    setPropertyId(PropertyId::ColourCorrection);
    setObjectName(QStringLiteral("colourCorrectTile"));
}

ColourCorrectTile::~ColourCorrectTile() = default;

QString ColourCorrectTile::getTitle() const
{
    return tr("14-Way CC");
}

void ColourCorrectTile::onPropertyModelChange()
{
    emit repaintRequested();
    AbstractPropertyModel const* const model = propertyModel();
    if (model) {
        for (int property = ColourCorrectionPropertyModel::FirstOffsetProperty;
             property <= ColourCorrectionPropertyModel::LastProperty; ++property)
            updatePropertyValue(property, model->value(property));
    }
    setControlAction(model ? model->action(ColourCorrectionPropertyModel::EnableAction) : nullptr);
}

void ColourCorrectTile::updatePropertyValue(int propertyId, QVariant const& value)
{
    StackingTile::updatePropertyValue(propertyId, value);
    // Keeps the index below within the array; ids outside the range have already gone to the base
    // class.
    if (propertyId < ColourCorrectionPropertyModel::FirstOffsetProperty
        || propertyId > ColourCorrectionPropertyModel::LastProperty)
        return;
    // Three consecutive properties belong to one colour. An index of 7 gives colour 7 / 3 = 2,
    // which is Red, and bit 1 << (7 % 3) = 2.
    int const index = propertyId - ColourCorrectionPropertyModel::FirstOffsetProperty;
    quint8& colour = m_adjusted[std::size_t(index / 3)];
    quint8 const bit = quint8(1u << (index % 3));
    // Just this property's bit changes, so the dot stays lit while another correction of the same
    // colour is not zero.
    if (value.toInt() != 0)
        colour |= bit;
    else
        colour &= quint8(~bit);
    emit repaintRequested();
}

void ColourCorrectTile::renderBody(QPainter& painter, QRectF const& body) const
{
    using namespace ColourCorrectTileDrawing;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    double const inner = body.height() - 4;
    QPointF const centre(body.x() + body.width() / 2, body.y() + 2 + inner / 2);
    double const r = Gorvik::dpiScaled(3);
    // The dots' centres lie on this radius, so a dot reaches r / 2 beyond the inner area: 1.5 for
    // an r of 3, within the 2 left free at the top and bottom.
    double const ring = (inner - r) / 2;
    for (int i = 0; i < HueDots; ++i) {
        double const angle = qDegreesToRadians(double(i * HueStep));
        // Sine for x and negative cosine for y start at the top and run clockwise, as y grows
        // downwards. For i = 3 the angle is 90 degrees and the dot lies to the right of the
        // centre.
        QPointF const dot(centre.x() + ring * std::sin(angle), centre.y() - ring * std::cos(angle));
        // The ring index doubles as an offset from Red and as the hue: i = 4 is Green with a hue
        // of 120.
        int const value = isAdjusted(CorrectedColour(Red + i)) ? LitValue : DimmedValue;
        painter.setBrush(QColor::fromHsv(i * HueStep, 255, value, 255));
        painter.drawEllipse(dot, r, r);
    }

    bool const white = isAdjusted(White);
    int const whiteValue = white ? LitValue : DimmedValue;
    if (white)
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(HalcyteColours::nearBlack);
    painter.setBrush(QColor::fromRgb(whiteValue, whiteValue, whiteValue));
    // An offset of r + 1 up here and down for the black dot leaves a gap of 2 between the two
    // circles.
    painter.drawEllipse(QPointF(centre.x(), centre.y() - (r + 1)), r, r);

    int const blackValue = isAdjusted(Black) ? LitValue : DimmedValue;
    // The black dot's fill stays black in both states, so its outline shows whether it is lit.
    painter.setPen(QColor::fromRgb(blackValue, blackValue, blackValue));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(centre.x(), centre.y() + r + 1), r, r);
    painter.restore();
}
