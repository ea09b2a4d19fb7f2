/*
 * Paints list entries in two parts: the base delegate draws the title with the options set in
 * initStyleOption(), then paint() adds the wrapped description below it. sizeHint() makes room for
 * that text, so both methods must use the same font and wrap width. Descriptions are matched to
 * entries by row number alone.
 */
#include "description_delegate.h"

#include <gorvik_gui/dpi.h>

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace {

// The indent and the gap are scaled for the screen's DPI where they are used; the fallback width
// is not.
constexpr double descriptionDelegateIndent = 6;
constexpr double descriptionDelegateGap = 3;
constexpr int descriptionDelegateFallbackWidth = 200;

} // namespace

DescriptionDelegate::DescriptionDelegate(std::vector<QString> const& descriptions, QWidget& parent)
    : QStyledItemDelegate(&parent)
    , m_titleFont(parent.font())
    , m_descriptionFont(parent.font())
{
    m_titleFont.setWeight(QFont::Bold);
    // A font sized in pixels reports a point size of -1 and is left as it is; a 9 point font
    // becomes 8.
    if (m_descriptionFont.pointSizeF() > 1)
        m_descriptionFont.setPointSizeF(m_descriptionFont.pointSizeF() - 1);
    m_descriptions.reserve(descriptions.size());
    for (QString const& text : descriptions) {
        QStaticText prepared(text);
        prepared.prepare(QTransform(), m_descriptionFont);
        m_descriptions.push_back(prepared);
    }
}

DescriptionDelegate::~DescriptionDelegate() = default;

std::optional<QStaticText> DescriptionDelegate::description(int row) const
{
    // An invalid index has row -1 and so gets no description.
    if (row < 0 || std::size_t(row) >= m_descriptions.size())
        return std::nullopt;
    // The caller gets a copy, so setting a wrap width on it leaves the stored text unchanged.
    return m_descriptions[std::size_t(row)];
}

void DescriptionDelegate::initStyleOption(QStyleOptionViewItem* option, QModelIndex const& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::HasDisplay;
    option->font = m_titleFont;
    option->fontMetrics = QFontMetrics(m_titleFont);
    option->text = index.data(Qt::DisplayRole).toString();
    // Aligning to the top keeps the title clear of the space that sizeHint() adds for the
    // description.
    option->displayAlignment = Qt::AlignLeft | Qt::AlignTop;
}

void DescriptionDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    std::optional<QStaticText> text = description(index.row());
    if (!text)
        return;
    // Wrapped as wide as sizeHint measured it.
    auto* const widget = qobject_cast<QWidget*>(parent());
    int const width = widget ? widget->width() : descriptionDelegateFallbackWidth;
    // The indent is taken off both sides: at a scale of 1, a width of 200 wraps at 188.
    text->setTextWidth(width - 2 * Gorvik::dpiScaled(descriptionDelegateIndent));
    painter->save();
    painter->setFont(m_descriptionFont);
    // drawStaticText() takes the top left corner, not the baseline, so one title line down is
    // directly beneath the title.
    QPointF const at(option.rect.left() + Gorvik::dpiScaled(descriptionDelegateIndent),
                     option.rect.top() + QFontMetrics(m_titleFont).lineSpacing());
    painter->drawStaticText(at, *text);
    // The painter is shared with the rows drawn next, which must not inherit the smaller font.
    painter->restore();
}

QSize DescriptionDelegate::sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    std::optional<QStaticText> text = description(index.row());
    if (!text)
        return size;
    auto* const widget = qobject_cast<QWidget*>(parent());
    int const width = widget ? widget->width() : descriptionDelegateFallbackWidth;
    text->setTextWidth(width - 2 * Gorvik::dpiScaled(descriptionDelegateIndent));
    // The text has to be prepared with the description font before size() is read, or it would be
    // measured in another font.
    text->prepare(QTransform(), m_descriptionFont);
    size.setHeight(size.height() + int(Gorvik::dpiScaled(descriptionDelegateGap) + text->size().height()));
    return size;
}
