#include "sivrane/DialogResizer.h"

#include <framework/framework.h>

#include "dovrane/dovrane.h"
#include "fannulo/fannulo.h"

namespace {

enum Factor { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

// The factors of an anchoring. The bits are applied in a fixed order and
// later ones overwrite earlier ones, so combined sets resolve the same way
// every time.
void FactorsFromEdges(unsigned bits, int factors[4]) {
  factors[kLeft] = factors[kTop] = factors[kRight] = factors[kBottom] = 0;
  auto has = [bits](unsigned bit) { return (bits & bit) != 0; };
  const unsigned left = CEdges::LEFT().Bits();
  const unsigned top = CEdges::TOP().Bits();
  if (has(left)) factors[kLeft] = 0, factors[kRight] = 0;
  if (has(CEdges::LEFT_HALF().Bits())) factors[kLeft] = 0, factors[kRight] = 5000;
  if (has(CEdges::RIGHT_HALF().Bits())) factors[kLeft] = 5000, factors[kRight] = 10000;
  if (has(CEdges::RIGHT().Bits())) {
    factors[kRight] = 10000;
    if (!has(left))
      factors[kLeft] = 10000;
  }
  if (has(CEdges::HORI_CENTER().Bits())) factors[kLeft] = 5000, factors[kRight] = 5000;
  if (has(top)) factors[kTop] = 0, factors[kBottom] = 0;
  if (has(CEdges::TOP_HALF().Bits())) factors[kTop] = 0, factors[kBottom] = 5000;
  if (has(CEdges::TOP_THIRD().Bits())) factors[kTop] = 0, factors[kBottom] = 3333;
  if (has(CEdges::TOP_TWOTHIRD().Bits())) factors[kTop] = 0, factors[kBottom] = 6667;
  if (has(CEdges::BOTTOM().Bits())) {
    factors[kBottom] = 10000;
    if (!has(top))
      factors[kTop] = 10000;
  }
  if (has(CEdges::BOTTOM_HALF().Bits())) factors[kTop] = 5000, factors[kBottom] = 10000;
  if (has(CEdges::BOTTOM_THIRD().Bits())) factors[kTop] = 6667, factors[kBottom] = 10000;
  if (has(CEdges::BOTTOM_TWOTHIRD().Bits())) factors[kTop] = 3333, factors[kBottom] = 10000;
  if (has(CEdges::VERT_CENTER().Bits())) factors[kTop] = 5000, factors[kBottom] = 5000;
}

CRect WindowRectOf(HWND hWnd) {
  CRect rect;
  if (hWnd && ::IsWindow(hWnd))
    ::GetWindowRect(hWnd, &rect);
  return rect;
}

}  // namespace

// The rectangles start as the dialog's window rectangle; its size is the
// reference of every factor and the smallest size the window may take.
CDialogResizer::CDialogResizer(CWnd* dialog, const wchar_t* name)
    : m_name(name ? name : L""), m_dialog(dialog) {
  if (!dialog || !::IsWindow(dialog->GetSafeHwnd())) {
    PrWin::Output(L"Sivrane\\DialogResizer: the dialog window does not exist", PrWin::Configuration,
                  PrWin::Error);
    return;
  }
  m_initialRect = WindowRectOf(dialog->GetSafeHwnd());
  m_lastRect = m_initialRect;
}

CDialogResizer::~CDialogResizer() {
  if (!m_name.IsEmpty())
    SeaLookup(true);
}

// A child is recorded at its current place (client coordinates of the
// dialog) unless the caller gives the rectangle; a second call replaces the
// first record.
void CDialogResizer::Record(HWND child, const int factors[4], const CRect* rect) {
  if (!child || !::IsWindow(child) || !m_dialog || !m_dialog->GetSafeHwnd())
    return;
  Child record{};
  if (rect) {
    record.rect = *rect;
  } else {
    record.rect = WindowRectOf(child);
    ::MapWindowPoints(HWND_DESKTOP, m_dialog->GetSafeHwnd(), reinterpret_cast<POINT*>(&record.rect), 2);
  }
  for (int i = 0; i < 4; ++i)
    record.factors[i] = factors[i];
  m_children[child] = record;
}

void CDialogResizer::PositionChild(UINT controlId, CEdges edges, const CRect* rect) {
  if (!m_dialog || !m_dialog->GetSafeHwnd())
    return;
  PositionChild(CWnd::FromHandle(::GetDlgItem(m_dialog->GetSafeHwnd(), static_cast<int>(controlId))),
                edges, rect);
}

void CDialogResizer::PositionChild(CWnd* child, CEdges edges, const CRect* rect) {
  if (!child)
    return;
  int factors[4];
  FactorsFromEdges(edges.Bits(), factors);
  Record(child->GetSafeHwnd(), factors, rect);
}

void CDialogResizer::PositionChild(UINT controlId, const CRect& factors, const CRect* rect) {
  if (!m_dialog || !m_dialog->GetSafeHwnd())
    return;
  PositionChild(CWnd::FromHandle(::GetDlgItem(m_dialog->GetSafeHwnd(), static_cast<int>(controlId))),
                factors, rect);
}

void CDialogResizer::PositionChild(CWnd* child, const CRect& factors, const CRect* rect) {
  if (!child)
    return;
  const int values[4] = {factors.left, factors.top, factors.right, factors.bottom};
  Record(child->GetSafeHwnd(), values, rect);
}

void CDialogResizer::RepositionChild(UINT controlId, const CSize* move, const CSize* growth,
                                     bool scaled) {
  if (!m_dialog || !m_dialog->GetSafeHwnd())
    return;
  RepositionChild(CWnd::FromHandle(::GetDlgItem(m_dialog->GetSafeHwnd(), static_cast<int>(controlId))),
                  move, growth, scaled);
}

// Changes the recorded rectangle; the child shows it at the next OnSize. The
// scaled form takes the offsets as measured at the current size and converts
// them to the initial size (the ratio of initial to current extent, rounded).
void CDialogResizer::RepositionChild(CWnd* child, const CSize* move, const CSize* growth,
                                     bool scaled) {
  if (!child)
    return;
  auto found = m_children.find(child->GetSafeHwnd());
  if (found == m_children.end())
    return;
  double sx = 1.0;
  double sy = 1.0;
  if (scaled && m_dialog) {
    const CRect current = WindowRectOf(m_dialog->GetSafeHwnd());
    if (current.Width() > 0)
      sx = static_cast<double>(m_initialRect.Width()) / current.Width();
    if (current.Height() > 0)
      sy = static_cast<double>(m_initialRect.Height()) / current.Height();
  }
  auto scale = [](int value, double factor) {
    return static_cast<int>(value * factor + (value < 0 ? -0.5 : 0.5));
  };
  CRect& rect = found->second.rect;
  if (move)
    rect.OffsetRect(scale(move->cx, sx), scale(move->cy, sy));
  if (growth) {
    rect.right += scale(growth->cx, sx);
    rect.bottom += scale(growth->cy, sy);
  }
}

// Lays every anchored child out for the dialog's current size; a window
// smaller than its initial size is treated as having the initial size.
void CDialogResizer::OnSize() {
  if (m_children.empty() || !m_dialog)
    return;
  HWND dialog = m_dialog->GetSafeHwnd();
  if (!dialog || !::IsWindow(dialog))
    return;
  CRect current = WindowRectOf(dialog);
  if (current.Height() < m_initialRect.Height())
    current.bottom = current.top + m_initialRect.Height();
  if (current.Width() < m_initialRect.Width())
    current.right = current.left + m_initialRect.Width();
  const int dw = current.Width() - m_initialRect.Width();
  const int dh = current.Height() - m_initialRect.Height();

  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    auto found = m_children.find(child);
    if (found == m_children.end())
      continue;
    const Child& record = found->second;
    const int left = record.rect.left + dw * record.factors[kLeft] / 10000;
    const int right = record.rect.right + dw * record.factors[kRight] / 10000;
    const int top = record.rect.top + dh * record.factors[kTop] / 10000;
    const int bottom = record.rect.bottom + dh * record.factors[kBottom] / 10000;
    ::MoveWindow(child, left, top, right - left, bottom - top, TRUE);
    ::InvalidateRect(child, nullptr, FALSE);
  }
  m_lastRect = current;
}

void CDialogResizer::SetMinumumSize(CSize size) {
  m_initialRect.right = m_initialRect.left + size.cx;
  m_initialRect.bottom = m_initialRect.top + size.cy;
}

void CDialogResizer::OnGetMinMaxInfo(MINMAXINFO* limits, resize_dims_t dims) const {
  if (!limits)
    return;
  limits->ptMinTrackSize.x = m_initialRect.Width();
  limits->ptMinTrackSize.y = m_initialRect.Height();
  if (!(dims & RESIZE_WIDTH))
    limits->ptMaxTrackSize.x = m_initialRect.Width();
  if (!(dims & RESIZE_HEIGHT))
    limits->ptMaxTrackSize.y = m_initialRect.Height();
}

void CDialogResizer::RestoreStoredPosition() {
  if (!m_name.IsEmpty())
    SeaLookup(false);
}

// The stored rectangle: left, top, right, bottom at the indices 0 to 3 of
// the Preference entry of the resizer's name.
void CDialogResizer::SeaLookup(bool store) {
  if (m_name.IsEmpty())
    return;
  CResourceSea* sea = CSeaBase::PreferenceSea();
  if (!sea)
    return;
  if (store) {
    // Through the sea, so that the sea knows it has to be written back.
    sea->LookupSetInt(m_name, m_lastRect.left, 0);
    sea->LookupSetInt(m_name, m_lastRect.top, 1);
    sea->LookupSetInt(m_name, m_lastRect.right, 2);
    sea->LookupSetInt(m_name, m_lastRect.bottom, 3);
    return;
  }
  CResourceEntry* entry = sea->CreateEntry(m_name, 0);
  if (!entry)
    return;
  m_lastRect.left = entry->GetIntFb(0, m_lastRect.left);
  m_lastRect.top = entry->GetIntFb(1, m_lastRect.top);
  m_lastRect.right = entry->GetIntFb(2, m_lastRect.right);
  m_lastRect.bottom = entry->GetIntFb(3, m_lastRect.bottom);
  if (m_dialog && ::IsWindow(m_dialog->GetSafeHwnd()))
    ::MoveWindow(m_dialog->GetSafeHwnd(), m_lastRect.left, m_lastRect.top, m_lastRect.Width(),
                 m_lastRect.Height(), TRUE);
}
