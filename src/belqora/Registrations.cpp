// The module classes of this library register here under their names, one
// static CModuleRegister each, in the order of the library's class table;
// the framework creates a class by its exact registered name. CDib
// registers its run-time class for dynamic creation.
//
// The whole table, in order (each later part inserts its line at its place):
//   "CGArrayManager"          CGArrayManager
//   "CGArraySectionExporter"  CGArraySectionExporter
//   "CGCoverSpektro"          CGCoverSpektro
//   "CGCoverWindow"           CGCoverWindow
//   "CGnScope"                CGnScope
//   "CGSigNdPlot"             CGSigNDPlot (the older spelling)
//   "CGSigNDPlot"             CGSigNDPlot
//   "CGSpektrogramm"          CGSpektrogramm
//   "COglContainer"           COglContainer
//   "COglManager"             COglManager
// CGArrayVisualizer is never registered: it is only the base of the
// spectrogram and OpenGL modules.
#include <framework/FrameworkCore.h>

#include "belqora/array/GArrayManager.h"
#include "belqora/array/GArraySectionExporter.h"
#include "belqora/cover/GCoverSpektro.h"
#include "belqora/cover/GCoverWindow.h"
#include "belqora/dib/Dib.h"
#include "belqora/ndplot/GSigNDPlot.h"
#include "belqora/oglview/OglContainer.h"
#include "belqora/oglview/OglManager.h"
#include "belqora/scope/GnScope.h"
#include "belqora/spectrogram/GSpektrogramm.h"
#include "cadrimo/ModuleMaker.h"

static CModuleRegister s_registerArrayManager(RUNTIME_CLASS(CGArrayManager), L"CGArrayManager");
static CModuleRegister s_registerArraySectionExporter(RUNTIME_CLASS(CGArraySectionExporter),
                                                      L"CGArraySectionExporter");
static CModuleRegister s_registerCoverSpektro(RUNTIME_CLASS(CGCoverSpektro), L"CGCoverSpektro");
static CModuleRegister s_registerCoverWindow(RUNTIME_CLASS(CGCoverWindow), L"CGCoverWindow");
static CModuleRegister s_registerScopeHost(RUNTIME_CLASS(CGnScope), L"CGnScope");
static CModuleRegister s_registerNDPlotOlder(RUNTIME_CLASS(CGSigNDPlot), L"CGSigNdPlot");
static CModuleRegister s_registerNDPlot(RUNTIME_CLASS(CGSigNDPlot), L"CGSigNDPlot");
static CModuleRegister s_registerSpektrogramm(RUNTIME_CLASS(CGSpektrogramm), L"CGSpektrogramm");
static CModuleRegister s_registerOglContainer(RUNTIME_CLASS(COglContainer), L"COglContainer");
static CModuleRegister s_registerOglManager(RUNTIME_CLASS(COglManager), L"COglManager");

static AFX_CLASSINIT s_initDib(RUNTIME_CLASS(CDib));
