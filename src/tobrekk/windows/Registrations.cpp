// The module classes of this library register here under their class names,
// one static CModuleRegister each, in this order: CAmpelModul,
// CDiggerWindowModule, CModeCounterModule, CParamDbArchivator, CMainStation,
// CTobrekkSequencer, CTobrekkValueInspector, CReportWindowModule,
// CTableWindowModule. Each joins the list with its class.
#include <framework/FrameworkCore.h>

#include "cadrimo/ModuleMaker.h"
#include "tobrekk/engine/MainStation.h"
#include "tobrekk/engine/TobrekkSequencer.h"
#include "tobrekk/windows/Ampel.h"
#include "tobrekk/windows/DiggerWindow.h"
#include "tobrekk/windows/ModeCounter.h"
#include "tobrekk/windows/ParamDbArchivator.h"
#include "tobrekk/windows/ReportWindow.h"
#include "tobrekk/windows/TableWindow.h"
#include "tobrekk/windows/ValueInspector.h"

static CModuleRegister s_registerAmpel(RUNTIME_CLASS(CAmpelModul), L"CAmpelModul");
static CModuleRegister s_registerDiggerWindow(RUNTIME_CLASS(CDiggerWindowModule), L"CDiggerWindowModule");
static CModuleRegister s_registerModeCounter(RUNTIME_CLASS(CModeCounterModule), L"CModeCounterModule");
static CModuleRegister s_registerParamDbArchivator(RUNTIME_CLASS(CParamDbArchivator), L"CParamDbArchivator");
static CModuleRegister s_registerMainStation(RUNTIME_CLASS(CMainStation), L"CMainStation");
static CModuleRegister s_registerSequencer(RUNTIME_CLASS(CTobrekkSequencer), L"CTobrekkSequencer");
static CModuleRegister s_registerValueInspector(RUNTIME_CLASS(CTobrekkValueInspector), L"CTobrekkValueInspector");
static CModuleRegister s_registerReportWindow(RUNTIME_CLASS(CReportWindowModule), L"CReportWindowModule");
static CModuleRegister s_registerTableWindow(RUNTIME_CLASS(CTableWindowModule), L"CTableWindowModule");
