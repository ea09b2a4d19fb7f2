#pragma once

#include <QStyledItemDelegate>

class VideoInputModel;
class VideoInputProxyModel;

// Edits the first column of a live-control group row (what the group's
// controls act on) with a drop-down list: the project's groups when the
// row's edit value is a group id, the video inputs with "None" when it is a
// video input. Picking an entry, even the one already shown, writes it and
// ends the edit at once. Every other cell gets the standard editor. Made by
// the live-control panel as its child; GUI thread only.
class LiveControlDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    LiveControlDelegate(VideoInputModel& model, QObject* parent);
    ~LiveControlDelegate() override;

    QWidget* createEditor(QWidget* parent, QStyleOptionViewItem const& option,
                          QModelIndex const& index) const override;
    void setEditorData(QWidget* editor, QModelIndex const& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, QModelIndex const& index) const override;

    VideoInputProxyModel* videoInputList() const { return m_videoInputs; }

public slots:
    // The sender is the editor's combo box.
    void commitAndCloseEditor();

private:
    VideoInputProxyModel* m_videoInputs;
};
