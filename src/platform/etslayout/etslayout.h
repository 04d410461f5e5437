// The layout kit: a property sheet the user can resize, and property pages
// that lay their controls out from a tree of panes at every size.
#pragma once

#include "etslayout/LayoutPage.h"
#include "etslayout/LayoutPane.h"
#include "etslayout/LayoutSheet.h"
