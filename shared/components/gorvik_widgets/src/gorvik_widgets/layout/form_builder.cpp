/*
 * Makes the frames and spacers that forms share.
 */
#include "form_builder.h"

#include <QFrame>
#include <QSpacerItem>

namespace FormBuilder {

QFrame* sunkenLine(QWidget* parent, char const* name, Qt::Orientation orientation)
{
    auto* const line = new QFrame(parent);
    if (name)
        line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QSpacerItem* rowSpacer(int width, int height)
{
    // Expanding takes up free width, while Minimum makes the height a lower limit. The spacer has
    // no owner until a layout takes it.
    return new QSpacerItem(width, height, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace FormBuilder
