#pragma once

#include <QObject>

struct IvraInterruptData;
struct IvraModuleAdjustmentData;
struct IvraRedrawData;
struct IvraResetAdjustmentData;
struct IvraResetData;
struct IvraSeamAdjustmentData;

// What the on-screen colour adjustment editor asks of the application
// object: the send hooks that reach the processor and the switch of the
// panels between the adjustment colours and live video. The editor sits
// below the application object, which installs its link at start-up and
// removes it before it goes; until then there is none and the editor sends
// nothing. GUI thread only.
class IvraApplicationLink : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IvraApplicationLink() override;

    // Null until installed; not owned.
    static IvraApplicationLink* get();
    static void install(IvraApplicationLink* link);

    virtual void sendIvraRedrawEvent(IvraRedrawData const& data) = 0;
    virtual void sendIvraResetEvent(IvraResetData const& data) = 0;
    // The adjustment hooks; a link that reaches no processor (the offline
    // editor's) keeps the defaults, which send nothing.
    virtual void sendIvraSeamAdjustmentEvent(IvraSeamAdjustmentData const& data);
    virtual void sendIvraModuleAdjustmentEvent(IvraModuleAdjustmentData const& data);
    virtual void sendIvraResetAdjustmentEvent(IvraResetAdjustmentData const& data);
    virtual void sendIvraInterruptEvent(IvraInterruptData const& data);
    // On: the panels show the adjustment colours; off: live video.
    virtual void setIvraMode(bool on) = 0;

signals:
    // The video button's state follows the switch: checked while live
    // video shows.
    void pressIvraVideoButton(bool checked);
};
