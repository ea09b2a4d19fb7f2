#pragma once

#include <archive/object_ptr.h>

#include <gorvik_core/bitvector_fwd.h>

#include <QAbstractListModel>
#include <QString>

#include <functional>
#include <list>
#include <memory>

namespace Archive {
class ArrayChangeSignal;
}

// The shared base of the list models that show the objects of one database
// array by name: one column, one row per object (optionally a first row that
// stands for no object, id 0xFFFFFFFF), the object id under ObjectIdRole. It
// follows the array's committed changes with the fewest notifications: one
// removal per run of adjacent rows, one insertion for all new rows at the
// end and one dataChanged per changed row that needs it. The subclass picks
// the array, fills the rows when a project opens, empties them when it
// closes and passes the array's change signals to onArrayChange(). GUI thread
// only.
class ArchiveObjectModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        ObjectIdRole = Qt::UserRole + 1,
    };

    struct ObjectEntry {
        unsigned int objectId = 0xFFFFFFFFu;
        QString name;
        // The object as of the last change; empty for the "no object" row.
        Archive::ConstObjectPtr<Archive::ObjectBase> object;
    };

    using NameFunction = std::function<QString(unsigned int objectId)>;
    using UpdateFunction = std::function<bool(Archive::ConstObjectPtr<Archive::ObjectBase> const& previous,
                                              Archive::ConstObjectPtr<Archive::ObjectBase> const& current)>;

    explicit ArchiveObjectModel(QObject* parent = nullptr);
    ~ArchiveObjectModel() override;

    // The rows have no children.
    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // -1 when no row holds the id.
    int indexOf(unsigned int objectId) const;
    // The index of an object's row in an ArchiveObjectModel, or in any chain of
    // proxy models over one; invalid when the object has no (visible) row.
    static QModelIndex getIndex(QAbstractItemModel const* model, unsigned int objectId);

    // Applies one committed change of the mirrored array: removed objects
    // lose their rows, changed ones get their name and handle renewed (and a
    // dataChanged unless needsUpdate, when set, says no), created ones are
    // appended in ascending id order. nameOf must be set.
    void onArrayChange(Archive::ArrayChangeSignal const& signal, NameFunction const& nameOf,
                       UpdateFunction const& needsUpdate);

    using QAbstractListModel::removeRows;
    // Removes the rows whose bits are set, run by run.
    void removeRows(bitvector const& rows);
    // Appends the entries in list order; ids that already have a row are left out.
    void addEntries(std::list<ObjectEntry> const& entries);

protected:
    // Replaces every row inside one model reset; an empty list empties the model.
    void resetEntries(std::list<ObjectEntry> const& entries);
    // Null for a row out of range.
    ObjectEntry const* entry(int row) const;

private:
    struct Entries;
    std::unique_ptr<Entries> m_entries;
};
