#include "scope/multiview/InstrumentMultiView.h"

#include <sstream>

namespace {

// A field of a stored line, read as a wide stream reads it; the target
// keeps its value when the field does not parse.
template <class T>
bool Feld(std::wistringstream& in, T& ziel) {
  T wert{};
  if (!(in >> wert))
    return false;
  ziel = wert;
  return true;
}

}  // namespace

namespace InstrumentMultiView {

void ViewItemLesen(const wchar_t* text, std::pair<unsigned int, CViewItem>& element) {
  element = {0u, CViewItem{}};
  element.second.inUse = true;
  std::wistringstream in(text ? text : L"");
  // An unsigned field of a wide stream takes "-1" as its largest value.
  const auto vorzeichenlos = [&in]() {
    in >> std::ws;
    return in.peek() != L'-';
  };
  if (vorzeichenlos() && Feld(in, element.first) && Feld(in, element.second.frame))
    Feld(in, element.second.pane);
}

bool ViewItemText(const std::pair<unsigned int, CViewItem>& element, CString& text) {
  const CViewItem& item = element.second;
  if (!item.inUse || item.frame < 0 || item.pane < 0)
    return false;
  text.Format(L"%u %I64d %d", element.first, item.frame, item.pane);
  return true;
}

}  // namespace InstrumentMultiView
