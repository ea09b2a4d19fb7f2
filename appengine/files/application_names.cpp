/*
 * Defines both names; static initialisers in other source files cannot rely on them.
 */
#include "application_names.h"

#include <QString>

QString const halcyteApplicationName = QStringLiteral("QuorvelRemote");
QString const halcyteApplicationUserName = QStringLiteral("Quorvel Remote");
