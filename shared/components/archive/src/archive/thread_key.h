#pragma once

#include <QtGlobal>

namespace Archive {

// The key under which the calling thread's edit context and edit arrays are
// kept: a number given to each thread on its first use, so that distinct
// threads never share a key (narrowing system thread ids could collide).
quint32 currentThreadKey();

} // namespace Archive
