// Names of the key elements in the interface language (singular and plural)
// and the text for "all values", loaded from the library's string table on
// first use and again on request after a change of language.
#pragma once

#include <framework/FrameworkCore.h>

#include "undrava/Clavis.h"

namespace Clavis {

// The singular below a count of 2, else the plural; "?" for an element
// outside 0..7.
UNDRAVA_API CString ElementName(qOrder element, unsigned count);

UNDRAVA_API const CString& ModeName();
UNDRAVA_API const CString& InstrumentName();
UNDRAVA_API const CString& ChannelName();
UNDRAVA_API const CString& LocationName();
UNDRAVA_API const CString& ParameterName();
UNDRAVA_API const CString& SensorName();
UNDRAVA_API const CString& TypeName();
UNDRAVA_API const CString& BenchName();
UNDRAVA_API const CString& TypeNamePlural();
UNDRAVA_API const CString& BenchNamePlural();
UNDRAVA_API const CString& AllName();

// Loads all names again, in the current resource language.
UNDRAVA_API void ReloadElementNames();

}  // namespace Clavis
