#pragma once

#include <QSortFilterProxyModel>

class VideoInputModel;
struct VideoInputKey;

// The video inputs without the "None" row, unless asked to show it, in the
// source's order; views that pick an input find its row here. GUI thread only.
class VideoInputProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    VideoInputProxyModel(VideoInputModel& source, QObject* parent);
    ~VideoInputProxyModel() override;

    void setNoneVisible(bool visible);
    bool isNoneVisible() const { return m_noneVisible; }
    // Invalid for a key the project lacks while "None" is hidden.
    QModelIndex findInputKey(VideoInputKey const& key) const;

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;

private:
    VideoInputModel& m_source;
    bool m_noneVisible = false;
};
