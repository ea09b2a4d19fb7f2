#pragma once

#include <cstddef>
#include <cstdint>

// One function per reader of outside input: each hands the bytes to the
// reader the way a file or a peer would, and returns false when a property
// that must hold for any input was broken (crashes, leaks and sanitizer
// findings show up by themselves). The fuzz targets call them, and so do the
// unit tests, with every input that ever failed.

// A binary object stream file when the bytes start with its magic, otherwise
// a text object stream file. After the header, values are read until the data
// fails: each is chosen by a byte read first (the order of InStream's read
// operations, then a stored object).
bool feedObjectStreamFile(std::uint8_t const* data, std::size_t size);

// The first byte chooses: bit 0 set, a single-object file, clear, an array
// file; the rest is the file, binary when it starts with the binary magic.
bool feedArchiveFile(std::uint8_t const* data, std::size_t size);

// The first byte chooses the command (0 to 8); the rest is the message after
// its header, handed to a connected, live database's replication.
bool feedReplicationMessage(std::uint8_t const* data, std::size_t size);

// The first byte chooses the format (low two bits: tar.gz, tar, zip, 7-Zip);
// the rest is the archive, extracted into an empty folder. Nothing may appear
// outside that folder and no link inside it.
bool feedFolderArchive(std::uint8_t const* data, std::size_t size);

// The first byte chooses: bit 0 set makes both checksums of the start
// header right, so that the header behind them is parsed; bit 1 set reads
// an accepted archive through the archive library. The rest is a 7-Zip
// archive, checked with the fixture packs' bounds: a refusal must give its
// cause and leave the device where it was.
bool feedSevenZipHeader(std::uint8_t const* data, std::size_t size);

// The bytes as UTF-8 text: parsed as a version (which must print and parse
// back to itself), used as a version's layout pattern, and as packed bytes.
bool feedVersionText(std::uint8_t const* data, std::size_t size);

// The first byte chooses the reader (low three bits: 0 manifest, 1
// manufacturer list, 2 revision log, 4 fixture template, any other value the
// bundle header); the rest is the document. A document
// that reads is written again, and what was written must read back.
bool feedFixturePackDocument(std::uint8_t const* data, std::size_t size);

// The first byte chooses (low two bits): 0 the readers of a parameter
// message, 1 those of a status packet, any other value the writers of
// parameter message, block transfer and connect packets on the bytes. Every
// item read must lie within the packet, and no packet may grow past 2047
// bytes.
bool feedPanelPacket(std::uint8_t const* data, std::size_t size);

// The first byte chooses (bit 0 clear: a colour-uniformity profile's metadata
// document, set: a whole profile bundle); the rest is the input. A document
// that reads is written and must read again; a bundle that loads is saved and
// must load again with the same curve data.
bool feedSolvenorProfile(std::uint8_t const* data, std::size_t size);

// The first byte gives the bytes per socket read (0: all at once); the rest
// is what a processor sends, read through the packet reader into every
// registered packet class. Each packet delivered must write again and read
// back to the same bytes. Every list edit is applied to both mirrored lists,
// which must tell their views exactly what changed.
bool feedProcessorPackets(std::uint8_t const* data, std::size_t size);

// The first byte chooses (low two bits): 0 a pack-headers drag payload,
// dropped at every position of an order of eight packs (each drop is refused
// or a permutation of the order); 1 a pack order document; any other value a
// pack preferences document (each document that reads must rewrite and read).
bool feedFixtureLibraryInput(std::uint8_t const* data, std::size_t size);

// Arbitrary bytes for the layered firmware image parser and merger.
// The first byte selects options: bit 0 recomputes the header CRC and, with it, bit 1
// the section list's CRC-32 (when its first verification entry is one), so
// that the fuzzer reaches the code behind the checksums; bits 2 to 3 and 4 to
// 5 pick the two validation policies. The rest is the image.
// What the merger wrote must pass the checks its source passed.
bool feedImageParser(std::uint8_t const* data, std::size_t size);

// The first byte sets the limits (bits 0 to 2: largest message 2^(8+n)
// bytes; bits 3 to 4: partial messages hold at most 1 to 4 times that) and
// the bytes per socket read (bits 5 to 7, 0: all at once); the rest is what
// a processor sends, read through the packet reader, whose replication
// fragments go to the replication conduit. Every message delivered must have
// its announced length, and the partial messages must stay within bounds.
bool feedCommMessageFragments(std::uint8_t const* data, std::size_t size);

// The bytes as one SLP datagram. One that reads must write again, and what
// was written must read and write back to the same bytes.
bool feedSlpMessage(std::uint8_t const* data, std::size_t size);

// The bytes as Latin-1 attribute-list text: the list it reads as must write
// as text that reads back to the same list.
bool feedSlpAttributeText(std::uint8_t const* data, std::size_t size);
// The first byte sets the message limit (bits 0 to 2: 16 << n payload bytes)
// and the bytes per socket read (bits 3 to 7, 0: all at once); the rest is
// what a camera sends to the camera-control client, cut into messages by its
// reader and parsed by its extractor. Every byte is taken once or held, no
// message passes the limit, no value lies outside its payload, and the
// values read write and read back to themselves.
bool feedCameraMessages(std::uint8_t const* data, std::size_t size);

// The first byte chooses the clipboard record (low two bits: 0 fixture, 1
// link, any other value group); the rest is read record after record until
// the data fails. Each record read must write and read back to the same
// bytes, a group's member set keeps its 2200 bits, and a failed read leaves
// a default record.
bool feedClipboardRecords(std::uint8_t const* data, std::size_t size);

// The bytes as a live-control profile template file. A template that reads
// has a name, at least one control and at most 512 channels, and each
// control is valid for its target; whatever reads or fails, block copies
// never take the controls held past the channel limit.
bool feedLiveControlTemplate(std::uint8_t const* data, std::size_t size);

// The first byte chooses the clipboard format (bit 0 clear: fixtures, set:
// groups); the rest is the payload, read as this program would read another
// program's. A payload that reads stays within the capacities and the id
// sets, and writes and reads back to the same bytes; one that does not read
// gives nothing.
bool feedClipboardPayload(std::uint8_t const* data, std::size_t size);

// The first byte chooses: bit 0 set, a working folder with a database file
// is left behind for the UUID the header names; bit 1 set, the answer to
// the question about it is to replace it, clear, to keep it. The rest is a
// project file, expanded into a working folder. Nothing may appear outside
// the folder of working folders, nothing may be left in it once the project
// is gone, and the folder left behind must survive a file that fails and
// the answer that keeps it.
bool feedProjectFile(std::uint8_t const* data, std::size_t size);

// The metadata of a status archive sent by the processor, reduced to the
// name offered in the save dialog: the result must be a bare, non-empty file
// name ending in ".zip", with no folder part, no control characters, no
// characters file systems refuse and no leading dot.
bool feedStatusArchiveName(std::uint8_t const* data, std::size_t size);

// The bytes as a direct-connect exchange file, read as the page imports it:
// no more entries than array elements, an invalid count within them, and
// a list of complete entries (what the page exports) must export and read
// back unchanged.
bool feedDirectConnectImport(std::uint8_t const* data, std::size_t size);
// A notification settings file, loaded as the import does: settings that were
// read are fixed up and hold only valid recipients, each once.
bool feedNotificationsSettingsFile(std::uint8_t const* data, std::size_t size);
// The bytes as a ".cube" LUT file: a refused file has an error code and a
// text for it; a read one has no error, no file name, an increasing domain
// and a table of a size within the format's limits (a 3D table a full cube).
// The same bytes read from a file, a few bytes at a time, give the same
// outcome as from memory.
bool feedCubeLutFile(std::uint8_t const* data, std::size_t size);

// The first byte chooses the format hint (low three bits: none, svg, png,
// bmp, gif, ico, icns, jpg); the rest is an image from outside, read by the
// bounded image reader. An image it decodes is within the bounds and at most
// 8 bits a channel, and the check made before decoding let it through; an
// image it refuses has a reason.
bool feedBoundedImage(std::uint8_t const* data, std::size_t size);

// A reading process's answers as the program's side takes them: the first
// byte chooses the read (bit 0 set: an archive read, bits 1 and 2 its
// operation, bit 3 an input handed over block by block, bit 4 small bounds;
// clear: an image read, bit 1 a small side bound), the rest a stream of
// messages written into the channel: frames of any type and claimed length
// with descriptors of any kind (memory files of any length, sealed or not,
// a pipe, two at once) and bytes that are no frame. The read ends with its
// result or a cause, never maps past the pixels it asked for, and nothing
// outside the destination (a link in it leads there) is touched. Bit 7 set:
// the program's own read (bit 0 an archive's, bit 1 its contents rather
// than its listing) in a real reading process, the scripted peer
// (reading_answers_peer) playing the rest after the second byte
// (ReadingAnswersSteps), cancelled from another thread that many tens of
// milliseconds in (modulo 64; none for 0); the read ends within its bound,
// shortened for it, and within a second of its cancel.
bool feedReadingAnswers(std::uint8_t const* data, std::size_t size);
