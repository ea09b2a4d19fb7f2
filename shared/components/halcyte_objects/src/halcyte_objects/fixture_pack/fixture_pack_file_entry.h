#pragma once

#include <halcyte_objects/vocabulary/file_type.h>

#include <gorvik_core/software_version.h>

#include <QString>
#include <QtGlobal>

// One file of a fixture pack folder other than its manifest and
// manufacturer list, known to the rest of the system as
// FixturePack::FileEntry. A pack holds its entries ordered by file type (as
// an unsigned number), then name; two entries of one type and name are one.
struct FixturePackFileEntry {
    FileType type = FileType(-1);
    QString name;
    // The version of an FPGA or soft-processor image file.
    SoftwareVersion version;
    // The version of the panel-building tool that made the file.
    SoftwareVersion tilesmithVersion;
    quint16 revision = 0xFFFF;
    // A released file rather than a debug one.
    bool golden = true;

    // Every field equal.
    bool operator==(FixturePackFileEntry const& other) const
    {
        return type == other.type && name == other.name && version == other.version
            && tilesmithVersion == other.tilesmithVersion && revision == other.revision && golden == other.golden;
    }
    bool operator!=(FixturePackFileEntry const& other) const { return !(*this == other); }
    // The pack's order: file type as an unsigned number, then name.
    bool operator<(FixturePackFileEntry const& other) const
    {
        if (type != other.type)
            return quint32(type) < quint32(other.type);
        return name < other.name;
    }
};
