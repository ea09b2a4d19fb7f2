#pragma once

class FixtureTemplate;
class QRectF;

// Where the editing operations get a fixture type's rectangle in canvas
// units: the canvas's geometry cache implements this and installs itself for
// as long as it exists. GUI thread only.
class TemplateRectSource
{
public:
    virtual ~TemplateRectSource();

    // The template's rectangle in canvas units; `atNativePitch` false gives
    // it at the canvas's pitch.
    virtual QRectF fixtureTemplateRect(FixtureTemplate const& fixtureTemplate, bool atNativePitch) const = 0;

    // The installed source, null when none is.
    static TemplateRectSource const* installed();
    // Null removes the installed source.
    static void install(TemplateRectSource const* source);
};
