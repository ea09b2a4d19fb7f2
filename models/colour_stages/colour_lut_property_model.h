#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

#include <halcyte_objects/colour_processing/colour_lut.h>

#include <boost/shared_ptr.hpp>

#include <QString>

#include <functional>

class ColourLutData;
class MountGuard;
class PresetEditor;
class QAction;
class QWidget;
class ToggleControlAction;
namespace Archive {
template <typename T> struct ArrayChange;
}

// The 3D LUT stage: which LUT data the edit preset applies (0 its name, 1
// its title, 2 its source "File" or "IP", 3 its object id; read-only), the
// strength (4, an int the preset editor commits after its gate) and whether
// the LUT is active (5, read-only). Actions: 0 the switch, 1 the reset, 2
// loading a ".cube" file chosen by the user as one undoable step. A file
// that cannot be read is reported in a critical message box naming the file
// and the reason, and the loaded LUT stays. Not stacked. GUI thread only.
class ColourLutPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        NameProperty = 0,
        TitleProperty = 1,
        SourceProperty = 2,
        DataIdProperty = 3,
        StrengthProperty = 4,
        ActiveProperty = 5,
    };
    enum Action {
        EnableAction = 0,
        ResetAction = 1,
        BrowseAction = 2,
    };
    // Asks the user for a LUT file; an empty path when cancelled.
    using FileChooser = std::function<QString(QWidget* parent, boost::shared_ptr<MountGuard>* guard)>;
    // Shows a failure to the user and returns when it was seen.
    using FailureReport = std::function<void(QWidget* parent, QString const& title, QString const& text)>;

    ColourLutPropertyModel(PresetEditor& editor, QObject* parent);
    ~ColourLutPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;
    QAction* action(int actionId) const override;
    void retranslate() override;

    void onProjectOpened();
    void onProjectClosed();
    void onColourLutDataArrayChange(Archive::ArrayChange<ColourLutData> const& change);
    void refreshLutData(ColourLutData const& data);
    // The switch is offered only with a table, and shows whether the LUT is
    // active without running a command.
    void refreshActions();

    // Whether a table is loaded and the LUT is switched on.
    bool isEnabled() const;

    // The file dialog and the failure box; the application's own by default.
    void setFileChooser(FileChooser chooser);
    void setFailureReport(FailureReport report);

public slots:
    // Takes the preset editor's copy of the LUT settings and the data they
    // name, and signals what changed.
    void refresh();
    void setEnabled(bool enabled);
    void resetToDefaults();
    void browseForFile();

private:
    void clearLutData();

    PresetEditor& m_editor;
    QString m_name;
    QString m_title;
    ColourLut m_lut;
    int m_source = 0;
    bool m_hasData = false;
    ToggleControlAction* m_enable;
    QAction* m_reset;
    QAction* m_browse;
    FileChooser m_chooseFile;
    FailureReport m_reportFailure;
};
