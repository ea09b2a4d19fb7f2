/*
 * Reads and replaces LUT data objects in the current database, looking the object up afresh on
 * each call.
 */
#include <commands/colour/colour_lut_data_exchange.h>

#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/archive_error.h>
#include <archive/archive_types.h>
#include <archive/object_access.h>

Archive::ConstObjectPtr<ColourLutData> storedColourLutData(quint32 id)
{
    return Archive::ConstObjectPtr<ColourLutData>(
        Archive::get(Halcyte::COLOUR_LUT_DATA_ARRAY_ID, id, Archive::CurrentDatabase));
}

bool colourLutDataLoaded(quint32 id)
{
    Archive::ConstObjectPtr<ColourLutData> const data = storedColourLutData(id);
    return data && data->size() != 0;
}

void exchangeColourLutData(quint32 id, Archive::ConstObjectPtr<ColourLutData>& data)
{
    Archive::ConstObjectPtr<ColourLutData> const current = storedColourLutData(id);
    // Both pointers are checked before anything is written, so a failure leaves the database and
    // the caller's data as they were.
    if (!current || !data)
        throw Archive::archive_exception(
            Archive::FindError, id, Halcyte::COLOUR_LUT_DATA_ARRAY_ID, Archive::CurrentDatabase);
    Archive::replaceObject(Halcyte::COLOUR_LUT_DATA_ARRAY_ID, id, current.getSequenceNum(),
        Archive::ConstObjectPtr<Archive::ObjectBase>(data), Archive::CurrentDatabase);
    // Assigned only once the replacement has gone through. Calling again with the same variable
    // therefore restores the earlier object.
    data = current;
}
