#include "gorvik_splitter.h"

#include "gorvik_splitter_handle.h"

#include <QBoxLayout>

GorvikSplitter::GorvikSplitter(QWidget* parent) : QWidget(parent)
{
    // Starting from no orientation makes the first call build the layout.
    setOrientation(Qt::Horizontal);
}

GorvikSplitter::~GorvikSplitter()
{
    m_destroying = true;
    // The children are destroyed after this object has stopped being a
    // splitter: their destroyed() must no longer reach it.
    for (QObject* child : children())
        disconnect(child, nullptr, this, nullptr);
}

void GorvikSplitter::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    delete m_layout;
    if (orientation == Qt::Horizontal) {
        m_layout = new QHBoxLayout(this);
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    } else {
        m_layout = new QVBoxLayout(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    }
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

int GorvikSplitter::addWidget(QWidget* widget)
{
    int const n = m_layout->count();
    m_layout->insertWidget(n - 1, widget);
    auto* handle = new GorvikSplitterHandle(widget, this);
    handle->setOrientation(m_orientation);
    handle->setVisible(widget->isVisible());
    m_layout->insertWidget(n, handle);
    connect(widget, &QObject::destroyed, this, [this, widget] {
        if (!m_destroying)
            removeWidget(widget);
    });
    return n - 1;
}

void GorvikSplitter::removeWidget(QWidget* widget)
{
    if (m_destroying)
        return;
    int index = -1;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (m_layout->itemAt(i)->widget() == widget) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    if (QLayoutItem* after = m_layout->itemAt(index + 1)) {
        if (QWidget* handle = after->widget()) {
            delete m_layout->takeAt(index + 1);
            handle->deleteLater();
        }
    }
    // The widget may already be on its way out (destroyed()); only the
    // layout's item is dropped.
    delete m_layout->takeAt(index);
}
