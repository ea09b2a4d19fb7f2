/*
 * Combines the application's state and the clock into a proposed name, without looking at the
 * disk.
 */
#include "export_file_name.h"

#include <appengine/application_core_state.h>

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QString>

QString exportFileName(QString const& pattern)
{
    ApplicationCoreState* const state = ApplicationCoreState::instance();
    QString const project = state ? QFileInfo(state->currentProjectPath()).completeBaseName() : QString();
    QString const now = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd MMM dd hh.mm.ss yyyy"));
    // Both are filled in one pass, so a "%2" inside a project name stays literal.
    return pattern.arg(project, now);
}
