#pragma once

#include <widgets/pipeline/tiles/stacking_tile.h>
#include <gorvik_widgets/models/abstract_property_model.h>

#include <QAction>
#include <QColor>
#include <QMap>
#include <QPainter>
#include <QString>
#include <QVariant>

// A property model over a map of values, with an optional switch action
// for property 0; values set through it are announced.
class MapPropertyModel : public AbstractPropertyModel
{
public:
    explicit MapPropertyModel(QString name = QString(), QObject* parent = nullptr)
        : AbstractPropertyModel(parent)
        , m_name(std::move(name))
    {
    }

    QString name() const override { return m_name; }
    QVariant value(int propertyId) const override { return m_values.value(propertyId); }
    QAction* action(int propertyId) const override { return propertyId == 0 ? m_switch : nullptr; }

    void put(int propertyId, QVariant const& value)
    {
        m_values.insert(propertyId, value);
        emitValueChanged(propertyId);
    }
    // Owned by the model.
    QAction* addSwitch()
    {
        m_switch = new QAction(this);
        m_switch->setCheckable(true);
        return m_switch;
    }

private:
    QString m_name;
    QMap<int, QVariant> m_values;
    QAction* m_switch = nullptr;
};

// A stacking tile that fills its body with one solid colour (none when the
// colour is invalid), takes the model's switch, and counts its model
// changes. Its title is its own when one is given, else the model's name.
class TestPipelineTile : public StackingTile
{
public:
    TestPipelineTile(PropertyWidgetList& list, PropertyId id, Shape shape = Square)
        : StackingTile(list)
        , m_shape(shape)
    {
        setPropertyId(id);
        setObjectName(QStringLiteral("testTile%1").arg(static_cast<unsigned>(id)));
    }

    static QColor bodyColour() { return QColor(255, 0, 255); }

    void onPropertyModelChange() override
    {
        ++modelChanges;
        AbstractPropertyModel* const model = propertyModel();
        setControlAction(model ? model->action(0) : nullptr);
        StackingTile::onPropertyModelChange();
    }
    Shape getShape() const override { return m_shape; }
    QString getTitle() const override { return ownTitle.isNull() ? StackingTile::getTitle() : ownTitle; }
    QString getStatusTip() const override { return statusTip; }
    void renderBody(QPainter& painter, QRectF const& body) const override
    {
        lastBody = body;
        if (fillBody)
            painter.fillRect(body, bodyColour());
    }

    QString ownTitle;
    QString statusTip;
    bool fillBody = true;
    int modelChanges = 0;
    mutable QRectF lastBody;

private:
    Shape m_shape;
};
