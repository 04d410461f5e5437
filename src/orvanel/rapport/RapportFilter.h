// Narrows the values the user is asked for before a Rapport runs to those
// that can lead to loaded data: a value stays when some substituted Mode or
// Channel key of the Rapport names a mode or data name that has data.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

#include "orvanel/rapport/Parameter.h"

class CRapport;

// ask: the parameters to ask (changed in place); run: the run list put into
// every key first; modes and names: what has data.
ORVANEL_API void RapportWerteFiltern(CParameterListe& ask, const CParameterListe& run, const CRapport& rapport,
                                     const std::vector<CString>& modes, const std::vector<CString>& names);
