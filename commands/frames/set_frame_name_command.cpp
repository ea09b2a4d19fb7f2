#include <commands/frames/set_frame_name_command.h>

#include <archive/object_ptr.h>

#include <QObject>

#include <utility>

SetFrameNameCommand::SetFrameNameCommand(unsigned int frameId, QString name)
    : EditFrameMetadataCommand([] { return QObject::tr("Rename Frame"); }, frameId)
    , m_name(std::move(name))
{
}

SetFrameNameCommand::~SetFrameNameCommand() = default;

bool SetFrameNameCommand::prepare()
{
    return !m_name.isNull() && doesFrameExist();
}

void SetFrameNameCommand::doArchiveEdit()
{
    Archive::ObjectPtr<FrameImageMetadata> const metadata = modifiableMetadata();
    m_previous = std::exchange(metadata->origin, FrameImageMetadata::Origin(m_name));
}

void SetFrameNameCommand::undoArchiveEdit()
{
    Archive::ObjectPtr<FrameImageMetadata> const metadata = modifiableMetadata();
    // The redo before this one wrote a text; should anything else have
    // replaced it meanwhile, the command keeps the text it wrote.
    if (QString const* name = std::get_if<QString>(&metadata->origin))
        m_name = *name;
    metadata->origin = std::move(m_previous);
}
