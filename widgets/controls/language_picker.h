#pragma once

#include <QComboBox>

class LanguageProxyModel;
class QStandardItemModel;

// A combo box of the user-interface languages (flag and own name) that
// edits the language preference directly: choosing an entry writes it, and
// a change of the preference from anywhere moves the picker without it
// reporting a choice. With auto-raise it looks like a flat button until
// hovered or focused. GUI thread only.
class LanguagePicker : public QComboBox
{
public:
    explicit LanguagePicker(QWidget* parent = nullptr);
    ~LanguagePicker() override;

    void handlePreferenceValueChange(unsigned int id, QVariant const& value);
    void setTextVisible(bool visible);
    void setAutoRaise(bool autoRaise);
    bool autoRaise() const { return m_autoRaise; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStandardItemModel* m_items;
    LanguageProxyModel* m_display;
    bool m_autoRaise = false;
};
