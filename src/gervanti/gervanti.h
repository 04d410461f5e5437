// Gervanti: result views and progress: progress indicators that run their
// dialogs in UI threads of their own, weighted progress trees with the
// interruptible progress bar, the output window, the traffic-light view, the
// report view, the rich-text view with its RTF builder, the table, values-table
// and text views, the mosaic view, the result browser frame with its tool,
// list and tree panes, and the picture information dialog.
// Umbrella header: includes every public header of the library.
#pragma once

// Progress indicators and progress trees.
#include "gervanti/FortschrittAnzeiger.h"
#include "gervanti/Progress.h"
// The output window and its line store.
#include "gervanti/OutputLines.h"
#include "gervanti/PrWinOutputDialog.h"
// The traffic-light view and its grid.
#include "gervanti/AmpelLayout.h"
#include "gervanti/AmpelView.h"
// The report view and its layout.
#include "gervanti/BerichtsLayout.h"
#include "gervanti/BerichtsView.h"
// The RTF text builder and the rich-text view.
#include "gervanti/RichTextAssistent.h"
#include "gervanti/RichTextView.h"
// The table, values-table and text views.
#include "gervanti/TabellenFelder.h"
#include "gervanti/TabellenView.h"
#include "gervanti/TextView.h"
// The mosaic view and the result browser with its panes.
#include "gervanti/Reservoir.h"
#include "gervanti/MosaikLayout.h"
#include "gervanti/MosaicView.h"
#include "gervanti/XListView.h"
#include "gervanti/XTreeView.h"
#include "gervanti/DiggerFrame.h"
// The picture information dialog.
#include "gervanti/ShowUserInfo.h"
