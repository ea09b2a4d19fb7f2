#pragma once

// Reads the note that an entry field shows below itself when it refuses an
// entry (EntryRefusalNotice). Header only.

#include <gorvik_widgets/input/entry_refusal_notice.h>

#include <QLabel>
#include <QString>
#include <QWidget>

// The text of the note shown for field's window; empty when none shows.
inline QString shownRefusalNotice(QWidget const* field)
{
    auto const* note = field->window()->findChild<QLabel*>(QLatin1String(EntryRefusalNotice::objectName),
                                                           Qt::FindDirectChildrenOnly);
    return note && note->isVisible() ? note->text() : QString();
}

inline void hideRefusalNotice(QWidget const* field)
{
    if (auto* note = field->window()->findChild<QLabel*>(QLatin1String(EntryRefusalNotice::objectName),
                                                         Qt::FindDirectChildrenOnly))
        note->hide();
}
