/*
 * Offers a combo box of packs in column 1 and leaves the other columns to the base delegate. The
 * view calls createEditor(), then setEditorData() to fill the box from the library, and
 * setModelData() to store the choice. That last step goes to the library, not through the model
 * passed in.
 */
#include "fixture_lib_delegate.h"

#include "fixture_library_keys.h"

#include <fixture_library/fixture_library.h>

#include <QComboBox>

FixtureLibDelegate::FixtureLibDelegate(FixtureLibrary& library, QObject* parent, ProgressHandler* handler)
    : QStyledItemDelegate(parent)
    , m_library(library)
    , m_handler(handler)
{
}

FixtureLibDelegate::~FixtureLibDelegate() = default;

QWidget* FixtureLibDelegate::createEditor(QWidget* parent, QStyleOptionViewItem const& option,
                                          QModelIndex const& index) const
{
    if (index.column() != 1)
        return QStyledItemDelegate::createEditor(parent, option, index);
    return new QComboBox(parent);
}

void FixtureLibDelegate::setEditorData(QWidget* editor, QModelIndex const& index) const
{
    auto* const combo = qobject_cast<QComboBox*>(editor);
    if (index.column() != 1 || !combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    FixTemplateKey const key = FixtureLibraryKeys::keyOf(index);
    // The view may load the same editor again, and without clearing the entries would pile up.
    combo->clear();
    FixtureLibraryKeys::addPackEntries(*combo, m_library, m_library.availablePacks(key));
    combo->setCurrentIndex(FixtureLibraryKeys::findPack(*combo, m_library.getWinningPackId(key)));
}

void FixtureLibDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, QModelIndex const& index) const
{
    auto* const combo = qobject_cast<QComboBox*>(editor);
    if (index.column() != 1 || !combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    QVariant const data = combo->currentData();
    // With no current entry the data is an invalid variant, and the null pack id is passed on
    // instead.
    FixturePack::Id const pack = data.canConvert<FixturePack::Id>() ? data.value<FixturePack::Id>()
                                                                    : FixtureLibrary::nullPackId();
    // Without a handler the choice is dropped and the library stays as it was.
    if (m_handler)
        m_library.setPreferredPack({FixtureLibraryKeys::keyOf(index)}, pack, *m_handler);
}

QSize FixtureLibDelegate::sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Rows below a parent get a height of 30 and top-level rows 20; the width stays that of the
    // base delegate.
    size.setHeight(index.parent().isValid() ? 30 : 20);
    return size;
}
