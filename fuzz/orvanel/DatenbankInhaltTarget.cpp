// The data page's reading of database measurements from rows the input
// scripts on the recording connection: additional infos, protocol rows and
// measurement parts with their name lookups (store names and key texts of
// any length), read by DatenbankMessungEinlesen into the module's in-memory
// collection. Every part of a known store must find the texts of its key
// whole in the tree, an unknown store gives its "?" node, which holds no
// data and is never bound, and once the measurements are removed no box may hold a
// reference. Nothing of one input stays for the next.
#include <framework/FrameworkCore.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cadrimo/CommandDispatcher.h"
#include "db/db.h"
#include "driver/FuzzTarget.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "gervanti/Progress.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "orvanel/rapport/RapportSpeicher.h"
#include "varnholt/index/DatenReferenz.h"
#include "varnholt/index/MessungReferenz.h"
#include "varnholt/index/MessungReferenzSammlung.h"
#include "wessamir/access/DatabaseAccessor.h"
#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/tables/TemporaryTable.h"

namespace FuzzDatenbankInhalt {

constexpr int kIds = 5;  // ids 1 .. 4 name something; single digits keep the patterns apart

struct Welt {
  std::shared_ptr<db::CRecordingScript> script = std::make_shared<db::CRecordingScript>();
  CGtrArchivLumetra* modul = nullptr;
  std::unique_ptr<CTemporaryTable> table;
};

// The module is made once, its seas in memory and its database page on the
// recording connection.
Welt& DieWelt() {
  static Welt* welt = [] {
    auto* made = new Welt;
    CSeaBase::InitMemoryOnly();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"lumetra-fuzz-dbcontent\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    CResourceSea* application = CSeaBase::ApplicationSea();
    application->SetLine(CRapportSpeicher::kPfadSchluessel, (L"\"" + folder + L"Rapports.sea\"").c_str());
    application->LookupSetString(L"GraphAssociateSeaFile", CString(std::wstring(300, L'a').c_str()));
    db::CRecordingScript::Register(L"dbcontent", made->script);
    db::CDriverTable::Set(L"MSOLEDBSQL", {{db::Dialect::None, true, L"Script=dbcontent;"}});
    static CCommandDispatcher dispatcher;
    made->modul = new CGtrArchivLumetra;
    made->modul->ConnectCommandDispatcher(&dispatcher);
    made->modul->Create(L"ArchivLumetra", nullptr);
    CGtrArLuSQL* page = made->modul->SQLSeite();
    CResultDbConnectionInfo* active = page->AktiveVerbindung();
    active->Set(L"SQL01", L"Results", L"fuzz", L"fuzz", 0, false);
    active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
    page->VerbindungUebernehmen(true);
    made->table = std::make_unique<CTemporaryTable>(page->Verbindungsdaten(), L"IdentsDirectQuery");
    return made;
  }();
  return *welt;
}

class CEingabe {
public:
  CEingabe(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return v;
  }
  // Short texts mostly, now and then one longer than any buffer.
  std::wstring Text() {
    std::size_t n = Byte();
    if (n == 255)
      n = 255 + Byte() * 4;
    std::wstring text;
    for (std::size_t i = 0; i < n && m_at < m_size; ++i) {
      const std::uint8_t c = Byte();
      // Quotes and brackets would only end the pattern of the answer.
      text += c < 32 || c == '\'' || c == '[' || c == ']' ? static_cast<wchar_t>(L'a' + c % 26)
                                                           : static_cast<wchar_t>(c < 128 ? c : 0xC0 + c % 64);
    }
    return text;
  }
  std::wstring Auswahl(std::initializer_list<const wchar_t*> known) {
    const std::uint8_t pick = Byte();
    if (pick < known.size())
      return known.begin()[pick];
    return Text();
  }

private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

struct Teil {
  int ident;
  int store;
  int palvorn;
};

std::wstring Zahl(long long v) { return std::to_wstring(v); }

bool Offen(const std::wstring& text) { return text.empty() || text == L"*"; }

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  AfxSetMessageBoxSuppressed(true);
  Welt& welt = DieWelt();
  CGtrArchivLumetra& modul = *welt.modul;
  CGtrArLuSQL& sql = *modul.SQLSeite();
  CMessungReferenzSammlung& collection = modul.Messungen();
  CEingabe in(data, size);
  const std::uint8_t flags = in.Byte();
  const bool values = flags & 1;
  const wchar_t* suffix = (flags & 2) ? L"_x" : nullptr;
  const int count = 1 + in.Byte() % 3;

  // The name tables.
  std::wstring keys[kIds], texts[kIds], stores[kIds];
  std::wstring palvorns[kIds][5];
  std::wstring idTexts[7][kIds];
  for (int i = 1; i < kIds; ++i) {
    keys[i] = in.Auswahl({L"{SoftwareVersion}", L"{LocalTimeZone}", L"WaveFileName"});
    texts[i] = in.Auswahl({L"60", L"-1", L"5.2"});
    stores[i] = in.Auswahl({L"MCC", L"VMC", L"VMS", L""});
    for (std::wstring& part : palvorns[i])
      part = in.Auswahl({L"Max", L"EndSpectra", L"-"});
    for (auto& table : idTexts)
      table[i] = in.Auswahl({L"-", L"Max"});
  }
  std::vector<std::vector<std::optional<std::wstring>>> infoRows, protocolRows, partRows;
  for (int n = in.Byte() % 9; n > 0; --n)
    infoRows.push_back({Zahl(1 + in.Byte() % 4), Zahl(in.Byte() % kIds), Zahl(in.Byte() % kIds)});
  for (int n = in.Byte() % 9; n > 0; --n) {
    std::vector<std::optional<std::wstring>> row{Zahl(1 + in.Byte() % 4)};
    for (int k = 0; k < 5; ++k)
      row.push_back(Zahl(in.Byte() % kIds));
    const std::uint32_t bits = in.U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    for (int k = 0; k < 4; ++k)
      row.push_back(std::to_wstring(k == 0 ? value : static_cast<float>(in.Byte())));
    row.push_back(Zahl(in.Byte() % kIds));
    row.push_back(Zahl(in.Byte() % kIds));
    protocolRows.push_back(row);
  }
  std::vector<Teil> parts;
  for (int n = in.Byte() % 17; n > 0; --n) {
    const Teil part{1 + in.Byte() % 4, in.Byte() % kIds, in.Byte() % kIds};
    parts.push_back(part);
    partRows.push_back({Zahl(part.ident), Zahl(static_cast<std::int32_t>(in.U32())), Zahl(part.store),
                        Zahl(part.palvorn)});
  }

  // The answers, the first matching pattern answering.
  db::CRecordingScript& script = *welt.script;
  script.rules.clear();
  // The statement and connection logs are checked by nothing here; kept,
  // their churn of some fifty texts per input fragments the heap until
  // every allocation crawls.
  db::CStatementLog::Clear();
  db::CConnectionLog::Clear();
  script.Answer(L"COUNT(*)", db::MakeResult({{L"Result", DBTYPE_I4}}, {{Zahl(count)}}));
  script.Answer(L"FROM AdditionalInfo INNER JOIN",
                db::MakeResult({{L"FkIdent", DBTYPE_I4}, {L"KeyId", DBTYPE_I4}, {L"ValueId", DBTYPE_I4}}, infoRows));
  script.Answer(L"FROM ProtocolData INNER JOIN",
                db::MakeResult({{L"FkIdent", DBTYPE_I4},
                                {L"FkMode", DBTYPE_I4},
                                {L"FkChannel", DBTYPE_I4},
                                {L"FkLocation", DBTYPE_I4},
                                {L"FkInstrument", DBTYPE_I4},
                                {L"FkParameter", DBTYPE_I4},
                                {L"Value", DBTYPE_R4},
                                {L"ULimit", DBTYPE_R4},
                                {L"LLimit", DBTYPE_R4},
                                {L"Position", DBTYPE_R4},
                                {L"FkUnit", DBTYPE_I4},
                                {L"FkExtra", DBTYPE_I4}},
                               protocolRows));
  script.Answer(L"FROM ArchiveData INNER JOIN", db::MakeResult({{L"FkIdent", DBTYPE_I4},
                                                                {L"Offset", DBTYPE_I4},
                                                                {L"FkStoreModule", DBTYPE_I4},
                                                                {L"FkPalvorn", DBTYPE_I4}},
                                                               partRows));
  const wchar_t* const idTables[7] = {L"ModeId", L"InstanceId", L"LocationId", L"InstrumentId",
                                      L"InstrParamId", L"UnitId", L"ExtraPInfoId"};
  for (int i = 1; i < kIds; ++i) {
    const std::wstring where = L"] WHERE [ID] = " + Zahl(i);
    const auto text = [](const std::wstring& column, const std::wstring& value) {
      return db::MakeResult({{column, DBTYPE_WSTR, 2000}}, {{value}});
    };
    script.Answer(L"[AdditionalKeys" + where, text(L"Name", keys[i]));
    script.Answer(L"[AdditionalValues" + where, text(L"Name", texts[i]));
    script.Answer(L"[StoreModules" + where, text(L"Name", stores[i]));
    for (int t = 0; t < 7; ++t)
      script.Answer(L"[" + std::wstring(idTables[t]) + where, text(L"Text", idTexts[t][i]));
    script.Answer(L"[Palvorns] WHERE [Id] = " + Zahl(i),
                  db::MakeResult({{L"Mode", DBTYPE_WSTR, 2000},
                                  {L"Channel", DBTYPE_WSTR, 2000},
                                  {L"Location", DBTYPE_WSTR, 2000},
                                  {L"Instrument", DBTYPE_WSTR, 2000},
                                  {L"Parameter", DBTYPE_WSTR, 2000}},
                                 {{palvorns[i][0], palvorns[i][1], palvorns[i][2], palvorns[i][3], palvorns[i][4]}}));
  }
  script.Answer(L"", db::MakeResult({{L"Name", DBTYPE_WSTR}}, {}));
  sql.Verbindungsdaten().Touch();  // every name cache asks again

  auto page = std::make_unique<CGtrArLuDaten>(nullptr);
  page->DatenbaumAnlegen(&modul);
  std::vector<CMessungReferenz*> measurements;
  for (int ident = 1; ident <= count; ++ident) {
    CMessungReferenz* m = collection.NeueMessung();
    m->HerkunftSetzen(ident, 0, -1, 0);
    measurements.push_back(m);
  }
  bool read = false;
  try {
    page->DatenbankMessungEinlesen(*welt.table, CContainerProgress::Silent, values, suffix);
    read = true;
  } catch (const CDatabaseAccessorException&) {  // the database's named error
  }

  if (read) {
    CDatenBox* containers[3] = {&page->SpektrenContainer(), &page->KurvenContainer(), &page->SpektrogrammContainer()};
    for (const Teil& part : parts) {
      if (part.ident > count || part.palvorn == 0 || part.store == 0 || stores[part.store].empty())
        continue;
      const std::wstring& store = stores[part.store];
      // The columns hold 255 characters: what the reader gives must reach
      // the tree whole.
      const std::wstring mode = palvorns[part.palvorn][0].substr(0, CDatabaseColumnString::kBufferLength);
      const int kind = store == L"MCC" ? 0 : store == L"VMC" ? 1 : store == L"VMS" ? 2 : -1;
      CDatenBox* container = containers[kind < 0 ? 0 : kind];
      // The mode node of the part's mode text, whole; a node of an open
      // mode takes every mode, as the node factory finds compatible keys.
      CDatenBox* modeNode = nullptr;
      if (!Offen(mode)) {
        for (POSITION p = container->Kinder().GetHeadPosition(); p && !modeNode;) {
          auto* child = static_cast<CDatenBox*>(container->Kinder().GetNext(p));
          const std::wstring own = child->Schluessel().Mode().GetString();
          if (own == mode || Offen(own))
            modeNode = child;
        }
        Fuzz::Check(modeNode != nullptr, "a part's mode text did not arrive whole");
      }
      if (kind >= 0 || !modeNode)
        continue;
      const std::wstring question = store.substr(0, CDatabaseColumnString::kBufferLength) + L" ?";
      // A part of open channel and location is compatible with the node,
      // as with any node of its mode.
      bool real = false;
      for (int i = 1; i < kIds; ++i)
        real = real || palvorns[i][2] == question || Offen(palvorns[i][1]) || Offen(palvorns[i][2]) ||
               palvorns[i][1].find(L',') == 0;
      // A node of an open location (or of an open mode) takes the unknown
      // store's key too.
      CDatenBox* node = nullptr;
      bool open = false;
      std::vector<CDatenBox*> below{container};
      while (!below.empty()) {
        CDatenBox* box = below.back();
        below.pop_back();
        if (box->Ebene() == 3 && box->Schluessel().Location() == question.c_str())
          node = box;
        if (box->Ebene() == 3 && Offen(box->Schluessel().Location().GetString()))
          open = true;
        if (box->Ebene() < 3)
          for (POSITION p = box->Kinder().GetHeadPosition(); p;)
            below.push_back(static_cast<CDatenBox*>(box->Kinder().GetNext(p)));
      }
      Fuzz::Check(node || open, "an unknown store gave no \"?\" node");
      if (node && !real)
        Fuzz::Check(!node->HatDaten(false) && !node->SchluesselGebunden(), "an unknown store's node holds data");
    }
  }

  for (CMessungReferenz* m : measurements)
    page->MessungEntfernen(m);
  const CObList& boxes = page->Wurzel().AlleBoxen();
  for (POSITION p = boxes.GetHeadPosition(); p;) {
    const auto* box = static_cast<const CDatenBox*>(boxes.GetNext(p));
    const CDatenReferenzBox* references = box->DatenReferenzBox();
    Fuzz::Check(!references || references->IsEmpty(), "a reference left after every measurement was removed");
  }
  page.reset();
  for (CMessungReferenz* m : measurements)
    collection.MessungEntfernen(m);
  collection.Neustart(true);
  // The order of additional infos grows by every new name: back to none.
  CResourceList order(modul.ApplicationSea(), L"AdditionalInfoOrder");
  if (order.NrElements() > 64)
    order.RemoveAll();
  return 0;
}

const Fuzz::CRegistration registration("dbcontent", FuzzOne,
                                       {"MCC", "VMC", "VMS", "{SoftwareVersion}", "{LocalTimeZone}", "Max",
                                        "EndSpectra", "SpecReport", "SpecProtocol"},
                                       4096);

}  // namespace FuzzDatenbankInhalt
