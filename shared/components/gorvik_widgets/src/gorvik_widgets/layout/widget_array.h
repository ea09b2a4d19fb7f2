#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

// A widget holding an ordered list of owned child widgets of one type in a
// zero-margin layout of its own, in list order: rows of controls, button
// grids. resize() keeps the list at a count, adding at the end and removing
// from the end; insertWidgets() and removeWidgets() add and drop widgets at
// positions for arrays that mirror an item model. Subclasses prepare each
// new widget in initialiseWidget() and release it in cleanupWidget() just
// before it is deleted. When a signal, a receiver and a slot (SIGNAL() and
// SLOT() texts) are all given, every new widget's signal is connected to the
// receiver's slot. Unless set always visible, the array hides itself when
// resize() empties it and shows itself when resize() fills it again; single
// insertions and removals leave its visibility alone. An array without a
// parent is never shown by itself (that would open a window): it only undoes
// its own hiding, so that the layout it is put in later shows it. Widgets
// leave the list and the layout at once but are deleted later, because the
// change may come from a slot of the widget's own signal. GUI thread only.
template <class Widget, class Layout, class Base>
class WidgetArray : public Base
{
public:
    explicit WidgetArray(QWidget* parent = nullptr, char const* signal = nullptr, QObject* receiver = nullptr,
                         char const* slot = nullptr)
        : Base(parent)
        , m_layout(new Layout(this))
        , m_signal(signal)
        , m_receiver(receiver)
        , m_slot(slot)
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
    }

    // The base's resize(width, height) and resize(QSize) stay usable.
    using Base::resize;

    // Makes the array hold exactly count widgets: new ones are created at
    // the end, surplus ones cleaned up and deleted from the first surplus
    // index on. Going to or from no widgets shows or hides the array unless
    // it is always visible.
    void resize(unsigned count)
    {
        std::size_t const old = m_widgets.size();
        if (count > old) {
            m_widgets.resize(count, nullptr);
            for (std::size_t index = old; index < count; ++index)
                createWidget(unsigned(index));
        } else if (count < old) {
            for (std::size_t index = count; index < old; ++index) {
                discardWidget(m_widgets[index]);
                m_widgets[index] = nullptr;
            }
            m_widgets.resize(count);
        }
        if (m_alwaysVisible || (old != 0 && count != 0))
            return;
        if (count == 0) {
            this->setVisible(false);
            m_hiddenByArray = true;
        } else if (this->parentWidget()) {
            m_hiddenByArray = false;
            this->setVisible(true);
        } else {
            undoOwnHiding();
        }
    }

    bool alwaysVisible() const { return m_alwaysVisible; }
    // An array set always visible stays shown when it has no widgets; setting
    // it while the array has hidden itself shows it again at once.
    void setAlwaysVisible(bool alwaysVisible)
    {
        if (alwaysVisible == m_alwaysVisible)
            return;
        m_alwaysVisible = alwaysVisible;
        if (alwaysVisible)
            undoOwnHiding();
    }

    int widgetCount() const { return int(m_widgets.size()); }
    // Null beyond the count.
    Widget* widget(int index) const
    {
        return index >= 0 && std::size_t(index) < m_widgets.size() ? m_widgets[std::size_t(index)] : nullptr;
    }
    // -1 when the widget is not the array's.
    int indexOf(Widget const* widget) const
    {
        auto const found = std::find(m_widgets.begin(), m_widgets.end(), widget);
        return found == m_widgets.end() ? -1 : int(found - m_widgets.begin());
    }
    std::vector<Widget*> const& widgets() const { return m_widgets; }

protected:
    // Called for each new widget once it is in the list, before it is laid out.
    virtual void initialiseWidget(Widget*) {}
    // Called for each widget about to be deleted while it is still listed.
    virtual void cleanupWidget(Widget*) {}

    // Creates the widget of the list entry at index, which must be empty.
    void createWidget(unsigned index)
    {
        auto* const created = new Widget(this);
        m_widgets[index] = created;
        initialiseWidget(created);
        if (!m_signal.isEmpty() && m_receiver && !m_slot.isEmpty())
            QObject::connect(created, m_signal.constData(), m_receiver.data(), m_slot.constData());
        m_layout->insertWidget(int(index), created);
    }

    // count new widgets at position first, or at the end when first lies
    // beyond it; the widgets after them move up.
    void insertWidgets(int first, int count)
    {
        if (count <= 0)
            return;
        std::size_t const at = first < 0 ? 0 : std::min(std::size_t(first), m_widgets.size());
        m_widgets.insert(m_widgets.begin() + std::ptrdiff_t(at), std::size_t(count), nullptr);
        for (std::size_t index = at; index < at + std::size_t(count); ++index)
            createWidget(unsigned(index));
    }

    // Cleans up and drops the widgets first to last (as far as they exist)
    // and closes the gap; nothing when first lies beyond the count.
    void removeWidgets(int first, int last)
    {
        if (first < 0)
            first = 0;
        if (std::size_t(first) >= m_widgets.size() || last < first)
            return;
        std::size_t const end = std::min(std::size_t(last) + 1, m_widgets.size());
        for (std::size_t index = std::size_t(first); index < end; ++index) {
            discardWidget(m_widgets[index]);
            m_widgets[index] = nullptr;
        }
        m_widgets.erase(m_widgets.begin() + first, m_widgets.begin() + std::ptrdiff_t(end));
    }

    Layout* arrayLayout() const { return m_layout; }

private:
    // The widget may be inside its own event handler (a click answered by a
    // model change), so it is deleted once control is back in the event loop.
    void discardWidget(Widget* widget)
    {
        cleanupWidget(widget);
        m_layout->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }

    void undoOwnHiding()
    {
        if (!m_hiddenByArray)
            return;
        m_hiddenByArray = false;
        if (this->parentWidget())
            this->setVisible(true);
        else
            // Left for the future parent's layout to show, like a new widget.
            this->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    }

    Layout* m_layout;
    std::vector<Widget*> m_widgets;
    bool m_alwaysVisible = false;
    bool m_hiddenByArray = false;
    QByteArray m_signal;
    QPointer<QObject> m_receiver;
    QByteArray m_slot;
};
