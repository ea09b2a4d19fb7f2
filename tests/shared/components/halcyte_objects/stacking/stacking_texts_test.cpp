/*
 * Pins down the texts, flag lists and stream bytes of the stacking enumerations. Tables of raw
 * numbers are cast to the enumerations and compared with the exact text, so values without a name
 * are covered along with the named ones. The error flags are checked one at a time, then as a
 * combined set, then inside a QVariant, and lastly as bytes written and read through the stream
 * helpers.
 */
#include <halcyte_objects/stacking/stack_group.h>
#include <halcyte_objects/stacking/stacking_error.h>
#include <halcyte_objects/stacking/stacking_mode.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(StackingTexts, ModesAndGroups)
{
    struct ModeCase {
        quint8 value;
        char const* text;
    };
    ModeCase const modes[] = {{0, "Disabled"}, {1, "Member"}, {2, "Leader"}, {3, "???"}, {255, "???"}};
    for (ModeCase const& c : modes) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toString(StackingMode(c.value)), QLatin1String(c.text));
    }

    struct GroupCase {
        quint8 value;
        char const* text;
    };
    // Unlike the modes, a group without a name gives an empty text, as the rows for 9 and 255
    // show.
    GroupCase const groups[] = {
        {0, "Blackout"},     {1, "Freeze"},          {2, "Curves"},        {3, "Test Pattern"},
        {4, "Colour Replace"}, {5, "Colour Correction"}, {6, "Global Colour"}, {7, "Input"},
        {8, "Camera"},       {9, ""},                {255, ""},
    };
    for (GroupCase const& c : groups) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toString(StackGroup(c.value)), QLatin1String(c.text));
    }
}

TEST(StackingTexts, EachErrorFlagHasItsNotificationAndPanelText)
{
    struct Case {
        StackingError error;
        int value;
        char const* notification;
        char const* panel;
    };
    Case const cases[] = {
        {StackingError::MalformedPackets, 1, "Member receiving malformed stacking data packets",
         "Malformed packet received by member"},
        {StackingError::ProtocolMismatch, 2, "Leader and member have different stacking protocol",
         "Leader and member have different protocol"},
        {StackingError::PlatformMismatch, 4, "Stacking leader and member have incompatible platform type",
         "Leader and member have incompatible platform"},
        {StackingError::MultipleLeaders, 8, "Multiple Leaders detected", "Multiple Leaders detected"},
    };
    // The sizes must match before the loop runs, because it indexes allStackingErrors() by the
    // position in this table. A new error flag therefore needs a row here, in the same position.
    ASSERT_EQ(allStackingErrors().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Case const& c = cases[i];
        SCOPED_TRACE(c.value);
        EXPECT_EQ(allStackingErrors()[i], c.error);
        EXPECT_EQ(int(c.error), c.value);
        EXPECT_EQ(stackingErrorNotificationText(c.error), QLatin1String(c.notification));
        EXPECT_EQ(stackingErrorPanelText(c.error), QLatin1String(c.panel));
    }
    // The text functions take one single flag. 16 is no listed flag, and 3 is flags 1 and 2
    // together, so neither has a text.
    EXPECT_TRUE(stackingErrorNotificationText(StackingError(16)).isEmpty());
    EXPECT_TRUE(stackingErrorPanelText(StackingError(3)).isEmpty());
}

TEST(StackingTexts, SetFlagsAreListedInOrderAndUnknownBitsLeftOut)
{
    struct Case {
        qint32 raw;
        std::vector<StackingError> listed;
        char const* panelLines;
    };
    // The last row sets bits 2, 8, 16 and the sign bit. Only 2 and 8 are listed flags, so two
    // lines come out, lower flag first and with no line break at the end.
    Case const cases[] = {
        {0, {}, ""},
        {15,
         {StackingError::MalformedPackets, StackingError::ProtocolMismatch, StackingError::PlatformMismatch,
          StackingError::MultipleLeaders},
         "Malformed packet received by member\nLeader and member have different protocol\n"
         "Leader and member have incompatible platform\nMultiple Leaders detected"},
        {8 | 2 | 16 | qint32(0x80000000), {StackingError::ProtocolMismatch, StackingError::MultipleLeaders},
         "Leader and member have different protocol\nMultiple Leaders detected"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.raw);
        // QFlag takes the integer as it is, so bits that belong to no flag reach the functions
        // under test.
        StackingErrors const errors(QFlag(c.raw));
        EXPECT_EQ(stackingErrorList(errors), c.listed);
        EXPECT_EQ(stackingErrorPanelLines(errors), QLatin1String(c.panelLines));
    }
}

TEST(StackingTexts, ErrorFlagsTravelInVariantsUnderTheirRegisteredName)
{
    int const id = QMetaType::type("StackingErrorFlags");
    ASSERT_NE(id, int(QMetaType::UnknownType));
    // The lookup by name and the lookup by type must reach the same id.
    EXPECT_EQ(id, qMetaTypeId<StackingErrors>());
    StackingErrors const errors = StackingError::ProtocolMismatch | StackingError::MultipleLeaders;
    EXPECT_EQ(QVariant::fromValue(errors).value<StackingErrors>(), errors);
}

TEST(StackingTexts, GroupIsOneByteAndErrorsASigned32BitInteger)
{
    EXPECT_EQ(bytesWritten(502, [](OutStream& out) { out << StackGroup::Camera; }), hexBytes("08"));
    EXPECT_EQ(bytesWritten(502, [](OutStream& out) { out << StackingErrors(QFlag(-1)); }), hexBytes("ffffffff"));
    EXPECT_EQ(bytesWritten(502, [](OutStream& out) { out << StackingMode::Leader; }), hexBytes("02"));

    StackGroup group = StackGroup::Blackout;
    StackingErrors errors;
    // The first byte, c8, is group 200, which has no name but is kept as read. The next four
    // bytes, 0000000f, are the errors with the highest byte first, giving 15.
    EXPECT_EQ(readFrom(hexBytes("c8" "0000000f"), 502, [&](InStream& in) { in >> group >> errors; }), 0);
    EXPECT_EQ(quint8(group), 0xc8);
    EXPECT_EQ(int(errors), 15);
    // Three bytes are one short of the four that the errors take.
    EXPECT_THROW(readFrom(hexBytes("000000"), 502, [&](InStream& in) { in >> errors; }), std::runtime_error);
}

} // namespace
