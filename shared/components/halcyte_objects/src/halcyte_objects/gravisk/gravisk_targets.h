#pragma once

#include <QMetaType>
#include <QPointF>
#include <QtGlobal>

class InStream;
class OutStream;

namespace Gravisk {

// Where the primaries of a dynamic-calibration target come from.
enum RgbTargets : quint8 {
    RgbCustom = 0,
    RgbAchievable = 1,
    RgbRec709 = 2,
    RgbRec2020 = 3,
    RgbDciP3 = 4,
    RgbMatchInput = 5,
    RgbAcesCg = 6,
    RgbAcesAp1 = 7,
};

// Where the white of a dynamic-calibration target comes from.
enum WhiteTargets : quint8 {
    WhiteCustom = 0,
    WhiteD65 = 1,
    WhiteColourTemperature = 2,
    WhiteMatchInput = 3,
    WhiteAces = 4,
};

enum TargetColour : quint8 {
    Red = 0,
    Green = 1,
    Blue = 2,
    White = 3,
};

// The colour targets of a video input or a fixture type: where red, green,
// blue and white should land as CIE 1931 xy, with the choice each came
// from. The xy are always stored, also for choices whose value is derived
// elsewhere. A plain value.
class Targets
{
public:
    static unsigned int _getClassTag() { return 216; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The choice for all three primaries at once; the white follows it.
    void setTargetsType(RgbTargets type);
    // One primary's choice; choosing or leaving "match input" switches the
    // whole set, any other choice makes the set custom.
    void setRedTargetType(RgbTargets type);
    void setGreenTargetType(RgbTargets type);
    void setBlueTargetType(RgbTargets type);
    // The same for red, green or blue; other colours do nothing.
    void setPrimaryTargetType(TargetColour colour, RgbTargets type);

    // Set only the one type (copying a standard's xy) and never touch the
    // set's choice or the white; return whether the type changed.
    bool setRedTargetTypeInternal(RgbTargets type);
    bool setGreenTargetTypeInternal(RgbTargets type);
    bool setBlueTargetTypeInternal(RgbTargets type);
    // As above on the given type field: red xy for colour 0, blue for 2,
    // green for any other colour.
    bool setPrimaryTargetTypeInternal(TargetColour colour, quint8& typeField, RgbTargets type);

    void setWhiteTargetType(WhiteTargets type);
    bool setWhiteTargetTypeInternal(WhiteTargets type);
    // Stores the temperature and moves the white onto the black-body locus;
    // the white's choice stays.
    void setWhiteTemperature(quint16 kelvin);

    // Red, green or blue; RgbMatchInput for any other colour.
    RgbTargets getPrimaryTargetType(TargetColour colour) const;
    // Red, green, blue, and the white for any other colour.
    QPointF getTarget(TargetColour colour) const;
    // Stores the xy of a colour; colours above 3 do nothing; choices stay.
    void setTarget(TargetColour colour, QPointF const& xy);

    // The five choices (8 bits each), the four xy, the temperature (16 bits).
    void load(InStream& in);
    void save(OutStream& out) const;

    quint8 targetsType = RgbRec2020;
    quint8 redTargetType = RgbRec2020;
    quint8 greenTargetType = RgbRec2020;
    quint8 blueTargetType = RgbRec2020;
    quint8 whiteTargetType = WhiteD65;
    QPointF redTarget{0.708, 0.292};
    QPointF greenTarget{0.170, 0.797};
    QPointF blueTarget{0.131, 0.046};
    QPointF whiteTarget{0.3127, 0.329};
    quint16 whiteTemperature = 6500;
};

// Choices and temperature exactly, xy by Qt's fuzzy comparison.
bool operator==(Targets const& a, Targets const& b);
bool operator!=(Targets const& a, Targets const& b);

// Both points' coordinates equal by Qt's fuzzy comparison.
bool fuzzyEqual(QPointF const& a, QPointF const& b);

} // namespace Gravisk

Q_DECLARE_METATYPE(Gravisk::RgbTargets)
Q_DECLARE_METATYPE(Gravisk::WhiteTargets)
