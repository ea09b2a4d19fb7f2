#pragma once

class QString;

// The kinds of file the system reads, writes and transfers. The numbers also
// travel in file transfers to and from processors.
enum class FileType : int {
    Project = 0,
    ProcessorFirmware = 1,
    FixtureConfig = 2,
    FixtureDefinition = 3,
    ProjectText = 4,
    FixturePack = 5,
    Manifest = 6,
    ManufacturerList = 7,
    FpgaImage = 8,
    EfpgaImage = 9,
    NiosImage = 10,
    IvraSettings = 11,
    SolvenorProfiles = 12,
    ProcessorStatus = 13,
    CompressedFixturePack = 14,
    Iiv2Image = 15,
};

namespace Halcyte {

// The file-name suffix without the dot; "???" for an unknown kind.
QString fileSuffix(FileType type);
// The untranslated label written into pack manifests; "???" for a kind
// without one.
QString fileTypeToStr(FileType type);
// The first kind whose label equals `label` ignoring case, or -1.
FileType strToFileType(QString const& label);
// The file-dialog filter: "*.<suffix>", or for the two fixture-pack kinds
// one translated filter that takes both pack suffixes.
QString fileFilter(FileType type);

} // namespace Halcyte
