// The module classes of this library register here under their names, one
// static CModuleRegister each, in the order of the library's class table;
// the framework creates a class by its exact registered name.
#include <framework/FrameworkCore.h>

#include "cadrimo/ModuleMaker.h"
#include "zandrel/GFrame.h"
#include "zandrel/GRectangle.h"
#include "zandrel/OutputWndContainer.h"
#include "zandrel/multivalue/MultiValueDisplay.h"
#include "zandrel/plot/SigCurvePlot.h"
#include "zandrel/elements/GBmp.h"
#include "zandrel/elements/GColoredBar.h"
#include "zandrel/elements/GLine.h"
#include "zandrel/elements/GWmf.h"
#include "zandrel/elements/QornViewValueGen.h"
#include "zandrel/scale/ScaleGrid.h"
#include "zandrel/tables/GTabelle.h"
#include "zandrel/tables/GTextBoxGrid.h"
#include "zandrel/tables/GTextBoxGridGroup.h"
#include "zandrel/text/GDateTextBox.h"
#include "zandrel/text/GKeysTextBox.h"
#include "zandrel/text/GTextBox.h"
#include "zandrel/text/GTextBoxNumeric.h"
#include "zandrel/view/LayoutViewContainer.h"

// "CGPicture" is the picture element and "CGListTextBox" the keys box under
// their older names.
static CModuleRegister s_registerValueGenerator(RUNTIME_CLASS(CQornViewValueGen), L"CQornViewValueGen");
// Two names can stand for one runtime class: a module created as "CGPicture" is a CGBmp object and
// gives "CGBmp" as its class name. The compiler checks the class in RUNTIME_CLASS but not the
// string, so a typing error in the string shows only when the name is looked up.
static CModuleRegister s_registerPicture(RUNTIME_CLASS(CGBmp), L"CGPicture");
// Copying depends on this entry under the class's own name: CGraphMod::CloneAs and
// CGraphMod::Duplizieren create the copy by the source's runtime class name, whatever name the
// source was created under.
static CModuleRegister s_registerBmp(RUNTIME_CLASS(CGBmp), L"CGBmp");
// Lookup goes by the exact name, so each of the four bar classes needs an entry of its own; an
// entry for one does not make another available.
static CModuleRegister s_registerColoredBar(RUNTIME_CLASS(CGColoredBar), L"CGColoredBar");
static CModuleRegister s_registerColoredHBar(RUNTIME_CLASS(CGColoredHBar), L"CGColoredHBar");
static CModuleRegister s_registerColoredLRBar(RUNTIME_CLASS(CGColoredLRBar), L"CGColoredLRBar");
static CModuleRegister s_registerColoredUDBar(RUNTIME_CLASS(CGColoredUDBar), L"CGColoredUDBar");
static CModuleRegister s_registerDateTextBox(RUNTIME_CLASS(CGDateTextBox), L"CGDateTextBox");
static CModuleRegister s_registerFrame(RUNTIME_CLASS(CGFrame), L"CGFrame");
static CModuleRegister s_registerKeysTextBox(RUNTIME_CLASS(CGKeysTextBox), L"CGKeysTextBox");
// A copy of a module created under this name is made through the "CGKeysTextBox" entry, because
// copying goes by the runtime class.
static CModuleRegister s_registerListTextBox(RUNTIME_CLASS(CGKeysTextBox), L"CGListTextBox");
static CModuleRegister s_registerLine(RUNTIME_CLASS(CGLine), L"CGLine");
static CModuleRegister s_registerMultiValue(RUNTIME_CLASS(CGMultiValueDisplay), L"CGMultiValueDisplay");
static CModuleRegister s_registerPage(RUNTIME_CLASS(CGOutputWndContainer), L"CGOutputWndContainer");
static CModuleRegister s_registerRectangle(RUNTIME_CLASS(CGRectangle), L"CGRectangle");
static CModuleRegister s_registerScaleGrid(RUNTIME_CLASS(CGScaleGrid), L"CGScaleGrid");
static CModuleRegister s_registerSigCurvePlot(RUNTIME_CLASS(CGSigCurvePlot), L"CGSigCurvePlot");
static CModuleRegister s_registerTable(RUNTIME_CLASS(CGTabelle), L"CGTabelle");
static CModuleRegister s_registerTextBox(RUNTIME_CLASS(CGTextBox), L"CGTextBox");
static CModuleRegister s_registerTextBoxGrid(RUNTIME_CLASS(CGTextBoxGrid), L"CGTextBoxGrid");
static CModuleRegister s_registerTextBoxGridGroup(RUNTIME_CLASS(CGTextBoxGridGroup), L"CGTextBoxGridGroup");
static CModuleRegister s_registerTextBoxNumeric(RUNTIME_CLASS(CGTextBoxNumeric), L"CGTextBoxNumeric");
static CModuleRegister s_registerWmf(RUNTIME_CLASS(CGWmf), L"CGWmf");
// Static objects of one source file are constructed from top to bottom, so the position of a line
// sets its place in the order of registration.
static CModuleRegister s_registerLayoutView(RUNTIME_CLASS(CLayoutViewContainer), L"CLayoutViewContainer");
