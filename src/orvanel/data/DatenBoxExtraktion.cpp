/*
 * Builds a mode overview: for the focus measurement it copies a curve or track from each fitting
 * source box, optionally as a distance, and lays the copies as rows on one common x grid.
 * DatenAufbereiten fills the curve and track lists and then calls ArraysAufbauen, which reads just
 * these lists. The plot methods and the message handler show the results, so they need that call
 * first. A row leads back to its source box through its ext data pointer; that is how a point or a
 * section finds the order numbers among the box's children.
 */
#include "orvanel/data/DatenBoxExtraktion.h"

#include <belqora/array/GArraySectionExporter.h>
#include <belqora/array/GArrayVisualizer.h>
#include <fannulo/PrWin.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <zandrel/curves/ResampleTool4SigCurve.h>
#include <zandrel/plot/SigCurvePlot.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "orvanel/data/DatenBoxZKT.h"
#include "orvanel/layouts/GtrArLuLayouts.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CDatenBoxExtraktion, CDatenBox)
IMPLEMENT_DYNAMIC(CDatenBoxExtraktModeKurven, CDatenBoxExtraktion)

CDatenBoxExtraktion::CDatenBoxExtraktion() { m_typ = 7; }

CDatenBoxExtraktion::~CDatenBoxExtraktion() { m_quellen.RemoveAll(); }

bool CDatenBoxExtraktion::HatDaten(bool recursive) const {
  if (!m_quellen.IsEmpty())
    return true;
  return recursive && EinKindMit([](const CDatenBox& child) { return child.HatDaten(true); });
}

void CDatenBoxExtraktion::Leeren() {
  m_quellen.RemoveAll();
  CDatenBox::Leeren();
}

// boxes must be a list other than m_quellen, since m_quellen is emptied before the copying starts.
// An empty list simply leaves the box without sources.
void CDatenBoxExtraktion::QuellenSetzen(const CObList& boxes) {
  m_quellen.RemoveAll();
  for (POSITION pos = boxes.GetHeadPosition(); pos;)
    m_quellen.AddTail(boxes.GetNext(pos));
}

CDatenBoxExtraktModeKurven::CDatenBoxExtraktModeKurven() { m_darstellOptionen = 12; }

CDatenBoxExtraktModeKurven::~CDatenBoxExtraktModeKurven() {
  m_tracks.AllesLoeschen();
  m_trackGrenzen.AllesLoeschen();
  m_kurven.AllesLoeschen();
  m_grenzkurven.AllesLoeschen();
}

int CDatenBoxExtraktModeKurven::Init(int type, int subtype) {
  const int result = CDatenBoxExtraktion::Init(type, subtype);
  // Set after the base Init, so whatever that call leaves in the display options is replaced by
  // the constructor's value.
  m_darstellOptionen = 12;
  return result;
}

int CDatenBoxExtraktModeKurven::KontextMenue(CMenu* menu) {
  if (!menu)
    return 0;
  const int count = menu->GetMenuItemCount();
  if (count > 0)
    menu->DeleteMenu(count - 1, MF_BYPOSITION);
  menu->AppendMenu(MF_STRING | (m_ordnungsmarken ? MF_CHECKED : MF_UNCHECKED), 6003,
                   LoadDllString(IDS_DATEN_ORDNUNGSGEBER));
  return 1;
}

bool CDatenBoxExtraktModeKurven::KontextBefehl(int code, CMessungReferenzSammlung* collection) {
  if (code == 3) {
    m_ordnungsmarken = !m_ordnungsmarken;
    return true;
  }
  return CDatenBoxExtraktion::KontextBefehl(code, collection);
}

// Goes over the sources twice: first to have them prepared and, for kind 2, learned, then to copy
// their curves. Returns the number of sources counted. One without a curve for the focus
// measurement is left out, while one that is neither subtype 7 nor 8 still counts.
int CDatenBoxExtraktModeKurven::DatenAufbereiten(CGtrExtraktor* reader, int flags) {
  if (m_quellen.IsEmpty() || !m_pModul || m_pModul->Messungen().IsEmpty())
    return 0;
  CDatenBox::DatenAufbereiten(reader, flags);
  m_werteArray.Expandieren(0);
  m_grenzArray.Expandieren(0);
  m_kurven.AllesInDenVorrat();
  m_grenzkurven.AllesInDenVorrat();
  m_tracks.AllesInDenVorrat();
  m_trackGrenzen.AllesInDenVorrat();

  CMessungReferenzSammlung& collection = m_pModul->Messungen();
  CMessungReferenz* focus = collection.FokusMessung();
  if (!focus) {
    // Anzahl() - 1 is a valid index because an empty collection has already returned. The choice
    // is stored in the collection, so this changes state outside the box.
    focus = collection.Messung(collection.Anzahl() - 1);
    collection.FokusMessungSetzen(focus);
  }
  if (!focus)
    return 0;
  // A single measurement turns kind 2 into plain values. The member itself changes, so later calls
  // stay at 0 until ExtraktionsArtSetzen sets another kind.
  if (m_art == 2 && collection.Anzahl() == 1)
    m_art = 0;

  const CGtrArLuLayouts* layouts = m_pModul->LayoutSeite();
  for (POSITION pos = m_quellen.GetHeadPosition(); pos;) {
    auto* source = dynamic_cast<CDatenBoxZKT*>(static_cast<CDatenBox*>(m_quellen.GetNext(pos)));
    if (!source)
      continue;
    if (!source->DatenAufbereitet())
      source->DatenAufbereiten(reader, flags);
    if (m_art == 2 && !(flags & 0x20)) {
      // When no measurement is marked, one other than the focus gets marked before learning: index
      // 1 if the focus is index 0, otherwise index 0. Index 1 exists because the count is tested
      // first.
      bool anyMarked = false;
      for (std::uint64_t i = 0; i < collection.Anzahl() && !anyMarked; ++i)
        anyMarked = collection.Messung(i)->IstMarkiert();
      if (!anyMarked && collection.Anzahl() > 1) {
        CMessungReferenz* first = collection.Messung(0);
        (first == focus ? collection.Messung(1) : first)->Markieren(true);
      }
      source->GrenzeLernen(1.0f, 0.0f, layouts ? layouts->FarbeNormal() : 0,
                           layouts ? layouts->FarbeNormalGrenzen() : 1, 1);
    }
  }

  int count = 0;
  for (POSITION pos = m_quellen.GetHeadPosition(); pos;) {
    auto* box = static_cast<CDatenBox*>(m_quellen.GetNext(pos));
    auto* source = dynamic_cast<CDatenBoxZKT*>(box);
    const CString mode = box->Schluessel().Mode();
    if (source && source->Subtyp() == 7) {
      CSigCurveExt* curve = nullptr;
      // limit goes in as the non-null value 1, which is no address. The code below dereferences
      // any non-null limit, so it relies on the call putting a real curve or null there.
      CSigCurveExt* limit = reinterpret_cast<CSigCurveExt*>(1);
      if (!source->KurvenZurMessung(focus, &curve, &limit, nullptr) || !curve)
        continue;
      // The subtractions work on a copy, which leaves the source's own curve as it is. In kind 1 a
      // value of 72 with a limit of 80 becomes -8.
      CSigCurveExt* copy = m_kurven.NeueKurve(curve, source);
      if (m_art == 1 && limit)
        *copy -= *limit;
      if (m_art == 2) {
        // Without a learned mean, or when FitTogether refuses the pair, the row keeps its plain
        // values although kind 2 is set.
        const CSigCurveExt* mean = source->LernMittelwert();
        if (mean && copy->FitTogether(mean))
          *copy -= *mean;
      }
      copy->SetExtName(mode);
      if (limit) {
        CSigCurveExt* limitCopy = m_grenzkurven.NeueKurve(limit, source);
        if (m_art == 1)
          limitCopy->CSigCurve::operator=(0.0f);
        limitCopy->SetColor(m_grenzFarbOption);
        limitCopy->SetExtName(mode);
      }
      ++count;
    } else if (source && source->Subtyp() == 8) {
      CSigPairs* pairs = nullptr;
      CSigPairs* limit = reinterpret_cast<CSigPairs*>(1);
      if (!source->PolygoneZurMessung(focus, &pairs, &limit, nullptr) || !pairs)
        continue;
      CSigPairs* copy = m_tracks.NeuesObjekt(pairs, reinterpret_cast<std::uintptr_t>(source));
      if (m_art == 1 && limit)
        *copy -= *limit;
      copy->SetExtName(mode);
      if (limit) {
        CSigPairs* limitCopy = m_trackGrenzen.NeuesObjekt(limit, reinterpret_cast<std::uintptr_t>(source));
        limitCopy->SetExtName(mode);
      }
      ++count;
    } else {
      ++count;
    }
  }
  ArraysAufbauen();
  return count;
}

// Row k belongs to entry k of the curve list. For subtype 8 the tracks are converted into further
// curves of the same lists, which are taken out again before returning. When the grid cannot be
// built the arrays stay empty, as they are cleared first and sized only after the checks.
bool CDatenBoxExtraktModeKurven::ArraysAufbauen() {
  m_werteArray.Expandieren(0);
  m_grenzArray.Expandieren(0);
  const bool tracks = m_subtyp == 8;
  std::size_t fromTracks = 0;
  std::size_t limitsFromTracks = 0;
  if (tracks) {
    if (m_tracks.IstLeer())
      return false;
    // The counts before and after the conversion give the number of curves that dropTemporary
    // removes from the tail. Were they to stay, SigCurvePlotFuellen would draw the tracks twice,
    // since it enters both m_kurven and m_tracks.
    const auto before = m_kurven.Anzahl();
    const auto limitsBefore = m_grenzkurven.Anzahl();
    m_kurven.CopyToCurveList(&m_tracks, 600, 60, 0.0f);
    m_grenzkurven.CopyToCurveList(&m_trackGrenzen, 600, 60, 0.0f);
    fromTracks = static_cast<std::size_t>(m_kurven.Anzahl() - before);
    limitsFromTracks = static_cast<std::size_t>(m_grenzkurven.Anzahl() - limitsBefore);
  }
  // The converted track curves live only as long as the building.
  auto dropTemporary = [&] {
    for (; fromTracks > 0; --fromTracks)
      m_kurven.InDenVorrat(m_kurven.GetTailPosition());
    for (; limitsFromTracks > 0; --limitsFromTracks)
      m_grenzkurven.InDenVorrat(m_grenzkurven.GetTailPosition());
  };

  const std::size_t rows = static_cast<std::size_t>(m_kurven.Anzahl());
  const std::size_t limitRows = static_cast<std::size_t>(m_grenzkurven.Anzahl());
  bool built = false;
  if (rows > 0) {
    float start = 0.0f, end = 0.0f, step = 0.0f;
    bool first = true;
    // The grid takes the smallest start, the largest end and the finest step. Curves from 0 to 100
    // in steps of 1 and from 10 to 60 in steps of 0.5 give start 0, end 100, step 0.5 and 200
    // points. Skipping empty curves also keeps a zero DLen() out of the division.
    for (POSITION pos = m_kurven.GetHeadPosition(); pos;) {
      const CSigCurveExt* c = m_kurven.GetNext(pos);
      if (!c->IsValid() || c->DLen() == 0)
        continue;
      const float s = c->GetPoint(c->IMin());
      const float e = c->GetPoint(c->IMax());
      const float d = (c->XMax() - c->XMin()) / static_cast<float>(c->DLen());
      if (first || s < start)
        start = s;
      if (first || e > end)
        end = e;
      if (first || d < step)
        step = d;
      first = false;
    }
    if (!first && step > 0.0f) {
      const double points = static_cast<double>(end - start) / step + 0.5;
      // Checked before the arrays get their size, so a wide range with a tiny step costs a warning
      // and no memory. The printed number is capped because converting a double beyond the
      // unsigned range is undefined.
      if (points > kGroessteZeile) {
        CString path;
        PfadName(path);
        PrWin::Output(PrWin::General, PrWin::Warning,
                      L"%s: mode overview needs %u points per row, more than 1048576; not built.\n", path,
                      points >= 4294967295.0 ? 4294967295u : static_cast<unsigned>(points));
      } else {
        const std::size_t n = std::max<std::size_t>(1, static_cast<std::size_t>(points));
        m_werteArray.Expandieren(rows);
        m_grenzArray.Expandieren(limitRows);
        m_werteArray.AlleKurvenAusstatten(n);
        m_grenzArray.AlleKurvenAusstatten(n);
        m_werteArray.SetTUnit(CString(L"Mode"));
        m_grenzArray.SetTUnit(CString(L"-"));
        std::vector<float> scratch;
        std::size_t k = 0;
        for (POSITION pos = m_kurven.GetHeadPosition(); pos; ++k) {
          const CSigCurveExt* c = m_kurven.GetNext(pos);
          CSigCurveExt* row = m_werteArray.Kurve(k);
          row->SetXUnit(c->XUnit());
          row->SetYUnit(c->YUnit());
          row->SetXMinMax(start, start + step * static_cast<float>(n));
          // Points that the curve does not reach keep this 0, as does the whole row of an invalid
          // curve.
          std::fill(row->FData(), row->FData() + n, 0.0f);
          if (c->IsValid()) {
            const float d = (c->XMax() - c->XMin()) / static_cast<float>(c->DLen());
            // Row index of the first valid point, rounded: start 0, step 0.5 and a first point at
            // 10 give 20. It is not negative, as start is the minimum.
            const auto at = static_cast<std::int64_t>((c->GetPoint(c->IMin()) - start) / step + 0.5f);
            const auto valid = c->ILen();
            const float* from = c->FData() + c->IMin();
            // Steps equal to one part in a million are copied point by point. Otherwise the valid
            // part is resampled to the common step first: 50 points of step 1 become 100 points of
            // step 0.5. In both cases take cuts the copy at the row's end.
            if (std::fabs(d - step) <= step * 1e-6f) {
              const auto take = std::min<std::int64_t>(valid, static_cast<std::int64_t>(n) - at);
              if (take > 0)
                std::copy(from, from + take, row->FData() + at);
            } else {
              const auto m = static_cast<std::int64_t>(static_cast<double>(valid) * d / step + 0.5);
              scratch.resize(static_cast<std::size_t>(std::max<std::int64_t>(m, 1)));
              CResampleTool::Resample1d(from, static_cast<int>(valid), scratch.data(), static_cast<int>(m),
                                        CResampleTool::InterpMaxDownLinUp);
              const auto take = std::min<std::int64_t>(m, static_cast<std::int64_t>(n) - at);
              if (take > 0)
                std::copy(scratch.begin(), scratch.begin() + take, row->FData() + at);
            }
          }
          row->ResetVMinMax();
          // The section handler reads this number back from the section's Date() as the row index.
          // The ext data set below is the pointer that it and DatenpunktInfo cast to a box.
          row->Date(static_cast<float>(k));
          row->SetViewValue(c->ViewValue());
          row->SetColor(c->Color());
          row->SetExtData(const_cast<void*>(c->ExtData()));
          row->SetExtName(c->ExtName());
        }
        k = 0;
        for (POSITION pos = m_grenzkurven.GetHeadPosition(); pos; ++k) {
          const CSigCurveExt* c = m_grenzkurven.GetNext(pos);
          // Limit rows follow the limit curves, not the value rows: if just the first and third
          // source have a limit, limit row 1 belongs to the third.
          CSigCurveExt* row = m_grenzArray.Kurve(k);
          row->SetXUnit(c->XUnit());
          row->SetYUnit(c->YUnit());
          row->SetXMinMax(start, start + step * static_cast<float>(n));
          if (c->DLen() == n)
            std::copy(c->FData(), c->FData() + n, row->FData());
          else if (c->DLen() > 0)
            CResampleTool::Resample1d(c->FData(), static_cast<int>(c->DLen()), row->FData(), static_cast<int>(n),
                                      CResampleTool::InterpMaxDownLinUp);
          row->ResetVMinMax();
          row->Date(static_cast<float>(k));
          row->SetColor(c->Color());
        }
        // Completing an empty array would read a row it does not have.
        m_werteArray.KurvenKomplett(static_cast<int>(rows));
        if (limitRows > 0)
          m_grenzArray.KurvenKomplett(static_cast<int>(limitRows));
        built = true;
      }
    }
  }
  dropTemporary();
  return built;
}

int CDatenBoxExtraktModeKurven::OrdnungsgeberSammeln(const CDatenBox* box, const CDatenBoxInfo** out, int max) {
  int count = 0;
  if (!box)
    return 0;
  // Looks at direct children, not deeper. out needs room for max entries; matches beyond that are
  // dropped. The pointers stored are the children themselves, not copies.
  for (POSITION pos = box->Kinder().GetHeadPosition(); pos && count < max;) {
    auto* child = dynamic_cast<const CDatenBoxInfo*>(static_cast<const CObject*>(box->Kinder().GetNext(pos)));
    if (child && child->Subtyp() == 35 && child->ArbeitsZahlVorhanden())
      out[count++] = child;
  }
  return count;
}

namespace {
float ArbeitsZahl(const CDatenBoxInfo* info) { return info->ArbeitsZahlVorhanden() ? info->ArbeitsZahl() : 0.0f; }
}  // namespace

// text stays unchanged when the row or its box is missing. Otherwise the plain order text is
// written first and then overwritten by a harmonic found close enough to x.
void CDatenBoxExtraktModeKurven::DatenpunktInfo(int row, float x, CString& text) const {
  if (row < 0 || static_cast<std::size_t>(row) >= m_werteArray.ALen() || !m_werteArray.Kurve(row))
    return;
  const auto* box = static_cast<const CDatenBox*>(m_werteArray.Kurve(row)->ExtData());
  if (!box)
    return;
  text.Format(L"O%5.1f", x);
  const CDatenBoxInfo* sources[30];
  const int count = OrdnungsgeberSammeln(box, sources, 30);
  float best = 100.0f;
  for (int k = 0; k < count; ++k) {
    const float v = ArbeitsZahl(sources[k]);
    if (v <= 0.0f)
      continue;
    // With v 4.1 and x 12.3 the third harmonic fits within 0.1 and ends the search at once. With v
    // 6.5 and x 14 the second lies at 13, so the text says H2 with +1.0 and the search goes on for
    // a nearer one.
    for (int h = 1; h <= 6; ++h) {
      const float d = x - static_cast<float>(h) * v;
      if (std::fabs(d) < 0.1f) {
        text.Format(L"%4.1f = %s H%d", x, static_cast<const wchar_t*>(sources[k]->WertText()), h);
        return;
      }
      if (std::fabs(d) < best && std::fabs(d) <= 2.0f) {
        best = std::fabs(d);
        text.Format(L"%4.1f = %s H%d%+2.1f", x, static_cast<const wchar_t*>(sources[k]->WertText()), h, d);
      }
    }
  }
}

bool CDatenBoxExtraktModeKurven::SigCurvePlotFuellen(CGSigCurvePlot* plot, int flags, CString assignment) {
  if (!plot)
    return false;
  int source = QuellIndex(assignment);
  // A new assignment gets a source and remembers it, so the next fill empties and reuses the same
  // one. Flag 0x20 forbids registering; the call then returns true without drawing.
  if (source <= 0) {
    if (flags & 0x20)
      return true;
    source = plot->RegisterSource();
    QuellIndexSetzen(assignment, source);
  } else {
    plot->ResetContent(source);
  }
  for (POSITION pos = m_kurven.GetHeadPosition(); pos;)
    plot->EnterCurveDirect(m_kurven.GetNext(pos), source);
  for (POSITION pos = m_tracks.GetHeadPosition(); pos;)
    plot->EnterCurveDirect(m_tracks.GetNext(pos), source);
  CString path;
  plot->SetPlotTitle(PfadName(path), false);
  plot->LegendeAktualisieren();
  plot->PerformAutoscale();
  return true;
}

bool CDatenBoxExtraktModeKurven::ArrayVisualizerFuellen(CGArrayVisualizer* visualizer, int flags,
                                                        CString /*assignment*/) {
  if (!visualizer || m_werteArray.ALen() == 0)
    return false;
  CString path;
  m_werteArray.Name() = PfadName(path);
  // The second pointer is null unless flag 4 asks for the limits. pair is a local array, so the
  // receiver may use it just until ProcessGMCommand returns; the arrays behind it are members.
  CSigCurveArray* pair[2] = {&m_werteArray, (flags & 4) ? &m_grenzArray : nullptr};
  CGraphModCommand plot(L"PlotArrayAndLimits");
  plot.Data = pair;
  plot.IntValue = 1;
  visualizer->ProcessGMCommand(&plot, nullptr);
  return true;
}

long CDatenBoxExtraktModeKurven::OnMessageFromGraphMod(unsigned long /*source*/, void* data,
                                                       const wchar_t* command, CGraphMod* sender) {
  if (m_subtyp != 7 || m_werteArray.ALen() == 0 || !command)
    return 0;
  const CString name(command);
  if (name == L"SpektrogrammDatenpunktInfo") {
    // The plot hands row, x and the text to fill.
    struct SAnfrage {
      int row;
      float x;
      CString* text;
    };
    if (auto* query = static_cast<SAnfrage*>(data); query && query->text)
      DatenpunktInfo(query->row, query->x, *query->text);
  } else if (name == L"NeueArraySchnittKurve") {
    auto* exporter = dynamic_cast<CGArraySectionExporter*>(sender);
    auto* section = static_cast<CSigCurveExt*>(data);
    if (!exporter || !exporter->SchnittPlotZ())
      return 0;
    CGSigCurvePlot* plot = exporter->SchnittPlotZ();
    const int plotSource = exporter->SchnittPlotIdZ();
    // Old markers go before the option is tested, so the next section after switching the marks
    // off loses them too.
    plot->RemoveMarkers(plotSource);
    if (!m_ordnungsmarken || !section)
      return 0;
    const auto row = static_cast<std::int64_t>(section->Date() + 0.5f);
    if (row < 0 || static_cast<std::size_t>(row) >= m_werteArray.ALen())
      return 0;
    const auto* box = static_cast<const CDatenBox*>(m_werteArray.Kurve(row)->ExtData());
    if (!box)
      return 0;
    const CDatenBoxInfo* sources[30];
    const int count = OrdnungsgeberSammeln(box, sources, 30);
    for (int k = 0; k < count; ++k) {
      const float v = ArbeitsZahl(sources[k]);
      if (v < 0.1f)
        continue;
      plot->EnterMarker(plotSource, v, sources[k]->WertText(), k);
      CString label;
      // The number itself is already entered, so counting starts at 2. With v 0.5 and XMax 20 the
      // labels run from H2 to H39, since 40 * 0.5 is no longer below 20.
      for (int n = 2; n <= kGroessteMarken && n * v < section->XMax(); ++n) {
        label.Format(L"H%d", n);
        plot->EnterMarker(plotSource, static_cast<double>(n) * v, label, k);
      }
    }
  }
  return 0;
}
