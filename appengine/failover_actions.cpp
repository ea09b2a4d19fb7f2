/*
 * Defines the shared action pointers, null from static initialisation on.
 */
#include "failover_actions.h"

namespace HalcyteActions {

QAction* requestFailover = nullptr;
QAction* showFailoverProperties = nullptr;

} // namespace HalcyteActions
