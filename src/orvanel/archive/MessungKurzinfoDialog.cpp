/*
 * Shows the report text and the info values of one measurement in a window that is destroyed on
 * closing and can be shown again. Anzeigen opens or refreshes it; MessungSetzen follows a change
 * of measurement while it is open. Both have BerichtLesen fetch the text from the archive and
 * InfosFuellen build the list from the boxes of the data page, and both go by m_aufDemSchirm to
 * see whether there is a window to refresh. A clicked link in the value column ends in
 * LinkGeklickt.
 */
#include "orvanel/archive/MessungKurzinfoDialog.h"

#include <dovrane/Clipboard.h>
#include <dovrane/LibMgr.h>
#include <varnholt/format/ChunkInfo.h>
#include <varnholt/format/CurrentReportStore.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/ReportStore.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>

#include <cstring>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CMessungKurzinfoDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CMessungKurzinfoDialog, CDialog3d)
  ON_WM_SIZE()
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_LINK_CLICKED, OnLinkGeklickt)
END_MESSAGE_MAP()

namespace {

constexpr int kKurzinfoSpalteName = 0;
constexpr int kKurzinfoSpalteWert = 1;

// The older store keeps its long text only when the bench was set to;
// otherwise the long text is "-".
CString AeltererBerichtstext(const CGtrReportStore& store) {
  // Null, an empty text and "-" all count as no long text and lead to the short one; if that is
  // null too, the result is empty.
  const char* lang = store.LangBericht();
  if (lang && *lang && std::strcmp(lang, "-") != 0)
    return CString(lang);
  return CString(store.KurzBericht() ? store.KurzBericht() : "");
}

}  // namespace

CMessungKurzinfoDialog::CMessungKurzinfoDialog(CGtrArchivLumetra* module, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_MESSUNG_KURZINFO, parent), m_pModul(module) {
  // Fixed pitch, so that the report's columns stand under each other.
  m_schrift.CreateFont(11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
}

CMessungKurzinfoDialog::~CMessungKurzinfoDialog() {
  // Done here, while the font and the list control still exist: the edit uses m_schrift without
  // owning it, and members are destroyed after this body.
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CMessungKurzinfoDialog::OnInitDialog() {
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  CDialog3d::OnInitDialog();
  D3dLayoutChild(IDC_KURZINFO_LISTE, CEdges::TOP_LEFT_RIGHT());
  D3dLayoutChild(IDC_KURZINFO_BERICHT, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  D3dLayoutChild(IDOK, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  m_liste.SetWithGridlines();
  m_liste.SetFullRowSelect();
  m_liste.InsertColumn(kKurzinfoSpalteName, L"Info-Name", LVCFMT_LEFT, 30);
  m_liste.InsertColumn(kKurzinfoSpalteWert, L"Info-Wert", LVCFMT_LEFT, 70);
  m_liste.AutosizeColumnWidth(-1);
  if (CWnd* edit = GetDlgItem(IDC_KURZINFO_BERICHT))
    edit->SetFont(&m_schrift);
  BerichtZeigen();
  return TRUE;
}

// The text without a selection over it: it is read, not edited.
void CMessungKurzinfoDialog::BerichtZeigen() {
  UpdateData(FALSE);
  SendDlgItemMessage(IDC_KURZINFO_BERICHT, EM_SETSEL, 0, 0);
}

void CMessungKurzinfoDialog::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_KURZINFO_LISTE, m_liste);
  DDX_Text(dx, IDC_KURZINFO_BERICHT, m_berichtstext);
}

void CMessungKurzinfoDialog::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  // WM_SIZE can arrive while the window is being created, before the data exchange has attached
  // the list.
  if (m_liste.GetSafeHwnd())
    m_liste.AutosizeColumnWidth(-1);
}

void CMessungKurzinfoDialog::Anzeigen(CMessungReferenz* measurement) {
  m_pMessung = measurement;
  // Read before the window is made, because OnInitDialog already shows m_berichtstext. The list
  // has to wait until the window exists, so InfosFuellen comes after DisplayDialog.
  BerichtLesen();
  if (m_aufDemSchirm && GetSafeHwnd()) {
    BerichtZeigen();
    BringWindowToTop();
    InfosFuellen();
    return;
  }
  DisplayDialog();
  m_aufDemSchirm = GetSafeHwnd() != nullptr;
  InfosFuellen();
  // Showing put the focus in the list or the edit, which selects all.
  if (m_aufDemSchirm)
    BerichtZeigen();
}

void CMessungKurzinfoDialog::MessungSetzen(CMessungReferenz* measurement) {
  m_pMessung = measurement;
  // With the window closed the measurement is just remembered, which spares opening an archive for
  // a text nobody sees.
  if (!m_aufDemSchirm || !GetSafeHwnd())
    return;
  BerichtLesen();
  InfosFuellen();
  BerichtZeigen();
  BringWindowToTop();
}

void CMessungKurzinfoDialog::FensterSchliessen() {
  // Cleared before the window goes, so that a call arriving during its destruction finds it
  // closed. The object itself stays, and Anzeigen can bring the window back.
  m_aufDemSchirm = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

void CMessungKurzinfoDialog::OnOK() { FensterSchliessen(); }
void CMessungKurzinfoDialog::OnCancel() { FensterSchliessen(); }

// The second reader, so that the data page's reader keeps its archive; no
// curve data are kept, only the main chunk and its stores are wanted.
void CMessungKurzinfoDialog::BerichtLesen() {
  m_berichtstext.Empty();
  CString archive;
  // The text is already empty at this point, so each early return, here and below, leaves an empty
  // report and not that of the measurement before.
  if (!m_pModul || !m_pMessung || !m_pModul->ArchivNamenNennen(m_pMessung, archive) || archive.IsEmpty())
    return;
  CGtrExtraktor* reader = m_pModul->Extraktor2();
  if (!reader)
    return;
  const CExtraktorAusnahmen quiet(*reader, false);
  if (!reader->ArchivOeffnen(archive))
    return;
  reader->KurvendatenSollenGelesenWerden(false, false, false);
  CGtrChunkInfo entry;
  // The reader is given this local entry, not the measurement itself.
  entry = *m_pMessung;
  const bool read = reader->ChunkExtrahieren(&entry);
  // Closed before the result is looked at, so the archive does not stay open after a failed
  // extraction. The stores are fetched after this, so they have to outlast the closing.
  reader->ArchivSchliessen();
  if (!read)
    return;
  const CGtrReportStore* older = reader->BerichtsChunk();
  CReportStore* reports = reader->ReportChunk();
  // The older store wins when both hold data.
  if (older && older->HasData()) {
    m_berichtstext = AeltererBerichtstext(*older);
  } else if (reports && reports->HasData()) {
    const CGtrArLuDaten* page = m_pModul->DatenSeite();
    const bool own = page && page->BerichtsFormatAktiv();
    // Has to run before Berichtstext is asked for. The format of the data page is passed if it is
    // active there, otherwise null.
    reports->BerichtstextBilden(own ? page->BerichtsFormat().GetString() : nullptr);
    m_berichtstext = reports->Berichtstext();
  }
}

void CMessungKurzinfoDialog::InfosFuellen() {
  if (!m_liste.GetSafeHwnd())
    return;
  // Emptied before the checks, so that without a data page or a measurement no rows of the
  // previous one remain.
  m_liste.DeleteAllItems();
  CGtrArLuDaten* page = m_pModul ? m_pModul->DatenSeite() : nullptr;
  if (!page || !m_pMessung)
    return;
  // Has to be switched off again at the end; a return added in between would leave the list in
  // batch mode.
  m_liste.SetBatchInsertMode(true);
  const CDatenBox* container = nullptr;
  const CObList& children = page->AllgDaten().Kinder();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* box = static_cast<CDatenBox*>(children.GetNext(pos));
    if (box->IsKindOf(RUNTIME_CLASS(CDatenBoxInfo)))
      InfoZeileHinzufuegen(box);
    // Only remembered here: its infos are added after the loop and so stand below the others,
    // wherever the container comes among the children.
    if (box->Subtyp() == kZusatzinfoContainer)
      container = box;
  }
  if (container) {
    const CObList& infos = container->Kinder();
    for (POSITION pos = infos.GetHeadPosition(); pos;) {
      auto* box = static_cast<CDatenBox*>(infos.GetNext(pos));
      if (box->IsKindOf(RUNTIME_CLASS(CDatenBoxInfo)))
        InfoZeileHinzufuegen(box);
    }
  }
  m_liste.SetBatchInsertMode(false);
  m_liste.AutosizeColumnWidth(-1);
}

void CMessungKurzinfoDialog::InfoZeileHinzufuegen(CDatenBox* box) {
  // A box without a reference for this measurement gets no row, so the number of rows varies
  // between measurements. m_pModul is used below without a check because InfosFuellen gets here
  // only with a module.
  CDatenReferenz* reference = box->DRefZurMessung(m_pMessung);
  if (!reference)
    return;
  CString name;
  box->Name(name);
  const int row = m_liste.InsertItem(m_liste.GetItemCount(), name, reference, box->Subtyp());
  if (row < 0)
    return;
  // Uses the row that InsertItem returned, which need not be the count passed in if the list
  // places the item elsewhere.
  m_liste.SetItemText(row, kKurzinfoSpalteWert, reference->TextWert());
  if (box->Subtyp() == kWaveName && m_pModul->WaveFilesCanOpen())
    m_liste.SetHyperlink(row, kKurzinfoSpalteWert, true, true);
  else
    m_liste.SetEdit(row, kKurzinfoSpalteWert, true);
}

LRESULT CMessungKurzinfoDialog::OnLinkGeklickt(WPARAM row, LPARAM column) {
  if (static_cast<int>(column) == kKurzinfoSpalteWert)
    LinkGeklickt(static_cast<int>(row));
  return 0;
}

void CMessungKurzinfoDialog::LinkGeklickt(int row) {
  // The row comes from a message, so it is checked against the present list: with 5 rows, 0 to 4
  // pass.
  if (!m_liste.GetSafeHwnd() || row < 0 || row >= m_liste.GetItemCount())
    return;
  const CString text = m_liste.GetItemText(row, kKurzinfoSpalteWert);
  // The question is asked only if wave files can be opened. Where they cannot, or the answer is
  // No, the text goes to the clipboard instead.
  if (m_pModul && m_pModul->WaveFilesCanOpen() &&
      AfxMessageBox(FormatDllString1(IDS_WAVE_IM_EDITOR_FRAGE, text), MB_YESNO | MB_ICONQUESTION) == IDYES) {
    m_pModul->OpenInWunekWavEditor(text);
    return;
  }
  Clipboard::StringToClipboard(text);
  AfxMessageBox(FormatDllString1(IDS_WAVE_KOPIERT, text), MB_OK | MB_ICONINFORMATION);
}
