#pragma once

#include <QByteArray>
#include <QString>

// Small live-control template documents for the tests.
namespace TemplateDocuments {

// A document named name whose "LiveControls" holds the body.
inline QByteArray document(QString const& body, QString const& name = QStringLiteral("Profile"))
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?StreamVersion 60?>\n<LiveControlProfile>"
                           "<Name>%1</Name><LiveControls>%2</LiveControls></LiveControlProfile>\n")
                .arg(name, body))
        .toUtf8();
}

// One channel of the type, with optional extra children.
inline QString control(QString const& type, QString const& extra = QString())
{
    return QStringLiteral("<LiveControl><Type>%1</Type>%2</LiveControl>").arg(type, extra);
}

} // namespace TemplateDocuments
