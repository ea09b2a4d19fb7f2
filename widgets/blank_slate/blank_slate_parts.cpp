/*
 * Makes the shared slots on the first call to get.
 */
#include "blank_slate_parts.h"

BlankSlateParts& BlankSlateParts::get()
{
    static BlankSlateParts parts;
    return parts;
}
