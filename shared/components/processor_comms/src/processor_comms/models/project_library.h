#pragma once

#include "shared_item_model_client.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class MessageHandler;

// The projects stored on the connected processor: their names and last
// modification times, replayed from the processor's edits of its own list.
// Names are looked up ignoring letter case. One per process (initialise(),
// instance()), living until the process ends; GUI thread only.
class ProjectLibrary : public QAbstractListModel, public SharedItemModelClient
{
    Q_OBJECT

public:
    enum Roles { NameRole = Qt::UserRole + 1, ModifiedRole = Qt::UserRole + 2 };

    struct Entry
    {
        QString name;
        QDateTime modified;
    };
    using const_iterator = std::vector<Entry>::const_iterator;

    explicit ProjectLibrary(QObject* parent = nullptr);
    ~ProjectLibrary() override;

    // Creates the process's list if there is none yet.
    static void initialise();
    // The process's list; null before initialise().
    static ProjectLibrary* instance();

    // The first row whose name equals `name` ignoring letter case; -1 when
    // there is none.
    int indexOf(QString const& name) const;
    bool projectExists(QString const& name) const { return indexOf(name) != -1; }
    // Projects on a processor are named, not placed: the path is the name.
    QString projectPath(QString const& name) const { return name; }

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    // Display and NameRole give the name, ModifiedRole the time.
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

    // Adds or updates the project named `path`, with that file's last
    // modification time.
    void addProject(QString const& path);
    // A new name is added and the list sorted by name in code-unit order; a
    // name already listed in other letter case takes the new name and time
    // (and the list is sorted again); a name listed exactly as given changes
    // nothing, not even its time.
    void addProjectInternal(QString const& name, QDateTime const& time);
    // Removes the entry matching each name ignoring case, in the order
    // given; returns the names as given, found or not. `messages` is unused.
    QStringList deleteProjects(QStringList const& names, MessageHandler* messages);

    // Rows need roles 257 (name) and 258 (time) in column 0; a row without
    // either is skipped. An insertion beyond the end changes nothing.
    void handleInsertedRows(int row, Rows const& rows) override;
    // Nothing when `row` is not within the list; a count reaching past the
    // end removes the rows up to the end.
    void handleRemovedRows(int row, int count) override;
    void handleModelReset(Rows const& rows) override;

private:
    static std::vector<Entry> entriesFromRows(Rows const& rows);

    std::vector<Entry> m_entries;
};
