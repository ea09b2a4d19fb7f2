#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>

#include <gorvik_gui/colour_data.h>

#include <QPushButton>

#include <cstdint>
#include <optional>

// A push button that shows a colour swatch inset by a margin, over a
// checkered background when the colour is not opaque, and the colour's
// channels as its tooltip. Property panels open the colour picker when it is
// clicked. GUI thread only.
class ColourButton : public TranslatableWidget<QPushButton, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit ColourButton(QWidget* parent = nullptr);
    ~ColourButton() override;

    std::optional<ColourData> colour() const { return m_colour; }
    uint8_t bitDepth() const { return m_bitDepth; }
    int margin() const { return m_margin; }
    void setMargin(int margin);

public slots:
    void setColour(std::optional<ColourData> colour);
    // The depth the tooltip shows the channels in, clamped to 8..16.
    void setBitDepth(uint8_t bitDepth);

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    void retranslate() override;

private:
    std::optional<ColourData> m_colour;
    uint8_t m_bitDepth = 8;
    int m_margin = 4;
};
