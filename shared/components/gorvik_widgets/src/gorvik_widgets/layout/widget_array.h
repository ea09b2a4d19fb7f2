#pragma once

#include <QList>
#include <QWidget>

// A widget holding a resizable list of owned child widgets in a zero-margin
// layout of its own, in list order. Subclasses prepare each widget as it is
// added (initialiseWidget) and release it before it is removed
// (releaseWidget). The array shows itself exactly while it holds widgets.
// GUI thread only.
template <class Widget, class Layout, class Base>
class WidgetArray : public Base
{
public:
    explicit WidgetArray(QWidget* parent = nullptr)
        : Base(parent)
        , m_layout(new Layout(this))
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
    }

    int widgetCount() const { return m_widgets.size(); }
    Widget* widget(int index) const { return m_widgets.value(index); }
    int indexOf(Widget* widget) const { return m_widgets.indexOf(widget); }
    QList<Widget*> const& widgets() const { return m_widgets; }

    // Grows with new widgets at the end or drops the last ones.
    void resize(int count)
    {
        if (count < 0)
            count = 0;
        bool const wasEmpty = m_widgets.isEmpty();
        while (m_widgets.size() < count) {
            int const index = m_widgets.size();
            auto* added = new Widget(this);
            m_widgets.append(added);
            initialiseWidget(added);
            m_layout->insertWidget(index, added);
        }
        while (m_widgets.size() > count) {
            Widget* removed = m_widgets.takeLast();
            releaseWidget(removed);
            delete removed;
        }
        if (wasEmpty != m_widgets.isEmpty())
            this->setVisible(!m_widgets.isEmpty());
    }

protected:
    virtual void initialiseWidget(Widget*) {}
    virtual void releaseWidget(Widget*) {}

    Layout* arrayLayout() const { return m_layout; }

private:
    Layout* m_layout;
    QList<Widget*> m_widgets;
};
