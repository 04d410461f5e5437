/*
 * Drives one evaluation run from a property sheet whose four pages call back into it. The boxes
 * below m_pAuswerteWurzel hold the working data, and m_pErgebnis holds the result that goes to
 * disk. AuswertungBerechnen evaluates the boxes, ErgebnisseEintragen copies the evaluated ones
 * into the result's stores, MessungDatenSetzen adds the descriptive data, and ArchivSpeichern
 * writes it all out, so the calls must come in that order. Neustart opens a new run, and SeaLookup
 * carries the settings in and out.
 */
#include "orvanel/wizards/WizardAuswertungPS.h"

#include <dovrane/LibMgr.h>
#include <elsket/AtomicFile.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <gervanti/Progress.h>
#include <varnholt/format/EndSpectra.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/InfoStore.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/ProtocolStore.h>
#include <varnholt/format/ReportStore.h>
#include <varnholt/format/TrackStores.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <array>
#include <ctime>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/archive/OrvanelUhr.h"
#include "orvanel/archive/ZusatzinfoEditDialog.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxAuswertung.h"
#include "orvanel/data/DatenBoxEzakewe.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "orvanel/data/DatenBoxZKT.h"
#include "orvanel/wizards/AuswLinearkombiParameterDialog.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CWizardAuswertungPS, CPropertySheet)

namespace {

// The boxes of that type, of any subtype, below and with the box.
void BoxenJedenSubtypsSammeln(CDatenBox* box, int type, CObList& list) {
  // A match does not end the descent, so a box of the type below another such box is listed too,
  // parents ahead of their children. The list holds plain pointers; the tree keeps the boxes.
  if (box->Typ() == type)
    list.AddTail(box);
  for (POSITION pos = box->Kinder().GetHeadPosition(); pos;)
    BoxenJedenSubtypsSammeln(static_cast<CDatenBox*>(box->Kinder().GetNext(pos)), type, list);
}

// The report store keeps one text of each kind: appending is done here.
CString KurzBerichtText(const CGtrReportStore& store) {
  const char* text = store.KurzBericht();
  // A lone "-" counts as no text, while "-5" is kept because its second character is not the end.
  if (!text || !*text || (text[0] == '-' && !text[1]))
    return CString();
  // With a length of -1 the count includes the closing null: "abc" gives 4 and an empty text 1,
  // while 0 means failure. Hence only a count above 1 is converted.
  const int n = ::MultiByteToWideChar(1252, 0, text, -1, nullptr, 0);
  CString out;
  if (n > 1) {
    ::MultiByteToWideChar(1252, 0, text, -1, out.GetBuffer(n), n);
    // Without an argument the length is found from the null that the conversion wrote into the
    // buffer.
    out.ReleaseBuffer();
  }
  return out;
}

}  // namespace

// The pages get the sheet's address while it is still being built, before the method dialog and
// the result exist. Their constructors may therefore store the pointer but must not call through
// it.
CWizardAuswertungPS::CWizardAuswertungPS(CGtrArchivLumetra* module, const wchar_t* caption)
    : CPropertySheet(caption),
      m_pModul(module),
      m_fensterManager(kFensterName, CFensterManager::FixedSizeWindow),
      m_daten(this),
      m_verfahrenSeite(this),
      m_infos(this),
      m_archiv(this) {
  m_pVerfahren =
      std::make_unique<CAuswLinearkombiParameterDialog>(module ? module->ApplicationSea() : nullptr, nullptr);
  m_pErgebnis = std::make_unique<CGtrExtraktor>();
  m_pErgebnis->Initialisieren(true);
  m_zeitstempel = OrvanelUhr::Jetzt();
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
  // The order of these calls is the order in which the wizard steps through the pages. The sheet
  // keeps pointers to them, which is fine because they are its own members.
  AddPage(&m_daten);
  AddPage(&m_verfahrenSeite);
  AddPage(&m_infos);
  AddPage(&m_archiv);
}

CWizardAuswertungPS::~CWizardAuswertungPS() {
  // The window has to go while the pages and the window manager still exist, because WM_DESTROY
  // still reaches this class's WindowProc here, which saves the placement. Left to the base class,
  // the window would outlive these members.
  if (GetSafeHwnd())
    DestroyWindow();
}

const CAuswLinearkombiParametersatz& CWizardAuswertungPS::Verfahren() const { return m_pVerfahren->Auswahl(); }

bool CWizardAuswertungPS::Anzeigen() {
  // Comes before the check for a window, so a wizard that is still open also starts with an empty
  // result.
  Neustart();
  if (GetSafeHwnd()) {
    BringWindowToTop();
    ShowWindow(SW_SHOW);
    return true;
  }
  // Has to be set before the window is created: the method page reads it in its OnInitDialog to
  // decide whether the recalculate button is shown.
  m_modal = false;
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  if (!Create(AfxGetMainWnd()))
    return false;
  SetActivePage(&m_daten);
  return true;
}

INT_PTR CWizardAuswertungPS::DoModal() {
  m_modal = true;
  Neustart();
  INT_PTR result;
  {
    const CSwitchResourceDefault switched(OrvanelInstanceHandle());
    result = CPropertySheet::DoModal();
  }
  // A modal run writes the settings whichever button ended it. A modeless run writes them in
  // OnCommand, and there only after a successful finish.
  SeaLookup(2);
  m_modal = false;
  return result;
}

BOOL CWizardAuswertungPS::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  ModifyStyle(0, WS_MINIMIZEBOX);
  // Stays true until WM_DESTROY arrives in WindowProc, so FensterExistiert tells whether there is
  // a window without asking for its handle.
  m_fenster = true;
  m_fensterManager.PreferedPosition(this);
  m_fensterManager.ReadMyPosition(this);
  return result;
}

LRESULT CWizardAuswertungPS::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The placement is taken before the base class handles the message, while the window still has a
  // handle and a rectangle to read.
  if (message == WM_DESTROY) {
    m_fensterManager.CalcMyPosition(this);
    m_fensterManager.SaveMyPosition(false);
    m_fenster = false;
  }
  return CPropertySheet::WindowProc(message, wParam, lParam);
}

// A modeless run ends here: the framework's wizard would only hide itself.
BOOL CWizardAuswertungPS::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (!m_modal && HIWORD(wParam) == BN_CLICKED) {
    if (id == IDOK || id == IDCANCEL) {
      // Posted rather than sent, so this handler and the button's own processing are over before
      // the window is destroyed.
      PostMessage(WM_CLOSE);
      return TRUE;
    }
    if (id == ID_WIZFINISH) {
      // The page is asked directly and TRUE is returned whatever it answers. The framework's own
      // finish therefore does not run, which would ask the page a second time, and after a failed
      // save the wizard simply stays open.
      if (m_archiv.OnWizardFinish()) {
        SeaLookup(2);
        PostMessage(WM_CLOSE);
      }
      return TRUE;
    }
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

void CWizardAuswertungPS::Neustart() {
  if (CGtrChunkStore* main = m_pErgebnis->MainChunk())
    main->ResetContent();
  if (CGtrCurveStore* curves = m_pErgebnis->CurveChunk())
    curves->ListeLeeren();
  if (CGtrValMonStore* tracks = m_pErgebnis->TracksChunk())
    tracks->ListeLeeren();
  // Lowers the flag that lets the method page skip the calculation; without this, the emptied
  // stores would be refilled from the boxes of the previous run.
  m_verfahrenSeite.BerechnetLoeschen();
  m_archiv.m_dateiname.Empty();
  // UpdateData needs a window, and on a first start the page has none yet; the member alone is
  // enough then.
  if (m_archiv.GetSafeHwnd())
    m_archiv.UpdateData(FALSE);
  // Emptied before the settings are read: a missing key leaves the current value in place, and
  // that would otherwise be the name from the previous run.
  m_standardRapport.Empty();
  SeaLookup(1);
}

void CWizardAuswertungPS::SeaLookup(int mode) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  // Any mode other than 2 reads. The lookups below serve both directions: each variable goes in as
  // the current value and, when reading, comes back with the stored one.
  const lookup::mode how = mode == 2 ? lookup::write : lookup::read;
  int colour = m_verfahrenSeite.FarbIndex();
  sea->LookupInt(how, L"AuswerteWizardOptionen", colour);
  m_verfahrenSeite.FarbIndexSetzen(colour);
  sea->LookupString(how, L"AuswerteWizard-AuswerteZusatzInfoName", m_infos.m_zusatzInfoName);
  sea->LookupString(how, L"AuswerteWizard-StandardRapport", m_standardRapport);
}

void CWizardAuswertungPS::AuswertungBerechnen(_ProgressContainer* container) {
  // Renewed ahead of the checks below, so the time stamp changes even when there is no root or
  // module and nothing is calculated. It replaces a time entered earlier on the information page.
  m_zeitstempel = OrvanelUhr::Jetzt();
  // Callers may pass null and then get no progress display. Nothing is caught here: an
  // interruption by the user passes through to the method page's Berechnen.
  _ProgressContainer& parent = container ? *container : static_cast<_ProgressContainer&>(CContainerProgress::Silent);
  CContainerProgress preparation(parent, 2.0f);
  CContainerProgress calculation(parent, 1.0f);
  if (!m_pAuswerteWurzel || !m_pModul)
    return;
  // A copy, because the calculation takes a pointer to a modifiable set while Verfahren gives out
  // a constant one.
  CAuswLinearkombiParametersatz method = Verfahren();
  const int flags = m_daten.Flags();
  // The evaluation pass hands the root's evaluation colour down to every box.
  m_pAuswerteWurzel->ArtWertSetzen(1, m_verfahrenSeite.FarbIndex());
  ::AuswertungVorbereiten(m_pAuswerteWurzel, m_pModul->Extraktor(), flags, m_daten.Filter(), &preparation);
  // Failures are only counted, so there is one message however many occur. The method then returns
  // normally, and the caller treats the calculation as done.
  int errors = 0;
  ::AuswertungBerechnen(m_pAuswerteWurzel, &method, flags, m_daten.Filter(), errors, &calculation);
  if (errors > 0)
    AfxMessageBox(LoadDllString(IDS_AUSW_BERECHNUNG_FEHLER), MB_ICONEXCLAMATION);
}

void CWizardAuswertungPS::AuswerteBerichtEintragen() {
  CGtrReportStore* reports = m_pErgebnis->BerichtsChunk();
  CGtrChunkStore* main = m_pErgebnis->MainChunk();
  if (!reports || !main)
    return;
  CString description;
  // The method is described by its current choice, so this has to run before the user picks
  // another method for the same results.
  Verfahren().Beschreibung(description, true);
  CString text;
  text.Format(L"%s: %s\n", LoadDllString(IDS_AUSWERTUNG).GetString(), description.GetString());
  text.AppendFormat(L"%s %s,  %s %s,  %s\n", LoadDllString(IDS_SPALTE_TYP).GetString(), main->TeilName().GetString(),
                    LoadDllString(IDS_SPALTE_SERIE).GetString(), main->SerienNr().GetString(),
                    main->Pruefstand().GetString());
  const std::time_t time = static_cast<std::time_t>(m_zeitstempel);
  std::tm local{};
  wchar_t stamp[32] = {};
  // If the conversion fails, the buffer stays empty and the entry merely lacks its time. A time of
  // 5 March 2024, 14:07 gives "05.03.24 14:07", well within the 32 characters.
  if (localtime_s(&local, &time) == 0)
    wcsftime(stamp, 32, L"%d.%m.%y %H:%M", &local);
  text += stamp;
  text += L"\n" + CString(L'-', 80) + L"\n";
  // The store is handed the old text with the new block behind it, so every call lengthens the
  // report by one block that ends in a line of 80 dashes.
  reports->BerichtEintragen(KurzBerichtText(*reports) + text, false);
}

// Goes through four groups below the root, told apart by subtype: 20 for curves, 21 for polygons,
// 19 for single values and 22 for spectrograms. Boxes that have not been evaluated are passed
// over, so the calculation must have run first. A missing group is skipped without a message.
void CWizardAuswertungPS::ErgebnisseEintragen() {
  if (!m_pAuswerteWurzel)
    return;
  auto gruppe = [this](int subtype) { return m_pAuswerteWurzel->BoxZuTyp(2, subtype); };
  // The array copies no text. It holds pointers into the strings of the box's key, in the order
  // the stores expect, and is used up within the same loop step.
  auto teile = [](const CDatenBox& box) {
    const CPalvornMFC& k = box.Schluessel();
    return std::array<const wchar_t*, 6>{k.Mode().GetString(),       k.Channel().GetString(),
                                         k.Location().GetString(),   k.Instrument().GetString(),
                                         k.Parameter().GetString(),  k.Sensor().GetString()};
  };
  if (CDatenBox* group = gruppe(20)) {
    CObList boxes;
    group->BoxenSammeln(boxes, 4, 7, false, nullptr);
    for (POSITION pos = boxes.GetHeadPosition(); pos;) {
      auto* box = dynamic_cast<CDatenBoxZKT*>(static_cast<CDatenBox*>(boxes.GetNext(pos)));
      // Curves need more than the evaluated mark: a box without a data reference, or with an empty
      // one, contributes nothing.
      if (!box || !box->Ausgewertet() || !box->DatenReferenzBox() || box->DatenReferenzBox()->IsEmpty())
        continue;
      const auto k = teile(*box);
      auto* store = dynamic_cast<CGtrMCCStore*>(m_pErgebnis->CurveChunk()->LiefereKurveZu(k[0], k[1], k[2], k[3], k[4], k[5]));
      if (store)
        store->FillDataContent(&box->Auswertekurve(), nullptr);
    }
  }
  CGtrValMonStore* tracks = m_pErgebnis->TracksChunk();
  tracks->IstWunekMessung(true);
  if (CDatenBox* group = gruppe(21)) {
    CObList boxes;
    group->BoxenSammeln(boxes, 4, 8, false, nullptr);
    for (POSITION pos = boxes.GetHeadPosition(); pos;) {
      auto* box = dynamic_cast<CDatenBoxZKT*>(static_cast<CDatenBox*>(boxes.GetNext(pos)));
      if (!box || !box->Ausgewertet())
        continue;
      const auto k = teile(*box);
      if (CGtrVMCStore* store = tracks->LiefereVmcZu(k[0], k[1], k[2], k[3], k[4], k[5]))
        store->FillDataContent(&box->Auswertepolygon(), nullptr, nullptr, nullptr, nullptr);
    }
  }
  if (CDatenBox* group = gruppe(19)) {
    CObList boxes;
    // The values are wanted from boxes of every subtype, whereas BoxenSammeln is given one
    // particular subtype for the other groups.
    BoxenJedenSubtypsSammeln(group, 5, boxes);
    for (POSITION pos = boxes.GetHeadPosition(); pos;) {
      auto* box = dynamic_cast<CDatenBoxEzakewe*>(static_cast<CDatenBox*>(boxes.GetNext(pos)));
      if (!box || !box->Ausgewertet())
        continue;
      // A box with a subtype other than 0 is entered under its own key but takes its values, unit
      // and specific text from its main box. A box of subtype 0 supplies its own.
      const CDatenBoxEzakewe* source = box->Subtyp() != 0 ? box->Hauptbox() : box;
      m_pErgebnis->ProtokollChunk()->ProtokollEintragEintragen(box->Schluessel(), source->AktuellerWert(0),
                                                               source->AktuellerWert(1), source->AktuellerWert(2),
                                                               source->EinheitText(), source->SpezifikText());
    }
  }
  tracks->IstWunekMessung(true);
  if (CDatenBox* group = gruppe(22)) {
    CObList boxes;
    group->BoxenSammeln(boxes, 4, 9, false, nullptr);
    for (POSITION pos = boxes.GetHeadPosition(); pos;) {
      auto* box = dynamic_cast<CDatenBoxZKT*>(static_cast<CDatenBox*>(boxes.GetNext(pos)));
      if (!box || !box->Ausgewertet() || !box->SpektrogrammAuswertung())
        continue;
      const auto k = teile(*box);
      if (CGtrVMSStore* store = tracks->LiefereVmsZu(k[0], k[1], k[2], k[3], k[4], k[5]))
        store->FillDataContent(box->SpektrogrammAuswertung(), nullptr);
    }
  }
}

CString CWizardAuswertungPS::InfoText(int subtype) const {
  if (!m_pAuswerteWurzel)
    return CString();
  // The cast yields null both for a missing box and for one of another class. Callers see an empty
  // text in either case, the same as for a box whose text is empty.
  const auto* box = dynamic_cast<const CDatenBoxInfo*>(m_pAuswerteWurzel->BoxZuTyp(3, subtype));
  return box ? box->WertText() : CString();
}

void CWizardAuswertungPS::InfoTextSetzen(int subtype, const CString& text) {
  if (!m_pAuswerteWurzel)
    return;
  if (auto* box = dynamic_cast<CDatenBoxInfo*>(m_pAuswerteWurzel->BoxZuTyp(3, subtype)))
    box->WertTextSetzen(text);
}

void CWizardAuswertungPS::MessungDatenSetzen(const CString& serial, const CString& type, const CString& baseType,
                                             const CString& bench) {
  // The texts go into the boxes as well as the main store, because the pages read them back from
  // there: the archive page builds its file name from subtypes 5 and 3, and the information page
  // fetches 2 and 44.
  InfoTextSetzen(2, serial);
  InfoTextSetzen(3, type);
  InfoTextSetzen(44, baseType);
  InfoTextSetzen(5, bench);
  if (CGtrChunkStore* main = m_pErgebnis->MainChunk()) {
    main->MessungDatenSetzen(m_zeitstempel, type, baseType, bench, serial);
    main->BewertungSetzen(2);
  }
  // An empty name is the user's way to leave the method's description out of the additional
  // information.
  if (!m_infos.m_zusatzInfoName.IsEmpty()) {
    CString description;
    Verfahren().Beschreibung(description, true);
    m_pErgebnis->InfoChunk()->ZusatzInfoSetzen(m_infos.m_zusatzInfoName, description);
  }
  ZusatzInfosEintragen();
}

void CWizardAuswertungPS::ZusatzInfosEintragen() {
  CDatenBox* group = m_pAuswerteWurzel ? m_pAuswerteWurzel->BoxZuTyp(2, 17) : nullptr;
  if (!group)
    return;
  for (POSITION pos = group->Kinder().GetHeadPosition(); pos;) {
    auto* box = dynamic_cast<CDatenBoxInfo*>(static_cast<CDatenBox*>(group->Kinder().GetNext(pos)));
    // Copies from the boxes to the store. Whatever was changed in the store alone has to be
    // carried back to the boxes first, as ZusatzInfoBearbeiten does.
    if (box && box->Subtyp() == 6)
      m_pErgebnis->InfoChunk()->ZusatzInfoSetzen(box->NameText(), box->WertText());
  }
}

void CWizardAuswertungPS::ZusatzInfoBearbeiten() {
  CZusatzinfoEditDialog dialog(this);
  dialog.m_store = m_pErgebnis->InfoChunk();
  // The result was never read from an archive: no stored length to replace
  // in place, so only the copy mode can take a change.
  dialog.m_inPlaceVerboten = true;
  if (dialog.DoModal() != IDOK || !dialog.m_modifiziert)
    return;
  CDatenBox* group = m_pAuswerteWurzel ? m_pAuswerteWurzel->BoxZuTyp(2, 17) : nullptr;
  if (!group)
    return;
  // The dialog has changed the store, but the next MessungDatenSetzen fills it from the boxes
  // again. The new texts are therefore copied to the boxes of the same name here, or the edit
  // would be lost. Entries without such a box stay in the store alone.
  const CMapStringToString& infos = m_pErgebnis->InfoChunk()->ZusatzInfos();
  for (POSITION pos = infos.GetStartPosition(); pos;) {
    CString key, value;
    infos.GetNextAssoc(pos, key, value);
    for (POSITION child = group->Kinder().GetHeadPosition(); child;) {
      auto* box = dynamic_cast<CDatenBoxInfo*>(static_cast<CDatenBox*>(group->Kinder().GetNext(child)));
      if (box && box->NameText() == key)
        box->WertTextSetzen(value);
    }
  }
}

CString CWizardAuswertungPS::StandardRapport() {
  CDatenBox* group = m_pAuswerteWurzel ? m_pAuswerteWurzel->BoxZuTyp(2, 17) : nullptr;
  CDatenBox* box = group ? group->BoxZuNameUndSchluessel(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                         L"StandardRapport", 3, 0)
                         : nullptr;
  if (box && m_pModul) {
    // Prepares and evaluates this one box by itself, since its text is wanted before the whole
    // tree is calculated. Errors are counted but not reported; an empty text simply leads to the
    // stored name.
    CAuswLinearkombiParametersatz method = Verfahren();
    ::AuswertungVorbereiten(box, m_pModul->Extraktor(), m_daten.Flags(), m_daten.Filter(), nullptr);
    int errors = 0;
    ::AuswertungBerechnen(box, &method, m_daten.Flags(), m_daten.Filter(), errors, nullptr);
    if (const auto* info = dynamic_cast<const CDatenBoxInfo*>(box); info && !info->WertText().IsEmpty())
      return info->WertText();
  }
  return m_standardRapport;
}

bool CWizardAuswertungPS::HatDatenbankMessungen() const {
  if (!m_pModul)
    return false;
  const CMessungReferenzSammlung& collection = m_pModul->Messungen();
  // An identity of 0 or more marks a measurement from the database, and the first one found
  // settles the answer. The information page uses it to enable its two buttons for the complete
  // lists.
  for (std::uint64_t i = 0; i < collection.Anzahl(); ++i)
    if (const CMessungReferenz* m = collection.Messung(i); m && m->PkIdent() >= 0)
      return true;
  return false;
}

// The whole measurement is gathered in memory (its lengths are patched at
// the end) and goes into a file beside the target, which replaces an older
// one only once it is complete.
bool CWizardAuswertungPS::ArchivSpeichern(const CString& path) {
  CGtrChunkStore* main = m_pErgebnis->MainChunk();
  if (!main)
    return false;
  main->MessungArtSetzen(10);
  CWaitCursor wait;
  FileIO::CAtomicFile file;
  bool ok = file.Open(path);
  if (ok) {
    try {
      CMemFile chunk;
      main->WriteChunk(chunk, 1);
      // The base's end keeps the evaluation's time stamp.
      main->CStoreModule::EndChunk(chunk);
      // The length has to be read before Detach, which leaves the file object empty.
      const ULONGLONG length = chunk.GetLength();
      BYTE* bytes = chunk.Detach();
      // After Detach the buffer belongs to this method and has to be released with free. The
      // destructor does so even when Write throws.
      struct SFrei {
        BYTE* p;
        ~SFrei() { free(p); }
      } freeing{bytes};
      file.Write(bytes, static_cast<UINT>(length));
      ok = file.Commit();
    } catch (CFileException* error) {
      // The framework throws this exception as a pointer, so the handler has to delete it.
      // Discarding the new file then leaves the target as it was.
      error->Delete();
      file.Discard();
      ok = false;
    }
  }
  // Runs after success and failure alike. The one message below stands for a failure to open,
  // write or commit.
  m_pErgebnis->ArchivSchliessen();
  if (!ok)
    AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, path), MB_ICONSTOP);
  return ok;
}
