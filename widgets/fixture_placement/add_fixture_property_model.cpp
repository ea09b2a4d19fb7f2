/*
 * Supplies the title through tr(), so each call returns it in the current language.
 */
#include "add_fixture_property_model.h"

AddFixturePropertyModel::AddFixturePropertyModel(QObject* parent)
    : AbstractPropertyModel(parent)
{
}

AddFixturePropertyModel::~AddFixturePropertyModel() = default;

QString AddFixturePropertyModel::name() const
{
    return tr("LIBRARY");
}
