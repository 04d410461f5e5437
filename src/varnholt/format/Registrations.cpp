// The module classes of this library, creatable by name, registered at load
// in this order, and the library-wide colours. A class joins with its line
// at its place and its header among the includes. Window code: module
// dialogs are registered here too, and the colours come from the UI toolkit.
#include <framework/FrameworkCore.h>

#include "cadrimo/ModuleMaker.h"
#include "sivrane/Farbtabellen.h"
#include "varnholt/format/CurrentReportStore.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/EzakeweStore.h"
#include "varnholt/format/InfoChunks.h"
#include "varnholt/format/InfoStore.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/ProtocolStore.h"
#include "varnholt/format/ReportStore.h"
#include "varnholt/format/StorageColours.h"
#include "varnholt/format/TrackStores.h"
#include "varnholt/modules/ArchiveReloader.h"
#include "varnholt/modules/ExportCurvePicts.h"
#include "varnholt/modules/GtrFiler.h"
#include "varnholt/modules/LearnDataChunks.h"
#include "varnholt/modules/QLearnFileDlg.h"
#include "varnholt/modules/SimpleStorageFiler.h"
#include "varnholt/modules/SpaceElevatorModule.h"
#include "varnholt/modules/StorageModule.h"

#define VARNHOLT_REGISTER(name) const CModuleRegister register##name(RUNTIME_CLASS(name), L## #name)

namespace {

VARNHOLT_REGISTER(CArchiveReloader);  // 1
VARNHOLT_REGISTER(CChannelInfoChunk);  // 2
VARNHOLT_REGISTER(CTrackInfoChunk);  // 3
VARNHOLT_REGISTER(CExportCurvePicts);  // 4
VARNHOLT_REGISTER(CEzakeweStore);  // 5
VARNHOLT_REGISTER(CGtrChunkStore);  // 6
VARNHOLT_REGISTER(CGtrCurveStore);  // 7
VARNHOLT_REGISTER(CGtrFilerModuleDialog);  // 8
VARNHOLT_REGISTER(CGtrInfoStore);  // 9
VARNHOLT_REGISTER(CGtrMCCStore);  // 10
VARNHOLT_REGISTER(CGtrProtocolStore);  // 11
VARNHOLT_REGISTER(CGtrReportStore);  // 12
VARNHOLT_REGISTER(CGtrVMCStore);  // 13
VARNHOLT_REGISTER(CGtrValMonStore);  // 14
VARNHOLT_REGISTER(CGtrVMSStore);  // 15
VARNHOLT_REGISTER(CSigNDChunkStore);  // 16
VARNHOLT_REGISTER(CPrueflaufInfoChunk);  // 17
VARNHOLT_REGISTER(CComponentInfoChunk);  // 18
VARNHOLT_REGISTER(CQLearnFileDlg);  // 19
VARNHOLT_REGISTER(CQLearnDataChunk);  // 20
VARNHOLT_REGISTER(CQTableChunk);  // 21
VARNHOLT_REGISTER(CReportStore);  // 22
VARNHOLT_REGISTER(CSimpleStorageFiler);  // 23
VARNHOLT_REGISTER(CSpaceElevatorModule);  // 24
VARNHOLT_REGISTER(CStorageModule);  // 25

}  // namespace

namespace StorageColours {
const COLORREF kScope[kCount] = {Farbtabellen::ScopeFarbe(kScopeIndices[0]), Farbtabellen::ScopeFarbe(kScopeIndices[1]),
                                 Farbtabellen::ScopeFarbe(kScopeIndices[2]), Farbtabellen::ScopeFarbe(kScopeIndices[3])};
}  // namespace StorageColours
