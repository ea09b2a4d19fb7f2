/*
 * Loads the input as a template from memory and checks the result in two stages. The bound on the
 * number of controls applies even when loading fails, because a failed load may leave controls
 * behind in the template; the other rules apply only to a template that was read.
 */
#include "fuzz_feeders.h"

#include <appengine/live_controls/live_control_profile_template_streamer.h>

#include <halcyte_objects/live_control/controllable.h>

#include <QBuffer>
#include <QByteArray>

bool feedLiveControlTemplate(std::uint8_t const* data, std::size_t size)
{
    QByteArray document(reinterpret_cast<char const*>(data), int(size));
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    LiveControlProfileTemplate profileTemplate;
    LiveControlProfileTemplateStreamer streamer(60);
    // Only the success flag is kept; the template is inspected either way. In the check below, a
    // document of 4200 bytes may hold 100 controls beyond the limit.
    bool const ok = streamer.load(&buffer, profileTemplate).first;
    // However many instances a block asks for, copies never take the
    // controls past the limit: beyond it there is at most one control per
    // "<livecontrol><type>Hue</type></livecontrol>" of the document.
    if (profileTemplate.count() > LiveControlProfileTemplateStreamer::maximumFootprint + size / 42)
        return false;
    if (!ok)
        return true;
    if (profileTemplate.name().isEmpty() || profileTemplate.count() == 0
        || profileTemplate.footprint() > LiveControlProfileTemplateStreamer::maximumFootprint)
        return false;
    for (unsigned int i = 0; i < profileTemplate.count(); ++i) {
        LiveControlDef const& control = profileTemplate.controlDef(i);
        // A global control belongs to no block instance, so its instance must be 255; for other
        // targets the instance is not checked.
        bool const inBlock = control.target != Controllable::Global;
        if ((control.size != 8 && control.size != 16) || control.byteOrder > 1
            || !Controllable::isPropertyOfTarget(Controllable::Property(control.property),
                                                 Controllable::Target(control.target))
            || (!inBlock && control.instance != 255))
            return false;
    }
    return true;
}
