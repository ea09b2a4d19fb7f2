#pragma once

#include <halcyte_objects/colour_processing/colour_lut_data.h>

#include <archive/object_ptr.h>

#include <QtGlobal>

// The stored LUT data object with the id; null when there is none.
Archive::ConstObjectPtr<ColourLutData> storedColourLutData(quint32 id);
// Whether the LUT data object with the id holds a table; a missing object
// counts as empty.
bool colourLutDataLoaded(quint32 id);
// Replaces the stored LUT data object with `data` inside the open edit
// context and hands back the object it replaced. A missing object ends the
// run as the database's find error.
void exchangeColourLutData(quint32 id, Archive::ConstObjectPtr<ColourLutData>& data);
