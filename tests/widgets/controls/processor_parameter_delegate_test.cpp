/*
 * Checks which editor the delegate creates for a profile value and for a percent value, and how a
 * profile's name reaches its display. The display is not built by the delegate itself but by
 * callbacks in DevicePanelParts, one that creates it and one that sets its name. That object is
 * shared by the whole program, so a test that fills it has to empty it again. The first test runs
 * with the callbacks empty, the second with a plain label in their place.
 */
#include <widgets/controls/device_panel_parts.h>
#include <widgets/controls/processor_parameter_delegate.h>

#include <widgets/fixture_library/centi_percent_editor.h>

#include <models/panels/parameter_edit_values.h>

#include <appengine/solvenor/operation_delegate.h>

#include <gorvik_core/bitvector.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <os/logging.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QStandardItemModel>

#include <memory>
#include <string>
#include <vector>

namespace {

// Log lines about the missing profile display.
class ProfileLogLines
{
public:
    // Registers this object for as long as it lives. Removal names the same function and pointer
    // pair, so the log never calls back into a destroyed object.
    ProfileLogLines() { Logging::installLogCallback(&ProfileLogLines::take, this); }
    ~ProfileLogLines() { Logging::removeLogCallback(&ProfileLogLines::take, this); }
    // Static because the log takes a plain function; the object comes back through the last
    // argument. Lines about other matters are dropped, so unrelated logging cannot change the
    // count.
    static void take(unsigned int, long, char const* text, void* self)
    {
        if (std::string(text).find("current-profile display") != std::string::npos)
            static_cast<ProfileLogLines*>(self)->lines.push_back(text);
    }
    std::vector<std::string> lines;
};

// The profile operations are not reached by these tests; only their
// identity is handed on.
class UnusedProfileOperations : public Solvenor::OperationDelegate
{
public:
    Solvenor::Models::AvailableProfiles* profilesModel() override { return nullptr; }
    quint32 selectedPanelsKey() const override { return 0xFFFFFFFF; }
    bitvector getSelectedPanels() const override { return bitvector(); }
    bool addProfile(QString const&) override { return false; }
    bool removeProfile(Solvenor::CachedProfile const&) override { return false; }
    void uploadProfile(bitvector const&, Solvenor::CachedProfile const&) override {}
};

// Puts the values in column 1: a profile named Warm in row 0, and 500 within 0 to 10000 in row 1.
// The parent owns the model. The value types are registered here, so each test can also run alone.
QStandardItemModel* profileRows(QObject* parent)
{
    registerParameterEditValueTypes();
    auto* const model = new QStandardItemModel(2, 2, parent);
    model->setData(model->index(0, 1), QVariant::fromValue(SolvenorProfileEditValue{QStringLiteral("Warm")}),
                   Qt::EditRole);
    model->setData(model->index(1, 1), QVariant::fromValue(CentiPercentEditValue{500, 0, 10000}), Qt::EditRole);
    return model;
}

} // namespace

// Runs first in its program's order: the missing display is said once.
TEST(ProcessorParameterDelegate, WithoutTheProfileDisplayAProfileGetsNoEditorAndKeepsItsName)
{
    // Starts from empty callbacks, whatever ran before in the same process.
    DevicePanelParts::get() = DevicePanelParts();
    QObject owner;
    QStandardItemModel* const model = profileRows(&owner);
    ProcessorParameterDelegate delegate(nullptr);
    QWidget parent;
    ProfileLogLines log;
    EXPECT_EQ(delegate.createEditor(&parent, QStyleOptionViewItem(), model->index(0, 1)), nullptr);
    EXPECT_EQ(delegate.createEditor(&parent, QStyleOptionViewItem(), model->index(0, 1)), nullptr);
    // At most one line for two attempts. None is accepted too, as the message may already have
    // been given earlier in the process.
    EXPECT_LE(log.lines.size(), 1u);

    // Any other value gets its ordinary editor.
    std::unique_ptr<QWidget> percent(delegate.createEditor(&parent, QStyleOptionViewItem(), model->index(1, 1)));
    EXPECT_TRUE(qobject_cast<CentiPercentEditor*>(percent.get()));
}

TEST(ProcessorParameterDelegate, AProfileIsEditedInTheCurrentProfileDisplay)
{
    Solvenor::OperationDelegate* given = nullptr;
    UnusedProfileOperations profileOperations;
    Solvenor::OperationDelegate* const operations = &profileOperations;
    DevicePanelParts& parts = DevicePanelParts::get();
    // Notes which operations object arrives, so that the test can check that the delegate hands on
    // the very one it was built with.
    parts.currentProfileDisplay = [&given](Solvenor::OperationDelegate& delegate, QWidget* parent) -> QWidget* {
        given = &delegate;
        return new QLabel(parent);
    };
    parts.setProfileName = [](QWidget* display, QString const& name) {
        static_cast<QLabel*>(display)->setText(name);
    };

    QObject owner;
    QStandardItemModel* const model = profileRows(&owner);
    ProcessorParameterDelegate delegate(operations);
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model->index(0, 1)));
    auto* const display = qobject_cast<QLabel*>(editor.get());
    ASSERT_TRUE(display);
    EXPECT_EQ(given, operations);
    EXPECT_EQ(display->text(), "Warm");
    // The bare label sets no colour itself, so this background must come from the delegate.
    EXPECT_EQ(display->palette().color(QPalette::Window), HalcyteColours::nearBlack);

    model->setData(model->index(0, 1), QVariant::fromValue(SolvenorProfileEditValue{QStringLiteral("Cool")}),
                   Qt::EditRole);
    // An open display takes the changed name when the delegate is asked to load the editor again,
    // without a new editor being made.
    delegate.setEditorData(display, model->index(0, 1));
    EXPECT_EQ(display->text(), "Cool");
    // Needed because the first callback refers to a local variable of this test, which must not be
    // used after the test returns.
    DevicePanelParts::get() = DevicePanelParts();
}

// A value of another type, even a plain text, and an invalid value both count as having no profile
// name.
TEST(ProcessorParameterDelegate, TheProfileNameOfAValue)
{
    registerParameterEditValueTypes();
    EXPECT_EQ(ProcessorParameterDelegate::profileName(QVariant::fromValue(SolvenorProfileEditValue{"Mine"})), "Mine");
    EXPECT_EQ(ProcessorParameterDelegate::profileName(QVariant(QStringLiteral("text"))), "");
    EXPECT_EQ(ProcessorParameterDelegate::profileName(QVariant()), "");
}
