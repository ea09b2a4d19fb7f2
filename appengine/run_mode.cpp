/*
 * Keeps the mode in one file-local variable, stored exactly as given.
 */
#include "run_mode.h"

namespace RunMode {

namespace {

unsigned int g_mode = Offline;

} // namespace

unsigned int current()
{
    return g_mode;
}

void set(unsigned int mode)
{
    g_mode = mode;
}

} // namespace RunMode
