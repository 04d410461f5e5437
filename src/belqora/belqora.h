// Belqora: the spectrogram and 3-D modules: so far the colour-indexed images
// with their colour maps and user colour tables, and the array manager with
// its data page, and the OpenGL window, surfaces, axis box and fonts.
// Umbrella header: includes every public header of the library.
#pragma once

#include <framework/FrameworkCore.h>

#include "belqora/LibResources.h"
#include "belqora/array/GArrayAreaPP.h"
#include "belqora/array/GArrayManager.h"
#include "belqora/array/GArraySectionExporter.h"
#include "belqora/array/GArraySectionSettings.h"
#include "belqora/array/GArrayVisualizer.h"
#include "belqora/array/GArraySettingsPP.h"
#include "belqora/array/ScaleAttachPP.h"
#include "belqora/dib/ColorTables.h"
#include "belqora/dib/Dib.h"
#include "belqora/dib/DibArea.h"
#include "belqora/dib/DibWindow.h"
#include "belqora/dib/UserColorTableFile.h"
#include "belqora/gl/GridVertex.h"
#include "belqora/gl/OglAxis.h"
#include "belqora/gl/OglColorMaps.h"
#include "belqora/gl/OglFont.h"
#include "belqora/gl/OglOwner.h"
#include "belqora/gl/OglSurface.h"
#include "belqora/gl/OglWindow.h"
#include "belqora/ndplot/DialogInit.h"
#include "belqora/ndplot/GSigNDPlot.h"
#include "belqora/ndplot/GSigNDPlotPages.h"
#include "belqora/scope/GnScope.h"
