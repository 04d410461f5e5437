// What the index takes of an end-spectrum container, read without curve
// stores: per curve chunk its six texts, whether it holds a curve and where
// it starts. Indexing reads thousands of curve chunks per measurement and
// needs nothing else of them; the store tree would attach, name and reset a
// store for each.
//
// The scan takes only containers of the plain form the writer makes (labels
// of distinct keys, one curve chunk per label in label order, each with at
// most its channel info behind it). Anything else - a damaged or unusual
// chunk, another version, a label naming a key twice - leaves the file where
// it was, and the container is read by its store tree as always, so that
// what is filed is the same either way.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CChunkStore;
struct CChunkHeader;

class VARNHOLT_API CKurvenIndexScan {
public:
  static constexpr int kTexts = 6;

  // Forgets the last scan: called before each measurement is read.
  void Neu() { m_gueltig = false; }
  // Forgets everything and gives back the memory kept from scan to scan.
  void Freigeben();
  // The container of the last read was scanned (and not read by its tree).
  bool Gueltig() const { return m_gueltig; }
  std::size_t Anzahl() const { return m_anzahl; }
  // Mode, instrument, channel, location, parameter, sensor (the order of the
  // index's keys).
  const wchar_t* Text(std::size_t i, int k) const { return m_texte.c_str() + m_kurven[i].text[k]; }
  // The six texts one after the other, each with its zero.
  std::wstring_view Texte(std::size_t i) const {
    return std::wstring_view(m_texte.c_str() + m_kurven[i].text[0], m_kurven[i].texteLaenge);
  }
  std::uint64_t Start(std::size_t i) const { return m_kurven[i].start; }
  bool KurveVorhanden(std::size_t i) const { return m_kurven[i].vorhanden; }
  // Containers scanned since the scan was made.
  std::uint64_t Gescannt() const { return m_gescannt; }

  // Reads the container chunk at the file's position as its store tree
  // would for the index; false (the file where it was, the container
  // untouched but for what its own reading would set again) when the chunk
  // is not of the plain form.
  bool Lesen(CChunkStore& container, CFile& file);

private:
  // A curve chunk as the last scan found it at its place in the container.
  // What the scan takes of a chunk follows from its length, its subchunk
  // offset and two spans of its bytes (version, labels and content mask;
  // the channel info): a chunk equal in these gives the same texts without
  // being read again. Measurements of an archive mostly repeat them.
  struct SKurve {
    std::uint32_t text[kTexts];
    std::uint32_t texteLaenge;
    std::uint64_t start;
    bool vorhanden;
    bool gemerkt;
    std::uint32_t length, subchunkOffset;
    // The two spans in m_bytes.
    std::uint32_t kopfAt, kopfLaenge, infoAt, infoLaenge;
  };
  bool Container(CChunkStore& container, CFile& file);
  bool Kurven(CChunkStore& container, CFile& file, const CChunkHeader& h, std::uint64_t end, std::uint32_t n);
  bool LabelsVerschieden(std::uint32_t n);
  bool Kurve(CFile& file, std::size_t i, std::uint64_t start, std::uint32_t length, std::uint32_t subchunkOffset);
  bool WieZuvor(CFile& file, const SKurve& kurve, std::uint64_t start, std::uint32_t length,
                std::uint32_t subchunkOffset) const;
  bool GleicheBytes(CFile& file, std::uint64_t at, std::uint32_t from, std::uint32_t n) const;
  bool Merken(CFile& file, SKurve& kurve, std::uint64_t kopf, std::uint64_t kopfEnde, std::uint64_t info,
              std::uint64_t end);
  bool KanalInfo(CFile& file, std::uint64_t start, std::uint64_t end);

  bool m_gueltig = false;
  std::uint64_t m_gescannt = 0;
  // The curves of the last scan; the entries behind them are kept for the
  // next one.
  std::vector<SKurve> m_kurven;
  std::size_t m_anzahl = 0;
  std::wstring m_texte;
  std::vector<std::uint8_t> m_bytes;
  // What entries read again left behind in m_texte and m_bytes.
  std::size_t m_texteLiegen = 0;
  std::size_t m_bytesLiegen = 0;
  // The container's labels as their stores would hold them, six texts each.
  std::vector<std::uint32_t> m_labels;
  std::wstring m_labelTexte;
  std::vector<std::pair<std::size_t, std::uint32_t>> m_hashes;
  // The bytes of the last labels found distinct, and their count.
  std::vector<std::uint8_t> m_labelBytes;
  std::uint32_t m_labelAnzahl = 0;
  // The instance codes and types of the curve chunks and their channel info.
  struct SCodes {
    SCodes();
    std::uint32_t curve, curveDType, info, infoDType;
  } m_magics;
};
