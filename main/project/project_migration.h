#pragma once

#include <QtGlobal>

class FrameImageMetadata;
class QByteArray;

// The conversions that bring a project written by older software to today's
// layout. Each looks for the old object or the old form of the data and acts
// only where it finds it, so a current project passes through unchanged.
// They work through the calling thread's open edit context on the current
// database and report database failures as Archive::archive_exception.
namespace ProjectMigration {

// The legacy settings record (array 0, object 6) spread over today's project
// and test-pattern properties, then removed. Returns whether it existed.
bool convertLegacyProjectProperties();
// A project whose properties name no platform takes the test-pattern
// properties' platform.
void takePlatformFromTestPattern();
// The legacy frame image (array 0, object 8) moved into the frame store
// when it holds bytes, and removed either way.
void convertLegacyFrameImage();
// The bytes convertLegacyFrameImage moves, as the database holds them; empty
// without a legacy frame image. Needs no edit context.
QByteArray legacyFrameImageBytes();
// Frames whose metadata still name their image file get its bytes stored
// as their image data; the reference is dropped.
void moveReferencedFrameImages();
// Every fixture whose class has colour-adjustment items and that has none
// gets them, built from its type.
void addMissingIvraItems();
// The simulated spectral-preview panel under number 0, when the directory
// has no panel there (a stale entry whose panel is gone is dropped first).
void ensureSimulatedSpectralPanel();

// Blackout fade time in tenths of a second for a legacy time in whole
// seconds; times beyond what the field holds are clamped to 255.
quint8 fadeTimeTenths(quint8 seconds);

// Adds encoded image bytes to the frame store as a new frame under the
// lowest free frame number from 1: the compressed bytes in the image-data
// array and `metadata`, completed from the decoded image (format, size,
// alpha, bit depth), under the same new id. Returns the id.
unsigned int addImageToFrameStore(QByteArray const& bytes, FrameImageMetadata metadata);

} // namespace ProjectMigration
