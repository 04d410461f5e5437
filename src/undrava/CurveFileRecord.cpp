// The curve file records: the signal header (name in 40 UTF-8 bytes, x and y
// unit records), the sample block of an equidistant curve and the tail of an
// extended curve. Records carry no version; the caller passes the one the
// writer used. A reader takes nothing until the whole record has arrived.
#include "undrava/SigCurveExt.h"

#include <cstring>
#include <memory>

#include "undrava/CompressedVector.h"
#include "undrava/SignalNameText.h"

namespace {

constexpr size_t kRecordNameBytes = 40;
constexpr unsigned kExtTailBytes = 12;
// Larger sample blocks are first bounded by the bytes the file still holds.
constexpr std::uint32_t kRecordDirectReadBytes = 1024 * 1024;

struct RecordBlockDeleter {
  void operator()(unsigned long* block) const { CSigRaw::FreeBlock(block); }
};
using RecordBlock = std::unique_ptr<unsigned long, RecordBlockDeleter>;

// What the file holds behind its position; false when it cannot tell.
bool RecordBytesLeft(CFile& file, ULONGLONG& left) {
  try {
    const ULONGLONG length = file.GetLength();
    const ULONGLONG position = file.GetPosition();
    left = length > position ? length - position : 0;
    return true;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
}

// A unit that is neither logarithmic nor dB goes out with the reference 0.0.
void WriteRecordUnit(CFile& file, const CMeasuringUnit& unit) {
  CMeasuringUnit copy(unit);
  if (!copy.is_log() && !copy.is_db())
    copy.logref(0.0f);
  copy.WriteToFile(file);
}

void PutRecordFloat(unsigned char* p, float v) { std::memcpy(p, &v, 4); }

float GetRecordFloat(const unsigned char* p) {
  float v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

// ---- Signal header ---------------------------------------------------------

bool CSignal::WriteToFile(CFile& file, unsigned version) const {
  if (version == 0)
    return true;
  char name[kRecordNameBytes] = {};
  SignalNameText::ToUtf8(m_Name, name, kRecordNameBytes, false);
  file.Write(name, kRecordNameBytes);
  WriteRecordUnit(file, m_XUnit);
  WriteRecordUnit(file, m_YUnit);
  return true;
}

bool CSignal::ReadHeaderRecord(CFile& file, unsigned version, SHeaderRecord& record) {
  if (!IsReadableVersion(version))
    return false;
  char name[kRecordNameBytes];
  if (file.Read(name, kRecordNameBytes) != kRecordNameBytes)
    return false;
  SignalNameText::FromUtf8(name, kRecordNameBytes, record.name, sizeof record.name / sizeof record.name[0]);
  // The y unit is read over what the x unit left.
  CMeasuringUnit unit;
  if (!unit.ReadFromFile(file))
    return false;
  record.xUnit = unit;
  if (!unit.ReadFromFile(file))
    return false;
  record.yUnit = unit;
  return true;
}

void CSignal::TakeHeaderRecord(const SHeaderRecord& record) {
  SetName(record.name);
  m_XUnit = record.xUnit;
  m_YUnit = record.yUnit;
}

bool CSignal::ReadFromFile(CFile& file, unsigned version) {
  SHeaderRecord record;
  if (!ReadHeaderRecord(file, version, record))
    return false;
  TakeHeaderRecord(record);
  return true;
}

// ---- Equidistant curve -----------------------------------------------------

bool CSigCurve::WriteToFile(CFile& file, unsigned version) const {
  CCompressedVector block;
  if (!block.Fill(FData(), m_DLen, m_XMin, m_XMax, m_FileCompression))
    return false;  // more samples than the record can count: nothing is written
  if (!CSignal::WriteToFile(file, version))
    return false;
  block.Write(file);
  return true;
}

bool CSigCurve::ReadFromFile(CFile& file, unsigned version) { return ReadCurveRecord(file, version, nullptr, 0); }

// Blocks whose bytes the file holds are read in one go: from a memory file
// straight into the curve's block when it is large enough (such a file
// delivers every byte its length promises), large blocks of other files into
// a block of the reader's own. Everything else is read in pieces that grow with the
// bytes that arrive, so a bad count allocates nothing beyond them.
bool CSigCurve::ReadCurveRecord(CFile& file, unsigned version, unsigned char* tail, unsigned tailBytes) {
  if (!IsReadableVersion(version))
    return false;
  SHeaderRecord header;
  if (!ReadHeaderRecord(file, version, header))
    return false;
  CCompressedVector block;
  if (!block.ReadHead(file))
    return false;
  const size_t n = block.SampleCount();
  const bool roomInCurve = OwnsData() && n <= Capacity();
  // A memory file with the samples' room in the curve is read straight into
  // it at any size: a second copy through a buffer costs as much as the read.
  const bool intoCurve = roomInCurve && file.IsKindOf(RUNTIME_CLASS(CMemFile));
  RecordBlock fresh;
  bool buffered = true;
  if (intoCurve || block.ByteCount() > kRecordDirectReadBytes) {
    ULONGLONG left = 0;
    if (RecordBytesLeft(file, left)) {
      if (left < static_cast<ULONGLONG>(block.ByteCount()) + tailBytes)
        return false;  // the file ends inside the record
      buffered = false;
      float* target;
      if (intoCurve) {
        target = reinterpret_cast<float*>(m_Block);
      } else {
        fresh.reset(AllocBlock(n));
        if (!fresh)
          return false;
        target = reinterpret_cast<float*>(fresh.get());
      }
      if (!block.ReadInto(file, target))
        return false;
    }
  }
  if (buffered && !block.ReadBuffered(file))
    return false;
  if (tailBytes && file.Read(tail, tailBytes) != tailBytes)
    return false;
  if (buffered && n) {
    if (!roomInCurve) {
      fresh.reset(AllocBlock(n));
      if (!fresh)
        return false;
    }
    block.DecodeBuffered(reinterpret_cast<float*>(fresh ? fresh.get() : m_Block));
  }

  TakeHeaderRecord(header);
  if (fresh)
    AdoptBlock(fresh.release(), n, n);
  else
    AdoptBlock(m_Block, m_Capacity, n);
  m_XMin = block.XMin();
  m_XMax = block.XMax();
  m_FileCompression = block.Mode();
  SetXLen(n);
  return true;
}

// ---- Extended curve ----------------------------------------------------------

bool CSigCurveExt::WriteToFile(CFile& file, unsigned version) const {
  if (!CSigCurve::WriteToFile(file, version))
    return false;
  if (version >= 2) {
    unsigned char tail[kExtTailBytes];
    PutRecordFloat(tail, m_Date);
    PutRecordFloat(tail + 4, m_VMin);
    PutRecordFloat(tail + 8, m_VMax);
    file.Write(tail, kExtTailBytes);
  }
  return true;
}

// The stored valid range is applied on the x range just read, with the
// indices SetVMinMax derives from it.
bool CSigCurveExt::ReadFromFile(CFile& file, unsigned version) {
  unsigned char tail[kExtTailBytes];
  const unsigned tailBytes = version >= 2 ? kExtTailBytes : 0;
  if (!ReadCurveRecord(file, version, tail, tailBytes))
    return false;
  TakeWholeRange();
  if (tailBytes) {
    m_Date = GetRecordFloat(tail);
    SetVMinMax(GetRecordFloat(tail + 4), GetRecordFloat(tail + 8));
  } else {
    m_Date = 0.0f;
  }
  return true;
}
