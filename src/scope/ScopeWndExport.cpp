// The exports of one pane: its picture as a metafile or PNG into a file or
// onto the clipboard, and its curves as a spreadsheet table.
#include <vector>

#include "elsket/AtomicFile.h"
#include "elsket/ExcelFileHelper.h"
#include "resource.h"
#include "scope/CnScope.h"
#include "scope/ScopeBild.h"
#include "scope/ScopeStrings.h"
#include "scope/ScopeWnd.h"
#include "sivrane/Clipboard.h"

namespace {

// "Scope", a zero, "Pane" and the two zeros that end the description.
const wchar_t kBeschreibung[] = L"Scope\0Pane\0";

void Fehlermeldung(const CString& text, UINT art) { AfxMessageBox(text, MB_OK | art); }

}  // namespace

// The pointers are borrowed from the curves, so the list must not outlive them or a change of
// their data. Curves without data are skipped, and a pane without a curve list gives an empty
// result.
std::vector<const CVisDataItem*> CnScopeWndBase::ExportItems() const {
  std::vector<const CVisDataItem*> items;
  POSITION pos = nullptr;
  if (m_kurven)
    for (CnScopeCurve* k = m_kurven->ErsteInPane(m_index, pos); k; k = m_kurven->NaechsteInPane(m_index, pos))
      if (k->m_pDaten)
        items.push_back(k->m_pDaten);
  return items;
}

// A single item lends its own name. With several, a scope titled "Test" and pane index 1 give
// "Test Pane 2"; no items leave the name empty.
CString CnScopeWndBase::ExportBasisName(const std::vector<const CVisDataItem*>& items) const {
  CString name;
  if (items.size() == 1)
    name = items.front()->Name();
  else if (!items.empty())
    name.Format(L"%s Pane %d", m_scope ? m_scope->Titel().GetString() : L"", static_cast<int>(m_index) + 1);
  return name;
}

bool CnScopeWndBase::ExportBasisNameBilden(CString& name) {
  const std::vector<const CVisDataItem*> items = ExportItems();
  if (items.empty()) {
    AfxMessageBox(ScopeStringLaden(IDS_SCOPE_KEINE_DATEN), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  name = ExportBasisName(items);
  return true;
}

void CnScopeWndBase::GrafikExportieren(CString dateiName) {
  if (!m_scope)
    return;
  m_scope->m_druckt = false;
  const int format = m_scope->m_exportFormat;
  // Format 0 is drawn 720 wide, format 2 4800 and any other 1600; at 16:9 the heights are 405,
  // 2700 and 900.
  const int breite = format == 0 ? 720 : format == 2 ? 4800 : 1600;
  const int hoehe = breite * 9 / 16;
  // The text grows with the picture: a font size of 100 at width 1600 gives 10 (10.5 cut) + 20 =
  // 30.
  const int schrift = static_cast<int>(m_scope->m_schriftGroesse * 0.08 + 2.5) + breite / 80;
  const bool inDatei = !dateiName.IsEmpty();

  HENHMETAFILE bild = nullptr;
  try {
    CMetaFileDC metafile;
    if (!CnScope::MetafileAnlegen(metafile, CSize(breite, hoehe), kBeschreibung)) {
      Fehlermeldung(L"Error creating metafile for Scope pane!", MB_ICONEXCLAMATION);
      return;
    }
    DruckZeichnen(&metafile, CRect(0, 0, breite, hoehe), true, schrift, false);
    // CloseEnhanced hands over the handle, so from here each path must delete it or pass it to the
    // clipboard. A resource exception leaves it null, which the check below reports.
    bild = metafile.CloseEnhanced();
  } catch (CResourceException* e) {
    e->Delete();
    bild = nullptr;
  }
  if (!bild) {
    Fehlermeldung(L"Error creating metafile for Scope pane!", MB_ICONEXCLAMATION);
    return;
  }

  if (format == 0) {
    if (!inDatei) {
      // On success the clipboard owns the metafile; a refused one is deleted.
      Clipboard::WmfToClipboard(bild);
      return;
    }
    const bool ok = MetafileSchreiben(bild, dateiName);
    ::DeleteEnhMetaFile(bild);
    if (!ok)
      Fehlermeldung(L"Error creating metafile for Scope pane!", MB_ICONEXCLAMATION);
    return;
  }
  std::vector<BYTE> png;
  const PngErgebnis ergebnis = MetafileZuPng(bild, breite, hoehe, png);
  ::DeleteEnhMetaFile(bild);
  // Without a PNG encoder there is nothing to save and nothing to say.
  if (ergebnis == PngErgebnis::KeinKodierer)
    return;
  // A failed conversion goes on as an empty image, never a partial one. If PngAusgeben then fails,
  // its message is shown only for a file; a clipboard failure stays silent.
  if (ergebnis != PngErgebnis::Ok)
    png.clear();
  CString fehler;
  if (!PngAusgeben(png, inDatei ? dateiName.GetString() : nullptr, fehler) && inDatei)
    Fehlermeldung(fehler, MB_ICONERROR);
}

void CnScopeWndBase::ExcelExportieren() {
  CString basis;
  if (!ExportBasisNameBilden(basis))
    return;
  CString vorgabe;
  vorgabe.Format(L"%s.htm", basis.GetString());
  CString pfad;
  if (!CExcelFileHelper::AskForHtmlFilename(pfad, vorgabe))
    return;
  // The result can be ignored, since write errors are reported inside the call.
  ExcelExportierenNach(pfad);
}

bool CnScopeWndBase::ExcelExportierenNach(const CString& pfad) {
  // Gathered afresh, because the curves may have changed while the file dialog was open; an empty
  // list ends the export without a message.
  const std::vector<const CVisDataItem*> items = ExportItems();
  if (items.empty())
    return false;
  const CString basis = ExportBasisName(items);

  FileIO::CAtomicTextFile datei(CUnicodeFile::CodePageUtf16);
  CExcelFileHelper schreiber(datei);
  bool ok = false;
  // Several items are written one after another between CreateExcelFile and CloseExcelFile. A
  // single item skips that frame: the file is opened directly, written and finished with Commit.
  if (items.size() > 1) {
    if (!schreiber.CreateExcelFile(pfad, basis, basis))
      return false;  // the helper has told the user
    for (const CVisDataItem* item : items)
      CnScope::VisDataExcelExport(item, schreiber, 1);
    ok = schreiber.CloseExcelFile();
  } else if (datei.Open(pfad)) {
    CnScope::VisDataExcelExport(items.front(), schreiber, 0);
    ok = datei.Commit();
  }
  // A failed open, commit or close ends here with one message naming the path; a failed
  // CreateExcelFile has already returned, so the user is not told twice.
  if (!ok) {
    CString text;
    ScopeStringFormatieren(text, IDS_SCOPE_FEHLER_OEFFNEN, pfad);
    Fehlermeldung(text, MB_ICONERROR);
  }
  return ok;
}
