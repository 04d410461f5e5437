#include "undrava/FueGroeListe.h"

#include <utility>

CFueGroeListeBasis::CFueGroeListeBasis(const CFueGroeListeBasis& other)
    : CSerializable(other), m_mean(other.m_mean), m_last(other.m_last), m_signalId(other.m_signalId) {}

CFueGroeListeBasis::~CFueGroeListeBasis() = default;

CFueGroeListeBasis& CFueGroeListeBasis::operator=(const CFueGroeListeBasis& other) {
  if (this != &other) {
    Reset();
    m_mean = other.m_mean;
    m_last = other.m_last;
    m_signalId = other.m_signalId;
  }
  return *this;
}

void CFueGroeListeBasis::Reset() { m_mean = 0.0f; }

void CFueGroeListeBasis::Scale(float factor) { m_mean *= factor; }

void CFueGroeListeBasis::WriteHeader(unsigned char* out, std::uint64_t count) const {
  std::memcpy(out, &m_signalId, 4);
  std::memcpy(out + 4, &m_mean, 4);
  std::memcpy(out + 8, &m_last, 4);
  std::memcpy(out + 12, &count, 8);
}

std::uint64_t CFueGroeListeBasis::ReadHeader(const unsigned char* in) {
  std::memcpy(&m_signalId, in, 4);
  std::memcpy(&m_mean, in + 4, 4);
  std::memcpy(&m_last, in + 8, 4);
  return StoredCount(in);
}

std::uint64_t CFueGroeListeBasis::StoredCount(const void* source) {
  std::uint64_t n;
  std::memcpy(&n, static_cast<const unsigned char*>(source) + 12, 8);
  return n;
}

// ---- hops

CFueGroeHop& CFueGroeHop::operator+=(const CFueGroeHop& other) {
  const std::uint64_t count = m_nrSamples + other.m_nrSamples;
  if (count)
    m_value = static_cast<float>((Produkt() + other.Produkt()) / static_cast<double>(count));
  m_nrSamples = count;
  return *this;
}

void CFueGroeHop::ToRecord(unsigned char* out) const {
  std::memcpy(out, &m_value, 4);
  std::memset(out + 4, 0, 4);
  std::memcpy(out + 8, &m_samplePos, 8);
  std::memcpy(out + 16, &m_nrSamples, 8);
}

void CFueGroeHop::FromRecord(const unsigned char* in) {
  std::memcpy(&m_value, in, 4);
  std::memcpy(&m_samplePos, in + 8, 8);
  std::memcpy(&m_nrSamples, in + 16, 8);
}

template class CFueGroeListe<CFueGroeHop>;

// ---- the hop list

CFueGroeHopListe::CFueGroeHopListe(CFueGroeHopListe&& other) noexcept : CFueGroeListe<CFueGroeHop>(other) {}

CFueGroeHopListe& CFueGroeHopListe::operator=(const CFueGroeHopListe& other) {
  CFueGroeListe<CFueGroeHop>::operator=(other);
  return *this;
}

CFueGroeHopListe& CFueGroeHopListe::operator=(CFueGroeHopListe&& other) noexcept {
  CFueGroeListe<CFueGroeHop>::operator=(other);
  return *this;
}

CFueGroeHopListe::~CFueGroeHopListe() = default;

CFueGroeHop& CFueGroeHopListe::AddEntry(size_t nrSamples, float value) {
  const std::uint64_t position = m_entries.empty() ? 0 : m_entries.back().m_samplePos + m_entries.back().m_nrSamples;
  CFueGroeHop& hop = m_entries.emplace_back(value, nrSamples, position);
  m_last = value;
  return hop;
}

void CFueGroeHopListe::Scale(float factor) {
  m_mean *= factor;
  for (CFueGroeHop& hop : m_entries)
    hop *= factor;
}

CFueGroeHopListe& CFueGroeHopListe::Anhaengen(const CFueGroeHopListe& other) {
  if (&other == this) {
    const CFueGroeHopListe copy(other);
    return Anhaengen(copy);
  }
  m_entries.reserve(m_entries.size() + other.m_entries.size());
  for (const CFueGroeHop& hop : other.m_entries)
    AddEntry(hop.m_nrSamples, hop.m_value);
  return *this;
}

bool CFueGroeHopListe::ListeAbschliessen(unsigned int totalSamples) {
  m_mean = 0.0f;
  std::uint64_t counts = 0;
  if (!m_entries.empty()) {
    double products = 0.0;
    for (const CFueGroeHop& hop : m_entries) {
      counts += hop.m_nrSamples;
      products += hop.Produkt();
    }
    m_mean = counts ? static_cast<float>(products / static_cast<double>(counts)) : m_last;
  } else {
    m_mean = m_last;
  }
  if (totalSamples == 0 || counts >= totalSamples)
    return false;
  AddEntry(static_cast<size_t>(totalSamples - counts), m_last);
  return true;
}

CFueGroeHop CFueGroeHopListe::NewHopFromInterval(size_t start, size_t count) const {
  const std::uint64_t end = static_cast<std::uint64_t>(start) + count;
  double sum = 0.0;
  for (const CFueGroeHop& hop : m_entries) {
    if (hop.m_samplePos >= end)
      break;
    const std::uint64_t hopEnd = hop.m_samplePos + hop.m_nrSamples;
    if (hopEnd <= start)
      continue;
    const std::uint64_t from = hop.m_samplePos > start ? hop.m_samplePos : start;
    const std::uint64_t to = hopEnd < end ? hopEnd : end;
    sum += static_cast<double>(to - from) * hop.m_value;
  }
  const float value = count ? static_cast<float>(sum / static_cast<double>(count)) : 0.0f;
  return CFueGroeHop(value, count, start);
}

float CFueGroeHopListe::WertBei(size_t sample) const {
  if (m_entries.empty())
    return 0.0f;
  return m_entries[static_cast<size_t>(Sample2Idx(sample))].m_value;
}

// ---- display settings

const wchar_t* const FueGroeAnzeigeInfo::Cd_QuerySettingsCallback = L"F\u00fcGr\u00f6Anzeige-EinstellungenAbfragen";
const wchar_t* const FueGroeAnzeigeInfo::Cd_QueryModeSettingsCallback =
    L"F\u00fcGr\u00f6Anzeige-ModeEinstellungenAbfragen";
const wchar_t* const FueGroeAnzeigeInfo::Cd_CallSettingsDlgCallback = L"F\u00fcGr\u00f6Anzeige-EinstellDialogAnzeigen";

FueGroeAnzeigeInfo& FueGroeAnzeigeInfo::operator=(const FueGroeAnzeigeInfo& other) = default;
FueGroeAnzeigeInfo& FueGroeAnzeigeInfo::operator=(FueGroeAnzeigeInfo&& other) noexcept = default;
