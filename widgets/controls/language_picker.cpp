/*
 * Fills a combo box with languages and ties its selection to the stored preference in both
 * directions. The items sit in a standard model, and the box reads them through a proxy that can
 * blank the names. A user's choice writes the entry's code to the preference, while a preference
 * change looks the code up and moves the selection with signals blocked.
 */
#include "language_picker.h"

#include "language_proxy_model.h"

#include <appengine/halcyte_preferences.h>

#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

struct Language {
    char const* icon;
    QString name;
    // This is the value stored in the preference. Lookup compares it exactly, including case, so
    // "en-gb" would not match "en-GB".
    char const* code;
};

} // namespace

LanguagePicker::LanguagePicker(QWidget* parent)
    : QComboBox(parent)
    , m_items(new QStandardItemModel(this))
    , m_display(new LanguageProxyModel(this))
{
    // Each language's own name, never translated.
    Language const languages[] = {
        {":icons/en.png", QStringLiteral("English"), "en-GB"},
        {":icons/cn.png", QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"), "zh-CN"},
    };
    for (Language const& language : languages) {
        auto* item = new QStandardItem(QIcon(QString::fromLatin1(language.icon)), language.name);
        item->setData(QString::fromLatin1(language.code), Qt::UserRole);
        m_items->appendRow(item);
    }
    m_display->setSourceModel(m_items);
    // The box uses the proxy, so hiding the names takes effect at once, while icons and codes
    // still come through.
    setModel(m_display);

    HalcytePreferences* preferences = HalcytePreferences::get();
    // Having the picker as context ends this connection when the picker is destroyed.
    connect(preferences, &Preferences::valueChanged, this,
            [this](uint id, QVariant const& value) { handlePreferenceValueChange(id, value); });
    // A stored value that matches no entry gives -1, which leaves the box without a selection.
    setCurrentIndex(findData(preferences->value(HalcytePreferences::Language), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The activated signal comes from a user's choice and not from setCurrentIndex, so showing the
    // stored language does not write it back.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int row) {
        HalcytePreferences::get()->setValue(HalcytePreferences::Language, itemData(row, Qt::UserRole));
    });
}

LanguagePicker::~LanguagePicker() = default;

void LanguagePicker::handlePreferenceValueChange(unsigned int id, QVariant const& value)
{
    if (id != HalcytePreferences::Language)
        return;
    // Listeners to the index change hear nothing of this move. The earlier blocking state is put
    // back afterwards, so a caller that had already blocked signals keeps them blocked.
    bool const wasBlocked = blockSignals(true);
    setCurrentIndex(findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    blockSignals(wasBlocked);
}

void LanguagePicker::setTextVisible(bool visible)
{
    m_display->setTextVisible(visible);
}

void LanguagePicker::setAutoRaise(bool autoRaise)
{
    if (autoRaise == m_autoRaise)
        return;
    m_autoRaise = autoRaise;
    update();
}

void LanguagePicker::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (!m_autoRaise || hasFocus() || underMouse()) {
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
    } else {
        QStyleOptionButton flat;
        // The combo and button options share only their base class, so just its fields, such as
        // rectangle, state and palette, are copied.
        flat.QStyleOption::operator=(option);
        // Dropping the other state bits keeps the panel from being drawn raised, sunken or
        // hovered.
        flat.state &= (QStyle::State_Enabled | QStyle::State_KeyboardFocusChange);
        flat.features = QStyleOptionButton::Flat;
        painter.drawPrimitive(QStyle::PE_PanelButtonCommand, flat);
    }
    // Both looks take the label from the combo option, so icon and text go through the same
    // drawing step whichever frame is used.
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
