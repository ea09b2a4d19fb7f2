#pragma once

#include <commands/archive_command.h>
#include <commands/canvas/canvas_properties_undo_data.h>
#include <commands/operations/fixture_template_undo_data.h>

#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <archive/object_ptr.h>

#include <QPointF>
#include <QtGlobal>

// Places one fixture of a fixture type at a point, optionally linked from a
// previous fixture's output port. The type is added to the project when it
// is not there yet (and the canvas's pixel pitch follows it); undo takes the
// type out again when no other fixture uses it, and gives the previous
// fixture's port back the link it had. The fixture keeps its id across undo
// and redo.
class CreateFixtureCommand : public ArchiveCommand
{
public:
    CreateFixtureCommand(FixTemplateKey const& key, QPointF const& position, double rotation, unsigned int layerId,
                         unsigned int previousFixtureId, quint8 port);
    ~CreateFixtureCommand() override;

    // Refuses silently an unknown type; refuses with the capacity check's
    // message when there is no room for the type or the fixture.
    bool prepare() override;

    // 0xFFFFFFFF until the first redo.
    unsigned int fixtureId() const { return m_fixtureId; }
    QPointF const& position() const { return m_position; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    // Before an undo: tells the application object that the fixture goes.
    void aboutToCreateContext() override;

private:
    void placeFixture();
    void restoreFixture();
    void addToLayerAndCanvas();

    CanvasPropertiesUndoData m_canvasUndoData;
    FixTemplateKey m_key;
    QPointF m_position;
    double m_rotation;
    unsigned int m_layerId;
    unsigned int m_previousFixtureId;
    quint8 m_port;
    // What the previous fixture's port linked to before the first redo,
    // put back by undo.
    unsigned int m_replacedNextId = 0xFFFFFFFF;
    unsigned int m_fixtureId = 0xFFFFFFFF;
    Archive::ConstObjectPtr<Fixture> m_removedFixture;
    Archive::ConstObjectPtr<IvraItems> m_removedItems;
    FixtureTemplateUndoData m_templateUndoData;
};
