/*
 * Keeps the one installed services pointer; install replaces it without deleting the previous one,
 * and passing null uninstalls it.
 */
#include "frame_file_services.h"

namespace FrameFileServicesInstance {

FrameFileServices* current = nullptr;

} // namespace FrameFileServicesInstance

FrameFileServices::~FrameFileServices() = default;

FrameFileServices* FrameFileServices::installed()
{
    return FrameFileServicesInstance::current;
}

void FrameFileServices::install(FrameFileServices* services)
{
    FrameFileServicesInstance::current = services;
}
