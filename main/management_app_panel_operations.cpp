#include "management_app.h"

// The base application is the offline editor's: no processor takes the
// writes, so each does nothing. The remote client's mode overrides them.

void ManagementApp::setPanelParameter(std::set<NodeAddress> const&, PID const&, QByteArray const&, bool) {}

void ManagementApp::setPanelParameters(ParameterWritesByPanel const&, bool) {}

void ManagementApp::resetPanels(std::set<NodeAddress> const&) {}

void ManagementApp::configureRootNodes(std::set<NodeAddress> const&, QByteArray const&) {}

void ManagementApp::configureRootNodes(bitvector const&) {}

bool ManagementApp::requestPanelParameter(NodeAddress const&, PID const&, bool)
{
    return false;
}
