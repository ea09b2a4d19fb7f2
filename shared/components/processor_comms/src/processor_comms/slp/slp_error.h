#pragma once

#include <QString>

// The error codes of the SLP programming interface and the one place where
// SLP failures are reported.
namespace SLP {

enum ApiError : int {
    LastCall = 1,
    Ok = 0,
    LanguageNotSupportedError = -1,
    ParseErrorCode = -2,
    InvalidRegistrationError = -3,
    ScopeNotSupportedError = -4,
    AuthenticationAbsentError = -6,
    AuthenticationFailedError = -7,
    InvalidUpdateError = -13,
    RefreshRejectedError = -15,
    NotImplemented = -17,
    BufferOverflow = -18,
    NetworkTimedOut = -19,
    NetworkInitFailed = -20,
    MemoryAllocFailed = -21,
    ParameterBad = -22,
    NetworkError = -23,
    InternalSystemError = -24,
    HandleInUse = -25,
    TypeError = -26,
};

// The symbolic name of a code ("SLP_NETWORK_ERROR"); empty for a code
// without one, the last-call code included.
char const* errorName(int code);

// The interface code for an error code received in a reply.
int apiErrorFromProtocol(int protocolError);

// "context: SLP_NAME", or "context: Unknown error N" for a code without a
// name; at most 255 bytes.
QString slpErrorText(char const* context, int code);

} // namespace SLP

// Prints slpErrorText to the warning channel and to standard error.
void printSLPError(char const* context, int error);
