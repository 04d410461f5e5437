// The multi-instrument view's item list lines: every line of the input
// (split at line feeds, one character per byte) goes to the line rule,
// which always gives an element in use. One with a frame and a pane must
// give the same element again when written and read back.
#include <framework/FrameworkCore.h>

#include "driver/FuzzTarget.h"
#include "scope/multiview/InstrumentMultiView.h"
#include "support/TextInput.h"

namespace FuzzViewItems {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ForEachLine(FuzzSupport::Latin1Text(data, size), [](const CString& zeile) {
    std::pair<unsigned int, InstrumentMultiView::CViewItem> element;
    InstrumentMultiView::ViewItemLesen(zeile.GetString(), element);
    Fuzz::Check(element.second.inUse, "a line gave an item not in use");
    Fuzz::Check(element.second.caption.IsEmpty(), "a line gave a caption");
    CString geschrieben;
    const bool schreibbar = element.second.frame >= 0 && element.second.pane >= 0;
    Fuzz::Check(InstrumentMultiView::ViewItemText(element, geschrieben) == schreibbar,
                "an item with frame and pane is not written, or one without is");
    if (schreibbar) {
      std::pair<unsigned int, InstrumentMultiView::CViewItem> wieder;
      InstrumentMultiView::ViewItemLesen(geschrieben.GetString(), wieder);
      Fuzz::Check(wieder.first == element.first && wieder.second.frame == element.second.frame &&
                      wieder.second.pane == element.second.pane,
                  "a line read back gives another item");
    }
  });
  return 0;
}

const Fuzz::CRegistration registration("viewitems", FuzzOne,
                                       {" ", "-", "\n", "4294967295", "9223372036854775807", "2147483647"}, 1024);

}  // namespace FuzzViewItems
