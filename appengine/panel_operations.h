#pragma once

#include <appengine/topology/panel_parameter_writer.h>

#include <gorvik_core/bitvector_fwd.h>

#include <QByteArray>

#include <set>

// The writes to the processor's devices that the device and parameter
// models ask of the application object. They do not change the project: the
// remote client sends them to the connected processor, the offline editor
// does nothing. The models sit below the application object, so it installs
// itself here at launch and removes itself before it goes; until then there
// is none and the models send nothing. GUI thread only.
class PanelOperations : public PanelParameterWriter
{
public:
    ~PanelOperations() override;

    // Null until the application object installs itself; not owned.
    static PanelOperations* get();
    // Replaces the installed one (null removes it).
    static void install(PanelOperations* operations);

    virtual void resetPanels(std::set<NodeAddress> const& panels) = 0;
    // Sends the 1024-byte root-node configuration block to the root nodes.
    virtual void configureRootNodes(std::set<NodeAddress> const& rootNodes, QByteArray const& configuration) = 0;
    // Asks a device for one parameter; whether the request went out.
    virtual bool requestPanelParameter(NodeAddress const& panel, PID const& pid, bool persistent) = 0;
    // Asks the user to confirm a firmware reload of the panels (array 6) and
    // starts it; false when declined or nothing was reloaded.
    virtual bool reloadPanelFirmware(bitvector panelIds) = 0;
};
