#pragma once

#include <QStyledItemDelegate>

// Draws a row of the video input list of the input colour-space panel: the
// processor's current input is marked " (Current)", and rows are a little
// taller than the text. Owned by its list; GUI thread only.
class VideoInputDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit VideoInputDelegate(QObject* parent = nullptr);
    ~VideoInputDelegate() override;

    QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, QModelIndex const& index) const override;
};
