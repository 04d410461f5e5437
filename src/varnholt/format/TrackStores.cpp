/*
 * Stores measured tracks, spectrograms and the container that holds both, and skips n-dimensional
 * data with a notice. The container reads a directory of channel and mode pairs and creates a
 * spectrogram store for each; a spectrogram's own ReadChunk then sets its full identity and loads
 * its curves. Spectrogram stores move between the active list, where they are also child modules,
 * and a reuse list, where the container alone holds them. Several layouts of different age are
 * read, so each read method has to branch on the same version data its write counterpart sets.
 */
#include "varnholt/format/TrackStores.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <unordered_set>

#include "fannulo/PrWin.h"
#include "undrava/SigCurve.h"
#include "varnholt/format/ChunkInfo.h"
#include "varnholt/format/CurveIo.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/Palvorn.h"
#include "varnholt/format/RecordIo.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CGtrVMCStore, CCurveStore)
IMPLEMENT_DYNCREATE(CGtrVMSStore, CPalvornStore)
IMPLEMENT_DYNCREATE(CGtrValMonStore, CChunkStore)
IMPLEMENT_DYNCREATE(CSigNDChunkStore, CStoreModule)

namespace {

using CurveIo::kShortPayload;
using CurveIo::Same;

// Set on a newly created spectrogram store; the second one replaces it once the curves have been
// read.
constexpr int kBitmapSpectrogram = 68;
constexpr int kBitmapSpectrogramRead = 87;
constexpr unsigned kOldField = 12;
// Also the size of the buffer in both UTF-8 field helpers, so no caller may pass a larger n.
constexpr unsigned kLocationField = 40;
// The trailer behind each curve record of a track: value minimum, value
// maximum, T position.
constexpr unsigned kTrailerBytes = 12;

// The space is checked before each value, so a failure leaves the earlier values already
// overwritten.
bool ReadFloats(CFile& file, std::uint64_t end, float* values, int n) {
  for (int i = 0; i < n; ++i)
    if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadF32(file, values[i]))
      return false;
  return true;
}

bool ReadInts(CFile& file, std::uint64_t end, std::int32_t* values, int n) {
  for (int i = 0; i < n; ++i)
    if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadI32(file, values[i]))
      return false;
  return true;
}

// A UTF-8 text zero-terminated within a field of n bytes.
bool ReadUtf8Field(CFile& file, std::uint64_t end, unsigned n, CString& out) {
  char field[kLocationField];
  if (!RecordIo::Have(file, end, n) || !RecordIo::ReadExact(file, field, n))
    return false;
  out = DecodeText(field, n, CP_UTF8);
  return true;
}

void WriteUtf8Field(CFile& file, const wchar_t* text, unsigned n) {
  char field[kLocationField] = {};
  // Cutting to n - 1 bytes keeps at least one terminating zero from the cleared buffer: a 12-byte
  // field holds up to 11 bytes of text.
  const std::string bytes = CutUtf8(EncodeUtf8(text), n - 1);
  std::memcpy(field, bytes.data(), bytes.size());
  file.Write(field, n);
}

}  // namespace

// ------------------------------------------------------------ a track

CGtrVMCStore::CGtrVMCStore() : CCurveStore("GtVC") {
  m_type = 2;
  m_versionAlwaysStored = false;
  m_maxVersion = 4;
  m_preallocation = kKurve | kGrenze | kDieDaten | kGrenzPolygon;
  m_caption = L"Messkurven";
  m_internalName = L"VMC";
  SetInstrument(LoadStorageString(IDS_TRACKING_CURVES));
}

void CGtrVMCStore::Create(const CString& instanceName, CModule* parent) {
  CCurveStore::Create(instanceName, parent);
  m_trackInfo = CurveIo::InfoChild<CTrackInfoChunk>(*this, L" Track Info", L"-TrackInfo");
}

// Curves are flagged when absent, polygons when present. A mask of kKurve and kDieDaten gives
// kNoLimitCurve and kMeasurementPolygon. An empty mask gives 0, which by itself would read back as
// both curves present; ReadCurveData therefore leaves an empty content mask alone.
std::uint32_t CGtrVMCStore::KindFlags(std::uint32_t mask, std::uint32_t version) {
  if (mask == 0)
    return 0;
  std::uint32_t flags = 0;
  if (!(mask & kKurve))
    flags |= kNoMeasurementCurve;
  if (!(mask & kGrenze))
    flags |= kNoLimitCurve;
  if (mask & kDieDaten)
    flags |= kMeasurementPolygon;
  if (mask & kGrenzPolygon)
    flags |= kLimitPolygon;
  if (version >= 3 && (mask & kRefPolygon))
    flags |= kReferencePolygon;
  return flags;
}

// Inverse of KindFlags for a mask that is not empty; flags of 0 mean both curves and no polygon.
std::uint32_t CGtrVMCStore::MaskOfKindFlags(std::uint32_t flags) {
  std::uint32_t mask = 0;
  if (!(flags & kNoMeasurementCurve))
    mask |= kKurve;
  if (!(flags & kNoLimitCurve))
    mask |= kGrenze;
  if (flags & kMeasurementPolygon)
    mask |= kDieDaten;
  if (flags & kLimitPolygon)
    mask |= kGrenzPolygon;
  if (flags & kReferencePolygon)
    mask |= kRefPolygon;
  return mask;
}

void CGtrVMCStore::OrdnungenEingeben(int first, int second, const float orders[kOrders], const int ids[kOrders]) {
  m_first = first;
  m_second = second;
  for (int i = 0; i < kOrders; ++i) {
    m_orders[i] = orders ? orders[i] : 0.0f;
    m_orderIds[i] = ids ? ids[i] : 0;
  }
}

// Version 0 has two label fields, the orders without ids, and the location in a field of its own
// at the end. Version 1 adds the order ids. From version 2 on the kind flags are a 32-bit word;
// before that they come from the label's flag byte.
bool CGtrVMCStore::ReadLabels(CFile& file, CStoreLabel* label) {
  const std::uint64_t end = ChunkEnd();
  if (m_dataVersion == 0) {
    // Works on a copy so that the caller's field count stays as it was.
    CStoreLabel two = *label;
    two.fields = 2;
    CString location;
    if (!CCurveStore::ReadLabels(file, &two) || !ReadFloats(file, end, m_orders, kOrders) ||
        !ReadInts(file, end, &m_first, 1) || !ReadInts(file, end, &m_second, 1) ||
        !ReadUtf8Field(file, end, kLocationField, location))
      return false;
    std::fill(std::begin(m_orderIds), std::end(m_orderIds), 0);
    Copy(label->location, location);
    m_kindFlags = LabelFlagByte();
    return true;
  }
  if (!CCurveStore::ReadLabels(file, label) || !ReadFloats(file, end, m_orders, kOrders) ||
      !ReadInts(file, end, m_orderIds, kOrders) || !ReadInts(file, end, &m_first, 1) ||
      !ReadInts(file, end, &m_second, 1))
    return false;
  if (m_dataVersion < 2) {
    m_kindFlags = LabelFlagByte();
    return true;
  }
  return RecordIo::Have(file, end, 4) && RecordIo::ReadU32(file, m_kindFlags);
}

// Mirrors ReadLabels branch by branch. m_dataVersion and m_kindFlags must be set beforehand, as
// WriteChunk does.
void CGtrVMCStore::WriteLabels(CFile& file, CStoreLabel* label) {
  auto writeOrders = [&](bool withIds) {
    for (float order : m_orders)
      RecordIo::WriteF32(file, order);
    if (withIds)
      for (std::int32_t id : m_orderIds)
        RecordIo::WriteU32(file, static_cast<std::uint32_t>(id));
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_first));
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_second));
  };
  if (m_dataVersion == 0) {
    CStoreLabel two = *label;
    two.fields = 2;
    CCurveStore::WriteLabels(file, &two);
    writeOrders(false);
    WriteUtf8Field(file, label->location, kLocationField);
    return;
  }
  CCurveStore::WriteLabels(file, label);
  writeOrders(true);
  if (m_dataVersion >= 2)
    RecordIo::WriteU32(file, m_kindFlags);
}

bool CGtrVMCStore::ReadCurveData(CFile& file) {
  // An empty mask stays empty, because kind flags of 0 would otherwise turn into both curves.
  if (m_contentMask)
    m_contentMask = MaskOfKindFlags(m_kindFlags);
  return CCurveStore::ReadCurveData(file);
}

bool CGtrVMCStore::ReadOneCurve(CFile& file, CSigCurveExt* curve, const wchar_t* name, const CString& xUnit,
                                const CString& yUnit, CSigPairs* polygon) {
  if (!CCurveStore::ReadOneCurve(file, curve, name, xUnit, yUnit, polygon))
    return false;
  // Polygon records have no trailer; reading one here would eat the start of the next record.
  if (polygon || !curve)
    return true;
  float trailer[3];
  if (!ReadFloats(file, ChunkEnd(), trailer, 3))
    return false;
  curve->SetVMinMax(trailer[0], trailer[1]);
  curve->Date(trailer[2]);
  return true;
}

void CGtrVMCStore::WriteOneCurve(CFile& file, CSigCurveExt* curve, const CSigPairs* polygon) {
  CCurveStore::WriteOneCurve(file, curve, polygon);
  if (polygon)
    return;
  static_assert(kTrailerBytes == 3 * 4, "three floats");
  RecordIo::WriteF32(file, Kurve()->VMin());
  RecordIo::WriteF32(file, Kurve()->VMax());
  RecordIo::WriteF32(file, Kurve()->Date());
}

int CGtrVMCStore::ReadChunk(CFile& file) {
  const int result = CCurveStore::ReadChunk(file);
  if (result != 1)
    return result;
  // The check needs the measurement polygon and the track info, so it waits until the base class
  // has read the chunk successfully.
  if (m_trackInfo)
    m_trackInfo->CheckTriggerInfos(DieDaten());
  return 1;
}

// Compatibility level 0 writes version 2, any other level version 3. The mask is trimmed before
// the kind flags are derived from it, and the flags before the base class writes. The trimming
// changes the object itself, not just the file.
int CGtrVMCStore::WriteChunk(CFile& file, int withSubchunks) {
  m_dataVersion = CompatibilityLevel() == 0 ? 2 : 3;
  // Version 2 knows no reference polygon.
  if (m_dataVersion < 3)
    m_contentMask &= ~static_cast<std::uint32_t>(kRefPolygon);
  m_kindFlags = KindFlags(m_contentMask, m_dataVersion);
  return CCurveStore::WriteChunk(file, withSubchunks);
}

void CGtrVMCStore::FillDataContent(const CSigPairs* polygon, const CSigPairs* limitPolygon,
                                   const CSigPairs* refPolygon, const CSigCurve* curve,
                                   const CSigCurve* limitCurve) {
  // A mode name starting with a dot does not get the data flag here.
  if (Mode()[0] != L'.')
    HabeDatenErhalten(true);
  // The content mask says what the store holds, the read mask which curves are available. They
  // differ when only a polygon is given: content gets kDieDaten, but read gets kKurve.
  m_contentMask = m_readMask = 0;
  if (curve) {
    *Kurve() = *curve;
    if (Kurve()->IsValid()) {
      m_contentMask |= kKurve;
      m_readMask |= kKurve;
    }
  }
  if (limitCurve) {
    *Grenze() = *limitCurve;
    if (Grenze()->IsValid()) {
      m_contentMask |= kGrenze;
      m_readMask |= kGrenze;
    }
  }
  if (polygon) {
    *DieDaten() = *polygon;
    // Forms the curve from the polygon, so a curve passed along with it does not survive this
    // step. The limit polygon below works the same way.
    DieDaten()->KurveBilden(*Kurve(), true);
    if (DieDaten()->NPaare()) {
      m_contentMask |= kDieDaten;
      m_readMask |= kKurve;
    }
  }
  if (limitPolygon) {
    *GrenzPolygon() = *limitPolygon;
    GrenzPolygon()->KurveBilden(*Grenze(), true);
    if (GrenzPolygon()->NPaare()) {
      m_contentMask |= kGrenzPolygon;
      m_readMask |= kGrenze;
    }
  }
  // Level 0 writes version 2, which has no place for this polygon. No curve is formed from it, so
  // the read mask gets the polygon's own bit.
  if (refPolygon && CompatibilityLevel() >= 1) {
    *RefPolygon() = *refPolygon;
    if (RefPolygon()->NPaare()) {
      m_contentMask |= kRefPolygon;
      m_readMask |= kRefPolygon;
    }
  }
  EnterLongUnits();
  if (m_trackInfo)
    m_trackInfo->FillDataContent();
}

// ------------------------------------------------------------ a spectrogram

CGtrVMSStore::CGtrVMSStore() : CPalvornStore("GtVs") {}

// One switch for all spectrograms: the general warning appears once and is armed again by the next
// successful read. For the sequence old, old, good, old it appears at the first and the fourth,
// while each old one still gets its own output line.
bool& CGtrVMSStore::TooOldNoticeArmed() {
  static bool armed = true;
  return armed;
}

int CGtrVMSStore::Short() { return Fail(CStorageException::UnexpectedEof, kShortPayload) ? 1 : 0; }

void CGtrVMSStore::Create(const CString& instanceName, CModule* parent) {
  CPalvornStore::Create(instanceName, parent);
  m_trackInfo = CurveIo::InfoChild<CTrackInfoChunk>(*this, L" Track Info", L"-TrackInfo");
}

void CGtrVMSStore::Zuordnen(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                            const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor) {
  Copy(ModeBuffer(), mode, 39);
  Copy(ChanBuffer(), channel, 38);
  SetLocation(location);
  SetInstrument(instrument);
  SetParameter(parameter);
  SetSensor(sensor);
  CString name;
  name.Format(L"%s in %s", Chan(), Mode());
  SetUserIfName(name);
}

// Mode and channel must match. The other four count only if both sides name them: an own empty
// location accepts "Left", an own "Right" does not, and a null argument accepts everything.
bool CGtrVMSStore::GehoertZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                             const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor) const {
  auto given = [](const wchar_t* own, const wchar_t* wanted) { return !wanted || !*own || Same(own, wanted); };
  return Same(Mode(), mode) && Same(Chan(), channel) && given(Location(), location) &&
         given(Instrument(), instrument) && given(Parameter(), parameter) && given(Sensor(), sensor);
}

void CGtrVMSStore::ChunkInfoSetzen(CGtrDataChunkInfo* info) {
  if (!info)
    return;
  info->position = StartImFile();
  info->value = 3;
  // Comes from the stored flag, so it is true even when reading the curves is switched off.
  info->hasData = m_curvesStored != 0;
  info->texts[0] = Mode();
  info->texts[1] = Chan();
  info->texts[2] = Location();
  info->texts[3] = L"Spectrogram";
  info->texts[4] = L"-";
  info->texts[5] = L"";
}

// Peeks at the old layout behind the chunk header, 12 bytes of mode and 11 of channel, and always
// puts the position back, also after a failed read. Too few bytes count as no match.
int CGtrVMSStore::TestReadChunk(CFile& file) {
  const std::uint64_t start = file.GetPosition();
  std::uint8_t head[CChunkHeader::kSize];
  char texts[2 * kOldField];
  int result = 0;
  if (RecordIo::ReadExact(file, head, sizeof head) && RecordIo::ReadExact(file, texts, sizeof texts))
    result = DecodeText(texts, kOldField, CP_UTF8) == Mode() &&
             DecodeText(texts + kOldField, kOldField - 1, CP_UTF8) == Chan();
  file.Seek(static_cast<LONGLONG>(start), CFile::begin);
  return result;
}

void CGtrVMSStore::ResetContent() {
  CPalvornStore::ResetContent();
  m_curvesStored = 0;
  m_versionTooOld = false;
  m_limits.Expandieren(0);
  if (m_trackInfo)
    m_trackInfo->ResetContent();
}

// A null array leaves the present one unchanged; the store counts as filled either way.
void CGtrVMSStore::FillDataContent(const CSigCurveArray* curves, const CSigCurveArray* limits) {
  HabeDatenErhalten(true);
  m_curvesStored = 1;
  if (curves)
    m_curves.Copy(*curves, true);
  if (limits)
    m_limits.Copy(*limits, true);
  if (m_trackInfo)
    m_trackInfo->FillTriggerContent();
}

// The first word tells the layouts apart. With kMarker, a version word and six text fields follow.
// Otherwise that word is already the start of the mode text, so the position goes back 4 bytes and
// the old 24-byte block is read, whose last byte is the version.
int CGtrVMSStore::ReadChunk(CFile& file) {
  if (!ReadChunkInfo(file))
    return 0;
  const std::uint64_t end = ChunkEnd();
  std::uint32_t first = 0;
  if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadU32(file, first))
    return Short();
  CString texts[6];
  if (first == kMarker) {
    std::uint32_t word = 0;
    if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadU32(file, word))
      return Short();
    m_versionByte = static_cast<std::uint8_t>(word);
    // Only the low six bits are the version; the upper two are masked out so that a flag there
    // does not make the format look too new.
    if ((m_versionByte & 0x3F) > 2)
      throw CStorageException(CStorageException::UnknownVersion, CurveIo::kUnknownVersion, Where());
    for (CString& text : texts)
      if (!ReadUtf8Field(file, end, kTextField, text))
        return Short();
  } else {
    file.Seek(-4, CFile::current);
    char old[2 * kOldField];
    if (!RecordIo::Have(file, end, sizeof old) || !RecordIo::ReadExact(file, old, sizeof old))
      return Short();
    texts[0] = DecodeText(old, kOldField, CP_UTF8);
    texts[1] = DecodeText(old + kOldField, kOldField - 1, CP_UTF8);
    m_versionByte = static_cast<std::uint8_t>(old[2 * kOldField - 1]);
    // Old version 0 stores nothing but mode and channel. Later old ones add instrument, location
    // and sensor but no parameter, so that is set to "Max" for both.
    if (m_versionByte != 0 &&
        (!ReadUtf8Field(file, end, kTextField, texts[2]) || !ReadUtf8Field(file, end, kTextField, texts[3]) ||
         !ReadUtf8Field(file, end, kTextField, texts[5])))
      return Short();
    texts[4] = L"Max";
  }
  SetMode(texts[0]);
  SetChan(texts[1]);
  SetInstrument(texts[2]);
  SetLocation(texts[3]);
  SetParameter(texts[4]);
  SetSensor(texts[5]);
  if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadU32(file, m_curvesStored))
    return Short();
  // Curves that are absent or not wanted leave the store without the data flag, though the texts
  // above are set.
  if (m_curvesStored == 0 || !m_readCurves) {
    HabeDatenErhalten(false);
  } else {
    m_versionTooOld = false;
    int error = 0;
    const int imported = m_curves.DateiImport(file, error);
    // DateiImport is not given the chunk's end, so an overrun shows only afterwards in the
    // position.
    if (imported && file.GetPosition() > end)
      return Short();
    if (!imported) {
      switch (error) {
        case 1: {
          CString text;
          text.Format(L"Spectrogram %s %s data format too new", Mode(), Chan());
          throw CStorageException(CStorageException::UnknownVersion, text, Where());
        }
        case 2:
          PrWin::Output(PrWin::General,
                        L"The spectrogram '%s %s' was not read because the data format is too old.\n", Mode(),
                        Chan());
          if (TooOldNoticeArmed()) {
            PrWin::Output(PrWin::General, PrWin::Warning,
                          L"Some spectrograms were not read because their data format is too old; the output "
                          L"window lists them. An older edition of this program reads them.\n");
            TooOldNoticeArmed() = false;
          }
          // A format that is too old is no failure: the store counts as filled with empty curves,
          // m_versionTooOld tells the difference, and reading goes on behind the chunk with its
          // children.
          m_curves.Expandieren(0);
          HabeDatenErhalten(true);
          m_versionTooOld = true;
          MoveToEnd(file);
          return ReadSubchunks(file);
        case 3: throw CStorageException(CStorageException::BeyondFile, L"File is damaged", Where());
        default: return 0;
      }
    }
    TooOldNoticeArmed() = true;
    HabeDatenErhalten(true);
    // The limits follow the curves directly. Without the flag any earlier limits are dropped, so
    // they cannot end up beside the new curves.
    if (m_versionByte & kWithLimits) {
      if (!m_limits.DateiImport(file, error) || file.GetPosition() > end)
        return 0;
    } else {
      m_limits.Expandieren(0);
    }
    SetBitmapId(kBitmapSpectrogramRead);
  }
  // Unread curves still lie ahead and must be jumped over; after an import the position is already
  // behind them.
  if (!m_readCurves)
    AdvanceToSubchunk(file);
  const int result = ReadSubchunks(file);
  // Comes after the sub-chunks because the track info is a child of this store and is read there.
  if (m_trackInfo)
    m_trackInfo->CheckTriggerInfos(&m_curves);
  return result;
}

// Always writes the marker layout with version 2, whichever layout was read. The six texts must
// keep the order of ReadChunk's texts array. Without data the flag is 0 and neither curves nor
// limits follow, even if the version byte announces limits.
int CGtrVMSStore::WriteChunk(CFile& file, int withSubchunks) {
  CPalvornStore::WriteChunk(file, 0);
  m_versionByte = m_limits.ALen() > 0 ? (kWithLimits | 2) : 2;
  RecordIo::WriteU32(file, kMarker);
  // The byte is widened with its sign, so 0x82 goes out as 0xFFFFFF82; ReadChunk keeps only the
  // low byte and gets 0x82 back.
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(m_versionByte))));
  for (const wchar_t* text : {Mode(), Chan(), Instrument(), Location(), Parameter(), Sensor()})
    WriteUtf8Field(file, text, kTextField);
  m_curvesStored = HasData() ? 1 : 0;
  RecordIo::WriteU32(file, m_curvesStored);
  if (m_curvesStored) {
    m_curves.DateiExport(file);
    if (m_versionByte & kWithLimits)
      m_limits.DateiExport(file);
  }
  return withSubchunks ? WriteSubchunks(file) : 1;
}

void CGtrVMSStore::OnPopupDialog() {
  CString text;
  if (!HasData())
    text.Format(L"Spektrogramme zu %s:\nChunkl\u00E4nge: %u, Start: %I64u\nKeine Kurve enthalten.",
                UserIfName().GetString(), ChunkLength(), static_cast<unsigned long long>(StartImFile()));
  else
    text.Format(L"Spektrogramme zu %s:\nChunkl\u00E4nge: %u, Start: %I64u\nKurven: %s [%d].", UserIfName().GetString(),
                ChunkLength(), static_cast<unsigned long long>(StartImFile()), m_curves.Name().GetString(),
                static_cast<int>(m_curves.ALen()));
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// ------------------------------------------------------------ the container

CGtrValMonStore::CGtrValMonStore() : CChunkStore("GtVS") {}

CGtrValMonStore::~CGtrValMonStore() {
  // Parked stores were removed from the child modules, so this list is what still holds them.
  // Those in m_spectrograms are children and are not deleted here.
  for (CGtrVMSStore* store : m_spectrogramReuse)
    delete store;
}

void CGtrValMonStore::Create(const CString& instanceName, CModule* parent) {
  CChunkStore::Create(instanceName, parent);
  m_spectrogramCaption = LoadStorageString(IDS_SPECTRA);
}

bool CGtrValMonStore::ReadLabels(CFile& file, CStoreLabel* label) {
  // Outside a Wunek measurement the file has the first two labels the other way round. Reading and
  // writing must swap under the same condition, and the swap is done in the caller's label.
  if (!IstWunekMessung())
    label->SwapFirstTwo();
  return CChunkStore::ReadLabels(file, label);
}

void CGtrValMonStore::WriteLabels(CFile& file, CStoreLabel* label) {
  if (!IstWunekMessung())
    label->SwapFirstTwo();
  CChunkStore::WriteLabels(file, label);
}

CGtrVMCStore* CGtrValMonStore::FindeVmc(const CGtrDataChunkInfo* info) const {
  return static_cast<CGtrVMCStore*>(FindeKurve(info));
}

CGtrVMCStore* CGtrValMonStore::FindeVmc(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                        const wchar_t* instrument, const wchar_t* parameter) const {
  return static_cast<CGtrVMCStore*>(FindeKurve(mode, channel, location, instrument, parameter, nullptr));
}

CGtrVMCStore* CGtrValMonStore::FindeVmc(const wchar_t* mode, const wchar_t* channel, const wchar_t* location) const {
  return static_cast<CGtrVMCStore*>(FindeKurve(mode, channel, location, nullptr, nullptr, nullptr));
}

CGtrVMCStore* CGtrValMonStore::LiefereVmcZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                            const wchar_t* instrument, const wchar_t* parameter,
                                            const wchar_t* sensor) {
  return static_cast<CGtrVMCStore*>(LiefereKurveZu(mode, channel, location, instrument, parameter, sensor));
}

CGtrVMCStore* CGtrValMonStore::LiefereVmcZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location) {
  return static_cast<CGtrVMCStore*>(LiefereKurveZu(mode, channel, location, nullptr, nullptr, nullptr));
}

CGtrVMCStore* CGtrValMonStore::LiefereVmcZu(const CPalvornMFC& key) {
  return static_cast<CGtrVMCStore*>(LiefereKurveZu(key));
}

CGtrVMCStore* CGtrValMonStore::NaechstesVMC(POSITION& position) const {
  return static_cast<CGtrVMCStore*>(NaechsteKurve(position));
}

CGtrVMSStore* CGtrValMonStore::FindeVms(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                        const wchar_t* instrument, const wchar_t* parameter,
                                        const wchar_t* sensor) const {
  for (CGtrVMSStore* store : m_spectrograms)
    if (store->GehoertZu(mode, channel, location, instrument, parameter, sensor))
      return store;
  return nullptr;
}

// Uses only mode and channel, so of several spectrograms that differ in location the first one in
// the list is returned.
CGtrVMSStore* CGtrValMonStore::FindeVms(const CGtrDataChunkInfo* info) const {
  return info ? FindeVms(info->texts[0], info->texts[1], nullptr, nullptr, nullptr, nullptr) : nullptr;
}

CGtrVMSStore* CGtrValMonStore::LiefereVmsZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                            const wchar_t* instrument, const wchar_t* parameter,
                                            const wchar_t* sensor) {
  if (CGtrVMSStore* store = FindeVms(mode, channel, location, instrument, parameter, sensor))
    return store;
  CGtrVMSStore* store = NeuesVms(mode, channel, location, instrument, parameter, sensor);
  store->SollKurvenAuslesen(m_readSpectrograms);
  return store;
}

// Does not look for an existing match; callers ask FindeVms first. A parked store already exists
// with this parent and only needs a new identity, but it has to be added as a child again because
// ParkVms removed it.
CGtrVMSStore* CGtrValMonStore::NeuesVms(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                        const wchar_t* instrument, const wchar_t* parameter,
                                        const wchar_t* sensor) {
  CGtrVMSStore* store;
  if (!m_spectrogramReuse.empty()) {
    store = m_spectrogramReuse.back();
    m_spectrogramReuse.pop_back();
  } else {
    store = new CGtrVMSStore;
    store->SetUserIfName(L"VMS");
    store->SetBitmapId(kBitmapSpectrogram);
    store->Create(L"VMS", this);
  }
  store->Zuordnen(mode, channel, location, instrument, parameter, sensor);
  AddModule(store);
  m_spectrograms.push_back(store);
  return store;
}

POSITION CGtrValMonStore::StartVMSs() const { return CurveIo::FirstOf(m_spectrograms); }

CGtrVMSStore* CGtrValMonStore::NaechstesVMS(POSITION& position) const {
  return CurveIo::NextOf(m_spectrograms, position);
}

// Takes the stores out of the children and the active list and keeps them for NeuesVms. The
// argument must not be m_spectrograms itself, since that list is changed before the stores are
// appended to the reuse list.
void CGtrValMonStore::ParkVms(const std::vector<CGtrVMSStore*>& stores) {
  if (stores.empty())
    return;
  const std::unordered_set<CModule*> gone(stores.begin(), stores.end());
  RemoveChildren([&gone](CModule* module) { return gone.count(module) > 0; });
  m_spectrograms.erase(std::remove_if(m_spectrograms.begin(), m_spectrograms.end(),
                                      [&](CGtrVMSStore* s) { return gone.count(s) > 0; }),
                       m_spectrograms.end());
  m_spectrogramReuse.insert(m_spectrogramReuse.end(), stores.begin(), stores.end());
}

void CGtrValMonStore::VmsInhaltBereinigen() {
  // Collected first, because ParkVms changes the list this loop runs over.
  std::vector<CGtrVMSStore*> empty;
  for (CGtrVMSStore* store : m_spectrograms)
    if (!store->HasData())
      empty.push_back(store);
  ParkVms(empty);
}

void CGtrValMonStore::VmsListeLeeren() {
  // Parked in reverse because NeuesVms takes from the back: A, B, C are parked as C, B, A, and the
  // next new store is A again.
  ParkVms(std::vector<CGtrVMSStore*>(m_spectrograms.rbegin(), m_spectrograms.rend()));
}

// Parking comes before deleting, so that no child list keeps a pointer to a deleted store.
// Swapping with empty vectors also gives back their memory, which clear would keep.
void CGtrValMonStore::SpeicherFreigeben() {
  CChunkStore::SpeicherFreigeben();
  VmsListeLeeren();
  for (CGtrVMSStore* store : m_spectrogramReuse)
    delete store;
  std::vector<CGtrVMSStore*>().swap(m_spectrogramReuse);
  std::vector<CGtrVMSStore*>().swap(m_spectrograms);
}

void CGtrValMonStore::SpektrogrammeAuslesen(bool read) {
  m_readSpectrograms = read;
  for (CGtrVMSStore* store : m_spectrograms)
    store->SollKurvenAuslesen(read);
}

void CGtrValMonStore::ResetContent() {
  CChunkStore::ResetContent();
  // Must come before parking: a parked store is reused without another reset.
  for (CGtrVMSStore* store : m_spectrograms)
    store->ResetContent();
  VmsListeLeeren();
}

// Version 0 has no directory, and a count below 1 reads as an empty one. Each entry takes 24
// bytes, channel before mode, which is the reverse of the order in the spectrogram's own chunk.
bool CGtrValMonStore::ReadExtraData(CFile& file) {
  if (m_version == 0)
    return true;
  const std::uint64_t end = ChunkEnd();
  std::int32_t n = 0;
  if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadI32(file, n))
    return false;
  if (n < 1)
    return true;
  if (!RecordIo::Have(file, end, 2ull * kOldField * static_cast<std::uint64_t>(n)))
    return false;
  for (std::int32_t i = 0; i < n; ++i) {
    CString channel, mode;
    if (!ReadUtf8Field(file, end, kOldField, channel) || !ReadUtf8Field(file, end, kOldField, mode))
      return false;
    CString location;
    // The index serves as location until the spectrogram's own chunk sets one. It keeps entries
    // with equal channel and mode apart: entry 1 asks for "1" and does not match the store made
    // for entry 0 with "0".
    location.Format(L"%d", i);
    if (FindeVms(mode, channel, location, nullptr, nullptr, nullptr))
      continue;
    NeuesVms(mode, channel, location, nullptr, nullptr, nullptr)->SollKurvenAuslesen(m_readSpectrograms);
  }
  return true;
}

void CGtrValMonStore::WriteExtraData(CFile& file) {
  if (m_version == 0)
    return;
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_spectrograms.size()));
  for (CGtrVMSStore* store : m_spectrograms) {
    WriteUtf8Field(file, store->Chan(), kOldField);
    WriteUtf8Field(file, store->Mode(), kOldField);
  }
}

int CGtrValMonStore::WriteChunk(CFile& file, int withSubchunks) {
  // The bit has to be right before the base class writes, since WriteExtraData and later
  // ReadExtraData go by m_version.
  if (m_spectrograms.empty())
    m_version &= ~kSpectrograms;
  else
    m_version |= kSpectrograms;
  return CChunkStore::WriteChunk(file, withSubchunks);
}

// ------------------------------------------------------------ n-dimensional data

CSigNDChunkStore::CSigNDChunkStore() : CStoreModule("SNDC") {}

int CSigNDChunkStore::ReadChunk(CFile& file) {
  if (!ReadChunkInfo(file))
    return 0;
  const auto* main = dynamic_cast<const CGtrChunkStore*>(MainChunkStore());
  PrWin::Output(PrWin::General, L"Measurement %s, %s (%s): ND data not supported.\n",
                main ? main->ZeitText() : CString(), main ? main->SerienNr() : CString(),
                main ? main->Typ() : CString());
  // The warning appears once per program run; the line above it is written for each such chunk.
  static bool warned = false;
  if (!warned) {
    warned = true;
    PrWin::Output(PrWin::General, PrWin::Warning,
                  L"This archive holds n-dimensional data, which this program does not read; an older edition of "
                  L"this program handles it.\n");
  }
  // Jumping to the end and returning 1 lets the rest of the archive be read as usual.
  MoveToEnd(file);
  return 1;
}

int CSigNDChunkStore::WriteChunk(CFile& file, int /*withSubchunks*/) {
  // Nothing of the skipped content was kept, so there is no payload to write.
  CStoreModule::WriteChunk(file, 0);
  return 0;
}

const CString& CSigNDChunkStore::InfoText() const {
  // Static, because the method returns a reference that has to outlive the call.
  static const CString text =
      L"N-dimensional data is not supported here; an older edition of this program handles it.";
  return text;
}
