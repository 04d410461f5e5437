/*
 * Shows a text read-only in a fixed-pitch font and prints it, with or without the print dialog.
 * Two flags steer this: m_autoDrucken is the user's choice, switched in the context menu and kept
 * in the attached CResourceSea, while m_direktDrucken is set only during one print call.
 */
#include "gervanti/TextView.h"

#include <dovrane/LibMgr.h>
#include <fannulo/ResourceSea.h>
#include <sivrane/StandaloneFrame.h>

#include "gervanti/GervantiModule.h"

#include "resource.h"

namespace {
const wchar_t kAutoDruckenSchluessel[] = L"TextViewSollDrucken";
}

IMPLEMENT_DYNCREATE(CTextView, CEditView)

BEGIN_MESSAGE_MAP(CTextView, CEditView)
  ON_WM_CONTEXTMENU()
  ON_COMMAND(ID_BERICHT_JETZT_DRUCKEN, OnJetztDrucken)
  ON_COMMAND(ID_TEXT_AUTODRUCK, OnAutoDrucken)
  ON_COMMAND(ID_TEXT_KOMMENTAR, OnKommentar)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

void CTextView::SetText(const CString& text) {
  SetWindowText(text);
  GetEditCtrl().SetModify(TRUE);
}

// The size is in tenths of a point, so 100 means 10 points; values below 1 change nothing. The old
// font is deleted first because m_font can hold only one. Before the window exists the size is
// just remembered, and OnInitialUpdate applies it.
void CTextView::SetFontSize(int zehntelPunkte) {
  if (zehntelPunkte < 1)
    return;
  m_groesse = zehntelPunkte;
  m_font.DeleteObject();
  m_font.CreatePointFont(m_groesse, L"Courier New");
  if (m_hWnd)
    SetFont(&m_font);
}

void CTextView::ParamSeeAnbinden(CResourceSea* see) {
  // Only the pointer is kept. Without one, the choice lasts as long as the view.
  m_see = see;
  if (m_see)
    m_see->LookupBool(lookup::read, kAutoDruckenSchluessel, m_autoDrucken);
}

void CTextView::OnInitialUpdate() {
  CEditView::OnInitialUpdate();
  GetEditCtrl().SetReadOnly(TRUE);
  SetFontSize(m_groesse);
  // Built once, even if the view gets its initial update again.
  if (!m_menue.GetSafeHmenu()) {
    CSwitchResourceDefault quelle(GervantiDLL.hModule);
    CString drucken, auto_, kommentar;
    drucken.LoadString(ID_BERICHT_JETZT_DRUCKEN);
    auto_.LoadString(ID_TEXT_AUTODRUCK);
    kommentar.LoadString(ID_TEXT_KOMMENTAR);
    m_menue.CreatePopupMenu();
    m_menue.AppendMenu(MF_STRING, ID_BERICHT_JETZT_DRUCKEN, drucken);
    m_menue.AppendMenu(MF_STRING, ID_TEXT_AUTODRUCK, auto_);
    m_menue.AppendMenu(MF_STRING, ID_TEXT_KOMMENTAR, kommentar);
  }
}

void CTextView::OnContextMenu(CWnd*, CPoint point) {
  if (!m_menue.GetSafeHmenu())
    return;
  // The check mark is set just before showing, so OnAutoDrucken needn't touch the menu.
  m_menue.CheckMenuItem(ID_TEXT_AUTODRUCK, MF_BYCOMMAND | (m_autoDrucken ? MF_CHECKED : MF_UNCHECKED));
  m_menue.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CTextView::JetztDrucken() {
  m_direktDrucken = true;
  OnFilePrint();
  m_direktDrucken = false;
}

void CTextView::OnJetztDrucken() { JetztDrucken(); }

void CTextView::OnAutoDrucken() {
  m_autoDrucken = !m_autoDrucken;
  if (m_see)
    m_see->LookupSetBool(kAutoDruckenSchluessel, m_autoDrucken);
}

void CTextView::OnKommentar() {
  if (m_benutzer)
    m_benutzer->MenueKommando(1, -1);
}

void CTextView::Drucken() { OnFilePrint(); }

// Prints only when the user has switched automatic printing on; JetztDrucken prints regardless.
void CTextView::DirektDrucken() {
  if (m_autoDrucken)
    JetztDrucken();
}

void CTextView::OnPrintDirect(CDC* pDC, CPrintInfo* pInfo) { OnPrint(pDC, pInfo); }

BOOL CTextView::OnPreparePrinting(CPrintInfo* pInfo) {
  if (m_direktDrucken)
    pInfo->m_bDirect = TRUE;
  return DoPreparePrinting(pInfo);
}

// The text keeps clear of the page's top-left corner.
void CTextView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  // Must come before the base class, which lays out the text in this rectangle. A top of 0 and
  // bottom of 3000 become 220 and 3220, and the next line brings the bottom back to 3000.
  pInfo->m_rectDraw.OffsetRect(250, 220);
  pInfo->m_rectDraw.bottom -= 220;
  CEditView::OnPrint(pDC, pInfo);
}
