#pragma once

#include <boost/outcome/result.hpp>

#include <QString>

#include <variant>

namespace HalcyteOperations {

// What an operation that can refuse returns: nothing on success, the
// translated message for the user on failure.
using Result = boost::outcome_v2::result<std::monostate, QString>;

} // namespace HalcyteOperations
