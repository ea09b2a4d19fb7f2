#pragma once

#include "panel_string_item.h"

#include <QList>
#include <QtGlobal>

// One discovered string: the unbranched run of panels that share a string
// id, from the output outwards, with the interface its first panel hangs on.
// A plain copyable value made by the panel topology; no signals, never stored.
class PanelString
{
public:
    PanelString() = default;
    explicit PanelString(unsigned int id);

    unsigned int id() const { return m_id; }
    // 0xFFFFFFFF while the string has no panel.
    unsigned int output() const { return m_output; }
    quint8 port() const { return m_port; }
    bool viaBackup() const { return m_viaBackup; }
    void setInterface(unsigned int output, quint8 port, bool viaBackup);

    // The type of every supported panel; the unset key while there is none
    // or once two supported panels differed in type.
    FixTemplateKey const& key() const { return m_key; }
    // Panel ids of the supported root nodes, in cable order.
    QList<unsigned int> const& rootNodes() const { return m_rootNodes; }
    // Every panel, supported or not, in cable order.
    QList<PanelStringItem> const& panels() const { return m_panels; }
    unsigned int supportedCount() const { return m_supportedCount; }

    void addPanel(PanelStringItem const& item);

    // Whether every supported panel sits at a canvas fixture of its own type,
    // checked against the current database now (not against the fixture ids
    // the items recorded). True for a string without supported panels.
    bool isAssociated() const;

private:
    unsigned int m_id = 0xFFFFFFFF;
    unsigned int m_output = 0xFFFFFFFF;
    quint8 m_port = 0;
    bool m_viaBackup = false;
    FixTemplateKey m_key;
    QList<unsigned int> m_rootNodes;
    QList<PanelStringItem> m_panels;
    unsigned int m_supportedCount = 0;
};
