// The summary of a long vector that lets a pane find the extremes of any run
// of samples without passing over all of them: minimum and maximum of every
// block of samples. Panes keep one per curve and drop it whenever the curve's
// data are reported changed.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

class CVisDataVector;

class SCOPE_API CnKurvenUebersicht {
public:
  static constexpr std::uint64_t kBlock = 256;
  // Shorter vectors are scanned directly: a summary would not pay.
  static constexpr std::uint64_t kMindestLaenge = 16 * kBlock;

  // One pass over the samples; false when the memory is not there.
  bool Aufbauen(const CVisDataVector& vektor);
  // Made from these very samples (same item, buffer and length).
  bool Passt(const CVisDataVector& vektor) const;

  // Extremes of the samples a … b (inclusive) and whether the lowest comes
  // before the highest; without a summary the samples are scanned.
  static void Extreme(const CnKurvenUebersicht* uebersicht, const float* werte, std::uint64_t a, std::uint64_t b,
                      float& lo, float& hi, bool& loZuerst);

  std::int64_t id = -1;

private:
  const CVisDataVector* m_vektor = nullptr;
  const float* m_werte = nullptr;
  std::uint64_t m_anzahl = 0;
  std::vector<float> m_min;
  std::vector<float> m_max;
};

// The summaries of one pane, by curve id.
class SCOPE_API CnKurvenUebersichten {
public:
  CnKurvenUebersichten() = default;
  CnKurvenUebersichten(const CnKurvenUebersichten&) = delete;
  CnKurvenUebersichten& operator=(const CnKurvenUebersichten&) = delete;
  ~CnKurvenUebersichten();

  // The summary of the curve's vector, built when missing or stale; null for
  // short vectors or when it cannot be built.
  const CnKurvenUebersicht* Holen(std::int64_t id, const CVisDataVector& vektor);
  void Verwerfen(std::int64_t id);
  void AlleVerwerfen();
  std::size_t Anzahl() const { return m_eintraege.size(); }

private:
  std::vector<CnKurvenUebersicht*> m_eintraege;
};
