#pragma once

#include "ivra_module.h"
#include "ivra_seam.h"
#include "ivra_shared_list.h"

#include <halcyte_objects/vocabulary/domain_enums.h>

#include <archive/object_base.h>

#include <QtGlobal>

#include <vector>

class FixtureTemplate;

// What the operator can adjust on one fixture with on-screen colour
// adjustment: its seams, its modules and the whole fixture, built from the
// module grid of the fixture's template. A stored object of the "ivra_items"
// array, under the fixture's own object id, for fixtures of class fixture or
// data-distribution unit. Ids within each list run consecutively from the
// list's first item, which the look-ups rely on. A copy shares the seam and
// module lists with its original until either is written (IvraSharedList), so
// the clone the database makes for an edit is cheap and a flag written copies
// only the list it is in. Used on the thread that owns the project database.
class IvraItems : public Archive::ObjectBase
{
public:
    IvraItems() = default;
    // Builds the items of fixture `fixtureId` from the template `templateId`
    // as the current database's edit context sees it. A template that is
    // missing builds no seams or modules.
    IvraItems(unsigned int fixtureId, unsigned int templateId);
    // Builds the items from the given template; the template id is its object id.
    IvraItems(unsigned int fixtureId, FixtureTemplate const& fixtureTemplate);

    static unsigned int _getClassTag() { return 144; }

    // Whether fixtures of the class have items: fixtures and data-distribution
    // units do, root nodes and sub-devices do not.
    static bool hasItems(FixtureClass fixtureClass);

    // Whether a grid of modules fits the fixture's share of the item ids: at
    // most 256 modules and 1024 seams. A larger grid gets no seams or modules
    // (its ids would run into the next fixture's), only the whole-fixture item.
    static bool fitsItemIds(quint32 columns, quint32 rows);

    // The template id, the seams, the modules and the whole-fixture item.
    // Streams of format version 403 and below begin with an empty
    // base-object block. A list is emptied before it is read.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    IvraItems* clone() const override;

    // The items whose ids are given, in the order given; ids outside the
    // list are skipped.
    std::vector<IvraSeam> getSeams(std::vector<int> const& ids) const;
    std::vector<IvraModule> getModules(std::vector<int> const& ids) const;
    // As getSeams or getModules, or of the whole-fixture item, chosen by the
    // first id's kind; every hit in module shape.
    std::vector<IvraModule> getItems(std::vector<int> const& ids) const;
    std::vector<int> getSeamIds() const;
    std::vector<int> getModuleIds() const;

    quint32 templateId() const { return m_templateId; }
    // All vertical seams, then all horizontal ones.
    std::vector<IvraSeam> const& seams() const { return m_seams.items(); }
    // Column by column, row by row within a column.
    std::vector<IvraModule> const& modules() const { return m_modules.items(); }
    IvraModule const& panel() const { return m_panel; }
    // For the adjustment tool's selection and highlight; ids must stay as built.
    // The list is copied here when a copy of these items shares it, so read
    // through the const accessors and call these only to write.
    std::vector<IvraSeam>& seams() { return m_seams.writable(); }
    std::vector<IvraModule>& modules() { return m_modules.writable(); }
    IvraModule& panel() { return m_panel; }

private:
    void build(unsigned int fixtureId, quint32 columns, quint32 rows);

    quint32 m_templateId = 0;
    IvraSharedList<IvraSeam> m_seams;
    IvraSharedList<IvraModule> m_modules;
    IvraModule m_panel;
};

// The type registry's factory: new empty items owned by the caller, as a stored object.
void* createIvraItems();
