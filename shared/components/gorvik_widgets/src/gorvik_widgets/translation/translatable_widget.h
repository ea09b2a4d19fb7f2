#pragma once

#include "enum_combo.h"
#include "enum_combo_base.h"
#include "no_form.h"

#include <QEvent>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// The base of every widget that shows translated text. A derived class sets
// its texts in retranslate(), which runs when the widget is first polished
// (before it is first shown) and on every language change, after a designer
// form's own retranslateUi and before the owned enumeration combos re-text
// their items. The widget's own signals are blocked meanwhile, so that only
// the user's changes are reported; its children's are not. GUI thread only.
template <class Base, class Form = Ui::NoForm>
class TranslatableWidget : public Base, public Form
{
public:
    template <class... Args>
    explicit TranslatableWidget(Args&&... args)
        : Base(std::forward<Args>(args)...)
    {
        if constexpr (HasForm)
            Form::setupUi(this);
    }

    // The combos go first, the last added first: their combo boxes are
    // children, deleted with the base.
    ~TranslatableWidget() override
    {
        while (!m_enumCombos.empty())
            m_enumCombos.pop_back();
    }

protected:
    static constexpr bool HasForm = !std::is_same<Form, Ui::NoForm>::value;

    virtual void retranslate() {}

    // Takes the combo; the returned pointer stays valid for the widget's life.
    template <class T>
    EnumCombo<T>* addEnumCombo(std::unique_ptr<EnumCombo<T>> combo)
    {
        EnumCombo<T>* const plain = combo.get();
        m_enumCombos.push_back(std::move(combo));
        return plain;
    }

    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::LanguageChange || e->type() == QEvent::Polish) {
            SignalRestorer const restorer(this, this->blockSignals(true));
            if constexpr (HasForm)
                Form::retranslateUi(this);
            retranslate();
            for (auto const& combo : m_enumCombos)
                combo->retranslate();
        }
        return Base::event(e);
    }

private:
    // Puts back the widget's own blocking state, also when retranslating throws.
    struct SignalRestorer
    {
        SignalRestorer(QObject* object, bool wasBlocked)
            : object(object)
            , wasBlocked(wasBlocked)
        {
        }
        ~SignalRestorer() { object->blockSignals(wasBlocked); }
        SignalRestorer(SignalRestorer const&) = delete;
        SignalRestorer& operator=(SignalRestorer const&) = delete;

        QObject* object;
        bool wasBlocked;
    };

    std::vector<std::unique_ptr<EnumComboBase>> m_enumCombos;
};
