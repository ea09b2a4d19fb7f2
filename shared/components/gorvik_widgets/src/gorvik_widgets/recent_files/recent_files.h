#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <list>

// The most-recent-first list of the files the user opened, at most a given
// number long. Paths are kept canonical when the file exists, else cleaned.
// Owned by the application; GUI thread only.
class RecentFiles : public QObject
{
    Q_OBJECT

public:
    explicit RecentFiles(unsigned int maximum, QObject* parent = nullptr);
    ~RecentFiles() override;

    // Case-sensitive at construction.
    void setCaseSensitivity(Qt::CaseSensitivity sensitivity);

    int count() const;
    // The path at a position, 0 being the most recent; the index must be below count().
    QString const& operator[](int index) const;
    std::list<QString> getFilePaths() const;
    // Inserts the path as given, with no check, trimming or signal.
    void addFile(QString const& path, bool atFront);

    // Moves the path (or a path equal to it under the case sensitivity) to the
    // front, dropping the oldest entry when the list grows past its maximum.
    virtual void prependPath(QString const& path);
    // False when the list does not hold the path.
    virtual bool removePath(QString const& path);
    // An empty list is left alone, with no signal.
    virtual void clear();

signals:
    void changed();
    // For announcing a path the user chose.
    void triggered(QString path);

protected:
    static QString normalisedPath(QString const& path);
    unsigned int maximum() const { return m_maximum; }
    // Direct access for loading a stored list; no signal is emitted.
    QStringList& paths() { return m_paths; }

private:
    int indexOf(QString const& path) const;

    QStringList m_paths;
    unsigned int m_maximum;
    Qt::CaseSensitivity m_caseSensitivity = Qt::CaseSensitive;
};
