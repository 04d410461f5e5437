/*
 * Asks for the file name of a scope picture and, depending on the mode, for its texts. The
 * constructor prepares the file dialog's structure and the field list, DoModal turns the fields
 * into controls, and OnFileNameOK reads them back before the dialog closes. The two save flows of
 * the scope at the end create the dialog and hand out the path only after OK.
 */
#include "scope/GraphicsFileDialog.h"

#include <clocale>
#include <cwchar>

#include "resource.h"
#include "scope/CnScope.h"
#include "scope/ScopeModule.h"
#include "scope/ScopeStrings.h"

IMPLEMENT_DYNAMIC(CnScopeGraphicsFileDialog, CFileDialog)

wchar_t CnScopeGraphicsFileDialog::s_dialogTitel[200] = {};

namespace {

const wchar_t* Erweiterung(int format) { return format == 0 ? L".wmf" : L".png"; }

CString FilterText(int format) { return ScopeStringLaden(format == 0 ? IDS_SCOPE_FILTER_WMF : IDS_SCOPE_FILTER_PNG); }

}  // namespace

CnScopeGraphicsFileDialog::CnScopeGraphicsFileDialog(CnScope* scope, int modus, const CString* titel, CWnd* parent)
    : CFileDialog(FALSE, Erweiterung(scope->GrafikExportFormat()), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  FilterText(scope->GrafikExportFormat()), parent),
      m_scope(scope),
      m_modus(modus),
      m_titelText(titel ? *titel : scope->Titel()) {
  const int format = scope->GrafikExportFormat();
  const CString filter = FilterText(format);
  wcsncpy(m_filter, filter.GetString(), 259);
  m_filter[259] = 0;
  // The file dialog's structure wants zeros where the filter text has bars. The buffer starts
  // zeroed, so a text shorter than it ends in several zeros.
  for (wchar_t& c : m_filter)
    if (c == L'|')
      c = 0;
  m_ofn.lpstrFilter = m_filter;

  // The name and its extension are cut to the buffer.
  const CString name = (m_titelText.IsEmpty() ? scope->Titel() : m_titelText) + Erweiterung(format);
  wcsncpy(m_dateiName, name.GetString(), 259);
  m_dateiName[259] = 0;
  // The structure keeps only pointers, so the texts live in members that last as long as the
  // dialog; the chosen path is written back into this buffer.
  m_ofn.lpstrFile = m_dateiName;
  m_ofn.nMaxFile = 260;

  m_ofn.lpstrInitialDir = scope->ExportOrdner();
  const CString dialogTitel = ScopeStringLaden(IDS_SCOPE_GRAFIK_SPEICHERN_ALS);
  wcsncpy(s_dialogTitel, dialogTitel.GetString(), 199);
  s_dialogTitel[199] = 0;
  m_ofn.lpstrTitle = s_dialogTitel;

  // FelderUebernehmen takes the values by position: title first, then both subtitles, then the
  // time stamp. New fields must keep that order.
  if (modus == 1 || modus == 2)
    m_felder.push_back({1002, 1003, ScopeStringLaden(IDS_SCOPE_HAUPTTITEL), m_titelText});
  if (modus == 1) {
    m_felder.push_back({1004, 1005, ScopeStringLaden(IDS_SCOPE_UNTERTITEL1), scope->m_untertitel1});
    m_felder.push_back({1006, 1007, ScopeStringLaden(IDS_SCOPE_UNTERTITEL2), scope->m_untertitel2});
    m_felder.push_back({1008, 1009, ScopeStringLaden(IDS_SCOPE_ZEITSTEMPEL), scope->m_zeitText});
  }
}

// Too few values change nothing at all. An emptied title is kept as the dialog's text, but does
// not replace the scope's title; subtitles and time stamp may be emptied.
void CnScopeGraphicsFileDialog::FelderUebernehmen(const std::vector<CString>& werte) {
  if (m_felder.empty() || werte.size() < m_felder.size())
    return;
  m_titelText = werte[0];
  if (m_modus != 1)
    return;
  if (!m_titelText.IsEmpty())
    m_scope->m_titel = m_titelText;
  m_scope->m_untertitel1 = werte[1];
  m_scope->m_untertitel2 = werte[2];
  m_scope->m_zeitText = werte[3];
}

BOOL CnScopeGraphicsFileDialog::OnFileNameOK() {
  UpdateOFNFromShellDialog();
  std::vector<CString> werte;
  for (const Feld& feld : m_felder) {
    CString wert = feld.wert;  // kept when the box cannot be read (classic dialog)
    GetEditBoxText(feld.editId, wert);
    werte.push_back(wert);
  }
  FelderUebernehmen(werte);
  return CFileDialog::OnFileNameOK();
}

INT_PTR CnScopeGraphicsFileDialog::DoModal() {
  // The controls must be added before the dialog is shown.
  for (const Feld& feld : m_felder) {
    AddText(feld.textId, feld.beschriftung);
    AddEditBox(feld.editId, feld.wert);
  }
  const INT_PTR ergebnis = CFileDialog::DoModal();
  // The shell's dialog may leave the user's number format behind.
  setlocale(LC_NUMERIC, "C");
  return ergebnis;
}

// ---- the save flows of the scope

bool CnScope::GrafikDateiDialog(CString& pfad, CString& titel) {
  CSwitchResourceDefault ressourcen(ScopeDLL.hResource);
  CnScopeGraphicsFileDialog dialog(this, 2, &titel, m_parent);
  if (dialog.DoModal() != IDOK)
    return false;
  pfad = dialog.GetPathName();
  // The caller's title changes only after OK.
  titel = dialog.TitelText();
  return true;
}

bool CnScope::GrafikDateiDialogMitTexten(CString& pfad) {
  CSwitchResourceDefault ressourcen(ScopeDLL.hResource);
  CnScopeGraphicsFileDialog dialog(this, 1, nullptr, m_parent);
  if (dialog.DoModal() != IDOK)
    return false;
  pfad = dialog.GetPathName();
  return true;
}
