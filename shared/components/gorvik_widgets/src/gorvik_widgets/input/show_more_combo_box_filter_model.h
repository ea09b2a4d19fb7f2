#pragma once

#include <QSortFilterProxyModel>

// Lists only the rows a filter function accepts (the common choices) until
// it is told to show more, then all of them.
class ShowMoreComboBoxFilterModel : public QSortFilterProxyModel
{
public:
    using Filter = bool (*)(QModelIndex const&);

    explicit ShowMoreComboBoxFilterModel(QObject* parent = nullptr);

    void setFilter(Filter filter);
    void setShowingMore(bool showingMore);
    bool isShowingMore() const { return m_showingMore; }

protected:
    bool filterAcceptsRow(int row, QModelIndex const& parent) const override;

private:
    Filter m_filter = nullptr;
    bool m_showingMore = false;
};
