// The data view's curves: one packet per measurement from the view's pool,
// registered with the display in the colour of the measurement's state, with
// legend entries and line widths by the number of visible, marked and
// grouped measurements, and stacked so that groups, marked curves and the
// focus lie on top.
#include <orvanel/archive/GtrArchivLumetra.h>
#include <sivrane/Farbtabellen.h>
#include <undrava/VisData3dObject.h>
#include <varnholt/index/ArchivKurvenPaket.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "lumetra/FixedTextBuffer.h"
#include "lumetra/LumetraApp.h"
#include "lumetra/LumetraDoc.h"
#include "lumetra/LumetraSupport.h"
#include "lumetra/LumetraView.h"
#include "lumetra/MainFrm.h"
#include "resource.h"

namespace {

// Display mode flags that are added and removed one at a time, so thickness and legend entry can
// be switched independently.
constexpr std::uint32_t kAnsichtDick = CVisDataItem::dmThick;
constexpr std::uint32_t kAnsichtOhneLegende = CVisDataItem::dmNoLegendName;
constexpr unsigned kAnsichtArrayFarbe = 3;

// "<serial> <time>", and for a limit the same with " (lim)"; at most 59
// characters.
void AnsichtKurveBenennen(CVisDataItem& item, const CMessungReferenz* m, bool grenze) {
  // With a null measurement the name stays empty, or consists of the limit suffix alone.
  CFixedTextBuffer<60> name;
  if (m) {
    name.Append(m->Seriennummer());
    name.Append(L' ');
    name.Append(m->ZeitText());
  }
  if (grenze)
    name.Append(L" (lim)");
  item.SetName(name.Text());
}

}  // namespace

// ---- colours

void CLumetraView::LoadColourTables() {
  // With a root the RGB values come first and the display index is derived from them; without one
  // it is the other way round, so both tables are filled in either case.
  if (m_root) {
    for (int i = 0; i < 100; ++i) {
      m_rgb[i] = m_root->FarbeZuIndex(i);
      m_index[i] = Farbtabellen::ScopeFarbIndex(m_rgb[i]);
    }
    return;
  }
  // Covers codes 0 to 4, the ones ColourCodesForMeasurement returns for measurements not coloured
  // by a group. A focused measurement, code 3, is thus drawn with index 22; codes from 5 up fall
  // back to index 0.
  const unsigned ohneWurzel[5] = {0, 2, 3, 22, 15};
  for (int i = 0; i < 100; ++i) {
    m_index[i] = i < 5 ? ohneWurzel[i] : 0;
    m_rgb[i] = Farbtabellen::ScopeFarbe(static_cast<int>(m_index[i]));
  }
}

// Returns the code of the measured curve and that of its limit. The order of the tests is the
// priority: focus beats marking, and marking beats the group colour, so a marked member of a group
// shows {2, 1}. The codes are positions in m_index, not display colours.
std::pair<int, int> CLumetraView::ColourCodesForMeasurement(const CDatenReferenz* reference) const {
  const CMessungReferenz* m = reference ? reference->Messung() : nullptr;
  if (!m)
    return {0, 1};
  if (m->HatFokus())
    return {3, 4};
  if (m->IstMarkiert())
    return {2, 1};
  if (const CMessungGruppenInfo* gruppe = m->Gruppe())
    return {gruppe->Farbe(), gruppe->Farbe2()};
  return {0, 1};
}

// ---- the packet pool

CArchivKurvenPaket* CLumetraView::AcquirePacket() {
  // Reuses a free packet before creating one. A reused packet still holds its former contents, so
  // callers reset it before filling. The view keeps ownership through its two lists until
  // DeletePackets.
  CArchivKurvenPaket* paket = m_frei.IsEmpty() ? new CArchivKurvenPaket() : m_frei.RemoveHead();
  m_benutzt.AddTail(paket);
  return paket;
}

void CLumetraView::ReleasePackets() {
  // Copies the pointers to the free list; emptying the used list afterwards deletes no packet.
  // Without that step a packet would stand in both lists and DeletePackets would delete it twice.
  m_frei.AddTail(&m_benutzt);
  m_benutzt.RemoveAll();
}

void CLumetraView::DeletePackets() {
  for (auto* liste : {&m_benutzt, &m_frei}) {
    // GetNext moves the position on before the packet is deleted, so the walk does not depend on
    // it.
    for (POSITION pos = liste->GetHeadPosition(); pos;)
      delete liste->GetNext(pos);
    liste->RemoveAll();
  }
  // The map holds bare pointers to the packets just deleted.
  KurvenMapLeeren();
}

// Uses the curve id as index into the map and fills gaps with null: id 7 in a map of three entries
// makes it eight long. A negative id is ignored. A measured curve and its limit lead to the same
// packet.
void CLumetraView::KurveEintragen(int id, CArchivKurvenPaket* packet) {
  if (id < 0)
    return;
  if (static_cast<std::size_t>(id) >= m_kurvenMap.size())
    m_kurvenMap.resize(static_cast<std::size_t>(id) + 1, nullptr);
  m_kurvenMap[static_cast<std::size_t>(id)] = packet;
}

// ---- fetching the curves of the key

bool CLumetraView::KurvenHolen() {
  // Asks m_quelle if it is set and the root otherwise; with neither the result is false. The box
  // handed to the call replaces m_box only on success, so a failed fetch leaves the present one in
  // place.
  m_kurven.Neustart();
  CDatenReferenzBox* box = m_box;
  bool ok = false;
  if (m_quelle)
    ok = m_quelle(m_key, m_ident, box, m_kurven);
  else if (m_root)
    ok = m_root->GetCurveDataForBox(m_key, m_ident, box, m_kurven);
  if (ok && box)
    m_box = box;
  return ok && m_box;
}

// Shows key and identifier of the failed fetch. Both callers have already put their packets on the
// free list and emptied the curve map, and both return afterwards.
void CLumetraView::KurvenfehlerMelden() {
  CString text;
  text.Format(L"Unable to retrieve curve data for the selected item: %s (%s)", m_key.ToString().GetString(),
              m_ident.GetString());
  AfxMessageBox(text, MB_ICONERROR);
  Neuzeichnen();
}

// Fetches the curves of the key, copies each into a packet from the pool and lets RegisterCurves
// bring them to the display. Arrays take their own way: only the focused measurement is shown and
// it is registered right here. Autoscale and print title follow once the curves are registered.
void CLumetraView::ShowCurvesForSelection() {
  if (m_modus != kKurven) {
    m_modus = kKurven;
    m_scopeAn = true;
    m_listeAn = false;
    m_knopfAn[0] = false;
    m_knopfAn[1] = true;
    m_layoutGueltig = false;
    if (m_knoepfe[1].m_hWnd)
      m_knoepfe[1].SetWindowText(LumetraSupport::Text(IDS_GRAFIK_KOPIEREN));
  }
  // Packets and map entries belong to the previous selection and are given up before new ones are
  // fetched.
  ReleasePackets();
  KurvenMapLeeren();
  if (!KurvenHolen()) {
    KurvenfehlerMelden();
    return;
  }
  const std::int32_t typ = m_box->DatenTyp();
  if (typ == kTypKurven || typ == kTypPaare) {
    const bool kurven = typ == kTypKurven;
    // Both kinds of list are handled through their common base, so one loop serves curves and
    // pairs; the flag kurven decides the cast of every entry.
    CObList* messung = kurven ? static_cast<CObList*>(m_kurven.m_pMesskurven)
                              : static_cast<CObList*>(m_kurven.m_pMesspolygone);
    CObList* grenzen = kurven ? static_cast<CObList*>(m_kurven.m_pGrenzkurven)
                              : static_cast<CObList*>(m_kurven.m_pGrenzpolygone);
    if (messung)
      for (POSITION pos = messung->GetHeadPosition(); pos;) {
        CObject* eintrag = messung->GetNext(pos);
        CDatenReferenz* ref = nullptr;
        CObject* grenze = nullptr;
        if (kurven) {
          auto* kurve = static_cast<CSigCurveExt*>(eintrag);
          ref = static_cast<CDatenReferenz*>(kurve->ExtData());
          // A limit belongs to a measured curve if both carry the same reference pointer; the
          // position in the list does not count. The search ends at the first match, and a curve
          // without one is filled with a null limit.
          if (grenzen)
            for (POSITION g = grenzen->GetHeadPosition(); g && !grenze;) {
              auto* k = static_cast<CSigCurveExt*>(grenzen->GetNext(g));
              if (k->ExtData() == ref)
                grenze = k;
            }
        } else {
          auto* paare = static_cast<CSigPairs*>(eintrag);
          ref = static_cast<CDatenReferenz*>(paare->ExtData());
          if (grenzen)
            for (POSITION g = grenzen->GetHeadPosition(); g && !grenze;) {
              auto* p = static_cast<CSigPairs*>(grenzen->GetNext(g));
              if (p->ExtData() == ref)
                grenze = p;
            }
        }
        // Hidden measurements receive a packet too; leaving them out is up to RegisterCurves,
        // which can therefore run again without another fetch.
        CArchivKurvenPaket* paket = AcquirePacket();
        paket->Reset(ref);
        const CMessungReferenz* m = ref ? ref->Messung() : nullptr;
        if (kurven) {
          paket->VektorDatenEinfüllen(static_cast<CSigCurve*>(eintrag), static_cast<CSigCurve*>(grenze), nullptr);
          AnsichtKurveBenennen(paket->VektorMessung(), m, false);
          if (grenze)
            AnsichtKurveBenennen(paket->VektorGrenze(), m, true);
        } else {
          paket->PolygonDatenEinfüllen(static_cast<CSigPairs*>(eintrag), static_cast<CSigPairs*>(grenze), nullptr);
          AnsichtKurveBenennen(paket->PolygonMessung(), m, false);
          if (grenze)
            AnsichtKurveBenennen(paket->PolygonGrenze(), m, true);
        }
      }
    if (kurven) {
      m_scope->SetzeYZoomZentriert(false);
      m_scope->SetzeYAutoscaleImmerMitNull(false);
    } else {
      m_scope->SetzeYZoomZentriert(true);
      m_scope->SetzeYAutoscaleImmerMitNull(true);
      m_scope->BesitzerAbsXAchseMoeglich(false);
    }
  } else if (typ == kTypArray) {
    // RegisterCurves returns at once for arrays, so the display has to be cleared here; without a
    // focus it stays empty.
    m_scope->AlleKurvenAbmelden();
    CMessungReferenzSammlung* sammlung = Sammlung();
    CMessungReferenz* fokus = sammlung ? sammlung->EchteFokusMessung() : nullptr;
    if (fokus) {
      CArchivKurvenPaket* paket = AcquirePacket();
      paket->Reset(m_box->DRefZurMessung(fokus));
      paket->ArrayDatenEinfüllen(m_kurven.m_pMessarray, nullptr);
      AnsichtKurveBenennen(paket->ArrayMessung(), fokus, false);
      paket->ArrayMessung().SetXFirst(false);
      const int id = m_scope->NeueKurveAnmelden(&paket->ArrayMessung(), false, kAnsichtArrayFarbe, 0, 0);
      KurveEintragen(id, paket);
      // ShowFocusArray reads this id later to put new data into the same curve.
      paket->ArrayMessung().SetItemId(id);
    }
  }
  // Every selection starts with the stored option; OnMitGrenzen changes just the member, so its
  // effect lasts until the next selection.
  m_grenzSchalter = Optionen().limitDisplayMode;
  RegisterCurves();
  m_scope->AutoscaleAusfuehren(7, -1);
  // For the parameter "Max" the title is the instrument alone if such nodes are hidden; otherwise
  // instrument and parameter are joined.
  if (Optionen().hideMaxNodes && m_key.Parameter() == L"Max")
    m_druckTitel = m_key.Instrument();
  else
    m_druckTitel.Format(L"%s %s", m_key.Instrument().GetString(), m_key.Parameter().GetString());
  m_scope->DruckTexteSetzen(m_druckTitel, m_fokusUntertitel, CString());
  Neuzeichnen();
}

// ---- registration

void CLumetraView::ZaehlenUndGruppenItems(bool skipHidden) {
  for (int g = 0; g < kGruppen; ++g) {
    m_gruppenZaehler[g] = 0;
    m_gruppenKurven[g].clear();
  }
  m_sichtbar = 0;
  m_markiert = 0;
  m_markierteKurven.clear();
  m_fokusKurve = -1;
  CMessungReferenzSammlung* sammlung = Sammlung();
  for (POSITION pos = m_benutzt.GetHeadPosition(); pos;) {
    const CDatenReferenz* ref = m_benutzt.GetNext(pos)->DieDRef();
    if (!ref || (skipHidden && ref->IstVerborgen()))
      continue;
    const CMessungReferenz* m = ref->Messung();
    ++m_sichtbar;
    if (m && m->IstMarkiert())
      ++m_markiert;
    // Here the group id itself is the index, unlike the single values, which use the same polygons
    // shifted by one to keep slot 0 free.
    const int g = m ? m->GruppenId() : -1;
    // The range test comes first, so the counter is not touched for a foreign id. The first member
    // of a group supplies name and colour of the group's entry, later ones only raise the count.
    if (g >= 0 && g < kGruppen && ++m_gruppenZaehler[g] == 1) {
      const CMessungGruppenInfo* gruppe = sammlung ? sammlung->GruppeZu(g) : m->Gruppe();
      if (gruppe) {
        m_wertPolygon[g].SetName(gruppe->Name());
        m_wertPolygon[g].SetColourCode(gruppe->Farbe());
      }
    }
  }
}

// Raises curves one after another, each above those raised before: groups in their order, then
// marked curves, then the focus. A focused curve that is also marked and grouped is raised three
// times and ends on top. Needs the id lists and m_fokusKurve to be complete.
void CLumetraView::Stapeln() {
  if (CMessungReferenzSammlung* sammlung = Sammlung()) {
    unsigned ordnung = 0;
    while (const CMessungGruppenInfo* gruppe = sammlung->GruppeNachOrdnung(ordnung)) {
      const int g = gruppe->Id();
      if (g < 0 || g >= kGruppen)
        continue;
      for (int id : m_gruppenKurven[g])
        m_scope->KurveInDenVordergrund(static_cast<std::uint64_t>(id));
    }
  }
  for (int id : m_markierteKurven)
    m_scope->KurveInDenVordergrund(static_cast<std::uint64_t>(id));
  if (m_fokusKurve >= 0)
    m_scope->KurveInDenVordergrund(static_cast<std::uint64_t>(m_fokusKurve));
}

// Builds the whole display from the packets in use. Counting comes first because the legend rules
// need the totals, then the curves are registered with their limits, then the groups' legend
// entries, and Stapeln orders them before the batch is closed.
void CLumetraView::RegisterCurves() {
  if (!m_box || m_box->DatenTyp() == kTypArray)
    return;
  for (int g = 0; g < kGruppen; ++g) {
    // Reset before the counting, which writes the groups' names and colours into these polygons.
    // They get no points here and serve as legend entries.
    m_wertPolygon[g].Reset();
    m_wertId[g] = -1;
  }
  ZaehlenUndGruppenItems(true);
  const CLumetraDataViewOptions& o = Optionen();
  // Both bounds include the threshold itself: with thresholds of 5 and 20, five visible
  // measurements still count as few and twenty already as many.
  const bool wenige = m_sichtbar <= o.countThresholdLow;
  const bool viele = m_sichtbar >= o.countThresholdHigh;
  const bool wenigeMarkiert = m_markiert <= o.countThresholdLow;
  const bool mitGrenzen = m_grenzSchalter >= 1;
  // Unregistering all curves ends a batch: the batch starts after it, or
  // every curve would recompute and repaint the display on its own.
  m_scope->AlleKurvenAbmelden();
  m_scope->KurvenStapelBeginnen();
  // Ids of the unregistered curves must not lead to a packet any more.
  KurvenMapLeeren();
  // Hidden packets stay unregistered: none keeps an id of before.
  for (POSITION pos = m_benutzt.GetHeadPosition(); pos;) {
    CArchivKurvenPaket* paket = m_benutzt.GetNext(pos);
    for (CVisDataItem* item : {static_cast<CVisDataItem*>(&paket->VektorMessung()),
                               static_cast<CVisDataItem*>(&paket->VektorGrenze()),
                               static_cast<CVisDataItem*>(&paket->PolygonMessung()),
                               static_cast<CVisDataItem*>(&paket->PolygonGrenze())})
      item->SetItemId(-1);
  }
  const bool kurven = m_box->DatenTyp() == kTypKurven;
  for (POSITION pos = m_benutzt.GetHeadPosition(); pos;) {
    CArchivKurvenPaket* paket = m_benutzt.GetNext(pos);
    const CDatenReferenz* ref = paket->DieDRef();
    if (!ref || ref->IstVerborgen())
      continue;
    const CMessungReferenz* m = ref->Messung();
    // A packet can hold vector and polygon data; the box's data type selects the pair to register.
    CVisDataItem& messung = kurven ? static_cast<CVisDataItem&>(paket->VektorMessung()) : paket->PolygonMessung();
    CVisDataItem& grenze = kurven ? static_cast<CVisDataItem&>(paket->VektorGrenze()) : paket->PolygonGrenze();
    const auto [code, grenzCode] = ColourCodesForMeasurement(ref);
    messung.SetColourCode(code);
    grenze.SetColourCode(grenzCode);
    // The item keeps the colour code while the display gets the index from the table. The
    // remainder keeps codes above 99 inside the table: 103 reads entry 3.
    const int id = m_scope->NeueKurveAnmelden(&messung, false, m_index[code % 100], 0, 0);
    KurveEintragen(id, paket);
    messung.SetItemId(id);
    // With many curves the legend name is switched off first, and the tests below switch it on
    // again for focus, few marked curves and small groups. In the reverse order these exceptions
    // would be lost.
    if (viele)
      messung.AddDisplayMode(kAnsichtOhneLegende);
    if (m && m->HatFokus()) {
      messung.RemoveDisplayMode(kAnsichtOhneLegende);
      if (o.drawFocusBold)
        messung.AddDisplayMode(kAnsichtDick);
    }
    if (m && m->IstMarkiert()) {
      if (wenigeMarkiert)
        messung.RemoveDisplayMode(kAnsichtOhneLegende);
      if (o.drawMarkedBold)
        messung.AddDisplayMode(kAnsichtDick);
      m_markierteKurven.push_back(id);
    }
    const int g = m ? m->GruppenId() : -1;
    if (g >= 0 && g < kGruppen) {
      // Strictly less, unlike the other low bounds: with a threshold of 5 a group of four keeps
      // its single names, a group of five does not.
      if (m_gruppenZaehler[g] < o.countThresholdLow)
        messung.RemoveDisplayMode(kAnsichtOhneLegende);
      m_gruppenKurven[g].push_back(id);
    }
    // A limit is a curve of its own with its own id, entered for the same packet, so picking it
    // leads to the same measurement. Its name appears in the legend only while few measurements
    // are visible.
    if (mitGrenzen && grenze.IsValid()) {
      const int gid = m_scope->NeueKurveAnmelden(&grenze, false, m_index[grenzCode % 100], 0, 0);
      KurveEintragen(gid, paket);
      grenze.SetItemId(gid);
      if (!wenige)
        grenze.AddDisplayMode(kAnsichtOhneLegende);
    } else {
      grenze.SetItemId(-1);
    }
    if (ref->HatFokus())
      m_fokusKurve = id;
  }
  // A group gets an entry from two members on. The polygon carries only its name and colour; a
  // negative code uses entry 0 of the table.
  for (int g = 0; g < kGruppen; ++g)
    if (m_gruppenZaehler[g] > 1) {
      const int code = m_wertPolygon[g].ColourCode();
      m_wertId[g] = m_scope->NeueKurveAnmelden(&m_wertPolygon[g], false, m_index[code >= 0 ? code % 100 : 0], 0, 0);
      m_wertPolygon[g].SetItemId(m_wertId[g]);
    }
  // Inside the batch, so the new order is shown together with the new curves.
  Stapeln();
  m_scope->KurvenStapelAbschliessen();
}

// Brings one registered curve in line with focus, marking and group without registering it again.
// The caller must have set the colour code, checked the id and passed a non-null reference. The id
// joins the lists that Stapeln works through afterwards.
void CLumetraView::ItemBetonen(CVisDataItem& item, const CDatenReferenz* ref, bool) {
  const CLumetraDataViewOptions& o = Optionen();
  const int id = item.ItemId();
  const CMessungReferenz* m = ref->Messung();
  m_scope->KurvenFarbeSetzen(static_cast<std::uint64_t>(id), m_index[item.ColourCode() % 100]);
  // Taken off first and added again below where it applies, so a curve that lost focus or marking,
  // or whose option was switched off, becomes thin.
  item.RemoveDisplayMode(kAnsichtDick);
  if (m_sichtbar >= o.countThresholdHigh)
    item.AddDisplayMode(kAnsichtOhneLegende);
  if (ref->HatFokus()) {
    m_fokusKurve = id;
    item.RemoveDisplayMode(kAnsichtOhneLegende);
    if (o.drawFocusBold)
      item.AddDisplayMode(kAnsichtDick);
  }
  if (ref->IstMarkiert()) {
    m_markierteKurven.push_back(id);
    if (m_markiert <= o.countThresholdLow)
      item.RemoveDisplayMode(kAnsichtOhneLegende);
    if (o.drawMarkedBold)
      item.AddDisplayMode(kAnsichtDick);
  }
  const int g = m ? m->GruppenId() : -1;
  if (g >= 0 && g < kGruppen) {
    m_gruppenKurven[g].push_back(id);
    if (m_gruppenZaehler[g] < o.countThresholdLow)
      item.RemoveDisplayMode(kAnsichtOhneLegende);
  }
}

// Applies a changed focus, marking or grouping to the curves already registered, which is why it
// needs neither a fetch nor an autoscale. Curves hidden or shown since then need RegisterCurves
// instead, as items without an id are passed over here.
void CLumetraView::RefreshCurveEmphasis() {
  if (!m_box)
    return;
  if (m_box->DatenTyp() == kTypArray) {
    ShowFocusArray();
    return;
  }
  ZaehlenUndGruppenItems(false);
  const bool wenige = m_sichtbar <= Optionen().countThresholdLow;
  m_scope->KurvenStapelBeginnen();
  for (POSITION pos = m_benutzt.GetHeadPosition(); pos;) {
    CArchivKurvenPaket* paket = m_benutzt.GetNext(pos);
    const CDatenReferenz* ref = paket->DieDRef();
    if (!ref)
      continue;
    const auto [code, grenzCode] = ColourCodesForMeasurement(ref);
    // The codes go to both forms of the data; the id tests below then pick the one that is
    // registered.
    paket->VektorMessung().SetColourCode(code);
    paket->PolygonMessung().SetColourCode(code);
    paket->VektorGrenze().SetColourCode(grenzCode);
    paket->PolygonGrenze().SetColourCode(grenzCode);
    for (CVisDataItem* item : {static_cast<CVisDataItem*>(&paket->VektorMessung()),
                               static_cast<CVisDataItem*>(&paket->PolygonMessung())})
      if (item->ItemId() >= 0)
        ItemBetonen(*item, ref, true);
    for (CVisDataItem* item : {static_cast<CVisDataItem*>(&paket->VektorGrenze()),
                               static_cast<CVisDataItem*>(&paket->PolygonGrenze())})
      if (item->ItemId() >= 0) {
        m_scope->KurvenFarbeSetzen(static_cast<std::uint64_t>(item->ItemId()), m_index[grenzCode % 100]);
        if (!wenige)
          item->AddDisplayMode(kAnsichtOhneLegende);
      }
  }
  // Keeps the group entries in step with the counts: one that falls below two members is
  // unregistered, one that reaches two is registered, and an existing one gets the current colour
  // and name.
  for (int g = 0; g < kGruppen; ++g) {
    const int code = m_wertPolygon[g].ColourCode();
    const unsigned farbe = m_index[code >= 0 ? code % 100 : 0];
    if (m_gruppenZaehler[g] < 2 && m_wertId[g] >= 0) {
      m_scope->KurveAbmelden(m_wertId[g]);
      m_wertId[g] = -1;
      m_wertPolygon[g].SetItemId(-1);
    } else if (m_gruppenZaehler[g] >= 2 && m_wertId[g] < 0) {
      m_wertId[g] = m_scope->NeueKurveAnmelden(&m_wertPolygon[g], false, farbe, 0, 0);
      m_wertPolygon[g].SetItemId(m_wertId[g]);
    } else if (m_wertId[g] >= 0) {
      m_scope->KurvenFarbeSetzen(static_cast<std::uint64_t>(m_wertId[g]), farbe);
      m_scope->KurvenNamenSetzen(m_wertId[g], m_wertPolygon[g].Name());
    }
  }
  Stapeln();
  m_scope->KurvenStapelAbschliessen();
}

// Only a real focus: without one the collection names its first
// measurement, and the display is to be empty.
void CLumetraView::ShowFocusArray() {
  CMessungReferenzSammlung* sammlung = Sammlung();
  CMessungReferenz* fokus = sammlung ? sammlung->EchteFokusMessung() : nullptr;
  if (!fokus) {
    m_scope->AlleKurvenAbmelden();
    return;
  }
  CArchivKurvenPaket* erstes = m_benutzt.IsEmpty() ? nullptr : m_benutzt.GetHead();
  if (erstes && erstes->DieDRef() && erstes->DieDRef()->Messung() == fokus)
    return;
  // Read before the packets are released, since the packet may be taken again and reset below
  // while its curve is still registered.
  const int altId = erstes ? erstes->ArrayMessung().ItemId() : -1;
  ReleasePackets();
  KurvenMapLeeren();
  // The fetch is repeated because the array data depend on the focus. If it fails, the curve of
  // the previous focus is removed after the message.
  if (!KurvenHolen()) {
    KurvenfehlerMelden();
    m_scope->AlleKurvenAbmelden();
    return;
  }
  CArchivKurvenPaket* paket = AcquirePacket();
  paket->Reset(m_box->DRefZurMessung(fokus));
  paket->ArrayDatenEinfüllen(m_kurven.m_pMessarray, nullptr);
  AnsichtKurveBenennen(paket->ArrayMessung(), fokus, false);
  paket->ArrayMessung().SetXFirst(false);
  int id = altId;
  // The display may have dropped the curve in the meantime. If it still knows the id the data are
  // exchanged in place, otherwise a new curve is registered and its id is kept.
  if (altId >= 0 && m_scope->FindeKurve(altId))
    m_scope->NeueDaten(altId, &paket->ArrayMessung(), true);
  else
    id = m_scope->NeueKurveAnmelden(&paket->ArrayMessung(), false, kAnsichtArrayFarbe, 0, 0);
  KurveEintragen(id, paket);
  paket->ArrayMessung().SetItemId(id);
}

// Moves the focus to the given measurement and informs the main frame. Null, a measurement that
// already has the focus and one without a collection change nothing.
void CLumetraView::FocusMeasurement(CMessungReferenz* measurement) {
  if (!measurement || measurement->HatFokus())
    return;
  CMessungReferenzSammlung* sammlung = measurement->DieSammlung();
  if (!sammlung)
    return;
  // The existing focus is withdrawn before the new one is set; the collection's real focus is
  // asked for, so a mere substitute is not withdrawn.
  CMessungReferenz* echte = sammlung->EchteFokusMessung();
  if (echte)
    sammlung->FokusMessungSetzen(nullptr);
  if (measurement != echte)
    sammlung->FokusMessungSetzen(measurement);
  CLumetraApp* app = LumetraApp();
  if (CMainFrame* frame = app ? app->MainFrame() : nullptr)
    frame->PostMessage(CMainFrame::kListenAktion, 3,
                       measurement->HatFokus() ? reinterpret_cast<LPARAM>(measurement) : 0);
}

// ---- commands and notifications of the curve mode

LRESULT CLumetraView::OnScopeKurveninfo(WPARAM wParam, LPARAM) {
  // The message carries a curve id, from which the packet and its measurement are found. Without a
  // packet or reference the focus stays where it is.
  const CArchivKurvenPaket* paket = PaketZuKurve(static_cast<int>(wParam));
  if (paket && paket->DieDRef())
    FocusMeasurement(paket->DieDRef()->Messung());
  return 0;
}

void CLumetraView::OnMitGrenzen() {
  // Any value from 1 up counts as on and goes to 0. The curves are registered anew because limits
  // are separate curves that RefreshCurveEmphasis cannot add.
  m_grenzSchalter = m_grenzSchalter < 1 ? 1 : 0;
  RegisterCurves();
}

void CLumetraView::OnUpdateMitGrenzen(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_modus == kKurven);
  // Shows the view's own switch, not the stored option, since the two can differ after
  // OnMitGrenzen.
  pCmdUI->SetCheck(m_grenzSchalter >= 1 ? 1 : 0);
}

void CLumetraView::OnFokusDick() {
  Optionen().drawFocusBold = !Optionen().drawFocusBold;
  // The set of curves stays the same, so adjusting the line widths is enough. A focused curve that
  // is also marked stays thick as long as drawMarkedBold is on.
  RefreshCurveEmphasis();
}

void CLumetraView::OnUpdateFokusDick(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_modus == kKurven);
  pCmdUI->SetCheck(Optionen().drawFocusBold ? 1 : 0);
}

void CLumetraView::OnMarkenDick() {
  // Counterpart for marked curves; the focused one keeps its thickness through drawFocusBold.
  Optionen().drawMarkedBold = !Optionen().drawMarkedBold;
  RefreshCurveEmphasis();
}

void CLumetraView::OnUpdateMarkenDick(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_modus == kKurven);
  pCmdUI->SetCheck(Optionen().drawMarkedBold ? 1 : 0);
}
