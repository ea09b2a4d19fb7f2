/*
 * Maps SLP error codes between their forms: a code from a reply becomes an interface code, an
 * interface code becomes its symbolic name, and a name with its context becomes a line of text for
 * the log and standard error. The functions keep no state, and codes they do not know still give a
 * result.
 */
#include "slp_error.h"

#include "slp_messages.h"

#include <QtGlobal>

#include <cstdio>

namespace SLP {

// The result is a string literal, so it is never null and needs no freeing. The empty string is
// what tells slpErrorText to print the number instead.
char const* errorName(int code)
{
    switch (code) {
    case Ok: return "SLP_OK";
    case LanguageNotSupportedError: return "SLP_LANGUAGE_NOT_SUPPORTED";
    case ParseErrorCode: return "SLP_PARSE_ERROR";
    case InvalidRegistrationError: return "SLP_INVALID_REGISTRATION";
    case ScopeNotSupportedError: return "SLP_SCOPE_NOT_SUPPORTED";
    case AuthenticationAbsentError: return "SLP_AUTHENTICATION_ABSENT";
    case AuthenticationFailedError: return "SLP_AUTHENTICATION_FAILED";
    case InvalidUpdateError: return "SLP_INVALID_UPDATE";
    case RefreshRejectedError: return "SLP_REFRESH_REJECTED";
    case NotImplemented: return "SLP_NOT_IMPLEMENTED";
    case BufferOverflow: return "SLP_BUFFER_OVERFLOW";
    case NetworkTimedOut: return "SLP_NETWORK_TIMED_OUT";
    case NetworkInitFailed: return "SLP_NETWORK_INIT_FAILED";
    case MemoryAllocFailed: return "SLP_MEMORY_ALLOC_FAILED";
    case ParameterBad: return "SLP_PARAMETER_BAD";
    case NetworkError: return "SLP_NETWORK_ERROR";
    case InternalSystemError: return "SLP_INTERNAL_SYSTEM_ERROR";
    case HandleInUse: return "SLP_HANDLE_IN_USE";
    case TypeError: return "SLP_TYPE_ERROR";
    default: return "";
    }
}

// The code comes from another host, so any value can arrive; one not listed becomes
// InternalSystemError.
int apiErrorFromProtocol(int protocolError)
{
    switch (protocolError) {
    case NoError: return Ok;
    case LanguageNotSupported: return LanguageNotSupportedError;
    case ParseError: return ParseErrorCode;
    case InvalidRegistration: return InvalidRegistrationError;
    case ScopeNotSupported: return ScopeNotSupportedError;
    case AuthenticationAbsent: return AuthenticationAbsentError;
    case AuthenticationFailed: return AuthenticationFailedError;
    case InvalidUpdate: return InvalidUpdateError;
    case RefreshRejected: return RefreshRejectedError;
    case MessageNotSupported:
    case VersionNotSupported:
    case OptionNotUnderstood: return NotImplemented;
    default: return InternalSystemError;
    }
}

// snprintf cuts a long context to fit the buffer, and the name or number at the end is lost first.
// Code 1 (LastCall) has no name, so context "find" gives "find: Unknown error 1".
QString slpErrorText(char const* context, int code)
{
    char buffer[256];
    char const* name = errorName(code);
    if (*name)
        std::snprintf(buffer, sizeof buffer, "%s: %s", context, name);
    else
        std::snprintf(buffer, sizeof buffer, "%s: Unknown error %d", context, code);
    return QString::fromLatin1(buffer);
}

} // namespace SLP

void printSLPError(char const* context, int error)
{
    QByteArray const text = SLP::slpErrorText(context, error).toLatin1();
    // The text goes in as an argument, not as the format, so a percent sign in the context is
    // printed as it stands.
    qWarning("%s", text.constData());
    std::fprintf(stderr, "%s\n", text.constData());
    std::fflush(stderr);
}
