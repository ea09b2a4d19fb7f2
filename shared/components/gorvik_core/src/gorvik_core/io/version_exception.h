#pragma once

#include <QtGlobal>

#include <stdexcept>

// Thrown when a stream file is newer than its reader accepts.
class version_exception : public std::runtime_error
{
public:
    version_exception(quint16 supportedVersion, quint16 foundVersion)
        : std::runtime_error("File version too new")
        , m_supportedVersion(supportedVersion)
        , m_foundVersion(foundVersion)
    {
    }

    quint16 supportedVersion() const { return m_supportedVersion; }
    quint16 foundVersion() const { return m_foundVersion; }

private:
    quint16 m_supportedVersion;
    quint16 m_foundVersion;
};
