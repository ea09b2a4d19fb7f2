#pragma once

// Makes the device property model's root-node configuration dialog the one
// of this library; uninstall takes it away again.
void installRootNodeConfigurationDialog();
void uninstallRootNodeConfigurationDialog();
