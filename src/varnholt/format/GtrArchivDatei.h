// The archive file as the reader sees it: a file on disc or bytes in memory,
// read through a buffer of its own. The chunk readers peek at every header
// and step back, and ask the length again and again; the file's length is
// read once after opening (others may not write meanwhile) and short reads,
// peeks and seeks back are served from the buffer without a system call.
//
// A reader going through a large file front to back (indexing a folder
// reads every header of it) gets the next blocks read by threads while it
// works through the buffer, so that the system's copy of the file costs it
// no time of its own.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

class VARNHOLT_API CGtrArchivDatei : public CFile {
public:
  enum class Zugriff {
    // Others may read, nobody may write.
    Lesen,
    // Nobody else may read or write; the archive may be replaced (by the
    // rewrite that is put in its place).
    Bearbeiten,
  };

  CGtrArchivDatei();
  ~CGtrArchivDatei() override;
  CGtrArchivDatei(const CGtrArchivDatei&) = delete;
  CGtrArchivDatei& operator=(const CGtrArchivDatei&) = delete;

  // False with the system's error code when the file cannot be opened so.
  bool Oeffnen(const wchar_t* path, Zugriff zugriff, DWORD& error);
  // Reads the bytes (not copied; they must outlive the reading).
  void AusSpeicher(const std::uint8_t* bytes, std::size_t size);
  bool IstOffen() const { return m_open; }
  // Threads read ahead for this file.
  bool LiestVoraus() const { return m_voraus != nullptr; }

  ULONGLONG GetPosition() const override { return m_position; }
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override { return m_length; }
  UINT Read(void* lpBuf, UINT nCount) override;
  // Lends the bytes in place, from memory or from the buffer.
  UINT GetBufferPtr(UINT nCommand, UINT nCount = 0, void** ppBufStart = nullptr, void** ppBufMax = nullptr) override;
  // Asks the processor for the bytes from `at` where the buffer holds them,
  // for a reader that knows where it goes next.
  void Vorabrufen(std::uint64_t at, std::size_t n) const;
  // The archive is only read through this file: writes go to its rewrite.
  void Write(const void* lpBuf, UINT nCount) override;
  void SetLength(ULONGLONG dwNewLen) override;
  void Flush() override {}
  void Close() override;
  void Abort() override;

private:
  // Reads n bytes at the position straight from the system; the count read.
  UINT ReadDirect(std::uint64_t at, void* bytes, UINT n);
  // Reads the buffer from the position, at least n bytes where the file has
  // them.
  bool Fill(std::uint64_t at, std::size_t n = 0);
  const std::uint8_t* BufferData() const { return m_buffer.data() + m_bufferOffset; }

  // Reading ahead: threads, each with a handle of its own, read the blocks
  // behind the buffer while the reader works.
  struct SVorauslesen;
  // Takes the next block read ahead as the buffer from the position when it
  // holds n bytes from there (with what the buffer holds before its start);
  // false leaves the buffer as it was.
  bool VorausNehmen(std::uint64_t at, std::size_t n);
  // Lets the threads read on from the buffer's end, starting them if need be.
  void VorausStarten();
  void VorausBeenden();

  bool m_open = false;
  bool m_lesen = false;
  const std::uint8_t* m_memory = nullptr;
  std::uint64_t m_length = 0;
  std::uint64_t m_position = 0;
  std::vector<std::uint8_t> m_buffer;
  // Where the byte at m_bufferStart stands in m_buffer.
  std::size_t m_bufferOffset = 0;
  std::uint64_t m_bufferStart = 0;
  std::size_t m_bufferFill = 0;
  // Fills in a row that went on forward from the buffer before.
  int m_vorwaerts = 0;
  // False once no thread could be had for this file: it is read alone.
  bool m_vorausMoeglich = true;
  SVorauslesen* m_voraus = nullptr;
};
