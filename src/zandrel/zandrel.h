// Zandrel: the graphic modules of layout pages. So far the graphic module
// base with its commands and users, the module property sheet, the
// rectangle and frame elements with their pages, the page with its pages,
// the module editing dialogs, the shared command names,
// and the curve lists, curve tools and curve-learning tool. Umbrella header:
// includes every public header of the library.
#pragma once

#include "framework/FrameworkWindows.h"

#include "zandrel/CarbonCopyPP.h"
#include "zandrel/CommandNames.h"
#include "zandrel/GFrame.h"
#include "zandrel/GFramePP.h"
#include "zandrel/EditDialogs.h"
#include "zandrel/GModPropSheet.h"
#include "zandrel/GRectangle.h"
#include "zandrel/GRectanglePP.h"
#include "zandrel/GraphMod.h"
#include "zandrel/GraphmodUebernehmenDialog.h"
#include "zandrel/LibResources.h"
#include "zandrel/OutputWndContainer.h"
#include "zandrel/PageFormatPP.h"
#include "zandrel/curves/KurvenLernWerkzeug.h"
#include "zandrel/scale/Autoscaler.h"
#include "zandrel/scale/PlotAutoscaleDialog.h"
#include "zandrel/scale/ScaleGrid.h"
#include "zandrel/scale/ScalePages.h"
#include "zandrel/curves/ResampleTool4SigCurve.h"
#include "zandrel/curves/SigCurveAssistent4Sca.h"
#include "zandrel/curves/SigCurveList.h"
#include "zandrel/curves/SigCurveListContainer.h"
#include "zandrel/elements/GBmp.h"
#include "zandrel/elements/GBmpPP.h"
#include "zandrel/elements/GColoredBar.h"
#include "zandrel/elements/GColoredBarPP.h"
#include "zandrel/elements/GLine.h"
#include "zandrel/elements/GLinePP.h"
#include "zandrel/elements/GWmf.h"
#include "zandrel/elements/GWmfPP.h"
#include "zandrel/elements/PlaceableMetafile.h"
#include "zandrel/text/GDateTextBox.h"
#include "zandrel/text/GDateTextPP.h"
#include "zandrel/text/GKeysTextBox.h"
#include "zandrel/text/GKeysTextPP.h"
#include "zandrel/text/GTextBox.h"
#include "zandrel/text/GTextBoxNumeric.h"
#include "zandrel/text/GTextBoxNumericPP.h"
#include "zandrel/text/GTextBoxPP.h"
