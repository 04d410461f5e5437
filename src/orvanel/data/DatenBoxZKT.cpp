/*
 * Loads the curves of one key for the listed measurements from their archives and keeps them ready
 * for plots, scopes and array views. DatenAufbereiten decides between a mere recolouring, a load
 * of curves and a load of spectrograms; DatenBeschaffen then reads one measurement, and
 * KurvenAufbereiten sorts what it delivers into curve and polygon lists, from which
 * KurvenArraysBilden makes the arrays. The objects in the lists carry their CDatenReferenz as
 * external data, and by this pointer curve, limit, reference curve and measurement find each other
 * again. The filling methods only show what the last preparation left, so that preparation has to
 * come before them. The name of the archive held open is shared by all boxes of this class.
 */
#include "orvanel/data/DatenBoxZKT.h"

#include <belqora/array/GArrayVisualizer.h>
#include <belqora/ndplot/GSigNDPlot.h>
#include <belqora/scope/GnScope.h>
#include <undrava/SigCurveAssistent.h>
#include <varnholt/format/CurveStore.h>
#include <varnholt/format/EndSpectra.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/TrackStores.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <zandrel/curves/KurvenLernWerkzeug.h>
#include <zandrel/curves/ResampleTool4SigCurve.h>
#include <zandrel/plot/SigCurvePlot.h>

#include <algorithm>
#include <cwchar>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArLuListe.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/archive/GtrArchivLumetraPSheet.h"
#include "orvanel/data/DatenExtrakionsAssistent.h"
#include "orvanel/data/GleicherText.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/data/Vorholen.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "orvanel/layouts/GtrArLuLayouts.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CDatenBoxZKT, CDatenBox)

namespace {

// These bits are added to the state 0, 1 or 2 in an object's view value, so one number tells both
// kind and state. The limit of a focused measurement gets 2 + 128 = 130: masking with 0x7F gives
// back the state 2, and testing for 128 tells that it is a limit. A further state has to stay
// below 128.
constexpr int kGrenzBit = 128;
constexpr int kReferenzBit = 256;
// Track curves of fewer samples are shown as polygons.
constexpr std::size_t kPolygonBis = 10000;

// The archive DatenBeschaffen keeps open; GUI thread only. Its count grows
// with every change, so that a box tells the path it fetched last is still
// the one held open without comparing the texts.
struct CGemerktesArchiv {
  // Empty while no archive counts as held open; DatenBeschaffen then never takes its short cut.
  CString pfad;
  std::uint64_t stand = 0;
};
CGemerktesArchiv& Gemerkt() {
  static CGemerktesArchiv archive;
  return archive;
}
const CString& ArchivPfad() { return Gemerkt().pfad; }
// Only the name is forgotten; closing the reader is the caller's part. The count grows even if the
// name was empty already, so each box that remembered an earlier count has to ask for its archive
// name again.
void ArchivPfadLeeren() {
  Gemerkt().pfad.Empty();
  ++Gemerkt().stand;
}
void ArchivPfadSetzen(const CString& path) {
  Gemerkt().pfad = path;
  ++Gemerkt().stand;
}

// The reader's archive is closed again when the reading is left by an exception.
class CArchivSchliesser {
public:
  // The reader may be null; the destructor then has nothing to do.
  explicit CArchivSchliesser(CGtrExtraktor* reader) : m_reader(reader) {}
  // Runs on early returns as well as on exceptions, unless Fertig came before. Name and archive
  // are given up together, since a name left behind would claim an archive that is no longer open.
  ~CArchivSchliesser() {
    if (m_reader) {
      m_reader->ArchivSchliessen();
      ArchivPfadLeeren();
    }
  }
  void Fertig() { m_reader = nullptr; }
  CArchivSchliesser(const CArchivSchliesser&) = delete;
  CArchivSchliesser& operator=(const CArchivSchliesser&) = delete;

private:
  CGtrExtraktor* m_reader;
};

// The lines of a reference's measurement the preparation reads.
void MessungVorabrufen(const CDatenReferenz* reference) {
  // Steps through the object in 64-byte strides: one of 200 bytes is asked for at offsets 0, 64,
  // 128 and 192. The reference itself is read at once to get at the pointer, so it should have
  // been asked for earlier, and it must not be null.
  if (const CMessungReferenz* m = reference->Messung()) {
    const char* p = reinterpret_cast<const char*>(m);
    for (std::size_t line = 0; line < sizeof(CMessungReferenz); line += 64)
      Vorholen(p + line);
  }
}

// The lines of a curve object, asked for a few slots ahead of a loop over
// the listed curves or the arrays' slots (their objects lie apart).
void KurveVorabrufen(const CSigCurveExt* curve) {
  if (curve) {
    const char* p = reinterpret_cast<const char*>(curve);
    for (std::size_t line = 0; line < sizeof(CSigCurveExt); line += 64)
      Vorholen(p + line);
  }
}

// The external data is untyped and the cast unchecked: whoever puts a signal into the lists or
// arrays of this box must store a CDatenReferenz there or null. Null signals and signals without a
// reference give null.
CMessungReferenz* MessungVon(const CSignal* signal) {
  const auto* reference = static_cast<const CDatenReferenz*>(signal ? signal->ExtData() : nullptr);
  return reference ? reference->Messung() : nullptr;
}

// Puts a blank only between two parts that both have text: "A", "" and "B" become "A B", with no
// blank at either end.
void AppendTeil(CString& text, const CString& part) {
  if (part.IsEmpty())
    return;
  if (!text.IsEmpty())
    text += L" ";
  text += part;
}

}  // namespace

// The result refers to the shared name itself, not to a snapshot: it changes with the next archive
// opened or closed by any box of this class. Copy it if it has to last.
const CString& CDatenBoxZKT::GemerktesArchiv() { return ArchivPfad(); }

CDatenBoxZKT::CDatenBoxZKT() {
  // The child index of the parent recognises a curve box by type 4 together with this runtime
  // class, so both have to stay in step.
  m_typ = 4;
  m_referenzArt = 3;
  KurvenListenAnmelden();
}

CDatenBoxZKT::~CDatenBoxZKT() {
  // The body runs before the members are destroyed, so the curve lists are still there while the
  // arrays that borrow their samples go.
  delete m_pMessarray;
  delete m_pGrenzarray;
  delete m_pSpektrogrammAuswertung;
}

void CDatenBoxZKT::KurvenListenAnmelden() {
  // The lists and single curves are members, whose addresses stay the same, but the three arrays
  // are entered with their present pointer values. After an array has been created this must run
  // again, or the registration keeps the old pointer, null at first.
  m_kurvenListen.Neustart();
  m_kurvenListen.m_pMesskurven = &m_messkurven;
  m_kurvenListen.m_pGrenzkurven = &m_grenzkurven;
  m_kurvenListen.m_pLernkurven = &m_referenzkurven;
  m_kurvenListen.m_pMittelwertkurve = &m_mittelwertkurve;
  m_kurvenListen.m_pStreuungskurve = &m_streuungskurve;
  m_kurvenListen.m_pMinimumkurve = &m_minimumkurve;
  m_kurvenListen.m_pMaximumkurve = &m_maximumkurve;
  m_kurvenListen.m_pAuswertekurve = &m_auswertekurve;
  m_kurvenListen.m_pMesspolygone = &m_messpolygone;
  m_kurvenListen.m_pGrenzpolygone = &m_grenzpolygone;
  m_kurvenListen.m_pHilfspolygone = &m_referenzpolygone;
  m_kurvenListen.m_pAuswertepolygon = &m_auswertepolygon;
  m_kurvenListen.m_pMittelwertpolygon = &m_mittelwertpolygon;
  m_kurvenListen.m_pMessarray = m_pMessarray;
  m_kurvenListen.m_pGrenzarray = m_pGrenzarray;
  m_kurvenListen.m_pAuswertearray = m_pSpektrogrammAuswertung;
}

CGtrArLuDaten* CDatenBoxZKT::DatenSeite() const { return m_pModul ? m_pModul->DatenSeite() : nullptr; }

void CDatenBoxZKT::SubtypSetzen(int subtype) {
  m_subtyp = subtype;
  // The kind of reference follows the subtype: 7 gives 5, 8 gives 4 and 9 gives 6. Any other
  // subtype leaves the value as it was.
  if (subtype == 7)
    m_referenzUnterart = 5;
  else if (subtype == 8)
    m_referenzUnterart = 4;
  else if (subtype == 9)
    m_referenzUnterart = 6;
  // A subtype other than 0 resets the display options to 12, so options set by hand have to be set
  // after this call.
  if (subtype != 0)
    m_darstellOptionen = 12;
}

int CDatenBoxZKT::SchluesselText(CString& text, int mode, bool recursive) {
  CDatenBox::SchluesselText(text, mode, recursive);
  CString appended;
  // Mode "Run up", channel "VS" and location "In" append "_Run_up_VS_In". An empty part leaves two
  // underscores side by side, so the positions of the first three parts stay recognisable; the
  // parameter is appended only when it has text. Blanks are replaced in this appended piece alone,
  // not in the text of the base class.
  appended.Format(L"_%s_%s_%s", m_schluessel.Mode(), m_schluessel.Channel(), m_schluessel.Location());
  if (!m_schluessel.Parameter().IsEmpty()) {
    appended += L"_";
    appended += m_schluessel.Parameter();
  }
  appended.Replace(L' ', L'_');
  text += appended;
  // The limit applies to the whole text, so with a long beginning from the base class it is the
  // key parts at the end that are lost, and two keys may then give the same text.
  if (text.GetLength() > 200)
    text = text.Left(200);
  return text.GetLength();
}

void CDatenBoxZKT::Name(CString& out) const {
  CString name;
  // The instrument leads the name; only without one does the subtype of the container supply a
  // general word. The other key parts follow in a fixed order, empty ones left out. If neither
  // gives any text, the base class names the box.
  if (!m_schluessel.Instrument().IsEmpty()) {
    name = m_schluessel.Instrument();
  } else {
    UINT id = 0;
    switch (ContainerSubtyp()) {
      case 20: id = IDS_ZKT_SPEKTREN; break;
      case 21: id = IDS_ZKT_TRACKS; break;
      case 22: id = IDS_ZKT_SPEKTROGRAMME; break;
      case 23: id = IDS_ZKT_SCHALTKRAFT; break;
      case 24: id = IDS_ZKT_EXTRAKTIONEN; break;
      default: break;
    }
    if (id)
      name = LoadDllString(id);
  }
  for (const CString* part : {&m_schluessel.Mode(), &m_schluessel.Location(), &m_schluessel.Parameter(),
                              &m_schluessel.Channel(), &m_schluessel.Sensor()})
    AppendTeil(name, *part);
  if (name.GetLength() > 199)
    name = name.Left(199);
  if (name.IsEmpty())
    CDatenBox::Name(out);
  else
    out = name;
}

CString CDatenBoxZKT::PlotTitel() const {
  const CGtrArLuDaten* page = DatenSeite();
  // Bit 1024 of the legend word chooses titles made from curve name or key instead of the path in
  // the tree. Without a data page the path is used.
  const bool kurvenName = page && (page->LegendenWort() & 1024) != 0;
  CString title;
  if (m_subtyp == 7) {
    const CDatenBox* box = this;
    // Boxes of these two names below another curve box are titled with the parent's path. This
    // matters only for the path form: a curve name remembered by the last load takes precedence
    // when bit 1024 is set.
    if ((m_name == L"SpecReport" || m_name == L"SpecProtocol") && m_pEltern && m_pEltern->Typ() == 4)
      box = m_pEltern;
    if (!kurvenName || m_titelKurvenName.IsEmpty())
      box->PfadName(title);
    else
      title = m_titelKurvenName;
    return title;
  }
  if (m_subtyp == 8 && kurvenName) {
    title.Format(L"%s / %s / %s", m_schluessel.Mode(), m_schluessel.Channel(), m_schluessel.Location());
    if (!m_schluessel.Parameter().IsEmpty()) {
      title += L" / ";
      title += m_schluessel.Parameter();
    }
    return title;
  }
  PfadName(title);
  return title;
}

CString CDatenBoxZKT::LegendenBeschriftung(const CMessungReferenz* measurement, const CSignal* curve) const {
  CString text;
  LegendeBilden(text, measurement, curve);
  return text;
}

// Into the caller's text, whose room a load of many measurements reuses.
void CDatenBoxZKT::LegendeBilden(CString& text, const CMessungReferenz* measurement, const CSignal* curve) const {
  const CGtrArLuDaten* page = DatenSeite();
  // Each bit adds one part: 1 channel or curve name, 32 box name, 2 serial number, 4 time, 8 type,
  // 16 bench. Without a page the word is 3 = 1 + 2, so channel and serial number appear. The order
  // of the parts is that of the code, not of the bits, and each part brings its own trailing
  // blank.
  const std::uint32_t word = page ? page->LegendenWort() : 3;
  text.Empty();
  if (word & 1) {
    // The channel of the key is used for ordinary measurements; otherwise the curve's own name
    // stands in, and with no curve either this part is left out.
    if (measurement && !measurement->IstVostrelMessung()) {
      text += m_schluessel.Channel();
      text += L" ";
    } else if (curve) {
      text += curve->Name();
      text += L" ";
    }
  }
  if (word & 32) {
    text += m_name;
    text += L" ";
  }
  if (measurement) {
    if (word & 2) {
      text += measurement->Seriennummer();
      text += L" ";
    }
    if (word & 4) {
      text += measurement->ZeitText();
      text += L" ";
    }
    if (word & 8) {
      text += measurement->TypName();
      text += L" ";
    }
    if (word & 16) {
      text += measurement->PrfstdName();
      text += L" ";
    }
  }
}

// ---- Reading ---------------------------------------------------------------

bool CDatenBoxZKT::DatenBeschaffen(CGtrExtraktor* reader, CDatenReferenz* reference, CSigCurveExt** curve,
                                   CSigCurveExt** limit, CSigCurveExt** referenceCurve, CSigPairs** polygon,
                                   CSigPairs** limitPolygon, CSigPairs** referencePolygon) {
  // Every output is optional and is set to null before anything can fail, so the caller may test
  // the pointers without initialising them. What is delivered later belongs to the store inside
  // the reader and holds only until the next measurement is read.
  for (CSigCurveExt** out : {curve, limit, referenceCurve})
    if (out)
      *out = nullptr;
  for (CSigPairs** out : {polygon, limitPolygon, referencePolygon})
    if (out)
      *out = nullptr;
  // Without a reader the call succeeds with all outputs null, and the remembered archive name is
  // dropped.
  if (!reader) {
    ArchivPfadLeeren();
    return true;
  }
  CChunkStore* container = nullptr;
  if (m_subtyp == 7)
    container = reader->CurveChunk();
  else if (m_subtyp == 8)
    container = reader->TracksChunk();
  else {
    AfxMessageBox(L"Unbekannter Subtyp in CDatenBoxZKT::DatenBeschaffen()!", 0);
    return false;
  }
  if (!container || !reference)
    return false;
  // The store for this key must be found and told to read its curves before the chunk is
  // extracted, because the extraction fills the stores of the container in passing.
  CCurveStore* store = container->LiefereKurveZu(m_schluessel);
  if (!store)
    return false;
  store->SollKurvenAuslesen(true);

  CString& archive = m_archivPuffer;
  const CMessungReferenz* measurement = reference->Messung();
  // Consecutive measurements of one archive: the name fetched for the last
  // one still names the archive the reader holds open.
  const bool same = measurement && measurement->ArchivId() >= 0 && measurement->ArchivId() == m_archivId &&
                    measurement->DieSammlung() == m_archivSammlung && reader == m_archivLeser &&
                    m_archivStand == Gemerkt().stand && !ArchivPfad().IsEmpty() && reader->IstOffen();
  // The box forgets its own archive first, so if naming or opening fails below, the next call
  // cannot take the short cut with old values. A run of measurements with the same archive id,
  // collection and reader comes here once and skips the look-up of the name from then on.
  if (!same) {
    m_archivId = -1;
    m_archivSammlung = nullptr;
    m_archivLeser = nullptr;
    if (!m_pModul || !m_pModul->ArchivNamenNennen(measurement, archive))
      return false;
    // Another archive id can still lead to the same path; the open archive is then kept. Otherwise
    // the name is emptied before the new archive is opened, so that a failed opening leaves no
    // name behind.
    if (!GleicherText(archive, ArchivPfad()) || !reader->IstOffen()) {
      reader->ArchivSchliessen();
      ArchivPfadLeeren();
      if (!reader->ArchivOeffnen(archive))
        return false;
      ArchivPfadSetzen(archive);
    }
    m_archivId = measurement->ArchivId();
    m_archivSammlung = measurement->DieSammlung();
    m_archivLeser = reader;
    // Taken last, because setting the name raises the count. A value fetched before that would
    // never match, and each measurement would look up its archive name anew.
    m_archivStand = Gemerkt().stand;
  }
  // The guard covers the extraction alone. After a successful read the archive stays open on
  // purpose for the next measurement; a failed read or an exception closes it, and the next call
  // has to open it again.
  CArchivSchliesser schliesser(reader);
  if (!reader->DatenChunkExtrahieren(container, reference->StartImFile())) {
    return false;  // the archive is closed by the guard
  }
  schliesser.Fertig();

  // The chunk may have been read although it held no curve for this key. The measurement is then
  // passed over, but the archive stays open.
  if (!store->KurvenWirklichVorhanden())
    return false;
  const std::uint32_t mask = store->ContentMask();
  if (m_subtyp == 7) {
    if (curve)
      *curve = store->Kurve();
    // For spectra the limit flag is raised only when the caller asked for the limit; for tracks
    // below it is raised as soon as the store has one. The flag decides later whether limits are
    // drawn at all.
    if ((mask & CCurveStore::kGrenze) && limit) {
      *limit = store->Grenze();
      m_grenzenVorhanden = true;
    }
    if ((mask & CCurveStore::kRefSpektrum) && referenceCurve) {
      *referenceCurve = store->RefSpektrum();
      m_referenzenVorhanden = true;
    }
    auto* spectrum = dynamic_cast<CGtrMCCStore*>(store);
    CGtrArLuDaten* page = DatenSeite();
    // The parameters that come along with the curve are handed to the data page only while it has
    // none for this measurement, so a repeated load does not read them in again.
    if (spectrum && spectrum->HatChannelInfo() && page && !page->MessungHatRotorInfo(this, reference->Messung()))
      page->KurvenParameterEinlesen(spectrum, this, reference->Messung());
    return true;
  }
  if (curve)
    *curve = store->Kurve();
  if (polygon)
    *polygon = store->DieDaten();
  // A track's limit is taken as a polygon if there is one and as a curve otherwise, so at most one
  // of the two outputs is set. Curve and polygon of the track itself may both be delivered; the
  // caller then prefers a valid polygon.
  if (mask & CCurveStore::kGrenzPolygon) {
    if (limitPolygon)
      *limitPolygon = store->GrenzPolygon();
    m_grenzenVorhanden = true;
  } else if (mask & CCurveStore::kGrenze) {
    if (limit)
      *limit = store->Grenze();
    m_grenzenVorhanden = true;
  }
  if (mask & CCurveStore::kRefPolygon) {
    if (referencePolygon)
      *referencePolygon = store->RefPolygon();
    m_referenzenVorhanden = true;
  }
  CGtrArLuDaten* page = DatenSeite();
  auto* track = dynamic_cast<CGtrVMCStore*>(store);
  if (track && page && !page->MessungHatOrdnungsgeber(this, reference->Messung()))
    page->TrackParameterEinlesen(track, this, reference->Messung());
  return true;
}

CSigCurveArray* CDatenBoxZKT::NeuesArray(CSigCurveArray*& array) {
  // The parameter is a reference to the member pointer, so the new array already stands in the
  // member when the registration reads it. An existing array is returned with its contents.
  if (!array) {
    array = new CSigCurveArray(0);
    KurvenListenAnmelden();
  }
  return array;
}

void CDatenBoxZKT::ArrayNamenSetzen(CSigCurveArray& array, const CMessungReferenz* measurement) const {
  const CGtrArLuDaten* page = DatenSeite();
  const std::uint32_t word = page ? page->LegendenWort() : 3;
  CString name;
  // The bits are those of the curve legend, except that bit 1 puts in the plot title, since the
  // array stands for the whole plot and not for one curve.
  if (word & 1)
    name += PlotTitel() + L" ";
  if (word & 32)
    name += m_name + L" ";
  if (measurement) {
    if (word & 2)
      name += measurement->Seriennummer() + L" ";
    if (word & 4)
      name += measurement->ZeitText() + L" ";
    if (word & 8)
      name += measurement->TypName() + L" ";
    if (word & 16)
      name += measurement->PrfstdName() + L" ";
  }
  array.Name() = name;
}

bool CDatenBoxZKT::SpektrogrammBeschaffen(CGtrExtraktor* reader, CDatenReferenz* reference, CSigCurveArray* target) {
  // With a target only the curves go there, for the further spectrograms. Without one, the box's
  // own arrays are filled, including limits, name and limit flag. In both cases the result tells
  // whether any curve arrived.
  if (!reader || !reference || !m_pModul)
    return false;
  CString archive;
  if (!m_pModul->ArchivNamenNennen(reference->Messung(), archive))
    return false;
  // Spectrograms are large and rare: the archive is opened for each.
  reader->ArchivSchliessen();
  ArchivPfadLeeren();
  if (!reader->ArchivOeffnen(archive))
    return false;
  CGtrValMonStore* tracks = reader->TracksChunk();
  CGtrVMSStore* store = tracks ? tracks->LiefereVmsZu(m_schluessel.Mode(), m_schluessel.Channel(),
                                                      m_schluessel.Location(), m_schluessel.Instrument(),
                                                      m_schluessel.Parameter(), m_schluessel.Sensor())
                               : nullptr;
  bool read = false;
  {
    // Fertig is never called here: the end of the block closes the archive after a good read as
    // well as after a failed one. The curves are taken from the store afterwards, which no longer
    // needs the file.
    CArchivSchliesser schliesser(reader);
    if (store) {
      store->SollKurvenAuslesen(true);
      read = reader->DatenChunkExtrahieren(tracks, reference->StartImFile());
    }
  }
  if (!read)
    return false;
  // Set for further spectrograms too, so a caller that loads several has to put the reference of
  // the focus measurement back at the end.
  m_pAktuelleReferenz = reference;
  if (target) {
    target->Copy(*store->Kurven(), true);
    target->SetExtData(reference);
    return target->ALen() > 0;
  }
  NeuesArray(m_pMessarray)->Copy(*store->Kurven(), true);
  m_pMessarray->SetExtData(reference);
  KurvenListenAnmelden();
  ArrayNamenSetzen(*m_pMessarray, reference->Messung());
  if (store->Grenzen()->ALen() > 0) {
    NeuesArray(m_pGrenzarray)->Copy(*store->Grenzen(), true);
    m_pGrenzarray->SetExtData(reference);
    if (m_pGrenzarray->Kurve(0))
      m_pGrenzarray->Kurve(0)->SetColor(m_grenzFarbOption);
    ArrayNamenSetzen(*m_pGrenzarray, reference->Messung());
    m_grenzenVorhanden = true;
  }
  return m_pMessarray->ALen() > 0;
}

// ---- Preparing ---------------------------------------------------------------

int CDatenBoxZKT::Zustand(const CMessungReferenz* measurement) const {
  // 0 is normal, 1 marked, 2 focused. The mark is asked for first: a measurement both marked and
  // focused counts as 1 and is drawn as marked.
  if (!measurement)
    return 0;
  if (measurement->IstMarkiert())
    return 1;
  return measurement->HatFokus() ? 2 : 0;
}

bool CDatenBoxZKT::Zeigen(const CMessungReferenz* measurement, int flags, bool& skipped) const {
  // Bit 1 lets only marked measurements through, bit 2 only unmarked ones; with both set nothing
  // passes. A missing measurement counts as unmarked. The skipped flag is only ever set here,
  // never cleared, so the caller starts it at false and learns whether the filter held back
  // anything in the whole loop.
  const bool marked = measurement && measurement->IstMarkiert();
  if (((flags & 1) && !marked) || ((flags & 2) && marked)) {
    skipped = true;
    return false;
  }
  return true;
}

int CDatenBoxZKT::DatenAufbereiten(CGtrExtraktor* reader, int flags) {
  // The result is the number of measurements prepared, 0 when there was nothing and -1 when
  // nothing was loaded but the filter held something back. A mere container, subtype 0, reports 1
  // without doing anything.
  if (m_subtyp == 0)
    return 1;
  if (!m_pDatenReferenzBox || m_pDatenReferenzBox->IsEmpty())
    return 0;
  const CGtrArLuDaten* page = DatenSeite();
  m_alleSpektrogramme = page && page->AlleMessungenLaden();
  // Bit 32 asks for new colours and order only. That works without touching an archive, but needs
  // an earlier load; spectrograms always go through the full load.
  if ((flags & 32) && m_datenAufbereitet && m_subtyp != 9)
    return DarstellungErneuern(flags);
  // Bit 64 shows the evaluated spectrogram in place of the measured one. The limit array is
  // emptied, since its curves belong to the measured data.
  if ((flags & 64) && m_ausgewertet && m_subtyp == 9 && m_pSpektrogrammAuswertung) {
    NeuesArray(m_pMessarray)->Copy(*m_pSpektrogrammAuswertung, true);
    if (m_pGrenzarray)
      m_pGrenzarray->Copy(CSigCurveArray(0), true);
    return 1;
  }
  CDatenBox::DatenAufbereiten(reader, flags);
  // Kept for the moment a curve is marked by clicking in a plot, when it is recoloured directly.
  if (m_pModul && m_pModul->LayoutSeite())
    m_artWerte[0] = m_pModul->LayoutSeite()->FarbeMarkiert();

  // Bit 16 adds to what is there: the lists stay filled and KurvenAufbereiten reads only
  // measurements without an object. In a full load the curves go to the lists' stock, from where
  // the new ones are served.
  if (!(flags & 16)) {
    m_messkurven.AllesInDenVorrat();
    m_grenzkurven.AllesInDenVorrat();
    m_referenzkurven.AllesInDenVorrat();
    m_messpolygone.AllesInDenVorrat();
    m_grenzpolygone.AllesInDenVorrat();
    m_referenzpolygone.AllesInDenVorrat();
  }
  m_pAktuelleReferenz = nullptr;
  m_titelKurvenName.Empty();
  m_grenzenVorhanden = false;
  m_referenzenVorhanden = false;
  m_groessterX = 0.0f;
  // Makes the first measurement of this load name and open its archive anew, whatever another box
  // left behind.
  ArchivPfadLeeren();
  m_xFaktor = page && page->SpektrenAufBezugswelle() ? m_kanalVerhaeltnis : 1.0f;

  // The arrays lend the samples of the listed curves: they go empty until
  // the load has built them anew.
  for (CSigCurveArray* array : {m_pMessarray, m_pGrenzarray})
    if (array && m_subtyp != 9)
      array->Expandieren(0);
  if (m_subtyp == 9)
    return SpektrogrammeAufbereiten(reader);
  if (m_subtyp == 7 || m_subtyp == 8 || m_subtyp == 10)
    return KurvenAufbereiten(reader, flags);
  return 0;
}

int CDatenBoxZKT::KurvenAufbereiten(CGtrExtraktor* reader, int flags) {
  CArchivSchliesser schliesser(reader);
  int n = 0;
  bool skipped = false;
  // The visible references are gathered first: between two of them the
  // reading of a curve has pushed them out of the caches, and gathered in
  // one loop their look-ups overlap. Each next one is asked for ahead.
  m_sichtbare.clear();
  // The call moves the index on to the next visible reference and makes it negative after the last
  // one; the loop has no other step.
  for (int i = m_pDatenReferenzBox->ErsterSichtbarerIndex(); i >= 0;)
    m_sichtbare.push_back(m_pDatenReferenzBox->NächsteSichtbareReferenz(i));
  for (std::size_t k = 0; k < m_sichtbare.size(); ++k) {
    CDatenReferenz* reference = m_sichtbare[k];
    CMessungReferenz* measurement = reference->Messung();
    // The reference after next is asked for, the next one's measurement
    // through the reference asked for in the round before.
    if (k + 2 < m_sichtbare.size())
      Vorholen(m_sichtbare[k + 2]);
    if (k + 1 < m_sichtbare.size())
      MessungVorabrufen(m_sichtbare[k + 1]);
    if (!Zeigen(measurement, flags, skipped))
      continue;
    if (flags & 16) {
      CSigCurveExt* own = m_messkurven.FindeKurveZuExtData(reference);
      CSigPairs* ownPolygon = m_messpolygone.FindeObjektZuExtData(reinterpret_cast<CSigPairsList::Schluessel>(reference));
      // In an adding load a measurement that already has a curve or polygon is only recoloured. It
      // gets n + 1 because the count is raised afterwards, so its colour number is the one it
      // would get when freshly loaded.
      if (own || ownPolygon) {
        Einfaerben(reference, n + 1, false);
        ++n;
        continue;
      }
    }
    CSigCurveExt *curve, *limit, *refCurve;
    CSigPairs *polygon, *limitPolygon, *refPolygon;
    // A measurement that cannot be read takes no number, so the colours of the following ones stay
    // consecutive: with the second of three failing, the others get 1 and 2.
    if (!DatenBeschaffen(reader, reference, &curve, &limit, &refCurve, &polygon, &limitPolygon, &refPolygon))
      continue;
    ++n;
    const int state = Zustand(measurement);
    CString& legend = m_legendenPuffer;
    LegendeBilden(legend, measurement, polygon && polygon->Gueltig() ? static_cast<CSignal*>(polygon) : curve);
    // The title comes from the first measurement that delivers a curve and is not changed by later
    // ones.
    if (m_titelKurvenName.IsEmpty() && curve)
      m_titelKurvenName = curve->Name();
    const int colour = KurvenFarbe(measurement, m_kurvenFarbOption, n);
    const int limitColour = GrenzFarbe(measurement, m_grenzFarbOption, state);
    const int refColour = ReferenzFarbe(measurement, 5, state);
    const auto key = reinterpret_cast<CSigPairsList::Schluessel>(reference);
    auto stamp = [&](CSignal* object, int colourIndex, int objectState) {
      object->SetColor(colourIndex);
      object->SetViewValue(objectState);
      object->SetExtName(legend);
    };
    // The lists take the store's curves without copying their samples: the
    // store gets a recycled block back for its next read. Nothing looks at
    // the store's curves after this (the next measurement reads them anew).
    if (polygon && polygon->Gueltig()) {
      // A valid polygon comes first. A track without one is converted if it has between 1 and 9999
      // samples: 4000 samples become a polygon, 10000 stay a curve. Everything else is taken as a
      // curve. A measurement thus lands in only one of the two lists, and the look-ups elsewhere
      // ask both.
      stamp(m_messpolygone.NeuesObjekt(polygon, key), colour, state);
    } else if (m_subtyp == 8 && curve && curve->DLen() < kPolygonBis && curve->DLen() > 0) {
      CSigPairs* converted = m_messpolygone.NeuesObjekt(static_cast<std::size_t>(0));
      *converted = *static_cast<const CSigCurve*>(curve);
      // The object is created without a key and filled by the assignment; only then is the key set
      // through the list, by which the measurement finds it later.
      m_messpolygone.ExtDataSetzen(converted, key);
      stamp(converted, colour, state);
    } else if (curve) {
      CSigCurveExt* own = m_messkurven.NeueKurveTauschen(curve, reference);
      own->SetScaleFactor(m_xFaktor);
      stamp(own, colour, state);
      m_groessterX = std::max(m_groessterX, own->XMax());
    }
    // The limit goes into the polygon list if its polygon is valid, else into the curve list. Its
    // state carries the limit bit, so that clicks on it do not mark the measurement.
    if (limitPolygon && limitPolygon->Gueltig())
      stamp(m_grenzpolygone.NeuesObjekt(limitPolygon, key), limitColour, state + kGrenzBit);
    else if (limit && limit->DLen() > 0) {
      CSigCurveExt* own = m_grenzkurven.NeueKurveTauschen(limit, reference);
      own->SetScaleFactor(m_xFaktor);
      stamp(own, limitColour, state + kGrenzBit);
    }
    if (refPolygon && refPolygon->Gueltig())
      stamp(m_referenzpolygone.NeuesObjekt(refPolygon, key), refColour, state + kReferenzBit);
    if (refCurve && refCurve->DLen() > 0) {
      CSigCurveExt* own = m_referenzkurven.NeueKurveTauschen(refCurve, reference);
      own->SetScaleFactor(m_xFaktor);
      stamp(own, refColour, state + kReferenzBit);
    }
  }
  // On the regular way the guard is released and the archive closed here, before the arrays are
  // built from the lists, which no longer needs the file.
  schliesser.Fertig();
  if (reader)
    reader->ArchivSchliessen();
  ArchivPfadLeeren();
  if (n > 0)
    KurvenArraysBilden();
  return n > 0 ? n : (skipped ? -1 : 0);
}

int CDatenBoxZKT::SpektrogrammeAufbereiten(CGtrExtraktor* reader) {
  if (m_pMessarray)
    m_pMessarray->Copy(CSigCurveArray(0), true);
  if (m_pGrenzarray)
    m_pGrenzarray->Copy(CSigCurveArray(0), true);
  // Only the count goes back to 0. The arrays in the slots are kept and reused by the next load,
  // so the count and not the size of the vector tells how many are valid.
  m_weitereAnzahl = 0;
  CDatenReferenz* focus = m_pDatenReferenzBox->FindeFokusMessung();
  // The reference box falls back on its first measurement; without a focus
  // there is no spectrogram to show.
  if (!focus || !focus->HatFokus()) {
    KurvenListenAnmelden();
    return 1;
  }
  int count = SpektrogrammBeschaffen(reader, focus, nullptr) ? 1 : 0;
  const int state = Zustand(focus->Messung());
  if (m_pMessarray)
    m_pMessarray->SetViewValue(state);
  if (m_pGrenzarray)
    m_pGrenzarray->SetViewValue(state + kGrenzBit);
  if (m_alleSpektrogramme) {
    // One slot per reference is enough in any case. The vector only grows, and a spectrogram that
    // cannot be read leaves its slot to the next reference.
    const std::size_t references = static_cast<std::size_t>(m_pDatenReferenzBox->Anzahl());
    while (m_weitere.size() < references)
      m_weitere.push_back(std::make_unique<CSigCurveArray>(0));
    for (int i = m_pDatenReferenzBox->ErsterSichtbarerIndex(); i >= 0;) {
      CDatenReferenz* reference = m_pDatenReferenzBox->NächsteSichtbareReferenz(i);
      if (reference == focus || m_weitereAnzahl >= m_weitere.size())
        continue;
      CSigCurveArray* slot = m_weitere[m_weitereAnzahl].get();
      if (!SpektrogrammBeschaffen(reader, reference, slot))
        continue;
      // The focus spectrogram counts as number 1, so the first further one, at count 0, gets
      // colour number 2.
      const int colour = KurvenFarbe(reference->Messung(), m_kurvenFarbOption, static_cast<int>(m_weitereAnzahl) + 2);
      for (std::size_t c = 0; c < slot->ALen(); ++c)
        if (slot->Kurve(c))
          slot->Kurve(c)->SetColor(colour);
      ++m_weitereAnzahl;
    }
    m_pAktuelleReferenz = focus;
  }
  KurvenListenAnmelden();
  if (reader)
    reader->ArchivSchliessen();
  ArchivPfadLeeren();
  // The single curves of the focus spectrogram are entered into the curve lists as well, so that
  // the plain curve plot can show them. The lists are emptied first, or the curves of an earlier
  // spectrogram would remain.
  if (count > 0 && m_pMessarray) {
    for (CSigCurveList* list : {&m_messkurven, &m_grenzkurven, &m_referenzkurven})
      list->AllesInDenVorrat();
    m_messkurven += m_pMessarray;
    if (m_pGrenzarray && m_pGrenzarray->ALen() > 0)
      m_grenzkurven += m_pGrenzarray;
    const std::size_t curves = m_pMessarray->ALen();
    if (curves >= 1 && curves < 5)
      AfxMessageBox(LoadDllString(IDS_ZKT_WENIGER_ALS_5), MB_ICONINFORMATION);
  }
  return count;
}

void CDatenBoxZKT::Einfaerben(CDatenReferenz* reference, int n, bool move) {
  CMessungReferenz* measurement = reference->Messung();
  const int state = Zustand(measurement);
  const int colour = KurvenFarbe(measurement, m_kurvenFarbOption, n);
  const int limitColour = GrenzFarbe(measurement, m_grenzFarbOption, state);
  const int refColour = ReferenzFarbe(measurement, 5, state);
  const auto key = reinterpret_cast<CSigPairsList::Schluessel>(reference);
  auto curve = [&](CSigCurveList& list, int colourIndex, int objectState) {
    // The reference finds the object in each list; a list without one for this measurement is
    // passed over. Moving to the end sorts a list when all measurements are visited in the wanted
    // order: A, B, C visited as C, A, B becomes A, B, C, then B, C, A and at last C, A, B.
    if (CSigCurveExt* object = list.IndexKurve(reference)) {
      object->SetColor(colourIndex);
      object->SetViewValue(objectState);
      object->SetScaleFactor(m_xFaktor);
      if (move)
        list.AnsEndeSetzen(object);
    }
  };
  auto polygon = [&](CSigPairsList& list, int colourIndex, int objectState) {
    if (CSigPairs* object = list.IndexObjekt(key)) {
      object->SetColor(colourIndex);
      object->SetViewValue(objectState);
      if (move)
        list.AnsEndeSetzen(object);
    }
  };
  curve(m_messkurven, colour, state);
  polygon(m_messpolygone, colour, state);
  curve(m_grenzkurven, limitColour, state + kGrenzBit);
  polygon(m_grenzpolygone, limitColour, state + kGrenzBit);
  curve(m_referenzkurven, refColour, state + kReferenzBit);
  polygon(m_referenzpolygone, refColour, state + kReferenzBit);
}

int CDatenBoxZKT::DarstellungErneuern(int flags) {
  if (m_subtyp == 9 || !m_pDatenReferenzBox)
    return 0;
  const bool move = (flags & 8) != 0;
  // The references are sorted first, since the loop below moves each curve to the end of its list
  // in just that order.
  if (move)
    m_pDatenReferenzBox->Sortieren(m_pModul ? m_pModul->Sortierung() : 0, 1);
  int n = 0;
  bool skipped = false;
  for (int i = m_pDatenReferenzBox->ErsterSichtbarerIndex(); i >= 0;) {
    CDatenReferenz* reference = m_pDatenReferenzBox->NächsteSichtbareReferenz(i);
    if (!Zeigen(reference->Messung(), flags, skipped))
      continue;
    ++n;
    Einfaerben(reference, n, move);
  }
  // The arrays copy colour, state and order from the lists and would otherwise show the old ones.
  // Without a change of order an existing but empty array stays empty.
  if (move || !m_pMessarray || m_pMessarray->ALen() > 0)
    KurvenArraysBilden();
  return n > 0 ? n : (skipped ? -1 : 0);
}

void CDatenBoxZKT::ArrayKurveSetzen(CSigCurveArray& array, std::size_t slot, const CSigCurveExt& source,
                                    std::size_t n) {
  CSigCurveExt* target = array.Kurve(slot);
  {
    static CResampleTool4SigCurve resampler;
    // For curves shorter than the common length: the slot gets n samples over the same x range as
    // its source, so only the density of the samples changes and not their position on the axis.
    target->Malloc(n);
    target->SetXMinMax(source.XMin(), source.XMax());
    target->ResetVMinMax();
    resampler.Resample1d(&source, target, static_cast<CResampleTool::InterpOpts>(5));
    target->SetName(source.Name());
    target->SetXUnit(source.XUnit());
    target->SetYUnit(source.YUnit());
  }
  target->SetViewValue(source.ViewValue());
  target->SetColor(source.Color());
  // The reference travels with the curve, so that a click on a section of the array leads back to
  // the measurement and the matching limit can be found.
  target->SetExtData(const_cast<void*>(source.ExtData()));
}

// The arrays show the loaded curves without copying them: a slot borrows
// the samples of its source (the lists keep their curves until the next
// load, which empties the arrays first and builds them anew at its end).
void CDatenBoxZKT::SlotTeilen(CSigCurveArray& array, std::size_t slot, const CSigCurveExt& source) {
  CSigCurveExt* target = array.Kurve(slot);
  // Only the address of the samples is taken. The source must not be changed or released while the
  // slot is in use; a full load therefore empties the arrays before it refills the lists.
  target->SetBuffer(const_cast<unsigned long*>(source.Data()), static_cast<long>(source.DLen()));
  target->SetXMinMax(source.XMin(), source.XMax());
  target->SetVIMinMax(source.IMin(), source.IMax());
  target->SetScaleFactor(source.ScaleFactor());
  if (!GleicherText(target->Name(), source.Name()))
    target->SetName(source.Name());
  if (!(target->XUnit() == source.XUnit()))
    target->SetXUnit(source.XUnit());
  if (!(target->YUnit() == source.YUnit()))
    target->SetYUnit(source.YUnit());
  target->SetViewValue(source.ViewValue());
  target->SetColor(source.Color());
  target->SetExtData(const_cast<void*>(source.ExtData()));
}

bool CDatenBoxZKT::KurvenArraysBilden() {
  CSigCurveList* sources = &m_messkurven;
  if (m_subtyp == 8) {
    // Tracks enter the arrays through their polygons, which are first rendered to curves in a list
    // of the box's own. Without polygons the arrays are left as they are.
    if (m_messpolygone.IstLeer())
      return false;
    m_polygonKurven.CopyToCurveList(&m_messpolygone, m_exportSpaltenGrenze, 0, 0.0f);
    // The rendered curves take the polygons' measurement, colour and state.
    POSITION c = m_polygonKurven.GetHeadPosition();
    // Polygon and curve are paired by position alone, so both lists must have the same order. The
    // reference has to be passed on here, because times, names and limits are looked up through it
    // below.
    for (POSITION p = m_messpolygone.GetHeadPosition(); p && c;) {
      const CSigPairs* polygon = m_messpolygone.GetNext(p);
      CSigCurveExt* curve = m_polygonKurven.GetNext(c);
      curve->SetExtData(const_cast<void*>(polygon->ExtData()));
      curve->SetColor(polygon->Color());
      curve->SetViewValue(polygon->ViewValue());
    }
    sources = &m_polygonKurven;
  }
  if (sources->IsEmpty())
    return false;
  NeuesArray(m_pMessarray);
  NeuesArray(m_pGrenzarray);
  const std::size_t count = static_cast<std::size_t>(sources->GetCount());
  m_quellen.clear();
  std::size_t n = 0;
  for (POSITION pos = sources->GetHeadPosition(); pos;) {
    const CSigCurveExt* curve = sources->GetNext(pos);
    m_quellen.push_back(curve);
    // The longest curve sets the common length: with 1024, 2048 and 2048 samples n is 2048, the
    // first is resampled and the other two lend their samples.
    n = std::max(n, curve->DLen());
  }
  m_pMessarray->Expandieren(count);
  m_pGrenzarray->Expandieren(count);
  static const CMeasuringUnit tUnit(static_cast<commonUnits>(1), 0, 1, 1.0f, ufNone);
  m_pMessarray->SetTUnit(tUnit);
  // New slots may still be null. Both arrays need a curve object in each slot, since the loops
  // below use them without asking.
  for (std::size_t i = 0; i < count; ++i)
    for (CSigCurveArray* array : {m_pMessarray, m_pGrenzarray})
      if (!array->Kurve(i))
        array->KurveAusstatten(i, 0);

  const CGtrArLuDaten* page = DatenSeite();
  const bool zeitachse = page && page->Zeitachse();
  std::int64_t first = 0, last = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const CMessungReferenz* m = MessungVon(m_quellen[i]);
    // A curve without a measurement counts with time 0 and so widens the range of the time axis
    // down to 0.
    const std::int64_t t = m ? m->Zeitpunkt() : 0;
    if (i == 0 || t < first)
      first = t;
    if (i == 0 || t > last)
      last = t;
  }
  // The time axis is set up by the first curve; its copy is given up at once.
  if (zeitachse) {
    const CMessungReferenz* m = MessungVon(m_quellen[0]);
    m_pMessarray->ErsteKurve(m_quellen[0], m ? m->Zeitpunkt() : 0, first, last);
  } else {
    m_pMessarray->VonAnfangAn();
  }
  constexpr std::size_t kVoraus = 3;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kVoraus < count) {
      KurveVorabrufen(m_quellen[i + kVoraus]);
      KurveVorabrufen(m_pMessarray->Kurve(i + kVoraus));
    }
    const CSigCurveExt* source = m_quellen[i];
    const CMessungReferenz* m = MessungVon(source);
    const std::int64_t t = m ? m->Zeitpunkt() : 0;
    // Curves of the common length lend their samples to the array; shorter
    // ones are resampled into a block of the slot's own.
    if (source->DLen() == n) {
      SlotTeilen(*m_pMessarray, i, *source);
    } else {
      m_pMessarray->Kurve(i)->Malloc(n);
      ArrayKurveSetzen(*m_pMessarray, i, *source, n);
    }
    CSigCurveExt* target = m_pMessarray->Kurve(i);
    // The position along the array is the time of the measurement or, without a time axis, the
    // running number: the third curve stands at 2.0. The z section is later set by this very
    // value.
    target->Date(zeitachse ? m_pMessarray->ZeitSkala().Time2Float(CTime(t)) : static_cast<float>(i));
    m_namenPuffer.Empty();
    if (m) {
      m_namenPuffer += m->ZeitText();
      m_namenPuffer += L" ";
      m_namenPuffer += m->Seriennummer();
    }
    if (target->ExtName() != m_namenPuffer)
      target->SetExtName(m_namenPuffer);
    target->SetTimestamp(t);
  }
  m_pMessarray->KurvenKomplett(static_cast<int>(count));
  // After sorting, slot i need not belong to the i-th source any more. Everything that follows
  // goes by the external data of the slot and not by the list of sources.
  m_pMessarray->KurvenSortieren();

  for (std::size_t i = 0; i < count; ++i) {
    if (i + kVoraus < count) {
      KurveVorabrufen(m_pMessarray->Kurve(i + kVoraus));
      KurveVorabrufen(m_pGrenzarray->Kurve(i + kVoraus));
    }
    const CSigCurveExt* own = m_pMessarray->Kurve(i);
    // Found by the reference of the curve now standing in this slot, so limit and measurement stay
    // side by side in both arrays.
    const CSigCurveExt* limit = m_grenzkurven.IndexKurve(const_cast<void*>(own->ExtData()));
    if (limit && limit->DLen() == n)
      SlotTeilen(*m_pGrenzarray, i, *limit);
    else if (limit) {
      m_pGrenzarray->Kurve(i)->Malloc(n);
      ArrayKurveSetzen(*m_pGrenzarray, i, *limit, n);
    } else {
      // Without a limit the slot shows the measured curve itself. The limit array thus keeps the
      // same number of curves and the same length as the measurement array.
      SlotTeilen(*m_pGrenzarray, i, *own);
    }
    m_pGrenzarray->Kurve(i)->Date(static_cast<float>(i));
  }
  m_pGrenzarray->KurvenKomplett(static_cast<int>(count));
  KurvenListenAnmelden();
  return true;
}

// ---- Showing -----------------------------------------------------------------

namespace {

// The four drawing passes: ungrouped normal, grouped normal, marked, highlighted.
template <class List, class Enter>
void VierDurchgaenge(List& list, Enter&& enter) {
  for (int pass = 0; pass < 4; ++pass)
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      auto* object = list.GetNext(pos);
      // Masking removes the limit and reference bits, so a focused limit with 130 counts as 2 and
      // comes in the last pass. Each object belongs to exactly one pass and is entered once, in
      // list order within its pass; the more important ones come later.
      const int state = object->ViewValue() & 0x7F;
      const CMessungReferenz* m = MessungVon(object);
      int own = 0;
      if (state >= 2)
        own = 3;
      else if (state == 1)
        own = 2;
      else if (m && m->GruppenId() > 0)
        own = 1;
      if (own == pass)
        enter(object);
    }
}

// Reduces many limits to those of interest: the last one of the list and those of focused
// measurements. For a list of limits with the states 128, 130, 128 the third is entered first and
// then the second.
template <class List, class Enter>
void NurLetzteUndFokus(List& list, Enter&& enter) {
  if (list.IsEmpty())
    return;
  POSITION tail = list.GetTailPosition();
  enter(list.GetAt(tail));
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* object = list.GetNext(pos);
    if ((object->ViewValue() & 0x7F) >= 2)
      enter(object);
  }
}

}  // namespace

bool CDatenBoxZKT::SigCurvePlotFuellen(CGSigCurvePlot* plot, int flags, CString assignment) {
  if (m_subtyp == 0 || !plot)
    return false;
  // Each view gives this box a source number of its own, remembered under the assignment. Numbers
  // from 1 up are valid. Later fillings clear just this source, so the curves other boxes put into
  // the same plot remain; with bit 32 a box that is not yet registered stays out and still reports
  // success.
  int source = QuellIndex(assignment);
  if (source <= 0) {
    if (flags & 32)
      return true;
    source = plot->RegisterSource();
    QuellIndexSetzen(assignment, source);
  } else {
    plot->ResetContent(source);
  }
  auto enter = [&](CSignal* object) { plot->EnterCurveDirect(object, source); };
  VierDurchgaenge(m_messkurven, enter);
  VierDurchgaenge(m_messpolygone, enter);
  // Bit 4 shows limits, bit 64 suppresses them and bit 256 reduces them to the last and the
  // focused one: 4 + 256 = 260 gives the reduced set, 4 + 64 = 68 none. If there are limit
  // polygons, limit curves are not drawn.
  if (m_grenzenVorhanden && (flags & 4) && !(flags & 64)) {
    if (!m_grenzpolygone.IsEmpty()) {
      if (flags & 256)
        NurLetzteUndFokus(m_grenzpolygone, enter);
      else
        VierDurchgaenge(m_grenzpolygone, enter);
    } else if (flags & 256) {
      NurLetzteUndFokus(m_grenzkurven, enter);
    } else {
      VierDurchgaenge(m_grenzkurven, enter);
    }
  }
  if (flags & 512) {
    VierDurchgaenge(m_referenzkurven, enter);
    VierDurchgaenge(m_referenzpolygone, enter);
  }
  if (m_ausgewertet) {
    if (m_auswertekurve.DLen() > 0 && m_subtyp != 8)
      enter(&m_auswertekurve);
    if (m_auswertepolygon.NPaare() > 0)
      enter(&m_auswertepolygon);
  }
  // Title, legend and scaling come last, once all curves have been entered.
  plot->SetPlotTitle(PlotTitel(), false);
  plot->LegendeAktualisieren();
  plot->PerformAutoscale();
  return true;
}

bool CDatenBoxZKT::ScopeFuellen(CGnScope* scope, int flags, CString assignment) {
  if (m_subtyp == 0 || !scope)
    return false;
  int source = QuellIndex(assignment);
  if (source <= 0) {
    if (flags & 32)
      return true;
    source = scope->RegisterSource();
    QuellIndexSetzen(assignment, source);
  } else {
    scope->ResetContent(source);
  }
  // The scope gets the measured curves and polygons in plain list order, without limits, reference
  // curves or evaluation.
  for (POSITION pos = m_messkurven.GetHeadPosition(); pos;)
    scope->EnterCurveDirect(m_messkurven.GetNext(pos), source);
  for (POSITION pos = m_messpolygone.GetHeadPosition(); pos;)
    scope->EnterCurveDirect(m_messpolygone.GetNext(pos), source);
  scope->Invalidate(1);
  return true;
}

bool CDatenBoxZKT::ArrayVisualizerFuellen(CGArrayVisualizer* visualizer, int flags, CString /*assignment*/) {
  if (m_subtyp == 0 || !visualizer || !m_pMessarray || m_pMessarray->ALen() == 0)
    return false;
  m_pMessarray->Name() = PlotTitel();
  visualizer->WeitereSpektrogrammeNeustart();
  const CGtrArLuLayouts* layouts = m_pModul ? m_pModul->LayoutSeite() : nullptr;
  // With several spectrograms the section colours change their role: the main one takes the focus
  // colours and the third colour remains the normal one. Alone, it is drawn in the normal colours.
  if (m_weitereAnzahl > 0) {
    if (layouts)
      visualizer->SchnittFarbenSetzen(layouts->FarbeFokus(), layouts->FarbeFokusGrenzen(), layouts->FarbeNormal());
    for (std::uint32_t i = 0; i < m_weitereAnzahl; ++i)
      visualizer->WeiteresSpektrogramm(m_weitere[i].get());
  } else if (layouts) {
    visualizer->SchnittFarbenSetzen(layouts->FarbeNormal(), layouts->FarbeNormalGrenzen(), layouts->FarbeNormal());
  }
  // The second entry is null when limits are missing or bit 4 is not set. The pair lives on the
  // stack, so the visualizer has to take the two pointers during the call.
  CSigCurveArray* pair[2] = {m_pMessarray,
                             m_grenzenVorhanden && (flags & 4) && m_pGrenzarray ? m_pGrenzarray : nullptr};
  CGraphModCommand plot(L"PlotArrayAndLimits");
  plot.Data = pair;
  plot.IntValue = 1;
  visualizer->ProcessGMCommand(&plot, nullptr);
  const CSigCurveExt* section = nullptr;
  // Looks for a focused curve first and only then for a marked one, each from the back. The states
  // 0, 1, 2, 1 lead to index 2, the states 0, 1, 0, 1 to index 3; with no such curve the section
  // stays where it is.
  for (int wanted : {2, 1}) {
    for (std::size_t i = m_pMessarray->ALen(); i-- > 0 && !section;)
      if (m_pMessarray->Kurve(i) && m_pMessarray->Kurve(i)->ViewValue() == wanted)
        section = m_pMessarray->Kurve(i);
    if (section)
      break;
  }
  if (section) {
    CGraphModCommand z(L"SetZSection");
    z.Values[0] = section->Date();
    visualizer->ProcessGMCommand(&z, nullptr);
  }
  return true;
}

bool CDatenBoxZKT::NDPlotFuellen(CGSigNDPlot* plot, int /*flags*/, CString /*assignment*/) {
  if (plot && m_pMessarray)
    plot->NeueDatenAnmelden(m_pMessarray, false);
  return true;
}

// ---- Selection, focus and menu ------------------------------------------------

long CDatenBoxZKT::OnMessageFromGraphMod(unsigned long source, void* curve, const wchar_t* command,
                                         CGraphMod* module) {
  if (!command || !m_pModul)
    return 0;
  const CString name(command);
  // Marks the measurement behind a clicked curve. Limits and reference curves are ignored, and a
  // signal that is neither curve nor polygon is only highlighted, as no measurement is looked up
  // for it.
  auto markieren = [&]() {
    auto* signal = static_cast<CSignal*>(curve);
    if (!signal || (signal->ViewValue() & (kGrenzBit | kReferenzBit)))
      return;
    if (!signal->IsSigCurveExt() && !signal->IsSigPairs()) {
      signal->SetViewValue(1);
      return;
    }
    CMessungReferenz* measurement = MessungVon(signal);
    if (!measurement)
      return;
    signal->SetViewValue(1);
    signal->SetColor(m_artWerte[0]);
    measurement->Markieren(true);
    // Only measurements with an identity of 0 or more have a row in the database page that can be
    // ticked.
    if (measurement->PkIdent() >= 0 && m_pModul->SQLSeite())
      m_pModul->SQLSeite()->AbfrageHakenSetzen(measurement->PkIdent());
  };
  // A selection arrives as a sequence: the beginning removes all marks, one message per curve sets
  // a mark, and the end refreshes views and symbols once for all of them.
  if (name == L"BeginnKurvenPlotSelektion" && source == 0) {
    m_pModul->ListeAlleMarkenLoeschen();
    if (m_pModul->SQLSeite())
      m_pModul->SQLSeite()->AbfrageHakenLoeschen();
  } else if (name == L"KurvenPlotSelektion") {
    const CString code = module && m_pGraphModWurzel ? m_pGraphModWurzel->SubModules().ModulePositionCode(module)
                                                     : CString();
    // Several boxes may draw into one plot and be told of the same click. Only the box whose
    // source number in this plot matches the message reacts.
    if (!code.IsEmpty() && static_cast<long>(source) == QuellIndex(code))
      markieren();
  } else if (name == L"SpektrogrammSchnittSelektion") {
    markieren();
  } else if ((name == L"EndeKurvenPlotSelektion" && source == 0) ||
             (name == L"NeueArraySchnittKurve" && source == 0 && m_subtyp == 7)) {
    if (name == L"NeueArraySchnittKurve" && m_pModul->ListenSeite())
      if (CMessungReferenz* measurement = MessungVon(static_cast<CSignal*>(curve)))
        m_pModul->ListenSeite()->FokusSetzen(measurement);
    m_pModul->DarstellungAktualisierenNurMarken(2, 0);
    m_pModul->CallNeueMarkenHandler(1, 0);
    if (m_pModul->DialogIstOffen() && m_pModul->ListenSeite())
      m_pModul->ListenSeite()->ListenSymboleAktualisieren();
  }
  return 0;
}

bool CDatenBoxZKT::KurvenZurMessung(const CMessungReferenz* measurement, CSigCurveExt** curve, CSigCurveExt** limit,
                                    CSigCurveExt** referenceCurve) {
  CDatenReferenz* reference = DRefZurMessung(measurement);
  if (curve)
    *curve = reference ? m_messkurven.FindeKurveZuExtData(reference) : nullptr;
  // Limit and reference curve are inputs as well: they are looked up only if the caller's pointer
  // is not null on entry, and it has to be initialised for that reason. The result speaks of the
  // measured curve alone, even if a limit was found.
  if (limit && *limit)
    *limit = reference ? m_grenzkurven.FindeKurveZuExtData(reference) : nullptr;
  if (referenceCurve && *referenceCurve)
    *referenceCurve = reference ? m_referenzkurven.FindeKurveZuExtData(reference) : nullptr;
  return curve && *curve;
}

bool CDatenBoxZKT::PolygoneZurMessung(const CMessungReferenz* measurement, CSigPairs** polygon, CSigPairs** limit,
                                      CSigPairs** referencePolygon) {
  CDatenReferenz* reference = DRefZurMessung(measurement);
  // The key is formed before the reference is tested, but used only when there is one.
  const auto key = reinterpret_cast<CSigPairsList::Schluessel>(reference);
  if (polygon)
    *polygon = reference ? m_messpolygone.FindeObjektZuExtData(key) : nullptr;
  if (limit && *limit)
    *limit = reference ? m_grenzpolygone.FindeObjektZuExtData(key) : nullptr;
  if (referencePolygon && *referencePolygon)
    *referencePolygon = reference ? m_referenzpolygone.FindeObjektZuExtData(key) : nullptr;
  return polygon && *polygon;
}

CSigCurveExt* CDatenBoxZKT::LernMittelwert() const {
  return m_lernWerkzeug ? m_lernWerkzeug->Mittelwert() : nullptr;
}

void CDatenBoxZKT::EigeneDatenEntfernen(CMessungReferenz* measurement) {
  // The reference is the key of all six lists, directly for the curves and converted for the
  // polygons. A measurement without a reference in this box changes nothing.
  if (CDatenReferenz* reference = DRefZurMessung(measurement)) {
    for (CSigCurveList* list : {&m_messkurven, &m_grenzkurven, &m_referenzkurven})
      list->KurveEntfernen(reference);
    const auto key = reinterpret_cast<CSigPairsList::Schluessel>(reference);
    for (CSigPairsList* list : {&m_messpolygone, &m_grenzpolygone, &m_referenzpolygone})
      list->ObjektEntfernen(key);
  }
}

bool CDatenBoxZKT::FokusVerletztGrenze() {
  if (!HatDaten(false) || !m_datenAufbereitet || !m_pDatenReferenzBox)
    return false;
  CDatenReferenz* focus = m_pDatenReferenzBox->FindeFokusMessung();
  // The search falls back on the first measurement when none is focused, so the focus has to be
  // confirmed, or a measurement nobody chose would be judged.
  if (!focus || !focus->HatFokus())
    return false;
  const auto key = reinterpret_cast<CSigPairsList::Schluessel>(focus);
  // The polygon decides if there is one: it is compared with the limit polygon or, failing that,
  // with the limit curve, and counts as a violation whenever it does not compare as less. Without
  // a limit there is no violation.
  if (const CSigPairs* polygon = m_messpolygone.FindeObjektZuExtData(key)) {
    if (const CSigPairs* limit = m_grenzpolygone.FindeObjektZuExtData(key))
      return !(*polygon < *limit);
    if (const CSigCurveExt* limit = m_grenzkurven.FindeKurveZuExtData(focus))
      return !(*polygon < *static_cast<const CSigCurve*>(limit));
    return false;
  }
  const CSigCurveExt* curve = m_messkurven.FindeKurveZuExtData(focus);
  const CSigCurveExt* limit = m_grenzkurven.FindeKurveZuExtData(focus);
  if (!curve || !limit)
    return false;
  // Here a deviation of exactly 0 still counts as kept; only a curve above its limit violates it.
  return CSigCurveAssistent::MaxAbweichung(curve, limit) > 0.0f;
}

int CDatenBoxZKT::KontextMenue(CMenu* menu) {
  if (!menu)
    return 0;
  int count = 0;
  // Overwrites the last entry of the menu instead of adding one, and does nothing with an empty
  // menu.
  auto replaceLast = [&](UINT id, const CString& text) {
    const int at = menu->GetMenuItemCount() - 1;
    if (at >= 0)
      menu->ModifyMenu(at, MF_BYPOSITION | MF_STRING, id, text);
  };
  if (HatDaten(true)) {
    const int container = ContainerSubtyp();
    if (m_subtyp != 0 || (container >= 19 && container <= 21)) {
      replaceLast(6002, LoadDllString(IDS_DATENBOX_EXCEL_EXPORT));
      count = 1;
    }
  }
  if (HatDaten(false) && (m_subtyp == 7 || m_subtyp == 8)) {
    // The first entry of this box takes the place of the last one present. If the export has
    // already used that place, the extraction is appended: the result is then 1 + 3 = 4, otherwise
    // 3.
    if (count == 0)
      replaceLast(6001, LoadDllString(IDS_ZKT_EXTRAKT_BILDEN));
    else
      menu->AppendMenu(MF_STRING, 6001, LoadDllString(IDS_ZKT_EXTRAKT_BILDEN));
    menu->AppendMenu(MF_STRING, 6006, L"Clipboard Export");
    menu->AppendMenu(MF_STRING, 6008, LoadDllString(IDS_DATENBOX_SCHNELLANSICHT));
    return count + 3;
  }
  return count;
}

bool CDatenBoxZKT::KontextBefehl(int code, CMessungReferenzSammlung* collection) {
  // The codes 1 and 6 correspond to the menu entries 6001 and 6006; all others are left to the
  // base class.
  if (code == 1) {
    CDatenExtrakionsAssistent assistant;
    assistant.QuelleSetzen(this);
    assistant.DoModal();
    return true;
  }
  if (code == 6) {
    ZwischenablageExport();
    return true;
  }
  return CDatenBox::KontextBefehl(code, collection);
}

bool CDatenBoxZKT::ExtraktionAusfuehren(int code) {
  // The same assistant as in the context menu, but run with a given code and without showing its
  // dialog. The result is true whatever the extraction yields.
  CDatenExtrakionsAssistent assistant;
  assistant.QuelleSetzen(this);
  assistant.CodeSetzen(code);
  assistant.Extrahieren();
  return true;
}
