#pragma once

#include <QFont>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <optional>
#include <vector>

class QWidget;

// Draws the entries of a drop-down list as a bold title with a smaller
// description beneath, one description per row in row order. A child of its
// combo box, whose font and width it takes. GUI thread only.
class DescriptionDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    DescriptionDelegate(std::vector<QString> const& descriptions, QWidget& parent);
    ~DescriptionDelegate() override;

    // The prepared text of a row; none out of range.
    std::optional<QStaticText> description(int row) const;

    void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
    QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, QModelIndex const& index) const override;

private:
    QFont m_titleFont;
    QFont m_descriptionFont;
    std::vector<QStaticText> m_descriptions;
};
