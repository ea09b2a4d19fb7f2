/*
 * Checks that an SLP interface code becomes a text with the caller's context in front, cut to a
 * fixed length, and that the error codes carried in replies map to interface codes.
 */
#include <processor_comms/slp/slp_error.h>
#include <processor_comms/slp/slp_messages.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

TEST(SlpError, TextsNameEveryInterfaceCode)
{
    // Codes without a name, such as -5, -27 and the positive 1, must still give a text that shows
    // the number.
    struct Case
    {
        int code;
        char const* text;
    } const cases[] = {
        {0, "ctx: SLP_OK"},
        {-1, "ctx: SLP_LANGUAGE_NOT_SUPPORTED"},
        {-4, "ctx: SLP_SCOPE_NOT_SUPPORTED"},
        {-5, "ctx: Unknown error -5"},
        {-13, "ctx: SLP_INVALID_UPDATE"},
        {-19, "ctx: SLP_NETWORK_TIMED_OUT"},
        {-23, "ctx: SLP_NETWORK_ERROR"},
        {-26, "ctx: SLP_TYPE_ERROR"},
        {-27, "ctx: Unknown error -27"},
        {1, "ctx: Unknown error 1"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(SLP::slpErrorText("ctx", c.code), QLatin1String(c.text));
    }
    // The text fits the reporting buffer, whatever the context.
    EXPECT_EQ(SLP::slpErrorText(std::string(400, 'c').c_str(), -23).size(), 255);
}

TEST(SlpError, ReplyCodesMapToInterfaceCodes)
{
    EXPECT_EQ(SLP::apiErrorFromProtocol(SLP::NoError), SLP::Ok);
    EXPECT_EQ(SLP::apiErrorFromProtocol(SLP::InvalidRegistration), SLP::InvalidRegistrationError);
    EXPECT_EQ(SLP::apiErrorFromProtocol(SLP::ScopeNotSupported), SLP::ScopeNotSupportedError);
    // The names part ways from here: MessageNotSupported reads as NotImplemented and DaBusyNow as
    // InternalSystemError, so the mapping cannot be replaced by a change of sign.
    EXPECT_EQ(SLP::apiErrorFromProtocol(SLP::MessageNotSupported), SLP::NotImplemented);
    EXPECT_EQ(SLP::apiErrorFromProtocol(SLP::DaBusyNow), SLP::InternalSystemError);
}

} // namespace
