#pragma once

#include "status_form_table.h"

#include <QByteArray>

#include <map>

class QGridLayout;
class QLabel;
class QWidget;

// Builds a status form from its table: the two-column grid of groups with
// their headings, name labels and value labels, named as the table says,
// and re-applies its translated texts. The base of each form's generated
// form class. GUI thread only.
class StatusFormUi
{
public:
    // The value label of a property id (either id of a storage row); null
    // for an id that no row shows.
    QLabel* display(int id) const;
    // The row a property id fills, or null.
    StatusFormRow const* row(int id) const;
    // A widget of the form by object name, or null.
    QWidget* widget(char const* name) const;
    StatusFormTable const& table() const { return *m_table; }

    // Marks that a value label shows a value now, so that a language change
    // leaves it alone.
    static void markValueShown(QLabel* display);

    QGridLayout* gridLayout = nullptr;
    QWidget* widget_ = nullptr;
    QWidget* widget_2 = nullptr;

protected:
    void setupForm(QWidget* form, StatusFormTable const& table);
    void retranslateForm(QWidget* form);

private:
    StatusFormTable const* m_table = nullptr;
    std::map<int, QLabel*> m_displays;
    std::map<int, StatusFormRow const*> m_rows;
    std::map<QLabel*, StatusFormRow const*> m_nameLabels;
    std::map<QLabel*, StatusFormGroup const*> m_headers;
    std::map<QByteArray, QWidget*> m_named;
};
