// The descriptive information of one measurement: the test object's serial,
// two opaque byte blocks, the additional infos (key/value texts with the
// width reserved for each value, so that the archive editor can change a
// value in place) and the key of the measurement comment. Its children hold
// the test-run set-up and the bill of material.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

#include "varnholt/format/StoreModule.h"
#include "varnholt/format/StoreQueries.h"
#include "varnholt/format/TestRunInfo.h"

class VARNHOLT_API CGtrInfoStore : public CStoreModule, public CAdditionalInfoSource {
  DECLARE_DYNCREATE(CGtrInfoStore)

public:
  static constexpr unsigned kMaxKeyChars = 199;
  static constexpr unsigned kMaxValueChars = 499;
  static constexpr int kMaxWidth = 500;

  CGtrInfoStore();

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;
  // At the end of a test: the serial, the additional infos from the seas and
  // the test state, published again in the Messages sea; the test-run child
  // only when asked, the component child always.
  void FillDataContent(bool withTestRun);
  // Collects the additional infos (the reserved widths stay).
  void ZusatzInfosBeschaffen();
  // The value of the sea entry named key ('A' Application, 'S' Status, else
  // Messages) as the key's info, "-" without an entry; true when it existed.
  bool ZusatzInfoBeschaffen(const CString& key, const CString& source, int minWidth);
  // The infos as the Messages-sea list "CollectedAdditionalArchiveInfos",
  // so that the other modules of the running test see what is archived.
  void ZusatzinfosZweitveröffentlichung() const;
  // Keys the configured lists may not set (any case).
  bool IsForbiddenName(const CString& name) const;

  void ZusatzInfoSetzen(const CString& key, const CString& value);
  bool ZusatzInfoAendern(const CString& key, const CString& value, bool allowCut);
  CString ZusatzInfo(const CString& key, const CString& defaultValue) const override;
  bool ZusatzInfoZu(const CString& key, CString& value) const;
  bool HatZusatzInfo(const CString& key) const;
  void ResetZusatzinfos() { m_infos.RemoveAll(); }
  const CMapStringToString& ZusatzInfos() const { return m_infos; }
  // The reserved width of a key's value (0 without an entry).
  int ZusatzInfoLen(const CString& key) const;
  void SetZusatzInfoLen(const CString& key, int width);
  CString KommentarName() const { return m_commentName; }
  void SetKommentarName(const CString& name) { m_commentName = name; }
  void AllesAuslesen(int on) { m_readAll = on; }

  const CString& Serial() const { return m_serial; }
  void SetSerial(const CString& serial) { m_serial = serial; }
  std::uint32_t Version() const { return m_version; }
  void SetVersion(std::uint32_t version) { m_version = version; }
  const std::vector<std::uint8_t>& FreeData() const { return m_freeData; }
  const std::vector<std::uint8_t>& FurtherData() const { return m_furtherData; }
  void SetFreeData(std::vector<std::uint8_t> bytes) { m_freeData = std::move(bytes); }
  void SetFurtherData(std::vector<std::uint8_t> bytes) { m_furtherData = std::move(bytes); }

  // The time zone of the bench: the bias in minutes (UTC = local time +
  // bias), whether daylight saving time is in effect, and the name of the
  // zone in force. Tests set their own source (Wine runs in UTC).
  struct TimeZone {
    int bias = 0;
    bool daylight = false;
    CString name;
  };
  using TimeZoneSource = TimeZone (*)();
  static void SetTimeZoneSource(TimeZoneSource source);
  static TimeZone CurrentTimeZone();
  // The value of "{LocalTimeZone}".
  static CString LocalTimeZoneText(const TimeZone& zone);

  const CPrueflaufInfoChunk* PrueflaufInfoChunk() const { return m_testRun; }
  CPrueflaufInfoChunk* PrueflaufInfoChunkM() { return m_testRun; }
  const CComponentInfoChunk* ComponentInfoChunk() const { return m_components; }
  CComponentInfoChunk* ComponentInfoChunkM() { return m_components; }

private:
  int Short();
  void ConfiguredInfos();
  bool ReadBlock(CFile& file, std::uint64_t end, std::vector<std::uint8_t>& block);
  bool ReadInfoPairs(CFile& file, std::uint64_t end);

  std::uint32_t m_version = 0;
  CString m_serial;
  CString m_commentName;
  std::vector<std::uint8_t> m_freeData;
  std::vector<std::uint8_t> m_furtherData;
  CPrueflaufInfoChunk* m_testRun = nullptr;
  CComponentInfoChunk* m_components = nullptr;
  CMapStringToString m_infos{10};
  CMap<CString, LPCWSTR, int, int> m_widths{10};
  int m_readAll = 1;
};
