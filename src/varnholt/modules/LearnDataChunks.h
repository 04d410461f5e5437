// The chunks of a learn archive: the parameter-database base tables with
// which a learn store learned, and its learned tables. The bytes behind the
// data-version word belong to the learn store; without one connected, a
// reader skips the chunks by their length.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "varnholt/format/StoreModule.h"

class CTobrekkLearnStore;

// What both chunks share: the data-version word, the refusal of newer data
// versions, the skip without a learn store and the refusal to write
// without one.
class VARNHOLT_API CLearnArchiveChunk : public CStoreModule {
  DECLARE_DYNAMIC(CLearnArchiveChunk)

public:
  explicit CLearnArchiveChunk(const char dtype[4]) : CStoreModule(dtype) {}

  void ConnectLearnStore(CTobrekkLearnStore* store) { m_learnStore = store; }
  std::uint32_t DataVersion() const { return m_dataVersion; }

protected:
  // The learn store's part is read by readTables (false: the chunk fails).
  template <class ReadTables>
  int ReadLearnChunk(CFile& file, std::uint32_t maxVersion, ReadTables readTables);
  template <class WriteTables>
  int WriteLearnChunk(CFile& file, int withSubchunks, WriteTables writeTables);
  // The popup's and info text's text.
  CString LearnInfo() const;

  CTobrekkLearnStore* m_learnStore = nullptr;

private:
  bool ReadDataVersion(CFile& file, std::uint32_t maxVersion);
  void BeginWrite(CFile& file);

  std::uint32_t m_dataVersion = 0;
};

class VARNHOLT_API CQTableChunk : public CLearnArchiveChunk {
  DECLARE_DYNCREATE(CQTableChunk)

public:
  static constexpr std::uint32_t kInstanceCode = 109581;
  // The highest data version read; every construction sets it to 0 again.
  static std::uint32_t m_maxVersion;

  CQTableChunk();
  ~CQTableChunk() override;

  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override { CStoreModule::ResetContent(); }
  void OnPopupDialog() override;
  // The text the popup shows.
  CString PopupText() const { return LearnInfo(); }
};

class VARNHOLT_API CQLearnDataChunk : public CLearnArchiveChunk {
  DECLARE_DYNCREATE(CQLearnDataChunk)

public:
  static constexpr std::uint32_t kInstanceCode = 1699341;
  static std::uint32_t m_maxVersion;

  CQLearnDataChunk();
  ~CQLearnDataChunk() override;

  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  const CString& InfoText() const override;

private:
  mutable CString m_infoText;
};
