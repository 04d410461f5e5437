// A scratch file held open for the whole run as one C runtime stream, for
// targets whose readers read open streams: every input rewrites the bytes in
// place. Opening and closing a file for each input costs calls to the Wine
// server (about a millisecond each on a loaded machine), which held such
// targets to a few hundred inputs a second; reads, writes and seeks on a
// stream already open do not need the server.
#pragma once

#include <framework/FrameworkCore.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "driver/FuzzTarget.h"

namespace FuzzSupport {

class CScratchStream {
public:
  // Lies beside the driver's scratch file; suffix tells the streams of one target apart.
  explicit CScratchStream(const wchar_t* suffix) : m_path(std::wstring(m_base.Path()) + suffix) {
    m_stream = _wfopen(m_path.c_str(), L"w+b");
    Fuzz::Check(m_stream != nullptr, "the scratch stream cannot be opened");
    // The block size the text file reader asks for when it opens a file.
    setvbuf(m_stream, nullptr, _IOFBF, 65536);
  }
  ~CScratchStream() {
    fclose(m_stream);
    DeleteFileW(m_path.c_str());
  }
  CScratchStream(const CScratchStream&) = delete;
  CScratchStream& operator=(const CScratchStream&) = delete;

  // The bytes as the stream's whole content, positioned at the start. In text
  // mode the runtime turns CR LF into LF when reading, as for a file a
  // CStdioFile opens with typeText.
  FILE* Fill(const std::uint8_t* data, std::size_t size, bool text = false) {
    Reset(data, size);
    if (text)
      _setmode(_fileno(m_stream), _O_TEXT);
    return m_stream;
  }
  // Empty, for writing from the start (in text mode LF is written as CR LF).
  FILE* Empty(bool text = false) { return Fill(nullptr, 0, text); }

  // Back to the start for reading what was written, in the mode chosen.
  FILE* Rewind(bool text = false) {
    fflush(m_stream);
    _setmode(_fileno(m_stream), text ? _O_TEXT : _O_BINARY);
    fseek(m_stream, 0, SEEK_SET);
    clearerr(m_stream);
    return m_stream;
  }

  // The bytes the stream holds, as they lie in the file.
  std::vector<std::uint8_t> Bytes() {
    Rewind();
    const long long length = _filelengthi64(_fileno(m_stream));
    std::vector<std::uint8_t> bytes(length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!bytes.empty())
      Fuzz::Check(fread(bytes.data(), 1, bytes.size(), m_stream) == bytes.size(), "the scratch stream reads short");
    fseek(m_stream, 0, SEEK_SET);
    return bytes;
  }

private:
  void Reset(const std::uint8_t* data, std::size_t size) {
    fflush(m_stream);
    _setmode(_fileno(m_stream), _O_BINARY);
    fseek(m_stream, 0, SEEK_SET);
    clearerr(m_stream);
    bool ok = size == 0 || fwrite(data, 1, size, m_stream) == size;
    ok = fflush(m_stream) == 0 && ok;
    ok = _chsize_s(_fileno(m_stream), static_cast<long long>(size)) == 0 && ok;
    Fuzz::Check(ok && fseek(m_stream, 0, SEEK_SET) == 0, "the scratch stream cannot be written");
  }

  Fuzz::CScratchFile m_base;
  std::wstring m_path;
  FILE* m_stream = nullptr;
};

// A text file on the scratch stream, as OpenForRead or CreateForWrite leave
// it: positioned behind its mark, its code page known. The stream stays the
// scratch stream's (the file does not close it).
template <class File>
File& AttachForRead(File& file, FILE* stream) {
  file.m_pStream = stream;
  file.ReadBOM();
  return file;
}
template <class File>
File& AttachForWrite(File& file, FILE* stream) {
  file.m_pStream = stream;
  file.WriteBOM();
  return file;
}

}  // namespace FuzzSupport
