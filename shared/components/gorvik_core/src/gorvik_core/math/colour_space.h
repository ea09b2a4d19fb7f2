#pragma once

namespace Gorvik {

// Conversions between RGB and hue/saturation/intensity in the hexcone model:
// intensity is the largest component, saturation 1 - smallest / largest, hue
// the angle around the wheel as a fraction of a full turn (red 0, yellow 1/6,
// green 2/6, cyan 3/6, blue 4/6, magenta 5/6). Pure red comes out of every
// rgbToHsi form as a full turn; every hsiToRgb form wraps a full turn to 0.
// Components above the top of their range count as the top. Plain functions,
// usable on any thread.

// Floating point: RGB, saturation and intensity 0 to 1, hue 0 to 1.
void rgbToHsi(float red, float green, float blue, float& hue, float& saturation, float& intensity);
// The hue is first reduced to [0, 1), so 1.25 behaves as 0.25.
void hsiToRgb(float hue, float saturation, float intensity, float& red, float& green, float& blue);
// hsiToRgb at full intensity.
void hsToRgb(float hue, float saturation, float& red, float& green, float& blue);

// 8-bit RGB (0 to 255); hue, saturation and intensity 0 to 65536 (= 1, or a
// full turn). Rounds to nearest.
void rgbToHsi(unsigned int red, unsigned int green, unsigned int blue, unsigned int& hue, unsigned int& saturation,
              unsigned int& intensity);
void hsiToRgb(unsigned int hue, unsigned int saturation, unsigned int intensity, unsigned int& red,
              unsigned int& green, unsigned int& blue);

// 8-bit RGB; hue, saturation and intensity 0 to 2^20.
void rgbToHsi20(unsigned int red, unsigned int green, unsigned int blue, unsigned int& hue, unsigned int& saturation,
                unsigned int& intensity);

// RGB, hue, saturation and intensity all 0 to 65536; truncates.
void rgbToHsi_res16(unsigned int red, unsigned int green, unsigned int blue, unsigned int& hue,
                    unsigned int& saturation, unsigned int& intensity);
void hsiToRgb_res16(unsigned int hue, unsigned int saturation, unsigned int intensity, unsigned int& red,
                    unsigned int& green, unsigned int& blue);

// The part that all three primaries share: the smallest component.
float rgbToGrayscale(float red, float green, float blue);
// The smaller of red and green; blue is ignored.
float rgbToAmber(float red, float green, float blue);

} // namespace Gorvik
