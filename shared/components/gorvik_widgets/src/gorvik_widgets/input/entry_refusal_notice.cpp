#include "gorvik_widgets/input/entry_refusal_notice.h"

#include <QLabel>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <algorithm>

char const* const EntryRefusalNotice::objectName = "entryRefusalNotice";

void EntryRefusalNotice::show(QWidget* field, QString const& text)
{
    if (!field)
        return;
    QWidget* const host = field->window();
    auto* note = host->findChild<QLabel*>(QLatin1String(objectName), Qt::FindDirectChildrenOnly);
    if (!note) {
        // A window of its own, drawn like a tool tip; unlike Qt's tool tip it
        // is not taken away by the focus change or the click that ended the
        // entry, which is when the note is wanted.
        note = new QLabel(host, Qt::ToolTip | Qt::FramelessWindowHint);
        note->setObjectName(QLatin1String(objectName));
        note->setForegroundRole(QPalette::ToolTipText);
        note->setBackgroundRole(QPalette::ToolTipBase);
        note->setAutoFillBackground(true);
        note->setFrameStyle(QFrame::Box | QFrame::Plain);
        note->setMargin(4);
        auto* const timer = new QTimer(note);
        timer->setObjectName(QStringLiteral("hideTimer"));
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, note, &QWidget::hide);
    }
    note->setText(text);
    note->adjustSize();
    // Below the field, inside its screen: a field at the screen's right edge
    // would push the note's end out of sight.
    QPoint place = field->mapToGlobal(QPoint(0, field->height()));
    if (QScreen const* const screen = field->screen()) {
        QRect const area = screen->availableGeometry();
        place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - note->width())));
        if (place.y() + note->height() > area.bottom() + 1)
            place.setY(field->mapToGlobal(QPoint(0, 0)).y() - note->height());
    }
    note->move(place);
    note->show();
    note->raise();
    if (auto* const timer = note->findChild<QTimer*>(QStringLiteral("hideTimer")))
        timer->start(shownMs);
}
