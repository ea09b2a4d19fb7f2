/*
 * Builds, stores and looks up the items that can be adjusted on one fixture. Both constructors end
 * in build, which lays out the grid and numbers seams and modules consecutively from the fixture's
 * id bases. The look-ups turn an id back into a list position by subtraction, so they depend on
 * that numbering, which save and load carry along unchanged. Reads go through the const list
 * accessors; build and load start fresh lists instead of writing into ones a clone may share.
 */
#include "ivra_items.h"

#include "ivra_ids.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/data_model/object_base_block.h>

#include <archive/object_access.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <QDebug>

namespace {

// Registered under ObjectBase, the pointer type createIvraItems converts to before it returns
// void*; the two must stay the same type.
TagFactoryRegistrar const s_ivraItemsFactory(IvraItems::_getClassTag(), &createIvraItems, &typeid(Archive::ObjectBase));

template <typename Item>
void readItemList(InStream& in, std::vector<Item>& items)
{
    items.clear();
    in.readStartTag(_TAG_vector);
    quint32 count = 0;
    in >> count;
    // One by one, so that a damaged count fails on the missing data rather
    // than allocating for it.
    for (quint32 i = 0; i < count; ++i) {
        Item item;
        readTaggedValue(in, item);
        items.push_back(item);
    }
    in.readEndTag(_TAG_vector);
}

template <typename Item>
void writeItemList(OutStream& out, std::vector<Item> const& items)
{
    out.writeStartTag(_TAG_vector, true);
    // Written as 32 bits because readItemList reads the count back into a quint32.
    out << quint32(items.size());
    for (Item const& item : items)
        writeTaggedValue(out, item);
    out.writeEndTag(_TAG_vector);
}

// The ids of a list run on from its first item's, so an id's place is its
// distance from that id.
template <typename Item>
std::vector<Item> pick(std::vector<Item> const& items, std::vector<int> const& ids)
{
    std::vector<Item> picked;
    if (items.empty())
        return picked;
    qint64 const first = items.front().id;
    for (int id : ids) {
        // Taken in 64 bits, so that no pair of ids can overflow the subtraction. With a first id
        // of 1000, id 1003 gives offset 3, and id 998 gives -2 and is skipped. The id found there
        // is not compared, so a reordered list would return the wrong item silently. An id given
        // twice is returned twice.
        qint64 const offset = qint64(id) - first;
        if (offset >= 0 && offset < qint64(items.size()))
            picked.push_back(items[std::size_t(offset)]);
    }
    return picked;
}

// Keeps position, id and the two operator flags; vertical, visible, enabled and edge are dropped.
// A vertical and a horizontal seam with the same x and y then differ in their id, not in their
// place.
IvraModule moduleShape(IvraSeam const& seam)
{
    IvraModule item(seam.x, seam.y, seam.id);
    item.selected = seam.selected;
    item.highlighted = seam.highlighted;
    return item;
}

} // namespace

IvraItems::IvraItems(unsigned int fixtureId, unsigned int templateId)
    : m_templateId(templateId)
{
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
        Archive::getFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::CurrentDatabase);
    if (!fixtureTemplate) {
        qWarning().noquote() << QStringLiteral("Fixture %1 has no fixture type %2; it has no seams or modules to adjust")
                                    .arg(fixtureId)
                                    .arg(templateId);
        // A 0 x 0 grid passes fitsItemIds and runs no loop, so the fixture still gets its
        // whole-fixture item.
        build(fixtureId, 0, 0);
        return;
    }
    build(fixtureId, fixtureTemplate->horizontalLdms(), fixtureTemplate->verticalLdms());
}

IvraItems::IvraItems(unsigned int fixtureId, FixtureTemplate const& fixtureTemplate)
    : m_templateId(fixtureTemplate.getObjectId())
{
    build(fixtureId, fixtureTemplate.horizontalLdms(), fixtureTemplate.verticalLdms());
}

bool IvraItems::hasItems(FixtureClass fixtureClass)
{
    return fixtureClass == FixtureClass::Fixture || fixtureClass == FixtureClass::DistributionUnit;
}

bool IvraItems::fitsItemIds(quint32 columns, quint32 rows)
{
    quint64 const c = columns;
    quint64 const r = rows;
    // Vertical lines times rows, plus columns times horizontal lines: 16 x 16 gives 17 * 16 + 16 *
    // 17 = 544 seams beside its 256 modules. The products are taken in 64 bits, since 32-bit ones
    // could wrap round to a small number and pass. The seam limit still matters when one side is
    // 0: 2000 x 0 has no modules but 2000 seams.
    quint64 const seams = (c + 1) * r + c * (r + 1);
    return c * r <= quint64(Halcyte::ivraModuleIdsPerFixture) && seams <= quint64(Halcyte::ivraSeamIdsPerFixture);
}

void IvraItems::build(unsigned int fixtureId, quint32 columns, quint32 rows)
{
    // Lists and panel are reset before either check, so each early return leaves a defined state:
    // no items and a panel id of -1 for a fixture outside the array, no seams or modules but a
    // numbered panel for a grid that is too large.
    std::vector<IvraSeam>& seamList = m_seams.replaced();
    std::vector<IvraModule>& moduleList = m_modules.replaced();
    m_panel = IvraModule();
    if (fixtureId >= Halcyte::ivraFixtureCount) {
        qWarning().noquote() << QStringLiteral("Fixture %1 is outside the fixture array; it has nothing to adjust")
                                    .arg(fixtureId);
        return;
    }
    m_panel = IvraModule(0, 0, Halcyte::ivraPanelId(fixtureId));
    if (!fitsItemIds(columns, rows)) {
        // Numbering them would reuse the next fixture's ids; the whole
        // fixture can still be adjusted as one item.
        qWarning().noquote() << QStringLiteral("Fixture %1 has a grid of %2 x %3 modules, more than on-screen colour "
                                               "adjustment can number; its seams and modules cannot be adjusted")
                                    .arg(fixtureId)
                                    .arg(columns)
                                    .arg(rows);
        return;
    }

    // The check above has bounded both sides, so the casts and the int products below cannot
    // overflow.
    qint32 const c = qint32(columns);
    qint32 const r = qint32(rows);
    qint32 nextSeam = Halcyte::ivraSeamBase(fixtureId);
    qint32 nextModule = Halcyte::ivraModuleBase(fixtureId);
    seamList.reserve(std::size_t((c + 1) * r + c * (r + 1)));
    moduleList.reserve(std::size_t(c * r));
    // Vertical seams and modules come from one walk; the last pass, x == c, adds only the closing
    // border line. A 2 x 1 grid gets vertical seams at x = 0, 1 and 2 with offsets 0 to 2 from the
    // seam base, the outer two marked as edge, and modules with offsets 0 and 1.
    for (qint32 x = 0; x <= c; ++x) {
        for (qint32 y = 0; y < r; ++y) {
            IvraSeam seam;
            seam.x = x;
            seam.y = y;
            seam.id = nextSeam++;
            seam.vertical = true;
            seam.edge = x == 0 || x == c;
            seamList.push_back(seam);
            if (x < c)
                moduleList.emplace_back(x, y, nextModule++);
        }
    }
    // Goes on counting in nextSeam, so the seam ids have no gap between the two directions. In the
    // 2 x 1 grid these are offsets 3 to 6, which makes the 7 seams reserved for.
    for (qint32 x = 0; x < c; ++x) {
        for (qint32 y = 0; y <= r; ++y) {
            IvraSeam seam;
            seam.x = x;
            seam.y = y;
            seam.id = nextSeam++;
            seam.edge = y == 0 || y == r;
            seamList.push_back(seam);
        }
    }
}

void IvraItems::load(InStream& in)
{
    Halcyte::skipLegacyObjectBaseBlock(in);
    in >> m_templateId;
    // Starting from a new list leaves a clone that shares the old one untouched and avoids copying
    // items about to be discarded.
    readItemList(in, m_seams.replaced());
    readItemList(in, m_modules.replaced());
    m_panel = IvraModule();
    readTaggedValue(in, m_panel);
}

void IvraItems::save(OutStream& out) const
{
    // The order must match load; the legacy base-object block is skipped on reading and not
    // written here.
    out << m_templateId;
    writeItemList(out, m_seams.items());
    writeItemList(out, m_modules.items());
    writeTaggedValue(out, m_panel);
}

IvraItems* IvraItems::clone() const
{
    // Shares the lists: the edit that asked for the clone copies only what it writes.
    return new IvraItems(*this);
}

std::vector<IvraSeam> IvraItems::getSeams(std::vector<int> const& ids) const
{
    return pick(m_seams.items(), ids);
}

std::vector<IvraModule> IvraItems::getModules(std::vector<int> const& ids) const
{
    return pick(m_modules.items(), ids);
}

std::vector<IvraModule> IvraItems::getItems(std::vector<int> const& ids) const
{
    if (ids.empty())
        return {};
    // The first id alone picks the list, and the remaining ids are looked up in that same list, so
    // callers should pass ids of one kind.
    switch (int(Halcyte::getIvraMode(ids.front()))) {
    case int(Halcyte::IvraModes::Modules):
        return getModules(ids);
    case int(Halcyte::IvraModes::Panels):
        // Wrapped in a one-item list so that pick applies the same id test: another fixture's
        // panel id yields nothing.
        return pick(std::vector<IvraModule>{m_panel}, ids);
    default: {
        std::vector<IvraModule> items;
        for (IvraSeam const& seam : getSeams(ids))
            items.push_back(moduleShape(seam));
        return items;
    }
    }
}

std::vector<int> IvraItems::getSeamIds() const
{
    std::vector<int> ids;
    ids.reserve(seams().size());
    // In a const method seams() is the const overload, so collecting ids never copies a shared
    // list.
    for (IvraSeam const& seam : seams())
        ids.push_back(seam.id);
    return ids;
}

std::vector<int> IvraItems::getModuleIds() const
{
    std::vector<int> ids;
    ids.reserve(modules().size());
    for (IvraModule const& module : modules())
        ids.push_back(module.id);
    return ids;
}

void* createIvraItems()
{
    // Converted before it becomes void*, because the receiver can only cast back correctly to the
    // type that went in.
    return static_cast<Archive::ObjectBase*>(new IvraItems);
}
