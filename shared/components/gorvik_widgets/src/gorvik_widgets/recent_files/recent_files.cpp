/*
 * Edits a list of path strings in which position stands for recency. prependPath() and
 * removePath() first bring the path to one normal form and then look it up, so different spellings
 * of an existing file meet in one entry, while addFile() stores the string untouched.
 */
#include "recent_files.h"

#include <os/debug.h>

#include <QDir>
#include <QFileInfo>

RecentFiles::RecentFiles(unsigned int maximum, QObject* parent)
    : QObject(parent)
    , m_maximum(maximum)
{
}

RecentFiles::~RecentFiles() = default;

void RecentFiles::setCaseSensitivity(Qt::CaseSensitivity sensitivity)
{
    m_caseSensitivity = sensitivity;
}

int RecentFiles::count() const
{
    return m_paths.size();
}

QString const& RecentFiles::operator[](int index) const
{
    // Static, so the returned reference stays valid for a bad index too.
    static QString const none;
    if (!G_LOGIC_ASSERT(index >= 0 && index < m_paths.size()))
        return none;
    return m_paths.at(index);
}

std::list<QString> RecentFiles::getFilePaths() const
{
    return std::list<QString>(m_paths.begin(), m_paths.end());
}

void RecentFiles::addFile(QString const& path, bool atFront)
{
    if (atFront)
        m_paths.prepend(path);
    else
        m_paths.append(path);
}

void RecentFiles::prependPath(QString const& path)
{
    QString const normal = normalisedPath(path);
    int const index = indexOf(normal);
    if (index >= 0) {
        // Under case-insensitive comparison this also takes the new letter case.
        m_paths.removeAt(index);
        m_paths.prepend(normal);
    } else {
        m_paths.prepend(normal);
        // The list grew by one, so one entry goes: with a maximum of 10, adding an eleventh path
        // drops the last.
        if (unsigned(m_paths.size()) > m_maximum)
            m_paths.removeLast();
    }
    emit changed();
}

bool RecentFiles::removePath(QString const& path)
{
    int const index = indexOf(normalisedPath(path));
    if (index < 0)
        return false;
    m_paths.removeAt(index);
    emit changed();
    return true;
}

void RecentFiles::clear()
{
    if (m_paths.isEmpty())
        return;
    m_paths.clear();
    emit changed();
}

QString RecentFiles::normalisedPath(QString const& path)
{
    QFileInfo const info(path);
    // The canonical form has symbolic links and ".." resolved, but it is empty for a file that
    // does not exist, so such a path is only tidied as text.
    if (info.exists())
        return info.canonicalFilePath();
    return QDir::cleanPath(path);
}

int RecentFiles::indexOf(QString const& path) const
{
    for (int i = 0; i < m_paths.size(); ++i) {
        if (m_paths.at(i).compare(path, m_caseSensitivity) == 0)
            return i;
    }
    return -1;
}
