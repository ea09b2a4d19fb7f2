#pragma once

#include <archive/object_ptr.h>

#include <QChar>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ColourLutData;

// Reads LUT files of the ".cube" text form into LUT data. The reader belongs
// to the colour widgets, which install their maker at start-up; until a maker
// is installed there is no reader and LUT files cannot be loaded. The user of
// a reader sets it up (setSettings) before parsing. GUI thread only.
class CubeFileParser
{
public:
    struct Keyword {
        QString text;
        int length = 0;
    };
    struct Settings {
        int initialStatus = 0;
        QString title;
        // The table sizes accepted, per form.
        int minimum1dSize = 0;
        int maximum1dSize = 0;
        int minimum3dSize = 0;
        int maximum3dSize = 0;
        // Lines starting with it are skipped.
        QChar commentCharacter;
        // The title must start with it.
        QChar titleQuote;
        std::vector<Keyword> keywords;
    };
    using Maker = std::function<std::unique_ptr<CubeFileParser>()>;

    virtual ~CubeFileParser();

    void setSettings(Settings settings) { m_settings = std::move(settings); }
    Settings const& settings() const { return m_settings; }

    // The table of the file, named after the file without its folder, with
    // its title and domain; null when the file cannot be opened or the reader
    // rejects it, failure() then telling why.
    virtual Archive::ConstObjectPtr<ColourLutData> parse(QString const& path) = 0;
    // Why the last parse gave nothing, in words for the user.
    virtual QString failure() const = 0;

    // A new reader from the installed maker; null when none is installed.
    static std::unique_ptr<CubeFileParser> create();
    // An empty maker removes the installed one.
    static void installMaker(Maker maker);

private:
    Settings m_settings;
};
