/*
 * Keeps single values per measurement under one key: a main box holds the references, and part
 * boxes show one facet each, such as value, limit or position. WertEintragen takes in the numbers
 * as they are read. DatenAufbereiten then computes the statistics, has the parts build their
 * columns and joins these into a table, filling the value, limit and mark curves in the same pass.
 * Plots, text boxes and displays are fed from these results, so preparation comes first. Auswerten
 * can replace the current value by a weighted sum, and a selection in a plot marks measurements
 * through the table's rows.
 */
#include "orvanel/data/DatenBoxEzakewe.h"

#include <cadrimo/Module.h>
#include <undrava/SigPairsTm.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <zandrel/multivalue/MultiValueDisplay.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/text/GTextBox.h>
#include <zandrel/text/GTextBoxNumeric.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <limits>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/ExportZahlen.h"
#include "orvanel/data/EzakeweAuswertungDlg.h"
#include "orvanel/data/GleicherText.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/data/Vorholen.h"
#include "orvanel/layouts/GtrArLuLayouts.h"
#include "orvanel/wizards/AuswLinearkombiParametersatz.h"
#include "resource.h"

// Supplies the runtime class that BeschriftungSetzen tests with IsKindOf before it casts the
// parent to this type.
IMPLEMENT_DYNAMIC(CDatenBoxEzakewe, CDatenBox)

namespace {

// One rectangle for the whole program run: a selection begins in one box
// and marks measurements through every single-value box of the plot.
double g_ezakeweSelektion[4] = {};

// A copy: the data page builds the record from its sheet on every call.
CGtrArLuDaten::SDarstellOptionen EzakeweOptionen(const CDatenBox& box) {
  CGtrArchivLumetra* module = box.Modul();
  if (module && module->DatenSeite())
    return module->DatenSeite()->DarstellOptionen();
  return CGtrArLuDaten::SDarstellOptionen();
}

// A key part of "-" is treated like an empty one and stays out of captions and names.
bool EzakeweZaehlt(const CString& part) { return !part.IsEmpty() && part != L"-"; }

// Square root of the variance from the two means; rounding may leave a tiny
// negative variance for equal values, which is 0.
double EzakeweStreuung(double mean, double meanOfSquares) {
  // Divides by n, not n - 1: the values 2 and 4 have the mean 3 and the mean of squares 10, so the
  // result is the root of 10 - 9, which is 1.
  return std::sqrt(std::max(0.0, meanOfSquares - mean * mean));
}

// Text longer than width is appended uncut, so a column stays aligned only if its width was
// measured over all its cells beforehand.
void EzakeweAuffuellen(std::wstring& out, const wchar_t* text, std::size_t length, std::size_t width) {
  out.append(text, length);
  if (length < width)
    out.append(width - length, L' ');
}

void EzakeweAuffuellen(std::wstring& out, const CString& text, std::size_t width) {
  EzakeweAuffuellen(out, text.GetString(), static_cast<std::size_t>(text.GetLength()), width);
}

// "%-18s / %s" of time text and serial number, without the formatter.
void EzakeweMesszelle(std::wstring& out, const CString& time, const CString& serial) {
  EzakeweAuffuellen(out, time, 18);
  out += L" / ";
  out.append(serial.GetString(), static_cast<std::size_t>(serial.GetLength()));
}

CString EzakeweText(const std::wstring& text) { return CString(text.c_str(), static_cast<int>(text.size())); }

}  // namespace

CDatenBoxEzakewe::CDatenBoxEzakewe() {
  m_darstellOptionen = 0x60B;
  // The neutral scaling: no time span, scale 0.
  m_zeitSkalierung.SetScale(0.0);
}

// The evaluation dialog is owned as well, but nothing creates it yet: the
// member stays null.
CDatenBoxEzakewe::~CDatenBoxEzakewe() {
  // The part boxes are not deleted here; TeilAnlegen hands them to the tree as children, and the
  // m_p...Kind members merely point to them.
  delete m_pWertKurve;
  delete m_pGrenzKurve;
  delete m_pMarkKurve;
  delete m_pAuswertungDlg;
}

// A part passes the request to its main box, so a main box and its parts share one dialog. It is
// created at the first call, shown again at later ones and deleted by the main box's destructor.
CEzakeweAuswertungDlg* CDatenBoxEzakewe::AuswertungZeigen() {
  CDatenBoxEzakewe* main = Hauptbox();
  if (!main->m_pAuswertungDlg)
    main->m_pAuswertungDlg = new CEzakeweAuswertungDlg(main, nullptr);
  main->m_pAuswertungDlg->AufDenSchirm();
  return main->m_pAuswertungDlg;
}

bool CDatenBoxEzakewe::KontextBefehl(int code, CMessungReferenzSammlung* collection) {
  if (code != 1)
    return CDatenBox::KontextBefehl(code, collection);
  AuswertungZeigen();
  return true;
}

void CDatenBoxEzakewe::InfoZeigen() {
  if (DatenAnzeigenFragen())
    AuswertungZeigen();
}

const double* CDatenBoxEzakewe::SelektionsRechteck() { return g_ezakeweSelektion; }

// To be asked of the main box, where TeilAnlegen stores the pointers. kSpezifik has a box just
// when Anlegen was called with an extraCount of 1 or more.
CDatenBoxEzakewe* CDatenBoxEzakewe::Teilbox(int subtype) const {
  switch (subtype) {
  case kWert: return m_pWertKind;
  case kGrenze: return m_pGrenzKind;
  case kPosition: return m_pPositionKind;
  case kLernMW: return m_pLernMWKind;
  case kEinheit: return m_pEinheitKind;
  case kSpezifik: return m_pSpezifikKind;
  default: return nullptr;
  }
}

CDatenBoxEzakewe* CDatenBox::EzakeweBoxAnlegen(const CPalvornMFC& key, int extraCount) {
  return CDatenBoxEzakewe::Anlegen(this, key, extraCount);
}

// Returns the box already present for the key, whatever extraCount says, so a key does not get a
// second box under the same parent. A new main box is captioned, bound to its references and
// inserted before its parts are made, because these take the key and the root from it. extraCount
// 0 selects caption form A; 1 or more adds the sixth part.
CDatenBoxEzakewe* CDatenBoxEzakewe::Anlegen(CDatenBox* parent, const CPalvornMFC& key, int extraCount) {
  if (!parent)
    return nullptr;
  if (CDatenBoxEzakewe* found = parent->EzakeweKindSuchen(key))
    return found;
  CMessungReferenzSammlung* collection = nullptr;
  if (parent->DatenReferenzBox())
    collection = parent->DatenReferenzBox()->DieMRefSammlung();
  if (!collection && parent->Modul())
    collection = &parent->Modul()->Messungen();
  const bool formA = extraCount == 0;
  auto* box = new CDatenBoxEzakewe;
  box->Init(5, kHaupt);
  box->BeschriftungSetzen(key, formA);
  box->m_schluesselGebunden = true;
  box->DatenReferenzBoxZuordnen(collection, true);
  parent->KindEinfuegen(box, parent->EinfuegePosition(box));
  if (parent->Wurzel())
    parent->Wurzel()->BoxAnmelden(box);
  box->TeilAnlegen(kWert, IDS_EZAKEWE_WERT, collection, formA, false);
  box->TeilAnlegen(kGrenze, IDS_EZAKEWE_GRENZE, collection, formA, false);
  box->TeilAnlegen(kPosition, IDS_EZAKEWE_POSITION, collection, formA, false);
  box->TeilAnlegen(kLernMW, IDS_EZAKEWE_LERNMW, collection, formA, false);
  box->TeilAnlegen(kEinheit, IDS_EZAKEWE_EINHEIT, collection, formA, false);
  if (extraCount >= 1)
    box->TeilAnlegen(kSpezifik, IDS_EZAKEWE_SPEZIFIK, collection, false, true);
  return box;
}

// The parts read the main box's references; their own box is the shared
// empty one.
void CDatenBoxEzakewe::TeilAnlegen(int subtype, UINT nameId, CMessungReferenzSammlung* collection, bool formA,
                                   bool /*insert*/) {
  auto* part = new CDatenBoxEzakewe;
  part->Init(5, subtype);
  part->m_schluesselGebunden = true;
  part->DatenReferenzBoxZuordnen(collection, false);
  // Must come before BeschriftungSetzen, which finds the main box through the part's parent. The
  // name is set after that call, because the call writes a name made from the key, which the
  // part's own title has to replace.
  KindEinfuegen(part);
  part->BeschriftungSetzen(m_schluessel, formA);
  part->m_name = LoadDllString(nameId);
  switch (subtype) {
  case kWert: m_pWertKind = part; break;
  case kGrenze: m_pGrenzKind = part; break;
  case kPosition: m_pPositionKind = part; break;
  case kLernMW: m_pLernMWKind = part; break;
  case kEinheit: m_pEinheitKind = part; break;
  case kSpezifik: m_pSpezifikKind = part; break;
  default: break;
  }
  if (m_pWurzel)
    m_pWurzel->BoxAnmelden(part);
}

void CDatenBoxEzakewe::InhaltUebernehmen() {
  const int length = static_cast<int>(m_puffer.size());
  // GetBufferSetLength already fixes the length, so no ReleaseBuffer has to follow. m_puffer keeps
  // its room for the next build.
  wchar_t* text = m_inhalt.GetBufferSetLength(length);
  std::wmemcpy(text, m_puffer.data(), m_puffer.size());
}

void CDatenBoxEzakewe::ZeileAnhaengen(CDatenReferenz* reference, const wchar_t* text, std::size_t length) {
  // m_gebaut counts the rows of the current build; entries from there on are left over from an
  // earlier one. They are overwritten in place, which reuses their text buffers, and the vector
  // grows only when none is left.
  if (m_gebaut < m_zeilen.size()) {
    SZeile& line = m_zeilen[m_gebaut];
    line.referenz = reference;
    std::wmemcpy(line.text.GetBufferSetLength(static_cast<int>(length)), text, length);
  } else {
    m_zeilen.push_back({reference, CString(text, static_cast<int>(length))});
  }
  ++m_gebaut;
}

// Fetches the whole options record for one text, so callers take it once per build. WertEintragen,
// which runs per value, asks the data page for ZahlenFormat() directly.
CString CDatenBoxEzakewe::ZahlFormatText() const { return EzakeweOptionen(*this).zahlenFormat; }

// Reading a measurement enters thousands of values: the number format is
// parsed once while its text stays, and an unchanged unit is not parsed again.
void CDatenBoxEzakewe::WertEintragen(CDatenReferenz* reference, float value, float limit, float position,
                                     float learnedMean, const CString& unitText, const CString& specText) {
  if (reference) {
    // The format and its counter are shared by all boxes and changed without a lock, so calls must
    // not overlap. A box whose m_formatStand differs from the counter has texts made in another
    // format and drops them below.
    static CString formatText = L"%g";
    static CZahlFormat format(L"%g");
    static std::uint64_t formatStand = 1;
    CGtrArchivLumetra* module = Modul();
    const CString& wanted = module && module->DatenSeite() ? module->DatenSeite()->ZahlenFormat()
                                                           : CGtrArLuDaten::SDarstellOptionen().zahlenFormat;
    if (!GleicherText(wanted, formatText)) {
      formatText = wanted;
      format = CZahlFormat(formatText);
      ++formatStand;
    }
    // A key's limit and position mostly stay from measurement to
    // measurement: their texts are kept with the format they were made in.
    if (m_formatStand != formatStand) {
      m_formatStand = formatStand;
      m_grenzTextGueltig = m_positionsTextGueltig = false;
    }
    const auto keep = [](float number, float& last, bool& valid, std::wstring& text) {
      // Compares bits, not numbers: a NaN then equals itself and is not formatted again each time,
      // while 0 and -0 stay apart, as their texts may differ.
      if (valid && std::bit_cast<std::uint32_t>(number) == std::bit_cast<std::uint32_t>(last))
        return;
      text.clear();
      format.Anhaengen(text, number);
      last = number;
      valid = true;
    };
    keep(limit, m_letzteGrenze, m_grenzTextGueltig, m_grenzText);
    keep(position, m_letztePosition, m_positionsTextGueltig, m_positionsText);
    // "value / limit / position", put together in one buffer for every box
    // (a buffer of each box's own would be one more line far away for each
    // value read) and copied once into the reference's text, which keeps its
    // room: the parts are a few characters each.
    static std::wstring text;
    text.clear();
    format.Anhaengen(text, value);
    const std::size_t head = text.size();
    // The 6 is room for two separators of three characters. With the texts 72.5, 80 and 3 the size
    // is 4 + 6 + 2 + 1 = 13 for "72.5 / 80 / 3". The resize fills in blanks, so just the slashes
    // and the two texts are written.
    text.resize(head + 6 + m_grenzText.size() + m_positionsText.size(), L' ');
    wchar_t* at = text.data() + head;
    at[1] = L'/';
    at = std::copy(m_grenzText.begin(), m_grenzText.end(), at + 3);
    at[1] = L'/';
    std::copy(m_positionsText.begin(), m_positionsText.end(), at + 3);
    reference->TextWertSetzen(text.data(), static_cast<int>(text.size()));
    reference->FWerteSetzen(value, limit, position, learnedMean);
  }
  // The flag makes sure that the first text is parsed even if it equals the member's initial
  // content. With a null reference this and the following lines are the whole effect of the call.
  if (!m_einheitGesetzt || !GleicherText(m_einheitText, unitText)) {
    m_einheitText = unitText;
    m_einheit.set(static_cast<const wchar_t*>(unitText));
    m_einheitGesetzt = true;
  }
  if (m_pDatenReferenzBox)
    m_pDatenReferenzBox->Einheit() = m_einheit;
  m_spezifikText = specText;
}

void CDatenBoxEzakewe::VorholenZumReferenzieren() const {
  CDatenBox::VorholenZumReferenzieren();
  Vorholen(&m_einheitText);
  Vorholen(&m_positionsText);
  Vorholen(&m_einheit);
}

void CDatenBoxEzakewe::VorholenZumReferenzierenDanach() const {
  CDatenBox::VorholenZumReferenzierenDanach();
  // The earlier step passes the addresses of the members themselves; this one passes what they
  // point to. Getting those pointers reads the members, hence the two steps in this order.
  Vorholen(m_grenzText.data());
  Vorholen(m_positionsText.data());
  Vorholen(m_einheitText.GetString());
}

// With instrument "Mic", parameter "RMS", location "Left" and channel "C1", form A gives the
// caption "Mic (RMS) [Left] " and the name "RMS". The other form gives "Mic (Left) RMS [C1] " and
// "RMS (Left)". Without a usable instrument the second form starts with the location. It relies on
// m_subtyp, so Init has to run first.
void CDatenBoxEzakewe::BeschriftungSetzen(const CPalvornMFC& key, bool formA) {
  m_schluessel = key;
  m_beschriftung.Empty();
  const CString& instrument = key.Instrument();
  const CString& parameter = key.Parameter();
  const CString& location = key.Location();
  if (formA) {
    m_beschriftung = instrument;
    if (EzakeweZaehlt(parameter))
      m_beschriftung += L" (" + parameter + L")";
    m_beschriftung += L" [" + location + L"] ";
    m_name = EzakeweZaehlt(parameter) ? parameter : instrument;
  } else {
    if (EzakeweZaehlt(instrument)) {
      m_beschriftung = instrument;
      if (EzakeweZaehlt(location))
        m_beschriftung += L" (" + location + L")";
    } else {
      m_beschriftung = location;
    }
    if (EzakeweZaehlt(parameter)) {
      m_name = parameter;
      if (EzakeweZaehlt(location))
        m_name += L" (" + location + L")";
      m_beschriftung += L" " + parameter;
    } else {
      m_name = m_beschriftung;
    }
    if (EzakeweZaehlt(key.Channel()))
      m_beschriftung += L" [" + key.Channel() + L"] ";
  }
  // For a part this also makes the link to the main box, on which most methods here branch.
  // Without a parent of this class the link is not set. The options replace the constructor's
  // 0x60B.
  if (m_subtyp != kHaupt) {
    if (m_pEltern && m_pEltern->IsKindOf(RUNTIME_CLASS(CDatenBoxEzakewe)))
      m_pHauptBox = static_cast<CDatenBoxEzakewe*>(m_pEltern);
    m_darstellOptionen = 0x601;
  }
}

int CDatenBoxEzakewe::SchluesselText(CString& text, int mode, bool recursive) {
  CDatenBox::SchluesselText(text, mode, recursive);
  CString parts;
  parts.Format(L"_%s_%s_%s_%s_%s", m_schluessel.Mode(), m_schluessel.Channel(), m_schluessel.Location(),
               m_schluessel.Instrument(), m_schluessel.Parameter());
  parts.Replace(L' ', L'_');
  text += parts;
  return text.GetLength();
}

void CDatenBoxEzakewe::Name(CString& out) const {
  out.Format(L"%s %s %s %s %s %s", m_schluessel.Instrument(), m_schluessel.Parameter(), m_schluessel.Mode(),
             m_schluessel.Location(), m_schluessel.Channel(), m_schluessel.Sensor());
}

// Sums in double, extremes and the current values; withFocus lets the
// current values follow the focus measurement (else the last reference's
// learned mean is taken).
struct CDatenBoxEzakewe::SStatistik {
  // Makes a single pass over the listed references. The first one stands in as current when none
  // has the focus, and the last one supplies the learned mean when withFocus is false. In that
  // mode the other current values and the focus members keep what they had.
  static void Berechnen(CDatenBoxEzakewe& box, bool withFocus) {
    double sum = 0, squares = 0, limits = 0;
    float low = 0, high = 0, posLow = 0, posHigh = 0;
    std::uint64_t n = 0;
    CDatenReferenz* first = nullptr;
    CDatenReferenz* focus = nullptr;
    CDatenReferenz* last = nullptr;
    box.m_hatPositionen = false;
    box.Gelistete(0, [&](CDatenReferenz* r) {
      const float v = r->FWert();
      const float p = r->FPosition();
      sum += v;
      squares += static_cast<double>(v) * v;
      limits += r->FGrenze();
      if (n == 0) {
        low = high = v;
        posLow = posHigh = p;
        first = r;
      } else {
        low = std::min(low, v);
        high = std::max(high, v);
        posLow = std::min(posLow, p);
        posHigh = std::max(posHigh, p);
      }
      if (r->HatFokus())
        focus = r;
      last = r;
      ++n;
    });
    // Stops before the divisions by n. The statistics become 0, while m_aktuell keeps its old
    // content.
    if (n == 0) {
      box.m_mittelwert = box.m_quadratMittel = box.m_standardAbw = 0;
      box.m_minimum = box.m_maximum = box.m_mittelGrenze = 0;
      box.m_posMin = box.m_posMax = 0;
      if (withFocus) {
        box.m_fokusWert = 0;
        box.m_hatFokus = false;
      }
      return;
    }
    box.m_hatPositionen = true;
    box.m_mittelwert = sum / static_cast<double>(n);
    box.m_quadratMittel = squares / static_cast<double>(n);
    box.m_standardAbw = EzakeweStreuung(box.m_mittelwert, box.m_quadratMittel);
    box.m_minimum = low;
    box.m_maximum = high;
    box.m_mittelGrenze = static_cast<float>(limits / static_cast<double>(n));
    box.m_posMin = posLow;
    box.m_posMax = posHigh;
    if (withFocus) {
      const CDatenReferenz* current = focus ? focus : first;
      box.m_aktuell[0] = current->FWert();
      box.m_aktuell[1] = current->FGrenze();
      box.m_aktuell[2] = current->FPosition();
      box.m_aktuell[3] = current->FLernMW();
      box.m_fokusWert = focus ? focus->FWert() : 0.0f;
      box.m_hatFokus = focus != nullptr;
    } else {
      box.m_aktuell[3] = last->FLernMW();
    }
  }
};

void CDatenBoxEzakewe::StatistikBerechnen() {
  // A part's own statistics are left alone here; they come from EinzelTextAufbauen, computed over
  // the part's own column.
  if (m_pHauptBox) {
    m_pHauptBox->StatistikBerechnen();
    return;
  }
  SStatistik::Berechnen(*this, false);
}

void CDatenBoxEzakewe::FokusWertBestimmen() {
  m_fokusWert = 0;
  m_hatFokus = false;
  Gelistete(0, [&](CDatenReferenz* r) {
    if (r->HatFokus()) {
      m_fokusWert = r->FWert();
      m_hatFokus = true;
    }
  });
}

bool CDatenBoxEzakewe::HatDaten(bool /*recursive*/) const {
  const CDatenReferenzBox* refs = Hauptbox()->m_pDatenReferenzBox;
  return refs && !refs->IsEmpty();
}

bool CDatenBoxEzakewe::HatAufbereiteteDaten(bool /*recursive*/) const {
  return IstHauptbox() && m_pDatenReferenzBox && !m_pDatenReferenzBox->IsEmpty();
}

bool CDatenBoxEzakewe::FokusVerletztGrenze() {
  if (m_pHauptBox)
    return m_pHauptBox->FokusVerletztGrenze();
  if (!m_pDatenReferenzBox || m_pDatenReferenzBox->IsEmpty())
    return false;
  const CDatenReferenz* r = m_pDatenReferenzBox->FindeFokusMessung();
  if (!r)
    r = m_pDatenReferenzBox->DReferenz(0);
  // The comparison is strict: a value of 80 against a limit of 80 is no violation. Without a focus
  // measurement the first reference is judged.
  return r && r->FWert() > r->FGrenze();
}

int CDatenBoxEzakewe::DatenAufbereiten(CGtrExtraktor* reader, int flags) {
  // A part needs its main box prepared, as it copies the unit and lists the main box's references.
  // Its return value counts text rows, including the lines for mean and deviation, whereas a main
  // box returns its number of references.
  if (m_pHauptBox) {
    if (!m_pHauptBox->DatenAufbereitet()) {
      const int result = m_pHauptBox->DatenAufbereiten(reader, flags);
      if (result < 1)
        return result;
    }
    CDatenBox::DatenAufbereiten(reader, flags);
    EinzelTextAufbauen(flags);
    return static_cast<int>(m_zeilen.size());
  }
  const int count = m_pDatenReferenzBox ? static_cast<int>(m_pDatenReferenzBox->Anzahl()) : 0;
  // Flag 0x20 is a refresh of a box that is already prepared: it sorts if flag 8 is set, finds the
  // focus again and rebuilds the table. The statistics are not recomputed, so the table shows the
  // mean and deviation of the last full run.
  if (flags & 0x20) {
    if (!m_datenAufbereitet)
      return 0;
    if ((flags & 8) && m_pDatenReferenzBox && m_pModul)
      m_pDatenReferenzBox->Sortieren(m_pModul->Sortierung(), 1);
    FokusWertBestimmen();
    TabellenTextAufbauen(flags);
    return count;
  }
  if (count == 0)
    return 0;
  CDatenBox::DatenAufbereiten(reader, flags);
  const auto size = static_cast<std::size_t>(count);
  if (!m_pWertKurve)
    m_pWertKurve = new CSigPairsTm(size);
  if (!m_pGrenzKurve)
    m_pGrenzKurve = new CSigPairsTm(size);
  if (!m_pMarkKurve)
    m_pMarkKurve = new CSigPairsTm(size);
  if (CGtrArLuLayouts* layouts = m_pModul ? m_pModul->LayoutSeite() : nullptr) {
    m_pWertKurve->SetColor(layouts->FarbeNormal());
    m_pGrenzKurve->SetColor(layouts->FarbeNormalGrenzen());
    m_pMarkKurve->SetColor(layouts->FarbeMarkiert());
  }
  // Has to precede the table, which prints the mean and deviation and hands the current position
  // in m_aktuell[2] to the curves.
  SStatistik::Berechnen(*this, true);
  TabellenTextAufbauen(flags);
  return count;
}

void CDatenBoxEzakewe::Aktualisieren(int flags) {
  if (!IstHauptbox())
    return;
  FokusWertBestimmen();
  if (!m_pAuswertungDlg || !m_pAuswertungDlg->AufSchirm())
    return;
  // Flag 8 refreshes the whole dialog and wins over flags 1 and 2, which update the colours alone.
  // focus may be null there, when no listed reference has it.
  if (flags & 8)
    m_pAuswertungDlg->Aktualisieren();
  else if (flags & 3) {
    // The reference box's own search falls back to its first reference.
    CDatenReferenz* focus = nullptr;
    Gelistete(0, [&](CDatenReferenz* r) {
      if (!focus && r->HatFokus())
        focus = r;
    });
    m_pAuswertungDlg->FarbenAktualisieren(focus);
  }
}

// Builds a part's column: one row per listed reference for the table, and the same texts joined by
// line ends in m_inhalt for text boxes. The main box does nothing here. Unit and specific text are
// copied from the main box first, because the unit and specific parts print them.
void CDatenBoxEzakewe::EinzelTextAufbauen(int flags) {
  CDatenBoxEzakewe* main = m_pHauptBox;
  if (!main)
    return;
  m_spaltenKopf = m_name;
  m_inhalt.Empty();
  m_einheitText = main->m_einheitText;
  m_spezifikText = main->m_spezifikText;
  m_einheit.set(static_cast<const wchar_t*>(m_einheitText));
  if (m_pDatenReferenzBox)
    m_pDatenReferenzBox->Einheit() = m_einheit;
  ZeilenBeginnen();
  const std::uint64_t n = main->m_pDatenReferenzBox ? main->m_pDatenReferenzBox->Anzahl() : 0;
  m_zeilen.reserve(static_cast<std::size_t>(n) + 2);
  const CZahlFormat format(ZahlFormatText());
  std::wstring& content = m_puffer;
  content.clear();
  // After an evaluation, flag 0x40 reduces the part to a single row with its current value.
  // m_aktuell holds value, limit, position and learned mean in this order. The return skips the
  // statistics, which keep their former values.
  if (main->m_ausgewertet && (flags & 0x40)) {
    std::wstring cell;
    switch (m_subtyp) {
    case kWert: format.Anhaengen(cell, main->m_aktuell[0]); break;
    case kGrenze: format.Anhaengen(cell, main->m_aktuell[1]); break;
    case kPosition: format.Anhaengen(cell, main->m_aktuell[2]); break;
    case kLernMW: format.Anhaengen(cell, main->m_aktuell[3]); break;
    case kEinheit: cell = m_einheitText.GetString(); break;
    default: cell = m_spezifikText.GetString(); break;
    }
    ZeileAnhaengen(nullptr, cell);
    ZeilenAbschliessen();
    m_inhalt = m_zeilen.back().text;
    return;
  }
  const bool numeric = m_subtyp == kWert || m_subtyp == kGrenze || m_subtyp == kPosition || m_subtyp == kLernMW;
  content.reserve(static_cast<std::size_t>(n) * 16 + 64);
  double sum = 0, squares = 0;
  float low = 0, high = 0;
  std::size_t count = 0;
  std::wstring cell;
  Gelistete(flags, [&](CDatenReferenz* r) {
    const wchar_t* text = nullptr;
    std::size_t length = 0;
    if (numeric) {
      float v = 0;
      switch (m_subtyp) {
      case kWert: v = r->FWert(); break;
      case kGrenze: v = r->FGrenze(); break;
      case kPosition: v = r->FPosition(); break;
      default: v = r->FLernMW(); break;
      }
      cell.clear();
      format.Anhaengen(cell, v);
      ZeileAnhaengen(r, cell);
      sum += v;
      squares += static_cast<double>(v) * v;
      low = count ? std::min(low, v) : v;
      high = count ? std::max(high, v) : v;
      text = cell.data();
      length = cell.size();
    } else {
      const CString& fixed = m_subtyp == kEinheit ? m_einheitText : m_spezifikText;
      ZeileAnhaengen(r, fixed);
      text = fixed.GetString();
      length = static_cast<std::size_t>(fixed.GetLength());
    }
    ++count;
    content.append(text, length);
    if (r->HatFokus())
      content += L" <<-- ";
    content += L"\r\n";
  });
  // The statistics describe the part's own column, so in the limit part m_mittelwert is the mean
  // limit. TextBoxFuellen and MultiValueDisplayFuellen show this member. With no rows the previous
  // numbers stay.
  if (count > 0 && numeric) {
    m_mittelwert = sum / static_cast<double>(count);
    m_quadratMittel = squares / static_cast<double>(count);
    m_standardAbw = EzakeweStreuung(m_mittelwert, m_quadratMittel);
    m_minimum = low;
    m_maximum = high;
  }
  // The value part gets lines for mean and deviation, the limit part just the mean. They carry a
  // null reference, which lets the table and the plot selection tell them from measurement rows.
  if (count > 0 && (EzakeweOptionen(*this).einzelwertTextWort & 0x20) &&
      (m_subtyp == kWert || m_subtyp == kGrenze)) {
    std::wstring line = LoadDllString(IDS_MW_STANDARDABW_MW).GetString();
    line += L' ';
    format.Anhaengen(line, m_mittelwert);
    ZeileAnhaengen(nullptr, line);
    content += line;
    if (m_subtyp == kWert) {
      line = LoadDllString(IDS_MW_STANDARDABW_SA).GetString();
      line += L' ';
      format.Anhaengen(line, m_standardAbw);
      ZeileAnhaengen(nullptr, line);
      content += L"\r\n";
      content += line;
    }
  }
  ZeilenAbschliessen();
  InhaltUebernehmen();
}

// Counts the heading and the added mean and deviation lines too, so a long summary line widens the
// whole column of the table.
int CDatenBoxEzakewe::MaxTextLaenge() const {
  int longest = m_spaltenKopf.GetLength();
  for (const SZeile& line : m_zeilen)
    longest = std::max(longest, line.text.GetLength());
  return longest;
}

// Works in two passes over the same references: the first measures the column widths and the time
// span, the second writes rows and curve points. The parts build their columns before the first
// pass, as their longest text sets the width. Heading and summary rows go into m_zeilen with a
// null reference; rows of measurements carry theirs.
void CDatenBoxEzakewe::TabellenTextAufbauen(int flags) {
  if (m_pHauptBox)
    return;
  m_inhalt.Empty();
  m_spaltenKopf.Empty();
  ZeilenBeginnen();
  const std::uint64_t n = m_pDatenReferenzBox ? m_pDatenReferenzBox->Anzahl() : 0;
  if (n == 0) {
    ZeilenAbschliessen();
    return;
  }
  m_zeilen.reserve(static_cast<std::size_t>(n) + 3);
  // EzakeweOptionen returns by value; binding the result to a const reference keeps that copy
  // alive until the method ends.
  const CGtrArLuDaten::SDarstellOptionen& options = EzakeweOptionen(*this);
  // The unit column appears with the value or the limit, and the learned mean goes with the
  // position. A word of 9, for example, gives the measurement column, value and unit.
  const std::uint32_t word = options.einzelwertTextWort;
  const bool measurementColumn = (word & 8) != 0;
  // The facet columns in table order: value, limit, unit, position, learned mean.
  CDatenBoxEzakewe* columns[5] = {(word & 1) ? m_pWertKind : nullptr, (word & 2) ? m_pGrenzKind : nullptr,
                                  (word & 3) ? m_pEinheitKind : nullptr, (word & 4) ? m_pPositionKind : nullptr,
                                  (word & 4) ? m_pLernMWKind : nullptr};
  for (CDatenBoxEzakewe* child : columns)
    if (child)
      child->EinzelTextAufbauen(flags);

  std::wstring heading;
  EzakeweMesszelle(heading, LoadDllString(IDS_SPALTE_ZEIT), LoadDllString(IDS_SPALTE_SERIE));
  m_spaltenKopf = EzakeweText(heading);

  std::size_t measurementWidth = heading.size();
  std::size_t listed = 0;
  std::int64_t earliest = 0, latest = 0;
  // The width follows the pattern of EzakeweMesszelle: a time text of 16 characters counts as 18,
  // plus 3 for the separator and 8 for a serial number of that length makes 29. Two blanks of
  // spacing are added below.
  Gelistete(flags, [&](CDatenReferenz* r) {
    const CMessungReferenz* m = r->Messung();
    const std::int64_t t = m ? m->Zeitpunkt() : 0;
    if (measurementColumn && m) {
      const std::size_t width = static_cast<std::size_t>(std::max(18, m->ZeitText().GetLength())) + 3 +
                                static_cast<std::size_t>(m->Seriennummer().GetLength());
      measurementWidth = std::max(measurementWidth, width);
    }
    earliest = listed ? std::min(earliest, t) : t;
    latest = listed ? std::max(latest, t) : t;
    ++listed;
  });
  measurementWidth += 2;
  std::size_t widths[5] = {};
  std::size_t rowWidth = measurementColumn ? measurementWidth : 0;
  for (int c = 0; c < 5; ++c) {
    if (columns[c]) {
      widths[c] = static_cast<std::size_t>(columns[c]->MaxTextLaenge()) + 2;
      rowWidth += widths[c];
    }
  }
  // References may exist without one being listed. Leaving here also keeps listed - 1 below from
  // wrapping around, as listed is unsigned.
  if (listed == 0) {
    ZeilenAbschliessen();
    return;
  }

  std::wstring& content = m_puffer;
  content.clear();
  content.reserve((rowWidth + 8) * (listed + 3));
  std::wstring row;
  row.reserve(rowWidth + 8);
  if (word & 0x10) {
    if (measurementColumn)
      EzakeweAuffuellen(row, m_spaltenKopf, measurementWidth);
    for (int c = 0; c < 5; ++c)
      if (columns[c])
        EzakeweAuffuellen(row, columns[c]->m_spaltenKopf, widths[c]);
    ZeileAnhaengen(nullptr, row);
    content += row;
    content += L"\r\n";
  }
  const CZahlFormat format(ZahlFormatText());
  // After an evaluation, flag 0x40 gives one row of current values instead of the measurements.
  // The method returns before the curves are restarted, so they keep their earlier points.
  if (m_ausgewertet && (flags & 0x40)) {
    row.clear();
    if (measurementColumn)
      EzakeweAuffuellen(row, CString(L"..... "), measurementWidth);
    const float values[5] = {m_aktuell[0], m_aktuell[1], 0.0f, m_aktuell[2], 0.0f};
    for (int c = 0; c < 4; ++c) {
      if (!columns[c])
        continue;
      if (c == 2) {
        EzakeweAuffuellen(row, m_einheitText, widths[c]);
      } else {
        const std::size_t before = row.size();
        format.Anhaengen(row, values[c]);
        if (row.size() - before < widths[c])
          row.append(widths[c] - (row.size() - before), L' ');
      }
    }
    ZeileAnhaengen(nullptr, row);
    content += row;
    ZeilenAbschliessen();
    InhaltUebernehmen();
    return;
  }

  const bool timeAxis = options.zeitachse;
  const double resolution = static_cast<double>(listed - 1);
  m_pWertKurve = m_pWertKurve ? m_pWertKurve : new CSigPairsTm(listed);
  m_pGrenzKurve = m_pGrenzKurve ? m_pGrenzKurve : new CSigPairsTm(listed);
  m_pMarkKurve = m_pMarkKurve ? m_pMarkKurve : new CSigPairsTm(listed);
  // Empties the curves for the new run and gives them the listed time span, which Time2Float needs
  // before the first point is entered. m_zeitSkalierung gets the same span for the plot.
  m_pWertKurve->Neustart(earliest, latest, resolution);
  m_pGrenzKurve->Neustart(earliest, latest, resolution);
  m_pMarkKurve->Neustart(earliest, latest, resolution);
  m_zeitSkalierung.Set(CTime(static_cast<__time64_t>(earliest)), CTime(static_cast<__time64_t>(latest)), resolution);

  std::size_t index = 0;
  Gelistete(flags, [&](CDatenReferenz* r) {
    const CMessungReferenz* m = r->Messung();
    row.clear();
    if (measurementColumn) {
      const std::size_t before = row.size();
      if (m)
        EzakeweMesszelle(row, m->ZeitText(), m->Seriennummer());
      if (row.size() - before < measurementWidth)
        row.append(measurementWidth - (row.size() - before), L' ');
    }
    for (int c = 0; c < 5; ++c) {
      CDatenBoxEzakewe* child = columns[c];
      if (!child)
        continue;
      // Row index of a part stands for the same reference as here, since both lists were made with
      // the same flags. The null test is what keeps a part's mean line, which follows its last
      // measurement row, from being taken as a cell. The unit is the same in each row and comes
      // straight from this box.
      if (c == 2) {
        EzakeweAuffuellen(row, m_einheitText, widths[c]);
      } else if (index < child->m_zeilen.size() && child->m_zeilen[index].referenz) {
        EzakeweAuffuellen(row, child->m_zeilen[index].text, widths[c]);
      } else {
        EzakeweAuffuellen(row, L" ", 1, widths[c]);
      }
    }
    ZeileAnhaengen(r, row);
    content += row;
    if (r->HatFokus())
      content += L" <<-- ";
    content += L"\r\n";
    // Without the time axis x is the row number from 0, so the third row lies at 2. The base class
    // method is named below because x is already on the curve's scale.
    const float x = timeAxis && m ? m_pWertKurve->Time2Float(m->Zeitpunkt()) : static_cast<float>(index);
    m_pWertKurve->CSigPairs::NeuesPaar(x, r->FWert());
    m_pGrenzKurve->CSigPairs::NeuesPaar(x, r->FGrenze());
    // Marked measurements are entered a second time at the same place, so the plot can draw them
    // as special points over the value curve.
    if (r->IstMarkiert())
      m_pMarkKurve->CSigPairs::NeuesPaar(x, r->FWert());
    ++index;
  });
  m_pWertKurve->SetName(m_beschriftung);
  m_pGrenzKurve->SetName(m_beschriftung + L"-lim");
  m_pMarkKurve->SetName(m_beschriftung + L"-mark");
  const CMeasuringUnit xUnit(static_cast<commonUnits>(1), 0, 1, 1.0f);
  for (CSigPairsTm* curve : {m_pWertKurve, m_pGrenzKurve, m_pMarkKurve}) {
    curve->Parameter(m_aktuell[2]);
    curve->SetXUnit(xUnit);
    curve->SetYUnit(m_einheit);
  }
  // These are the main box's figures from SStatistik, which ran over the references listed with
  // flags 0, and not a new sum over the rows written here.
  if (word & 0x20) {
    std::wstring line = LoadDllString(IDS_MW_STANDARDABW_MW).GetString();
    line += L": ";
    format.Anhaengen(line, m_mittelwert);
    ZeileAnhaengen(nullptr, line);
    content += line;
    content += L"\r\n";
    line = LoadDllString(IDS_MW_STANDARDABW_SA).GetString();
    line += L": ";
    format.Anhaengen(line, m_standardAbw);
    ZeileAnhaengen(nullptr, line);
    content += line;
  }
  ZeilenAbschliessen();
  InhaltUebernehmen();
}

// The German literals are those users know from the status line.
void CDatenBoxEzakewe::InfoText(CString& out) const {
  const CDatenBoxEzakewe* main = Hauptbox();
  const int count = main->AnzahlSichtbare(false);
  CString name;
  PfadName(name);
  if (count == 0)
    out.Format(L"%s:\nkeine Daten-Eintr\u00e4ge.", static_cast<const wchar_t*>(name));
  else if (count == 1)
    out.Format(L"%s:\nein Daten-Eintrag:", static_cast<const wchar_t*>(name));
  else
    out.Format(L"%s:\n%d Daten-Eintr\u00e4ge:", static_cast<const wchar_t*>(name), count);
  int shown = 0;
  bool more = false;
  if (m_pHauptBox) {
    for (const SZeile& line : m_zeilen) {
      // At most five entries are shown: with seven, five rows and then "..." appear, while the
      // head line still names seven.
      if (shown == 5) {
        more = true;
        break;
      }
      out += L"\n" + line.text;
      ++shown;
    }
  } else {
    // A callback cannot leave the walk early, so after the fifth entry the remaining calls just
    // set the flag and return. The main box shows the combined text of value, limit and position,
    // a part its column rows.
    Gelistete(0, [&](CDatenReferenz* r) {
      if (shown == 5) {
        more = true;
        return;
      }
      out += L"\n" + r->TextWert();
      ++shown;
    });
  }
  if (more)
    out += L"\n...";
}

void CDatenBoxEzakewe::ZusatzText(CString& out) {
  out.Empty();
  if (m_pHauptBox) {
    m_pHauptBox->ZusatzText(out);
    return;
  }
  if (AnzahlSichtbare(false) == 0)
    return;
  // Computes the mean afresh, so the text is right even if references were added after the last
  // preparation.
  const_cast<CDatenBoxEzakewe*>(this)->StatistikBerechnen();
  out = CZahlFormat(ZahlFormatText()).Text(m_mittelwert);
}

int CDatenBoxEzakewe::KontextMenue(CMenu* menu) {
  if (!menu || !HatDaten(false))
    return 0;
  const int last = menu->GetMenuItemCount() - 1;
  const CString exportText = LoadDllString(IDS_DATENBOX_EXCEL_EXPORT);
  // The export entry takes the place of the last entry handed in; an empty menu gets it appended.
  // The return value is 1 for a part and 3 for a main box, the number of entries set.
  if (last >= 0)
    menu->ModifyMenu(static_cast<UINT>(last), MF_BYPOSITION | MF_STRING, 6002, exportText);
  else
    menu->AppendMenu(MF_STRING, 6002, exportText);
  if (m_pHauptBox)
    return 1;
  menu->AppendMenu(MF_STRING, 6001, LoadDllString(IDS_EZAKEWE_AUSWERTUNG));
  menu->AppendMenu(MF_STRING, 6008, LoadDllString(IDS_DATENBOX_SCHNELLANSICHT));
  return 3;
}

bool CDatenBoxEzakewe::TextBoxFuellen(CGTextBox* box, int /*flags*/) {
  if (!box)
    return false;
  box->SetTextColorIndex(m_subtyp == kGrenze ? m_grenzFarbOption : m_kurvenFarbOption);
  // Numeric boxes that accept this source get the mean as a number; others get the text of the
  // column or table.
  if (box->SupportsDataSource(0x800) && box->IsKindOf(RUNTIME_CLASS(CGTextBoxNumeric)))
    static_cast<CGTextBoxNumeric*>(box)->SetTextValue(static_cast<float>(m_mittelwert));
  else
    box->SetTextStr(m_inhalt);
  return true;
}

bool CDatenBoxEzakewe::KeysTextBoxFuellen(CGKeysTextBox* box, int /*flags*/) {
  if (!box)
    return false;
  box->ClearKeys(nullptr);
  int number = 0;
  for (const SZeile& line : m_zeilen) {
    // Heading and summary rows have no reference, so their colour is asked for with a null
    // measurement. They still advance number.
    const CMessungReferenz* m = line.referenz ? line.referenz->Messung() : nullptr;
    box->AddColorIndexKey(line.text, KurvenFarbe(m, m_kurvenFarbOption, number), line.referenz, false);
    ++number;
  }
  box->AddKeysCompleted();
  return true;
}

bool CDatenBoxEzakewe::SigCurvePlotFuellen(CGSigCurvePlot* plot, int flags, CString assignment) {
  if (!plot || !m_pWertKurve || m_pWertKurve->NPaare() == 0)
    return false;
  // Parts never get this far, as the curves exist in the main box alone. A known source is emptied
  // and filled again; flag 0x20 forbids registering a new one, and the call then returns false.
  int source = QuellIndex(assignment);
  if (source > 0) {
    plot->ResetContent(source);
  } else {
    if (flags & 0x20)
      return false;
    source = plot->RegisterSource();
    if (source <= 0)
      return false;
    QuellIndexSetzen(assignment, source);
  }
  // Set in both cases, because the plot may still hold a time scale from an earlier fill. The
  // neutral one matches curves whose x is a row number.
  if (EzakeweOptionen(*this).zeitachse) {
    plot->SetXZeitskala(m_zeitSkalierung);
  } else {
    CTimeFloatScaling neutral;
    neutral.SetScale(0.0);
    plot->SetXZeitskala(neutral);
  }
  plot->EnterCurve(m_pWertKurve, source);
  plot->EnterSpecialPoints(m_pMarkKurve, source);
  plot->SetPlotTitle(m_beschriftung, false);
  // Bit 4 asks for the limits and bit 0x40 suppresses them: flags 0x04 draw the limit curve, 0x44
  // do not.
  if (m_pGrenzKurve && m_pGrenzKurve->NPaare() > 0 && (flags & 0x44) == 4)
    plot->EnterCurve(m_pGrenzKurve, source);
  return true;
}

bool CDatenBoxEzakewe::MultiValueDisplayFuellen(CGMultiValueDisplay* display, int flags,
                                                const CString& assignment) {
  if (!display)
    return false;
  int source = QuellIndex(assignment);
  // The label is made just when the source is registered, so later changes to the label options do
  // not reach an existing source. A word of 5 joins mode, instrument and parameter with blanks; if
  // nothing is selected the caption steps in.
  if (source <= 0) {
    const std::uint32_t word = EzakeweOptionen(*this).beschriftungsWort;
    CString label;
    auto add = [&label](const CString& part) {
      if (!label.IsEmpty())
        label += L" ";
      label += part;
    };
    if (word & 1)
      add(m_schluessel.Mode());
    if (word & 2)
      add(m_schluessel.Location() + L", " + m_schluessel.Channel());
    if (word & 4)
      add(m_schluessel.Parameter().IsEmpty() ? m_schluessel.Instrument()
                                             : m_schluessel.Instrument() + L" " + m_schluessel.Parameter());
    if (word & 8)
      add(m_schluessel.Sensor());
    if (label.IsEmpty())
      label = m_beschriftung;
    source = display->RegisterSource(label);
    if (source <= 0)
      return false;
    QuellIndexSetzen(assignment, source);
  }
  display->SetValue(source, static_cast<float>(m_mittelwert));
  display->SetColour(source, static_cast<unsigned>(m_kurvenFarbOption));
  display->SetColour2(source, static_cast<unsigned>(m_grenzFarbOption));
  display->SetColour3(source, static_cast<unsigned>(m_artWerte[2]));
  if ((flags & 0x44) == 4)
    display->GrenzenZeigenGlobal(true);
  const CSigPairsTm* curve = Hauptbox()->m_pWertKurve;
  // The number of points in the main box's curve picks the second value: from 6 on a box plot,
  // from 2 to 5 the deviation, at 1 the limit, at 0 none. With a single reference the mean limit
  // is that reference's own limit.
  const std::size_t n = curve ? curve->NPaare() : 0;
  if (n >= 6)
    display->SetBoxplot(source, static_cast<float>(m_standardAbw), m_minimum, m_maximum);
  else if (n >= 2)
    display->Set2ndValue(source, static_cast<float>(m_standardAbw), CGMultiValueDisplay::kDeviation);
  else if (n == 1)
    display->Set2ndValue(source, Hauptbox()->m_mittelGrenze, CGMultiValueDisplay::kLimit);
  else
    display->Set2ndValue(source, 0.0f, CGMultiValueDisplay::kSecondNone);
  if (!m_pHauptBox && m_hatFokus)
    display->Set3rdValue(source, m_fokusWert, CGMultiValueDisplay::kThirdMarker);
  else
    display->Set3rdValue(source, 0.0f, 0);
  return true;
}

bool CDatenBoxEzakewe::Auswerten(CAuswertungsParameter* parameters, int flags, const CPalvornMFC& pattern) {
  // A part merely copies the outcome, so the main box has to be evaluated before its parts.
  if (m_pHauptBox) {
    m_ausgewertet = m_pHauptBox->m_ausgewertet;
    std::copy(std::begin(m_pHauptBox->m_aktuell), std::end(m_pHauptBox->m_aktuell), m_aktuell);
    return true;
  }
  if (!m_datenAufbereitet)
    return true;
  if (!CDatenBox::Auswerten(parameters, flags, pattern))
    return false;
  // Single values take the linear-combination set; other kinds of
  // parameters leave the box as it is.
  const auto* set = dynamic_cast<const CAuswLinearkombiParametersatz*>(parameters);
  if (!set)
    return true;
  const CAuswLinearkombiParametersatz& c = *set;
  // With a constant of 1, a mean weight of 2, the other weights 0 and a mean of 3 the result is 7.
  // It replaces the current value, while limit, position and learned mean stay. The text builders
  // show it when called with flag 0x40, and the next full preparation overwrites m_aktuell with
  // measured values.
  m_aktuell[0] = c.Konstante() + c.GewichtMittelwert() * static_cast<float>(m_mittelwert) +
                 c.GewichtStandardabweichung() * static_cast<float>(m_standardAbw) +
                 c.GewichtMinimum() * m_minimum + c.GewichtMaximum() * m_maximum;
  m_ausgewertet = true;
  return true;
}

long CDatenBoxEzakewe::OnMessageFromGraphMod(unsigned long sourceIndex, void* data, const wchar_t* command,
                                             CGraphMod* module) {
  if (!command)
    return 0;
  // A selection takes three messages. The begin message clears the marks and stores the rectangle,
  // once, for source 0. The middle one reaches the boxes by source index, and each marks its own
  // measurements. The end message, again for source 0, refreshes the list. data must point to four
  // doubles at the start.
  if (std::wcscmp(command, L"BeginnKurvenPlotSelektion") == 0) {
    if (sourceIndex == 0) {
      if (m_pModul)
        m_pModul->ListeAlleMarkenLoeschen();
      if (data)
        std::copy_n(static_cast<const double*>(data), 4, g_ezakeweSelektion);
    }
  } else if (std::wcscmp(command, L"KurvenPlotSelektion") == 0) {
    if (!module || !m_pGraphModWurzel || !m_pWertKurve || m_pWertKurve->NPaare() == 0)
      return 0;
    // The plot's position code serves as the assignment key. The box reacts only if the source it
    // registered under that key is the one addressed, since one plot can hold sources of several
    // boxes.
    const CString code = m_pGraphModWurzel->SubModules().ModulePositionCode(module);
    if (QuellIndex(code) != static_cast<int>(sourceIndex))
      return 0;
    // Entries 0 and 1 are the x corners, 2 and 3 the y corners. Ordering them lets a rectangle be
    // drawn in any direction.
    const double x1 = std::min(g_ezakeweSelektion[0], g_ezakeweSelektion[1]);
    const double x2 = std::max(g_ezakeweSelektion[0], g_ezakeweSelektion[1]);
    const double y1 = std::min(g_ezakeweSelektion[2], g_ezakeweSelektion[3]);
    const double y2 = std::max(g_ezakeweSelektion[2], g_ezakeweSelektion[3]);
    // The pairs follow the table's rows with a reference, in order.
    std::size_t pair = 0;
    const std::size_t pairs = m_pWertKurve->NPaare();
    // Walks rows and curve points side by side. Heading and summary rows have no point, so they
    // are skipped without advancing pair; a row with a reference advances it whether or not it was
    // hit. Points on the border count as inside.
    for (const SZeile& line : m_zeilen) {
      if (!line.referenz)
        continue;
      if (pair >= pairs)
        break;
      const double x = m_pWertKurve->Punkt(pair);
      const double y = m_pWertKurve->Wert(pair);
      if (x >= x1 && x <= x2 && y >= y1 && y <= y2 && line.referenz->Messung())
        line.referenz->Messung()->Markieren(true);
      ++pair;
    }
  } else if (std::wcscmp(command, L"EndeKurvenPlotSelektion") == 0) {
    if (sourceIndex == 0 && m_pModul) {
      m_pModul->ZeigeListenSeite(false);
      m_pModul->ListeNeuDarstellen(true);
    }
  }
  return 0;
}
