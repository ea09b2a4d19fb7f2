/*
 * Lets the user choose a new fixture type from the library in a modal dialog. The library model
 * passes through a filter proxy, made by an injected maker or by the plain fallback, into a tree
 * with a search field. The tree reports the chosen key through a callback that stores it in
 * m_selectedKey, and getNewFixtureType returns that key once the dialog is accepted. The proxy
 * must exist before the tree is built and must outlast its use by the view.
 */
#include "change_fixture_types_dialog.h"

#include "fixture_types_widget_delegate.h"

#include <appengine/fixture_types/change_fixture_type_proxy_model.h>

#include <fixture_library/fixture_library.h>
#include <fixture_library/models/fixture_library_model.h>

#include <gorvik_widgets/input/search_field.h>

#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The filter without the application's collaborators: every type of the
// class passes.
class ChangeFixtureTypesBareProxy : public ChangeFixtureTypeProxyModel
{
public:
    // The cast picks the constructor that takes a QObject pointer, which a bare nullptr might
    // leave ambiguous.
    ChangeFixtureTypesBareProxy()
        : ChangeFixtureTypeProxyModel(static_cast<QObject*>(nullptr))
    {
    }
};

ChangeFixtureTypesDialog::ProxyMaker& changeFixtureTypesProxyMaker()
{
    // Created on first use, so a maker can be set at any point of the start-up. It is shared by
    // the dialogs of the process.
    static ChangeFixtureTypesDialog::ProxyMaker maker;
    return maker;
}

bool changeFixtureTypesKeyComplete(FixTemplateKey const& key)
{
    // One part at its highest value makes the key incomplete: a productId of 0xFF fails even when
    // the other two parts are set.
    return key.manufacturerId != 0xFFFF && key.familyId != 0xFF && key.productId != 0xFF;
}

} // namespace

// Affects dialogs built afterwards; an empty maker brings back the plain proxy.
void ChangeFixtureTypesDialog::setProxyMaker(ProxyMaker maker)
{
    changeFixtureTypesProxyMaker() = std::move(maker);
}

// Blocks until the dialog closes. Any result but acceptance gives a default-constructed key, which
// the caller has to tell from a real choice.
FixTemplateKey ChangeFixtureTypesDialog::getNewFixtureType(FixTemplateKey const& current,
                                                           CommonValue<FixtureClass> fixtureClass,
                                                           FixtureLibrary& library, QWidget* parent)
{
    ChangeFixtureTypesDialog dialog(current, fixtureClass, library, parent);
    if (dialog.exec() == QDialog::Accepted)
        return dialog.selectedKey();
    return FixTemplateKey();
}

ChangeFixtureTypesDialog::ChangeFixtureTypesDialog(FixTemplateKey const& current,
                                                   CommonValue<FixtureClass> fixtureClass, FixtureLibrary& library,
                                                   QWidget* parent)
    : TranslatableWidget<QDialog, Ui::NoForm>(parent)
    , m_library(&library)
{
    setObjectName(QStringLiteral("ChangeFixtureTypesDialog"));
    ProxyMaker const& maker = changeFixtureTypesProxyMaker();
    if (maker)
        m_proxy = maker();
    // Covers both a missing maker and one that returned null, so the lines below can rely on a
    // proxy.
    if (!m_proxy)
        m_proxy = std::make_unique<ChangeFixtureTypesBareProxy>();
    m_proxy->setLibraryModel(m_library->model());
    // When the fixtures do not share one class, no class filter is set here.
    if (fixtureClass.isSingle())
        m_proxy->setClassFilter(fixtureClass.value());
    // Needs m_proxy, which the tree takes by reference; retranslate in turn needs the widgets made
    // here.
    createWidgets();
    retranslate();
    m_selectedKey = current;
    if (changeFixtureTypesKeyComplete(current))
        m_tree->setCurrentFixtureTemplateKey(current);
    // A third of the parent in both directions, rounded: 1000 by 700 gives 333 by 233.
    if (parent)
        resize(int(std::lround(parent->width() / 3.0)), int(std::lround(parent->height() / 3.0)));
    m_tree->initialise();
}

// The tree goes before the proxy it shows.
ChangeFixtureTypesDialog::~ChangeFixtureTypesDialog()
{
    // Child widgets are deleted by the base class, after the members and so after m_proxy. The
    // view therefore lets go of the model here, while it still exists.
    m_tree->disable();
    m_tree->treeView()->setModel(nullptr);
}

void ChangeFixtureTypesDialog::createWidgets()
{
    m_prompt = new QLabel(this);
    // The callback captures this, so the tree must not report a key once the dialog is gone.
    m_tree = new FixtureTypesWidgetDelegate(
        *m_proxy, [this](FixTemplateKey const& key) { m_selectedKey = key; }, this);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_tree->searchField());
    layout->addWidget(m_tree->treeView());
    layout->addWidget(m_buttons);
}

void ChangeFixtureTypesDialog::retranslate()
{
    setWindowTitle(tr("Change Type"));
    m_prompt->setText(tr("Select a new type"));
    m_tree->retranslate();
}

// Runs whenever the dialog is shown and brings the stored key into view, scrolling after the base
// class has handled the event.
void ChangeFixtureTypesDialog::showEvent(QShowEvent* event)
{
    TranslatableWidget<QDialog, Ui::NoForm>::showEvent(event);
    FixtureLibraryModel* const model = m_library->model();
    if (!model)
        return;
    // The view shows proxy rows, so the library index has to be mapped. A type that is unknown or
    // filtered out gives an invalid index, and the selection stays as it is.
    QModelIndex const index = m_proxy->mapFromSource(model->indexForKey(m_selectedKey, 0));
    if (!index.isValid())
        return;
    m_tree->treeView()->scrollTo(index, QAbstractItemView::EnsureVisible);
    // Replaces the selection but does not move the current index of the view.
    m_tree->treeView()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
}
