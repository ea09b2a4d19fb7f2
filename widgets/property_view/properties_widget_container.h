#pragma once

#include "abstract_property_widget.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QPointer>
#include <QString>

class PinAction;
class QAction;
class QActionEvent;
class QLabel;
class QPaintEvent;
class QToolBar;
class QVBoxLayout;
class QVariantAnimation;

// The titled side panel that edits the properties of one model: a rounded
// frame, a header (the model's toggle action, the title, the panel's own
// actions, a pin and a close button) and the panel's form as its body. It
// can flash to draw the eye. Made by whoever shows the panel (the property
// editors side panel), which owns it; it owns its header, body and
// animation, never its model. GUI thread only.
class PropertiesWidgetContainer : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // The body of a panel built from a form: the panel class derives from
    // the container and the form, and the payload re-runs the form's texts
    // on a language change, in the form's own translation context.
    template <class Form>
    class UiPayload : public TranslatableWidget<QWidget, Ui::NoForm>
    {
    public:
        explicit UiPayload(Form* form)
            : m_form(form)
        {
        }

    protected:
        void retranslate() override { m_form->retranslateUi(this); }

    private:
        Form* m_form;
    };

    explicit PropertiesWidgetContainer(QWidget* parent = nullptr);
    ~PropertiesWidgetContainer() override;

    // Moves the old model's toggle action out of the header and the new
    // one's in, then re-reads the header text and the view.
    void setPropertyModel(AbstractPropertyModel* model) override;

    // A fixed header text; empty (the default) shows the model's name.
    virtual QString getHeaderText() const;
    // The property whose model action stands at the left of the header;
    // INT_MAX (the default) names none.
    virtual int toggleActionId() const;
    // Re-reads and shows everything; runs after every model change and every
    // retranslation. Does nothing by default.
    virtual void refreshView();

    // Replaces the body; the old one is deleted once control returns to the
    // event loop. Null leaves the body empty.
    void setPayload(QWidget* widget);
    QWidget* payload() const;
    // Builds the form into a new payload and installs it; panel constructors
    // call it first.
    template <class Form>
    void setupUiPayload(Form& form)
    {
        auto* const body = new UiPayload<Form>(&form);
        form.setupUi(body);
        setPayload(body);
    }

    void updateHeaderText();
    // The bound model's action for toggleActionId(); null without a model.
    QAction* getToggleAction() const;

    void setCloseable(bool closeable);
    void setPinnable(bool pinnable);
    // A change emits pinToggled once; the same state emits nothing.
    void setPinned(bool pinned);
    bool isPinned() const;
    // Restarts the flash from its full colour.
    void flash();

    // Corner radius of the frame, shared with the stacking overlays.
    static double getFrameRadius();

    QLabel* headerLabel() const { return m_headerLabel; }
    QToolBar* headerToolBar() const { return m_toolBar; }
    QAction* pinAction() const;
    QAction* closeAction() const { return m_closeAction; }
    QVariantAnimation* flashAnimation() const { return m_flashAnimation; }

    // Texts of the pin and close actions, the header text, then the view.
    void retranslate() override;

signals:
    void closeRequested();
    void pinToggled(bool pinned);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Actions added to the panel go into the header before the pin button.
    void actionEvent(QActionEvent* event) override;

private:
    QLabel* m_headerLabel = nullptr;
    QToolBar* m_toolBar = nullptr;
    QAction* m_headerLabelAction = nullptr;
    PinAction* m_pinAction = nullptr;
    QAction* m_closeAction = nullptr;
    QPointer<QWidget> m_payload;
    // The toggle action this panel put in its header, taken out on rebinding
    // even when the old model no longer answers for it.
    QPointer<QAction> m_toggleAction;
    QVBoxLayout* m_layout = nullptr;
    QVariantAnimation* m_flashAnimation = nullptr;
};
