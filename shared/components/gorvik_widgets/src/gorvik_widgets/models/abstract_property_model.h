#pragma once

#include <QFlags>
#include <QObject>
#include <QString>
#include <QVariant>

class QAction;

// Presents one object, processing stage or tool's settings to the views as a
// small set of properties addressed by integer ids that each model family
// defines. Views read values, flags, extra data and actions, write edits back
// through setValue() and repaint on valueChanged() and flagsChanged(); they
// never touch the data behind. A property the model does not know answers the
// defaults below. Owned by its QObject parent; GUI thread only.
class AbstractPropertyModel : public QObject
{
    Q_OBJECT

public:
    // Bits 8 and up are free for model families and their views.
    enum Flag : unsigned int {
        Editable = 0x1,
        Visible = 0x2,
    };
    Q_DECLARE_FLAGS(Flags, Flag)
    Q_FLAG(Flags)

    explicit AbstractPropertyModel(QObject* parent = nullptr);
    ~AbstractPropertyModel() override;

    // The display name, such as a panel's title; empty by default.
    virtual QString name() const;
    virtual int tag() const;
    // Invalid for a property the model does not know or cannot answer now.
    virtual QVariant value(int propertyId) const;
    // Whether the edit was accepted and carried out; false by default.
    virtual bool setValue(int propertyId, QVariant const& value);
    // Nudges a numeric property by a number of steps (a double); false by default.
    virtual bool offsetValue(int propertyId, QVariant const& steps);
    // Key 0 is the explanatory text; other keys belong to the model family.
    virtual QVariant metaData(int propertyId, int key) const;
    // Editable | Visible by default.
    virtual Flags flags(int propertyId) const;
    // Owned by the model; null when the property has none.
    virtual QAction* action(int propertyId) const;
    // Re-applies translated texts after a language change.
    virtual void retranslate();

    // Read the property through value() or flags() and signal it.
    void emitValueChanged(int propertyId);
    void emitFlagsChanged(int propertyId);

signals:
    void valueChanged(int propertyId, QVariant value);
    void flagsChanged(int propertyId, AbstractPropertyModel::Flags flags);

private:
    int m_tag = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AbstractPropertyModel::Flags)
