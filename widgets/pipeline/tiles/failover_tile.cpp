/*
 * Draws one processor's view of a failover pair: its role on top, a picture for each processor's
 * video in the middle and its state at the bottom. Property values are stored by
 * updatePropertyValue, and a repaint follows only when one of them changes. The offline flag
 * outranks the enabled flag, both in what renderBody draws and in whether onPropertyModelChange
 * offers the failover action. Primary and backup each have two statuses, one that decides whether
 * a picture appears and one that decides which picture it is.
 */
#include "failover_tile.h"

#include <models/failover/failover_property_model.h>
#include <models/platform/property_id.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QFontMetricsF>
#include <QPainter>

namespace FailoverTileStates {

// A processor with this status takes part in the pair.
bool takesPart(FailoverProcessorStatus status)
{
    // For any other status renderBody leaves that processor's half empty, whatever its video
    // status says.
    return status == FailoverProcessorStatus::Standby || status == FailoverProcessorStatus::Active;
}

} // namespace FailoverTileStates

FailoverTile::FailoverTile(PropertyWidgetList& list)
    : PipelineTile(list)
{
    m_sourcePresent.load(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/tiles/failover_source_ok.png")));
    m_sourceMissing.load(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/tiles/failover_source_missing.png")));
    m_blueSwitch.load(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/style/tile_indicator_blue.png")));
    setPropertyId(PropertyId::Failover);
    setObjectName(QStringLiteral("failoverTile"));
}

FailoverTile::~FailoverTile() = default;

void FailoverTile::onPropertyModelChange()
{
    using Model = FailoverPropertyModel;
    // Remembered for the comparison at the end: the updates below ask for a repaint only when a
    // stored value changes, which need not be so when the action comes or goes.
    QAction* const before = controlAction();
    AbstractPropertyModel const* const model = propertyModel();
    if (model) {
        // This has to run before the action is chosen, since the choice reads the m_offline value
        // stored here.
        for (int property : {Model::OfflineProperty, Model::EnabledProperty, Model::RoleProperty,
                             Model::PrimaryStatusProperty, Model::PrimaryVideoStatusProperty,
                             Model::BackupStatusProperty, Model::BackupVideoStatusProperty})
            updatePropertyValue(property, model->value(property));
        setControlAction(m_offline ? nullptr : model->action(Model::RequestFailoverAction));
    } else {
        // The stored states are left as they were; only the action goes.
        setControlAction(nullptr);
    }
    // With or without a switch the body has another height.
    if (controlAction() != before)
        emit repaintRequested();
}

void FailoverTile::updatePropertyValue(int propertyId, QVariant const& value)
{
    using Model = FailoverPropertyModel;
    bool changed = false;
    switch (propertyId) {
    case Model::OfflineProperty:
        changed = storeIfChanged(m_offline, value.toBool());
        break;
    case Model::EnabledProperty:
        changed = storeIfChanged(m_enabled, value.toBool());
        break;
    case Model::RoleProperty:
        changed = storeIfChanged(m_role, enumFrom<FailoverRole>(value));
        break;
    case Model::PrimaryStatusProperty:
        changed = storeIfChanged(m_primaryStatus, enumFrom<FailoverProcessorStatus>(value));
        break;
    case Model::PrimaryVideoStatusProperty:
        changed = storeIfChanged(m_primaryVideo, enumFrom<FailoverProcessorStatus>(value));
        break;
    case Model::BackupStatusProperty:
        changed = storeIfChanged(m_backupStatus, enumFrom<FailoverProcessorStatus>(value));
        break;
    case Model::BackupVideoStatusProperty:
        changed = storeIfChanged(m_backupVideo, enumFrom<FailoverProcessorStatus>(value));
        break;
    default:
        break;
    }
    if (changed)
        emit repaintRequested();
}

FailoverProcessorStatus FailoverTile::ownStatus() const
{
    // Every role other than Backup is read as primary, the same split renderBody uses for the role
    // text.
    return m_role == FailoverRole::Backup ? m_backupStatus : m_primaryStatus;
}

QPixmap const& FailoverTile::getSwitchPixmap() const
{
    // Three outcomes: disabled gives the base picture for off, enabled and active gives the one
    // for on, and enabled but not active gives the blue one. The argument below is true only in
    // the second case.
    bool const active = isActiveProcessor();
    if (!m_enabled || active)
        return getSwitchPixmap(m_enabled && active);
    return m_blueSwitch;
}

void FailoverTile::renderBody(QPainter& painter, QRectF const& body) const
{
    using namespace FailoverTileStates;
    QPen const pen = painter.pen();
    painter.setPen(HalcyteColours::white);
    if (m_offline) {
        renderOffline(painter, body);
    } else if (m_enabled) {
        double const line = QFontMetricsF(painter.font()).height();
        painter.drawText(QRectF(body.x(), body.y(), body.width(), line), Qt::AlignHCenter,
                         m_role == FailoverRole::Backup ? tr("Backup") : tr("Primary"));
        double const top = body.y() + line;
        // One text line is taken off at the top for the role and one at the bottom for the state.
        // With a body 60 high and lines of 14, the pictures get 32 and are centred 30 below the
        // body's top.
        double const height = body.height() - 2 * line;
        double const middle = top + height / 2;
        // The primary is always on the left quarter and the backup on the right, whichever of them
        // this processor is, so the picture does not swap sides with the role.
        if (takesPart(m_primaryStatus))
            renderSource(painter, m_primaryVideo, QPointF(body.x() + body.width() * 0.25, middle));
        if (takesPart(m_backupStatus))
            renderSource(painter, m_backupVideo, QPointF(body.x() + body.width() * 0.75, middle));
        QRectF const footer(body.x(), body.y() + body.height() - line, body.width(), line);
        // Anything but active reads as standby here, matching the blue switch of getSwitchPixmap.
        if (isActiveProcessor()) {
            painter.setPen(HalcyteColours::white);
            painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter, tr("Active"));
        } else {
            painter.setPen(HalcyteColours::lightBlue);
            painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter, tr("Standby"));
        }
    } else {
        painter.setPen(HalcyteColours::lightestGrey);
        painter.drawText(body, Qt::AlignHCenter | Qt::AlignBottom | Qt::AlignVCenter, tr("Disabled"));
    }
    // Puts back the caller's pen for all three branches, including the offline one, as white was
    // set before the branching.
    painter.setPen(pen);
}

void FailoverTile::renderSource(QPainter& painter, FailoverProcessorStatus video, QPointF const& centre) const
{
    // Only an active video status counts as a present source; every other value shows the missing
    // picture.
    QPixmap const& pixmap = video == FailoverProcessorStatus::Active ? m_sourcePresent : m_sourceMissing;
    // Rounded to whole logical units, and the halves below are integer divisions: a picture 25
    // wide starts 12 to the left of the centre.
    QSize const size = (QSizeF(pixmap.size()) / pixmap.devicePixelRatioF()).toSize();
    Gorvik::drawPixmap(painter, centre.x() - size.width() / 2, centre.y() - size.height() / 2, pixmap);
}
