/*
 * Converts two calibration enumerations to texts and back. Each enumeration has one function-local
 * table, and its display, key and parse functions all go through that table. A row's text is
 * therefore both the source text for translation and the stored key.
 */
#include "module_calibration.h"

#include <halcyte_objects/vocabulary/key_text_table.h>

#include <QString>

using Halcyte::KeyTextTable;

namespace {

// Must equal the context named in each QT_TRANSLATE_NOOP below: Qt looks a translation up by
// context and source text together, so a mismatch would leave the display text untranslated.
char const* const calibrationContext = "QObject";

KeyTextTable<CalibrationBankType> const& calBankTypeStrings()
{
    // Built on the first call and shared afterwards. Rewording a row also changes its key, so a
    // definition stored with the old wording would then parse as Invalid.
    static KeyTextTable<CalibrationBankType> const table{
        {CalibrationBankType::Blank, QT_TRANSLATE_NOOP("QObject", "Blank")},
        {CalibrationBankType::ModuleEeprom, QT_TRANSLATE_NOOP("QObject", "Module EEPROM")},
        {CalibrationBankType::ConfigHardcoded, QT_TRANSLATE_NOOP("QObject", "Config Hardcoded")},
        {CalibrationBankType::InternalFlash, QT_TRANSLATE_NOOP("QObject", "Internal Flash")},
        {CalibrationBankType::Invalid, QT_TRANSLATE_NOOP("QObject", "Invalid")},
    };
    return table;
}

KeyTextTable<ManuDataFormat> const& manuDataFormatStrings()
{
    static KeyTextTable<ManuDataFormat> const table{
        {ManuDataFormat::None, QT_TRANSLATE_NOOP("QObject", "None")},
        {ManuDataFormat::Everbrighten, QT_TRANSLATE_NOOP("QObject", "Everbrighten")},
        {ManuDataFormat::Apix, QT_TRANSLATE_NOOP("QObject", "Apix")},
        {ManuDataFormat::NotApplicable, QT_TRANSLATE_NOOP("QObject", "N/A")},
    };
    return table;
}

} // namespace

QString calBankTypeUiStr(CalibrationBankType type) { return calBankTypeStrings().displayText(type, calibrationContext, "???"); }
QString calBankTypeToStr(CalibrationBankType type) { return calBankTypeStrings().keyText(type, "???"); }

CalibrationBankType strToCalBankType(QString const& text)
{
    return calBankTypeStrings().parse(text, CalibrationBankType::Invalid);
}

QString manuDataFormatUiStr(ManuDataFormat format) { return manuDataFormatStrings().displayText(format, calibrationContext, "???"); }
QString manuDataFormatToStr(ManuDataFormat format) { return manuDataFormatStrings().keyText(format, "???"); }

ManuDataFormat strToManuDataFormat(QString const& text)
{
    // A stored "N/A" and an unknown text both give NotApplicable; "None" stays a distinct value.
    return manuDataFormatStrings().parse(text, ManuDataFormat::NotApplicable);
}
