/*
 * Checks the lookup from a parameter key (id and instance) to its text, the mapping between PWM
 * configuration registers and such keys, and the severity given to panel error ids. pidToStr
 * returns a text and a found flag, and its second argument chooses the translated display text or
 * the stored name. The register tests tie the first two together, since each register's key must
 * also resolve to a name carrying that register's number. Several checks sweep a whole id range,
 * so a stray match outside the listed ids fails too.
 */
#include <halcyte_objects/device_parameters/panel_error_severity.h>
#include <halcyte_objects/device_parameters/parameter_strings.h>
#include <halcyte_objects/panel_protocol/parameter_message_packet.h>

#include <marking_translator.h>
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using ToskelProtocol::ParameterMessagePacket;

TEST(ParameterStrings, TableHoldsEverySingleRowAndFamily)
{
    // The size is pinned, so adding or removing a row means changing the number in both checks.
    EXPECT_EQ(ParameterStrings::stringTable().size(), 1604u);
    // Built afresh, it is the same table.
    EXPECT_EQ(ParameterStrings::makeStringTable().size(), 1604u);
}

TEST(ParameterStrings, StoredNamesWithInstanceFallback)
{
    struct Case {
        PID pid;
        char const* stored;
        bool found;
    };
    // An instance without a row of its own falls back to the text of instance 0: fan 7 reads as
    // Fan A, and 41739/35 reads as Config Reg 1281 because its block ends at instance 34. The
    // fallback needs a known id, so 6/1 is still Invalid. An empty stored text, as for 1102,
    // counts as found.
    Case const cases[] = {
        {{1, 0}, "Capabilities", true},
        {{13, 1}, "Fan B Speed", true},
        {{13, 7}, "Fan A Speed", true},
        {{401, 3}, "SPF+ 2 Temperature", true},
        {{401, 5}, "Temperature", true},
        {{1109, 12}, "X2 Status", true},
        {{1109, 13}, "Output 1 Status", true},
        {{1102, 0}, "", true},
        {{2337, 0}, "Fan %1 has stopped ", true},
        {{2305, 4}, "Sensor %1 has reached alert temperature threshold", true},
        {{42241, 0}, "Network RX Error", true},
        {{41734, 0}, "Greyscale Override Enable", true},
        {{41734, 9}, "Greyscale Override Enable", true},
        {{41733, 0}, "Config Reg 1", true},
        {{41733, 6}, "Config Reg 7", true},
        {{41733, 255}, "Config Reg 256", true},
        {{41735, 0}, "Config Reg 257", true},
        {{41738, 255}, "Config Reg 1280", true},
        {{41739, 34}, "Config Reg 1315", true},
        {{41739, 35}, "Config Reg 1281", true},
        {{43586, 3}, "Voltage 4", true},
        {{403, 0}, "Module 1 Temperature", true},
        {{403, 31}, "Module 32 Temperature", true},
        {{403, 32}, "Module 1 Temperature", true},
        {{43591, 63}, "PWM Bar 64 Colour Data", true},
        {{712, 1}, "DoroVavuvid Green Enable", true},
        {{716, 2}, "DoroVavuvid Blue Dot Scaler", true},
        {{716, 3}, "DoroVavuvid Red Dot Scaler", true},
        {{41732, 3}, "Greyscale Override Fourth", true},
        {{720, 0}, "Clarivane Enable", true},
        {{722, 0}, "Spectral Boost", true},
        {{723, 2}, "Spectral Balance Blue", true},
        {{43590, 0}, "PWM Bar Count", true},
        {{0xFFFF, 0}, "Invalid", false},
        {{6, 0}, "Invalid", false},
        {{6, 1}, "Invalid", false},
        {{41740, 0}, "Invalid", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pid.id << "/" << c.pid.instance);
        auto const [text, found] = pidToStr(c.pid, false);
        EXPECT_EQ(text, QString::fromUtf8(c.stored));
        EXPECT_EQ(found, c.found);
        // Without a translator the display text is the stored name.
        EXPECT_EQ(pidToStr(c.pid, true).first, text);
    }
}

TEST(ParameterStrings, DisplayTextsTranslateInTheirContextAtEachCall)
{
    pidToStr(PID(1), false); // the table exists before the language changes
    struct Case {
        PID pid;
        char const* display;
        char const* stored;
    };
    // Composed names are translated piece by piece, and the pieces may belong to different
    // contexts: 712 takes its prefix from ParameterStrings and its colour part from QObject. An
    // empty text stays empty and gets no context mark.
    Case const cases[] = {
        {{1, 0}, "[ParameterStrings]Capabilities", "Capabilities"},
        {{2080, 0}, "[ParameterStrings]Module %1 is missing", "Module %1 is missing"},
        {{43586, 1}, "[ParameterStrings]Voltage 2", "Voltage 2"},
        {{712, 0}, "[ParameterStrings]DoroVavuvid [QObject]Red Enable", "DoroVavuvid Red Enable"},
        {{41735, 1}, "[QObject]Config Reg 258", "Config Reg 258"},
        {{721, 0}, "[QObject]Spectral Preference", "Spectral Preference"},
        {{723, 0}, "[QObject]Spectral Balance [QObject]Red", "Spectral Balance Red"},
        {{1104, 0}, "", ""},
    };
    // The translator is created after the table has been used, so marks in the display texts prove
    // that translation happens at lookup and is not frozen into the table. Stored names must stay
    // unmarked while it is active.
    MarkingTranslator const translator;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(pidToStr(c.pid, true), std::make_pair(QString::fromUtf8(c.display), true));
        EXPECT_EQ(pidToStr(c.pid, false), std::make_pair(QString::fromUtf8(c.stored), true));
    }
    EXPECT_EQ(pidToStr(PID(6), true), std::make_pair(QStringLiteral("Invalid"), false));
}

TEST(ParameterStrings, RegisterMappingBothWays)
{
    struct Case {
        quint32 reg;
        quint32 id;
        quint32 instance;
    };
    // Each block holds 256 registers, but the ids are not consecutive: 41734 is a different
    // parameter and is skipped. Register 1314 is 5 * 256 + 34, which lands in the sixth block,
    // 41739, at instance 34.
    Case const cases[] = {
        {0, 41733, 0},     {255, 41733, 255},  {256, 41735, 0},  {511, 41735, 255},
        {512, 41736, 0},   {767, 41736, 255},  {768, 41737, 0},  {1023, 41737, 255},
        {1024, 41738, 0},  {1279, 41738, 255}, {1280, 41739, 0}, {1314, 41739, 34},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.reg);
        EXPECT_EQ(ParameterMessagePacket::getPwmConfigRegisterPid(c.reg), c.id);
        EXPECT_EQ(ParameterMessagePacket::getPwmConfigRegisterPidInstance(c.reg), c.instance);
        EXPECT_EQ(ParameterMessagePacket::getPwmConfigRegisterInstance(c.id, c.instance), c.reg);
    }
    // Every register has its own key, named after it, and maps back.
    std::set<PID> keys;
    for (quint32 reg = 0; reg < ParameterMessagePacket::pwmConfigRegisterCount; ++reg) {
        quint32 const id = ParameterMessagePacket::getPwmConfigRegisterPid(reg);
        quint32 const instance = ParameterMessagePacket::getPwmConfigRegisterPidInstance(reg);
        ASSERT_TRUE(ParameterMessagePacket::isPwmConfigRegisterPid(id)) << reg;
        ASSERT_EQ(ParameterMessagePacket::getPwmConfigRegisterInstance(id, instance), reg);
        PID const key{quint16(id), quint16(instance)};
        keys.insert(key);
        ASSERT_EQ(pidToStr(key, false).first, QStringLiteral("Config Reg %1").arg(reg + 1));
    }
    EXPECT_EQ(keys.size(), 1315u);

    std::set<quint32> blocks;
    // The counter is wider than 16 bits on purpose: a quint16 could never exceed 0xFFFF, and the
    // loop would not end.
    for (quint32 id = 0; id <= 0xFFFF; ++id) {
        if (ParameterMessagePacket::isPwmConfigRegisterPid(id))
            blocks.insert(id);
    }
    EXPECT_EQ(blocks, (std::set<quint32>{41733, 41735, 41736, 41737, 41738, 41739}));
}

TEST(ParameterStrings, PanelErrorSeverityOfEveryId)
{
    std::set<unsigned int> const errors{2081, 2084, 2112, 2303, 2306, 2307, 2309, 2310,
                                        2311, 2313, 2314, 2338, 2368, 2370, 2371};
    std::set<unsigned int> const warnings{2080, 2082, 2083, 2113, 2305, 2308, 2312, 2336, 2337};
    // The sweep runs past 16 bits so that an id cut down to its low half would be noticed: 67617
    // is 65536 + 2081 and must give None, although 2081 is an error.
    for (unsigned int id = 0; id <= 0x1FFFF; ++id) {
        SeverityLevel expected = SeverityLevel::None;
        if (errors.count(id))
            expected = SeverityLevel::Error;
        else if (warnings.count(id))
            expected = SeverityLevel::Warning;
        else if (id == 2369)
            expected = SeverityLevel::Information;
        ASSERT_EQ(Halcyte::getErrorSeverity(id), expected) << id;
    }
    // Reported as errors elsewhere, but without a row of their own.
    EXPECT_EQ(Halcyte::getErrorSeverity(2049u), SeverityLevel::None);
    EXPECT_EQ(Halcyte::getErrorSeverity(2050u), SeverityLevel::None);
    EXPECT_EQ(Halcyte::getErrorSeverity(2064u), SeverityLevel::None);
}

} // namespace
