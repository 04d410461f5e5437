// A chunk of the analyser format that another program writes between the
// archive's chunks: recognised and skipped, except the project-info chunk at
// the start of a file, whose key/value list is read.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "varnholt/format/StoreModule.h"

class VARNHOLT_API CStoreWunekModule : public CStoreModuleBase {
  DECLARE_DYNAMIC(CStoreWunekModule)

public:
  // Keys and values hold at most 199 bytes; longer ones are cut.
  static constexpr std::uint32_t kMaxInfoBytes = 199;
  using InfoList = std::vector<std::pair<CString, CString>>;

  explicit CStoreWunekModule(const char dtype[4]);

  const CString& InfoText() const override;
  void SetSubtype(const char subtype[4]);

  // A recognised analyser header of this store's type (and sub-type, if set)
  // at the position: copied, and the position moved behind it.
  bool TestForWunekChunk(CFile& file);
  // Seeks to the chunk's end; true when the file reaches that far.
  bool SkipThisChunk(CFile& file);
  // The key/value list behind a project-info header read by
  // TestForWunekChunk; the position ends at the chunk's end.
  bool LeseProjektInfo(CFile& file, InfoList& pairs);

  const CWunekHeader& Header() const { return m_header; }
  // The project-info chunk ends 20 bytes behind its length, every other one at
  // its first byte + length.
  std::uint64_t ChunkEnd() const;

protected:
  CStoreWunekModule* UntermodulErzeugen(const wchar_t* className, const wchar_t* instance, const wchar_t* userIfName,
                                        const wchar_t* description, int bitmap);

private:
  CWunekHeader m_header;
  std::uint32_t m_expectedDType;
  std::uint32_t m_expectedSubtype = 0;
  mutable CString m_infoCache;
};
