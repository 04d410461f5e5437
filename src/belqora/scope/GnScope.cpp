/*
 * Signals become owned display items in a list of entries, and an entry is registered with the
 * scope only while the module draws. The curve id links the two sides: -1 marks an item the scope
 * does not hold. When the container goes, the ids fall back to -1, so the next scope gets the same
 * items again at the following drawing. Cancelling a source or wiping the board takes the items
 * out of the scope before they are deleted.
 */
#include "belqora/scope/GnScope.h"

#include "scope/CnScope.h"
#include "undrava/SigCurve.h"
#include "undrava/SigPairs.h"
#include "undrava/VisDataHelper.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

IMPLEMENT_DYNCREATE(CGnScope, CGFrame)

namespace {

// The data-source mask the data page looks for.
constexpr unsigned int kScopeHostSource = 0x8000100C;
// Every curve of the host is shown alike: colour 3 in the first pane.
constexpr unsigned kCurveColour = 3;
constexpr unsigned kCurvePane = 0;

// A metafile DC counts as paper even when nothing is printed: it records drawing calls, and the
// repaint of a child window would not reach the recording.
bool DrawsIntoPaper(CDC* dc) {
  if (dc->IsPrinting())
    return true;
  const DWORD type = ::GetObjectType(dc->GetSafeHdc());
  return type == OBJ_ENHMETADC || type == OBJ_METADC;
}

}  // namespace

CGnScope::CGnScope() { SetDefaultGeometry(8.0f, 5.0f, Color()); }

CGnScope::~CGnScope() {
  // The window goes first: its scope lets go of the items (the container
  // tells us through OnScopeDestruction), then the items can be deleted.
  delete m_container;
  m_container = nullptr;
  m_scope = nullptr;
  for (Entry& entry : m_entries)
    delete entry.item;
  m_entries.clear();
}

void CGnScope::Create(const CString& instanceName, CModule* parent) { CGFrame::Create(instanceName, parent); }

void CGnScope::PostCreate() {
  CGraphMod::PostCreate();
  if (PageWindow())
    CreateScope();
}

void CGnScope::InitialUpdate() { CreateScope(); }

CString CGnScope::ModuleName() { return L"CGnScope"; }

unsigned int CGnScope::SupportedDataSource() { return kScopeHostSource; }

void CGnScope::Save() { CGFrame::Save(); }

void CGnScope::RemoveParams() { CGFrame::RemoveParams(); }

void CGnScope::LoadSettings(CResourceSea* sea) { CGFrame::LoadSettings(sea); }

void CGnScope::DrawUpdate(CDC* dc) { DrawMe(dc); }

int CGnScope::RegisterSource() {
  // The lowest free number is taken, so a cancelled one is handed out again: with 1 and 3 in use
  // the next caller gets 2. With 1 to 63 all in use the result is 0.
  for (int source = 1; source < kSources; ++source) {
    if (!m_sourceUsed[source]) {
      m_sourceUsed[source] = true;
      return source;
    }
  }
  return 0;
}

void CGnScope::CancelSource(int& source) {
  if (!ValidSource(source))
    return;
  m_sourceUsed[source] = false;
  // The number is still needed here to find the entries, so the caller's variable is set to 0 only
  // afterwards.
  ResetContent(source);
  source = 0;
  Invalidate(1);
}

void CGnScope::ResetContent(int source) {
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (it->source != source) {
      ++it;
      continue;
    }
    // Out of the scope first: it must never draw an item that is gone.
    if (m_scope && it->curveId >= 0)
      m_scope->KurveAbmelden(it->curveId);
    delete it->item;
    it = m_entries.erase(it);
  }
}

// Adds an entry without checking the source or asking for a redraw; EnterCurve does both. A null
// signal, or one of neither kind, still gets an entry with a null item, which
// RegisterPendingCurves passes over.
void CGnScope::EnterCurveDirect(CSignal* signal, int source) {
  Entry entry;
  entry.source = source;
  if (signal) {
    if (signal->IsSigCurveAny()) {
      auto* vector = new CVisDataVector;
      CVisDataHelper::BuildFromSigCurve(*static_cast<CSigCurve*>(signal), vector, true);
      entry.item = vector;
    } else if (signal->IsSigPairs()) {
      auto* polygon = new CVisDataPolygon;
      CVisDataHelper::BuildFromSigPairs(*static_cast<CSigPairs*>(signal), polygon, true);
      entry.item = polygon;
    }
  }
  m_entries.push_back(entry);
}

void CGnScope::EnterCurve(CSignal* signal, int source) {
  if (!ValidSource(source) || !m_sourceUsed[source])
    return;
  EnterCurveDirect(signal, source);
  Invalidate(1);
}

void CGnScope::RemoveAllEntries() {
  if (m_scope)
    m_scope->AlleKurvenAbmelden();
  for (Entry& entry : m_entries)
    delete entry.item;
  m_entries.clear();
}

long CGnScope::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  // Wiping frees the source numbers as well, so EnterCurve ignores a data box until its source is
  // registered again.
  if (command && command->Is(L"TafelWischen")) {
    RemoveAllEntries();
    for (bool& used : m_sourceUsed)
      used = false;
  }
  return CGFrame::ProcessGMCommand(command, text);
}

// May run more than once, since PostCreate and InitialUpdate both lead here: an existing container
// is deleted and a new one made. Without a page window, or when creation fails, container and
// scope both stay null and DrawMe draws a cross instead.
void CGnScope::CreateScope() {
  m_pageWindow = PageWindow();
  m_windowRect = GetUsableRect();
  delete m_container;
  m_container = nullptr;
  m_scope = nullptr;
  if (!m_pageWindow || !m_pageWindow->GetSafeHwnd())
    return;
  m_container = new CnScopeContainerWindow;
  if (!m_container->Create(m_pageWindow, m_windowRect, WS_CHILD | WS_VISIBLE, kContainerId)) {
    delete m_container;
    m_container = nullptr;
    return;
  }
  m_container->SetUser(this);
  m_scope = m_container->DasScope();
}

void CGnScope::RegisterPendingCurves() {
  if (!m_scope)
    return;
  // An id of 0 or more means that the scope already holds the item, so repeated drawing does not
  // register it twice.
  for (Entry& entry : m_entries)
    if (entry.item && entry.curveId < 0)
      entry.curveId = m_scope->NeueKurveAnmelden(entry.item, false, kCurveColour, kCurvePane, -1);
}

void CGnScope::DrawMe(CDC* dc) {
  CGFrame::DrawMe(dc);
  if (!RedrawNeeded(dc))
    return;
  dc->SaveDC();
  m_windowRect = GetUsableRect();
  // Puts logical zero at the corner of the usable rectangle: a module position of 100 and a left
  // edge of 5 give an origin of -105, so x = 0 falls 105 units right of the viewport origin.
  dc->SetWindowOrg(-(P(XPos()) + m_windowRect.left), -(P(YPos()) + m_windowRect.top));
  const int width = P(Width());
  const int height = P(Height());
  dc->IntersectClipRect(0, 0, width, height);
  // The usable rectangle with the new origin at its corner.
  CRect area(0, 0, m_windowRect.Width(), m_windowRect.Height());
  if (m_container && m_container->GetSafeHwnd()) {
    RegisterPendingCurves();
    if (DrawsIntoPaper(dc)) {
      if (m_scope)
        m_scope->DruckExport(dc, area, true);
    } else {
      // SetWindowPos wants device units, so the rectangle goes through the DC's mapping. A mapping
      // with a flipped axis would swap its edges and give a negative height without NormalizeRect.
      CRect device = area;
      dc->LPtoDP(&device);
      device.NormalizeRect();
      m_container->SetWindowPos(nullptr, device.left, device.top, device.Width(), device.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
      m_container->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
  } else {
    dc->MoveTo(0, 0);
    dc->LineTo(width, height);
    dc->MoveTo(width, 0);
    dc->LineTo(0, height);
    Invalidate(1);
  }
  dc->RestoreDC(-1);
}

// Only the ids and the scope pointer are reset; the items stay with their entries for the next
// scope.
void CGnScope::OnScopeDestruction() {
  for (Entry& entry : m_entries)
    entry.curveId = -1;
  m_scope = nullptr;
}

void CGnScope::OnDblClick(UINT /*flags*/, CPoint /*point*/) { OnPopupDialog(); }

void CGnScope::OnRButtonDownCtrl(CPoint screenPoint) {
  CWnd* page = m_pageWindow ? m_pageWindow : PageWindow();
  if (!page || !page->GetSafeHwnd())
    return;
  // The page expects client coordinates in its mouse message. It is posted, so the page handles it
  // only after this call has returned.
  CPoint point = screenPoint;
  page->ScreenToClient(&point);
  page->PostMessage(WM_RBUTTONDOWN, MK_CONTROL, MAKELPARAM(point.x, point.y));
}
