#pragma once

#include "pid.h"

#include <halcyte_objects/vocabulary/domain_enums.h>

#include <QFlags>
#include <QString>
#include <QtGlobal>

class InStream;
class OutStream;
class QByteArray;
class QVariant;

// One register of a panel type: its PID, size in bytes, access, how its
// bytes are to be understood (type and unit), its range and default, the
// scope in which it applies and its property flags. A plain value, copied
// freely; fixture templates hold lists of them. encode and decode turn the
// register's raw bytes (numbers most significant byte first) into the values
// the user sees and edits, and back.
class Parameter
{
public:
    enum Access : quint8 {
        ReadOnly = 1,
        WriteOnly = 2,
        ReadWrite = 3,
    };

    enum Type : quint8 {
        UnsignedInt = 0,
        SignedInt = 1,
        String = 2,
        ByteArray = 3,
        Boolean = 4,
    };

    enum Unit : quint8 {
        Dimensionless = 0,
        BitMask = 1,
        DeciCelcius = 2,
        Degrees = 3,
        CentiPercent = 4,
        DeciPercent = 5,
        RevolutionsPerMinute = 6,
        Percent = 7,
        Minutes = 8,
        HertzRes16 = 9,
        // Millivolts in the register.
        Volts = 10,
    };

    enum Property {
        Cacheable = 1,
        Visible = 2,
        Persistent = 4,
        Custom = 8,
    };
    using Properties = QFlags<Property>;

    // An invalid PID of size 0, read-only, unsigned and dimensionless, the full
    // unsigned range, default 0, scope All and only Cacheable set.
    Parameter();
    // Default 0 and the full signed range for SignedInt, else the full unsigned range.
    Parameter(PID const& pid, unsigned char size, Access access, Type type, Unit unit, Properties properties,
              ScopeType scope);

    static unsigned int _getClassTag() { return 119; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The display text of the PID, or the parameter's own name when the PID
    // has none. Error texts keep their "%1".
    QString name() const;
    // The stored name of the PID, or the parameter's own name.
    QString xmlName() const;

    // Exactly size() bytes; a value that does not convert gives 0.
    QByteArray encode(QVariant const& value) const;
    // Invalid for a byte count other than size(), and for type and unit
    // pairs that have no user value.
    QVariant decode(QByteArray const& bytes) const;

    static QByteArray uint16ToByteArray(unsigned short value);
    static QByteArray uint32ToByteArray(unsigned int value);

    // The caller frames each parameter in tags of its class tag. Older
    // layouts are read by the stream's format version; the display name that
    // save writes is skipped on reading.
    void load(InStream& in);
    void save(OutStream& out) const;

    QString const& ownName() const { return m_name; }
    void setName(QString const& name) { m_name = name; }
    PID const& pid() const { return m_pid; }
    void setPid(PID const& pid) { m_pid = pid; }
    unsigned char size() const { return m_size; }
    void setSize(unsigned char size) { m_size = size; }
    Access access() const { return m_access; }
    void setAccess(Access access) { m_access = access; }
    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    Unit unit() const { return m_unit; }
    void setUnit(Unit unit) { m_unit = unit; }
    // Raw 32-bit values, to be read as signed for SignedInt. For a Boolean the
    // minimum is the raw value of off and the maximum that of on.
    quint32 minimum() const { return m_minimum; }
    void setMinimum(quint32 minimum) { m_minimum = minimum; }
    quint32 maximum() const { return m_maximum; }
    void setMaximum(quint32 maximum) { m_maximum = maximum; }
    quint32 defaultValue() const { return m_defaultValue; }
    void setDefaultValue(quint32 value) { m_defaultValue = value; }
    ScopeType scope() const { return m_scope; }
    void setScope(ScopeType scope) { m_scope = scope; }
    Properties properties() const { return m_properties; }
    void setProperties(Properties properties) { m_properties = properties; }
    bool testProperty(Property property) const { return m_properties.testFlag(property); }

private:
    quint32 rawNumber(QByteArray const& bytes, bool isSigned) const;
    void writeRawNumber(QByteArray& bytes, quint32 raw) const;

    QString m_name;
    PID m_pid;
    unsigned char m_size = 0;
    Access m_access = ReadOnly;
    Type m_type = UnsignedInt;
    Unit m_unit = Dimensionless;
    quint32 m_minimum = 0;
    quint32 m_maximum = 0xFFFFFFFF;
    quint32 m_defaultValue = 0;
    ScopeType m_scope = ScopeType::All;
    Properties m_properties = Cacheable;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Parameter::Properties)

// Translated (context "QObject"); "Invalid", untranslated, for another value.
QString typeToStr(Parameter::Type type);
QString unitToStr(Parameter::Unit unit);
QString accessToStr(Parameter::Access access);

// The type registry's factory: a new default Parameter owned by the caller.
void* createParameter();
