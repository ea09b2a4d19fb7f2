#pragma once

#include <halcyte_objects/frame_store/frame_store_directory.h>

#include <QAbstractListModel>

#include <map>

namespace Archive {
class ObjectChangeSignal;
}

// The 50 user numbers of the frame store, one row each (row r is number
// r + 1), telling whether a stored frame uses the number and which. Rebuilt
// as a whole, with one model reset, when a project opens and at every change
// of the frame-store directory; left as it is when the project closes. Made
// by the platform configuration; GUI thread only.
class FrameUserNumberModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The role whose value tells whether the number is used.
    static constexpr int UsedRole = Qt::UserRole;
    static constexpr unsigned int numberCount = 50;

    explicit FrameUserNumberModel(QObject* parent);
    ~FrameUserNumberModel() override;

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

    void onProjectOpened();
    void onDirectoryChange(Archive::ObjectChangeSignal const& signal);
    void refreshDirectory(FrameStoreDirectory const& directory);

    static unsigned int userNumberFromRow(int row) { return unsigned(row) + 1; }
    static int rowFromUserNumber(unsigned int userNumber) { return int(userNumber) - 1; }

private:
    struct Entry {
        unsigned int frameId = 0xFFFFFFFF;
        bool used = false;
    };
    std::map<int, Entry> m_rows;
};
