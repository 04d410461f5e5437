#include "yrvenne/DataPackets.h"

#include <framework/FrameworkCore.h>

#include <cstring>
#include <cwchar>

// ---------------------------------------------------------------------------
// CSimpleDataPacket

CSimpleDataPacket::CSimpleDataPacket() : m_numArg(0), m_keyArg(0), m_buffer(nullptr), m_bufferLen(0) {}

// Without a length the text is copied with its terminating zero.
CSimpleDataPacket::CSimpleDataPacket(long numArg, const char* text, unsigned int length)
    : m_numArg(numArg), m_keyArg(0), m_buffer(nullptr), m_bufferLen(0) {
  if (text)
    SetData(text, length);
}

CSimpleDataPacket::CSimpleDataPacket(long numArg, const wchar_t* text)
    : m_numArg(numArg), m_keyArg(0), m_buffer(nullptr), m_bufferLen(0) {
  if (text)
    SetStrArg(text);
}

CSimpleDataPacket::CSimpleDataPacket(long numArg, __int64 keyArg)
    : m_numArg(numArg), m_keyArg(keyArg), m_buffer(nullptr), m_bufferLen(0) {}

CSimpleDataPacket::CSimpleDataPacket(const CSimpleDataPacket& other)
    : m_numArg(other.m_numArg), m_keyArg(other.m_keyArg), m_buffer(nullptr), m_bufferLen(0) {
  if (other.m_buffer) {
    m_buffer = new char[other.m_bufferLen];
    m_bufferLen = other.m_bufferLen;
    std::memcpy(m_buffer, other.m_buffer, other.m_bufferLen);
  }
}

// A packet stored again and again in the same queue entry allocates only when
// it grows: the buffer is kept whenever it is large enough for the source's.
CSimpleDataPacket& CSimpleDataPacket::operator=(const CSimpleDataPacket& other) {
  if (this == &other)
    return *this;
  m_numArg = other.m_numArg;
  m_keyArg = other.m_keyArg;
  if (other.m_buffer)
    CopyIn(other.m_buffer, other.m_bufferLen);
  else
    FreeBuffer();
  return *this;
}

CSimpleDataPacket::~CSimpleDataPacket() { FreeBuffer(); }

void CSimpleDataPacket::FreeBuffer() {
  delete[] m_buffer;
  m_buffer = nullptr;
  m_bufferLen = 0;
}

// Copies length bytes to the start of the buffer, growing it when it is
// smaller; the buffer length stays at the allocated size.
void CSimpleDataPacket::CopyIn(const void* bytes, unsigned __int64 length) {
  AdjustStrArgBuffer(length);
  if (length)
    std::memcpy(m_buffer, bytes, length);
}

void CSimpleDataPacket::SetData(const char* data, unsigned __int64 length) {
  if (!data) {
    FreeBuffer();
    return;
  }
  if (length == 0)
    length = std::strlen(data) + 1;
  CopyIn(data, length);
}

void CSimpleDataPacket::SetStrArg(const char* text, unsigned int length) { SetData(text, length); }

void CSimpleDataPacket::SetStrArg(const wchar_t* text) {
  if (!text) {
    FreeBuffer();
    return;
  }
  CopyIn(text, (std::wcslen(text) + 1) * sizeof(wchar_t));
}

// A grown buffer is a fresh allocation: its contents are undefined.
void CSimpleDataPacket::AdjustStrArgBuffer(unsigned __int64 size) {
  if (m_bufferLen >= size && (m_buffer || size == 0))
    return;
  char* grown = new char[size];
  delete[] m_buffer;
  m_buffer = grown;
  m_bufferLen = size;
}

// ---------------------------------------------------------------------------
// CSimpleCallbackDataPacket

CSimpleCallbackDataPacket::CSimpleCallbackDataPacket() = default;

CSimpleCallbackDataPacket::CSimpleCallbackDataPacket(const CSimpleCallbackDataPacket& other)
    : CSimpleDataPacket(other), m_delegate(other.m_delegate) {}

CSimpleCallbackDataPacket::CSimpleCallbackDataPacket(const Delegate& delegate,
                                                     const CSimpleDataPacket& packet)
    : CSimpleDataPacket(packet), m_delegate(delegate) {}

CSimpleCallbackDataPacket::CSimpleCallbackDataPacket(const Delegate& delegate, long numArg,
                                                     const char* text, unsigned int length)
    : CSimpleDataPacket(numArg, text, length), m_delegate(delegate) {}

CSimpleCallbackDataPacket& CSimpleCallbackDataPacket::operator=(
    const CSimpleCallbackDataPacket& other) {
  if (this == &other)
    return *this;
  m_delegate = other.m_delegate;
  CSimpleDataPacket::operator=(other);
  return *this;
}

CSimpleCallbackDataPacket::~CSimpleCallbackDataPacket() = default;

void CSimpleCallbackDataPacket::CallDelegate() const {
  if (m_delegate)
    m_delegate(*this);
}

// ---------------------------------------------------------------------------
// CSimpleParameterPacket

unsigned __int64 CSimpleParameterPacket::BlockSize(unsigned char nFloats, unsigned char nInts,
                                                   unsigned char textCapacity) {
  return 3 + 4ull * nFloats + 4ull * nInts + 2ull * textCapacity;
}

CSimpleParameterPacket::CSimpleParameterPacket(CSimpleDataPacket& packet, unsigned char nFloats,
                                               unsigned char nInts, unsigned char textCapacity)
    : m_pWritePacket(&packet) {
  const unsigned __int64 size = BlockSize(nFloats, nInts, textCapacity);
  packet.AdjustStrArgBuffer(size);
  char* block = packet.Data();
  std::memset(block, 0, size);
  block[0] = static_cast<char>(nFloats);
  block[1] = static_cast<char>(nInts);
  block[2] = static_cast<char>(textCapacity);
  Layout(block, nFloats, nInts, textCapacity);
}

CSimpleParameterPacket::CSimpleParameterPacket(const CSimpleDataPacket& packet) { ReadLayout(packet); }

CSimpleParameterPacket::~CSimpleParameterPacket() {}

void CSimpleParameterPacket::AttachTo(const CSimpleDataPacket& packet) { ReadLayout(packet); }

const CSimpleDataPacket* CSimpleParameterPacket::Content() const {
  return m_pWritePacket ? m_pWritePacket : m_pReadPacket;
}

namespace {

// The text of a block without a text area: readers get an empty text, never
// a pointer behind the block. SetText writes nothing into it (capacity 0).
alignas(wchar_t) char g_noText[sizeof(wchar_t)] = {};

}  // namespace

void CSimpleParameterPacket::Layout(char* block, unsigned char nFloats, unsigned char nInts,
                                    unsigned char textCapacity) {
  m_nFloats = nFloats;
  m_nInts = nInts;
  m_nTextCapacity = textCapacity;
  m_pFloats = reinterpret_cast<float*>(block + 3);
  m_pInts = reinterpret_cast<int*>(block + 3 + 4 * nFloats);
  m_pText = textCapacity ? block + 3 + 4 * nFloats + 4 * nInts : g_noText;
  m_pWText = reinterpret_cast<wchar_t*>(m_pText);
}

// A buffer too short for the block its first three bytes describe (a packet
// that never held parameters) reads as an empty block rather than letting the
// pointers run past its end.
void CSimpleParameterPacket::ReadLayout(const CSimpleDataPacket& packet) {
  m_pReadPacket = &packet;
  m_pFloats = nullptr;
  m_pInts = nullptr;
  m_pText = nullptr;
  m_pWText = nullptr;
  m_nFloats = m_nInts = m_nTextCapacity = 0;
  const unsigned __int64 length = packet.DataLen();
  if (length < 3 || !packet.Data())
    return;
  const unsigned char* counts = reinterpret_cast<const unsigned char*>(packet.Data());
  if (length < BlockSize(counts[0], counts[1], counts[2]))
    return;
  Layout(const_cast<char*>(packet.Data()), counts[0], counts[1], counts[2]);
  // A text area whose last character is not the zero (every text written
  // through a view leaves it so) would let a reader run past the buffer: it
  // reads as an empty text.
  if (!m_nTextCapacity)
    return;
  const char* lastUnit = m_pText + 2 * (m_nTextCapacity - 1);
  if (lastUnit[0] || lastUnit[1]) {
    m_pText = g_noText;
    m_pWText = reinterpret_cast<wchar_t*>(g_noText);
  }
}

// The floats and integers sit unaligned after the three count bytes; they are
// copied byte-wise.
float CSimpleParameterPacket::FValue(unsigned __int64 index) const {
  float value = 0;
  if (index < m_nFloats)
    std::memcpy(&value, reinterpret_cast<const char*>(m_pFloats) + 4 * index, 4);
  return value;
}

int CSimpleParameterPacket::IValue(unsigned __int64 index) const {
  int value = 0;
  if (index < m_nInts)
    std::memcpy(&value, reinterpret_cast<const char*>(m_pInts) + 4 * index, 4);
  return value;
}

void CSimpleParameterPacket::SetFloat(unsigned __int64 index, float value) {
  if (index < m_nFloats)
    std::memcpy(reinterpret_cast<char*>(m_pFloats) + 4 * index, &value, 4);
}

void CSimpleParameterPacket::SetInt(unsigned __int64 index, int value) {
  if (index < m_nInts)
    std::memcpy(reinterpret_cast<char*>(m_pInts) + 4 * index, &value, 4);
}

// The area is cleared first, so a shorter text leaves zeros behind it.
void CSimpleParameterPacket::SetText(const char* text) {
  if (!m_pWritePacket || m_nTextCapacity == 0 || !m_pText)
    return;
  std::memset(m_pText, 0, 2u * m_nTextCapacity);
  if (!text)
    return;
  size_t n = std::strlen(text);
  if (n > m_nTextCapacity - 1u)
    n = m_nTextCapacity - 1u;
  std::memcpy(m_pText, text, n);
}

void CSimpleParameterPacket::SetText(const wchar_t* text) {
  if (!m_pWritePacket || m_nTextCapacity == 0 || !m_pText)
    return;
  std::memset(m_pText, 0, 2u * m_nTextCapacity);
  if (!text)
    return;
  size_t n = std::wcslen(text);
  if (n > m_nTextCapacity - 1u)
    n = m_nTextCapacity - 1u;
  std::memcpy(m_pText, text, n * sizeof(wchar_t));
}

long CSimpleParameterPacket::NumArg() const { return m_pReadPacket ? m_pReadPacket->NumArg() : 0; }

__int64 CSimpleParameterPacket::KeyArg() const { return m_pReadPacket ? m_pReadPacket->KeyArg() : 0; }

void CSimpleParameterPacket::SetNumArg(long numArg) {
  if (m_pWritePacket)
    m_pWritePacket->SetNumArg(numArg);
}

void CSimpleParameterPacket::SetKeyArg(long keyArg) {
  if (m_pWritePacket)
    m_pWritePacket->SetKeyArg(static_cast<__int64>(keyArg));
}
