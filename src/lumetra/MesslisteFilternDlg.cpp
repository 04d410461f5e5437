/*
 * Marks measurements in the root's collection by text, result, group and kind, from a modeless
 * dialog. The criteria live in m_k, which is filled from the controls by WerteUebernehmen and
 * survives the window, so a reopened dialog shows them again. Ausfuehren changes marks and focus
 * directly in the collection and then posts a list action to the main window, whose frame brings
 * the root, the list and the data views up to date. The collection is not owned here and has to be
 * set before the window is created, since OnInitDialog fills the boxes from it.
 */
#include "lumetra/MesslisteFilternDlg.h"

#include <undrava/TamrelStrings.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cwchar>

#include "lumetra/MainFrm.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CMesslisteFilternDlg, CDialog3d)

BEGIN_MESSAGE_MAP(CMesslisteFilternDlg, CDialog3d)
  ON_BN_CLICKED(IDC_FILTER_AUSFUEHREN, OnAusfuehren)
  ON_BN_CLICKED(IDC_FILTER_ZURUECKSETZEN, OnZuruecksetzen)
END_MESSAGE_MAP()

namespace {

// Shown as the "no choice" entry of the three boxes; its item data is -1, the value that switches
// a criterion off.
constexpr wchar_t kKeine[] = L"\x2014";

bool Enthaelt(const CString& value, const CString& part) {
  // Case-sensitive, and the part may stand anywhere: "123" is found in "A1234". An empty part
  // would match every value, so Passt tests for it beforehand.
  return std::wcsstr(value.GetString(), part.GetString()) != nullptr;
}

}  // namespace

// The template is the program's own.
CMesslisteFilternDlg::CMesslisteFilternDlg(CWnd* parent)
    : CDialog3d(CDialog3d::NO_DLL, IDD_MESSLISTE_FILTERN, parent) {}

CMesslisteFilternDlg::~CMesslisteFilternDlg() {
  // The window is destroyed while the controls it is bound to still exist as members.
  if (::IsWindow(GetSafeHwnd()))
    DestroyWindow();
}

void CMesslisteFilternDlg::Zeigen(CWnd* owner) {
  // There is one window at most. A second call only raises it and does not refill its boxes.
  if (::IsWindow(GetSafeHwnd())) {
    BringWindowToTop();
    return;
  }
  if (!Create(IDD_MESSLISTE_FILTERN, owner))
    return;
  m_gezeigt = true;
  ShowWindow(SW_SHOW);
}

void CMesslisteFilternDlg::Schliessen() {
  m_gezeigt = false;
  // Destroyed, not hidden, so the next Zeigen creates it anew and the boxes list the groups that
  // exist then.
  if (::IsWindow(GetSafeHwnd()))
    DestroyWindow();
}

void CMesslisteFilternDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  // Only binds the boxes. Their selections are not exchanged here; WerteUebernehmen reads them.
  DDX_Control(pDX, IDC_FILTER_SPALTE, m_spaltenBox);
  DDX_Control(pDX, IDC_FILTER_GRUPPE, m_gruppenBox);
  DDX_Control(pDX, IDC_FILTER_MESSART, m_messArtBox);
  DDX_Text(pDX, IDC_FILTER_SERIENNUMMER, m_k.seriennummer);
  DDX_Text(pDX, IDC_FILTER_TYPNAME, m_k.typName);
  DDX_Text(pDX, IDC_FILTER_PRUEFSTAND, m_k.pruefstand);
  DDX_Text(pDX, IDC_FILTER_SPALTENTEXT, m_k.spaltenText);
  DDX_Check(pDX, IDC_FILTER_OK, m_k.ok);
  DDX_Check(pDX, IDC_FILTER_NOK, m_k.nichtOk);
  DDX_Check(pDX, IDC_FILTER_NEV, m_k.nichtBewertet);
  DDX_Check(pDX, IDC_FILTER_SYSERR, m_k.systemfehler);
  DDX_Check(pDX, IDC_FILTER_GRUPPE_AUSSER, m_k.gruppeAusser);
  DDX_Check(pDX, IDC_FILTER_MESSART_AUSSER, m_k.messArtAusser);
  DDX_Check(pDX, IDC_FILTER_INVERS, m_k.invers);
  // The value is the position of the button in its group: 0 replaces the marks, 2 narrows the
  // marked ones down, and the remaining choice adds to them.
  DDX_Radio(pDX, IDC_FILTER_ERSETZEN, m_k.markierModus);
  DDX_Check(pDX, IDC_FILTER_MARKIERTE_OBEN, m_k.markierteNachOben);
  DDX_Check(pDX, IDC_FILTER_FOKUS_ENTFERNEN, m_k.fokusEntfernen);
}

BOOL CMesslisteFilternDlg::OnInitDialog() {
  // Comes first because the data exchange binds the box members to their controls; they cannot be
  // filled before that.
  CDialog3d::OnInitDialog();
  if (!m_pMessungen)
    return TRUE;
  const CMessungReferenzSammlung& c = *m_pMessungen;
  m_spaltenBox.ResetContent();
  m_spaltenBox.AddItem(kKeine, -1);
  for (int id : {3, 5, 0, 12, 14})
    m_spaltenBox.AddItem(c.InfoTitel(id), id);
  // These two columns are offered only if the collection has a title for them. The item data is
  // the column id that Passt later gives to InfoWert.
  for (int id : {15, 16})
    if (!c.InfoTitel(id).IsEmpty())
      m_spaltenBox.AddItem(c.InfoTitel(id), id);
  m_spaltenBox.SelectItemData(m_k.spalte);

  m_messArtBox.ResetContent();
  m_messArtBox.AddItem(kKeine, -1);
  for (int kind : {1, 2, 3, 4, 5, 7})
    m_messArtBox.AddItem(TamrelStrings::MessArtName(kind), kind);
  m_messArtBox.SelectItemData(m_k.messArt);

  m_gruppenBox.ResetContent();
  m_gruppenBox.AddItem(kKeine, -1);
  const std::uint64_t groups = c.GruppenAnzahl();
  for (unsigned i = 0; i < groups; ++i)
    if (const CMessungGruppenInfo* g = c.GruppeNr(i))
      m_gruppenBox.AddItem(g->Name(), g->Id());
  m_gruppenBox.SelectItemData(m_k.gruppe);
  return TRUE;
}

void CMesslisteFilternDlg::WerteUebernehmen() {
  // Without a window m_k keeps its values, so Ausfuehren and Zuruecksetzen also work on the stored
  // criteria.
  if (!::IsWindow(GetSafeHwnd()))
    return;
  UpdateData(TRUE);
  m_k.spalte = m_spaltenBox.GetSelectedItemData(-1);
  m_k.gruppe = m_gruppenBox.GetSelectedItemData(-1);
  m_k.messArt = m_messArtBox.GetSelectedItemData(-1);
}

bool CMesslisteFilternDlg::FilterAktiv() const {
  // A column counts only together with a text, and the results only if at least one of the four is
  // unticked. The exclusion flags alone do not make a filter.
  return !m_k.seriennummer.IsEmpty() || !m_k.typName.IsEmpty() || !m_k.pruefstand.IsEmpty() ||
         (m_k.spalte >= 0 && !m_k.spaltenText.IsEmpty()) ||
         !(m_k.ok && m_k.nichtOk && m_k.nichtBewertet && m_k.systemfehler) || m_k.gruppe >= 0 || m_k.messArt >= 0;
}

bool CMesslisteFilternDlg::Passt(const CMessungReferenz& m) const {
  if (!m_k.seriennummer.IsEmpty() && !Enthaelt(m.Seriennummer(), m_k.seriennummer))
    return false;
  if (!m_k.typName.IsEmpty() && !Enthaelt(m.TypName(), m_k.typName))
    return false;
  if (!m_k.pruefstand.IsEmpty() && !Enthaelt(m.PrfstdName(), m_k.pruefstand))
    return false;
  if (m_k.spalte >= 0 && !m_k.spaltenText.IsEmpty() && !Enthaelt(m.InfoWert(m_k.spalte), m_k.spaltenText))
    return false;
  // An empty set means no restriction: with none of the four results ticked, a measurement of any
  // result passes.
  if (!m_ergebnisse.empty() && !m_ergebnisse.count(m.BewertungCode()))
    return false;
  // Rejects when "is in the group" equals "exclude the group". For group 3 without exclusion, a
  // measurement of group 3 compares true with false and stays, one of group 5 compares false with
  // false and is rejected; with exclusion it is the other way round. The kind below works alike.
  if (m_k.gruppe >= 0 && (m.GruppenId() == m_k.gruppe) == (m_k.gruppeAusser != FALSE))
    return false;
  if (m_k.messArt >= 0 && (m.MessArtCode() == m_k.messArt) == (m_k.messArtAusser != FALSE))
    return false;
  return true;
}

void CMesslisteFilternDlg::Ausfuehren() {
  WerteUebernehmen();
  // Rebuilt on each run; the numbers are the result codes that Passt compares with BewertungCode.
  m_ergebnisse.clear();
  if (m_k.ok)
    m_ergebnisse.insert(1);
  if (m_k.nichtOk)
    m_ergebnisse.insert(0);
  if (m_k.nichtBewertet)
    m_ergebnisse.insert(2);
  if (m_k.systemfehler)
    m_ergebnisse.insert(3);

  CWnd* main = AfxGetMainWnd();
  if (!m_pMessungen || !main)
    return;
  CMessungReferenzSammlung& c = *m_pMessungen;
  // Clears the focus in the collection only; the action posted below lets the frame catch up.
  if (m_k.fokusEntfernen)
    c.FokusMessungSetzen(nullptr);

  const std::uint64_t count = c.Anzahl();
  if (FilterAktiv()) {
    // Hidden measurements are marked like visible ones.
    for (std::uint64_t i = 0; i < count; ++i) {
      CMessungReferenz* m = c.Messung(i);
      if (!m)
        continue;
      // Narrowing down never looks at unmarked measurements, so it cannot add any, even when
      // inverted.
      if (m_k.markierModus == 2 && !m->IstMarkiert())
        continue;
      // The old mark is removed first and set again only on a match. An unmatched marked
      // measurement thus loses its mark in modes 0 and 2 and keeps it in mode 1.
      if (m_k.markierModus == 0 || m_k.markierModus == 2)
        m->Markieren(false);
      if (Passt(*m) != (m_k.invers != FALSE))
        m->Markieren(true);
    }
    // Posted once after the loop, so the frame refreshes a single time, when all marks are set.
    main->PostMessage(CMainFrame::kListenAktion, 10, 0);
  } else if (m_k.invers) {
    // Without a criterion, inverting flips each mark and the marking mode plays no part.
    for (std::uint64_t i = 0; i < count; ++i)
      if (CMessungReferenz* m = c.Messung(i))
        m->Markieren(!m->IstMarkiert());
    main->PostMessage(CMainFrame::kListenAktion, 10, 0);
  } else if (m_k.fokusEntfernen) {
    // Only the focus was changed, so the frame gets the focus action; it reads the focus from the
    // collection and needs no pointer.
    main->PostMessage(CMainFrame::kListenAktion, 3, 0);
  }
}

void CMesslisteFilternDlg::Zuruecksetzen() {
  // Takes over the controls first, because UpdateData(FALSE) below writes all fields back: the
  // marking mode and the other options that are not reset would otherwise fall back to older
  // values.
  WerteUebernehmen();
  m_k.seriennummer.Empty();
  m_k.typName.Empty();
  m_k.pruefstand.Empty();
  m_k.spaltenText.Empty();
  m_k.ok = m_k.nichtOk = m_k.nichtBewertet = m_k.systemfehler = TRUE;
  m_k.gruppe = -1;
  m_k.gruppeAusser = FALSE;
  m_k.messArt = -1;
  m_k.messArtAusser = FALSE;
  m_k.invers = FALSE;
  if (::IsWindow(GetSafeHwnd())) {
    // The boxes are outside the data exchange and have to be set by hand. The column keeps its
    // choice, which has no effect without a text.
    m_gruppenBox.SelectItemData(-1);
    m_messArtBox.SelectItemData(-1);
    UpdateData(FALSE);
  }
}

void CMesslisteFilternDlg::OnAusfuehren() {
  Ausfuehren();
}

void CMesslisteFilternDlg::OnZuruecksetzen() {
  Zuruecksetzen();
}

void CMesslisteFilternDlg::OnOK() {
  // Runs before the window goes, since it reads the controls. The base class is not called: its
  // EndDialog would only hide a modeless dialog.
  Ausfuehren();
  Schliessen();
}

void CMesslisteFilternDlg::OnCancel() {
  // Entries made since the last takeover are dropped, as m_k is not updated from the controls
  // here.
  Schliessen();
}
