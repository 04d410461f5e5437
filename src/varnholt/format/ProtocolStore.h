// The protocol store: the single values of one measurement as a sorted table
// of 32-byte records whose texts are small ids, with eight name tables that
// live as long as the store; callers enter values by key and take them out as
// lists of protocol items. Chunk "GtPS".
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "cadrimo/CommandDispatcher.h"
#include "varnholt/format/Palvorn.h"
#include "varnholt/format/ProtocolItem.h"
#include "varnholt/format/ChunkInfo.h"
#include "varnholt/format/StoreModule.h"

// A state group: two names and its members.
class VARNHOLT_API CGtrProtocolGroup : public CObject {
public:
  static constexpr int max_chars = 80;

  void Neubeginn(const wchar_t* first, const wchar_t* second);
  const wchar_t* FirstName() const { return m_first; }
  const wchar_t* SecondName() const { return m_second; }
  CObList& Members() { return m_members; }

private:
  wchar_t m_first[max_chars] = {};
  wchar_t m_second[max_chars] = {};
  CObList m_members;
};

// One name table: every non-empty text of its kind under an id counted from
// 1 in the order of first use, with the way back from id to text.
class VARNHOLT_API CProtocolNameTable {
public:
  // Ids fit the 16-bit fields of the records.
  static constexpr int kMaxId = 32767;

  // 0 for the empty text, -1 when the text is missing (or the table full
  // and enter true).
  int Id(const CString& text) const;
  int Enter(const CString& text);
  // The empty text for an id without one.
  const CString& Text(int id) const;
  int Count() const { return static_cast<int>(m_texts.size()); }

private:
  std::unordered_map<std::wstring, int> m_ids;
  std::vector<CString> m_texts;
};

class VARNHOLT_API CGtrProtocolStore : public CStoreModule, public CCommandDispatcherClient {
  DECLARE_DYNCREATE(CGtrProtocolStore)

public:
  // Name table kinds, also their order in the file.
  enum Kind { kModes, kChannels, kLocations, kInstruments, kParameters, kUnits, kLabels, kSpecifications, kKinds };

#pragma pack(push, 1)
  struct SKondensProtokoll {
    std::int16_t mode;
    std::int16_t channel;
    std::int16_t location;
    std::int16_t instrument;
    std::int16_t parameter;
    std::uint16_t spare1;
    float value;
    float limit;
    float position;
    std::uint16_t unit;
    std::uint16_t label;
    std::uint16_t specification;
    std::uint16_t spare2;
  };
#pragma pack(pop)
  static_assert(sizeof(SKondensProtokoll) == 32, "the condensed record has 32 bytes");

  static constexpr std::uint32_t kPayloadVersion = 1;
  static constexpr unsigned kMaxNameBytes = 199;

  CGtrProtocolStore();
  ~CGtrProtocolStore() override;

  void OnPopupDialog() override;
  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;
  void FillDataContent() {}
  // The index entry of this chunk: its start, data kind 5, whether it
  // holds data, and the store's user-interface name for location and
  // instrument.
  void ChunkInfoSetzen(CGtrDataChunkInfo* info) const;

  // False when a text could not get an id (the value is not filed).
  bool ProtokollEintragEintragen(const CPalvornMFC& key, float value, float limit, float position,
                                 const CString& unit, const CString& specification);
  bool ProtokollEintragEintragen(const CProtocolItem& item);
  bool FindeProtokollEintrag(CProtocolItem& item);
  int BildeTempProtListe(CObList* target = nullptr);
  int BildeTempProtListe(const CString& mode, const CString& channel, CObList* target);
  void LeereTempProtListe(CObList* list = nullptr);
  void LeereTempProtListe(CObList& list) { LeereTempProtListe(&list); }
  int NenneAlleModes(CStringList& out) const;
  int NenneAlleKanaele(CStringList& out) const;

  CObList& Protokolle() { return m_temporary; }
  CObList& ZustandGruppen() { return m_stateGroupList; }
  bool KomprimiertesFormat() const { return m_payloadVersion >= 1; }
  std::uint32_t PayloadVersion() const { return m_payloadVersion; }
  // The records in key order.
  const std::vector<SKondensProtokoll>& Records();
  const CProtocolNameTable& NameTable(Kind kind) const { return m_names[kind]; }

private:
  struct Key {
    std::int16_t id[5];
    bool operator==(const Key& o) const;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  static Key KeyOf(const SKondensProtokoll& r);
  static bool KeyLess(const SKondensProtokoll& a, const SKondensProtokoll& b);

  bool ProtItemEinsortieren(const CPalvornMFC& key, float value, float limit, float position, const CString& unit,
                            const CString& label, const CString& specification);
  // The store's id of a text, entered when missing; -1 when refused.
  int LookupId(Kind kind, const CString& text);
  SKondensProtokoll* FindRecord(const Key& key);
  void MehrKondesProtokolle(std::size_t count);
  // Merges the records filed since the last sort into the sorted table.
  void Sortieren();
  CProtocolItem* ItemFromPool();
  CProtocolItem* ItemOf(const SKondensProtokoll& record);
  bool ReadRecordsV0(CFile& file, std::uint32_t n);
  bool ReadRecordsV1(CFile& file, std::uint32_t n);
  void NamenstabelleAbgleichen(CFile& file);
  void WriteNameTables(CFile& file) const;
  void GruppenSortieren(const std::vector<CProtocolItem*>& items);
  CGtrProtocolGroup* NeueGruppe(const wchar_t* first, const wchar_t* second);
  static CGtrProtocolGroup* FindeInListe(CObList& list, const wchar_t* first, const wchar_t* second);

  std::uint32_t m_payloadVersion = 0;
  CObList m_temporary;
  std::vector<std::unique_ptr<CGtrProtocolGroup>> m_groups;
  std::size_t m_groupCount = 0;
  CObList m_stateGroupList;
  // The sorted records first, then those filed since, found through m_recent.
  std::vector<SKondensProtokoll> m_records;
  std::size_t m_sorted = 0;
  std::unordered_map<Key, std::size_t, KeyHash> m_recent;
  CProtocolNameTable m_names[kKinds];
  CObList m_pool;
};
