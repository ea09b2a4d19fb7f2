#pragma once

#include <gorvik_core/progress_handler.h>

#include <cstdint>

// The handler through which the remote client reports its project and
// firmware transfers; the transfer page reads the direction.
class FileTransferProgressHandler : public ProgressHandler
{
public:
    using ProgressHandler::ProgressHandler;

    std::uint32_t direction = 0;
};
