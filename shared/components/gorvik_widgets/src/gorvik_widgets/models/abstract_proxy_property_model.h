#pragma once

#include "abstract_property_model.h"

#include <QPointer>

// Stands in front of another property model: every question is forwarded to
// the source, and the source's change signals are relayed with the proxy's
// own answers read again, so that a subclass that adds to the source's
// answers (extra flag bits, say) is heard in the signals too. Without a
// source every answer is empty, flags included. The source is not owned.
// GUI thread only.
class AbstractProxyPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit AbstractProxyPropertyModel(QObject* parent = nullptr);
    ~AbstractProxyPropertyModel() override;

    // Null detaches; setting the current source again changes nothing.
    void setSourceModel(AbstractPropertyModel* source);

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    bool offsetValue(int propertyId, QVariant const& steps) override;
    QVariant metaData(int propertyId, int key) const override;
    Flags flags(int propertyId) const override;
    QAction* action(int propertyId) const override;
    void retranslate() override;

private:
    // Cleared by Qt if the source is destroyed first, so the proxy then
    // answers as if it had none rather than reading a dead object.
    QPointer<AbstractPropertyModel> m_source;
};
