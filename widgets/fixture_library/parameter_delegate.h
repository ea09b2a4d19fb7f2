#pragma once

#include <QStyledItemDelegate>

class QWidget;

// The item delegate of the device parameter table: picks the editor of a
// value cell by the kind of the model's edit value (a named id, a percent in
// hundredths or tenths, a check state, else the plain editor), loads the
// value into it and writes the edited value back. A named id and a check box
// commit and close at once; a percent editor commits, throttled, while it
// stays open. A check box showing the mixed state writes nothing. GUI thread
// only.
class ParameterDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ParameterDelegate(QObject* parent = nullptr);
    ~ParameterDelegate() override;

    QWidget* createEditor(QWidget* parent, QStyleOptionViewItem const& option,
                          QModelIndex const& index) const override;
    void setEditorData(QWidget* editor, QModelIndex const& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, QModelIndex const& index) const override;
    // The plain option without a decoration size of its own.
    void initStyleOption(QStyleOptionViewItem* option, QModelIndex const& index) const override;

    // The dark background of the table's editors.
    static void fixPalette(QWidget* widget);

public slots:
    void commitEditor();
    void commitAndCloseEditor();
};
