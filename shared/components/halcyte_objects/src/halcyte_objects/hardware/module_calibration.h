#pragma once

class QString;

// Where a module keeps its calibration data, and the format of its
// manufacturer data. Display texts translated (context "QObject"), key texts
// written into fixture definitions, exact parsers; "???" for a value without
// a text, and an unknown text parses as the enumeration's 255.

enum class CalibrationBankType : int {
    Blank = 0,
    ModuleEeprom = 1,
    ConfigHardcoded = 2,
    InternalFlash = 3,
    Invalid = 255,
};

enum class ManuDataFormat : int {
    None = 0,
    Everbrighten = 1,
    Apix = 2,
    NotApplicable = 255,
};

QString calBankTypeUiStr(CalibrationBankType type);
QString calBankTypeToStr(CalibrationBankType type);
CalibrationBankType strToCalBankType(QString const& text);

QString manuDataFormatUiStr(ManuDataFormat format);
QString manuDataFormatToStr(ManuDataFormat format);
ManuDataFormat strToManuDataFormat(QString const& text);
