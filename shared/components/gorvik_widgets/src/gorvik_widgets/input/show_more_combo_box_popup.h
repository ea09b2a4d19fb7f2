/*
 * Declares a popup frame that ties a combo box, a list view, a button and a filter model together
 * through plain pointers. Two kinds of index cross it: setCurrentIndex() takes a source index and
 * choose() a proxy index, so the two must not be mixed.
 */
#pragma once

#include <QAbstractItemView>
#include <QFrame>

class QToolButton;
class ShowMoreComboBox;
class ShowMoreComboBoxFilterModel;
class ShrinkWrappedListView;

// The drop-down of a show-more combo box: a shrink-wrapped list over the
// filter model and the "More..." button.
class ShowMoreComboBoxPopup : public QFrame
{
    Q_OBJECT

public:
    explicit ShowMoreComboBoxPopup(ShowMoreComboBox* comboBox);

    void setModel(ShowMoreComboBoxFilterModel* model);
    void setCurrentIndex(QModelIndex const& sourceIndex, QAbstractItemView::ScrollHint scrollHint);
    void updateSize();
    void showMore();

    ShrinkWrappedListView* view() const { return m_view; }
    QToolButton* moreButton() const { return m_more; }

signals:
    void itemSelected(QModelIndex const& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool choose(QModelIndex const& proxyIndex);

    ShowMoreComboBox* m_comboBox;
    ShrinkWrappedListView* m_view;
    QToolButton* m_more;
    // Starts null, unlike the other pointers, which have no initializer here.
    ShowMoreComboBoxFilterModel* m_model = nullptr;
};
