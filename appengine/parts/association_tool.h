#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <algorithm>
#include <cstddef>
#include <list>
#include <optional>
#include <vector>

class CanvasFixture;
class CanvasScene;

// Follows an association run: the fixture painter shows the template the
// tool proposes next and follows its progress.
class AssociationToolListener
{
public:
    virtual ~AssociationToolListener() = default;

    // The template of the discovered panel proposed next; the unset key when
    // none is.
    virtual void associationTemplateChanged(FixTemplateKey const& key) = 0;
    // The current entry within its block, the block's size, the block's
    // index and the number of blocks.
    virtual void associationProgress(unsigned long current, unsigned long blockSize, unsigned long blockIndex,
                                     unsigned long blockCount) = 0;
};

// Associates discovered panels with fixtures; keeps a non-owning pointer to the canvas scene. The engine holds it through this interface, with only the
// operations the engine and the canvas's fixture painter call; the subsystem
// that owns it implements it.
class AssociationTool
{
public:
    virtual ~AssociationTool() = default;

    virtual void setCanvasScene(CanvasScene* scene) = 0;
    // The fixture type of the discovered panel that the proposal offers at
    // the index from the current one; none while nothing is proposed.
    virtual std::optional<FixTemplateKey> nextFixtureTemplateKey(unsigned int index) const
    {
        static_cast<void>(index);
        return std::nullopt;
    }

    // The address of the discovered panel that comes next; 0 for none.
    virtual NodeAddress nextNodeAddress() const { return 0; }
    // The proposal's entries after the current position, and those from the
    // current one on that share its template.
    virtual std::size_t remaining() const { return 0; }
    virtual std::size_t remainingOfSameTemplate() const { return 0; }
    // The number of proposal entries; the counter that appending advances;
    // the counter that building a proposal and appending unassociated
    // fixtures advance; the canvas fixtures the tool holds.
    virtual std::size_t proposalEntryCount() const { return 0; }
    virtual std::size_t appendedCount() const { return 0; }
    virtual std::size_t proposedCount() const { return 0; }
    virtual std::size_t heldFixtureCount() const { return 0; }
    // The canvas pixel pitch, written by the fixture painter.
    virtual void setPixelPitch(double pitch) { static_cast<void>(pitch); }
    // The item the next panel goes to; null for none.
    virtual void setTargetFixture(CanvasFixture* fixture) { static_cast<void>(fixture); }

    // Associates the next entry with the item; false when refused (the
    // caller then deletes an item it made for the purpose).
    virtual bool appendFixture(CanvasFixture* fixture, unsigned int layerId, bool accept, bool group) = 0;
    // Takes the items (made for an array, in walk order) and pairs them with
    // the entries from the current one on.
    virtual void appendFixtures(std::list<CanvasFixture*> const& fixtures, unsigned int layerId, bool group) = 0;
    // Applies the association and leaves the associate state.
    virtual void commit() {}
    // Ends a run: no template proposed, own items gone, flags cleared.
    virtual void cleanup() {}

    void addListener(AssociationToolListener* listener) { m_listeners.push_back(listener); }
    void removeListener(AssociationToolListener* listener)
    {
        m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
    }

protected:
    void notifyTemplateChanged(FixTemplateKey const& key) const
    {
        for (AssociationToolListener* listener : m_listeners)
            listener->associationTemplateChanged(key);
    }
    void notifyProgress(unsigned long current, unsigned long blockSize, unsigned long blockIndex,
                        unsigned long blockCount) const
    {
        for (AssociationToolListener* listener : m_listeners)
            listener->associationProgress(current, blockSize, blockIndex, blockCount);
    }

private:
    std::vector<AssociationToolListener*> m_listeners;
};
