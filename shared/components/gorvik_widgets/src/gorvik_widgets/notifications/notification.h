#pragma once

#include <QIcon>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>

class QAction;

// One standing condition reported to the user, as handed to and kept by the
// NotificationController. Its texts are produced on demand, so that they
// follow the current language. A plain copyable record.
class Notification
{
public:
    enum Type : std::uint32_t {
        Tip = 1,
        Warning = 2,
        Error = 3,
    };

    // Flags read by the ticker and by the notification widgets.
    enum Flag : std::uint32_t {
        NotDismissable = 0x1,
        HiddenFromTicker = 0x2,
        ShowInTickerAtOnce = 0x4,
        StaysInTicker = 0x8,
        HiddenFromFeeds = 0x10,
        SteadyTint = 0x20,
    };

    // Null: views show the type's default icon.
    QIcon icon;
    std::function<QString()> text = [] { return QString(); };
    std::function<QString()> tooltip = [] { return QString(); };
    // Offered with the notification; not owned.
    QAction* action = nullptr;
    Type type = Tip;
    std::uint32_t flags = 0;
};

// The id under which a notification is kept; the null id is never stored.
using NotificationId = QUuid;
