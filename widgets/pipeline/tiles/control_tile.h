#pragma once

#include "pipeline_tile.h"

#include <halcyte_objects/stacking/stacking_mode.h>

#include <QPixmap>
#include <QTimer>

#include <functional>

// The tile of the live control service: LEDs for IP control and live
// (lighting-desk) control, and the stacking state of the processor with the
// member count of its stack. A received control message lights the IP LED
// green or red for half a second; a single-shot timer repaints it in its
// resting colour afterwards. Owned by its platform configuration; GUI
// thread only.
class ControlTile : public PipelineTile
{
    Q_OBJECT

public:
    // Milliseconds since boot, the clock the model stamps messages with.
    using Clock = std::function<qint64()>;

    // How long a message keeps the IP LED lit, in milliseconds.
    static constexpr int MessageWindow = 500;

    explicit ControlTile(PropertyWidgetList& list);
    ~ControlTile() override;

    void onPropertyModelChange() override;
    void updatePropertyValue(int propertyId, QVariant const& value) override;
    void renderBody(QPainter& painter, QRectF const& body) const override;

    QPixmap const& getIpLed() const;
    QPixmap const& getLiveLed() const;
    QPixmap const& getStackingPixmap() const;
    // The text of the stacking row.
    QString getStackingText() const;

    // The boot clock until replaced; null restores it.
    void setClock(Clock clock);
    // The timer that repaints the tile when a message's window ends.
    QTimer& messageTimer() { return m_messageTimer; }

    bool isOffline() const { return m_offline; }
    StackingMode stackingMode() const { return m_stackingMode; }
    unsigned int memberCount() const { return m_memberCount; }

    enum Led { GreenLed, OffLed, RedLed, WhiteLed };
    QPixmap const& ledPixmap(Led led) const;

private:
    bool m_offline = false;
    unsigned int m_protocol = 0;
    bool m_liveControlEnabled = false;
    bool m_liveInputPresent = false;
    bool m_ipControlEnabled = false;
    bool m_lastMessageValid = false;
    StackingMode m_stackingMode = StackingMode::Disabled;
    bool m_hasLeader = false;
    unsigned int m_memberCount = 0;
    QPixmap m_ledGreen;
    QPixmap m_ledOff;
    QPixmap m_ledRed;
    QPixmap m_ledWhite;
    QPixmap m_stackingGreen;
    QPixmap m_stackingGrey;
    QPixmap m_stackingRed;
    QPixmap m_stackingWhite;
    QTimer m_messageTimer;
    Clock m_clock;
};
