#pragma once

#include "abstract_processor_status_widget.h"
#include "status_form_table.h"

class QLabel;
class StatusFormUi;

// What the three status forms share: each row's text by its kind of value,
// the warning colour and the rows the flags show or hide, the full read of
// a newly attached model and the uptime refresh, all driven by the form's
// table. GUI thread only.
class StatusFormWidget : public AbstractProcessorStatusWidget
{
    Q_OBJECT

public:
    explicit StatusFormWidget(QWidget* parent = nullptr);
    ~StatusFormWidget() override;

    void updatePropertyValue(int id, QVariant const& value) override;
    void updatePropertyFlags(int id, AbstractPropertyModel::Flags flags) override;
    void onPropertyModelChange() override;
    void refresh() override;

    // The text of a value of the kind, in the form's translation context;
    // the storage and firmware-version kinds read their partner values from
    // the model.
    QString valueText(StatusValueKind kind, int id, QVariant const& value) const;

protected:
    virtual StatusFormUi const& statusForm() const = 0;
    // The model name of a product code; the W6 form shows a fixed text.
    virtual QString productTypeText(unsigned int code) const;
    QString translated(char const* text) const;

    void showEvent(QShowEvent* event) override;

private:
    void applyWarning(QLabel* label, bool warning);
};
