/*
 * Sends key presses to the string-code tool and checks the text, value, digit count, state and
 * signals that follow. The first test runs a table of key sequences, with a new tool for each row;
 * the others use the tool from SetUp and count signals through typing, clearing and changes of the
 * code length. Selection depends on the shared topology, whose strings answer to codes 1 to 45.
 */
#include "accelerated_association_tool_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

namespace AcceleratedAssociationToolTestCases {

namespace {

TEST_F(AcceleratedAssociationToolTest, TypedDigitsFormTheCode)
{
    // The fixture's codes start at 1, so 0 cannot be mistaken for an expected selection.
    constexpr unsigned int noCode = 0;
    struct Case {
        char const* name;
        unsigned int codeLength;
        std::string keys;
        char const* text;
        quint32 value;
        unsigned int digits;
        State state;
        // The code whose string was selected, once; noCode for none.
        unsigned int selectedCode;
    };
    // Digits fill from the left: "12" in four places is 1 * 1000 + 2 * 100 = 1200. 65578 is 65536
    // + 42, so cutting it to 16 bits would wrongly select code 42. ':' follows '9' in ASCII, so
    // type() passes it on as digit 10.
    Case const cases[] = {
        {"leading zeros", 4, "0042", "0042", 42, 4, State::Selected, 42},
        {"digits stand at their places", 4, "12", "1200", 1200, 2, State::Incomplete, noCode},
        {"backspace clears the last digit", 4, "12b", "1000", 1000, 1, State::Incomplete, noCode},
        {"backspace to nothing", 4, "1b", "0000", 0, 0, State::Empty, noCode},
        {"backspace on nothing", 4, "b", "0000", 0, 0, State::Empty, noCode},
        {"an unknown code", 4, "9999", "9999", 9999, 4, State::Unknown, noCode},
        {"the next digit starts afresh", 4, "99995", "5000", 5000, 1, State::Incomplete, noCode},
        {"digits after a selection are ignored", 4, "00427", "0042", 42, 4, State::Selected, 42},
        {"backspace after a selection", 4, "0042b3", "0043", 43, 4, State::Selected, 43},
        {"five places", 5, "00042", "00042", 42, 5, State::Selected, 42},
        {"above 16 bits names no string", 5, "65578", "65578", 65578, 5, State::Unknown, noCode},
        {"digits out of range are ignored", 4, ":", "0000", 0, 0, State::Empty, noCode},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        tool = std::make_unique<AcceleratedAssociationTool>(topology);
        tool->setCodeLength(c.codeLength);
        // The spy must follow the replacement of the tool, as it listens to that one object.
        QSignalSpy selected(tool.get(), &AcceleratedAssociationTool::stringSelected);
        type(c.keys);
        EXPECT_EQ(tool->codeText(), QString::fromLatin1(c.text));
        EXPECT_EQ(tool->value(), c.value);
        EXPECT_EQ(tool->digitCount(), c.digits);
        EXPECT_EQ(tool->state(), c.state);
        if (c.selectedCode == noCode) {
            EXPECT_EQ(selected.count(), 0);
        } else {
            // A selecting row with a backspace selects twice: "0042b3" gives 42 and then 43, so
            // only the last signal is compared.
            ASSERT_EQ(selected.count(), c.keys.find('b') == std::string::npos ? 1 : 2);
            EXPECT_EQ(selected.last().at(0).toUInt(), topology.getStringForCode(quint16(c.selectedCode)));
        }
    }
}

TEST_F(AcceleratedAssociationToolTest, SignalsOfTypingAndClearing)
{
    QSignalSpy code(tool.get(), &AcceleratedAssociationTool::codeChanged);
    QSignalSpy state(tool.get(), &AcceleratedAssociationTool::stateChanged);
    EXPECT_FALSE(tool->reset());
    EXPECT_EQ(code.count() + state.count(), 0) << "nothing to clear, nothing emitted";

    type("12");
    EXPECT_EQ(code.count(), 2);
    EXPECT_EQ(state.count(), 1) << "empty to incomplete once";
    EXPECT_TRUE(tool->reset());
    EXPECT_EQ(tool->codeText(), QStringLiteral("0000"));
    EXPECT_EQ(tool->state(), State::Empty);
    EXPECT_EQ(code.count(), 3);
    EXPECT_EQ(state.count(), 2);
    EXPECT_FALSE(tool->reset());
}

TEST_F(AcceleratedAssociationToolTest, CodeLengthFollowsTheTopology)
{
    QSignalSpy length(tool.get(), &AcceleratedAssociationTool::codeLengthChanged);
    QSignalSpy code(tool.get(), &AcceleratedAssociationTool::codeChanged);
    type("12");
    // Drops the two signals of typing "12", so that the later counts start at the length change.
    code.clear();

    // Only the signal is emitted, which shows that the tool listens to it. "1200" becomes "01200":
    // the value stays 1200 while the digit count goes from 2 to 3.
    emit topology.stringCodeLengthChanged(5);
    EXPECT_EQ(tool->codeText(), QStringLiteral("01200")) << "the new place is a typed leading zero";
    EXPECT_EQ(tool->digitCount(), 3u);
    EXPECT_EQ(tool->value(), 1200u);
    EXPECT_EQ(length.count(), 1);
    EXPECT_EQ(code.count(), 0);
    type("78");
    EXPECT_EQ(tool->value(), 1278u);

    tool->setCodeLength(5);
    EXPECT_EQ(length.count(), 1) << "the same length changes nothing";

    // Shortening discards the typed code instead of cutting it.
    tool->setCodeLength(3);
    EXPECT_EQ(tool->codeText(), QStringLiteral("000"));
    EXPECT_EQ(tool->digitCount(), 0u);
    EXPECT_EQ(tool->value(), 0u);
    EXPECT_EQ(tool->state(), State::Empty);
    EXPECT_EQ(length.count(), 2);
    EXPECT_EQ(code.count(), 3) << "two digits, then the clearing";

    // With nothing typed the longer code stays empty, so that the first
    // digit typed lands in the first place.
    tool->setCodeLength(4);
    EXPECT_EQ(tool->codeText(), QStringLiteral("0000"));
    EXPECT_EQ(tool->digitCount(), 0u);
    type("0042");
    EXPECT_EQ(tool->state(), State::Selected);
}

} // namespace

} // namespace AcceleratedAssociationToolTestCases
