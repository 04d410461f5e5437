#include "undrava/CanMessageDecoder.h"

#include <algorithm>

namespace {
constexpr size_t kInitialSignalCapacity = 16;
}

CCanMessageDecoderBase::CCanMessageDecoderBase() { m_signals.reserve(kInitialSignalCapacity); }

// The entries are values (with their own name strings), so a copy owns them.
CCanMessageDecoderBase::CCanMessageDecoderBase(const CCanMessageDecoderBase& other) = default;
CCanMessageDecoderBase& CCanMessageDecoderBase::operator=(const CCanMessageDecoderBase& other) = default;
CCanMessageDecoderBase::~CCanMessageDecoderBase() = default;

bool CCanMessageDecoderBase::Create() { return true; }
void CCanMessageDecoderBase::SetDecoderXmlFile(const wchar_t*) {}
void CCanMessageDecoderBase::SetDecoderXmlText(const wchar_t*) {}
void CCanMessageDecoderBase::CallDecoderSettings() {}
void CCanMessageDecoderBase::RegisterWindowsCallback(HWND, UINT, UINT) {}
void CCanMessageDecoderBase::EndDecoderSession() {}

void CCanMessageDecoderBase::StartDecoderSession() {
  m_maxMessageLen = 0;
  for (AppSignalEntry& entry : m_signals)
    entry.seen = false;
}

unsigned CCanMessageDecoderBase::DecodeCanMessage(const CanMessageBlock_s& block) {
  m_numResults = 0;
  m_maxMessageLen = std::max(m_maxMessageLen, block.Length());
  return 0;
}

void CCanMessageDecoderBase::AppSignalBekanntmachen(int id, const CString& name) {
  for (unsigned i = 0; i < m_signalCount; ++i) {
    if (m_signals[i].id == id) {
      m_signals[i].name = name;
      return;
    }
  }
  if (m_signalCount < m_signals.size()) {
    AppSignalEntry& entry = m_signals[m_signalCount];
    entry.id = id;
    entry.name = name;
    entry.seen = false;
  } else {
    if (m_signals.size() == m_signals.capacity())
      m_signals.reserve(std::max(kInitialSignalCapacity, 2 * m_signals.capacity()));
    AppSignalEntry entry;
    entry.id = id;
    entry.name = name;
    m_signals.push_back(entry);
  }
  ++m_signalCount;
}

void CCanMessageDecoderBase::AppSignalListeNeustart() { m_signalCount = 0; }

void CCanMessageDecoderBase::AppSigIdSammeln(int id) {
  for (unsigned i = 0; i < m_signalCount; ++i)
    if (m_signals[i].id == id)
      m_signals[i].seen = true;
}

bool CCanMessageDecoderBase::AppSigIdGesehen(int id) const {
  for (unsigned i = 0; i < m_signalCount; ++i)
    if (m_signals[i].id == id)
      return m_signals[i].seen;
  return false;
}

void CCanMessageDecoderDemo::StartDecoderSession() {
  CCanMessageDecoderBase::StartDecoderSession();
  m_count = std::min(AppSignalAnzahl(), kMaxSignals);
  for (unsigned i = 0; i < m_count; ++i) {
    m_ids[i] = AppSignal(i);
    m_counters[i] = 0;
    m_values[i] = 0.31428573f;
  }
}

unsigned CCanMessageDecoderDemo::DecodeCanMessage(const CanMessageBlock_s& block) {
  return CCanMessageDecoderBase::DecodeCanMessage(block);
}
