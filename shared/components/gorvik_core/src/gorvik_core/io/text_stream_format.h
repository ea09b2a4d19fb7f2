#pragma once

// The fixed lines and markers of text object stream files. The files are
// UTF-8 without a byte-order mark, whatever the declaration says and whatever
// the locale.
namespace TextStreamFormat {

constexpr char Codec[] = "UTF-8";
constexpr char Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?>";
// Followed by the percent-encoded user header, a double quote and ">"; never closed.
constexpr char StreamDataStart[] = "<StreamData version=\"";
// Followed by the stream version in decimal, a double quote and ">".
constexpr char ArchiveStreamStart[] = "<ArchiveStream version=\"";
constexpr char ArchiveStreamEnd[] = "</ArchiveStream>";

// The attribute of a QByteArray or QVariant element whose content is encoded:
// byte arrays that are not plain text, raw data and variants. Elements
// without it hold a byte array as UTF-8 text, or an empty variant that leaves
// the reader's value as it is.
constexpr char HexEncoding[] = "encoding=\"hex\"";
constexpr char Base64Encoding[] = "encoding=\"base64\"";

constexpr int IndentWidth = 4;

} // namespace TextStreamFormat
