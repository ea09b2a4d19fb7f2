#pragma once

class QAction;

// The process-wide failover actions, kept with the others of HalcyteActions
// (null until their owner has made them, null again when they go). GUI
// thread only.
namespace HalcyteActions {

// Owned by the failover property model: asks the processor pair to swap the
// active processor.
extern QAction* requestFailover;
// Owned by the property widget list, which opens the failover editor with
// it; offered by the failover notifications.
extern QAction* showFailoverProperties;

} // namespace HalcyteActions
