#include "orvanel/data/GtrArLuDatenAuflistung.h"

#include <varnholt/format/Palvorn.h>
#include <varnholt/index/DatenReferenz.h>

#include <algorithm>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuDatenAuflistung, CDialog3d)

BEGIN_MESSAGE_MAP(CGtrArLuDatenAuflistung, CDialog3d)
  ON_WM_SIZE()
  ON_BN_CLICKED(IDC_AUFLISTUNG_AKTUALISIEREN, OnAktualisieren)
  ON_NOTIFY(LVN_COLUMNCLICK, IDC_LISTE, OnSpaltenKlick)
END_MESSAGE_MAP()

namespace {

enum Kategorie { kWeitereInfo, kAllgemein, kEinzelwert, kKurven, kSpektren, kSpektrogramme, kSchaltkraft, kAndere };

constexpr UINT kKategorieTexte[8] = {IDS_EZAKEWE_SPEZIFIK,  IDS_DATEN_ALLGEMEINE_DATEN, IDS_AUFLISTUNG_EINZELWERT,
                                     IDS_DATEN_MESSKURVEN,  IDS_ZKT_SPEKTREN,           IDS_ZKT_SPEKTROGRAMME,
                                     IDS_ZKT_SCHALTKRAFT,   IDS_AUFLISTUNG_ANDERE};
constexpr COLORREF kKategorieFarben[8] = {RGB(200, 255, 200), RGB(255, 200, 200), RGB(255, 255, 0),
                                          RGB(255, 100, 100), RGB(50, 250, 50),   RGB(255, 180, 0),
                                          RGB(255, 0, 255),   RGB(190, 190, 190)};

constexpr int kSpalteAnzahl = 7;
constexpr int kSpalteWert = 8;

// Columns 1 to 6 in the order mode, instrument, channel, location,
// parameter, sensor.
const CString& SchluesselTeil(const CDatenBox* box, int column) {
  const CPalvornMFC& key = box->Schluessel();
  switch (column) {
  case 1:
    return key.Mode();
  case 2:
    return key.Instrument();
  case 3:
    return key.Channel();
  case 4:
    return key.Location();
  case 5:
    return key.Parameter();
  default:
    return key.Sensor();
  }
}

}  // namespace

CGtrArLuDatenAuflistung::CGtrArLuDatenAuflistung(CObList* boxes, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_DATEN_AUFLISTUNG, parent), m_pBoxen(boxes) {
  for (int i = 0; i < 8; ++i)
    m_kategorien[i] = LoadDllString(kKategorieTexte[i]);
}

CGtrArLuDatenAuflistung::~CGtrArLuDatenAuflistung() {
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CGtrArLuDatenAuflistung::OnInitDialog() {
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  CDialog3d::OnInitDialog();
  D3dLayoutChild(IDC_LISTE, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  D3dLayoutChild(IDOK, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDC_AUFLISTUNG_AKTUALISIEREN, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDC_AUFLISTUNG_ANZAHL, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDC_AUFLISTUNG_AUSWAHL, CEdges::BOTTOM_LEFT_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  m_anzahlFormat = LoadDllString(IDS_AUFLISTUNG_ANZAHL_FORMAT);
  m_liste.SetFullRowSelect();
  m_liste.m_fnOnDblClick = [this](int item, int) { ZeileDoppelklick(item); };
  m_liste.InsertColumn(0, LoadDllString(IDS_SPALTE_TYP), LVCFMT_LEFT, 170);
  m_liste.InsertColumn(1, LoadDllString(IDS_AUFLISTUNG_PRUEFZUSTAND), LVCFMT_LEFT, 70);
  m_liste.InsertColumn(2, LoadDllString(IDS_SPALTE_INSTRUMENT), LVCFMT_LEFT, 70);
  m_liste.InsertColumn(3, LoadDllString(IDS_SPALTE_KANAL), LVCFMT_LEFT, 70);
  m_liste.InsertColumn(4, LoadDllString(IDS_SPALTE_LOCATION), LVCFMT_LEFT, 70);
  m_liste.InsertColumn(5, LoadDllString(IDS_SPALTE_PARAMETER), LVCFMT_LEFT, 70);
  m_liste.InsertColumn(6, LoadDllString(IDS_BERICHT_SENSOR), LVCFMT_LEFT, 70);
  m_liste.InsertColumn(kSpalteAnzahl, LoadDllString(IDS_BERICHT_ANZAHL), LVCFMT_RIGHT, 50);
  m_liste.InsertColumn(kSpalteWert, LoadDllString(m_vergleichsModus ? IDS_AUFLISTUNG_GEFUNDEN : IDS_EZAKEWE_WERT),
                       LVCFMT_RIGHT, 120);
  return TRUE;
}

void CGtrArLuDatenAuflistung::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_LISTE, m_liste);
  DDX_Text(dx, IDC_AUFLISTUNG_ANZAHL, m_anzahlText);
  DDX_Text(dx, IDC_AUFLISTUNG_AUSWAHL, m_auswahlText);
}

void CGtrArLuDatenAuflistung::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  if (m_liste.GetSafeHwnd())
    m_liste.AutosizeColumnWidth(-1);
}

void CGtrArLuDatenAuflistung::Zeigen(CDatenBox* box) {
  m_pSelektiert = box;
  if (GetSafeHwnd()) {
    BringWindowToTop();
  } else {
    m_gezeigt = true;
    DisplayDialog();
  }
  Auflisten(-1);
}

void CGtrArLuDatenAuflistung::Aktualisieren() {
  if (m_gezeigt)
    Auflisten(-1);
}

void CGtrArLuDatenAuflistung::Schliessen() {
  if (GetSafeHwnd()) {
    m_gezeigt = false;
    DestroyWindow();
  }
}

void CGtrArLuDatenAuflistung::Kategorie(const CDatenBox* box, CString& label, COLORREF& colour) const {
  int kind = kAndere;
  if (box->Typ() == 3) {
    const bool weitere = m_pDatenSeite && m_pDatenSeite->KurvenParameterSubtypen().count(box->Subtyp()) != 0;
    kind = weitere ? kWeitereInfo : kAllgemein;
  } else if (box->Typ() == 5) {
    kind = kEinzelwert;
  } else if (box->Typ() == 4) {
    switch (box->Subtyp()) {
    case 8:
      kind = kKurven;
      break;
    case 7:
      kind = kSpektren;
      break;
    case 9:
      kind = kSpektrogramme;
      break;
    case 10:
      kind = kSchaltkraft;
      break;
    default:
      break;
    }
  }
  label = m_kategorien[kind];
  colour = kKategorieFarben[kind];
}

// Comparison needs a reference; its visible entries are what every listed
// box is measured against.
void CGtrArLuDatenAuflistung::Auflisten(int column) {
  if (column > 0)
    m_sortierSpalte = column;
  if (!m_pVergleichsBox)
    m_vergleichsModus = false;
  m_referenzAnzahl = m_pVergleichsBox ? m_pVergleichsBox->AnzahlSichtbare(false) : 0;
  ++m_auflistungen;

  m_zeilen.clear();
  if (m_pBoxen) {
    m_zeilen.reserve(static_cast<std::size_t>(m_pBoxen->GetCount()));
    const CDatenReferenzBox* reference = m_pVergleichsBox ? m_pVergleichsBox->DatenReferenzBox() : nullptr;
    for (POSITION pos = m_pBoxen->GetHeadPosition(); pos;) {
      CDatenBox* box = static_cast<CDatenBox*>(m_pBoxen->GetNext(pos));
      const int visible = box->AnzahlSichtbare(false);
      if (!m_vergleichsModus) {
        Zeile row{box, visible, CString()};
        box->ZusatzText(row.fundstellen);
        m_zeilen.push_back(std::move(row));
        continue;
      }
      if (box->Typ() == 2 || visible == m_referenzAnzahl)
        continue;
      Zeile row{box, m_referenzAnzahl - visible, CString()};
      if (reference) {
        int position = 0;
        for (int i = reference->ErsterSichtbarerIndex(); i >= 0;) {
          const CDatenReferenz* entry = reference->NächsteSichtbareReferenz(i);
          ++position;
          if (!entry->Messung() || !box->DRefZurMessung(entry->Messung()))
            continue;
          CString number;
          number.Format(L"%d", position);
          if (!row.fundstellen.IsEmpty())
            row.fundstellen += L", ";
          row.fundstellen += number;
        }
      }
      m_zeilen.push_back(std::move(row));
    }
  }
  ZeilenEinfuegen();
  FelderZeigen();
}

void CGtrArLuDatenAuflistung::ZeilenEinfuegen() {
  if (!m_liste.GetSafeHwnd())
    return;
  m_liste.DeleteAllItems();
  m_liste.SetItemCount(static_cast<int>(m_zeilen.size()));
  m_liste.SetBatchInsertMode(true);
  for (const Zeile& row : m_zeilen) {
    CString label;
    COLORREF colour = 0;
    Kategorie(row.box, label, colour);
    CString text;
    text.Format(L"%s: %s", static_cast<const wchar_t*>(label), static_cast<const wchar_t*>(row.box->NameText()));
    const int item = m_liste.AddItem(text, row.box);
    for (int column = 1; column <= 6; ++column)
      m_liste.SetItemText(item, column, SchluesselTeil(row.box, column));
    m_liste.SetItemText(item, kSpalteAnzahl, row.anzahl);
    m_liste.SetItemText(item, kSpalteWert, row.fundstellen);
    m_liste.SetRowColors(item, RGB(0, 0, 0), colour);
  }
  m_liste.SetBatchInsertMode(false);
  m_liste.AutosizeColumnWidth(-1);
  // The last column's header follows the mode of this listing.
  HDITEMW header{};
  const CString title = LoadDllString(m_vergleichsModus ? IDS_AUFLISTUNG_GEFUNDEN : IDS_EZAKEWE_WERT);
  header.mask = HDI_TEXT;
  header.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(title));
  if (CHeaderCtrl* control = m_liste.GetHeaderCtrl())
    control->SetItem(kSpalteWert, &header);
}

void CGtrArLuDatenAuflistung::FelderZeigen() {
  m_anzahlText.Format(m_anzahlFormat.IsEmpty() ? static_cast<const wchar_t*>(LoadDllString(IDS_AUFLISTUNG_ANZAHL_FORMAT))
                                               : static_cast<const wchar_t*>(m_anzahlFormat),
                      m_pBoxen ? static_cast<int>(m_pBoxen->GetCount()) : 0);
  m_auswahlText.Empty();
  if (m_pSelektiert)
    m_auswahlText.Format(L"%s: %s", static_cast<const wchar_t*>(m_pSelektiert->NameText()),
                         static_cast<const wchar_t*>(m_pSelektiert->TypText()));
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

void CGtrArLuDatenAuflistung::SpalteGeklickt(int column) {
  if (column < 0 || column >= kSpalteWert || column == m_sortierSpalte)
    return;
  m_sortierSpalte = column;
  std::stable_sort(m_zeilen.begin(), m_zeilen.end(), [column](const Zeile& a, const Zeile& b) {
    if (column >= 1 && column <= 6)
      return SchluesselTeil(a.box, column).Compare(SchluesselTeil(b.box, column)) < 0;
    if (column == kSpalteAnzahl)
      return a.box->AnzahlSichtbare(false) < b.box->AnzahlSichtbare(false);
    if (a.box->Typ() != b.box->Typ())
      return a.box->Typ() < b.box->Typ();
    return a.box->NameText().Compare(b.box->NameText()) < 0;
  });
  ZeilenEinfuegen();
}

void CGtrArLuDatenAuflistung::OnSpaltenKlick(NMHDR* header, LRESULT* result) {
  SpalteGeklickt(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
}

void CGtrArLuDatenAuflistung::AktualisierenGeklickt() {
  if (!m_pDatenSeite)
    return;
  CDatenBox* box = m_pDatenSeite->SelektierteBox();
  if (!box)
    return;
  m_pSelektiert = box;
  m_pDatenSeite->AuflistungFuellen(box, false);
  Auflisten(-1);
}

void CGtrArLuDatenAuflistung::OnAktualisieren() { AktualisierenGeklickt(); }

void CGtrArLuDatenAuflistung::ZeileDoppelklick(int row) {
  if (CDatenBox* box = m_liste.GetItemDataPtr(row))
    box->InfoZeigen();
}

// OK and Cancel of a modeless dialog end its window.
void CGtrArLuDatenAuflistung::OnOK() {
  m_gezeigt = false;
  DestroyWindow();
}

void CGtrArLuDatenAuflistung::OnCancel() {
  m_gezeigt = false;
  DestroyWindow();
}
