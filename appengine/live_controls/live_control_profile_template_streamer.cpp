/*
 * Turns the XML of one template into a flat list of controls and reports failure through the
 * reader's error. Each level hands parseElements a map from element names to member functions, so
 * control passes from parse down to the single-value parsers, while the current block and control
 * travel in members. parseBlock sets the target and subset that parseLiveControl stamps on a
 * control, then restores the global ones. Controls are added through append, which keeps the
 * channel total that parse checks once the elements have been read.
 */
#include "live_control_profile_template_streamer.h"

#include <QXmlStreamAttribute>

#include <limits>

namespace {

// The format's own element names; matched in any letter case.
QString const s_templateNameTag = QStringLiteral("Name");
QString const s_templateLiveControlsTag = QStringLiteral("LiveControls");
QString const s_templateLiveControlTag = QStringLiteral("LiveControl");
QString const s_templateGroupTag = QStringLiteral("Group");
QString const s_templateVideoInputTag = QStringLiteral("VideoInput");
QString const s_templateTypeTag = QStringLiteral("Type");
QString const s_templateSizeTag = QStringLiteral("Size");
QString const s_templateByteOrderTag = QStringLiteral("ByteOrder");
QString const s_templateMinTag = QStringLiteral("Min");
QString const s_templateMaxTag = QStringLiteral("Max");

// A signed decimal number within the range of a stored minimum or maximum.
bool readTemplateLimit(QString const& text, qint16& value)
{
    // Read as 64 bits so that the range check sees the real number: 40000 is refused, where a
    // direct cast to 16 bits would give -25536. Base 10 refuses "0x10", and value keeps its old
    // content on failure.
    bool ok = false;
    qlonglong const number = text.toLongLong(&ok, 10);
    if (!ok || number < std::numeric_limits<qint16>::min() || number > std::numeric_limits<qint16>::max())
        return false;
    value = qint16(number);
    return true;
}

} // namespace

LiveControlProfileTemplateStreamer::LiveControlProfileTemplateStreamer(unsigned int version)
    : HalcyteXmlStreamer<LiveControlProfileTemplate>(version)
{
}

void LiveControlProfileTemplateStreamer::parse(QXmlStreamReader& reader, LiveControlProfileTemplate& profileTemplate)
{
    // Controls already in the template count towards the limit, so the total starts from them and
    // not from zero.
    m_channels = 0;
    for (unsigned int i = 0; i < profileTemplate.count(); ++i)
        m_channels += profileTemplate.controlDef(i).channelCount();

    ElementParserMap const parsers{
        {s_templateNameTag, [this](QXmlStreamReader& r, LiveControlProfileTemplate& t) { parseName(r, t); }},
        {s_templateLiveControlsTag, [this](QXmlStreamReader& r, LiveControlProfileTemplate& t) { parseLiveControls(r, t); }},
    };
    parseElements(reader, profileTemplate, parsers);
    // An earlier error is kept; the checks below would replace its more exact text.
    if (reader.hasError())
        return;

    // These checks wait for the end because Name and LiveControls may come in either order. The
    // flag is needed beside the total: a lone block of 4 channels with 129 instances stops at 512,
    // which by itself would pass.
    if (profileTemplate.name().isEmpty())
        reader.raiseError(tr("Name is missing"));
    else if (profileTemplate.count() == 0)
        reader.raiseError(tr("No controls were found"));
    else if (m_tooManyChannels || m_channels > maximumFootprint)
        reader.raiseError(tr("The channel count is greater than 512"));
}

void LiveControlProfileTemplateStreamer::write(QXmlStreamWriter&, LiveControlProfileTemplate const&)
{
    // Templates are written by hand or by other tools; this program only reads them.
}

// Consumes the element through its end tag. Empty text is no error here, so callers decide what it
// means; on false the text must not be used.
bool LiveControlProfileTemplateStreamer::readText(QXmlStreamReader& reader, QString& text)
{
    text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    return !reader.hasError();
}

void LiveControlProfileTemplateStreamer::parseName(QXmlStreamReader& reader,
                                                   LiveControlProfileTemplate& profileTemplate)
{
    QString name;
    if (readText(reader, name))
        profileTemplate.setName(name);
}

void LiveControlProfileTemplateStreamer::parseLiveControls(QXmlStreamReader& reader,
                                                           LiveControlProfileTemplate& profileTemplate)
{
    ElementParserMap const parsers{
        {s_templateGroupTag, [this](QXmlStreamReader& r, LiveControlProfileTemplate& t) { parseGroup(r, t); }},
        {s_templateVideoInputTag, [this](QXmlStreamReader& r, LiveControlProfileTemplate& t) { parseVideoInput(r, t); }},
        {s_templateLiveControlTag, [this](QXmlStreamReader& r, LiveControlProfileTemplate& t) { parseLiveControl(r, t); }},
    };
    parseElements(reader, profileTemplate, parsers);
}

void LiveControlProfileTemplateStreamer::parseGroup(QXmlStreamReader& reader,
                                                    LiveControlProfileTemplate& profileTemplate)
{
    parseBlock(reader, profileTemplate, Controllable::Group);
}

void LiveControlProfileTemplateStreamer::parseVideoInput(QXmlStreamReader& reader,
                                                         LiveControlProfileTemplate& profileTemplate)
{
    parseBlock(reader, profileTemplate, Controllable::VideoInput);
}

void LiveControlProfileTemplateStreamer::parseBlock(QXmlStreamReader& reader,
                                                    LiveControlProfileTemplate& profileTemplate,
                                                    Controllable::Target target)
{
    m_currentTarget = target;
    // Blocks are numbered in file order, and the counter moves on before any copies are made: a
    // first block with three instances takes 0, its copies 1 and 2, and the next block 3.
    m_currentSubset = quint8(m_subsetCounter);
    ++m_subsetCounter;
    // Controls are added at the end, so after parsing, this block's own run from first up to the
    // new count.
    unsigned int const first = profileTemplate.count();

    unsigned long long instances = 1;
    // Taken before parseElements moves the reader past the start tag, where the attributes would
    // be gone.
    QXmlStreamAttributes const attributes = reader.attributes();
    for (QXmlStreamAttribute const& attribute : attributes) {
        QString const name = attribute.name().toString().toLower();
        if (name == QLatin1String("instances")) {
            bool ok = false;
            // C notation: decimal, "0x" hexadecimal or leading-zero octal.
            uint const value = attribute.value().toUInt(&ok, 0);
            if (!ok) {
                reader.raiseError(QStringLiteral("Bad instances value"));
                return;
            }
            instances = value;
        } else {
            reader.raiseError(QObject::tr("Unexpected attribute: %1").arg(name));
            return;
        }
    }

    ElementParserMap const parsers{
        {s_templateLiveControlTag, [this](QXmlStreamReader& r, LiveControlProfileTemplate& t) { parseLiveControl(r, t); }},
    };
    parseElements(reader, profileTemplate, parsers);
    if (reader.hasError())
        return;

    // The block as read is the first instance, so an instances value of 4 asks for 3 copies; 0 and
    // 1 ask for none and leave the block as it is.
    if (instances > 1)
        duplicateControlSet(profileTemplate, first, profileTemplate.count(), instances - 1);
    // Controls that follow directly under LiveControls are global again, and clearing the block's
    // properties lets the next block use the same ones. The error return above can skip this
    // because reading ends there.
    m_currentSubset = 255;
    m_currentTarget = Controllable::Global;
    m_blockProperties.reset();
}

void LiveControlProfileTemplateStreamer::duplicateControlSet(LiveControlProfileTemplate& profileTemplate,
                                                             unsigned int first, unsigned int end,
                                                             unsigned long long count)
{
    unsigned long long blockChannels = 0;
    for (unsigned int i = first; i < end; ++i)
        blockChannels += profileTemplate.controlDef(i).channelCount();

    for (unsigned long long copy = 0; copy < count; ++copy) {
        // A file may ask for billions of copies. Copies of nothing only take
        // their subset numbers, and once the channels would pass the limit
        // the template fails the channel-count check however many more are
        // made, so none are.
        bool const overflows = m_channels + blockChannels > maximumFootprint;
        if (blockChannels == 0 || overflows) {
            m_tooManyChannels = m_tooManyChannels || overflows;
            // Counts this copy and those after it. With a lone block of 4 channels and 129
            // instances, 127 copies fill the limit and the last takes its number without its
            // controls.
            m_subsetCounter += count - copy;
            return;
        }
        quint8 const subset = quint8(m_subsetCounter);
        ++m_subsetCounter;
        for (unsigned int i = first; i < end; ++i) {
            // A separate value, so the new subset number does not reach the control it was copied
            // from.
            LiveControlDef control = profileTemplate.controlDef(i);
            control.instance = subset;
            append(profileTemplate, control);
        }
    }
}

// Both parsed controls and copies enter the template through here, which keeps m_channels in step
// with what it holds.
void LiveControlProfileTemplateStreamer::append(LiveControlProfileTemplate& profileTemplate,
                                                LiveControlDef const& control)
{
    profileTemplate.push_back(control);
    m_channels += control.channelCount();
}

void LiveControlProfileTemplateStreamer::parseLiveControl(QXmlStreamReader& reader,
                                                          LiveControlProfileTemplate& profileTemplate)
{
    // Started afresh for each control, so a child element left out gives the default and not the
    // previous control's value.
    m_control = LiveControlDef();
    m_control.instance = m_currentSubset;
    m_control.target = m_currentTarget;

    ElementParserMap const parsers{
        {s_templateTypeTag, [this](QXmlStreamReader& r, LiveControlProfileTemplate& t) { parseType(r, t); }},
        {s_templateSizeTag, [this](QXmlStreamReader& r, LiveControlProfileTemplate& t) { parseSize(r, t); }},
        {s_templateByteOrderTag, [this](QXmlStreamReader& r, LiveControlProfileTemplate& t) { parseByteOrder(r, t); }},
        {s_templateMinTag, [this](QXmlStreamReader& r, LiveControlProfileTemplate& t) { parseMin(r, t); }},
        {s_templateMaxTag, [this](QXmlStreamReader& r, LiveControlProfileTemplate& t) { parseMax(r, t); }},
    };
    parseElements(reader, profileTemplate, parsers);
    if (reader.hasError())
        return;
    // Type is the one child checked for; the others may be left out. The control is added whole
    // after this, so a failed one leaves nothing in the template.
    if (m_control.property == Controllable::InvalidProperty) {
        reader.raiseError(tr("Missing type"));
        return;
    }
    append(profileTemplate, m_control);
}

void LiveControlProfileTemplateStreamer::parseType(QXmlStreamReader& reader, LiveControlProfileTemplate&)
{
    QString text;
    if (!readText(reader, text))
        return;
    Controllable::Property const property = Controllable::fromString(text);
    if (property == Controllable::InvalidProperty) {
        reader.raiseError(tr("Bad type: %1").arg(text));
        return;
    }
    if (!Controllable::isPropertyOfTarget(property, m_currentTarget)) {
        reader.raiseError(tr("%1 is not a valid %2 property").arg(text, Controllable::toString(m_currentTarget)));
        return;
    }
    // The global set lasts for the whole file, while parseBlock clears the block set after each
    // block: two Group blocks may both use a property that one block may not use twice. Copies
    // from duplicateControlSet do not pass this check, as they have subset numbers of their own.
    if (m_currentTarget == Controllable::Global) {
        if (m_globalProperties.test(property)) {
            reader.raiseError(tr("%1 is already assigned to a channel").arg(text));
            return;
        }
        m_globalProperties.set(property);
    } else {
        if (m_blockProperties.test(property)) {
            reader.raiseError(tr("%1 is already assigned to a channel in this subset").arg(text));
            return;
        }
        m_blockProperties.set(property);
    }
    m_control.property = property;
}

void LiveControlProfileTemplateStreamer::parseSize(QXmlStreamReader& reader, LiveControlProfileTemplate&)
{
    QString text;
    if (!readText(reader, text))
        return;
    bool ok = false;
    // Checked before narrowing: 264 cast to 8 bits would be 8 and pass for a valid size.
    qlonglong const size = text.toLongLong(&ok, 10);
    if (!ok) {
        reader.raiseError(tr("Bad size"));
        return;
    }
    if (size != 8 && size != 16) {
        reader.raiseError(tr("Size must be 8 or 16 bits"));
        return;
    }
    m_control.size = quint8(size);
}

void LiveControlProfileTemplateStreamer::parseByteOrder(QXmlStreamReader& reader, LiveControlProfileTemplate&)
{
    QString text;
    if (!readText(reader, text))
        return;
    // Compared exactly, unlike the element names: "big-endian" is refused.
    if (text == QLatin1String("Big-endian"))
        m_control.byteOrder = LiveControlDef::BigEndian;
    else if (text == QLatin1String("Little-endian"))
        m_control.byteOrder = LiveControlDef::LittleEndian;
    else
        reader.raiseError(tr("Bad byte order"));
}

void LiveControlProfileTemplateStreamer::parseMin(QXmlStreamReader& reader, LiveControlProfileTemplate&)
{
    QString text;
    if (!readText(reader, text))
        return;
    if (!readTemplateLimit(text, m_control.minimum))
        reader.raiseError(tr("Bad min"));
}

void LiveControlProfileTemplateStreamer::parseMax(QXmlStreamReader& reader, LiveControlProfileTemplate&)
{
    QString text;
    if (!readText(reader, text))
        return;
    // Has the same range as Min, so 32767 is the largest value accepted and 32768 is an error.
    if (!readTemplateLimit(text, m_control.maximum))
        reader.raiseError(tr("Bad max"));
}
