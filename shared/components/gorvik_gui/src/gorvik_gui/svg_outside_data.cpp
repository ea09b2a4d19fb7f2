#include "svg_outside_data.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringRef>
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

} // namespace

QString svgOutsideDataRefusal(QByteArray const& bytes)
{
    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        QXmlStreamReader::TokenType const token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            for (QXmlStreamEntityDeclaration const& entity : xml.entityDeclarations()) {
                if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())
                    return svgOutsideDataText(
                               "The vector graphics declare the entity \"%1\" outside the document, which is not "
                               "read.")
                        .arg(entity.name().toString());
            }
        } else if (token == QXmlStreamReader::StartElement) {
            if (svgOutsideDataLocalName(xml.qualifiedName()) == QLatin1String("image"))
                return svgOutsideDataText("The vector graphics embed an image, which is not read.");
            for (QXmlStreamAttribute const& attribute : xml.attributes()) {
                if (svgOutsideDataLocalName(attribute.qualifiedName()) != QLatin1String("href"))
                    continue;
                if (!attribute.value().trimmed().startsWith(QLatin1Char('#')))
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
