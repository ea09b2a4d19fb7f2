/*
 * Adds the marker while the style option is filled, so that painting and measuring work from the
 * same text.
 */
#include "video_input_delegate.h"

#include "fixture_template_delegate.h"

namespace {
// The list model's flag of the processor's current input.
constexpr int videoInputDelegateCurrentRole = Qt::UserRole + 3;
} // namespace

VideoInputDelegate::VideoInputDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

VideoInputDelegate::~VideoInputDelegate() = default;

void VideoInputDelegate::initStyleOption(QStyleOptionViewItem* option, QModelIndex const& index) const
{
    // The base call must come first: it fills in the text that the suffix extends, for example "A"
    // to "A (Current)".
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(videoInputDelegateCurrentRole).toBool())
        option->text = option->text + QStringLiteral(" (") + tr("Current") + QLatin1Char(')');
}

QSize VideoInputDelegate::sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    // A copy, as option is const; it only supplies the font metrics for the padding.
    QStyleOptionViewItem styled = option;
    initStyleOption(&styled, index);
    return FixtureTemplateDelegate::paddedRowSize(QStyledItemDelegate::sizeHint(option, index), styled.fontMetrics);
}
