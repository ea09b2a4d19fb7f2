/*
 * Replaces the standard drop-down with a popup built at the first opening and then reused, which
 * views the combo box's model through a filter model. The popup reports a choice as a source model
 * index, which itemSelected() turns into the current row.
 */
#include "gorvik_widgets/input/show_more_combo_box.h"

#include "gorvik_widgets/input/show_more_combo_box_popup.h"

#include <QStyle>
#include <QStyleOptionComboBox>

ShowMoreComboBox::ShowMoreComboBox(QWidget* parent)
    : QComboBox(parent), m_filterModel(new ShowMoreComboBoxFilterModel(this))
{
}

void ShowMoreComboBox::setFilter(ShowMoreComboBoxFilterModel::Filter filter)
{
    m_filterModel->setFilter(filter);
}

ShowMoreComboBoxPopup* ShowMoreComboBox::createPopup()
{
    return new ShowMoreComboBoxPopup(this);
}

void ShowMoreComboBox::showPopup()
{
    if (count() == 0)
        return;
    if (!m_popup) {
        m_popup = createPopup();
        m_popup->setModel(m_filterModel);
        QObject::connect(m_popup, &ShowMoreComboBoxPopup::itemSelected, this,
                         [this](QModelIndex const& index) { itemSelected(index); });
    }
    // Set at each opening, because the combo box may have been given another model since the last
    // one.
    m_filterModel->setSourceModel(model());
    QStyleOptionComboBox option;
    initStyleOption(&option);
    bool const centred = style()->styleHint(QStyle::SH_ComboBox_Popup, &option, this) != 0;
    m_popup->setCurrentIndex(model()->index(currentIndex(), 0, rootModelIndex()),
                             centred ? QAbstractItemView::PositionAtCenter : QAbstractItemView::EnsureVisible);
    // The size depends on the rows listed, so it follows the change of model.
    m_popup->updateSize();
    m_popup->show();
}

void ShowMoreComboBox::hidePopup()
{
    if (m_popup)
        m_popup->hide();
    QComboBox::hidePopup();
}

void ShowMoreComboBox::itemSelected(QModelIndex const& index)
{
    if (index.row() != currentIndex())
        setCurrentIndex(index.row());
    // Emitted even when the current item is chosen again, a case in which setCurrentIndex() is not
    // called.
    if (index.isValid())
        emit activated(index.row());
}
