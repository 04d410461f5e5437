// The module classes of this library register here under their names, one
// static CModuleRegister each, in the order of the library's class table;
// configuration lists create a class by its exact registered name.
//
// The whole table, in order (each later part inserts its line at its place):
//   "CDatabaseSettingsModule"         CDatabaseSettingsModule
//   "CErrorcodeCollector"             CErrorcodeCollector
//   "CParamDbInspector"               CParamDbInspector
//   "CPriorityModule"                 CPriorityModule
//   "CProdDbCollectorModule"          CProdDbCollectorModule
//   "CProdDbCollectorModule_Service"  CProdDbCollectorModule (a second name)
//   "CProdDbXmlCollector"             CProdDbXmlCollector
#include <framework/FrameworkCore.h>

#include <cadrimo/ModuleMaker.h>

#include "wessamir/collector/ErrorcodeCollector.h"
#include "wessamir/collector/PriorityModule.h"
#include "wessamir/collector/ProdDbCollectorModule.h"
#include "wessamir/collector/ProdDbXmlCollector.h"
#include "wessamir/inspector/ParamDbInspector.h"
#include "wessamir/module/DatabaseSettingsModule.h"

static CModuleRegister s_registerDatabaseSettingsModule(RUNTIME_CLASS(CDatabaseSettingsModule),
                                                        L"CDatabaseSettingsModule");

static CModuleRegister s_registerErrorcodeCollector(RUNTIME_CLASS(CErrorcodeCollector), L"CErrorcodeCollector");
static CModuleRegister s_registerParamDbInspector(RUNTIME_CLASS(CParamDbInspector), L"CParamDbInspector");

static CModuleRegister s_registerPriorityModule(RUNTIME_CLASS(CPriorityModule), L"CPriorityModule");
static CModuleRegister s_registerProdDbCollectorModule(RUNTIME_CLASS(CProdDbCollectorModule), L"CProdDbCollectorModule");
static CModuleRegister s_registerProdDbCollectorModuleService(RUNTIME_CLASS(CProdDbCollectorModule),
                                                              L"CProdDbCollectorModule_Service");
static CModuleRegister s_registerProdDbXmlCollector(RUNTIME_CLASS(CProdDbXmlCollector), L"CProdDbXmlCollector");
