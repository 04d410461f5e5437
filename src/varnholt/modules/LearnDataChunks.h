// The chunks of a learn archive: the parameter-database base tables with
// which a learn store learned, and its learned tables. The bytes behind the
// data-version word belong to the learn store; without one connected, a
// reader skips the chunks by their length.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "varnholt/format/StoreModule.h"

class CTobrekkLearnStore;

class VARNHOLT_API CQTableChunk : public CStoreModule {
  DECLARE_DYNCREATE(CQTableChunk)

public:
  static constexpr std::uint32_t kInstanceCode = 109581;
  // The highest data version read; every construction sets it to 0 again.
  static std::uint32_t m_maxVersion;

  CQTableChunk();
  ~CQTableChunk() override;

  void ConnectLearnStore(CTobrekkLearnStore* store) { m_learnStore = store; }
  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override { CStoreModule::ResetContent(); }
  void OnPopupDialog() override;
  std::uint32_t DataVersion() const { return m_dataVersion; }
  // The text the popup shows.
  CString PopupText() const;

private:
  std::uint32_t m_dataVersion = 0;
  CTobrekkLearnStore* m_learnStore = nullptr;
};

class VARNHOLT_API CQLearnDataChunk : public CStoreModule {
  DECLARE_DYNCREATE(CQLearnDataChunk)

public:
  static constexpr std::uint32_t kInstanceCode = 1699341;
  static std::uint32_t m_maxVersion;

  CQLearnDataChunk();
  ~CQLearnDataChunk() override;

  void ConnectLearnStore(CTobrekkLearnStore* store) { m_learnStore = store; }
  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  const CString& InfoText() const override;
  std::uint32_t DataVersion() const { return m_dataVersion; }

private:
  std::uint32_t m_dataVersion = 0;
  CTobrekkLearnStore* m_learnStore = nullptr;
  mutable CString m_infoText;
};
