#pragma once

#include <QCoreApplication>
#include <QString>

// The application objects' texts keep the translation contexts of the class
// they were first written in, whichever of the objects now holds them.
inline QString managementAppText(char const* text, char const* disambiguation = nullptr)
{
    return QCoreApplication::translate("ManagementApp", text, disambiguation);
}

inline QString remoteAppText(char const* text)
{
    return QCoreApplication::translate("RemoteManagementApp", text);
}
