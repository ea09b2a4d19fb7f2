#pragma once

#include "colour_component.h"
#include "double_colour_spin_box_base.h"
#include "hex_colour_spin_box_base.h"

#include <gorvik_gui/colour_data.h>

#include <QObject>

#include <cstdint>
#include <optional>
#include <unordered_set>

class ColourLabel;
class ColourSlider;
class HSPicker;
template <class Base>
class ColourSpinBox;

// The model behind a colour picker: one colour held as component levels
// (red, green, blue, hue, saturation, intensity, alpha; cyan, magenta and
// yellow derived), and any number of attached widgets kept in step with it.
// An edit of one component becomes the new colour, and exactly the widgets
// whose shown value may change are refreshed. The engine does not own its
// widgets and cannot detach them: they must outlive it (in the picker popup
// both are children of one widget). GUI thread only.
class ColourPickerEngine : public QObject
{
    Q_OBJECT

public:
    using Level = std::optional<float>;
    using DoubleSpinBox = ColourSpinBox<DoubleColourSpinBoxBase>;
    using HexSpinBox = ColourSpinBox<HexColourSpinBoxBase>;

    explicit ColourPickerEngine(ColourData const& colour, QObject* parent = nullptr);
    ~ColourPickerEngine() override;

    ColourData colour() const { return m_colour; }
    // Sets every level from the colour and refreshes every widget; emits
    // colourChanged only when the colour differs.
    void setColour(ColourData const& colour);

    uint8_t bitDepth() const { return m_bitDepth; }
    // Levels and colour are not rescaled: a spin box re-ranged to the new
    // depth reports its number under the new scale like any edit.
    void setBitDepth(uint8_t bitDepth);

    void addWidget(ColourSlider* slider);
    void addWidget(DoubleSpinBox* spinBox);
    void addWidget(HexSpinBox* spinBox);
    void addWidget(HSPicker* picker);
    void addWidget(ColourLabel* swatch);

    virtual void setLevel(unsigned int component, Level level);
    // Empty for unknown components and for components not yet set.
    virtual Level getLevel(unsigned int component) const;
    // The components whose shown value may change when that one is edited.
    virtual unsigned int getComponentsToUpdate(unsigned int component) const;
    virtual void refresh(unsigned int mask);

    // Re-shows every slider's and spin box's own component. Spin box
    // signals are not blocked here: the caller blocks them.
    void refreshComponents();
    void calculateHsiFromRgb();
    void calculateRgbFromHsi();
    void validateHsi();

signals:
    void colourChanged(ColourData colour);

public slots:
    virtual void handleLevelChange(unsigned int component, Level level);
    void handleColourPicker(float hue, float saturation);

private:
    enum Index { RedLevel, GreenLevel, BlueLevel, HueLevel, SaturationLevel, IntensityLevel, AlphaLevel, LevelCount };

    void internalSetColour();
    template <class Box>
    void showLevel(Box* spinBox);
    template <class Box>
    void adoptBitDepth(Box* spinBox);
    template <class Box>
    void refreshSpinBoxes(std::unordered_set<Box*> const& boxes, unsigned int mask);

    Level m_levels[LevelCount];
    ColourData m_colour;
    uint8_t m_bitDepth = 8;
    std::unordered_set<ColourSlider*> m_sliders;
    std::unordered_set<DoubleSpinBox*> m_spinBoxes;
    std::unordered_set<HexSpinBox*> m_hexSpinBoxes;
    std::unordered_set<HSPicker*> m_pickers;
    std::unordered_set<ColourLabel*> m_swatches;
};
