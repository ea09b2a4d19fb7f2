#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

#include <QVariant>
#include <QWidget>

class HalcyteArrayToolPropertyModel;

// The base of the array forms: turns the edits of a form's controls into
// calls on the array tool's property model, and passes the model's changes
// to the form's updatePropertyValue(). Spacing controls show a pitch (gap
// plus fixture size); the template size last read turns it into the gap.
// The model is not owned and must outlive the form. GUI thread only.
class AbstractArrayToolWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AbstractArrayToolWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent = nullptr);
    ~AbstractArrayToolWidget() override;

    HalcyteArrayToolPropertyModel& model() const { return *m_model; }
    double templateWidth() const { return m_templateWidth; }
    double templateHeight() const { return m_templateHeight; }

    // Shows the model's array properties once, as a project opens.
    void onProjectOpened();

    // Shows one model value; sets controls with their couplings' signals
    // blocked, so nothing returns to the model.
    virtual void updatePropertyValue(int property, QVariant const& value);
    virtual void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags);

    void setWidth(int count);
    void setHeight(int count);
    void setHSpace(double pitch);
    void offsetHSpace(int steps);
    void setVSpace(double pitch);
    void offsetVSpace(int steps);
    void setFixtureRotation(int degrees);
    void offsetFixtureRotation(int steps);
    void setGridRotation(int degrees);
    void offsetGridRotation(int steps);
    // A typed position moves the origin by the same distance.
    void setXPosition(double x);
    void offsetXPosition(int steps);
    void setYPosition(double y);
    void offsetYPosition(int steps);
    void setRadius(double radius);
    void offsetRadius(int steps);

protected:
    // Canvas units per canvas pixel; 1 until the model knows better.
    double canvasScale() const;
    QSize canvasSize() const;
    // Reads the template size of the model into the two fields; returns the
    // change of width and height.
    QSizeF readTemplateSize();

private:
    void setPosition(int shownProperty, int originProperty, double position);

    HalcyteArrayToolPropertyModel* m_model;
    double m_templateWidth = 0;
    double m_templateHeight = 0;
};
