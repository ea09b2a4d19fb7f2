/*
 * Turns the live control properties into LEDs, a stacking row and a member count. Values arrive
 * through updatePropertyValue, singly or in a batch from onPropertyModelChange, and are kept in
 * members that the getters map to pixmaps and text at paint time. The IP LED also depends on time:
 * getIpLed compares the clock with the last message's stamp, and the single-shot timer only asks
 * for the repaint that lets the LED fall back. The timer's interval and the comparison therefore
 * share MessageWindow and have to stay in step.
 */
#include "control_tile.h"

#include <models/live_control/live_control_profile_property_model.h>
#include <models/stages/stacking_meta_types.h>
#include <models/platform/property_id.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>
#include <os/time.h>

#include <QFontMetricsF>
#include <QLine>
#include <QPainter>

#include <cmath>
#include <utility>

namespace ControlTileDrawing {

QSizeF logicalSize(QPixmap const& pixmap)
{
    // Layout works in logical units: a pixmap 20 pixels wide with a device pixel ratio of 2 counts
    // as 10.
    return QSizeF(pixmap.size()) / pixmap.devicePixelRatioF();
}

} // namespace ControlTileDrawing

ControlTile::ControlTile(PropertyWidgetList& list)
    : PipelineTile(list)
    , m_ledGreen(Gorvik::getDpiScaledPixmap(QStringLiteral(":/images/style/led_green.png"), 10))
    , m_ledOff(Gorvik::getDpiScaledPixmap(QStringLiteral(":/images/style/led_off.png"), 10))
    , m_ledRed(Gorvik::getDpiScaledPixmap(QStringLiteral(":/images/style/led_red.png"), 10))
    , m_ledWhite(Gorvik::getDpiScaledPixmap(QStringLiteral(":images/style/led_white.png"), 10))
    , m_stackingGreen(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/tiles/stacking_green_13x14.png")))
    , m_stackingGrey(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/tiles/stacking_grey_13x14.png")))
    , m_stackingRed(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/tiles/stacking_red_13x14.png")))
    , m_stackingWhite(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/tiles/stacking_white_13x14.png")))
    , m_clock(&Time::millisecsSinceBoot)
{
    m_messageTimer.setSingleShot(true);
    m_messageTimer.setInterval(MessageWindow);
    connect(&m_messageTimer, &QTimer::timeout, this, &ControlTile::repaintRequested);
    setPropertyId(PropertyId::LiveControlProfile);
    setObjectName(QStringLiteral("controlTile"));
}

ControlTile::~ControlTile() = default;

void ControlTile::setClock(Clock clock)
{
    // The clock is never left empty, because getIpLed calls it unchecked and calling an empty
    // std::function throws.
    m_clock = clock ? std::move(clock) : Clock(&Time::millisecsSinceBoot);
}

void ControlTile::onPropertyModelChange()
{
    using Model = LiveControlProfilePropertyModel;
    AbstractPropertyModel const* const model = propertyModel();
    // Without a model the last known values stay in place and no repaint is asked for here.
    if (!model)
        return;
    // Set before the loop, which always asks for a repaint since the universe and last-message
    // cases report a change whatever their value. A changed offline state is thus drawn without a
    // request of its own.
    m_offline = model->value(Model::OfflineProperty).toBool();
    // Passing the last-message property through here starts the timer even if no message has just
    // arrived. That does not light the LED, as getIpLed goes by the message's time stamp.
    for (int property : {Model::ProtocolProperty, Model::UniverseProperty, Model::InputIndicatorProperty,
                         Model::IpControlEnabledProperty, Model::LiveControlEnabledProperty,
                         Model::LastMessageValidProperty, Model::StackingModeProperty, Model::MemberConnectedProperty,
                         Model::StackCountProperty})
        updatePropertyValue(property, model->value(property));
}

void ControlTile::updatePropertyValue(int propertyId, QVariant const& value)
{
    using Model = LiveControlProfilePropertyModel;
    bool changed = false;
    switch (propertyId) {
    case Model::ProtocolProperty:
        changed = storeIfChanged(m_protocol, value.toUInt());
        break;
    case Model::StackCountProperty:
        changed = storeIfChanged(m_memberCount, value.toUInt());
        break;
    case Model::UniverseProperty:
        // The value is not stored, so there is nothing to compare it with and each announcement
        // leads to a repaint.
        changed = true;
        break;
    case Model::LiveControlEnabledProperty:
        changed = storeIfChanged(m_liveControlEnabled, value.toBool());
        break;
    case Model::InputIndicatorProperty:
        changed = storeIfChanged(m_liveInputPresent, value.toBool());
        break;
    case Model::IpControlEnabledProperty:
        changed = storeIfChanged(m_ipControlEnabled, value.toBool());
        break;
    case Model::MemberConnectedProperty:
        changed = storeIfChanged(m_hasLeader, value.toBool());
        break;
    case Model::LastMessageValidProperty:
        // Announced with every message: the LED lights again for a window.
        m_lastMessageValid = value.toBool();
        // Starting a running timer restarts it, so in a quick run of messages the timeout comes
        // only after the last one.
        m_messageTimer.start();
        // Set even if the validity is the same as before: a new message opens a new window, and
        // the LED may have gone back to its resting colour since.
        changed = true;
        break;
    case Model::StackingModeProperty:
        changed = storeIfChanged(m_stackingMode, enumFrom<StackingMode>(value));
        break;
    default:
        break;
    }
    if (changed)
        emit repaintRequested();
}

QPixmap const& ControlTile::ledPixmap(Led led) const
{
    switch (led) {
    case GreenLed:
        return m_ledGreen;
    case RedLed:
        return m_ledRed;
    case WhiteLed:
        return m_ledWhite;
    case OffLed:
        break;
    }
    // Shared by OffLed and by any value outside the enumeration, so that the returned reference
    // always has a pixmap behind it.
    return m_ledOff;
}

QPixmap const& ControlTile::getIpLed() const
{
    // For a message stamped 10000 the LED is lit up to 10499, a difference of 499, and rests from
    // 10500. A stamp of 10001 read at 10000 wraps to the largest 64-bit number and so fails the
    // test.
    qint64 const now = m_clock();
    qint64 const last = readProperty<qint64>(LiveControlProfilePropertyModel::LastMessageTimeProperty, 0);
    // Unsigned, so that a message stamped in the future counts as old.
    if (quint64(now) - quint64(last) <= quint64(MessageWindow - 1))
        return m_lastMessageValid ? m_ledGreen : m_ledRed;
    // Outside the window the validity of the last message no longer matters; white only says that
    // IP control is enabled.
    return m_ipControlEnabled ? m_ledWhite : m_ledOff;
}

QPixmap const& ControlTile::getLiveLed() const
{
    // Checked first, so that red means live control is enabled but has no input, not that it is
    // switched off.
    if (!m_liveControlEnabled)
        return m_ledOff;
    return m_liveInputPresent ? m_ledGreen : m_ledRed;
}

QPixmap const& ControlTile::getStackingPixmap() const
{
    // Only a member depends on a leader, so m_hasLeader is looked at in that mode alone, here and
    // in getStackingText.
    switch (m_stackingMode) {
    case StackingMode::Member:
        return m_hasLeader ? m_stackingGreen : m_stackingRed;
    case StackingMode::Leader:
        return m_stackingWhite;
    default:
        return m_stackingGrey;
    }
}

QString ControlTile::getStackingText() const
{
    if (m_stackingMode == StackingMode::Member)
        return m_hasLeader ? tr("Stacking") : tr("No Leader");
    return toString(m_stackingMode);
}

void ControlTile::renderBody(QPainter& painter, QRectF const& body) const
{
    using namespace ControlTileDrawing;
    if (m_offline) {
        renderOffline(painter, body);
        return;
    }
    // Kept by hand and put back at the end, as the rows below change the pen several times.
    QPen const pen = painter.pen();
    QFontMetricsF const metrics(painter.font());
    double const line = metrics.height();
    double const margin = Gorvik::dpiScaled(1);
    QString const ip = tr("IP");
    QString const live = tr("Live");
    double const ipWidth = metrics.horizontalAdvance(ip);
    double const liveWidth = metrics.horizontalAdvance(live);
    // The off LED stands in for the size of both LEDs, so the row does not shift when a colour
    // changes, provided all the LED pictures are equally large.
    QSizeF const led = logicalSize(m_ledOff);

    // Three margins: after each LED and between the IP text and the live LED. With a body 100
    // wide, margin 1, LEDs of 10 and texts of 12 and 22, the row is 57 wide and starts at 21.5;
    // the live LED follows at 45.5.
    double const x0 = body.x() + (body.width() - (3 * margin + 2 * led.width() + ipWidth + liveWidth)) / 2;
    // Centres the LED on the text line: a 10 high LED beside a 14 high line sits 2 lower than the
    // body's top.
    double const ledTop = body.y() + (line - led.height()) / 2;
    QPixmap const& ipLed = getIpLed();
    Gorvik::drawPixmap(painter, x0, ledTop, ipLed);
    painter.setPen(m_ipControlEnabled ? HalcyteColours::white : HalcyteColours::lightestGrey);
    painter.drawText(QRectF(x0 + logicalSize(ipLed).width() + margin, body.y(), ipWidth, line), Qt::AlignLeft, ip);
    double const x1 = x0 + led.width() + margin + ipWidth + margin;
    Gorvik::drawPixmap(painter, x1, ledTop, getLiveLed());
    painter.setPen(m_liveControlEnabled ? HalcyteColours::white : HalcyteColours::lightestGrey);
    painter.drawText(QRectF(x1 + led.width() + margin, body.y(), liveWidth, line), Qt::AlignLeft, live);

    painter.setPen(HalcyteColours::lightGrey);
    double const separator = body.y() + line + margin;
    int const lineY = int(std::floor(separator));
    painter.drawLine(QLine(int(std::floor(body.x() + Gorvik::dpiScaled(2))), lineY,
                           int(std::floor(body.x() + body.width() - Gorvik::dpiScaled(2))), lineY));

    QString const text = getStackingText();
    // Picture and text are chosen from the same mode and leader flag, so they agree within one
    // paint.
    QPixmap const& stacking = getStackingPixmap();
    double const textWidth = metrics.horizontalAdvance(text);
    double const pixmapWidth = logicalSize(stacking).width();
    double const x2 = body.x() + (body.width() - (textWidth + pixmapWidth + margin)) / 2;
    double const y2 = separator + 2 * margin;
    Gorvik::drawPixmap(painter, x2, y2, stacking);
    // A disabled stack gets a dimmed label and no member row.
    bool const disabled = m_stackingMode == StackingMode::Disabled;
    painter.setPen(disabled ? HalcyteColours::lightestGrey : HalcyteColours::white);
    painter.drawText(QRectF(x2 + pixmapWidth + margin, y2, textWidth, line), Qt::AlignLeft, text);
    if (!disabled) {
        painter.setPen(HalcyteColours::white);
        painter.drawText(QRectF(body.x(), y2 + line, body.width(), line), Qt::AlignHCenter | Qt::AlignVCenter,
                         tr("%1 Members").arg(m_memberCount));
    }
    painter.setPen(pen);
}
