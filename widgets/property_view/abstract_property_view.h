#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

#include <QMetaObject>
#include <QPointer>
#include <QVariant>

#include <utility>

// The view side of the property-model protocol over a Qt base class: it
// holds the bound model by guarded pointer (the model belongs to the
// platform configuration and may die first; a destroyed model reads as no
// model), follows the model's two signals and turns them into two virtual
// operations. The model is never owned. GUI thread only.
template <class Base>
class AbstractPropertyView : public Base
{
public:
    template <class... Args>
    explicit AbstractPropertyView(Args&&... args)
        : Base(std::forward<Args>(args)...)
    {
    }

    // Disconnects before the Qt base goes, so that a model emitting during
    // the rest of the destruction never reaches a half-destroyed view.
    ~AbstractPropertyView() override
    {
        disconnectModel();
        m_propertyModel = nullptr;
    }

    AbstractPropertyView(AbstractPropertyView const&) = delete;
    AbstractPropertyView& operator=(AbstractPropertyView const&) = delete;

    // Rebinds the view; the same model again does nothing, anything else
    // (null included) ends with onPropertyModelChange().
    virtual void setPropertyModel(AbstractPropertyModel* model)
    {
        if (m_propertyModel.data() == model)
            return;
        disconnectModel();
        m_propertyModel = model;
        if (model) {
            m_valueConnection = QObject::connect(model, &AbstractPropertyModel::valueChanged, this,
                                                 &AbstractPropertyView::onPropertyValueChange);
            m_flagsConnection = QObject::connect(model, &AbstractPropertyModel::flagsChanged, this,
                                                 &AbstractPropertyView::onPropertyFlagsChange);
        }
        onPropertyModelChange();
    }

    virtual void updatePropertyValue(int property, QVariant const& value)
    {
        Q_UNUSED(property)
        Q_UNUSED(value)
    }
    virtual void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
    {
        Q_UNUSED(property)
        Q_UNUSED(flags)
    }
    // Runs after every effective rebinding; overrides re-read what they show.
    virtual void onPropertyModelChange() {}

    // Null when none is bound or the bound one is gone.
    AbstractPropertyModel* propertyModel() const { return m_propertyModel.data(); }

    // The bound model's value as T: `fallback` without a model or for an
    // invalid value; a value that does not convert gives T's zero value.
    template <class T>
    T readModelValue(int property, T const& fallback) const
    {
        AbstractPropertyModel* const model = propertyModel();
        if (!model)
            return fallback;
        QVariant value = model->value(property);
        if (!value.isValid())
            return fallback;
        if (value.userType() == qMetaTypeId<T>())
            return value.template value<T>();
        if (!value.convert(qMetaTypeId<T>()))
            return T{};
        return value.template value<T>();
    }

    void onPropertyValueChange(int property, QVariant const& value) { updatePropertyValue(property, value); }
    void onPropertyFlagsChange(int property, AbstractPropertyModel::Flags flags)
    {
        updatePropertyFlags(property, flags);
    }

private:
    void disconnectModel()
    {
        // A destroyed model has dropped its connections already.
        if (m_propertyModel) {
            QObject::disconnect(m_valueConnection);
            QObject::disconnect(m_flagsConnection);
        }
        m_valueConnection = {};
        m_flagsConnection = {};
    }

    QPointer<AbstractPropertyModel> m_propertyModel;
    QMetaObject::Connection m_valueConnection;
    QMetaObject::Connection m_flagsConnection;
};
