#include "tobrekk/values/ValueFile.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "undrava/MeasuringUnit.h"

namespace valuefile {

constexpr std::size_t kBlock = 64 * 1024;
// A reader that keeps reading doubles its block up to this: each read of a
// disk file is a call into the system, a long table would need hundreds.
constexpr std::size_t kLargestBlock = 1024 * 1024;
// Version, name length, a name of at most 255 bytes and the 16 bytes of fields.
constexpr std::size_t kLongestUnitRecord = 2 + 255 + 16;
// The file's Read and Write take 32-bit counts.
constexpr std::uint64_t kLargestCall = 0x40000000;

// The buffer of the last reader that was done, for the next one; never
// destroyed, as readers may end at any time.
struct SSpare {
  std::mutex lock;
  unsigned char* data = nullptr;
  std::size_t room = 0;
};

SSpare& Spare() {
  static auto* spare = new SSpare;
  return *spare;
}

}  // namespace valuefile

CValueFileReader::CValueFileReader(CFile& file) : m_file(file) {}

CValueFileReader::~CValueFileReader() {
  try {
    Finish();
  } catch (...) {
    // A destructor may not throw; the position is then the file's own.
  }
  if (!m_data)
    return;
  valuefile::SSpare& spare = valuefile::Spare();
  {
    const std::lock_guard<std::mutex> hold(spare.lock);
    if (m_room > spare.room) {
      std::swap(m_data, spare.data);
      std::swap(m_room, spare.room);
    }
  }
  delete[] m_data;
}

// Room for at least bytes, keeping what is buffered.
void CValueFileReader::Reserve(std::size_t bytes) {
  if (m_room >= bytes)
    return;
  unsigned char* data = nullptr;
  std::size_t room = 0;
  if (!m_data) {
    valuefile::SSpare& spare = valuefile::Spare();
    const std::lock_guard<std::mutex> hold(spare.lock);
    if (spare.room >= bytes) {
      std::swap(data, spare.data);
      std::swap(room, spare.room);
    }
  }
  if (!data) {
    data = new unsigned char[bytes];
    room = bytes;
    if (m_end)
      std::memcpy(data, m_data, m_end);
  }
  delete[] m_data;
  m_data = data;
  m_room = room;
}

void CValueFileReader::Finish() {
  if (m_finished)
    return;
  m_finished = true;
  const std::size_t ahead = m_end - m_pos;
  m_pos = m_end = 0;
  m_known = false;
  if (ahead)
    m_file.Seek(-static_cast<LONGLONG>(ahead), CFile::current);
}

std::uint64_t CValueFileReader::Remaining() const {
  if (!m_known) {
    m_length = m_file.GetLength();
    m_filePos = m_file.GetPosition();
    m_known = !m_finished;
  }
  return (m_length > m_filePos ? m_length - m_filePos : 0) + (m_end - m_pos);
}

UINT CValueFileReader::FileRead(void* target, UINT bytes) {
  const UINT got = m_file.Read(target, bytes);
  m_filePos += got;
  return got;
}

// Makes up to wanted bytes available in the buffer; false when fewer arrive.
bool CValueFileReader::Fill(std::uint64_t wanted) {
  if (m_end - m_pos >= wanted)
    return true;
  if (m_finished)
    return false;
  if (m_pos) {
    std::memmove(m_data, m_data + m_pos, m_end - m_pos);
    m_end -= m_pos;
    m_pos = 0;
  }
  const std::size_t grown = !m_block ? valuefile::kBlock : std::min(2 * m_block, valuefile::kLargestBlock);
  m_block = std::max({m_block, grown, static_cast<std::size_t>(wanted)});
  Reserve(m_block);
  while (m_end < wanted) {
    const UINT got = FileRead(m_data + m_end, static_cast<UINT>(m_block - m_end));
    if (!got)
      return false;
    m_end += got;
  }
  return true;
}

bool CValueFileReader::FillOrDrop(std::uint64_t wanted) {
  if (!m_finished && Fill(wanted))
    return true;
  m_pos = m_end;
  return false;
}

bool CValueFileReader::ReadOn(void* target, std::uint64_t bytes) {
  auto* out = static_cast<unsigned char*>(target);
  // What is buffered first, then large blocks straight into the target.
  const std::size_t buffered = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, m_end - m_pos));
  if (buffered)
    std::memcpy(out, m_data + m_pos, buffered);
  m_pos += buffered;
  out += buffered;
  bytes -= buffered;
  if (!bytes)
    return true;
  if (m_finished)
    return false;
  if (bytes < valuefile::kBlock) {
    if (!Fill(bytes)) {
      m_pos = m_end;
      return false;
    }
    std::memcpy(out, m_data + m_pos, static_cast<std::size_t>(bytes));
    m_pos += static_cast<std::size_t>(bytes);
    return true;
  }
  while (bytes) {
    const UINT call = static_cast<UINT>(std::min(bytes, valuefile::kLargestCall));
    const UINT got = FileRead(out, call);
    if (!got)
      return false;
    out += got;
    bytes -= got;
  }
  return true;
}

// The unit reads itself from a memory file over the buffered bytes; the
// bytes it took are then consumed.
bool CValueFileReader::Unit(CMeasuringUnitInterface& unit) {
  Fill(valuefile::kLongestUnitRecord);
  if (m_end == m_pos)
    return false;
  CMemFile window(m_data + m_pos, static_cast<UINT>(m_end - m_pos));
  const bool ok = unit.ReadFromFile(window);
  m_pos += static_cast<std::size_t>(window.GetPosition());
  return ok;
}

CValueFileWriter::CValueFileWriter(CFile& file) : m_file(file) {}

void CValueFileWriter::Write(const void* source, std::uint64_t bytes) {
  const auto* in = static_cast<const unsigned char*>(source);
  if (m_buffer.size() + bytes > valuefile::kBlock) {
    Flush();
    if (bytes >= valuefile::kBlock) {
      while (bytes) {
        const UINT call = static_cast<UINT>(std::min(bytes, valuefile::kLargestCall));
        m_file.Write(in, call);
        in += call;
        bytes -= call;
      }
      return;
    }
  }
  m_buffer.insert(m_buffer.end(), in, in + bytes);
}

void CValueFileWriter::Zeros(std::uint64_t bytes) {
  static const unsigned char zeros[4096] = {};
  while (bytes) {
    const std::uint64_t n = std::min<std::uint64_t>(bytes, sizeof zeros);
    Write(zeros, n);
    bytes -= n;
  }
}

void CValueFileWriter::Unit(const CMeasuringUnitInterface& unit) {
  CMemFile record(64);
  unit.WriteToFile(record);
  const UINT length = static_cast<UINT>(record.GetLength());
  BYTE* bytes = record.Detach();
  Write(bytes, length);
  free(bytes);
}

void CValueFileWriter::Flush() {
  if (m_buffer.empty())
    return;
  std::vector<unsigned char> pending;
  pending.swap(m_buffer);
  m_file.Write(pending.data(), static_cast<UINT>(pending.size()));
}
