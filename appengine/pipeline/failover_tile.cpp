/*
 * Draws the failover state of a processor pair and keeps the tile's switch in step with it. Values
 * come from the property model, either one by one through updatePropertyValue or as a full set
 * when onPropertyModelChange runs, and are kept in members. A member that really changes requests
 * a repaint, and renderBody and getSwitchPixmap then work from the members alone, without asking
 * the model.
 */
#include "failover_tile.h"

#include <platform_configurations/property_id.h>
#include <widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QFontMetricsF>
#include <QPainter>

namespace FailoverTileProperties {

// These numbers are used both to ask the model for a value and to recognise one that arrives, so
// they must agree with the model's numbering. They are not contiguous, which is why
// onPropertyModelChange lists them one by one.
constexpr int Offline = 0;
constexpr int Enabled = 1;
constexpr int Role = 2;
constexpr int PrimaryStatus = 10;
constexpr int PrimaryVideo = 12;
constexpr int BackupStatus = 14;
constexpr int BackupVideo = 16;

// The enumerator the variant holds, else its number; 0 when it holds none.
template <typename T>
T failoverEnumFrom(QVariant const& value)
{
    // The exact type is tried first; anything else goes through a number, so a variant holding 1
    // becomes the enumerator with value 1, and an invalid variant becomes the one with value 0.
    if (value.userType() == qMetaTypeId<T>())
        return value.value<T>();
    bool ok = false;
    unsigned int const number = value.toUInt(&ok);
    return T(ok ? number : 0u);
}

// The result drives the repaint: storing an equal value returns false, so repeated notices with
// the same value cost no drawing.
template <typename T>
bool storeChanged(T& stored, T value)
{
    if (stored == value)
        return false;
    stored = value;
    return true;
}

// A processor with this status takes part in the pair.
bool takesPart(FailoverProcessorStatus status)
{
    return status == FailoverProcessorStatus::Standby || status == FailoverProcessorStatus::Active;
}

} // namespace FailoverTileProperties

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
    using namespace FailoverTileProperties;
    QAction* const before = controlAction();
    AbstractPropertyModel const* const model = propertyModel();
    if (model) {
        // The values are read before the action is chosen because the choice depends on m_offline.
        // Each call may request its own repaint.
        for (int property : {Offline, Enabled, Role, PrimaryStatus, PrimaryVideo, BackupStatus, BackupVideo})
            updatePropertyValue(property, model->value(property));
        setControlAction(m_offline ? nullptr : model->action(0));
    } else {
        // Without a model only the action is dropped; the stored values stay as last received.
        setControlAction(nullptr);
    }
    // With or without a switch the body has another height.
    if (controlAction() != before)
        emit repaintRequested();
}

void FailoverTile::updatePropertyValue(int propertyId, QVariant const& value)
{
    using namespace FailoverTileProperties;
    bool changed = false;
    switch (propertyId) {
    case Offline:
        changed = storeChanged(m_offline, value.toBool());
        break;
    case Enabled:
        changed = storeChanged(m_enabled, value.toBool());
        break;
    case Role:
        changed = storeChanged(m_role, failoverEnumFrom<FailoverRole>(value));
        break;
    case PrimaryStatus:
        changed = storeChanged(m_primaryStatus, failoverEnumFrom<FailoverProcessorStatus>(value));
        break;
    case PrimaryVideo:
        changed = storeChanged(m_primaryVideo, failoverEnumFrom<FailoverProcessorStatus>(value));
        break;
    case BackupStatus:
        changed = storeChanged(m_backupStatus, failoverEnumFrom<FailoverProcessorStatus>(value));
        break;
    case BackupVideo:
        changed = storeChanged(m_backupVideo, failoverEnumFrom<FailoverProcessorStatus>(value));
        break;
    default:
        break;
    }
    if (changed)
        emit repaintRequested();
}

// Any role other than Backup counts as primary.
FailoverProcessorStatus FailoverTile::ownStatus() const
{
    return m_role == FailoverRole::Backup ? m_backupStatus : m_primaryStatus;
}

// Disabled gives the base picture for off, enabled and active the one for on. Enabled but not
// active, the standby case, is neither and gets the blue indicator.
QPixmap const& FailoverTile::getSwitchPixmap() const
{
    bool const active = isActiveProcessor();
    if (!m_enabled || active)
        return getSwitchPixmap(m_enabled && active);
    return m_blueSwitch;
}

void FailoverTile::renderBody(QPainter& painter, QRectF const& body) const
{
    using namespace FailoverTileProperties;
    // The pen is put back at the end, as the painter belongs to the caller and the branches set
    // different colours.
    QPen const pen = painter.pen();
    painter.setPen(HalcyteColours::white);
    if (m_offline) {
        renderOffline(painter, body);
    } else if (m_enabled) {
        double const line = QFontMetricsF(painter.font()).height();
        painter.drawText(QRectF(body.x(), body.y(), body.width(), line), Qt::AlignHCenter,
                         m_role == FailoverRole::Backup ? tr("Backup") : tr("Primary"));
        // One text line is reserved at the top for the role and one at the bottom for the state;
        // the sources are centred between them. With a body 100 high at y 0 and a line of 15, the
        // middle part starts at 15, is 70 high and has its centre at 50.
        double const top = body.y() + line;
        double const height = body.height() - 2 * line;
        double const middle = top + height / 2;
        // The primary sits at a quarter of the width and the backup at three quarters: 20 and 60
        // for a body 80 wide. A processor that does not take part leaves its half blank, and the
        // other one does not move.
        if (takesPart(m_primaryStatus))
            renderSource(painter, m_primaryVideo, QPointF(body.x() + body.width() * 0.25, middle));
        if (takesPart(m_backupStatus))
            renderSource(painter, m_backupVideo, QPointF(body.x() + body.width() * 0.75, middle));
        QRectF const footer(body.x(), body.y() + body.height() - line, body.width(), line);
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
    painter.setPen(pen);
}

void FailoverTile::renderSource(QPainter& painter, FailoverProcessorStatus video, QPointF const& centre) const
{
    QPixmap const& pixmap = video == FailoverProcessorStatus::Active ? m_sourcePresent : m_sourceMissing;
    // The pixmap's size is in device pixels while the painter works in logical ones: 48 pixels at
    // a ratio of 2 occupy 24, so drawing starts 12 left of and above the centre. Without the
    // division the picture would be off centre on scaled displays.
    QSize const size = (QSizeF(pixmap.size()) / pixmap.devicePixelRatioF()).toSize();
    Gorvik::drawPixmap(painter, centre.x() - size.width() / 2, centre.y() - size.height() / 2, pixmap);
}
