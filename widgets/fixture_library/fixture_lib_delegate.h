#pragma once

#include <QStyledItemDelegate>

class FixtureLibrary;
class ProgressHandler;

// Edits the source pack of one fixture type in the library tree: a list of
// the packs that hold the type, the winning one current; the choice becomes
// the type's preferred pack. Other columns are edited as usual.
class FixtureLibDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // handler must outlive the delegate.
    FixtureLibDelegate(FixtureLibrary& library, QObject* parent, ProgressHandler* handler);
    ~FixtureLibDelegate() override;

    QWidget* createEditor(QWidget* parent, QStyleOptionViewItem const& option,
                          QModelIndex const& index) const override;
    void setEditorData(QWidget* editor, QModelIndex const& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, QModelIndex const& index) const override;
    QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;

private:
    FixtureLibrary& m_library;
    ProgressHandler* m_handler;
};
