/*
 * Holds one colour as seven optional levels beside a ColourData with 16-bit channels, and carries
 * edits between the attached widgets. An edit arrives as a level from a slider or spin box, or as
 * hue and saturation from a picker. The handler stores it, recomputes RGB from HSI or HSI from
 * RGB, writes the channels through internalSetColour and then calls refresh. While refresh shows
 * the new levels, spin box signals are blocked, so the edit does not come back as another one.
 * setColour goes the other way, from a whole colour to the levels.
 */
#include "colour_picker_engine.h"

#include "colour_label.h"
#include "colour_slider.h"
#include "colour_spin_box.h"
#include "hs_picker.h"

#include <gorvik_core/math/colour_space.h>

#include <algorithm>

namespace {

using namespace ColourComponent;

// Clamps first, because converting an out-of-range float to quint16 is undefined. The product is
// truncated, not rounded: 0.5 gives 32767.5 and so 32767.
quint16 channelOf(float level)
{
    return quint16(std::clamp(level, 0.0f, 1.0f) * 65535);
}

} // namespace

ColourPickerEngine::ColourPickerEngine(ColourData const& colour, QObject* parent) : QObject(parent)
{
    // Qt needs the type registered by name to carry it through queued connections.
    qRegisterMetaType<ColourData>("ColourData");
    // During construction the virtual refresh called from setColour resolves to this class's own
    // version, and the widget sets are still empty.
    setColour(colour);
}

ColourPickerEngine::~ColourPickerEngine() = default;

void ColourPickerEngine::setColour(ColourData const& colour)
{
    ColourData const previous = m_colour;
    m_colour = colour;
    // The levels are replaced even when the colour is equal: an edit may have left a level such as
    // 0.50001, which lies between two 16-bit steps, and it snaps back to a multiple of 1/65535
    // here.
    m_levels[RedLevel] = colour.red / 65535.0f;
    m_levels[GreenLevel] = colour.green / 65535.0f;
    m_levels[BlueLevel] = colour.blue / 65535.0f;
    m_levels[AlphaLevel] = colour.alpha / 65535.0f;
    calculateHsiFromRgb();
    refresh(AllComponents);
    // Emitted last, so that listeners find the levels and the widgets already up to date.
    if (colour != previous)
        emit colourChanged(colour);
}

void ColourPickerEngine::setBitDepth(uint8_t bitDepth)
{
    if (bitDepth == m_bitDepth)
        return;
    // Stored before the loops, since adoptBitDepth compares each box with this member.
    m_bitDepth = bitDepth;
    for (ColourSlider* slider : m_sliders)
        slider->setBitDepth(bitDepth);
    // Copies: a re-ranged spin box reports a level change, which refreshes
    // the sets' members but never changes the sets.
    for (DoubleSpinBox* box : std::unordered_set<DoubleSpinBox*>(m_spinBoxes))
        adoptBitDepth(box);
    for (HexSpinBox* box : std::unordered_set<HexSpinBox*>(m_hexSpinBoxes))
        adoptBitDepth(box);
}

// Re-ranges a box whose depth differs from the engine's. Once the box is connected, the level it
// then reports runs through handleLevelChange: a red box showing 255 at 8 bits reports 255 / 1023,
// about 0.249, at 10 bits.
template <class Box>
void ColourPickerEngine::adoptBitDepth(Box* spinBox)
{
    if (spinBox->bitDepth() == m_bitDepth)
        return;
    // The depth has to be set first, because applyChannelRange derives its maximum from it.
    spinBox->setBitDepth(m_bitDepth);
    spinBox->applyChannelRange();
}

// Does not block signals itself: a connected box that takes on a new number here reports it as a
// level change.
template <class Box>
void ColourPickerEngine::showLevel(Box* spinBox)
{
    spinBox->showLevel(getLevel(spinBox->component()));
}

void ColourPickerEngine::addWidget(ColourSlider* slider)
{
    slider->setBitDepth(m_bitDepth);
    slider->setLevel(getLevel(slider->component()));
    m_sliders.insert(slider);
    // levelChanged is overloaded; this picks the form that names the component, which
    // handleLevelChange needs.
    connect(slider, qOverload<ColourComponent::Component, float>(&ColourSlider::levelChanged), this,
            [this](ColourComponent::Component component, float level) { handleLevelChange(component, level); });
    connect(slider, &ColourSlider::componentChanged, this,
            [this, slider] { slider->setLevel(getLevel(slider->component())); });
}

void ColourPickerEngine::addWidget(DoubleSpinBox* spinBox)
{
    // Adopting the depth and showing the level come before the connections, so that the box's
    // initial numbers do not reach the engine as edits.
    adoptBitDepth(spinBox);
    showLevel(spinBox);
    m_spinBoxes.insert(spinBox);
    connect(spinBox, &DoubleColourSpinBoxBase::levelChanged, this,
            [this](ColourComponent::Component component, float level) { handleLevelChange(component, level); });
    connect(spinBox, &DoubleColourSpinBoxBase::componentChanged, this, [this, spinBox] { showLevel(spinBox); });
}

void ColourPickerEngine::addWidget(HexSpinBox* spinBox)
{
    adoptBitDepth(spinBox);
    showLevel(spinBox);
    m_hexSpinBoxes.insert(spinBox);
    connect(spinBox, &HexColourSpinBoxBase::levelChanged, this,
            [this](ColourComponent::Component component, float level) { handleLevelChange(component, level); });
    connect(spinBox, &HexColourSpinBoxBase::componentChanged, this, [this, spinBox] { showLevel(spinBox); });
}

void ColourPickerEngine::addWidget(HSPicker* picker)
{
    picker->setColour(m_levels[HueLevel], m_levels[SaturationLevel]);
    m_pickers.insert(picker);
    connect(picker, &HSPicker::colourChanged, this, &ColourPickerEngine::handleColourPicker);
}

void ColourPickerEngine::addWidget(ColourLabel* swatch)
{
    swatch->setColour(m_colour);
    m_swatches.insert(swatch);
}

void ColourPickerEngine::setLevel(unsigned int component, Level level)
{
    handleLevelChange(component, level);
}

// Cyan, magenta and yellow are not stored but read as 1 minus red, green and blue: with red at
// 0.25, cyan is 0.75. The component is compared as a whole value, so a mask of several components
// gives an empty level.
ColourPickerEngine::Level ColourPickerEngine::getLevel(unsigned int component) const
{
    auto const inverse = [](Level const& level) -> Level {
        if (!level)
            return std::nullopt;
        return 1 - *level;
    };
    switch (component) {
    case Red: return m_levels[RedLevel];
    case Green: return m_levels[GreenLevel];
    case Blue: return m_levels[BlueLevel];
    case Hue: return m_levels[HueLevel];
    case Saturation: return m_levels[SaturationLevel];
    case Intensity: return m_levels[IntensityLevel];
    case Alpha: return m_levels[AlphaLevel];
    case Cyan: return inverse(m_levels[RedLevel]);
    case Magenta: return inverse(m_levels[GreenLevel]);
    case Yellow: return inverse(m_levels[BlueLevel]);
    default: return std::nullopt;
    }
}

// The mask contains the edited component itself but not the other members of its own group: a red
// edit leaves out green and blue, a hue edit leaves out saturation and intensity.
unsigned int ColourPickerEngine::getComponentsToUpdate(unsigned int component) const
{
    unsigned int const cmy = Cyan | Magenta | Yellow;
    switch (component) {
    case Red:
    case Green:
    case Blue: return component | Hue | Saturation | Intensity | cmy;
    case Hue:
    case Saturation:
    case Intensity: return Red | Green | Blue | component | cmy;
    case Cyan:
    case Magenta:
    case Yellow: return Red | Green | Blue | Hue | Saturation | Intensity | component;
    case Alpha: return Alpha;
    default: return 0;
    }
}

// Leaves hue, saturation and intensity as they were when one of the RGB levels is empty.
void ColourPickerEngine::calculateHsiFromRgb()
{
    if (!m_levels[RedLevel] || !m_levels[GreenLevel] || !m_levels[BlueLevel])
        return;
    float h = 0;
    float s = 0;
    float i = 0;
    Gorvik::rgbToHsi(*m_levels[RedLevel], *m_levels[GreenLevel], *m_levels[BlueLevel], h, s, i);
    m_levels[HueLevel] = h;
    m_levels[SaturationLevel] = s;
    m_levels[IntensityLevel] = i;
}

// Writes all three RGB levels, so an edit of hue, saturation or intensity also refills an RGB
// level that was cleared.
void ColourPickerEngine::calculateRgbFromHsi()
{
    if (!m_levels[HueLevel] || !m_levels[SaturationLevel] || !m_levels[IntensityLevel])
        return;
    float r = 0;
    float g = 0;
    float b = 0;
    Gorvik::hsiToRgb(*m_levels[HueLevel], *m_levels[SaturationLevel], *m_levels[IntensityLevel], r, g, b);
    m_levels[RedLevel] = r;
    m_levels[GreenLevel] = g;
    m_levels[BlueLevel] = b;
}

// Fills empty levels only, because calculateRgbFromHsi does nothing unless all three are set.
void ColourPickerEngine::validateHsi()
{
    if (!m_levels[HueLevel])
        m_levels[HueLevel] = 0.0f;
    if (!m_levels[SaturationLevel])
        m_levels[SaturationLevel] = 0.0f;
    if (!m_levels[IntensityLevel])
        m_levels[IntensityLevel] = 1.0f;
}

void ColourPickerEngine::handleLevelChange(unsigned int component, Level level)
{
    auto const inverse = [](Level const& l) -> Level {
        if (!l)
            return std::nullopt;
        return 1 - *l;
    };
    switch (component) {
    case Red:
    case Green:
    case Blue:
    case Cyan:
    case Magenta:
    case Yellow: {
        // Each complementary pair shares one stored level, and the CMY member is inverted on the
        // way in: magenta at 0.2 stores green as 0.8.
        Index const index = (component & (Red | Cyan)) ? RedLevel : (component & (Green | Magenta)) ? GreenLevel : BlueLevel;
        m_levels[index] = (component & (Cyan | Magenta | Yellow)) ? inverse(level) : level;
        calculateHsiFromRgb();
        break;
    }
    case Hue:
        if (!m_levels[HueLevel]) {
            // Picking a hue on black or grey gives a visible colour.
            if (m_levels[SaturationLevel] && *m_levels[SaturationLevel] == 0)
                m_levels[SaturationLevel] = 1.0f;
            if (m_levels[IntensityLevel] && *m_levels[IntensityLevel] == 0)
                m_levels[IntensityLevel] = 1.0f;
        }
        m_levels[HueLevel] = level.value_or(0.0f);
        validateHsi();
        calculateRgbFromHsi();
        break;
    case Saturation:
        m_levels[SaturationLevel] = level.value_or(0.0f);
        validateHsi();
        calculateRgbFromHsi();
        break;
    case Intensity:
        m_levels[IntensityLevel] = level.value_or(1.0f);
        validateHsi();
        calculateRgbFromHsi();
        break;
    case Alpha:
        // May become empty; internalSetColour then keeps the alpha channel the colour already had.
        m_levels[AlphaLevel] = level;
        break;
    default:
        break;
    }
    internalSetColour();
    // Runs even when the 16-bit colour did not change, since a level can move by less than one
    // channel step and the other widgets still have to follow.
    refresh(getComponentsToUpdate(component));
}

void ColourPickerEngine::handleColourPicker(float hue, float saturation)
{
    unsigned int mask = getComponentsToUpdate(Hue) | getComponentsToUpdate(Saturation);
    // At intensity 0 each hue and saturation gives black, so a pick raises the intensity to 1 and
    // adds the components that this affects to the mask.
    if (!m_levels[IntensityLevel] || *m_levels[IntensityLevel] == 0) {
        m_levels[IntensityLevel] = 1.0f;
        mask |= getComponentsToUpdate(Intensity);
    }
    m_levels[HueLevel] = hue;
    m_levels[SaturationLevel] = saturation;
    calculateRgbFromHsi();
    internalSetColour();
    refresh(mask);
}

void ColourPickerEngine::internalSetColour()
{
    // Starting from the current colour lets an empty level keep its old channel value.
    ColourData colour = m_colour;
    quint16* const channels[4] = {&colour.red, &colour.green, &colour.blue, &colour.alpha};
    Index const indices[4] = {RedLevel, GreenLevel, BlueLevel, AlphaLevel};
    for (int k = 0; k < 4; ++k) {
        if (m_levels[indices[k]])
            *channels[k] = channelOf(*m_levels[indices[k]]);
    }
    if (colour == m_colour)
        return;
    // Stored before the signal, so that a listener calling colour() gets the new value. Unlike in
    // setColour, the widgets are refreshed only after this signal, by the calling handler.
    m_colour = colour;
    emit colourChanged(colour);
}

template <class Box>
void ColourPickerEngine::refreshSpinBoxes(std::unordered_set<Box*> const& boxes, unsigned int mask)
{
    for (Box* box : boxes) {
        if (!(box->component() & mask))
            continue;
        // Without the block, setValue would make the box report its number, rounded to the box's
        // own scale, and overwrite the more precise level. Restoring the earlier state keeps a box
        // blocked if a caller had blocked it.
        bool const wasBlocked = box->blockSignals(true);
        showLevel(box);
        box->blockSignals(wasBlocked);
    }
}

void ColourPickerEngine::refresh(unsigned int mask)
{
    QColor const context = m_colour.toQColor();
    for (ColourSlider* slider : m_sliders) {
        if (slider->component() & mask)
            slider->setLevel(getLevel(slider->component()));
        // Not subject to the mask: a slider's gradient depends on the other components too, so a
        // green edit also recolours the red strip.
        slider->setContextColour(context);
    }
    refreshSpinBoxes(m_spinBoxes, mask);
    refreshSpinBoxes(m_hexSpinBoxes, mask);
    // A picker shows nothing but hue and saturation, so an alpha edit does not repaint it.
    if (mask & (Hue | Saturation)) {
        for (HSPicker* picker : m_pickers)
            picker->setColour(m_levels[HueLevel], m_levels[SaturationLevel]);
    }
    for (ColourLabel* swatch : m_swatches)
        swatch->setColour(m_colour);
}

// Leaves pickers, swatches and the sliders' gradients as they are.
void ColourPickerEngine::refreshComponents()
{
    for (ColourSlider* slider : m_sliders)
        slider->setLevel(getLevel(slider->component()));
    for (DoubleSpinBox* box : m_spinBoxes)
        showLevel(box);
    for (HexSpinBox* box : m_hexSpinBoxes)
        showLevel(box);
}
