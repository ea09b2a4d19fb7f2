#pragma once

#include "pipeline_tile.h"

#include <models/failover/failover_processor_status.h>

#include <halcyte_objects/failover/failover_role.h>

#include <QPixmap>

// The tile of the failover pair: this processor's role, whether each
// processor of the pair sees its video source, and whether this one is the
// active or the standby processor. Its switch turns failover on and off
// and is drawn blue while failover is on but this processor is not the
// active one. Owned by its platform configuration; GUI thread only.
class FailoverTile : public PipelineTile
{
    Q_OBJECT

public:
    explicit FailoverTile(PropertyWidgetList& list);
    ~FailoverTile() override;

    void onPropertyModelChange() override;
    void updatePropertyValue(int propertyId, QVariant const& value) override;
    using PipelineTile::getSwitchPixmap;
    QPixmap const& getSwitchPixmap() const override;
    void renderBody(QPainter& painter, QRectF const& body) const override;

    bool isOffline() const { return m_offline; }
    bool isFailoverEnabled() const { return m_enabled; }
    FailoverRole role() const { return m_role; }
    // The status of this processor: the backup's for a backup, else the
    // primary's.
    FailoverProcessorStatus ownStatus() const;
    bool isActiveProcessor() const { return ownStatus() == FailoverProcessorStatus::Active; }
    QPixmap const& blueSwitchPixmap() const { return m_blueSwitch; }

private:
    void renderSource(QPainter& painter, FailoverProcessorStatus video, QPointF const& centre) const;

    bool m_offline = false;
    bool m_enabled = false;
    FailoverRole m_role = FailoverRole::Primary;
    FailoverProcessorStatus m_primaryStatus = FailoverProcessorStatus::None;
    FailoverProcessorStatus m_primaryVideo = FailoverProcessorStatus::None;
    FailoverProcessorStatus m_backupStatus = FailoverProcessorStatus::None;
    FailoverProcessorStatus m_backupVideo = FailoverProcessorStatus::None;
    QPixmap m_sourcePresent;
    QPixmap m_sourceMissing;
    QPixmap m_blueSwitch;
};
