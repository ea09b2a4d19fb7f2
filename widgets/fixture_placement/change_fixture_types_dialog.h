#pragma once

#include <models/project/common_value.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QDialog>

#include <functional>
#include <memory>

class ChangeFixtureTypeProxyModel;
class FixtureLibrary;
class FixtureTypesWidgetDelegate;
class QDialogButtonBox;
class QLabel;
class QShowEvent;

// The modal "Change Type" dialog: the fixture type tree restricted to the
// class all selected fixtures share (empty when they differ), the current
// type selected. Ok returns the type selected last, Cancel the unset key.
// Lives for one call of getNewFixtureType(). GUI thread only.
class ChangeFixtureTypesDialog : public TranslatableWidget<QDialog, Ui::NoForm>
{
    Q_OBJECT

public:
    // Makes the dialog's filter over the application's panel topology,
    // fixture painter and state machine; installed at start-up. Without one
    // the filter lets every type of the class through.
    using ProxyMaker = std::function<std::unique_ptr<ChangeFixtureTypeProxyModel>()>;
    static void setProxyMaker(ProxyMaker maker);

    // Runs the dialog modally; the chosen key on Ok, else the unset key.
    static FixTemplateKey getNewFixtureType(FixTemplateKey const& current, CommonValue<FixtureClass> fixtureClass,
                                            FixtureLibrary& library, QWidget* parent);

    ChangeFixtureTypesDialog(FixTemplateKey const& current, CommonValue<FixtureClass> fixtureClass,
                             FixtureLibrary& library, QWidget* parent = nullptr);
    ~ChangeFixtureTypesDialog() override;

    FixTemplateKey const& selectedKey() const { return m_selectedKey; }
    FixtureTypesWidgetDelegate* tree() const { return m_tree; }
    ChangeFixtureTypeProxyModel* proxy() const { return m_proxy.get(); }
    QLabel* prompt() const { return m_prompt; }
    QDialogButtonBox* buttons() const { return m_buttons; }

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void createWidgets();

    FixTemplateKey m_selectedKey;
    QLabel* m_prompt = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    std::unique_ptr<ChangeFixtureTypeProxyModel> m_proxy;
    FixtureTypesWidgetDelegate* m_tree = nullptr;
    FixtureLibrary* m_library;
};
