/*
 * Compares the parameter editors' values field by field and registers their types with Qt by name.
 * The number that marks differing panels is compared like any other, so two mixed values with the
 * same range are equal.
 */
#include "parameter_edit_values.h"

// The same id with changed names, as after a language change, is unequal.
bool operator==(NamedIdEditValue const& a, NamedIdEditValue const& b)
{
    return a.value == b.value && a.names == b.names && a.descriptions == b.descriptions && a.order == b.order;
}

bool operator==(CentiPercentEditValue const& a, CentiPercentEditValue const& b)
{
    return a.value == b.value && a.minimum == b.minimum && a.maximum == b.maximum;
}

bool operator==(DeciPercentEditValue const& a, DeciPercentEditValue const& b)
{
    return a.value == b.value && a.minimum == b.minimum && a.maximum == b.maximum;
}

bool operator==(SolvenorProfileEditValue const& a, SolvenorProfileEditValue const& b)
{
    return a.profileName == b.profileName;
}

void registerParameterEditValueTypes()
{
    qRegisterMetaType<NamedIdEditValue>("NamedIdEditValue");
    qRegisterMetaType<CentiPercentEditValue>("CentiPercentEditValue");
    qRegisterMetaType<DeciPercentEditValue>("DeciPercentEditValue");
    qRegisterMetaType<SolvenorProfileEditValue>("SolvenorProfileEditValue");
}
