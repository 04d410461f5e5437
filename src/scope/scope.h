// Scope: the curve display engine with its curve list, windows and texts.
// Umbrella header: includes every public header of the library.
#pragma once

#include "scope/CnScope.h"
#include "scope/Dib256.h"
#include "scope/Legende.h"
#include "scope/PixelRoutinen.h"
#include "scope/ScaleArea.h"
#include "scope/ScopeCurve.h"
#include "scope/ScopeMessages.h"
#include "scope/ScopeParts.h"
#include "scope/ScopeStrings.h"
#include "scope/ScopeWnd.h"
#include "scope/gauges/AnzeigerLayout.h"
#include "scope/gauges/DataSource.h"
#include "scope/values/WertAnzeigerAuge.h"
#include "scope/values/WertAnzeigerBalken.h"
#include "scope/values/WertAnzeigerBasis.h"
#include "scope/values/WertAnzeigerDigital.h"
#include "scope/values/WertAnzeigerVerlauf.h"
#include "scope/values/WertAnzeigerZeiger.h"
