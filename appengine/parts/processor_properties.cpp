/*
 * Keeps one process-wide pointer that install sets and get returns; it does not own the object,
 * whose destructor clears it while still installed.
 */
#include "processor_properties.h"

namespace {

ProcessorProperties* g_instance = nullptr;

} // namespace

ProcessorProperties::ProcessorProperties(QObject* parent)
    : QObject(parent)
{
}

ProcessorProperties::~ProcessorProperties()
{
    if (g_instance == this)
        g_instance = nullptr;
}

ProcessorProperties* ProcessorProperties::get()
{
    return g_instance;
}

void ProcessorProperties::install(ProcessorProperties* properties)
{
    g_instance = properties;
}
