#pragma once

#include "live_control_profile_template.h"

#include <halcyte_objects/video/video_input_key.h>

#include <archive/object_base.h>

#include <QtGlobal>

#include <vector>

class InStream;
class OutStream;

// The project's live-control profile (array 0, object 3): a template's
// controls with the protocol and channels they arrive on and, per control,
// the group or video input it drives. Once a template is assigned, both
// binding vectors hold one entry per control.
class LiveControlProfile : public Archive::ObjectBase, public LiveControlProfileTemplate
{
public:
    enum Protocol : quint32 {
        NoProtocol = 0,
        Dmx = 1,
        ArtNet = 2,
        Sacn = 3,
        Debug = 5,
    };

    static constexpr quint32 noGroup = 0xFFFFFFFF;
    static constexpr VideoInputKey noSourceKey{VideoInputType::Internal, 255};

    LiveControlProfile() = default;
    // The template's controls, each bound to nothing; protocol, universe and
    // start address 0, disabled.
    explicit LiveControlProfile(LiveControlProfileTemplate const& profileTemplate);
    // Takes the template's controls and unbinds every control; protocol,
    // universe, start address and enabled stay.
    LiveControlProfile& operator=(LiveControlProfileTemplate const& profileTemplate);

    static unsigned int _getClassTag() { return 117; }

    // Streams of format version 403 and below begin with an empty base
    // block and wrap the template in its tag; older layouts lack the
    // protocol (before 32) or the source keys (before 33), drop their
    // bindings (up to 33) and number the protocols from 0 (up to 252). The bindings are
    // then sized to the controls, whatever the stream held.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    LiveControlProfile* clone() const override;

    // Sets the universe that goes with the protocol: 1 for sACN, 0 otherwise.
    void setProtocol(quint32 protocol);

    // Indexes below count().
    void assignGroup(std::vector<unsigned int> const& indexes, quint32 groupId);
    quint32 groupId(unsigned int i) const { return i < m_groupIds.size() ? m_groupIds[i] : noGroup; }
    std::vector<unsigned int> controlIndexesForGroup(quint32 groupId) const;
    void assignSourceKey(std::vector<unsigned int> const& indexes, VideoInputKey const& key);
    VideoInputKey sourceKey(unsigned int i) const { return i < m_sourceKeys.size() ? m_sourceKeys[i] : noSourceKey; }
    std::vector<unsigned int> controlIndexesForSourceKey(VideoInputKey const& key) const;

    qint16 minimum(unsigned int i) const { return m_controls[i].minimum; }
    void setMinimum(unsigned int i, qint16 value) { m_controls[i].minimum = value; }
    qint16 maximum(unsigned int i) const { return m_controls[i].maximum; }
    void setMaximum(unsigned int i, qint16 value) { m_controls[i].maximum = value; }

    std::vector<quint32> const& groupIds() const { return m_groupIds; }
    std::vector<VideoInputKey> const& sourceKeys() const { return m_sourceKeys; }

    quint32 protocol = NoProtocol;
    quint16 universe = 0;
    quint16 startAddress = 0;
    bool enabled = false;

private:
    void unbindAll();
    void fitBindingsToControls();

    std::vector<quint32> m_groupIds;
    std::vector<VideoInputKey> m_sourceKeys;
};

// The type registry's factory: a default profile, as a stored object.
void* createLiveControlProfile();
