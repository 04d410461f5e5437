#include "varnholt/format/KurvenIndexScan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "varnholt/format/ChunkFields.h"
#include "varnholt/format/ChunkHeader.h"
#include "varnholt/format/ChunkStore.h"
#include "varnholt/format/CurveIo.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/GtrArchivDatei.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/RecordIo.h"

namespace {

constexpr unsigned kScanChars = CPalvornStore::kTextChars;
// The labels of version 1 and later: mode, channel, location, instrument
// with the sensor, parameter.
constexpr int kScanLabelFields = 5;

using CurveIo::Same;
bool ScanSameWhereGiven(const wchar_t* own, const wchar_t* wanted) { return CurveIo::Empty(wanted) || Same(own, wanted); }
// The narrowest labels of five fields take 12, 12, 40, 40 and 40 bytes.
constexpr std::uint64_t kScanLeastLabelBytes = 144;

// n bytes at the position, which stays; false when the file has fewer.
bool ScanPeek(CFile& file, std::uint8_t* bytes, UINT n, UINT& seen) {
  seen = file.Read(bytes, n);
  if (seen)
    file.Seek(-static_cast<LONGLONG>(seen), CFile::current);
  return seen == n;
}

// The header at the position as a subchunk check would take it: plausible,
// not an analyser header, within end.
bool ScanSubchunkHeader(CFile& file, std::uint64_t end, CChunkHeader& h) {
  std::uint8_t bytes[CWunekHeader::kSize] = {};
  UINT seen = 0;
  ScanPeek(file, bytes, sizeof bytes, seen);
  if (seen == CWunekHeader::kSize && CWunekHeader::FromBytes(bytes).IsRecognised())
    return false;
  if (seen < CChunkHeader::kSize)
    return false;
  h = CChunkHeader::FromBytes(bytes);
  const std::uint64_t pos = file.GetPosition();
  return h.IsPlausible() && h.length >= CChunkHeader::kSize && pos <= end && h.length <= end - pos;
}

// A float the reader takes without a report (a NaN is reported).
bool ScanPlainFloat(CFile& file, std::uint64_t end) {
  float v = 0.0f;
  return RecordIo::Have(file, end, 4) && RecordIo::ReadF32(file, v) && !std::isnan(v);
}

// A counted text the reader takes whole, without throwing.
bool ScanSkipText(CFile& file, std::uint64_t end) {
  std::uint32_t count = 0;
  if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadU32(file, count))
    return false;
  if (count > CStoreModuleBase::kMaxTextBytes || !RecordIo::Have(file, end, count))
    return false;
  file.Seek(static_cast<LONGLONG>(count), CFile::current);
  return true;
}

void ScanAppend(std::wstring& pool, const wchar_t* text, std::uint32_t& at) {
  at = static_cast<std::uint32_t>(pool.size());
  pool.append(text).push_back(L'\0');
}

}  // namespace

void CKurvenIndexScan::Freigeben() {
  m_gueltig = false;
  m_labelAnzahl = 0;
  m_anzahl = 0;
  m_texteLiegen = m_bytesLiegen = 0;
  std::vector<SKurve>().swap(m_kurven);
  std::wstring().swap(m_texte);
  std::vector<std::uint8_t>().swap(m_bytes);
  std::vector<std::uint32_t>().swap(m_labels);
  std::wstring().swap(m_labelTexte);
  std::vector<std::pair<std::size_t, std::uint32_t>>().swap(m_hashes);
  std::vector<std::uint8_t>().swap(m_labelBytes);
}

bool CKurvenIndexScan::Lesen(CChunkStore& container, CFile& file) {
  m_gueltig = false;
  const std::uint64_t start = file.GetPosition();
  bool done = false;
  try {
    done = Container(container, file);
  } catch (CFileException* e) {
    e->Delete();
  } catch (const CStorageException&) {
  }
  if (!done) {
    file.Seek(static_cast<LONGLONG>(start), CFile::begin);
    return false;
  }
  m_gueltig = true;
  ++m_gescannt;
  return true;
}

bool CKurvenIndexScan::Container(CChunkStore& container, CFile& file) {
  // Only the end-spectrum container of the plain form, with nothing left of
  // an earlier read (the index empties the lists before each measurement).
  if (container.GetRuntimeClass() != RUNTIME_CLASS(CGtrCurveStore) || CChunkStore::StorageDebugVerbose ||
      container.m_loadAllUnseen || !container.m_stores.empty() || !container.SubModules().IsEmpty())
    return false;
  const auto* main = StoreCast<CMainChunkStore>(container.MainChunkStore());
  if (!main || !main->UnicodeVersion())
    return false;

  const std::uint64_t start = file.GetPosition();
  std::uint8_t bytes[CChunkHeader::kSize];
  UINT seen = 0;
  if (!ScanPeek(file, bytes, sizeof bytes, seen))
    return false;
  const CChunkHeader h = CChunkHeader::FromBytes(bytes);
  if (!h.IsWellFormed() || h.dtype != container.DType() || h.length < CChunkHeader::kSize ||
      h.length > file.GetLength() - start || h.subchunkOffset == 0)
    return false;
  // What is left to fail here (the parent's end) fails quietly but for the
  // store's bitmap, which the tree's read sets again.
  if (!container.ReadChunkInfo(file))
    return false;
  const std::uint64_t end = container.ChunkEnd();
  std::uint32_t n = 0;
  if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadU32(file, n) || n == 0 || !container.Marken(file, 1))
    return false;
  if (container.m_maxVersion && container.m_version >= container.m_maxVersion)
    return false;
  if (container.NrLabels(1) != kScanLabelFields || !RecordIo::Have(file, end, kScanLeastLabelBytes * n))
    return false;
  container.m_unicodeLabels = true;

  // The labels, as the stores they would make would hold them. They mostly
  // repeat the last measurement's byte for byte: those were found distinct
  // already.
  const std::uint64_t labelsAt = file.GetPosition();
  if (n == m_labelAnzahl && !m_labelBytes.empty() && RecordIo::Have(file, end, m_labelBytes.size())) {
    if (RecordIo::GleicheDateiBytes(file, m_labelBytes.data(), m_labelBytes.size()))
      return Kurven(container, file, h, end, n);
    file.Seek(static_cast<LONGLONG>(labelsAt), CFile::begin);
  }
  m_labelAnzahl = 0;
  m_labelBytes.clear();
  m_labels.clear();
  m_labelTexte.clear();
  wchar_t texts[CKurvenIndexScan::kTexts][kScanChars];
  for (std::uint32_t i = 0; i < n; ++i) {
    for (auto& text : texts)
      text[0] = 0;
    CStoreLabel label(container.DType(), kScanLabelFields, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
    if (!container.ReadLabels(file, &label))
      return false;
    if (Same(texts[2], L"Track"))
      std::swprintf(texts[2], kScanChars, L"%u", i);
    if (!*texts[4])
      std::wcscpy(texts[4], L"Max");
    for (const auto& text : texts) {
      std::uint32_t at = 0;
      ScanAppend(m_labelTexte, text, at);
      m_labels.push_back(at);
    }
  }
  if (!LabelsVerschieden(n))
    return false;
  const std::uint64_t labelsEnd = file.GetPosition();
  m_labelBytes.resize(static_cast<std::size_t>(labelsEnd - labelsAt));
  file.Seek(static_cast<LONGLONG>(labelsAt), CFile::begin);
  if (!RecordIo::ReadExact(file, m_labelBytes.data(), static_cast<std::uint32_t>(m_labelBytes.size()))) {
    m_labelBytes.clear();
    return false;
  }
  m_labelAnzahl = n;
  return Kurven(container, file, h, end, n);
}

bool CKurvenIndexScan::Kurven(CChunkStore& container, CFile& file, const CChunkHeader& h, std::uint64_t end,
                              std::uint32_t n) {
  // The curve chunks: one per label, in label order, filling the payload.
  const std::uint32_t curveMagic = m_magics.curve;
  const std::uint32_t curveDType = m_magics.curveDType;
  m_anzahl = 0;
  // Once more is left behind than kept, the entries start afresh.
  if (2 * m_texteLiegen > m_texte.size() || 2 * m_bytesLiegen > m_bytes.size()) {
    m_kurven.clear();
    m_texte.clear();
    m_bytes.clear();
    m_texteLiegen = m_bytesLiegen = 0;
  }
  std::uint64_t at = std::min<std::uint64_t>(container.StartImFile() + h.subchunkOffset, end);
  file.Seek(static_cast<LONGLONG>(at), CFile::begin);
  // The bytes compared with the last measurement's a few chunks ahead are
  // asked for early, where they lie if this measurement repeats its layout:
  // the chunks are far apart, so that each would otherwise wait for memory.
  constexpr std::uint32_t kAhead = 4;
  const auto* archive = dynamic_cast<const CGtrArchivDatei*>(&file);
  for (std::uint32_t i = 0; i < n; ++i) {
    if (archive && i + kAhead < m_kurven.size() && m_kurven[i + kAhead].gemerkt) {
      const SKurve& later = m_kurven[i + kAhead];
      const std::uint64_t guess = at + (later.start - m_kurven[i].start);
      archive->Vorabrufen(guess, CChunkHeader::kSize + later.kopfLaenge);
      archive->Vorabrufen(guess + later.subchunkOffset, later.infoLaenge);
    }
    CChunkHeader curve;
    if (at >= end || !ScanSubchunkHeader(file, end, curve) || curve.magic != curveMagic || curve.dtype != curveDType)
      return false;
    if (!Kurve(file, i, at, curve.length, curve.subchunkOffset))
      return false;
    at += curve.length;
    file.Seek(static_cast<LONGLONG>(at), CFile::begin);
  }
  if (at != end)
    return false;
  container.HabeDatenErhalten(true);
  return true;
}

// No label names a store an earlier label made: each label then has its
// own store, and the curve chunks go to them in order. A label names the
// store of an earlier one whose texts equal those it gives; one without a
// location or instrument could name many and is left to the stores. The
// others are grouped by their first five texts (a container may hold all
// its stores under one mode and channel), so that only labels of a group
// are compared.
bool CKurvenIndexScan::LabelsVerschieden(std::uint32_t n) {
  const auto text = [&](std::uint32_t i, int k) { return m_labelTexte.c_str() + m_labels[i * kTexts + k]; };
  const std::hash<std::wstring_view> hash;
  m_hashes.clear();
  for (std::uint32_t i = 0; i < n; ++i) {
    if (CurveIo::Empty(text(i, 2)) || CurveIo::Empty(text(i, 3)))
      return false;
    std::size_t h = 0;
    for (int k = 0; k < 5; ++k)
      h = h * 1000003u ^ hash(std::wstring_view(text(i, k)));
    m_hashes.emplace_back(h, i);
  }
  std::sort(m_hashes.begin(), m_hashes.end());
  for (std::size_t group = 0; group < m_hashes.size();) {
    std::size_t groupEnd = group + 1;
    while (groupEnd < m_hashes.size() && m_hashes[groupEnd].first == m_hashes[group].first)
      ++groupEnd;
    for (std::size_t later = group + 1; later < groupEnd; ++later)
      for (std::size_t earlier = group; earlier < later; ++earlier) {
        const std::uint32_t a = m_hashes[earlier].second;
        const std::uint32_t b = m_hashes[later].second;
        bool same = ScanSameWhereGiven(text(a, 5), text(b, 5));
        for (int k = 0; same && k < 5; ++k)
          same = Same(text(a, k), text(b, k));
        if (same)
          return false;
      }
    group = groupEnd;
  }
  return true;
}

// One curve chunk as an end-spectrum store reads it with its curves
// skipped: version, labels, content mask, the channel info behind.
bool CKurvenIndexScan::Kurve(CFile& file, std::size_t i, std::uint64_t start, std::uint32_t length,
                             std::uint32_t subchunkOffset) {
  if (i < m_kurven.size() && WieZuvor(file, m_kurven[i], start, length, subchunkOffset)) {
    m_kurven[i].start = start;
    m_anzahl = i + 1;
    return true;
  }
  const std::uint64_t end = start + length;
  file.Seek(static_cast<LONGLONG>(start + CChunkHeader::kSize), CFile::begin);
  // A version of its own (a zero byte, then the version): 1 only.
  std::uint8_t first = 0xFF;
  std::uint32_t version = 0;
  if (!RecordIo::Have(file, end, 5) || !RecordIo::ReadExact(file, &first, 1) || first != 0 ||
      !RecordIo::ReadU32(file, version) || version != 1)
    return false;
  // In the label's order: mode, channel, location, instrument, parameter,
  // sensor.
  wchar_t texts[kTexts][kScanChars];
  for (auto& text : texts)
    text[0] = 0;
  CStoreLabel label(m_magics.curveDType, kScanLabelFields, texts[0], texts[1], texts[2], texts[3], texts[4],
                    texts[5]);
  char flags = 0;
  if (!CCurveStore::ReadLabelsStat(file, &label, &flags, true, end))
    return false;
  if (!*label.parameter)
    std::wcscpy(label.parameter, L"Max");
  if (!*label.sensor)
    std::wcscpy(label.sensor, CGtrMCCStore::kDefaultSensor);
  std::uint32_t word = 0;
  if (!RecordIo::Have(file, end, 4) || !RecordIo::ReadU32(file, word))
    return false;
  const std::uint64_t kopfEnde = file.GetPosition();
  // The channel info, filling the rest of the chunk; or no subchunks.
  const std::uint64_t info = subchunkOffset != 0 ? start + subchunkOffset : end;
  if (subchunkOffset != 0) {
    if (subchunkOffset < CChunkHeader::kSize || info >= end)
      return false;
    file.Seek(static_cast<LONGLONG>(info), CFile::begin);
    if (!KanalInfo(file, info, end))
      return false;
  }
  if (i < m_kurven.size()) {
    const SKurve& alt = m_kurven[i];
    m_texteLiegen += alt.texteLaenge;
    if (alt.gemerkt)
      m_bytesLiegen += alt.kopfLaenge + alt.infoLaenge;
  } else {
    m_kurven.resize(i + 1);
  }
  SKurve& kurve = m_kurven[i];
  kurve = SKurve{};
  const wchar_t* const inIndexOrder[kTexts] = {label.mode,     label.instrument, label.channel,
                                               label.location, label.parameter,  label.sensor};
  for (int k = 0; k < kTexts; ++k)
    ScanAppend(m_texte, inIndexOrder[k], kurve.text[k]);
  kurve.texteLaenge = static_cast<std::uint32_t>(m_texte.size() - kurve.text[0]);
  kurve.start = start;
  kurve.vorhanden = (word & 0xFF) != 0;
  kurve.length = length;
  kurve.subchunkOffset = subchunkOffset;
  kurve.gemerkt = Merken(file, kurve, start + CChunkHeader::kSize, kopfEnde, info, end);
  m_anzahl = i + 1;
  return true;
}

// The channel info's check peeks at a whole analyser header: a shorter info
// would be judged by bytes behind the chunk, and is not kept.
bool CKurvenIndexScan::Merken(CFile& file, SKurve& kurve, std::uint64_t kopf, std::uint64_t kopfEnde,
                              std::uint64_t info, std::uint64_t end) {
  const std::uint64_t kopfLaenge = kopfEnde - kopf;
  const std::uint64_t infoLaenge = end - info;
  if (kopfLaenge > RecordIo::Window::kRoom || infoLaenge > RecordIo::Window::kRoom ||
      (infoLaenge != 0 && infoLaenge < CWunekHeader::kSize))
    return false;
  const std::size_t at = m_bytes.size();
  m_bytes.resize(at + static_cast<std::size_t>(kopfLaenge + infoLaenge));
  file.Seek(static_cast<LONGLONG>(kopf), CFile::begin);
  bool read = RecordIo::ReadExact(file, m_bytes.data() + at, static_cast<std::uint32_t>(kopfLaenge));
  if (read && infoLaenge) {
    file.Seek(static_cast<LONGLONG>(info), CFile::begin);
    read = RecordIo::ReadExact(file, m_bytes.data() + at + kopfLaenge, static_cast<std::uint32_t>(infoLaenge));
  }
  if (!read) {
    m_bytes.resize(at);
    return false;
  }
  kurve.kopfAt = static_cast<std::uint32_t>(at);
  kurve.kopfLaenge = static_cast<std::uint32_t>(kopfLaenge);
  kurve.infoAt = static_cast<std::uint32_t>(at + kopfLaenge);
  kurve.infoLaenge = static_cast<std::uint32_t>(infoLaenge);
  return true;
}

bool CKurvenIndexScan::WieZuvor(CFile& file, const SKurve& kurve, std::uint64_t start, std::uint32_t length,
                                std::uint32_t subchunkOffset) const {
  return kurve.gemerkt && kurve.length == length && kurve.subchunkOffset == subchunkOffset &&
         GleicheBytes(file, start + CChunkHeader::kSize, kurve.kopfAt, kurve.kopfLaenge) &&
         (kurve.infoLaenge == 0 || GleicheBytes(file, start + subchunkOffset, kurve.infoAt, kurve.infoLaenge));
}

bool CKurvenIndexScan::GleicheBytes(CFile& file, std::uint64_t at, std::uint32_t from, std::uint32_t n) const {
  file.Seek(static_cast<LONGLONG>(at), CFile::begin);
  return RecordIo::GleicheDateiBytes(file, m_bytes.data() + from, n);
}

bool CKurvenIndexScan::KanalInfo(CFile& file, std::uint64_t start, std::uint64_t end) {
  CChunkHeader h;
  if (!ScanSubchunkHeader(file, end, h) || h.magic != m_magics.info || h.dtype != m_magics.infoDType ||
      start + h.length != end)
    return false;
  file.Seek(static_cast<LONGLONG>(start + CChunkHeader::kSize), CFile::begin);
  std::uint16_t version = 0, reserved = 0, ratios = 0, wheels = 0;
  if (!ChunkFields::ReadU16(file, end, version) || !ChunkFields::ReadU16(file, end, reserved) || version >= 3 || !ChunkFields::ReadU16(file, end, ratios) ||
      !RecordIo::Have(file, end, 4ull * ratios))
    return false;
  for (unsigned i = 0; i < ratios; ++i)
    if (!ScanPlainFloat(file, end))
      return false;
  std::uint8_t kind = 0;
  if (!RecordIo::Have(file, end, 1) || !RecordIo::ReadExact(file, &kind, 1) || !ScanSkipText(file, end))
    return false;
  std::int32_t id = 0;
  if (version >= 2 && (!RecordIo::Have(file, end, 4) || !RecordIo::ReadI32(file, id)))
    return false;
  const std::uint64_t perWheel = 4 + 4 + (version >= 2 ? 4 : 0);
  if (!ChunkFields::ReadU16(file, end, wheels) || !RecordIo::Have(file, end, perWheel * wheels))
    return false;
  for (unsigned i = 0; i < wheels; ++i)
    if (!ScanSkipText(file, end) || !ScanPlainFloat(file, end) ||
        (version >= 2 && (!RecordIo::Have(file, end, 4) || !RecordIo::ReadI32(file, id))))
      return false;
  return true;
}

// The names the end-spectrum stores and their channel info are made with.
CKurvenIndexScan::SCodes::SCodes()
    : curve(TextToMagic(L"MCC")),
      curveDType(DTypeFromText("GtMC")),
      info(TextToMagic(L"MCC-ChannelInfo")),
      infoDType(DTypeFromText("ChnI")) {}
