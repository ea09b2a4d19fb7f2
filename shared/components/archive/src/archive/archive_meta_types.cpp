#include "archive_types.h"
#include "object_bitvector_map.h"
#include "object_id_set.h"

#include <QMetaType>

// The database's value types that travel in queued signals and variants,
// registered under their names before any of them is used.
namespace {

struct MetaTypeRegistration {
    MetaTypeRegistration()
    {
        qRegisterMetaType<Archive::DatabaseId>("Archive::DatabaseId");
        qRegisterMetaType<Archive::ObjectIdSet>("Archive::ObjectIdSet");
        qRegisterMetaType<Archive::ObjectBitvectorMap>("Archive::ObjectBitvectorMap");
    }
};

MetaTypeRegistration const s_archiveMetaTypesRegistration;

} // namespace
