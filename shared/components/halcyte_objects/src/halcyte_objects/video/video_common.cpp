/*
 * Supplies fixed tables of frame rates and test-pattern names, and turns input keys, HDR formats
 * and phase offset types into text. Input names are kept as literals marked for translation: the
 * display path translates them at call time, while the debug path uses them as they are. Both
 * paths share internalName and typeName, which answer null for a value they do not know, and then
 * put unknownName in its place. Debug texts of known types come from a table built on first use.
 */
#include "video_common.h"

#include "video_input_key.h"

#include <halcyte_objects/data_model/frame_rate.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <QCoreApplication>
#include <QString>

namespace VideoCommon {

// Rates such as 25, 50, 90 and 250 stand in whole form alone, so a position in the list cannot be
// computed from the rate.
std::vector<FrameRate> const frameRates = {
    {24, true}, {24, false}, {25, false}, {30, true}, {30, false}, {48, true}, {48, false}, {50, false},
    {60, true}, {60, false}, {72, true}, {72, false}, {75, false}, {90, false}, {96, true}, {96, false},
    {100, false}, {120, true}, {120, false}, {144, true}, {144, false}, {150, true}, {150, false}, {175, false},
    {180, true}, {180, false}, {192, true}, {192, false}, {200, false}, {240, true}, {240, false}, {250, false},
};

// Ids run from 0 to 5 and then from 32 to 53, so a lookup must allow for a miss, for example at 6.
// The macro leaves the literal unchanged and lets the translation tools collect it; code that
// translates a name must pass the same context, "QObject".
std::map<TestPatternId, std::pair<char const*, char const*>> const testPatternNames = {
    {0, {QT_TRANSLATE_NOOP("QObject", "None"), QT_TRANSLATE_NOOP("QObject", "None")}},
    {1, {QT_TRANSLATE_NOOP("QObject", "Identify"), QT_TRANSLATE_NOOP("QObject", "Identify")}},
    {2, {QT_TRANSLATE_NOOP("QObject", "White"), QT_TRANSLATE_NOOP("QObject", "White")}},
    {3, {QT_TRANSLATE_NOOP("QObject", "Red"), QT_TRANSLATE_NOOP("QObject", "Red")}},
    {4, {QT_TRANSLATE_NOOP("QObject", "Green"), QT_TRANSLATE_NOOP("QObject", "Green")}},
    {5, {QT_TRANSLATE_NOOP("QObject", "Blue"), QT_TRANSLATE_NOOP("QObject", "Blue")}},
    {32, {QT_TRANSLATE_NOOP("QObject", "Greyscale Ramp"), QT_TRANSLATE_NOOP("QObject", "Grey Rmp")}},
    {33, {QT_TRANSLATE_NOOP("QObject", "Scrolling Greyscale Ramp"), QT_TRANSLATE_NOOP("QObject", "Scr Gr Rmp")}},
    {34, {QT_TRANSLATE_NOOP("QObject", "Scrolling Lines (Horizontal)"), QT_TRANSLATE_NOOP("QObject", "Scr Lin Hor")}},
    {35, {QT_TRANSLATE_NOOP("QObject", "Scrolling Lines (Vertical)"), QT_TRANSLATE_NOOP("QObject", "Scr Lin Ver")}},
    {36, {QT_TRANSLATE_NOOP("QObject", "3s White and 3s Black"), QT_TRANSLATE_NOOP("QObject", "3s White and 3s Black")}},
    {37, {QT_TRANSLATE_NOOP("QObject", "Diagonal Scrolling Lines (45 degrees)"), QT_TRANSLATE_NOOP("QObject", "Dia Scr 45")}},
    {38, {QT_TRANSLATE_NOOP("QObject", "Diagonal Scrolling Lines (135 degrees)"), QT_TRANSLATE_NOOP("QObject", "Dia Scr 135")}},
    {39, {QT_TRANSLATE_NOOP("QObject", "Cycle Patterns"), QT_TRANSLATE_NOOP("QObject", "Cyc Patt")}},
    {40, {QT_TRANSLATE_NOOP("QObject", "LDM Colouring"), QT_TRANSLATE_NOOP("QObject", "LDM Col")}},
    {41, {QT_TRANSLATE_NOOP("QObject", "Red Ramp"), QT_TRANSLATE_NOOP("QObject", "Red Rmp")}},
    {42, {QT_TRANSLATE_NOOP("QObject", "Green Ramp"), QT_TRANSLATE_NOOP("QObject", "Green Rmp")}},
    {43, {QT_TRANSLATE_NOOP("QObject", "Blue Ramp"), QT_TRANSLATE_NOOP("QObject", "Blue Rmp")}},
    {44, {QT_TRANSLATE_NOOP("QObject", "Diagonal Grid"), QT_TRANSLATE_NOOP("QObject", "Diagonal Grid")}},
    {45, {QT_TRANSLATE_NOOP("QObject", "Scrolling Red Ramp"), QT_TRANSLATE_NOOP("QObject", "Scr R Rmp")}},
    {46, {QT_TRANSLATE_NOOP("QObject", "Scrolling Green Ramp"), QT_TRANSLATE_NOOP("QObject", "Scr G Rmp")}},
    {47, {QT_TRANSLATE_NOOP("QObject", "Scrolling Blue Ramp"), QT_TRANSLATE_NOOP("QObject", "Scr B Rmp")}},
    {48, {QT_TRANSLATE_NOOP("QObject", "Checkerboard"), QT_TRANSLATE_NOOP("QObject", "Chckrbrd")}},
    {49, {QT_TRANSLATE_NOOP("QObject", "Scrolling Checkerboard"), QT_TRANSLATE_NOOP("QObject", "Scr Chckrbrd")}},
    {50, {QT_TRANSLATE_NOOP("QObject", "Colour and LDM Mapping"), QT_TRANSLATE_NOOP("QObject", "Colour and LDM Mapping")}},
    {51, {QT_TRANSLATE_NOOP("QObject", "Raster Snake"), QT_TRANSLATE_NOOP("QObject", "Raster Snake")}},
    {52, {QT_TRANSLATE_NOOP("QObject", "Port Indices"), QT_TRANSLATE_NOOP("QObject", "Port Ind")}},
    {53, {QT_TRANSLATE_NOOP("QObject", "Black"), QT_TRANSLATE_NOOP("QObject", "Black")}},
};

namespace {

// Null tells the caller that the index names no source, as with the 255 of the key that marks no
// input.
char const* internalName(quint8 index)
{
    switch (index) {
    case 0:
        return QT_TRANSLATE_NOOP("QObject", "Internal");
    case 1:
        return QT_TRANSLATE_NOOP("QObject", "Ref In");
    case 2:
        return QT_TRANSLATE_NOOP("QObject", "Active Input");
    default:
        return nullptr;
    }
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a type is added. Internal, and a number cast from a stream that matches no enumerator, both end
// in the null at the bottom.
char const* typeName(VideoInputType type)
{
    switch (type) {
    case VideoInputType::Dvi:
        return QT_TRANSLATE_NOOP("QObject", "DVI");
    case VideoInputType::Sdi:
        return QT_TRANSLATE_NOOP("QObject", "SDI");
    case VideoInputType::Analog:
        return QT_TRANSLATE_NOOP("QObject", "Analog");
    case VideoInputType::DisplayPort:
        return QT_TRANSLATE_NOOP("QObject", "DisplayPort");
    case VideoInputType::ScreenCapture:
        return QT_TRANSLATE_NOOP("QObject", "Screen Capture");
    case VideoInputType::Hdmi:
        return QT_TRANSLATE_NOOP("QObject", "HDMI");
    case VideoInputType::Internal:
        break;
    }
    return nullptr;
}

char const* const unknownName = QT_TRANSLATE_NOOP("QObject", "Unknown");

} // namespace

QString videoInputUiString(VideoInputKey const& key, Platform platform)
{
    // Internal sources are named by index, other inputs by type; {Internal, 255} therefore reads
    // as the translated "Unknown".
    char const* const name =
        key.type == VideoInputType::Internal ? internalName(key.index) : typeName(key.type);
    QString text = QCoreApplication::translate("QObject", name ? name : unknownName);
    if (key.type == VideoInputType::Sdi && platform == Platform::W6) {
        text += QLatin1Char(' ');
        text += QChar(ushort('A' + key.index));
    }
    return text;
}

namespace {

QString buildDebugString(VideoInputKey const& key)
{
    if (key.type == VideoInputType::Internal) {
        // A named internal source returns here without a number. Index 3 goes on and gives
        // "Unknown 4".
        if (char const* const name = internalName(key.index))
            return QString::fromLatin1(name);
    }
    char const* const name = key.type == VideoInputType::Internal ? nullptr : typeName(key.type);
    // The sum is an int, so index 255 prints as 256 instead of wrapping to 0.
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(name ? name : unknownName)).arg(int(key.index) + 1);
}

// Comes to 7, which is right as long as the types are numbered from 0 without gaps and Hdmi stays
// the last.
constexpr int knownTypeCount = int(VideoInputType::Hdmi) + 1;

} // namespace

QString videoInputDebugString(VideoInputKey const& key)
{
    // Logs ask for these often: the texts of every known input are built
    // once, on first use (thread-safe static initialisation).
    static std::vector<QString> const texts = [] {
        std::vector<QString> all;
        all.reserve(knownTypeCount * 256);
        // Type outside and index inside must match the lookup below, type * 256 + index. SDI with
        // index 1 lands at 2 * 256 + 1 = 513 and reads "SDI 2".
        for (int type = 0; type < knownTypeCount; ++type) {
            // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end
            // the loop.
            for (int index = 0; index < 256; ++index)
                all.push_back(buildDebugString({VideoInputType(type), quint8(index)}));
        }
        return all;
    }();
    // A key read from a stream can hold any 32-bit type. Types from 7 up lie beyond the 1792
    // stored texts, so theirs are built on each call: type 7 with index 0 gives "Unknown 1".
    if (quint32(key.type) < quint32(knownTypeCount))
        return texts[std::size_t(key.type) * 256 + key.index];
    return buildDebugString(key);
}

QString hdrFormatToString(HdrFormat format)
{
    switch (format) {
    case HdrFormat::FromInput:
        return QCoreApplication::translate("QObject", "From Input");
    case HdrFormat::Sdr:
        return QCoreApplication::translate("QObject", "SDR");
    case HdrFormat::Pq:
        return QCoreApplication::translate("QObject", "PQ");
    case HdrFormat::Hlg:
        return QCoreApplication::translate("QObject", "HLG");
    }
    return QCoreApplication::translate("QObject", "Unknown");
}

bool isHdrFormat(HdrFormat format)
{
    // FromInput gives false: it names no signal format, so a caller that needs the real one has to
    // resolve it first.
    return format == HdrFormat::Pq || format == HdrFormat::Hlg;
}

QString toString(PhaseOffsetType type)
{
    switch (type) {
    case PhaseOffsetType::None:
        return QCoreApplication::translate("PhaseOffsetType", "None");
    case PhaseOffsetType::Angle:
        return QCoreApplication::translate("PhaseOffsetType", "Angle");
    case PhaseOffsetType::Fraction:
        return QCoreApplication::translate("PhaseOffsetType", "Fraction");
    case PhaseOffsetType::Absolute:
        return QCoreApplication::translate("PhaseOffsetType", "Absolute");
    }
    return QString();
}

int mapToStaticTestPattern(int pattern)
{
    // No result is itself a case, so mapping twice gives the same as mapping once. The numbers
    // handled here are not keys of testPatternNames, whose ids, such as 33, come back unchanged.
    switch (pattern) {
    case 11:
        return 10;
    case 13:
        return 12;
    case 15:
        return 14;
    case 18:
        return 17;
    case 21:
        return 8;
    case 23:
        return 22;
    case 27:
        return 26;
    default:
        return pattern;
    }
}

} // namespace VideoCommon
