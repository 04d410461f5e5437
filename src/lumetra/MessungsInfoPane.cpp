#include "lumetra/MessungsInfoPane.h"

#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "lumetra/FixedTextBuffer.h"
#include "lumetra/LumetraApp.h"
#include "lumetra/MainFrm.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CMessungsInfoPane, CPaneListView_Base)

BEGIN_MESSAGE_MAP(CMessungsInfoPane, CPaneListView_Base)
  ON_WM_CREATE()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

using Zelle = CFixedTextBuffer<400>;

// The background of a result code, from the curve palette: black text on it.
COLORREF ErgebnisFarbe(int code) {
  switch (code) {
    case 0: return RGB(255, 0, 0);
    case 1: return RGB(0, 255, 0);
    case 2: return RGB(200, 200, 200);
    case 3: return RGB(255, 50, 220);
    default: return RGB(255, 255, 0);
  }
}

constexpr DWORD kListenStil = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | LVS_REPORT |
                              LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER;
constexpr DWORD kErweitert = LVS_EX_FULLROWSELECT | LVS_EX_TWOCLICKACTIVATE | LVS_EX_INFOTIP |
                             LVS_EX_BORDERSELECT | LVS_EX_DOUBLEBUFFER;

}  // namespace

CMessungsInfoPane::CMessungsInfoPane() {
  ZweiteListeAufteilung(40, 80, 95);
}

CMessungsInfoPane::~CMessungsInfoPane() = default;

int CMessungsInfoPane::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneListView_Base::OnCreate(lpCreateStruct) == -1)
    return -1;
  const CRect empty(0, 0, 0, 0);
  if (!m_wndList.Create(kListenStil, empty, this, 4))
    return -1;
  m_wndList.SetExtendedStyle(m_wndList.GetExtendedStyle() | kErweitert);
  m_wndList.m_fnOnDblClick = [this](int row, int) { FehlerberichtGewaehlt(row); };
  m_wndList.SetHeaderAutoCheckbox(false);
  // Nothing looks the lists up by id; the second one still gets its own.
  if (!m_wndInfo.Create(kListenStil | WS_BORDER, empty, this, 5))
    return -1;
  m_wndInfo.SetExtendedStyle(m_wndList.GetExtendedStyle() | kErweitert);
  m_wndInfo.m_fnOnDblClick = [](int, int) {};
  m_wndInfo.SetHeaderAutoCheckbox(false);
  m_pZweiteListe = &m_wndInfo;

  BilderLaden();
  m_wndList.SetImageList(&m_listImages, LVSIL_SMALL);

  for (const wchar_t* title : {L"Erste Spalte", L"Zweite Spalte", L"Dritte Spalte", L"Vierte Spalte"})
    m_wndInfo.AddColumn(title, LVCFMT_LEFT, 25);
  static const struct {
    const wchar_t* title;
    int width;
  } kSpalten[] = {{L"Fehlercode", 10}, {L"Prüfzustand", 10}, {L"Fehlertext", 40},
                  {L"Wert/Grenze", 20}, {L"Einheit", 10},     {L"Position", 10},
                  {L"Instrument", 15}, {L"LocaChan", 15},    {L"Sensor", 10}};
  for (const auto& column : kSpalten)
    m_wndList.AddColumn(column.title, LVCFMT_LEFT, column.width);

  InhaltFuellen();
  AdjustLayout();
  TexteLaden();
  return 0;
}

void CMessungsInfoPane::OnContextMenu(CWnd*, CPoint) {}

void CMessungsInfoPane::TexteLaden() {
  CPaneListView_Base::TexteLaden();
  m_textDatenbank.LoadString(IDS_DATENBANK);
  m_textArchivdatei.LoadString(IDS_ARCHIVDATEI);
  CString text;
  text.LoadString(IDS_KEIN_FOKUS);
  m_wndInfo.SetEmptyListText(text);
  text.LoadString(IDS_KEINE_FEHLERBERICHTE);
  m_wndList.SetEmptyListText(text);
}

void CMessungsInfoPane::Einstellungen(CResourceSea*, lookup::mode mode) {
  if (mode == lookup::write)
    ++m_geschrieben;
  else
    ++m_gelesen;
}

void CMessungsInfoPane::Leeren() {
  ++m_leerungen;
  if (m_wndInfo.GetSafeHwnd())
    m_wndInfo.DeleteAllItems();
  if (m_wndList.GetSafeHwnd())
    m_wndList.DeleteAllItems();
}

void CMessungsInfoPane::FehlerberichteUebernehmen(const Berichtsliste& reports) {
  m_berichte.RemoveAll();
  for (POSITION pos = reports.GetHeadPosition(); pos;)
    m_berichte.AddTail(reports.GetNext(pos));
}

void CMessungsInfoPane::MessungSetzen(CMessungReferenz* measurement) {
  ++m_setzungen;
  m_messung = measurement;
  InhaltFuellen();
}

void CMessungsInfoPane::FokusMessungZeigen() {
  const CLumetraApp* app = LumetraApp();
  const CMessungReferenzSammlung* collection = app ? app->Measurements() : nullptr;
  if (!collection) {
    MessungSetzen(nullptr);
    return;
  }
  MessungSetzen(collection->Anzahl() == 1 ? collection->Messung(0) : collection->EchteFokusMessung());
}

void CMessungsInfoPane::InhaltFuellen() {
  if (m_wndInfo.GetSafeHwnd())
    m_wndInfo.DeleteAllItems();
  if (m_wndList.GetSafeHwnd())
    m_wndList.DeleteAllItems();
  const CLumetraApp* app = LumetraApp();
  m_sammlung = app ? app->Measurements() : nullptr;
  if (!m_messung || !m_sammlung || !m_wndInfo.GetSafeHwnd() || !m_wndList.GetSafeHwnd())
    return;
  const CMessungReferenz& m = *m_messung;

  Zelle cell;
  auto titelWert = [&](int id) {
    cell.Clear();
    cell.Append(m.InfoTitel(id).GetString()).Append(L": ").Append(m.InfoWert(id).GetString());
  };

  // Row 1: time, serial number, type [base type], result.
  titelWert(0);
  int row = m_wndInfo.InsertItem(0, cell.Text());
  m_wndInfo.SetItemText(row, 1, m.InfoWert(1).GetString());
  cell.Clear();
  cell.Append(m.InfoWert(2).GetString());
  if (m.InfoWert(3) != m.InfoWert(2))
    cell.Append(L" [").Append(m.InfoWert(3).GetString()).Append(L"]");
  m_wndInfo.SetItemText(row, 2, cell.Text());
  m_wndInfo.SetItemText(row, 3, m.BewertungText().GetString(), RGB(0, 0, 0), ErgebnisFarbe(m.BewertungCode()));

  // Row 2: test bench, ordinal, line, kind [test properties].
  titelWert(4);
  row = m_wndInfo.InsertItem(1, cell.Text());
  if (m.Ordinal() != 0) {
    titelWert(12);
    if (m.ThisLast())
      cell.Append(L" \x25CA");
    m_wndInfo.SetItemText(row, 1, cell.Text());
  }
  titelWert(5);
  m_wndInfo.SetItemText(row, 2, cell.Text());
  cell.Clear();
  cell.Append(m.InfoWert(7).GetString());
  if (!m.InfoWert(8).IsEmpty())
    cell.Append(L"  [").Append(m.InfoWert(8).GetString()).Append(L"]");
  m_wndInfo.SetItemText(row, 3, cell.Text());

  // Row 3: where the measurement comes from.
  cell.Clear();
  cell.Append(m.InfoTitel(11).GetString()).Append(L": ");
  cell.Append((m.PkIdent() >= 0 ? m_textDatenbank : m_textArchivdatei).GetString());
  row = m_wndInfo.InsertItem(2, cell.Text());
  m_wndInfo.SetItemText(row, 1, m.InfoWert(11).GetString());

  // The archives' extra information fills a fourth row.
  int extra = 0;
  for (int id : {15, 16, 17}) {
    CString title = m.InfoTitel(id);
    if (title.IsEmpty())
      continue;
    title.Trim(L"{}");
    cell.Clear();
    cell.Append(title.GetString());
    const CString& value = m.InfoWert(id);
    if (value.IsEmpty())
      cell.Append(L": \x2014");
    else
      cell.Append(L": ").Append(value.GetString());
    if (extra == 0)
      m_wndInfo.InsertItem(3, cell.Text());
    else
      m_wndInfo.SetItemText(3, extra, cell.Text());
    ++extra;
  }
  m_wndInfo.AutosizeColumnWidth(-1);

  m_gewaehlt.Reset(0);
  constexpr unsigned kFeld = CRdbFehlerBerichtEintrag::kFieldBufferSize;
  wchar_t value[kFeld];
  wchar_t place[kFeld];
  int n = 0;
  for (POSITION pos = m_berichte.GetHeadPosition(); pos;) {
    const CRdbFehlerBerichtEintrag* report = m_berichte.GetNext(pos);
    if (!report)
      continue;
    CString code;
    code.Format(L"%d", report->ErrorCode);
    row = m_wndList.InsertItem(n++, code.GetString(), report);
    m_wndList.SetItemText(row, 1, report->Mode.GetString());
    m_wndList.SetItemText(row, 2, report->Text.GetString());
    value[0] = place[0] = 0;
    report->FehlerberichtsWerteTexte(value, place, kFeld);
    m_wndList.SetItemText(row, 3, value);
    m_wndList.SetItemText(row, 4, report->Unit.GetString());
    m_wndList.SetItemText(row, 5, place);
    m_wndList.SetItemText(row, 6, report->Instrument.GetString());
    // Location and channel, cut at the field's size.
    CFixedTextBuffer<kFeld> locaChan;
    locaChan.Append(report->Location.GetString()).Append(L' ').Append(report->Channel.GetString());
    m_wndList.SetItemText(row, 7, locaChan.Text());
    m_wndList.SetItemText(row, 8, report->Sensor.GetString());
  }
  m_wndList.AutosizeColumnWidth(-1);
}

void CMessungsInfoPane::FehlerberichtGewaehlt(int row) {
  if (!m_sammlung || row < 0 || row >= m_wndList.GetItemCount())
    return;
  const auto* report = static_cast<const CRdbFehlerBerichtEintrag*>(m_wndList.GetItemDataPtr(row));
  if (!report)
    return;
  m_gewaehlt = *report;
  if (CWnd* main = AfxGetMainWnd())
    main->PostMessage(CMainFrame::kInfoAktion, 1, 0);
}
