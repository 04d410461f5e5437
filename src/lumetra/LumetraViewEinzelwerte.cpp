// The data view's single values: one list row per visible measurement with
// value, limit and position, mean and standard deviation, and from six
// values on a time series or a distribution, split into up to twenty slots
// by the measurements' groups.
#include <dovrane/Formatting.h>
#include <sivrane/Farbtabellen.h>
#include <undrava/VisDataHelper.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cmath>

#include "lumetra/FixedTextBuffer.h"
#include "lumetra/LumetraApp.h"
#include "lumetra/LumetraDoc.h"
#include "lumetra/LumetraSupport.h"
#include "lumetra/LumetraView.h"
#include "lumetra/MainFrm.h"
#include "resource.h"

namespace {

// Stands in a slot's value polygon as its colour code until the first measurement takes the slot;
// SlotBelegen tests for it to decide whether colour and name still have to be set.
constexpr std::int32_t kSlotUnbelegt = 32;
constexpr std::int32_t kSlotFarbe = 9;
// Used to register the limit curves of the time series and for the limit mark of slot 0 in the
// distribution.
constexpr unsigned kSlotGrenzFarbe = 2;
constexpr int kSlotFokusMarke = 22;
// Passed to the mark calls in place of a curve id for the focus mark, which belongs to no curve.
// Curves have ids from 0 up and -1 means none, so -2 collides with neither.
constexpr std::int64_t kAnsichtScopeSelbst = -2;

// Null while the application or its main frame is missing, so callers test the result before they
// touch the ribbon fields.
CRibbonAccessor* AnsichtRibbon() {
  CLumetraApp* app = LumetraApp();
  CMainFrame* frame = app ? app->MainFrame() : nullptr;
  return frame ? &frame->RibbonAccessor() : nullptr;
}

}  // namespace

// The exponent is taken only of a positive finite value; anything else keeps
// the unit as it is.
CString CLumetraView::FormatValueWithPrefix(double value, const CMeasuringUnit& unit) {
  // The copy takes the shifted exponent, so the caller's unit stays fit for the next value.
  CMeasuringUnit kopie(unit);
  if (!kopie.is_db()) {
    std::int16_t e = 0;
    // Rounds the power of ten down to a multiple of three: 12500 has log10 4.1, a third of it is
    // 1.37, floor gives 1 and e is 3. For 0.0042 the third is -0.79, floor gives -1 and e is -3.
    if (value > 0 && std::isfinite(value))
      e = static_cast<std::int16_t>(3 * std::floor(std::log10(value) / 3));
    kopie.exponent(static_cast<std::int16_t>(kopie.exponent() + e));
    // The value moves against the exponent, so the quantity is unchanged: 12500 becomes 12.5 with
    // e = 3, and 0.0042 becomes 4.2 with e = -3.
    value *= std::pow(10.0, -e);
  }
  return Formatting::format(value, 3, 6) + L"  " + kopie.prefixunit(false);
}

// Slot 0 takes the measurements without a group, and everything when grouping is switched off;
// group id 3 goes to slot 4. Ids from kGruppen - 2 upwards share the last slot, so the result is a
// valid index for the slot arrays.
int CLumetraView::SlotFuer(const CMessungReferenz* m) const {
  if (!Optionen().useGroupsInEvaluation || !m || m->GruppenId() < 0)
    return 0;
  return std::min(m->GruppenId() + 1, kGruppen - 1);
}

// The first measurement of a slot fixes its colour and name, later ones leave both alone. For g >
// 0 the measurement is dereferenced, which holds because SlotFuer returns 0 for null. The limit
// polygon gets the group's name just when nameLimit is set, as it is while list rows are added.
void CLumetraView::SlotBelegen(int g, const CMessungReferenz* m, bool nameLimit) {
  std::int32_t code = m_wertPolygon[g].ColourCode();
  if (code == kSlotUnbelegt) {
    code = kSlotFarbe;
    if (g > 0) {
      m_gruppenBenutzt = true;
      if (const CMessungGruppenInfo* gruppe = m->Gruppe()) {
        const int gruppenCode = gruppe->Farbe();
        // Translates the group's colour code to a display index; codes outside 0 to 99 fall back
        // to entry 0 instead of reading past the table.
        code = static_cast<std::int32_t>(m_index[gruppenCode >= 0 && gruppenCode < 100 ? gruppenCode : 0]);
        m_wertPolygon[g].SetName(gruppe->Name());
        if (nameLimit)
          m_grenzPolygon[g].SetName(gruppe->Name() + L" lim");
      }
    }
  }
  m_wertPolygon[g].SetColourCode(code);
  m_gefuellt[g] = true;
}

// Must run before a fill, because SlotBelegen relies on the unclaimed colour code and the sums are
// only added to. Each polygon is started with the full count, since one slot may receive every
// measurement. Mean and deviation go back to 0 and stay there if nothing is added.
void CLumetraView::SlotsNeustarten(std::uint64_t points) {
  const CString zeitverlauf = LumetraSupport::Text(IDS_ZEITVERLAUF);
  for (int g = 0; g < kGruppen; ++g) {
    m_wertPolygon[g].StartPolygon(points);
    m_grenzPolygon[g].StartPolygon(points);
    m_wertPolygon[g].SetName(zeitverlauf);
    m_grenzPolygon[g].SetName(zeitverlauf + L" lim");
    m_wertPolygon[g].SetColourCode(kSlotUnbelegt);
    m_gefuellt[g] = false;
  }
  m_gruppenBenutzt = false;
  m_summe = m_quadratSumme = m_mittelwert = m_quadratMittel = m_sigma = 0;
}

// Rebuilds the list and the plot data from m_box: the bench names decide the columns,
// AddSingleValueRow fills rows, slots and sums, then come the statistics, the Y ranges and
// BuildDistributions, which needs those ranges. Drawing is left to posted messages that end in
// PlotSingleValues; full asks for an autoscale there.
void CLumetraView::ShowSingleValues(bool full) {
  if (!m_box)
    return;
  m_box->Sortieren(0, 1);
  CMessungReferenzSammlung* sammlung = Sammlung();
  m_staendeVerschieden = false;
  {
    // One differing bench name is enough to need the extra column, so the scan stops at the first
    // difference. It has to come before the columns are built, as m_staendeVerschieden also steers
    // AddSingleValueRow.
    int i = m_box->ErsterSichtbarerIndex();
    const CString* erster = nullptr;
    for (CDatenReferenz* r = m_box->NächsteSichtbareReferenz(i); r; r = m_box->NächsteSichtbareReferenz(i)) {
      const CMessungReferenz* m = r->Messung();
      if (!m)
        continue;
      if (!erster)
        erster = &m->PrfstdName();
      else if (m->PrfstdName() != *erster) {
        m_staendeVerschieden = true;
        break;
      }
    }
  }
  // Runs just on the change into this mode, so that refreshing keeps the user's visible panes and
  // captions.
  if (m_modus != kEinzelwerte) {
    m_modus = kEinzelwerte;
    m_scopeAn = m_listeAn = true;
    m_knopfAn[0] = m_knopfAn[1] = true;
    m_layoutGueltig = false;
    if (m_hWnd) {
      m_knoepfe[0].SetWindowText(LumetraSupport::Text(IDS_VERTEILUNG));
      m_knoepfe[1].SetWindowText(LumetraSupport::Text(IDS_ZEITVERLAUF));
    }
    m_scope->KurvenMarkenDickeLinien(true);
    // Matches neither 0 nor 1, so the comparison further down rebuilds the columns left by the
    // other mode.
    m_spaltenStaende = -1;
  }
  // The columns follow the test-bench column of the rows.
  const int staende = m_staendeVerschieden ? 1 : 0;
  // Columns are replaced only when the bench column appears or disappears. Their order has to
  // match AddSingleValueRow: time, serial number, bench if shown, value, limit, position. Without
  // a collection the titles stay empty.
  if (m_spaltenStaende != staende && m_liste.m_hWnd) {
    m_liste.DeleteAllItems();
    m_liste.DeleteAllColumns();
    m_liste.AddColumn(sammlung ? sammlung->InfoTitel(0).GetString() : L"", LVCFMT_LEFT, 100);
    m_liste.AddColumn(sammlung ? sammlung->InfoTitel(1).GetString() : L"", LVCFMT_LEFT, 100);
    if (m_staendeVerschieden)
      m_liste.AddColumn(sammlung ? sammlung->InfoTitel(4).GetString() : L"", LVCFMT_LEFT, 70);
    m_liste.AddColumn(sammlung ? sammlung->Sondertext(1).GetString() : L"", LVCFMT_LEFT, 35);
    m_liste.AddColumn(sammlung ? sammlung->Sondertext(2).GetString() : L"", LVCFMT_LEFT, 35);
    m_liste.AddColumn(sammlung ? sammlung->Sondertext(3).GetString() : L"", LVCFMT_LEFT, 30);
    m_spaltenStaende = staende;
  }
  // The value follows time and serial number at index 2, or at 3 when the bench column stands
  // before it.
  m_wertSpalte = m_staendeVerschieden ? 3 : 2;
  if (m_liste.m_hWnd) {
    m_liste.DeleteAllItems();
    // Opened around the inserting and sorting; no return lies between here and the call that ends
    // it.
    m_liste.SetBatchInsertMode(true);
  }
  // Has to be set before the rows are added, because AddSingleValueRow formats value and limit
  // with it.
  m_einheit = m_box->Einheit();
  SlotsNeustarten(m_box->Anzahl());
  {
    int i = m_box->ErsterSichtbarerIndex();
    for (CDatenReferenz* r = m_box->NächsteSichtbareReferenz(i); r; r = m_box->NächsteSichtbareReferenz(i))
      AddSingleValueRow(r);
  }
  // With a sort column below 1 the rows keep the order in which the box delivered them.
  if (m_liste.m_hWnd && m_sortSpalte >= 1)
    m_liste.SortByColumn(m_sortSpalte, m_sortAufsteigend, true);
  // Without a list window no row is added and n is 0, so the statistics keep the zeros of
  // SlotsNeustarten and no division takes place.
  const int n = m_liste.m_hWnd ? m_liste.GetItemCount() : 0;
  if (m_liste.m_hWnd) {
    m_liste.SetBatchInsertMode(false);
    m_liste.AutosizeColumnWidth(-1);
  }
  if (n > 0) {
    m_mittelwert = m_summe / n;
    m_quadratMittel = m_quadratSumme / n;
    // Root of mean square minus squared mean, divided by n and not n - 1: 2, 4 and 6 give mean 4,
    // mean square 18.67 and sigma 1.63. For equal values rounding can push the difference just
    // below zero, which would make the root NaN; the maximum prevents that.
    m_sigma = std::sqrt(std::max(0.0, m_quadratMittel - m_mittelwert * m_mittelwert));
  }
  if (m_hWnd) {
    CFixedTextBuffer<39> mittel;
    mittel.Append(LumetraSupport::Text(IDS_MITTELWERT));
    mittel.Append(L": ");
    mittel.Append(FormatValueWithPrefix(m_mittelwert, m_einheit));
    m_labels[5].SetWindowText(mittel.Text());
    CFixedTextBuffer<39> streuung;
    streuung.Append(LumetraSupport::Text(IDS_STANDARDABWEICHUNG));
    streuung.Append(L": ");
    CString wert;
    // A small deviation keeps the unit of the values instead of changing the prefix: 0.25 is shown
    // as 0.250, where the prefix form would turn it into 250 of a smaller unit. Below 0.05 three
    // decimals would lose too many digits, so 0.0012 is written with %g.
    if (m_sigma >= 1.0)
      wert = FormatValueWithPrefix(m_sigma, m_einheit);
    else if (m_sigma >= 0.05)
      wert.Format(L"%6.3f %s", m_sigma, m_einheit.prefixunit(false).GetString());
    else
      wert.Format(L"%g %s", m_sigma, m_einheit.prefixunit(false).GetString());
    streuung.Append(wert);
    m_labels[6].SetWindowText(streuung.Text());
  }
  ShowRowCount(n);
  // Empty slots are completed too. The Y ranges computed here are what BuildDistributions reads
  // for the interval and for the limit marks.
  for (int g = 0; g < kGruppen; ++g)
    for (CVisDataPolygon* p : {&m_wertPolygon[g], &m_grenzPolygon[g]}) {
      p->PolygonCompleted(1);
      p->CalcRange(CVisDataItem::daY);
      p->YUnit() = m_einheit;
    }
  BuildDistributions();
  // Five rows show the list alone, six bring the plot back. The layout is marked out of date only
  // when the state flips, so an ordinary refresh does not cause a new arrangement.
  if (n < 6 && m_scopeAn) {
    m_scopeAn = false;
    m_layoutGueltig = false;
  } else if (n > 5 && !m_scopeAn) {
    m_scopeAn = true;
    m_layoutGueltig = false;
  }
  ColourListRows();
  Neuzeichnen();
  // Posted messages arrive in the order of posting, so the curves are registered first and the
  // focus mark is set afterwards.
  if (m_hWnd) {
    PostMessage(kEinzelwerteZeichnen, 0, full ? 1 : 0);
    PostMessage(kEinzelwerteZeichnen, 2, 0);
  }
}

// Adds one measurement to the list, to the polygons of its slot and to the sums in one go, so that
// row count and sums refer to the same measurements. Null, hidden or windowless cases add to none
// of them.
void CLumetraView::AddSingleValueRow(CDatenReferenz* reference) {
  CMessungReferenz* m = reference ? reference->Messung() : nullptr;
  if (!m || m->IstVerborgen() || !m_liste.m_hWnd)
    return;
  // The measurement's address is stored as the row's data; PlotSingleValues later finds the focus
  // row by it.
  const int row = m_liste.AddItem(m->ZeitText(), m);
  m_liste.SetItemDatetime(row, 0, m->Zeitstempel());
  m_liste.SetItemText(row, 1, m->Seriennummer());
  int column = 2;
  if (m_staendeVerschieden)
    m_liste.SetItemText(row, column++, m->PrfstdName());
  const int g = SlotFuer(m);
  SlotBelegen(g, m, true);
  m_wertSpalte = column;
  const float wert = reference->FWert();
  const float grenze = reference->FGrenze();
  // The cell gets the plain number as well as its text, because texts with different prefixes do
  // not compare as numbers.
  m_liste.SetItemFloatVal(row, column, wert, FormatValueWithPrefix(wert, m_einheit));
  m_liste.SetItemColors(row, column, RGB(0, 0, 0), RGB(255, 255, 255));
  ++column;
  m_liste.SetItemFloatVal(row, column, grenze, FormatValueWithPrefix(grenze, m_einheit));
  m_liste.SetItemColors(row, column, RGB(0, 0, 0), RGB(255, 255, 255));
  ++column;
  m_liste.SetItemText(row, column, Formatting::format(reference->FPosition(), 2, 6));
  // Value and limit share the same x, so the two curves of a slot run point by point alongside
  // each other.
  m_wertPolygon[g].AddPoint(static_cast<float>(row), wert);
  m_grenzPolygon[g].AddPoint(static_cast<float>(row), grenze);
  m_summe += wert;
  // The cast comes before the multiplication, so the square is formed in double and not rounded to
  // float first.
  m_quadratSumme += static_cast<double>(wert) * wert;
}

// Turns the value polygons into one distribution per filled slot. It reads their Y ranges, so
// PolygonCompleted and CalcRange must have run; the values themselves are not fetched again, which
// lets OnVerteilungNeu call it alone.
void CLumetraView::BuildDistributions() {
  CLumetraApp* app = LumetraApp();
  if (!app || !app->MainFrame())
    return;
  const CLumetraDataViewOptions& o = Optionen();
  CVisDataItem::Range_t bereich = m_wertPolygon[0].YRange();
  for (int g = 1; g < kGruppen; ++g)
    if (m_gefuellt[g]) {
      bereich.first = std::min(bereich.first, m_wertPolygon[g].YRange().first);
      bereich.second = std::max(bereich.second, m_wertPolygon[g].YRange().second);
    }
  bool fest = false;
  CRibbonAccessor* ribbon = AnsichtRibbon();
  if (o.distributionManualInterval && ribbon) {
    const float minimum = ribbon->GetDistributionValue(0, bereich.first);
    const float maximum = ribbon->GetDistributionValue(1, bereich.second);
    // An entered interval counts only if it is not empty or reversed: with 10 and 5 the measured
    // range stays in force and fest remains false.
    if (maximum > minimum) {
      bereich = {minimum, maximum};
      fest = true;
    }
  }
  // Zero stands for no given bin width.
  const float breite = o.distributionManualBinWidth && ribbon ? ribbon->GetDistributionValue(2, 0.0f) : 0.0f;
  const std::int32_t zeilen = m_liste.m_hWnd ? m_liste.GetItemCount() : 0;
  float kleinste = 0;
  bool erste = true;
  for (int g = 0; g < kGruppen; ++g) {
    if (!m_gefuellt[g])
      continue;
    // Fresh copies per slot, so that an adjustment made while preparing one distribution does not
    // carry over into the next.
    float x0 = bereich.first, x1 = bereich.second, w = breite;
    CVisDataHelper::VerteilungVorbereiten(m_wertPolygon[g], m_verteilung[g], x0, x1, w, fest);
    CVisDataHelper::VerteilungBilden(m_wertPolygon[g], m_verteilung[g], nullptr, zeilen, m_gruppenBenutzt);
    m_verteilung[g].CalcRange(CVisDataItem::daY);
    // The first filled slot sets the minimum; starting the comparison from the initial 0 would
    // leave 0 as the smallest width.
    kleinste = erste ? w : std::min(kleinste, w);
    erste = false;
    m_grenzBereich[g] = m_grenzPolygon[g].YRange();
    // A single limit value has no extent and would give a mark without width. With limit 50 and
    // bin width 5 the mark runs from 48 to 52.
    if (m_grenzBereich[g].first == m_grenzBereich[g].second) {
      m_grenzBereich[g].first -= 0.4f * w;
      m_grenzBereich[g].second += 0.4f * w;
    }
    m_verteilung[g].SetColourCode(m_wertPolygon[g].ColourCode());
    if (g > 0) {
      m_verteilung[g].SetName(m_wertPolygon[g].Name());
      // Shifts the groups a little against each other so that their bars do not coincide: slot 3
      // with bin width 5 moves by 0.6. Just x is moved, so the Y range computed above still holds.
      m_verteilung[g].AddOffset(static_cast<float>(g) * w * 0.04f, CVisDataItem::daX);
    }
  }
  m_bereich = {bereich.first, bereich.second, kleinste};
  if (ribbon) {
    // Automatic values are written back so the ribbon shows what was used; fields under manual
    // control keep the user's entry.
    if (!o.distributionManualInterval) {
      ribbon->SetDistributionValue(0, bereich.first);
      ribbon->SetDistributionValue(1, bereich.second);
    }
    if (!o.distributionManualBinWidth)
      ribbon->SetDistributionValue(2, kleinste);
  }
}

// Fills the same slots and sums as AddSingleValueRow but straight from the box, leaving the list
// untouched. It serves a change of grouping, where the slot of each measurement changes and the
// rows do not.
void CLumetraView::BuildSingleValuePolygons() {
  if (!m_box)
    return;
  SlotsNeustarten(m_box->Anzahl());
  std::uint64_t genommen = 0;
  for (std::uint64_t k = 0; k < m_box->Anzahl(); ++k) {
    CDatenReferenz* r = m_box->DReferenz(k);
    const CMessungReferenz* m = r ? r->Messung() : nullptr;
    if (!m || m->IstVerborgen())
      continue;
    const int g = SlotFuer(m);
    SlotBelegen(g, m, false);
    // Counts just the measurements taken, so hidden ones leave no gap: if the second of three is
    // hidden, the others get x 0 and 1.
    const float i = static_cast<float>(genommen++);
    m_wertPolygon[g].AddPoint(i, r->FWert());
    m_grenzPolygon[g].AddPoint(i, r->FGrenze());
    m_summe += r->FWert();
    m_quadratSumme += static_cast<double>(r->FWert()) * r->FWert();
  }
  for (int g = 0; g < kGruppen; ++g)
    for (CVisDataPolygon* p : {&m_wertPolygon[g], &m_grenzPolygon[g]}) {
      p->PolygonCompleted(1);
      p->CalcRange(CVisDataItem::daY);
    }
  if (genommen > 0) {
    m_mittelwert = m_summe / static_cast<double>(genommen);
    m_quadratMittel = m_quadratSumme / static_cast<double>(genommen);
    m_sigma = std::sqrt(std::max(0.0, m_quadratMittel - m_mittelwert * m_mittelwert));
  }
}

LRESULT CLumetraView::OnPlot(WPARAM wParam, LPARAM lParam) {
  return PlotSingleValues(wParam, lParam);
}

// Action 0 registers everything anew, 1 replaces the data of registered curves, 2 sets only the
// focus mark. Returns 1 without drawing when the window or plot is absent or another mode is
// active, which also catches messages posted before a mode change.
LRESULT CLumetraView::PlotSingleValues(WPARAM action, LPARAM autoscale) {
  if (!m_hWnd || !m_scopeAn || m_modus != kEinzelwerte)
    return 1;
  const bool grenzen = Optionen().showLimitsInGraphs;
  CMessungReferenzSammlung* sammlung = Sammlung();
  auto stapeln = [&] {
    if (!sammlung)
      return;
    // The loop does not advance ordnung itself and ends when the collection returns null. Each
    // curve raised covers those before it, so the last group lies on top and slot 0, which is not
    // raised, stays beneath.
    unsigned ordnung = 0;
    while (const CMessungGruppenInfo* gruppe = sammlung->GruppeNachOrdnung(ordnung)) {
      const int g = gruppe->Id() + 1;
      if (gruppe->Id() < 0 || g >= kGruppen)
        continue;
      if (m_wertId[g] >= 0)
        m_scope->KurveInDenVordergrund(static_cast<std::uint64_t>(m_wertId[g]));
    }
  };
  if (action == 0 || action == 1) {
    const bool neu = action == 0;
    if (neu) {
      // The curves are unregistered before the batch opens, and the ids are then cleared so that
      // anmelden registers instead of updating curves that are gone.
      m_scope->AlleKurvenAbmelden();
      m_scope->KurvenStapelBeginnen();
      for (int g = 0; g < kGruppen; ++g)
        m_wertId[g] = m_grenzId[g] = -1;
    }
    float groessterY = 0;
    for (int g = 0; g < kGruppen; ++g) {
      // A slot may have lost its last measurement since the previous plot. Action 1 has to take
      // its curves away one by one; after action 0 there are none left.
      if (!m_gefuellt[g]) {
        if (!neu) {
          if (m_wertId[g] >= 0)
            m_scope->KurveAbmelden(m_wertId[g]);
          if (m_grenzId[g] >= 0)
            m_scope->KurveAbmelden(m_grenzId[g]);
        }
        m_wertId[g] = m_grenzId[g] = -1;
        continue;
      }
      // Takes the id by reference: a valid one keeps its curve and receives new data, -1 is
      // replaced by the id of the new curve.
      auto anmelden = [&](int& id, const CVisDataItem& item, unsigned farbe) {
        if (id >= 0)
          m_scope->NeueDaten(id, &item, true);
        else
          id = m_scope->NeueKurveAnmelden(&item, false, farbe, 0, 0);
      };
      // A negative code would become a huge unsigned number, so it is raised to 0 first.
      const unsigned farbe = static_cast<unsigned>(std::max(0, m_wertPolygon[g].ColourCode()));
      if (m_zeitverlauf) {
        m_scope->TreppenDarstellung(false);
        m_scope->SetzeYZoomZentriert(true);
        if (grenzen)
          anmelden(m_grenzId[g], m_grenzPolygon[g], kSlotGrenzFarbe);
        anmelden(m_wertId[g], m_wertPolygon[g], farbe);
      } else {
        m_scope->TreppenDarstellung(true);
        m_scope->SetzeYZoomZentriert(false);
        m_verteilung[g].AddDisplayMode(CVisDataItem::dmFilled);
        // The distribution uses the id of the value curve. Its limit is a mark on that curve, not
        // a curve of its own, so m_grenzId stays -1.
        anmelden(m_wertId[g], m_verteilung[g], farbe);
        // An updated curve still carries its old limit mark, and without this a second one would
        // be added at every refresh.
        if (!neu)
          m_scope->KurvenMarkenAlleLoeschen(m_wertId[g]);
        if (grenzen && m_grenzBereich[g].second >= m_grenzBereich[g].first) {
          // Slot 0 gets the label and the limit colour; the groups' marks carry no text and pass
          // -1 for the colour.
          if (g == 0)
            m_scope->KurvenMarkeSetzen(m_wertId[g], m_grenzBereich[g].first, m_grenzBereich[g].second, L"lim", 1,
                                       static_cast<int>(kSlotGrenzFarbe));
          else
            m_scope->KurvenMarkeSetzen(m_wertId[g], m_grenzBereich[g].first, m_grenzBereich[g].second, L"", 0, -1);
        }
        groessterY = std::max(groessterY, m_verteilung[g].YRange().second);
      }
    }
    if (neu) {
      // The time series drops the fixed scale of a previous distribution. A distribution is shown
      // from 0 with a tenth of headroom: a highest bin of 20 gives a scale up to 22.
      if (m_zeitverlauf)
        m_scope->SetzeMindestSkalaIntervall(CVisDataItem::daY, false, 0, 0);
      else if (groessterY > 0)
        m_scope->SetzeMindestSkalaIntervall(CVisDataItem::daY, true, 0, 1.1 * groessterY);
    }
    stapeln();
    if (neu) {
      m_scope->KurvenStapelAbschliessen();
      if (autoscale > 0)
        m_scope->AutoscaleAusfuehren(7, -1);
      // Kept in a member because action 2 sets the print texts again without working out the
      // title.
      m_druckTitel = LumetraSupport::Text(m_zeitverlauf ? IDS_ZEITVERLAUF : IDS_VERTEILUNG);
      m_scope->DruckTexteSetzen(m_druckTitel, m_fokusUntertitel, CString());
    }
  } else if (action == 2) {
    // Removes the previous focus mark first, so that losing the focus leaves no mark behind.
    m_scope->KurvenMarkenAlleLoeschen(kAnsichtScopeSelbst);
    CMessungReferenz* fokus = sammlung ? sammlung->EchteFokusMessung() : nullptr;
    if (fokus && m_box) {
      bool gefunden = false;
      float position = 0;
      // The x axis means different things: the row number in the time series, the measured value
      // in the distribution. A focus that is missing from the list or the box gets no mark.
      if (m_zeitverlauf) {
        const int row = m_liste.FindDataItemPtr(fokus);
        if (row >= 0) {
          position = static_cast<float>(row);
          gefunden = true;
        }
      } else if (const CDatenReferenz* r = m_box->DRefZurMessung(fokus)) {
        position = r->FWert();
        gefunden = true;
      }
      if (gefunden)
        m_scope->KurvenMarkeSetzen(kAnsichtScopeSelbst, position, L"", 0, kSlotFokusMarke);
    }
    m_scope->MarkierungenAktualisieren();
    m_scope->DruckTexteSetzen(m_druckTitel, m_fokusUntertitel, CString());
  }
  return 0;
}

// ---- commands of the single-value mode

void CLumetraView::OnInGruppen() {
  // Slots are assigned while filling, so the polygons have to be refilled before the distributions
  // are formed from them. The plot keeps its scaling, as no autoscale is requested.
  Optionen().useGroupsInEvaluation = !Optionen().useGroupsInEvaluation;
  BuildSingleValuePolygons();
  BuildDistributions();
  PostMessage(kEinzelwerteZeichnen, 0, 0);
  PostMessage(kEinzelwerteZeichnen, 2, 0);
}

void CLumetraView::OnUpdateInGruppen(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_modus == kEinzelwerte);
  pCmdUI->SetCheck(Optionen().useGroupsInEvaluation ? 1 : 0);
}

void CLumetraView::OnGrenzeInGrafik() {
  Optionen().showLimitsInGraphs = !Optionen().showLimitsInGraphs;
  // A complete registration, because limit curves are added or left out just there; the data need
  // no rebuilding.
  PostMessage(kEinzelwerteZeichnen, 0, 0);
}

void CLumetraView::OnUpdateGrenzeInGrafik(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_modus == kEinzelwerte);
  pCmdUI->SetCheck(Optionen().showLimitsInGraphs ? 1 : 0);
}

void CLumetraView::OnUeberGrenzeMarkieren() {
  Optionen().markValuesAboveLimit = !Optionen().markValuesAboveLimit;
  ColourListRows();
}

void CLumetraView::OnUpdateUeberGrenzeMarkieren(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_modus == kEinzelwerte);
  pCmdUI->SetCheck(Optionen().markValuesAboveLimit ? 1 : 0);
}

// Flips the option alone; it takes effect when BuildDistributions runs next, for example through
// OnVerteilungNeu.
void CLumetraView::OnAutoIntervall() {
  Optionen().distributionManualInterval = !Optionen().distributionManualInterval;
}

void CLumetraView::OnUpdateAutoIntervall(CCmdUI* pCmdUI) {
  pCmdUI->Enable(ImVerteilungsmodus());
  // The command stands for automatic while the option stores manual, hence the inverted check
  // mark.
  pCmdUI->SetCheck(Optionen().distributionManualInterval ? 0 : 1);
}

void CLumetraView::OnAutoBreite() {
  Optionen().distributionManualBinWidth = !Optionen().distributionManualBinWidth;
}

void CLumetraView::OnUpdateAutoBreite(CCmdUI* pCmdUI) {
  pCmdUI->Enable(ImVerteilungsmodus());
  pCmdUI->SetCheck(Optionen().distributionManualBinWidth ? 0 : 1);
}

// Nothing to do per edit: BuildDistributions reads the ribbon fields itself when it runs.
void CLumetraView::OnVerteilungEdit() {}

void CLumetraView::OnUpdateVerteilungGrenzen(CCmdUI* pCmdUI) {
  pCmdUI->Enable(ImVerteilungsmodus() && Optionen().distributionManualInterval);
}

void CLumetraView::OnUpdateVerteilungBreite(CCmdUI* pCmdUI) {
  pCmdUI->Enable(ImVerteilungsmodus() && Optionen().distributionManualBinWidth);
}

// Forms the distributions again with the current ribbon values from the polygons already filled.
void CLumetraView::OnVerteilungNeu() {
  BuildDistributions();
  PostMessage(kEinzelwerteZeichnen, 0, 0);
}

void CLumetraView::OnUpdateVerteilungNeu(CCmdUI* pCmdUI) {
  pCmdUI->Enable(ImVerteilungsmodus());
}
