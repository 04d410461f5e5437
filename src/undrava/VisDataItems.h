// The visualisation items that displays show: vectors, integer vectors,
// polygons, vector arrays and grids.
#pragma once

#include "undrava/VisDataItem.h"
#include "undrava/VisDataVector.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisData3dObject.h"
