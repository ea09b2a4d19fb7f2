#pragma once

#include <boost/outcome/result.hpp>

#include <QString>

#include <variant>

namespace HalcyteOperations {

// What an operation that can refuse returns: nothing on success, the
// translated message for the user on failure. The message is read with
// assume_error() once the result has tested false.
using Result = boost::outcome_v2::result<std::monostate, QString>;

} // namespace HalcyteOperations
