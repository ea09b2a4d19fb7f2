#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <halcyte_objects/video/video_input_key.h>

#include <boost/bimap.hpp>
#include <boost/bimap/set_of.hpp>

#include <QMetaObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class DoubleSpinBoxWithDefaults;
class PlatformConfiguration;
class PlatformDefinition;
class QAbstractItemModel;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QRadioButton;
enum class Platform : unsigned int;

// What the output timing locks to: a column of radio buttons, "Internal"
// (with its frame rate, typed or chosen from the offered rates) and one per
// genlock source of the platform, each showing the rate measured on it, or
// "Not locked", and a red "Out of range" when the processor cannot take that
// rate. Bound to the output model (genlock rate 9, its limits 10 and 11,
// source 12 and the measured rates 0x100 + n); the owning panel hands it the
// platform configuration, whose genlock rate list the drop-down follows.
// Every choice is one setValue; shown values are never sent back. GUI thread
// only.
class GenlockSourceWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit GenlockSourceWidget(QWidget* parent = nullptr);
    ~GenlockSourceWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void onPropertyModelChange() override;

    // Rebuilds the source rows for the configuration's platform; without one
    // only "Internal" stays and no rates are offered.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration);

    void setGenlockSource(int id);
    void setInternalGenlockFrameRate(double rate);

    // The internal key of index 255 for an id without a row.
    VideoInputKey getVideoInputKeyForIndex(unsigned id) const;
    // -1 for a key without a row.
    int getVideoInputIndex(VideoInputKey const& key) const;

    QRadioButton* internalButton() const { return m_internalButton; }
    DoubleSpinBoxWithDefaults* frameRateField() const { return m_frameRateField; }
    unsigned sourceCount() const { return m_sourceCount; }
    // Row 0 is "Internal", row n the source n - 1; null beyond the rows (and
    // the labels of row 0).
    QRadioButton* radioButton(int row) const;
    QLabel* frameRateLabel(int row) const;
    QLabel* outOfRangeLabel(int row) const;

protected:
    void retranslate() override;

private:
    using ButtonKeyMap = boost::bimap<boost::bimaps::set_of<int>, boost::bimaps::set_of<VideoInputKey>>;

    void cleanupWidgets();
    void initialiseWidgets(PlatformDefinition const& definition);
    void updateInternalGenlockFrameRates();
    void onFrameRateListChange();
    void showSources();

    QRadioButton* m_internalButton;
    DoubleSpinBoxWithDefaults* m_frameRateField;
    unsigned m_sourceCount = 0;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    std::vector<QRadioButton*> m_radioButtons;
    std::vector<QLabel*> m_frameRateLabels;
    std::vector<QLabel*> m_outOfRangeLabels;
    QButtonGroup* m_buttonGroup;
    ButtonKeyMap m_keys;
    QGridLayout* m_layout;
    QPointer<QAbstractItemModel> m_frameRateModel;
    std::vector<QMetaObject::Connection> m_frameRateConnections;
    // The platform whose input names the rows show.
    std::optional<Platform> m_platform;
};
