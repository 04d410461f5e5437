// The list-control cell-control kit: the in-place edit box and the drop-down
// combo that the extended list opens over a cell, and the four registered
// messages with which they report back to the list.
#pragma once

#include "listcells/CellMessages.h"
#include "listcells/XCombo.h"
#include "listcells/XEdit.h"
