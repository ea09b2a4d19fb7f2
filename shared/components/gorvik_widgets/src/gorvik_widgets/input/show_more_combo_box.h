#pragma once

#include "gorvik_widgets/input/show_more_combo_box_filter_model.h"

#include <QComboBox>

class ShowMoreComboBoxPopup;

// A combo box whose drop-down first lists the items its filter accepts, with
// a "More..." button beneath that extends the list to every item. Each
// opening starts with the short list.
class ShowMoreComboBox : public QComboBox
{
public:
    explicit ShowMoreComboBox(QWidget* parent = nullptr);

    void setFilter(ShowMoreComboBoxFilterModel::Filter filter);
    ShowMoreComboBoxFilterModel* filterModel() const { return m_filterModel; }
    // The drop-down, once it has been opened; null before.
    ShowMoreComboBoxPopup* popup() const { return m_popup; }

    void showPopup() override;
    void hidePopup() override;
    void itemSelected(QModelIndex const& index);

protected:
    // A derived combo box can supply a drop-down of its own.
    virtual ShowMoreComboBoxPopup* createPopup();

private:
    ShowMoreComboBoxFilterModel* m_filterModel;
    ShowMoreComboBoxPopup* m_popup = nullptr;
};
