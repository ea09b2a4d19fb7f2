#include "svg_outside_data.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringRef>
#include <QTextCodec>
#include <QXmlStreamReader>

namespace Gorvik {

namespace {

QString svgOutsideDataText(char const* text)
{
    return QCoreApplication::translate("Gorvik::BoundedImage", text);
}

// The name without its prefix: the scan does not resolve namespaces, so
// that an undeclared prefix cannot hide an element or attribute from it.
QStringRef svgOutsideDataLocalName(QStringRef const& qualifiedName)
{
    int const colon = qualifiedName.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? qualifiedName : qualifiedName.mid(colon + 1);
}

// The codec an XML stream reader starts with: told by the first four bytes
// (a byte order mark or the zero bytes around the first '<'), UTF-8 by
// default.
QTextCodec* svgOutsideDataFirstCodec(QByteArray const& bytes)
{
    auto const at = [&bytes](int i) { return quint8(bytes.at(i)); };
    int mib = 106;
    if ((at(0) == 0 && at(1) == 0 && at(2) == 0xfe && at(3) == 0xff)
        || (at(0) == 0xff && at(1) == 0xfe && at(2) == 0 && at(3) == 0))
        mib = 1017;
    else if (at(0) == 0x3c && at(1) == 0 && at(2) == 0 && at(3) == 0)
        mib = 1019;
    else if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) == 0x3c)
        mib = 1018;
    else if ((at(0) == 0xfe && at(1) == 0xff) || (at(0) == 0xff && at(1) == 0xfe))
        mib = 1015;
    else if (at(0) == 0x3c && at(1) == 0)
        mib = 1014;
    else if (at(0) == 0 && at(1) == 0x3c)
        mib = 1013;
    return QTextCodec::codecForMib(mib);
}

// Whether a document type in the text opens a declaration list: after the
// keyword, a '[' outside quoted literals before the '>' that ends it. Every
// occurrence of the keyword counts, wherever it stands, so that no way of
// reaching it (comments, instructions before it) escapes the scan; a text
// that holds the keyword more often than any drawing does counts as
// declaring, so that the scan stays linear in the text.
bool svgOutsideDataTextDeclares(QString const& text)
{
    QLatin1String const keyword("DOCTYPE");
    int occurrences = 0;
    for (int at = text.indexOf(keyword); at >= 0; at = text.indexOf(keyword, at + 1)) {
        if (++occurrences > 8)
            return true;
        QChar quote;
        for (int i = at + keyword.size(); i < text.size(); ++i) {
            QChar const c = text.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('[')) {
                return true;
            } else if (c == QLatin1Char('>')) {
                break;
            }
        }
    }
    return false;
}

// Whether the document declares anything of its own in its document type,
// read before an XML reader reads that declaration: the reader expands
// parameter entities while it reads the declaration, before it reports
// anything. The text is decoded as such a reader decodes it: with the codec
// its first bytes tell, and again with the one its XML declaration names,
// which the reader switches to from the start of the bytes.
bool svgOutsideDataDeclares(QByteArray const& bytes)
{
    if (bytes.size() < 4)
        return false;
    QTextCodec* const first = svgOutsideDataFirstCodec(bytes);
    if (first && svgOutsideDataTextDeclares(first->toUnicode(bytes)))
        return true;
    QXmlStreamReader prologue(bytes);
    prologue.setNamespaceProcessing(false);
    // The first token is the XML declaration (or stands for its absence);
    // nothing after it is read.
    prologue.readNext();
    QStringRef const encoding = prologue.documentEncoding();
    if (encoding.isEmpty())
        return false;
    QTextCodec* const declared = QTextCodec::codecForName(encoding.toLatin1());
    return declared && declared != first && svgOutsideDataTextDeclares(declared->toUnicode(bytes));
}

// The bytes a renderer decodes for an image whose reference is the value
// (trimmed, starting with "data"): the base64 data after its last "base64,".
// Null when the value is data the renderer does not decode.
QByteArray svgOutsideDataEmbedded(QStringRef const& value)
{
    int const base64 = value.lastIndexOf(QLatin1String("base64,"));
    if (base64 < 0)
        return QByteArray();
    return QByteArray::fromBase64(value.mid(base64 + 7).toLatin1());
}

} // namespace

QString svgOutsideDataRefusal(QByteArray const& bytes, SvgEmbeddedImageCheck const& embeddedImage)
{
    if (svgOutsideDataDeclares(bytes)) {
        return svgOutsideDataText(
            "The vector graphics declare entities or other definitions of their own, which are not read.");
    }
    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        QXmlStreamReader::TokenType const token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            // Declarations were refused above; none can have been read here.
            if (!xml.entityDeclarations().isEmpty())
                return svgOutsideDataText(
                    "The vector graphics declare entities or other definitions of their own, which are not read.");
        } else if (token == QXmlStreamReader::StartElement) {
            QStringRef const element = svgOutsideDataLocalName(xml.qualifiedName());
            bool const image = element == QLatin1String("image");
            // A hyperlink is followed by nobody here: it loads nothing.
            if (element == QLatin1String("a"))
                continue;
            for (QXmlStreamAttribute const& attribute : xml.attributes()) {
                if (svgOutsideDataLocalName(attribute.qualifiedName()) != QLatin1String("href"))
                    continue;
                QStringRef const value = attribute.value().trimmed();
                if (image && value.startsWith(QLatin1String("data"))) {
                    QByteArray const embedded = svgOutsideDataEmbedded(value);
                    if (embedded.isNull())
                        continue;
                    if (!embeddedImage)
                        return svgOutsideDataText("The vector graphics embed an image, which is not read.");
                    QString const refusal = embeddedImage(embedded);
                    if (!refusal.isEmpty())
                        return svgOutsideDataText("The vector graphics embed an image that is not read: %1")
                            .arg(refusal);
                    continue;
                }
                // An image's reference other than data names a file.
                if (image || !value.startsWith(QLatin1Char('#')))
                    return svgOutsideDataText(
                        "The vector graphics refer to data outside the document, which is not read.");
            }
        }
    }
    if (xml.hasError())
        return svgOutsideDataText("The vector graphics are damaged: %1").arg(xml.errorString());
    return QString();
}

} // namespace Gorvik
