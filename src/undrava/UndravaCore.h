// Undrava's windowless part: flat records and type tags, measuring units,
// keys, key sets and filters, and their names. Engine code of other libraries
// includes this; undrava.h adds the selection controls.
#pragma once

#include <framework/FrameworkCore.h>

#include "yrvenne/Serializable.h"
#include "yrvenne/MarshalingYard.h"

#include "undrava/MeasuringUnit.h"
#include "undrava/TriggerInfo.h"
#include "undrava/Clavis.h"
#include "undrava/Description.h"
#include "undrava/MeasuringResult.h"
#include "undrava/EventRecords.h"
#include "undrava/SignalBase.h"
#include "undrava/TypedSignal.h"
#include "undrava/Signalieee32.h"
#include "undrava/MaskedClavis.h"
#include "undrava/ClavisSet.h"
#include "undrava/ClavisFilter.h"
#include "undrava/ClavisNames.h"
#include "undrava/TamrelStrings.h"
#include "undrava/CanMessage.h"  // stream tools: CAN messages, resampling, downsampling, time machine
#include "undrava/CanMessageDecoder.h"
#include "undrava/ResampleTool.h"
#include "undrava/DownsamplingFilter.h"
#include "undrava/TimeMachine.h"
#include "undrava/VisDataItems.h"
#include "undrava/SigCurveExt.h"  // curves: SigRaw.h, Signal.h, SigCurve.h, SigCurveExt.h
#include "undrava/SigPairs.h"
#include "undrava/SigPairsTm.h"
#include "undrava/SigPairsList.h"
#include "undrava/SigCurveArray.h"
#include "undrava/SigCurveAssistent.h"
#include "undrava/VisDataHelper.h"
#include "undrava/VisDataCollection.h"
#include "undrava/FueGroeListe.h"
#include "undrava/DzPulsListe.h"
#include "undrava/DzPulsDetektor.h"
#include "undrava/DzPulsTisDetector.h"
