/*
 * Builds one table from PID to text and answers lookups in it through pidToStr. Each entry holds
 * two forms: a function that produces the display text when called, and a stored name fixed while
 * the table is built. Plain rows, numbered families, colour families and the PWM configuration
 * registers all pass through insert into that table, which stringTable builds on first use and
 * then keeps. A lookup that misses its instance tries instance 0 before it gives up. Every text is
 * marked for translation under a context, and the loop that adds it must pass the same context to
 * translate.
 */
#include "parameter_strings.h"

#include <halcyte_objects/hardware/led_colour.h>
#include <halcyte_objects/panel_protocol/parameter_message_packet.h>

#include <QCoreApplication>

namespace ParameterStrings {

namespace {

// Context of the texts in singleRows, numberedFamilies and colourFamilies. QT_TRANSLATE_NOOP only
// marks a literal for the translation tools and leaves it unchanged, so a name here that differed
// from the marks would still compile but leave those texts untranslated.
char const* const parameterStringsContext = "ParameterStrings";
// Context of globalRows, configRegFormat and spectralBalanceFormat, which are marked "QObject".
char const* const globalContext = "QObject";

// One text for an exact id and instance. Rows may share an id as long as the instance differs: 13
// with instance 0 is fan A, and 13 with instance 1 is fan B.
struct SingleRow {
    quint16 id;
    // The row for instance 0 also answers for instances of its id that have no row. Id 401 is
    // listed with 0 to 3, so 401 with 7 shows "Temperature".
    quint16 instance;
    // Serves both as the key of the translation and as the stored name, so rewording it changes
    // what xmlName returns and cuts the tie to existing translations. A "%1" in these rows is not
    // filled when the table is built or read; it reaches the caller as it stands.
    char const* text;
};

// clang-format off
constexpr SingleRow singleRows[] = {
    {1, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Capabilities")},
    {2, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Firmware Version")},
    {3, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Serial Number")},
    {4, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Maximum Luminance")},
    {5, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Current Luminance")},
    {7, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Test Pattern")},
    {8, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Test Pattern Gain")},
    {12, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Disable Status Indicators")},
    {13, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Fan A Speed")},
    {13, 1, QT_TRANSLATE_NOOP("ParameterStrings", "Fan B Speed")},
    {14, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Fan Off")},
    {15, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Author")},
    {16, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Golden")},
    {17, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Revision")},
    {18, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Timestamp")},
    {23, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Accelerated Association (Chain)")},
    {24, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Accelerated Association (Panel)")},
    {25, 0, QT_TRANSLATE_NOOP("ParameterStrings", "OSD Active")},
    {26, 0, QT_TRANSLATE_NOOP("ParameterStrings", "OSD Page Control")},
    {27, 0, QT_TRANSLATE_NOOP("ParameterStrings", "OSD Large Fonts")},
    {28, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Panel Config Version")},
    {100, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Calibration Count")},
    {101, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Calibrated RGB")},
    {102, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Calibrated White")},
    {200, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Selected Calibration")},
    {201, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Current RGB")},
    {202, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Current White")},
    {203, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Current Gamma")},
    {212, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Nightveil")},
    {213, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Studio Mode")},
    {214, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Max Frame Rate")},
    {215, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Solvenor")},
    {216, 0, QT_TRANSLATE_NOOP("ParameterStrings", "LED On-Time")},
    {217, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Blinkward")},
    {218, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Operating Mode")},
    {219, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Free-run Frame Rate")},
    {220, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Solvenor Profile Name")},
    {221, 0, QT_TRANSLATE_NOOP("ParameterStrings", "LED Driver Bit Depth")},
    {222, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Extended Bit Depth")},
    {223, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Sensor Readout Time")},
    {224, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Fan Control Setting")},
    {225, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Blinkward Active Time")},
    {226, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Black out inactive period video")},
    {227, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Only show inactive period markers")},
    {400, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Orientation")},
    {401, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Temperature")},
    {401, 1, QT_TRANSLATE_NOOP("ParameterStrings", "Copper PHY Temperature")},
    {401, 2, QT_TRANSLATE_NOOP("ParameterStrings", "SPF+ 1 Temperature")},
    {401, 3, QT_TRANSLATE_NOOP("ParameterStrings", "SPF+ 2 Temperature")},
    {402, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Humidity")},
    {404, 0, QT_TRANSLATE_NOOP("ParameterStrings", "VQ Temperature: FPGA Core")},
    {404, 1, QT_TRANSLATE_NOOP("ParameterStrings", "VQ Temperature: FPGA H-Tile")},
    {404, 2, QT_TRANSLATE_NOOP("ParameterStrings", "VQ Temperature: Power Controller")},
    {404, 3, QT_TRANSLATE_NOOP("ParameterStrings", "VQ Temperature: 0.85V Rail")},
    {404, 4, QT_TRANSLATE_NOOP("ParameterStrings", "VQ Temperature: 1.03V Rail")},
    {404, 5, QT_TRANSLATE_NOOP("ParameterStrings", "VQ Temperature: 1.80V Rail")},
    {404, 6, QT_TRANSLATE_NOOP("ParameterStrings", "VQ Temperature: PCB")},
    {500, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA Panel Edges Horizontal")},
    {501, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA Panel Edges Vertical")},
    {510, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA Seam Edges Horizontal")},
    {511, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA Seam Edges Vertical")},
    {520, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Master Luminance")},
    {521, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Master Red")},
    {522, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Master Green")},
    {523, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Master Blue")},
    {524, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS White Luminance")},
    {525, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS White Red")},
    {526, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS White Green")},
    {527, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS White Blue")},
    {528, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Red Hue")},
    {529, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Red Saturation")},
    {530, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Red Luminance")},
    {531, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Green Hue")},
    {532, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Green Saturation")},
    {533, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Green Luminance")},
    {534, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Blue Hue")},
    {535, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Blue Saturation")},
    {536, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Blue Luminance")},
    {537, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Cyan Hue")},
    {538, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Cyan Saturation")},
    {539, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Cyan Luminance")},
    {540, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Magenta Hue")},
    {541, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Magenta Saturation")},
    {542, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Magenta Luminance")},
    {543, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Yellow Hue")},
    {544, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Yellow Saturation")},
    {545, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA CMS Yellow Luminance")},
    {590, 0, QT_TRANSLATE_NOOP("ParameterStrings", "IVRA NV Storage Trigger")},
    {700, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Canvas X Position")},
    {701, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Canvas Y Position")},
    {702, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Canvas Rotation")},
    {710, 0, QT_TRANSLATE_NOOP("ParameterStrings", "DoroVavuvid Output Frame Mask")},
    {711, 0, QT_TRANSLATE_NOOP("ParameterStrings", "DoroVavuvid Background Gain")},
    {717, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Markers Mode")},
    {1050, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Root Node Name")},
    {1101, 0, ""},
    {1102, 0, ""},
    {1103, 0, ""},
    {1104, 0, ""},
    {1109, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Output 1 Status")},
    {1109, 1, QT_TRANSLATE_NOOP("ParameterStrings", "Output 2 Status")},
    {1109, 2, QT_TRANSLATE_NOOP("ParameterStrings", "Output 3 Status")},
    {1109, 3, QT_TRANSLATE_NOOP("ParameterStrings", "Output 4 Status")},
    {1109, 4, QT_TRANSLATE_NOOP("ParameterStrings", "Output 5 Status")},
    {1109, 5, QT_TRANSLATE_NOOP("ParameterStrings", "Output 6 Status")},
    {1109, 6, QT_TRANSLATE_NOOP("ParameterStrings", "Output 7 Status")},
    {1109, 7, QT_TRANSLATE_NOOP("ParameterStrings", "Output 8 Status")},
    {1109, 8, QT_TRANSLATE_NOOP("ParameterStrings", "Output 9 Status")},
    {1109, 9, QT_TRANSLATE_NOOP("ParameterStrings", "Output 10 Status")},
    {1109, 10, QT_TRANSLATE_NOOP("ParameterStrings", "Management Port Status")},
    {1109, 11, QT_TRANSLATE_NOOP("ParameterStrings", "X1 Status")},
    {1109, 12, QT_TRANSLATE_NOOP("ParameterStrings", "X2 Status")},
    {1110, 0, QT_TRANSLATE_NOOP("ParameterStrings", "X1 Media")},
    {1110, 1, QT_TRANSLATE_NOOP("ParameterStrings", "X2 Media")},
    {1205, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Gravisk Zebra Out of Gamut")},
    {1206, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Gravisk Zebra Overbright")},
    {1207, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Gravisk Zebra Offset")},
    {1210, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Gravisk Achievable Colour")},
    {1211, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Gravisk Panel Group")},
    {1213, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Screen Brightness Limit")},
    {1220, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Warmond Enable")},
    {1221, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Warmond Amount")},
    {2064, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Invalid firmware signature")},
    {2080, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Module %1 is missing")},
    {2081, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Calibration bank %1 has failed to load from module")},
    {2082, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Calibration bank %1 on module(s) is empty")},
    {2083, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Calibration bank %1 on module(s) is corrupt")},
    {2084, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Modules in calibration bank %1 have incompatible calibration")},
    {2112, 0, QT_TRANSLATE_NOOP("ParameterStrings", "LCD firmware reload failed")},
    {2113, 0, QT_TRANSLATE_NOOP("ParameterStrings", "LCD comms failed")},
    {2303, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Internal error")},
    {2305, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Sensor %1 has reached alert temperature threshold")},
    {2306, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Sensor %1 has reached critical temperature threshold")},
    {2307, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Sensor %1 has reached error temperature threshold")},
    {2308, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Sensor %1 has reached alert humidity threshold")},
    {2309, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Sensor %1 has reached critical humidity threshold")},
    {2310, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Sensor %1 has reached error humidity threshold")},
    {2311, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Voltage channel %1 has a value outside the expected range.")},
    {2312, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Module %1 has reached alert temperature threshold")},
    {2313, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Module %1 has reached critical temperature threshold")},
    {2314, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Module %1 has reached error temperature threshold")},
    {2336, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Fan %1 is running slow")},
    {2337, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Fan %1 has stopped ")},
    {2338, 0, QT_TRANSLATE_NOOP("ParameterStrings", "PSU %1 has failed")},
    {2368, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Receiving HDR with an incompatible (non-Gravisk) calibration bank selected, panel will not display video.")},
    {2369, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Solvenor can only be enabled if there are valid linearity curves, Nightveil is enabled and the panel is currently in a Gravisk-enabled calibration bank.")},
    {2370, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Requested Blinkward exposure time can't be achieved.")},
    {2371, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Multi-Level Calibration is not available with 8-bit network bit depth. Please switch to 10- or 12-bit for optimal calibration quality on connected panels.")},
    {32767, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Reset")},
    {40960, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Factory Reset")},
    {41216, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Current firmware bank")},
    {41218, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Factory Firmware Version")},
    {41474, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Module Identification")},
    {41476, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Module Current Gains")},
    {41477, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Module Calibration Timestamps")},
    {41734, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Greyscale Override Enable")},
    {42240, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Network RX Error")},
    {42241, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Network RX Error")},
    {43264, 0, QT_TRANSLATE_NOOP("ParameterStrings", "LDM Error Status")},
    {43585, 0, QT_TRANSLATE_NOOP("ParameterStrings", "Card Type")},
    {43587, 0, QT_TRANSLATE_NOOP("ParameterStrings", "PWM Bars Enable")},
    {43588, 0, QT_TRANSLATE_NOOP("ParameterStrings", "PWM Bars Direction")},
    {43589, 0, QT_TRANSLATE_NOOP("ParameterStrings", "PWM Bars Split Screen")},
    {43590, 0, QT_TRANSLATE_NOOP("ParameterStrings", "PWM Bar Count")},
};
// clang-format on

// A family of like registers under one id, one row per instance from 0.
struct NumberedFamily {
    // Shared by all instances of the family; the instance alone tells the entries apart.
    quint16 id;
    // Instances run from 0 to count - 1. Raising the count adds entries; an instance beyond it is
    // answered with the text of instance 0.
    quint16 count;
    // Holds one "%1", filled with a number in numberedFamilies and with a colour in
    // colourFamilies. A translation has to keep the marker, or the number or colour has no place
    // to go.
    char const* format;
};

// Expands to 4 + 32 + 64 = 100 entries. Each family needs a single translation, because the number
// is put in after the format has been translated.
constexpr NumberedFamily numberedFamilies[] = {
    {43586, 4, QT_TRANSLATE_NOOP("ParameterStrings", "Voltage %1")},
    {403, 32, QT_TRANSLATE_NOOP("ParameterStrings", "Module %1 Temperature")},
    {43591, 64, QT_TRANSLATE_NOOP("ParameterStrings", "PWM Bar %1 Colour Data")},
};

// Families whose instance is a colour channel.
constexpr NumberedFamily colourFamilies[] = {
    {712, 3, QT_TRANSLATE_NOOP("ParameterStrings", "DoroVavuvid %1 Enable")},
    {713, 3, QT_TRANSLATE_NOOP("ParameterStrings", "DoroVavuvid %1 Seed")},
    {714, 3, QT_TRANSLATE_NOOP("ParameterStrings", "DoroVavuvid %1 Dot Size")},
    {715, 3, QT_TRANSLATE_NOOP("ParameterStrings", "DoroVavuvid %1 Marker Gain")},
    {716, 3, QT_TRANSLATE_NOOP("ParameterStrings", "DoroVavuvid %1 Dot Scaler")},
    {41732, 4, QT_TRANSLATE_NOOP("ParameterStrings", "Greyscale Override %1")},
};

// Has no instance, and differs from SingleRow in the context its loop uses. Moving a row between
// the two lists therefore means changing its QT_TRANSLATE_NOOP mark as well.
struct GlobalRow {
    quint16 id;
    char const* text;
};

constexpr GlobalRow globalRows[] = {
    {720, QT_TRANSLATE_NOOP("QObject", "Clarivane Enable")},
    {721, QT_TRANSLATE_NOOP("QObject", "Spectral Preference")},
    {722, QT_TRANSLATE_NOOP("QObject", "Spectral Boost")},
};

// The number put in is the register's position in the whole run of PWM configuration registers,
// counted from 1.
char const* const configRegFormat = QT_TRANSLATE_NOOP("QObject", "Config Reg %1");
// Cannot simply join colourFamilies: that loop translates in the other context and builds stored
// names with colourToStr, while these take colourUiStr.
char const* const spectralBalanceFormat = QT_TRANSLATE_NOOP("QObject", "Spectral Balance %1");
// Used with instances 0 to 2, each standing for the Colour of the same value.
constexpr quint16 spectralBalanceId = 723;

// Looks the text up anew on each call, so the result follows the translators installed at that
// moment. When none of them knows the text, translate returns the source text itself.
QString translated(char const* textContext, char const* text)
{
    return QCoreApplication::translate(textContext, text);
}

// Keys are never repeated in the lists above; should one be, the first entry stays.
void insert(StringTable& table, PID const& key, std::function<QString()> displayText, QString storedName)
{
    // emplace leaves an existing entry alone, so the order of the loops in makeStringTable settles
    // which text would win. Both arguments are taken by value and moved on, which spares a second
    // copy.
    table.emplace(key, StringEntry{std::move(displayText), std::move(storedName)});
}

} // namespace

// Fills the table from the lists above and from the register numbering of ParameterMessagePacket.
// The functions stored in it run long after the loops have ended, so they capture their loop
// values by copy; the captured pointers refer to string literals, which last as long as the
// program.
StringTable makeStringTable()
{
    StringTable table;
    for (SingleRow const& row : singleRows) {
        char const* const text = row.text;
        // The empty rows stay empty whatever translator is installed.
        auto displayText = *text ? std::function<QString()>([text] { return translated(parameterStringsContext, text); })
                                 : std::function<QString()>([] { return QStringLiteral(""); });
        // The stored name is the source text, untranslated, so it stays the same in every
        // language.
        insert(table, PID(row.id, row.instance), std::move(displayText), QString::fromUtf8(text));
    }
    for (NumberedFamily const& family : numberedFamilies) {
        char const* const format = family.format;
        // Instances count from 0 but the texts count from 1: id 403 with instance 0 is "Module 1
        // Temperature", and with instance 31 it is "Module 32 Temperature".
        for (quint16 instance = 0; instance < family.count; ++instance) {
            int const number = instance + 1;
            // Translates first and fills in the number second. The other way round, the lookup
            // would search for "Module 5 Temperature", which was never marked, and find no
            // translation.
            insert(table, PID(family.id, instance), [format, number] { return translated(parameterStringsContext, format).arg(number); },
                   QString::fromUtf8(format).arg(number));
        }
    }
    for (NumberedFamily const& family : colourFamilies) {
        char const* const format = family.format;
        for (quint16 instance = 0; instance < family.count; ++instance) {
            // The instance is cast straight to Colour, so the numeric values of that enum are part
            // of the register mapping, and renumbering them would change the names here. The
            // family with a count of 4 reaches value 3, for which both colour functions need a
            // text.
            Colour const colour = Colour(instance);
            // The display text asks colourUiStr for the colour on each call, along with the
            // translated format. The stored name uses colourToStr and is worked out once, here.
            insert(table, PID(family.id, instance),
                   [format, colour] { return translated(parameterStringsContext, format).arg(colourUiStr(colour)); },
                   QString::fromUtf8(format).arg(colourToStr(colour)));
        }
    }
    for (GlobalRow const& row : globalRows) {
        char const* const text = row.text;
        // Built from the id alone, as these rows list no instance. Only the display function
        // passes through the translator; the stored name keeps the source text.
        insert(table, PID(row.id), [text] { return translated(globalContext, text); }, QString::fromUtf8(text));
    }
    // The stored names of these rows take the colour's display name, in the
    // language in force when the table is built.
    for (quint16 instance = 0; instance < 3; ++instance) {
        // Same cast as for the colour families, so the three entries depend on the values 0 to 2
        // of Colour.
        Colour const colour = Colour(instance);
        // The format in the stored name stays untranslated even though the colour in it is not.
        // The display function needs no capture for the format, since that is a namespace
        // constant.
        insert(table, PID(spectralBalanceId, instance),
               [colour] { return translated(globalContext, spectralBalanceFormat).arg(colourUiStr(colour)); },
               QString::fromUtf8(spectralBalanceFormat).arg(colourUiStr(colour)));
    }
    using ToskelProtocol::ParameterMessagePacket;
    // These keys are computed and not listed, and they are added last. Should one coincide with a
    // listed row, the listed row keeps its text.
    for (quint32 reg = 0; reg < ParameterMessagePacket::pwmConfigRegisterCount; ++reg) {
        // ParameterMessagePacket alone decides which id and instance a register has, so a change
        // of its layout carries over to the names without an edit here. Both parts are narrowed to
        // the 16 bits that a PID holds.
        PID const key(quint16(ParameterMessagePacket::getPwmConfigRegisterPid(reg)),
                      quint16(ParameterMessagePacket::getPwmConfigRegisterPidInstance(reg)));
        // Counts over all registers and not within one id, so the numbering does not start again
        // when the id changes. Register 0 is "Config Reg 1".
        int const number = int(reg) + 1;
        insert(table, key, [number] { return translated(globalContext, configRegFormat).arg(number); },
               QString::fromUtf8(configRegFormat).arg(number));
    }
    return table;
}

StringTable const& stringTable()
{
    // Built on the first call, and the language makes sure that two threads arriving together do
    // not build it twice. A language change afterwards shows in the display texts, which are
    // produced on demand, but not in stored names, which were settled during the build.
    static StringTable const table = makeStringTable();
    return table;
}

} // namespace ParameterStrings

// Tries the exact PID, then instance 0 of the same id, and reports in the second member whether
// either was found. Parameter::name and xmlName rely on that flag to switch to the parameter's own
// name.
std::pair<QString, bool> pidToStr(PID const& pid, bool displayText)
{
    ParameterStrings::StringTable const& table = ParameterStrings::stringTable();
    // The exact match goes first so that instances with a text of their own keep it. Id 2080 is
    // listed only with instance 0, so a lookup with instance 5 succeeds on the second try and
    // gives "Module %1 is missing".
    auto entry = table.find(pid);
    if (entry == table.end())
        entry = table.find(PID(pid.id, 0));
    // Reached with no entry only when the id has neither this instance nor instance 0. The text is
    // a filler, and callers have to test the flag to tell it from a real name.
    if (entry == table.end())
        return {QStringLiteral("Invalid"), false};
    // Calling displayText runs the stored function now, in the present language, while storedName
    // is just copied out of the table. The result is a value of its own, so the caller holds no
    // reference into the table.
    return {displayText ? entry->second.displayText() : entry->second.storedName, true};
}
