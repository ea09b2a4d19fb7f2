/*
 * Keeps 16-bit copies of the colour model's luminance, ceiling and gains and paints them as a text
 * line above four bars. Both a newly attached model and a single changed property deliver their
 * values through updatePropertyValue, which stores them, rebuilds the text and asks for a repaint
 * if the stored number differs. renderBody works from these copies and does not query the model.
 */
#include "global_colour_tile.h"

#include <models/colour_stages/colour_property_model.h>
#include <models/platform/property_id.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

GlobalColourTile::GlobalColourTile(PropertyWidgetList& list)
    : StackingTile(list)
    , m_nitsText(QStringLiteral("0 Nits"))
{
    setPropertyId(PropertyId::GlobalColour);
    setObjectName(QStringLiteral("globalColourTile"));
}

GlobalColourTile::~GlobalColourTile() = default;

QString GlobalColourTile::getTitle() const
{
    return tr("Colour");
}

void GlobalColourTile::onPropertyModelChange()
{
    emit repaintRequested();
    AbstractPropertyModel const* const model = propertyModel();
    // Detaching the model leaves the last stored numbers and text in place.
    if (!model)
        return;
    for (int property : {ColourPropertyModel::RedGainProperty, ColourPropertyModel::GreenGainProperty,
                         ColourPropertyModel::BlueGainProperty, ColourPropertyModel::IntensityGainProperty,
                         ColourPropertyModel::LuminanceProperty, ColourPropertyModel::EffectiveMaxLuminanceProperty})
        updatePropertyValue(property, model->value(property));
}

bool GlobalColourTile::store(quint16& member, QVariant const& value)
{
    // Keeps the low 16 bits: 65535 stays 65535, while 65536 becomes 0. An invalid variant converts
    // to 0. The result tells the caller whether the text and the picture are out of date.
    quint16 const number = quint16(value.toUInt() & 0xFFFFu);
    if (number == member)
        return false;
    member = number;
    return true;
}

void GlobalColourTile::updatePropertyValue(int propertyId, QVariant const& value)
{
    StackingTile::updatePropertyValue(propertyId, value);
    bool changed = false;
    switch (propertyId) {
    case ColourPropertyModel::LuminanceProperty:
        changed = store(m_brightness, value);
        break;
    case ColourPropertyModel::EffectiveMaxLuminanceProperty:
        changed = store(m_maximum, value);
        break;
    case ColourPropertyModel::IntensityGainProperty:
        changed = store(m_gains.intensity, value);
        break;
    case ColourPropertyModel::RedGainProperty:
        changed = store(m_gains.red, value);
        break;
    case ColourPropertyModel::GreenGainProperty:
        changed = store(m_gains.green, value);
        break;
    case ColourPropertyModel::BlueGainProperty:
        changed = store(m_gains.blue, value);
        break;
    default:
        break;
    }
    // Skipping is right even for a first value of 0, because the constructor's text already
    // matches the zero members.
    if (!changed)
        return;
    // A unit, not a word: the text is the same in every language.
    m_nitsText = QStringLiteral("%1 Nits").arg(std::min(m_maximum, m_brightness));
    emit repaintRequested();
}

void GlobalColourTile::renderBody(QPainter& painter, QRectF const& body) const
{
    QFontMetricsF const metrics(painter.font());
    double const line = metrics.height();
    QPen const pen = painter.pen();
    painter.setPen(Qt::white);
    painter.drawText(QRectF(body.x(), body.y(), body.width(), line), Qt::AlignHCenter | Qt::AlignTop, m_nitsText);
    painter.setPen(pen);

    double const margin = Gorvik::dpiScaled(3);
    double const bar = Gorvik::dpiScaled(6);
    double const top = body.y() + line + 1;
    int const left = int(body.x() + margin);
    double const width = body.width() - 2 * margin;
    painter.fillRect(QRect(left, int(top), int(width), int(4 * bar)), Qt::black);
    struct Bar {
        quint16 gain;
        QColor colour;
    };
    Bar const bars[] = {{m_gains.intensity, HalcyteColours::nearWhite},
                        {m_gains.red, Qt::red},
                        {m_gains.green, HalcyteColours::dullGreen},
                        {m_gains.blue, Qt::blue}};
    for (int k = 0; k < 4; ++k) {
        // A gain of 65535 fills the whole width: with a width of 100, a gain of 32768 gives 50
        // pixels. A very small gain truncates to a width of 0 and draws no bar, leaving the black
        // ground.
        QRect const rect(left, int(top + k * bar), int(bars[k].gain * width / 65535), int(bar));
        if (!rect.isEmpty())
            painter.fillRect(rect, bars[k].colour);
    }
}
