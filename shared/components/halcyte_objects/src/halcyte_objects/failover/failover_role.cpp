#include "failover_role.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QCoreApplication>

namespace {

// So that queued signals and item models carry the role.
struct MetaTypeRegistration {
    MetaTypeRegistration() { qRegisterMetaType<FailoverRole>(); }
};
MetaTypeRegistration const s_metaType;

} // namespace

QString failoverRoleUiStr(FailoverRole role)
{
    switch (role) {
    case FailoverRole::Primary: return QCoreApplication::translate("QObject", "Primary");
    case FailoverRole::Backup: return QCoreApplication::translate("QObject", "Backup");
    }
    return QStringLiteral("???");
}

OutStream& operator<<(OutStream& out, FailoverRole const& role)
{
    return out << quint8(role);
}

InStream& operator>>(InStream& in, FailoverRole& role)
{
    quint8 value = 0;
    in >> value;
    role = FailoverRole(value);
    return in;
}
