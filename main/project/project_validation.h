#pragma once

#include <QtGlobal>

#include <map>
#include <set>

class PlatformDefinition;

// Fits an opened or created project to the current data model, the mode and
// the processor platform: the checks run by version of the arrays they
// concern. Works through the calling thread's open edit context on the
// current database; database failures pass on as Archive::archive_exception.
// GUI thread.
namespace ProjectValidation {

// From a stream format version to the ids of the arrays stored in it.
using ArrayVersions = std::map<quint16, std::set<quint32>>;

// The version of an array: the lowest version whose set holds it; the
// current format version when none does.
quint16 getArrayVersion(ArrayVersions const& versions, quint32 arrayId);
// True when every version met is `version` (also when none was met).
bool areAllArraysAtVersion(ArrayVersions const& versions, quint16 version);

// Every check, in order. `connected`: a processor is connected, so its own
// devices and fixture types stay and no template state is made here.
void validateProject(ArrayVersions const& versions, PlatformDefinition const& definition, bool connected);

// Frames of projects written before frames kept their file format get the
// one their reader told when the open read their pictures
// (ProjectPictureReading::read, whose reads Gorvik::PreparedImageReads
// keeps): run after that read, before the project is saved, in an edit
// context of its own on the current database. The frame's
// bytes are never parsed here; a frame whose read told no format (not an
// image, a failed read) keeps none.
void fillFrameFormats(ArrayVersions const& versions);

// Every fixture listed by the layer it names, where that layer exists and
// does not list it: layers written before they listed their fixtures, and
// the first layer that earlier versions made for a project without layers.
void listFixturesOnTheirLayers();

// The project's fixture types reconciled with the fixture library: unused
// ones dropped from old projects, the rest replaced by the library's
// templates and given their states; the disk library is handed the
// project's templates.
void validateFixtureTemplates(quint16 fixtureArrayVersion, bool connected);

} // namespace ProjectValidation
