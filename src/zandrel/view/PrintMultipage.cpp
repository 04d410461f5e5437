/*
 * Prints several layouts as one job with one sheet for each. The assistant copies the collected
 * layouts into m_job and opens a frame whose view lists their names. That view runs the
 * framework's printing and hands each sheet to the view of the layout at the same place in the
 * job. Both lists hold borrowed pointers, so a layout must outlive its stay in them.
 */
#include "zandrel/view/PrintMultipage.h"

#include <framework/framework.h>

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/ZandrelModule.h"
#include "zandrel/view/LayoutView.h"
#include "zandrel/view/LayoutViewContainer.h"

IMPLEMENT_DYNCREATE(CPrintMultipageView, CView)

namespace {
void (*g_beforePrinting)(CPrintMultipageView*) = nullptr;
}

// ---------------------------------------------------------------------------
// The job's view

CPrintMultipageView::CPrintMultipageView() = default;
CPrintMultipageView::~CPrintMultipageView() = default;

// Sheets count from 1 and the list from 0: in a job of five, sheet 3 is index 2, while sheets 0
// and 6 give null.
CLayoutViewContainer* CPrintMultipageView::LayoutOfSheet(UINT sheet) {
  if (!m_job || sheet == 0 || sheet > static_cast<UINT>(m_job->GetCount()))
    return nullptr;
  POSITION position = m_job->FindIndex(static_cast<INT_PTR>(sheet) - 1);
  auto* layout = position ? static_cast<CLayoutViewContainer*>(m_job->GetAt(position)) : nullptr;
  if (!layout)
    return nullptr;
  // A closed layout has no view to print with, so it is opened first; an open one is only raised.
  layout->ShowView();
  return layout->View() ? layout : nullptr;
}

void CPrintMultipageView::OnDraw(CDC* dc) {
  if (!m_job || m_job->IsEmpty() || !dc)
    return;
  CRect line(10, 20, 200, 40);
  dc->DrawText(LoadZandrelString(IDS_LV_PAGES_TO_PRINT), &line, DT_LEFT | DT_TOP | DT_SINGLELINE);
  line.OffsetRect(0, 30);
  for (POSITION position = m_job->GetHeadPosition(); position;) {
    const auto* layout = static_cast<const CLayoutViewContainer*>(m_job->GetNext(position));
    dc->DrawText(layout->LayoutName(), -1, &line, DT_LEFT | DT_TOP | DT_SINGLELINE);
    line.OffsetRect(0, 20);
  }
}

BOOL CPrintMultipageView::OnPreparePrinting(CPrintInfo* info) {
  if (!m_job || m_job->IsEmpty())
    return FALSE;
  // The direct flag makes DoPreparePrinting skip the print dialog. It is changed for that call
  // only and then put back.
  const BOOL direct = info->m_bDirect;
  if (m_direct)
    info->m_bDirect = TRUE;
  const auto* first = static_cast<const CLayoutViewContainer*>(m_job->GetHead());
  if (CWinApp* app = AfxGetApp()) {
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    if (app->GetPrinterDeviceDefaults(&pd) && pd.hDevMode) {
      if (auto* settings = static_cast<DEVMODEW*>(::GlobalLock(pd.hDevMode))) {
        // The first layout sets the orientation in the printer defaults, and does so before
        // DoPreparePrinting uses them. The bit in dmFields is needed for the driver to heed
        // dmOrientation.
        settings->dmFields |= DM_ORIENTATION;
        settings->dmOrientation = first->IsLandscape() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        ::GlobalUnlock(pd.hDevMode);
      }
    }
  }
  info->SetMaxPage(static_cast<UINT>(m_job->GetCount()));
  const BOOL prepared = DoPreparePrinting(info);
  info->m_bDirect = direct;
  return prepared;
}

void CPrintMultipageView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  CView::OnPrepareDC(dc, info);
  // Drawing on the screen comes without print information, and then no layout is involved.
  if (!info)
    return;
  if (CLayoutViewContainer* layout = LayoutOfSheet(info->m_nCurPage))
    layout->View()->OnPrepareDC(dc, info);
}

// Each layout gives its first sheet only.
void CPrintMultipageView::OnPrint(CDC* dc, CPrintInfo* info) {
  if (!info)
    return;
  CLayoutViewContainer* layout = LayoutOfSheet(info->m_nCurPage);
  if (!layout)
    return;
  const UINT sheet = info->m_nCurPage;
  // The layout's view counts its own sheets, so it is told 1. The job's number is put back,
  // because the framework's print loop goes by it.
  info->m_nCurPage = 1;
  layout->View()->OnPrint(dc, info);
  info->m_nCurPage = sheet;
}

// ---------------------------------------------------------------------------
// The assistant

void CPrintMultipageAssistent::SetBeforePrintingForTests(void (*hook)(CPrintMultipageView*)) {
  g_beforePrinting = hook;
}

CPrintMultipageAssistent::CPrintMultipageAssistent() = default;

CPrintMultipageAssistent::~CPrintMultipageAssistent() {
  // The view points at m_job, so it is closed before the lists are emptied.
  ViewSchliessen();
  m_collected.RemoveAll();
  m_job.RemoveAll();
}

void CPrintMultipageAssistent::Neubeginn() { m_collected.RemoveAll(); }

void CPrintMultipageAssistent::LayoutHinzunehmen(CLayoutViewContainer* layout) {
  if (layout)
    m_collected.AddTail(layout);
}

std::int64_t CPrintMultipageAssistent::AlleOffenenDrucken(bool direct) {
  m_job.RemoveAll();
  for (POSITION position = m_collected.GetHeadPosition(); position;) {
    auto* layout = static_cast<CLayoutViewContainer*>(m_collected.GetNext(position));
    if (layout->FrameLebt() && layout->View())
      m_job.AddTail(layout);
  }
  return Print(direct);
}

std::int64_t CPrintMultipageAssistent::AllesDrucken(bool direct) {
  m_job.RemoveAll();
  // Appends the pointers of the whole list; m_collected stays as it is for another job.
  m_job.AddTail(&m_collected);
  return Print(direct);
}

std::int64_t CPrintMultipageAssistent::Print(bool direct) {
  if (m_job.IsEmpty())
    return 0;
  ViewOeffnen();
  if (m_view) {
    m_view->SetDirect(direct);
    if (g_beforePrinting)
      g_beforePrinting(m_view);
    // The whole job runs inside this call, so the view can be closed right after it.
    m_view->OnFilePrint();
  }
  ViewSchliessen();
  // The result is the number of layouts in the job, not a tally of printed sheets.
  return m_job.GetCount();
}

void CPrintMultipageAssistent::ViewOeffnen() {
  if (FrameLebt())
    return;
  auto* frame = new CStandaloneFrameWnd;
  frame->BitteUmNachricht(this);
  bool made = false;
  {
    CSwitchResourceDefault resources(ZandrelInstanceHandle());
    made = frame->Erzeugen(m_title, RUNTIME_CLASS(CPrintMultipageView), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW);
  }
  if (!made) {
    FrameLebtSetzen(false);
    return;
  }
  m_frame = frame;
  CView* active = frame->GetActiveView();
  m_view = active && active->IsKindOf(RUNTIME_CLASS(CPrintMultipageView)) ? static_cast<CPrintMultipageView*>(active)
                                                                           : nullptr;
  if (m_view) {
    // The view gets the address of the list, not a copy, so m_job must not change while it prints.
    m_view->SetJob(&m_job);
    m_view->Invalidate();
  }
}

void CPrintMultipageAssistent::ViewSchliessen() {
  if (FrameLebt() && m_frame && m_frame->GetSafeHwnd())
    m_frame->DestroyWindow();
}

void CPrintMultipageAssistent::BeiFrameAbleben() {
  CStandaloneFrameUser::BeiFrameAbleben();
  m_frame = nullptr;
  m_view = nullptr;
}
