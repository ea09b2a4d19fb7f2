#pragma once

#include <set>

class QString;

// The LED driver chips a receiver card can drive, named by part number.
// Fixture definitions carry the name as the text of their "IcType" element.
namespace PWM {

// Deprecated chips keep their numbers but have no name.
enum class ICType : int {
    MBI6023 = 0,
    MBI5153 = 1,
    MBI5152 = 2,
    MBI5051A = 3,
    MBI5050 = 4,
    MBI5042B = 5,
    MBI5042A = 6,
    Deprecated7 = 7,
    MY9366 = 8,
    MY9269 = 9,
    MY9266 = 10,
    MBI5252A = 11,
    Deprecated12 = 12,
    MBI5043 = 13,
    MBI5041B = 14,
    MBI5051B = 15,
    MBI5151 = 16,
    MBI5155 = 17,
    MBI5353A = 18,
    Deprecated19 = 19,
    Deprecated20 = 20,
    MBI5353B = 21,
    ICN2050 = 22,
    ICN2053 = 23,
    SCL8060 = 24,
    MBI5359 = 25,
    SCL8080 = 26,
    MBI5759A = 27,
    SUM2035 = 28,
    ICND2055 = 29,
    MY9748 = 30,
    MBI5253A = 31,
    SUM2036 = 32,
    MBI5754A = 33,
    ICND2069 = 34,
    ICND2059 = 35,
    MBI5850A = 36,
    MBI5158 = 37,
    MBI5251 = 38,
    ICND2153 = 39,
    MBI5264 = 40,
    ICND2065 = 41,
    MBI5252B = 42,
    MBI5253B = 43,
    RT5965 = 44,
    RT5966 = 45,
    FM6569 = 46,
    MY9758 = 47,
    ICND2076 = 48,
    MBI5754B = 49,
    MBI5850B = 50,
    MBI5759B = 51,
    ICND2055S = 52,
    ICND2165 = 53,
    MBI5762 = 54,
    ICND2169 = 55,
    MBI5268 = 56,
    XM10486G = 57,
    ICND3065 = 58,
    NT27052 = 59,
    MY9758A = 60,
    ICND1069 = 61,
    ICND1065S = 62,
};

// The chip's name, or "???" for a deprecated chip or a value outside 0 to
// 62. The name is also what the user sees.
QString icTypeTostr(ICType type);
// The chip whose name equals the text exactly, or -1.
ICType strToicType(QString const& text);
// Fills the name table; the conversions call it before their first lookup,
// so callers never need to. Later calls, from any thread, change nothing.
void initICStrings();
// The deprecated chips: 7, 12, 19 and 20.
std::set<ICType> const& deprecatedIcTypes();

} // namespace PWM
