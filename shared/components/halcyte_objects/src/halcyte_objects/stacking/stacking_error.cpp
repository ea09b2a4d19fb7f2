/*
 * Turns a set of stacking errors into lists and translated texts, and streams it as one integer.
 * allStackingErrors sets the order and extent for the rest: stackingErrorList filters it by the
 * set flags, and stackingErrorPanelLines looks up a text for each flag left. A new flag therefore
 * needs an entry there and a case in both text functions.
 */
#include "stacking_error.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace {

// Exists for its initialiser, which registers the type under this name during static
// initialisation, so that Qt can find it by name, as queued connections do.
[[maybe_unused]] int const s_metaTypeId = qRegisterMetaType<StackingErrors>("StackingErrorFlags");

} // namespace

std::vector<StackingError> allStackingErrors()
{
    return {StackingError::MalformedPackets, StackingError::ProtocolMismatch, StackingError::PlatformMismatch,
            StackingError::MultipleLeaders};
}

std::vector<StackingError> stackingErrorList(StackingErrors errors)
{
    std::vector<StackingError> set;
    for (StackingError error : allStackingErrors()) {
        // For a value of 10, that is 2 + 8, the loop yields ProtocolMismatch and then
        // MultipleLeaders; a bit of 16 has no entry to match.
        if (errors.testFlag(error))
            set.push_back(error);
    }
    return set;
}

QString stackingErrorNotificationText(StackingError error)
{
    switch (error) {
    case StackingError::MalformedPackets:
        // Context and source text together are the translation key, so changing either one loses
        // the existing translations.
        return QCoreApplication::translate("QObject", "Member receiving malformed stacking data packets");
    case StackingError::ProtocolMismatch:
        return QCoreApplication::translate("QObject", "Leader and member have different stacking protocol");
    case StackingError::PlatformMismatch:
        return QCoreApplication::translate("QObject", "Stacking leader and member have incompatible platform type");
    case StackingError::MultipleLeaders:
        return QCoreApplication::translate("QObject", "Multiple Leaders detected");
    }
    return QString();
}

QString stackingErrorPanelText(StackingError error)
{
    switch (error) {
    case StackingError::MalformedPackets:
        return QCoreApplication::translate("QObject", "Malformed packet received by member");
    case StackingError::ProtocolMismatch:
        return QCoreApplication::translate("QObject", "Leader and member have different protocol");
    case StackingError::PlatformMismatch:
        return QCoreApplication::translate("QObject", "Leader and member have incompatible platform");
    case StackingError::MultipleLeaders:
        return QCoreApplication::translate("QObject", "Multiple Leaders detected");
    }
    return QString();
}

QString stackingErrorPanelLines(StackingErrors errors)
{
    QStringList lines;
    for (StackingError error : stackingErrorList(errors))
        lines << stackingErrorPanelText(error);
    // The separator goes between lines only: one error has no trailing line break, and no errors
    // give an empty string.
    return lines.join(QLatin1Char('\n'));
}

InStream& operator>>(InStream& in, StackingErrors& errors)
{
    qint32 raw = 0;
    in >> raw;
    // QFlag carries the integer over as it is, so bits outside the four flags survive a load and
    // save.
    errors = StackingErrors(QFlag(raw));
    return in;
}

OutStream& operator<<(OutStream& out, StackingErrors const& errors)
{
    return out << qint32(errors);
}
