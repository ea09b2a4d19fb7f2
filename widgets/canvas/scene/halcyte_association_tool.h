#pragma once

#include "canvas_lines.h"

#include <appengine/parts/association_tool.h>

#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <vector>

class ArrayToolPropertyModel;
class HalcyteCanvasScene;
class HighlightTool;
class PanelString;
class PanelTopology;
class QAction;
class QPainter;
class QRectF;
class StateMachine;

// The editing tool that ties the panels of one discovered string to canvas
// fixtures, one click (or one accepted proposal) at a time: each fixture
// taken gets the next panel of the string, fixtures linked on from it in the
// project are proposed while their types match the next panels, and nothing
// reaches the project until the whole association is committed as one
// undoable step. Progress is counted in blocks of consecutive panels of one
// type, and the next panel is lit on the hardware. Made once by the
// engine's user-interface core and kept for the life of the program; the
// canvas scene and the fixture painter drive it. Fixtures it creates for the
// association are canvas items of its own until the commit stores them. GUI
// thread only.
class HalcyteAssociationTool : public QObject, public AssociationTool
{
    Q_OBJECT

public:
    static constexpr unsigned int noId = 0xFFFFFFFF;
    // Whether the fixture library offers a type; by default the library's
    // item model is asked.
    using LibraryCheck = std::function<bool(FixTemplateKey const&)>;

    // One panel to be associated, in string order; the address is 0 for an
    // entry that stands for a fixture appended without a panel.
    struct PanelEntry {
        NodeAddress address = 0;
        FixTemplateKey key;
        QString serialNumber;
        QString rootNodeName;
    };
    // A run of consecutive panel entries of one type.
    struct Block {
        unsigned int blockIndex = 0;
        unsigned int count = 0;
        FixTemplateKey key;
    };
    // A canvas fixture taken or proposed; entry i goes with panel entry i.
    struct Entry {
        CanvasFixture* item = nullptr;
        unsigned int layer = noId;
        int arrayGroup = -1;
    };

    HalcyteAssociationTool(ArrayToolPropertyModel& arrayModel, HighlightTool& highlight, PanelTopology& topology,
                           StateMachine& stateMachine);
    ~HalcyteAssociationTool() override;

    void setLibraryCheck(LibraryCheck check) { m_libraryCheck = std::move(check); }

    // AssociationTool.
    void setCanvasScene(CanvasScene* scene) override;
    std::optional<FixTemplateKey> nextFixtureTemplateKey(unsigned int offset) const override;
    NodeAddress nextNodeAddress() const override;
    std::size_t remaining() const override;
    std::size_t remainingOfSameTemplate() const override;
    std::size_t proposalEntryCount() const override { return m_panels.size(); }
    std::size_t appendedCount() const override { return m_associatedCount; }
    std::size_t proposedCount() const override { return m_proposalEnd; }
    std::size_t heldFixtureCount() const override { return m_entries.size(); }
    void setPixelPitch(double pitch) override { m_pixelPitch = pitch; }
    void setTargetFixture(CanvasFixture* item) override;
    bool appendFixture(CanvasFixture* item, unsigned int layer, bool acceptProposal, bool grouped) override;
    void appendFixtures(std::list<CanvasFixture*> const& items, unsigned int layer, bool grouped) override;
    void commit() override;
    void cleanup() override;

    // Starts an association of the string's supported panels; false, with
    // the user told, when the fixture library lacks some of their types.
    bool setPanelString(PanelString const& string);
    QString nextSerialNumber() const;
    QString nextFixtureName() const;
    bool canAssociateNext(CanvasFixture* item) const;
    void acknowledgeProposal(bool acknowledged);
    void acceptProposal();
    // Removes up to `count` associated fixtures from the end; false when
    // nothing was associated.
    bool unwind(unsigned int count);
    void drawTopology(QPainter* painter, QRectF const& exposed) const;

    // For the canvas and for tests.
    bool isAcknowledged() const { return m_acknowledged; }
    unsigned int currentIndex() const { return m_acknowledged ? m_acknowledgedIndex : m_associatedCount; }
    CanvasFixture* targetFixture() const { return m_target; }
    std::vector<PanelEntry> const& panels() const { return m_panels; }
    std::map<unsigned int, Block> const& blocks() const { return m_blocks; }
    std::vector<Entry> const& entries() const { return m_entries; }
    std::vector<unsigned int> const& unwindStack() const { return m_unwindStack; }
    CanvasLines const& lines() const { return m_lines; }
    QAction* unwindAction() const { return m_unwindAction; }
    QAction* commitAction() const { return m_commitAction; }
    QAction* discardAction() const { return m_discardAction; }

signals:
    void fixtureTemplateChanged(FixTemplateKey fixtureTemplateKey);
    void topologyChanged();
    void progress(size_t currentInBlock, size_t blockSize, size_t blockIndex, size_t blockCount);

public slots:
    void unwind();
    void cancel();

private:
    void createActions();
    FixTemplateKey keyAt(std::size_t index) const;
    FixTemplateKey currentKey() const;
    void announceTemplate(FixTemplateKey const& key);
    void emitProgress();
    void setPendingFixtures();
    void buildProposal();
    bool canPropose(unsigned int fixtureId, unsigned int index) const;
    bool resolveProposal(bool accept, CanvasFixture* stopItem);
    unsigned int indicateProposalAcknowledged(bool acknowledged);
    void appendUnassociatedFixture(CanvasFixture* item, unsigned int layer, bool grouped);
    void createLine(unsigned int from, CanvasFixture* fromItem, quint8 port, unsigned int to, CanvasFixture* toItem,
                    bool established);
    void createLineToPrevious(unsigned int index, bool established);
    void createLineToRootNode();
    int entryIndexOf(CanvasFixture const* item, std::size_t from) const;
    bool libraryHas(FixTemplateKey const& key) const;
    bool associateStateActive() const;

    ArrayToolPropertyModel& m_arrayModel;
    HighlightTool& m_highlight;
    PanelTopology& m_topology;
    StateMachine& m_stateMachine;
    HalcyteCanvasScene* m_scene = nullptr;
    LibraryCheck m_libraryCheck;

    std::vector<PanelEntry> m_panels;
    // The panel entries the string gave; later ones stand for fixtures
    // appended without a panel.
    std::size_t m_stringPanelCount = 0;
    std::map<unsigned int, Block> m_blocks;
    std::vector<Entry> m_entries;
    unsigned int m_associatedCount = 0;
    unsigned int m_proposalEnd = 0;
    unsigned int m_arrayGroupCounter = 0;
    bool m_acknowledged = false;
    unsigned int m_acknowledgedIndex = 0;
    CanvasFixture* m_target = nullptr;
    CanvasLines m_lines;
    std::vector<unsigned int> m_unwindStack;
    double m_pixelPitch = 1.0;

    QAction* m_unwindAction = nullptr;
    QAction* m_commitAction = nullptr;
    QAction* m_discardAction = nullptr;
};
