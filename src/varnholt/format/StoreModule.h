// The chunk stores: modules of a store tree that each read and write one
// chunk type. CStoreModuleBase holds what the classic stores and the
// analyser-format store share (place in the file, the in-use switch, the
// counted text fields); CStoreModule reads a chunk's header, hands its
// subchunks to the children that claim them, skips the others, and writes a
// chunk with its children's chunks behind its payload.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <string>

#include "cadrimo/Module.h"
#include "varnholt/format/ChunkHeader.h"
#include "varnholt/format/StorageException.h"

class VARNHOLT_API CStoreModuleBase : public CModule {
  DECLARE_DYNAMIC(CStoreModuleBase)

public:
  // The longest text field a reader accepts.
  static constexpr std::uint32_t kMaxTextBytes = 16383;

  CStoreModuleBase();
  ~CStoreModuleBase() override;

  bool InUse() const { return m_inUse; }
  void SetInUse(bool inUse) { m_inUse = inUse; }
  std::uint64_t StartImFile() const { return m_startInFile; }

  const CString& InfoText() const override { return m_storeInfo; }
  void OnPopupDialog() override;

  // The bytes at the current position form a plausible header (of the given
  // D-type, if any) / a recognised analyser header; the position stays.
  static bool IsClassicChunk(CFile& file, const char* dtype = nullptr);
  static bool IsAlmerikChunk(CFile& file, const char* dtype = nullptr, const char* subtype = nullptr);

  // Counted text fields. The readers return 0 for an empty or short field and
  // throw code 4 for a count above 16383 whatever the switch says.
  int TextLesen(CString& out, CFile& file, unsigned codePage);
  int TextLesen(wchar_t* out, CFile& file, unsigned maxChars, unsigned codePage);
  int TextLesenXp(wchar_t*& buffer, CFile& file, unsigned& capacity);
  void TextSchreiben(const wchar_t* text, CFile& file, unsigned reserve);

  // The end of the chunk being read, bounded by the file: no count read
  // inside the chunk may reach past it.
  std::uint64_t ReadEnd() const { return m_readEnd; }
  void SetReadEnd(std::uint64_t end) { m_readEnd = end; }

protected:
  void SetStoreInfo(const CString& text) { m_storeInfo = text; }
  void SetStartImFile(std::uint64_t start) { m_startInFile = start; }
  // The class name, instance and user-interface names, as exceptions name
  // the thrower.
  CString Where() const;

private:
  std::uint32_t TextEinlesenIntern(CFile& file);

  std::uint64_t m_startInFile = 0;
  std::uint64_t m_readEnd = UINT64_MAX;
  bool m_inUse = true;
  CString m_storeInfo;
  std::string m_textBytes;
};

class VARNHOLT_API CStoreModule : public CStoreModuleBase {
  DECLARE_DYNAMIC(CStoreModule)

public:
  explicit CStoreModule(const char dtype[4]);

  void Create(const CString& instanceName, CModule* parent) override;
  const CString& InfoText() const override;

  virtual int ReadSubchunks(CFile& file);
  virtual int ScanSubModules(CFile& file, CModuleList& children, int* found);
  virtual int ReadChunk(CFile& file);
  virtual int WriteChunk(CFile& file, int withSubchunks);
  virtual void ResetContent();

  bool ReadChunkInfo(CFile& file);
  bool CheckAcceptChunk(CFile& file) { return CheckAcceptChunk(this, file); }
  bool CheckAcceptChunk(const CStoreModule* candidate, CFile& file);
  // The same on the bytes at the position, peeked already (seen of them, at
  // most CWunekHeader::kSize): a scan peeks once for all its candidates.
  bool CheckAcceptPeeked(const CStoreModule* candidate, CFile& file, const std::uint8_t* bytes, UINT seen);
  void AdvanceToSubchunk(CFile& file);
  bool SkipChunk(CFile& file);
  void MoveToEnd(CFile& file);
  int WriteSubchunks(CFile& file);
  // Asks for the first kilobytes of a store object (its labels and curve
  // heads) from memory, ahead of its use; nothing else happens.
  static void PrefetchStore(const CModule* store);
  void WriteChunkInfo(CFile& file);
  // Closes the outermost chunk: patches its header with the length written.
  void EndChunk(CFile& file);

  const CChunkHeader& ChunkHeader() const { return m_header; }
  std::uint32_t ChunkLength() const { return m_header.length; }
  std::uint32_t DType() const { return m_expectedDType; }
  std::uint32_t Magic() const { return m_header.magic; }
  void SetMagic(std::uint32_t code) { m_header.magic = code; }
  bool HasData() const { return m_hasData; }
  bool HasSubchunk() const { return m_header.subchunkOffset > 0; }
  bool DatenErhalten() const { return m_readDone; }
  bool& DatenErhaltenIntern() { return m_readDone; }
  void InitDType(const char dtype[4]);
  bool CanProcess(std::uint32_t code) const { return code == m_header.magic; }
  bool Exceptions() const { return m_exceptions; }

  bool DataToStore() const;
  CStoreModule* GetStoreSubmodule(const char dtype[4]);
  CStoreModule* MainChunkStore();
  void ExceptionsWerfen(bool on);

  // The code page of the 8-bit texts of old archives and the compatibility
  // level of the writers. Each thread has its own: the archive reloader reads
  // on a thread of its own.
  static std::uint32_t ArchiveCodepage();
  static void SetArchiveCodepage(std::uint32_t codePage);
  static int CompatibilityLevel();
  static void RückwärtskompatibilitätSetzen(int archiveVersion);
  static void AnsiZuWideChar(const char* text, CString& out);
  static void AnsiZuWideChar(const char* text, wchar_t* out, unsigned maxChars);

protected:
  void HabeDatenErhalten(bool received);
  // Throws with the switch on; returns false (to be returned) without it.
  bool Fail(std::uint32_t code, const CString& text) const;
  // The end of this chunk as read, bounded by the limit its parent set.
  std::uint64_t ChunkEnd() const;
  // Hands the chunk at the position, which CheckAcceptChunk accepted for the
  // child, to the child; the file then stands behind it.
  int ReadChildChunk(CFile& file, CStoreModule* child, int* found);
  // The same with the header's length as the check saw it.
  int ReadChildChunk(CFile& file, CStoreModule* child, int* found, std::uint32_t length);
  // Reads up to n bytes at the position and steps back over what was read.
  static UINT PeekBytes(CFile& file, void* bytes, UINT n);

private:
  void NoteWritten(CFile& file);

  CChunkHeader m_header;
  std::uint32_t m_expectedDType;
  bool m_hasData = false;
  bool m_readDone = false;
  bool m_exceptions = false;
  std::uint64_t m_scanEnd = UINT64_MAX;
  // Where the parent's chunk ends while it reads this one.
  std::uint64_t m_limit = UINT64_MAX;
  mutable CString m_infoCache;
  // The header as written last, for the info text: formatting it at every
  // chunk of a measurement cost more than writing the chunk.
  struct CWrittenHeader {
    bool written = false;
    std::uint32_t magic = 0;
    std::uint32_t length = 0;
    std::uint64_t start = 0;
  } m_written;
};

// The object as a T, or null: a dynamic_cast compares type names under this
// runtime, and the reader asks it of every chunk and child it meets.
template <class T>
T* StoreCast(CObject* object) {
  return object && object->IsKindOf(RUNTIME_CLASS(T)) ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* StoreCast(const CObject* object) {
  return object && object->IsKindOf(RUNTIME_CLASS(T)) ? static_cast<const T*>(object) : nullptr;
}

// Decodes 8-bit text of the given code page (bytes up to the first 0 or n).
VARNHOLT_API CString DecodeText(const char* bytes, std::size_t n, unsigned codePage);
// The UTF-8 bytes of a text.
VARNHOLT_API std::string EncodeUtf8(const wchar_t* text);
// The bytes cut to at most n, at a UTF-8 character boundary.
VARNHOLT_API std::string CutUtf8(std::string bytes, std::size_t n);
// CutUtf8(EncodeUtf8(text), n) put at out (room for n bytes), without a
// string for ASCII text; the number of bytes. cut, when given, says whether
// bytes were cut off.
VARNHOLT_API std::size_t EncodeUtf8Cut(const wchar_t* text, std::size_t n, std::uint8_t* out, bool* cut = nullptr);
// Messages of this library's string table.
VARNHOLT_API CString LoadStorageString(UINT id);
VARNHOLT_API CString FormatStorageString1(UINT id, const wchar_t* argument);
