// Buffered binary access to a CFile for the evaluation's records: fields are
// gathered in memory, so a record costs few calls to the file, and a reader
// gives back what it read ahead, leaving the file right behind the record.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class CMeasuringUnitInterface;

// Reads little-endian fields from the file's current position. Reads ahead
// in blocks; Finish (or the destructor) seeks the file back to the end of
// what was consumed.
class TOBREKK_API CValueFileReader {
public:
  explicit CValueFileReader(CFile& file);
  ~CValueFileReader();
  CValueFileReader(const CValueFileReader&) = delete;
  CValueFileReader& operator=(const CValueFileReader&) = delete;

  // False on a short read; the bytes that did arrive are consumed. A field
  // that is buffered already is taken here: tables read several per record.
  bool Read(void* target, std::uint64_t bytes) {
    if (bytes && bytes <= m_end - m_pos) {
      std::memcpy(target, m_data + m_pos, static_cast<std::size_t>(bytes));
      m_pos += static_cast<std::size_t>(bytes);
      return true;
    }
    return ReadOn(target, bytes);
  }
  // The next bytes (fewer than a block), taken from the buffer in place;
  // null on a short read, which consumes the bytes that did arrive. Fields
  // copied from here are not first gathered in a record of their own.
  const unsigned char* Next(std::size_t bytes) {
    if (bytes > m_end - m_pos && !FillOrDrop(bytes))
      return nullptr;
    const unsigned char* at = m_data + m_pos;
    m_pos += bytes;
    return at;
  }
  template <class T>
  bool Value(T& value) {
    unsigned char bytes[sizeof(T)];
    if (!Read(bytes, sizeof(T)))
      return false;
    std::memcpy(&value, bytes, sizeof(T));
    return true;
  }
  // A unit record; false when it is short or not understood.
  bool Unit(CMeasuringUnitInterface& unit);
  // Bytes still to come: what is buffered and what the file holds beyond.
  std::uint64_t Remaining() const;
  // Hands back the bytes read ahead; nothing is read afterwards.
  void Finish();

private:
  // Read beyond what is buffered.
  bool ReadOn(void* target, std::uint64_t bytes);
  void Reserve(std::size_t bytes);
  bool Fill(std::uint64_t wanted);
  // Fill, or else consume what is buffered.
  bool FillOrDrop(std::uint64_t wanted);
  // The file's Read, keeping the known position in step.
  UINT FileRead(void* target, UINT bytes);

  CFile& m_file;
  // Length and position of the file, asked once: on a disk file each
  // question is a call into the system, and counts are checked per record.
  mutable bool m_known = false;
  mutable ULONGLONG m_length = 0;
  mutable ULONGLONG m_filePos = 0;
  // The buffer: its room, and the block a fill reads, which grows while the
  // reader keeps reading. A reader that is done hands its buffer on to the
  // next one: a fresh large block costs the system a page fault per page.
  unsigned char* m_data = nullptr;
  std::size_t m_room = 0;
  std::size_t m_block = 0;
  std::size_t m_pos = 0;
  std::size_t m_end = 0;
  bool m_finished = false;
};

// Gathers fields and writes them in blocks. Flush must be called: a failed
// write raises the file's exception there, and the destructor writes nothing.
class TOBREKK_API CValueFileWriter {
public:
  explicit CValueFileWriter(CFile& file);
  CValueFileWriter(const CValueFileWriter&) = delete;
  CValueFileWriter& operator=(const CValueFileWriter&) = delete;

  void Write(const void* source, std::uint64_t bytes);
  template <class T>
  void Value(const T& value) {
    Write(&value, sizeof(T));
  }
  // n zero bytes.
  void Zeros(std::uint64_t bytes);
  void Unit(const CMeasuringUnitInterface& unit);
  void Flush();

private:
  CFile& m_file;
  std::vector<unsigned char> m_buffer;
};
