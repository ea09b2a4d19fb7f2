/*
 * Keeps one unowned pointer to the installed source; a source being destroyed clears it only if it
 * is still the installed one.
 */
#include <commands/operations/template_rect_source.h>

namespace {
TemplateRectSource const* installedSource = nullptr;
}

TemplateRectSource::~TemplateRectSource()
{
    if (installedSource == this)
        installedSource = nullptr;
}

TemplateRectSource const* TemplateRectSource::installed()
{
    return installedSource;
}

void TemplateRectSource::install(TemplateRectSource const* source)
{
    installedSource = source;
}
