/*
 * Fills a standard item model with one row per test pattern and finds the rows again through
 * m_items, a map from pattern type to item. The constructor adds the rows of a fixed table;
 * opening a project may add the two custom patterns, and closing it removes them. The items belong
 * to the base model, so an entry in m_items has to go before its row does. The refresh functions
 * look their item up in that map and do nothing when it is absent, so callers need not check the
 * capability first.
 */
#include "test_pattern_model.h"

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/test_pattern_properties.h>

#include <gorvik_gui/dpi.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QChar>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace TestPatternModelRows {

constexpr TestPatternType customColour{24};
constexpr TestPatternType customGradient{19};

// The name is marked for translation in the context "QStandardItemModel", so it has to be looked
// up with QStandardItemModel::tr. The picture is the last part of an image resource's file name:
// "grid_45" becomes test_pattern_grid_45.png.
struct FixedPattern {
    quint8 type;
    char const* name;
    char const* picture;
};

// In the order of the rows.
FixedPattern const fixedPatterns[] = {
    {1, QT_TRANSLATE_NOOP("QStandardItemModel", "Kestrand"), "kestrand"},
    {8, QT_TRANSLATE_NOOP("QStandardItemModel", "White"), "white"},
    {2, QT_TRANSLATE_NOOP("QStandardItemModel", "Red"), "red"},
    {3, QT_TRANSLATE_NOOP("QStandardItemModel", "Green"), "green"},
    {4, QT_TRANSLATE_NOOP("QStandardItemModel", "Blue"), "blue"},
    {5, QT_TRANSLATE_NOOP("QStandardItemModel", "Cyan"), "cyan"},
    {6, QT_TRANSLATE_NOOP("QStandardItemModel", "Magenta"), "magenta"},
    {7, QT_TRANSLATE_NOOP("QStandardItemModel", "Yellow"), "yellow"},
    {9, QT_TRANSLATE_NOOP("QStandardItemModel", "Black"), "black"},
    {10, QT_TRANSLATE_NOOP("QStandardItemModel", "Grid"), "grid"},
    {26, QT_TRANSLATE_NOOP("QStandardItemModel", "45%1 Grid"), "grid_45"},
    {12, QT_TRANSLATE_NOOP("QStandardItemModel", "Checkerboard"), "checkerboard"},
    {17, QT_TRANSLATE_NOOP("QStandardItemModel", "Gradient"), "gradient"},
    {14, QT_TRANSLATE_NOOP("QStandardItemModel", "Colour Bars"), "colour_bars"},
    {21, QT_TRANSLATE_NOOP("QStandardItemModel", "Strobe"), "strobe"},
    {22, QT_TRANSLATE_NOOP("QStandardItemModel", "SMPTE Bars"), "smpte_bars"},
};

// The translated name of a pattern type; empty for a type the model never lists.
QString patternName(TestPatternType type)
{
    if (type == customColour)
        return QStandardItemModel::tr("Custom Colour");
    if (type == customGradient)
        return QStandardItemModel::tr("Custom Gradient");
    for (FixedPattern const& pattern : fixedPatterns) {
        if (pattern.type != quint8(type))
            continue;
        QString const name = QStandardItemModel::tr(pattern.name);
        // The 45 degree grid carries the degree sign outside the translated text.
        return quint8(type) == 26 ? name.arg(QChar(0x00B0)) : name;
    }
    return QString();
}

QPixmap blankPicture()
{
    // A new pixmap has undefined content, so the caller must fill it before use.
    return QPixmap(int(Gorvik::dpiScaled(64)), int(Gorvik::dpiScaled(36)));
}

} // namespace TestPatternModelRows

using namespace TestPatternModelRows;

TestPatternModel::TestPatternModel(PlatformDefinition const& definition, QObject* parent)
    : QStandardItemModel(parent)
    , m_definition(definition)
{
    for (FixedPattern const& pattern : fixedPatterns) {
        QString const path = QStringLiteral(":/images/test_patterns/test_pattern_%1.png")
                                 .arg(QString::fromLatin1(pattern.picture));
        addTestPatternModelItem(TestPatternType(pattern.type), patternName(TestPatternType(pattern.type)),
                                QIcon(Gorvik::getDpiScaledImagePath(path)));
    }
    // This sets only the role to sort by. The rows stay in the order they were added until sort()
    // is called.
    setSortRole(TypeRole);
}

TestPatternModel::~TestPatternModel() = default;

void TestPatternModel::onProjectOpened()
{
    // The rows must exist before the refresh calls below, which would otherwise find no item to
    // give a picture. Without the project's properties the rows stay, with empty icons.
    if (m_definition.hasCapability(customPatternsCapability)) {
        addTestPatternModelItem(customColour, patternName(customColour), QIcon());
        addTestPatternModelItem(customGradient, patternName(customGradient), QIcon());
    }
    Archive::ConstObjectPtr<TestPatternProperties> const properties(Archive::get(Halcyte::testPatternPropertiesTag));
    if (!properties)
        return;
    refreshCustomColourTestPattern(*properties);
    refreshCustomGradientTestPattern(*properties);
}

void TestPatternModel::onProjectClosed()
{
    removeTestPattern(customColour);
    removeTestPattern(customGradient);
}

void TestPatternModel::removeTestPattern(TestPatternType type)
{
    auto const found = m_items.find(type);
    if (found == m_items.end())
        return;
    // The row is asked from the item, as it shifts when an earlier row goes: with the custom rows
    // at 16 and 17, removing the first moves the second to 16. The map entry is erased before
    // removeRows deletes the item, so m_items holds no dangling pointer while the removal is
    // signalled.
    int const row = found->second->row();
    m_items.erase(found);
    removeRows(row, 1);
}

void TestPatternModel::onTestPatternPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    auto const* now = dynamic_cast<TestPatternProperties const*>(signal.newObject.object());
    auto const* before = dynamic_cast<TestPatternProperties const*>(signal.oldObject.object());
    if (!now)
        return;
    // With no earlier object to compare against, both pictures are redrawn.
    if (!before || !(before->customColour == now->customColour))
        refreshCustomColourTestPattern(*now);
    if (!before || !(before->foregroundColour == now->foregroundColour)
        || !(before->backgroundColour == now->backgroundColour)
        || before->gradientOrientation != now->gradientOrientation)
        refreshCustomGradientTestPattern(*now);
}

QModelIndex TestPatternModel::indexForTestPattern(TestPatternType type) const
{
    auto const found = m_items.find(type);
    return found == m_items.end() ? QModelIndex() : found->second->index();
}

bool TestPatternModel::hasTestPattern(TestPatternType type) const
{
    return m_items.count(type) != 0;
}

// Expects a type that is not listed yet, since m_items keeps one item per type. The item is
// completed before appendRow, so the row appears with all its data at once, and the model owns it
// from then on.
void TestPatternModel::addTestPatternModelItem(TestPatternType type, QString const& name, QIcon const& icon)
{
    auto* const item = new QStandardItem(icon, name);
    item->setToolTip(name);
    item->setData(int(type), TypeRole);
    item->setEditable(false);
    item->setSelectable(false);
    m_items[type] = item;
    appendRow(item);
}

void TestPatternModel::refreshCustomColourTestPattern(TestPatternProperties const& properties)
{
    auto const found = m_items.find(customColour);
    if (found == m_items.end())
        return;
    QPixmap picture = blankPicture();
    picture.fill(properties.customColour.toQColor());
    found->second->setIcon(QIcon(picture));
}

void TestPatternModel::refreshCustomGradientTestPattern(TestPatternProperties const& properties)
{
    auto const found = m_items.find(customGradient);
    if (found == m_items.end())
        return;
    QPixmap picture = blankPicture();
    // The end point sets the direction: for a 64 by 36 picture the gradient runs to (64, 0) when
    // horizontal and otherwise to (0, 36). The foreground colour sits at the origin, the
    // background colour at the end.
    QPointF const end = properties.gradientOrientation == Qt::Horizontal ? QPointF(picture.width(), 0)
                                                                         : QPointF(0, picture.height());
    QLinearGradient gradient(QPointF(0, 0), end);
    gradient.setColorAt(0, properties.foregroundColour.toQColor());
    gradient.setColorAt(1, properties.backgroundColour.toQColor());
    // The gradient is blended over what is already there, so the undefined content is cleared
    // first.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), gradient);
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    found->second->setIcon(QIcon(picture));
}

void TestPatternModel::retranslate()
{
    for (auto const& [type, item] : m_items)
        item->setText(patternName(type));
}
