#pragma once

#include <gorvik_widgets/notifications/notification_controller.h>

#include <gtest/gtest.h>

#include <QPixmap>

#include <cstdint>

// Raises notifications with fixed texts and forgets every notification, and
// the default icons, after each test.
class NotificationFixture : public ::testing::Test
{
protected:
    ~NotificationFixture() override
    {
        NotificationController::cleanup();
        for (auto type : {Notification::Tip, Notification::Warning, Notification::Error})
            NotificationController::setDefaultIcon(type, QIcon());
    }

    static QUuid raise(QString const& text, std::uint32_t flags = 0, Notification::Type type = Notification::Tip,
                       QUuid const& id = QUuid())
    {
        Notification n;
        n.text = [text] { return text; };
        n.tooltip = [text] { return text + QStringLiteral(" (more)"); };
        n.flags = flags;
        n.type = type;
        return NotificationController::notify(n, id.isNull() ? NotificationController::createNotificationId() : id);
    }

    static QIcon solidIcon(Qt::GlobalColor colour)
    {
        QPixmap pixmap(22, 22);
        pixmap.fill(colour);
        return QIcon(pixmap);
    }
};
