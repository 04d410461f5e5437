// Tobrekk: the evaluation. So far its value records: the copy-on-write curves
// and matrices with their file records and the buffered binary file access,
// the results with limits, error entries, tracks, learned items and keys,
// the final value stores with their history, the track stores, the value
// store facade with its history image, and the store registries; the result
// shop; the library's texts; the defect report with its window, the
// test-step counter and the traffic light.
// Umbrella header: includes every public header of the library.
#pragma once

#include "framework/FrameworkCore.h"

#include "tobrekk/values/ValueFile.h"
#include "tobrekk/values/ValueStoreItemBase.h"
#include "tobrekk/values/TobrekkSigCurve.h"
#include "tobrekk/values/Matrix.h"
#include "tobrekk/values/LimitResults.h"
#include "tobrekk/values/StoreError.h"
#include "tobrekk/values/StoreSValue.h"
#include "tobrekk/values/TrackItem.h"
#include "tobrekk/stores/HistoryKeys.h"
#include "tobrekk/learn/LearnClock.h"
#include "tobrekk/learn/LearnItems.h"
#include "tobrekk/values/FileTableRecords.h"
#include "tobrekk/values/FileTables.h"
#include "tobrekk/values/ContextHelpers.h"
#include "tobrekk/values/SeaEntries.h"
#include "tobrekk/stores/ValueStoreBase.h"
#include "tobrekk/stores/FinalStoreMaps.h"
#include "tobrekk/stores/FinalStoreBase.h"
#include "tobrekk/stores/FinalStores.h"
#include "tobrekk/stores/TrackStoreBase.h"
#include "tobrekk/stores/TrackStore.h"
#include "tobrekk/stores/TrackStores.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/engine/ResultDefs.h"
#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/engine/LimitShop.h"
#include "tobrekk/engine/EvalShop.h"
#include "tobrekk/engine/SpecRange.h"
#include "tobrekk/engine/SecondLevelInstruments.h"
#include "tobrekk/engine/BigData.h"
#include "tobrekk/engine/MainStation.h"
#include "tobrekk/engine/SequencerCompleteness.h"
#include "tobrekk/engine/SequencerErrorEntry.h"
#include "tobrekk/engine/SequencerSettings.h"
#include "tobrekk/engine/TobrekkSequencerHistory.h"
#include "tobrekk/engine/TobrekkSequencer.h"
#include "tobrekk/windows/LibResources.h"
#include "tobrekk/windows/Report.h"
#include "tobrekk/windows/ReportWindow.h"
#include "tobrekk/windows/ModeCounter.h"
#include "tobrekk/windows/Ampel.h"
#include "tobrekk/learn/LearnRules.h"
#include "tobrekk/learn/PalvornTranslator.h"
#include "tobrekk/learn/LearnMachines.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/windows/DiggerWindow.h"
