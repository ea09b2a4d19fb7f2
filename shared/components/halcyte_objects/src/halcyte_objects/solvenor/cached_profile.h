#pragma once

#include "common_metadata.h"

#include <archive/object_base.h>

#include <QByteArray>
#include <QString>

namespace Solvenor {

// One colour-uniformity profile that the system holds: its description and
// the path of the "svp" file that holds it, whose curve data is read only on
// demand. A live stored object (the "solvenor_profiles" array), kept in step
// with the processor and never saved with the project; the path belongs to
// the process that loaded the file and is not streamed. Used on the thread
// that owns the project database.
class CachedProfile : public Archive::ObjectBase
{
public:
    CachedProfile() = default;

    // The description's fields in order; the versions as 32-bit numbers with
    // the major byte first, the operating modes as a tagged map.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 268; }

    // Loads the file as a profile bundle; on success takes its description
    // and remembers the path, on failure changes nothing and gives false.
    bool loadFromDisk(QString const& path);
    // The curve data of the file, read again; empty when it does not load.
    QByteArray loadProfileData() const;

    CommonMetadata const& metadata() const { return m_metadata; }
    void setMetadata(CommonMetadata const& metadata) { m_metadata = metadata; }
    QString const& filePath() const { return m_filePath; }

private:
    CommonMetadata m_metadata;
    QString m_filePath;
};

} // namespace Solvenor

// The type registry's factory: a default profile, as a stored object.
void* createSolvenor_CachedProfile();
