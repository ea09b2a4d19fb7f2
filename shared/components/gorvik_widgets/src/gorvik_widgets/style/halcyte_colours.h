#pragma once

#include <QColor>

// The named colours of the application's one dark look; every painted part
// of the user interface takes its colours from here. All are opaque.
class HalcyteColours
{
public:
    static QColor const black;
    static QColor const nearBlack;
    static QColor const darkGrey;
    static QColor const midGrey;
    static QColor const midLightGrey;
    static QColor const lightGrey;
    static QColor const lightestGrey;
    static QColor const nearWhite;
    static QColor const white;
    static QColor const red;
    static QColor const orange;
    static QColor const green;
    static QColor const dullGreen;
    static QColor const blue;
    static QColor const lightBlue;
};
