// Varnholt: the archive file format: so far the chunk header, the exception
// of the chunk readers, the chunk store base classes, the base tables, the
// main chunk, the index entries and the store tree.
// Umbrella header: includes every public header of the library.
#pragma once

#include "framework/FrameworkCore.h"

#include "varnholt/format/ChunkHeader.h"
#include "varnholt/format/StorageException.h"
#include "varnholt/format/StoreModule.h"
#include "varnholt/format/PalvornTabBaseStore.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/StorageTexts.h"
#include "varnholt/format/StorageColours.h"
#include "varnholt/format/StoreQueries.h"
#include "varnholt/format/ChunkInfo.h"
#include "varnholt/format/StoreWunekModule.h"
#include "varnholt/format/StoreModuleTree.h"
#include "varnholt/format/Palvorn.h"
#include "varnholt/format/ProtocolItem.h"
#include "varnholt/format/ProtocolStore.h"
#include "varnholt/format/DefectReport.h"
#include "varnholt/format/ReportStore.h"
#include "varnholt/format/PalvornStore.h"
#include "varnholt/format/CurveStore.h"
#include "varnholt/format/ChunkStore.h"
#include "varnholt/format/InfoChunks.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/TrackStores.h"
#include "varnholt/format/TestRunInfo.h"
#include "varnholt/format/InfoStore.h"
#include "varnholt/format/EzakeweStore.h"
#include "varnholt/format/CurrentReportStore.h"
#include "varnholt/format/GtrArchivDatei.h"
#include "varnholt/format/ArchivUmschreibung.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/modules/LearnDataChunks.h"
