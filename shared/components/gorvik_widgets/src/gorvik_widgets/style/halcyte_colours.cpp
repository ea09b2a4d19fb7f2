/*
 * Gives each shared constant its red, green and blue parts on a 0 to 255 scale, the neutral tones
 * running from black to white in rising brightness, with alpha left at QColor's default of 255.
 */
#include "halcyte_colours.h"

QColor const HalcyteColours::black(0, 0, 0);
QColor const HalcyteColours::nearBlack(18, 18, 18);
QColor const HalcyteColours::darkGrey(22, 24, 26);
QColor const HalcyteColours::midGrey(32, 32, 32);
QColor const HalcyteColours::midLightGrey(64, 64, 64);
QColor const HalcyteColours::lightGrey(180, 180, 180);
QColor const HalcyteColours::lightestGrey(192, 192, 192);
QColor const HalcyteColours::nearWhite(224, 224, 224);
QColor const HalcyteColours::white(255, 255, 255);
QColor const HalcyteColours::red(225, 29, 37);
QColor const HalcyteColours::orange(255, 128, 0);
QColor const HalcyteColours::green(0, 255, 0);
QColor const HalcyteColours::dullGreen(0, 192, 0);
QColor const HalcyteColours::blue(32, 64, 128);
QColor const HalcyteColours::lightBlue(0, 121, 191);
