/*
 * Stores one replaceable request function and runs it on demand.
 */
#include "failover_request.h"

#include <utility>

namespace FailoverRequestState {

std::function<bool()>& installed()
{
    // Created on first use, so it exists whenever install or request runs.
    static std::function<bool()> request;
    return request;
}

} // namespace FailoverRequestState

void FailoverRequest::install(std::function<bool()> request)
{
    FailoverRequestState::installed() = std::move(request);
}

bool FailoverRequest::request()
{
    std::function<bool()> const& request = FailoverRequestState::installed();
    return request ? request() : false;
}
