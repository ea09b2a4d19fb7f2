#pragma once

#include "shared_item_model_client.h"

#include <gorvik_core/software_version.h>

#include <QAbstractListModel>
#include <QSet>
#include <QString>

#include <vector>

// The client's mirror of the connected processor's library of processor
// firmware files: the name (column 0) and version (column 1) of each file,
// in the processor's order, replayed from the processor's edits. At most one
// entry has a given name and one a given path; a row repeating either is
// dropped and never shown to views. One per process in the remote client
// (initialise(), instance()); GUI thread only.
class ProcessorFirmwareLibrary : public QAbstractListModel, public SharedItemModelClient
{
    Q_OBJECT

public:
    enum Roles { PathRole = Qt::UserRole + 1, VersionRole = Qt::UserRole + 2 };

    struct Entry
    {
        QString path;
        QString name;
        SoftwareVersion version;
    };

    explicit ProcessorFirmwareLibrary(QObject* parent = nullptr);
    ~ProcessorFirmwareLibrary() override;

    // Creates the process's list if there is none yet.
    static void initialise();
    // Deletes the process's list, if any.
    static void cleanup();
    // The process's list; null before initialise() and after cleanup().
    static ProcessorFirmwareLibrary* instance();

    // Exactly that name, letter case included.
    bool firmwareExists(QString const& name) const;
    // The row of the entry, -1 when there is none.
    int indexOfName(QString const& name) const;
    int indexOfPath(QString const& path) const;
    std::vector<Entry> const& entries() const { return m_entries; }

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    // Display: the name (column 0) or the version's short text (column 1);
    // PathRole and VersionRole in either column.
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

    // An insertion beyond the end changes nothing; rows repeating a listed
    // name or path (or one given before them) are dropped.
    void handleInsertedRows(int row, Rows const& rows) override;
    // Nothing when `row` is not within the list; a count reaching past the
    // end removes the rows up to the end.
    void handleRemovedRows(int row, int count) override;
    void handleModelReset(Rows const& rows) override;

private:
    // The entries the rows give, without those whose name or path is listed
    // already or given by an earlier row.
    std::vector<Entry> newEntries(Rows const& rows) const;

    std::vector<Entry> m_entries;
    QSet<QString> m_names;
    QSet<QString> m_paths;
};
