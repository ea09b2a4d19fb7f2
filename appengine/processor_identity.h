#pragma once

class QString;

// How a processor is named to the user: its name followed by its serial in
// brackets, or the serial alone when it has no name, or the name alone when
// its serial is not known.
QString processorIdentityText(QString const& name, QString const& serial);
