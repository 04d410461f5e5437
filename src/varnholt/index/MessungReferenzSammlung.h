// The list of measurements that one evaluation window works on: it owns its
// records and groups (pooled), the id/name tables the records point into,
// the info-column titles, the time-display settings and the data-reference
// boxes of the measurements. Sorting is O(n log n); the finders answer from
// an index kept in step with the records.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <memory>

#include "dovrane/IdNameDoubleMap.h"
#include "undrava/Clavis.h"
#include "varnholt/index/DatenReferenz.h"
#include "varnholt/index/MessungReferenz.h"

class CStringClavis;
template <class T>
class CObjektPool;
template <class T>
class CPlatzRegister;

class VARNHOLT_API CMessungReferenzSammlung {
public:
  enum ZeitFormat_e : std::int32_t { zfStandard = 0, zfOhneSekunden = 1, zfIso = 2 };
  enum Zeitzone_e : std::int32_t { zzPC = 0, zzMessort = 1, zzUTC = 2 };

  // The PC's time-zone bias in minutes (UTC = local time + bias); read once
  // per collection. Tests set their own; null restores the system's.
  using ZeitzonenQuelle = int (*)();
  // Static, so one source serves all collections of the process; a collection that has already
  // read its bias does not see a later change.
  static void SetzeZeitzonenQuelle(ZeitzonenQuelle source);

  static constexpr int kInfoSpalten = 18;
  static constexpr std::size_t kStartKapazitaet = 256;

  CMessungReferenzSammlung();
  // Not copyable: the collection owns its pools through unique_ptr, and m_focus as well as the
  // records point into this very object, so a memberwise copy would lead back into the original.
  CMessungReferenzSammlung(const CMessungReferenzSammlung&) = delete;
  CMessungReferenzSammlung& operator=(const CMessungReferenzSammlung&) = delete;
  // Declared here and defined out of line, because the unique_ptr members hold types that are
  // merely forward declared in this header; deleting them needs the complete types.
  ~CMessungReferenzSammlung();

  // ---- records
  CMessungReferenz* NeueMessung();
  // The pool fills the gap of a parked object with its last used one: with five records, parking
  // index 1 brings the record from index 4 there. Indexes kept across a removal may therefore name
  // another record.
  void MessungEntfernen(const CMessungReferenz* m);
  void Neustart(bool alsoTables);
  std::uint64_t Anzahl() const;
  std::uint64_t Size() const { return Anzahl(); }
  bool IsEmpty() const { return Anzahl() == 0; }
  std::uint64_t Kapazitaet() const;
  // i below Anzahl, not checked.
  CMessungReferenz* Messung(std::uint64_t i) const;
  CMessungReferenz* operator[](std::uint64_t i) const { return Messung(i); }
  std::uint32_t AnzahlSichtbare() const;
  int ErsterSichtbarerIndex() const;
  // The position is passed by reference, so the call can move the caller's i; a loop has to hand
  // in the same variable again.
  CMessungReferenz* NächsteSichtbareMessung(int& i) const;

  CMessungReferenz* FindeMessung(int pkIdent) const;
  // Takes an int like FindeMessung(int pkIdent) but looks for a different number, the reference
  // id; the compiler cannot notice when the two are mixed up.
  CMessungReferenz* FindeMessungId(int refId) const;
  CMessungReferenz* FindeMessung(int archiveId, std::uint64_t filePosition) const;
  CMessungReferenz* FindeMessung(std::int64_t time, const CString& serial) const;
  CMessungReferenz* FindeMessung(std::int64_t time, const CString& serial, const CString& type,
                                 const CString& bench, int kind) const;

  // ---- focus
  CMessungReferenz* FokusMessung() const { return m_focus; }
  CMessungReferenz* EchteFokusMessung() const;
  void FokusMessungSetzen(CMessungReferenz* m);

  // ---- names and tables
  const CString& TypName(int id) const { return m_types.get_name(id); }
  const CString& BTypName(int id) const { return m_baseTypes.get_name(id); }
  const CString& PrfstdName(int id) const { return m_benches.get_name(id); }
  const CString& LinienName(int id) const { return m_lines.get_name(id); }
  const CString& ArchivName(int id) const { return m_archives.get_name(id); }
  const CString& BewertungName(int code) const { return m_resultNames.get_name(code); }
  const CString& MessartName(int code) const { return m_kindNames.get_name(code); }
  // k indexes the array of name tables directly and must lie below Clavis::KeySize; it is not
  // checked. The same holds for ClavisNameId and NamenEintragenClavis.
  const CString& ClavisName(Clavis::qOrder k, int id) const { return m_clavisNames[k].get_name(id); }
  const CString& Sondertext(int n) const { return m_specialTexts.get_name(n); }
  const CString& InfoTitel(int n) const { return m_titles.get_name(n); }
  const CString& InfoTitel4Tabelle(int n) const { return m_tableTitles.get_name(n); }
  const CString& Platzhalter() const { return m_placeholder; }

  int TypNameId(const CString& name) const { return m_types.get_id(name); }
  int BTypNameId(const CString& name) const { return m_baseTypes.get_id(name); }
  int PrfstdNameId(const CString& name) const { return m_benches.get_id(name); }
  int LinienNameId(const CString& name) const { return m_lines.get_id(name); }
  int ArchivId(const CString& name) const { return m_archives.get_id(name); }
  int ClavisNameId(Clavis::qOrder k, const CString& name) const { return m_clavisNames[k].get_id(name); }

  // The typed entry methods differ just in the table they pass on; the rule for names and ids sits
  // in NamenEintragenInfo alone, so a change there reaches types, benches, lines, archives and key
  // elements alike. An omitted id arrives there as -1.
  int NameEintragenTyp(const CString& name, int id = -1) { return NamenEintragenInfo(m_types, name, id); }
  int NameEintragenBasistyp(const CString& name, int id = -1) { return NamenEintragenInfo(m_baseTypes, name, id); }
  int NameEintragenPrfstd(const CString& name, int id = -1) { return NamenEintragenInfo(m_benches, name, id); }
  int NameEintragenLinie(const CString& name, int id = -1) { return NamenEintragenInfo(m_lines, name, id); }
  int ArchivEintragen(const CString& name, int id = -1) { return NamenEintragenInfo(m_archives, name, id); }
  int NamenEintragenClavis(Clavis::qOrder k, const CString& name, int id = -1) {
    return NamenEintragenInfo(m_clavisNames[k], name, id);
  }

  void ClavisBilden(CClavis& clavis, const CStringClavis& texts);
  void ClavisBilden(CClavis& clavis, const CString& mode, const CString& instrument, const CString& channel,
                    const CString& location, const CString& parameter, const CString& sensor);
  bool ClavisNamenBilden(CStringClavis& texts, const CClavis& clavis) const;

  int ExtraInfoTitelSetzen(unsigned i, const CString& title);
  static std::uint32_t Standardspaltenbreite(int n);

  // ---- sorting
  void Sortieren(int column, int direction);
  void SortierenMarkierteOben();
  // Drops just the flag: the records keep their order, and SortierInfo and SortierRichtung still
  // report the last column and direction.
  void SortierungInvalidieren() { m_sortValid = false; }
  // Column and direction are arguments, not taken from m_sortColumn and m_ascending, so two
  // records can be compared by a column other than the current one.
  int Sortiervergleich(const CMessungReferenz* a, const CMessungReferenz* b, int column, bool ascending) const;
  int SortierInfo() const { return m_sortColumn; }
  bool SortierRichtung() const { return m_ascending; }
  bool SortierungGueltig() const { return m_sortValid; }

  // ---- groups
  CMessungGruppenInfo* GruppeAnlegen();
  bool GruppeLoeschen(int id);
  CMessungGruppenInfo* GruppeZu(const CString& name);
  const CMessungGruppenInfo* GruppeZu(const CString& name) const;
  CMessungGruppenInfo* GruppeZu(int id);
  const CMessungGruppenInfo* GruppeZu(int id) const;
  int GruppenId(const CString& name) const;
  int GruppenIndex(const CMessungGruppenInfo* group) const;
  const CString& GruppenName(int id) const;
  // Groups are addressed by three different integers: the id (GruppeZu), the index i used here,
  // and the display order (GruppeNachOrdnung). They are not interchangeable, though all convert
  // into each other without a warning.
  CMessungGruppenInfo* GruppeNr(unsigned i) const;
  std::uint64_t GruppenAnzahl() const;
  CMessungGruppenInfo* GruppeNachOrdnung(unsigned& order) const;
  bool GruppenOrdnungAendern(int id, bool up);
  // Exchanges the display order of two groups; false unless both exist.
  bool GruppenOrdnungTauschen(int first, int second);
  void GruppeAusblenden(int id, bool hide);
  // Not const, unlike the other queries, so it cannot be asked through a const collection.
  bool GruppeIstAusgeblendet(int id);
  CMessungGruppenInfo* GruppeDerMarkierten() const;

  // ---- display and language
  void ZeitFormatSetzen(ZeitFormat_e format, Zeitzone_e zone);
  ZeitFormat_e ZeitFormat() const { return m_timeFormat; }
  Zeitzone_e Zeitzone() const { return m_zone; }
  // The sign follows UTC = local time + bias: one hour east of Greenwich the bias is -60, and
  // 12:00 local gives 11:00 UTC.
  int PcZeitzonenBias() const { return m_pcBias; }
  void BeiSprachenwechsel();
  void DebugDump(const wchar_t* title, unsigned maxLines) const;

  CDatenReferenzBoxContainer& DRefBoxenContainer() { return m_boxes; }
  const CDatenReferenzBoxContainer& DRefBoxenContainer() const { return m_boxes; }

private:
  // Lets a record reach the private part, such as ErgebnisVermerken, when its own data changes.
  friend class CMessungReferenz;
  struct Verzeichnis;

  static int NamenEintragenInfo(CIdNameDoubleMap& table, const CString& name, int id);
  void Eintragen(CMessungReferenz* m);
  void Austragen(CMessungReferenz* m);
  // A record in the index has set its result or its flags.
  void ErgebnisVermerken(const CMessungReferenz* m);
  // Declared without a body: it can be used just where the definition is visible.
  template <class Compare>
  void SortiereSlots(Compare compare);

  // Members are destroyed in reverse order, so by declaration order the records go last, after
  // index, groups, name tables and boxes. A record's destructor must not rely on those; moving
  // this member changes that order.
  std::unique_ptr<CObjektPool<CMessungReferenz>> m_records;
  std::unique_ptr<CPlatzRegister<CMessungReferenz>> m_places;
  std::uint32_t m_nextRefId = 0;
  CDatenReferenzBoxContainer m_boxes;
  CIdNameDoubleMap m_titles;
  CIdNameDoubleMap m_tableTitles;
  CIdNameDoubleMap m_types;
  CIdNameDoubleMap m_baseTypes;
  CIdNameDoubleMap m_benches;
  CIdNameDoubleMap m_lines;
  CIdNameDoubleMap m_archives;
  CIdNameDoubleMap m_resultNames;
  CIdNameDoubleMap m_kindNames;
  // One table per key element, indexed by Clavis::qOrder; the same text may have different ids in
  // two of them.
  CIdNameDoubleMap m_clavisNames[Clavis::KeySize];
  CIdNameDoubleMap m_specialTexts;
  std::unique_ptr<CObjektPool<CMessungGruppenInfo>> m_groups;
  ZeitFormat_e m_timeFormat = zfStandard;
  Zeitzone_e m_zone = zzPC;
  int m_pcBias = 0;
  int m_sortColumn = 0;
  bool m_ascending = true;
  // Starts false: column 0 ascending are mere defaults until a sort has run.
  bool m_sortValid = false;
  CString m_placeholder;
  // Not owned; null without focus. A parked record is not deleted, so a pointer left here after a
  // removal would still be readable but name a record outside the count.
  CMessungReferenz* m_focus = nullptr;
  std::unique_ptr<Verzeichnis> m_index;
};
