#include "gorvik_widgets/input/entry_refusal_notice.h"

#include <QLabel>
#include <QPalette>
#include <QString>
#include <QTimer>
#include <QWidget>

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
    note->move(field->mapToGlobal(QPoint(0, field->height())));
    note->show();
    note->raise();
    if (auto* const timer = note->findChild<QTimer*>(QStringLiteral("hideTimer")))
        timer->start(shownMs);
}
