#include "management_app.h"

// The application's own actions. They are made and named with the global
// actions; until then the application owns none.

void ManagementApp::createActions() {}

void ManagementApp::retranslateActions() {}
