/*
 * Raises the standard row height to a minimum derived from the font.
 */
#include "fixture_template_delegate.h"

#include <gorvik_gui/dpi.h>

#include <QFontMetrics>

#include <algorithm>

FixtureTemplateDelegate::FixtureTemplateDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

FixtureTemplateDelegate::~FixtureTemplateDelegate() = default;

QSize FixtureTemplateDelegate::sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    // Filled from the index, so a font set on the item itself counts in the height.
    QStyleOptionViewItem styled = option;
    initStyleOption(&styled, index);
    return paddedRowSize(QStyledItemDelegate::sizeHint(option, index), styled.fontMetrics);
}

QSize FixtureTemplateDelegate::paddedRowSize(QSize const& base, QFontMetrics const& metrics)
{
    // With 16 pixel text and a margin of 8, a base height of 18 becomes 24, while 30 stays.
    return QSize(std::max(base.width(), 0), std::max(base.height(), metrics.height() + int(Gorvik::dpiScaled(8))));
}
