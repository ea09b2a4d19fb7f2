#pragma once

#include <commands/archive_command.h>
#include <commands/canvas_properties_undo_data.h>
#include <commands/fixture_node_address_operations.h>
#include <commands/fixture_template_undo_data.h>

#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>

#include <QPointF>

#include <map>

// Gives fixtures another fixture type (of class Fixture): swaps their
// template ids, re-spaces the grids they form for the new size, resets their
// on-screen colour adjustment items and cuts their association with
// discovered panels. Types that fall out of use leave the project and come
// back on the reverse run. Fixtures already of the type, and root nodes and
// sub-devices, are left out; with none left the command is refused silently.
// GUI thread.
class ChangeFixtureTypeCommand : public ArchiveCommand
{
public:
    ChangeFixtureTypeCommand(bitvector const& fixtureIds, FixTemplateKey const& newKey,
                             QUndoCommand* parent = nullptr);
    ~ChangeFixtureTypeCommand() override;

    bool prepare() override;

    // The fixtures that change (narrowed by prepare).
    bitvector const& fixtureIds() const { return m_ids; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void contextCommitted() override;
    void contextDestroyed() override;

    // Exchanges each fixture's template id with the template map's entry,
    // keeping the usage tracker up to date, and removes the templates that
    // fall out of use; also swaps the re-spaced positions and the canvas
    // record. The first run also resets the fixtures' adjustment items.
    void updateFixtureTemplates();
    // Exchanges the stored adjustment items with the kept ones.
    void replaceIvraItems();

private:
    bitvector m_ids;
    FixTemplateKey m_newKey;
    std::map<unsigned, unsigned> m_templates;
    std::map<unsigned, QPointF> m_positions;
    CanvasPropertiesUndoData m_canvasUndoData;
    FixtureTemplateUndoData m_templateUndoData;
    HalcyteOperations::FixtureNodeAddresses m_nodeAddresses;
    std::map<unsigned, Archive::ConstObjectPtr<IvraItems>> m_items;
    bool m_committed = false;
};
