// The in-memory record of one measurement that the evaluation program knows
// (from an archive file or a production database): its identifying
// properties, result, kind, display state and the texts of the measurement
// list's info columns. Names live in the owning collection's id/name tables;
// the record holds their ids. Also one user-defined group of measurements.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

class CMessungReferenzSammlung;
class CMessungGruppenInfo;
class CDatenReferenz;
template <class T>
class CPlatzRegister;

class VARNHOLT_API CMessungReferenz : public CObject {
  DECLARE_DYNAMIC(CMessungReferenz)
public:
  static constexpr unsigned kExtraInfos = 3;
  static constexpr std::uint32_t kVostrelBit = 0x80000000u;
  // Size of the buffers of ToString and ToStringHeader.
  static constexpr int kDumpBuffer = 256;

  explicit CMessungReferenz(CMessungReferenzSammlung* collection = nullptr);
  // Copies leave out the reference id (-1), the origin and top error texts
  // (empty in a copy, the target's own on assignment) and the work buffers.
  CMessungReferenz(const CMessungReferenz& other);
  CMessungReferenz& operator=(const CMessungReferenz& other);
  ~CMessungReferenz() override;

  // Back to the initial values, bound to the collection; the origin and top
  // error texts and the test-property buffer keep their contents.
  void Reset(CMessungReferenzSammlung* collection);

  // Time, kind, serial, type name and bench name equal.
  bool operator==(const CMessungReferenz& other) const;
  bool operator!=(const CMessungReferenz& other) const { return !(*this == other); }
  // The collection's comparison on its sort column, ascending.
  bool operator<(const CMessungReferenz& other) const;
  bool operator>(const CMessungReferenz& other) const;
  // A negative kind and an empty type or bench match any.
  bool HatEigenschaften(std::int64_t time, const CString& serial, const CString& type, const CString& bench,
                        int kind) const;

  // ---- setters
  void EigenschaftenSetzen(std::int64_t time, const CString& serial, const CString& type, const CString& baseType,
                           const CString& bench, const CString& line);
  void ErgebnisSetzen(int result, int kind, int testProps);
  void TopErrorSetzen(int code);
  void OrdinalSetzen(std::uint32_t n, bool last);
  void HerkunftSetzen(int pkIdent, int database, int archiveId, std::uint64_t filePosition);
  void ZeitzonenKorrekturSetzen(int minutes);
  // i must be 0..2.
  void ExtraInfoSetzen(unsigned i, const CString& text);
  void ExtraInfoSetzen(unsigned i, const CDatenReferenz* reference);
  void ExtraInfoLeeren(unsigned i);
  void Markieren(bool on) { m_marked = on; }
  void Verbergen(bool on) { m_hidden = on; }
  void FokusSetzen(bool on) { m_focus = on; }
  void GruppeSetzen(int id) { m_groupId = id; }
  void SetzeVostrelMessung(bool on);

  // ---- getters
  CMessungReferenzSammlung* DieSammlung() const { return m_collection; }
  std::int32_t MRefId() const { return m_refId; }
  std::int64_t Zeitpunkt() const { return m_time; }
  CTime Zeitstempel() const { return CTime(m_time); }
  const CString& ZeitText() const { return m_timeText; }
  const CString& Seriennummer() const { return m_serial; }
  std::int32_t TypId() const { return m_typeId; }
  std::int32_t BasistypId() const { return m_baseTypeId; }
  std::int32_t PrfstdId() const { return m_benchId; }
  std::int32_t LinienId() const { return m_lineId; }
  std::int32_t BewertungCode() const { return m_result; }
  std::int32_t TopErrorCode() const { return m_topError; }
  std::int32_t MessArtCode() const { return m_kind; }
  std::uint32_t TestPropsFlags() const { return m_testProps; }
  bool IstVostrelMessung() const { return (m_testProps & kVostrelBit) != 0; }
  std::uint32_t Ordinal() const { return m_ordinal; }
  bool ThisLast() const { return m_thisLast; }
  const CString& ExtraInfo(unsigned i) const;
  std::int32_t PkIdent() const { return m_pkIdent; }
  std::int32_t WhichDatabase() const { return m_database; }
  std::int32_t ArchivId() const { return m_archiveId; }
  std::uint64_t StartImFile() const { return m_filePosition; }
  const CString& HerkunftText() const { return m_originText; }
  const CString& TopErrorText() const { return m_topErrorText; }
  const CString& OrdinalText() const { return m_ordinalText; }
  const CString& ThisLastText() const { return m_thisLastText; }
  bool HatFokus() const { return m_focus; }
  bool IstMarkiert() const { return m_marked; }
  bool IstVerborgen() const { return m_hidden; }
  std::int32_t GruppenId() const { return m_groupId; }
  std::int32_t ZeitzonenKorrektur() const { return m_zoneCorrection; }

  const CString& TypName() const;
  const CString& BasTypName() const;
  const CString& PrfstdName() const;
  const CString& LinienName() const;
  const CString& BewertungText() const;
  const CString& MessArtText() const;
  const CString& TestPropsText() const;
  CMessungGruppenInfo* Gruppe() const;
  const CString& GruppenName() const;
  bool ArchivNamenNennen(CString& name) const;

  const CString& InfoWert(int n) const;
  const CString& InfoTitel(int n) const;

  wchar_t* ToString(wchar_t* buffer) const;
  wchar_t* ToStringHeader(wchar_t* buffer) const;

  static const CString m_dashString;
  static const CString m_unknownString;

protected:
  void ZeitTextBilden();

private:
  friend class CMessungReferenzSammlung;
  friend class CPlatzRegister<CMessungReferenz>;
  void KopiereFelder(const CMessungReferenz& other);
  void ResetFelder(CMessungReferenzSammlung* collection);
  template <class Change>
  void MitIndexAenderung(Change change);
  const CString& MarkenText() const;
  const CString& TabellenName(int table, std::int32_t id) const;

  CMessungReferenzSammlung* m_collection = nullptr;
  std::int32_t m_refId = -1;
  // The record's number in its collection's place register, kept by the
  // collection.
  std::uint32_t m_nummer = UINT32_MAX;
  // The numbers the list sorts and finds by lie together at the front, so
  // that building a sort key reads one or two cache lines of the record.
  std::int64_t m_time = 0;
  std::int32_t m_typeId = -1;
  std::int32_t m_baseTypeId = -1;
  std::int32_t m_benchId = -1;
  std::int32_t m_lineId = -1;
  std::int32_t m_result = 2;
  std::int32_t m_topError = -1;
  std::int32_t m_kind = 0;
  std::uint32_t m_testProps = 0;
  std::uint32_t m_ordinal = 0;
  std::int32_t m_pkIdent = -1;
  std::int32_t m_database = -1;
  std::int32_t m_archiveId = -1;
  std::uint64_t m_filePosition = 0;
  std::int32_t m_groupId = -1;
  std::int32_t m_zoneCorrection = 0;
  bool m_thisLast = true;
  bool m_focus = false;
  bool m_marked = false;
  bool m_hidden = false;
  // Kept by the collection while m_indexedIn is set: the folded hash of the
  // time and serial its finder index holds the record under, so that a
  // removal reads no serial.
  std::uint32_t m_zeitSerieHash = 0;
  CString m_serial;
  CString m_timeText;
  CString m_extraInfo[kExtraInfos];
  CString m_originText;
  CString m_topErrorText;
  CString m_ordinalText;
  CString m_thisLastText;
  mutable CString m_testPropsText;
  mutable CString m_marksText;

  // Kept by the collection: the collection whose finder index holds the
  // record (null when it holds none).
  CMessungReferenzSammlung* m_indexedIn = nullptr;
};

class VARNHOLT_API CMessungGruppenInfo : public CObject {
  DECLARE_DYNAMIC(CMessungGruppenInfo)
public:
  CMessungGruppenInfo() = default;
  ~CMessungGruppenInfo() override;

  std::int32_t Id() const { return m_id; }
  const CString& Name() const { return m_name; }
  void NameSetzen(const CString& name) { m_name = name; }
  std::int32_t Farbe() const { return m_colour; }
  std::int32_t Farbe2() const { return m_colour2; }
  void FarbenSetzen(std::int32_t colour, std::int32_t colour2) {
    m_colour = colour;
    m_colour2 = colour2;
  }
  std::int32_t Stil() const { return m_style; }
  void StilSetzen(std::int32_t style) { m_style = style; }
  bool IstVerborgen() const { return m_hidden; }
  void Verbergen(bool on) { m_hidden = on; }
  bool IstGruppeDerMarkierten() const { return m_ofMarked; }
  void GruppeDerMarkiertenSetzen(bool on) { m_ofMarked = on; }
  std::uint32_t Ordnung() const { return m_order; }

private:
  friend class CMessungReferenzSammlung;
  std::int32_t m_id = -1;
  CString m_name;
  std::int32_t m_colour = 0;
  std::int32_t m_colour2 = 1;
  std::int32_t m_style = 4;
  bool m_hidden = false;
  bool m_ofMarked = false;
  std::uint32_t m_order = 0;
};
