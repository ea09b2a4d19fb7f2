#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

// While it lives, translates every text into "[<context>]<text>", so that a
// test sees which texts pass through the translator and in which context.
class MarkingTranslator : public QTranslator
{
public:
    MarkingTranslator() { QCoreApplication::installTranslator(this); }
    ~MarkingTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }

    QString translate(char const* context, char const* sourceText, char const*, int) const override
    {
        return marked(context, QString::fromUtf8(sourceText));
    }

    static QString marked(char const* context, QString const& text)
    {
        return QStringLiteral("[%1]%2").arg(QLatin1String(context), text);
    }
};
