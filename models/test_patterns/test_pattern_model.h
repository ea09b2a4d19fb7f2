#pragma once

#include <halcyte_objects/video/test_pattern_type.h>

#include <QStandardItemModel>

#include <map>

class PlatformDefinition;
class TestPatternProperties;
namespace Archive {
class ObjectChangeSignal;
}

// The test patterns the user can pick, each a row with its name and a small
// picture: 16 fixed patterns for every family, and, while a project is open
// on a family with custom patterns, "Custom Colour" and "Custom Gradient",
// whose pictures are drawn from the project's test-pattern settings and
// follow them. Made by the platform configuration; GUI thread only.
class TestPatternModel : public QStandardItemModel
{
    Q_OBJECT

public:
    // The role of the pattern's TestPatternType value (an int); the sort role.
    static constexpr int TypeRole = Qt::UserRole + 1;
    // The capability bit of the two custom patterns.
    static constexpr unsigned int customPatternsCapability = 34;

    TestPatternModel(PlatformDefinition const& definition, QObject* parent);
    ~TestPatternModel() override;

    void onProjectOpened();
    void onProjectClosed();
    void onTestPatternPropertiesChange(Archive::ObjectChangeSignal const& signal);

    QModelIndex indexForTestPattern(TestPatternType type) const;
    bool hasTestPattern(TestPatternType type) const;

    void addTestPatternModelItem(TestPatternType type, QString const& name, QIcon const& icon);
    void refreshCustomColourTestPattern(TestPatternProperties const& properties);
    void refreshCustomGradientTestPattern(TestPatternProperties const& properties);

    // The display texts anew; the tool tips keep their first language.
    void retranslate();

private:
    void removeTestPattern(TestPatternType type);

    PlatformDefinition const& m_definition;
    std::map<TestPatternType, QStandardItem*> m_items;
};
