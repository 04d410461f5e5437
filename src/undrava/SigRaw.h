// The raw sample block under every curve: a run of 32-bit words that the
// object either owns (aligned to 128 bytes, kept while it is large enough) or
// borrows from its caller, and the signal kind id that tells curves apart.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

// Signal kind ids (SigId).
enum sigKind : std::int32_t {
  skRaw = 101,       // raw block, and a signal as such
  skCurve = 102,     // equidistant curve
  skPairs = 109,     // pair curve
  skCurveExt = 1021  // extended curve
};

class UNDRAVA_API CSigRaw : public CObject {
  DECLARE_DYNAMIC(CSigRaw)
public:
  CSigRaw();
  explicit CSigRaw(size_t n);
  CSigRaw(const CSigRaw& source);
  CSigRaw& operator=(const CSigRaw& source);
  ~CSigRaw() override;

  unsigned long* Malloc(size_t n);
  // As Malloc, but the n words are left as they are: for a caller that
  // writes them all at once.
  unsigned long* MallocForCopy(size_t n);
  virtual bool Resize(size_t n);
  void Free();
  // The caller keeps ownership of the buffer; a negative count attaches nothing.
  void SetBuffer(unsigned long* buffer, long n);
  void CopyToRealData();
  // Exchanges the sample blocks of the two: data, own block, capacity,
  // length and ownership; nothing else.
  void BloeckeTauschen(CSigRaw& other);
  void ShiftData(int k);
  void Nullsetzen();

  unsigned long* Data() { return m_Data; }
  const unsigned long* Data() const { return m_Data; }
  size_t DLen() const { return m_DLen; }
  std::int32_t SigId() const { return m_SigId; }
  void SetSigId(long id) { m_SigId = static_cast<std::int32_t>(id); }
  void DoCopyData(int flag) { m_DoCopyData = flag; }
  int DoCopyData() const { return m_DoCopyData; }
  int Attribute() const { return m_Attribute; }
  void SetAttribute(int value) { m_Attribute = value; }
  // Words of the own block; 0 while a buffer is attached or nothing is allocated.
  size_t Capacity() const { return m_Capacity; }
  bool OwnsData() const { return m_OwnsData != 0; }

  bool IsSigCurve() const { return m_SigId == skCurve; }
  bool IsSigCurveExt() const { return m_SigId == skCurveExt; }
  bool IsSigCurveAny() const { return m_SigId == skCurve || m_SigId == skCurveExt; }
  bool IsSigPairs() const { return m_SigId == skPairs; }

  // Blocks of n words aligned to 128 bytes; null when n is 0 or too large, or
  // when the allocation fails. Contents are not initialised.
  static unsigned long* AllocBlock(size_t n);
  static void FreeBlock(unsigned long* block);

protected:
  // The raw part of an assignment; false (nothing copied) when the block
  // could not be allocated.
  bool AssignRaw(const CSigRaw& source);
  // Makes block (from AllocBlock, capacity words) the own block with n words
  // in use; the previous own block is released.
  void AdoptBlock(unsigned long* block, size_t capacity, size_t n);
  void SetDLen(size_t n) { m_DLen = n; }

  std::int32_t m_SigId;
  size_t m_DLen;
  std::int32_t m_Attribute;
  unsigned long* m_Data;
  unsigned long* m_Block;
  size_t m_Capacity;
  std::int32_t m_OwnsData;
  std::int32_t m_DoCopyData;

private:
  void ReleaseBlock();
  unsigned long* Claim(size_t n, bool zero);
};
