#pragma once

#include "group_properties_widget_form.h"

#include <widgets/property_view/properties_widget_container.h>

#include <gorvik_gui/colour_data.h>
#include <gorvik_widgets/common/edges.h>
#include <gorvik_widgets/popovers/popover_pointer.h>

#include <QString>

#include <memory>

class PlatformConfiguration;

// The side panel of the selected groups: name (a default name shows as
// placeholder) and colour, the lock, the position offset and rotation of
// the groups in the edited preset, and the rotation centre, typed or
// snapped to one of nine points of the bounding rectangle of a group's
// fixtures. Rows that a live control drives carry its mark and cannot be
// edited while live control runs. Bound to the configuration's group model;
// every accepted edit is one undoable command. Made and owned by the
// property editors side panel; GUI thread only.
class GroupPropertiesWidget : public PropertiesWidgetContainer, public Ui::GroupPropertiesWidget
{
    Q_OBJECT

public:
    explicit GroupPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                   QWidget* parent = nullptr);
    ~GroupPropertiesWidget() override;

    void refreshView() override;

    // The popover of the colour picker opened from this panel, empty when
    // none was opened.
    PopoverPointer const& colourPopover() const { return m_colourPopover; }

public slots:
    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void setName();
    void setGroupColour(ColourData colour);
    void offsetOffsetX(int steps);
    void setOffsetX(double x);
    void offsetOffsetY(int steps);
    void setOffsetY(double y);
    void offsetRotation(int steps);
    void setRotation(double degrees);
    void offsetAnchorX(int steps);
    void setAnchorX(double x);
    void offsetAnchorY(int steps);
    void setAnchorY(double y);
    void setAnchorPoint(Gorvik::Edges edges);
    void setLocked(bool locked);

private:
    void showColourPicker();
    void sendSteps(int property, int steps);
    void sendValue(int property, QVariant const& value);

    // The name the field last showed as real text; only a different text is
    // a rename.
    QString m_lastName;
    PopoverPointer m_colourPopover;
};
