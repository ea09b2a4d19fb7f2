#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/video/video_input_key.h>

#include <map>
#include <set>

// Sets whether the HDMI InfoFrames of a set of inputs override their colour
// space, as one undo step. Only HDMI inputs with dynamic-calibration
// properties whose flag differs take part.
class SetInputOverridesTargetsCommand : public ArchiveCommand
{
public:
    // The record of an input that had no properties at a run.
    static constexpr int noProperties = 2;

    SetInputOverridesTargetsCommand(std::set<VideoInputKey> const& keys, bool override,
                                    QUndoCommand* parent = nullptr);

    // "Set HDMI InfoFrames Override Colour Space", translated.
    static QString translatedText();

    // False, silently, when no input takes part.
    bool prepare() override;

    // Per input: the flag the next run stores (0 or 1), or noProperties.
    std::map<VideoInputKey, int> const& records() const { return m_records; }

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    std::map<VideoInputKey, int> m_records;
};
