#pragma once

#include <QStyledItemDelegate>

// Draws a row of the fixture-type list of the output colour-space panel a
// little taller than its text. Owned by its list; GUI thread only.
class FixtureTemplateDelegate : public QStyledItemDelegate
{
public:
    explicit FixtureTemplateDelegate(QObject* parent = nullptr);
    ~FixtureTemplateDelegate() override;

    QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;

    // The rule both colour-space lists follow: the base's width (never
    // negative) and the taller of the base's height and the text's height
    // with a margin.
    static QSize paddedRowSize(QSize const& base, QFontMetrics const& metrics);
};
