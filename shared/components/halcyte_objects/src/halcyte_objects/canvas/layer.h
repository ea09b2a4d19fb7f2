#pragma once

#include <archive/object_base.h>

#include <QString>

#include <set>

// A named sheet of the canvas's fixtures that the user can show, hide and
// stack. One stored object of the "layer" array; its object id is the layer
// id, and the canvas stacks layers by z value (higher above). A layer does
// not check that its fixtures exist. Commands change it in edit contexts on
// the thread that edits the database.
class Layer : public Archive::ObjectBase
{
public:
    Layer() = default;

    // Reads every older layout: before format version 100 a layer held
    // nothing of its own, before 122 no fixtures.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 135; }

    QString const& name() const { return m_name; }
    void setName(QString const& name) { m_name = name; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Chosen by the command that creates or moves the layer.
    qint32 zValue() const { return m_zValue; }
    void setZValue(qint32 zValue) { m_zValue = zValue; }

    std::set<quint32> const& fixtures() const { return m_fixtures; }
    void addFixture(unsigned int id) { m_fixtures.insert(id); }
    void removeFixture(unsigned int id) { m_fixtures.erase(id); }

private:
    std::set<quint32> m_fixtures;
    qint32 m_zValue = 0;
    QString m_name = QStringLiteral("");
    bool m_visible = true;
};
