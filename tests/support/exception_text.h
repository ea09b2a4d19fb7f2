#pragma once

#include <exception>
#include <string>

// The text of the exception that call() throws, or "(no exception)".
template <typename F>
std::string errorOf(F&& call)
{
    try {
        call();
    } catch (std::exception const& e) {
        return e.what();
    }
    return "(no exception)";
}
