// Data references and their boxes: for one kind and key of data, a box holds
// one reference per measurement of a collection (the value itself, or where
// the curve lies in the archive). The container of a collection owns every
// box and finds a box by kind and key through two indexes. Boxes and
// references are pooled like the collection's records.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "undrava/Clavis.h"
#include "undrava/MeasuringUnit.h"
#include "varnholt/index/ZeigerVerzeichnis.h"

class CMessungReferenz;
class CMessungReferenzSammlung;
class CStringClavis;
class CDatenReferenzBox;
template <class T>
class CObjektPool;
template <class T>
class CPlatzRegister;
class CDatenReferenzLager;

class VARNHOLT_API CDatenReferenz : public CObject {
  DECLARE_DYNAMIC(CDatenReferenz)
public:
  // Sort columns of the references' own values.
  static constexpr int kSpalteText = 129;
  static constexpr int kSpalteWert = 130;
  static constexpr int kSpalteGrenze = 131;
  static constexpr int kSpaltePosition = 132;
  static constexpr int kSpalteZahl = 133;

  CDatenReferenz() = default;
  ~CDatenReferenz() override;

  void FWerteSetzen(float value, float limit, float position, float learnedMean);
  void MessungSetzen(CMessungReferenz* measurement);
  void Neustart(CDatenReferenzBox* box);

  CDatenReferenzBox* DieBox() const { return m_box; }
  CMessungReferenz* Messung() const { return m_measurement; }
  std::uint64_t StartImFile() const { return m_filePosition; }
  void StartImFile(std::uint64_t position) { m_filePosition = position; }
  float FWert() const { return m_value; }
  void FWertSetzen(float value) { m_value = value; }
  float FGrenze() const { return m_limit; }
  float FPosition() const { return m_position; }
  float FLernMW() const { return m_learnedMean; }
  const CString& TextWert() const { return m_text; }
  void TextWertSetzen(const CString& text) { m_text = text; }
  // The same from length characters, into the text's own room.
  void TextWertSetzen(const wchar_t* text, int length);
  std::int32_t ZahlWert() const { return m_integer; }
  void ZahlWertSetzen(std::int32_t value) { m_integer = value; }

  std::int32_t BoxTyp() const;
  std::int32_t DatenTyp() const;
  const CClavis& Clavis() const;
  const CString& IdentName() const;
  bool HatFokus() const;
  bool IstMarkiert() const;
  bool IstVerborgen() const;

  // 129 text A->Z; 130 to 133 value, limit, position, integer, larger first;
  // any other column the collection's comparison of the measurements.
  int SortierVergleich(const CDatenReferenz& other, int column) const;

private:
  friend class CDatenReferenzBox;
  friend class CPlatzRegister<CDatenReferenz>;
  void Leeren();

  CDatenReferenzBox* m_box = nullptr;
  CMessungReferenz* m_measurement = nullptr;
  std::uint64_t m_filePosition = 0;
  float m_value = 0;
  float m_limit = 0;
  float m_position = 0;
  float m_learnedMean = 0;
  CString m_text;
  std::int32_t m_integer = 0;
  std::uint32_t m_nummer = UINT32_MAX;  // in the box's place register, kept by the box
};

class VARNHOLT_API CDatenReferenzBox : public CObject {
  DECLARE_DYNAMIC(CDatenReferenzBox)
public:
  explicit CDatenReferenzBox(CMessungReferenzSammlung* collection = nullptr);
  // Copies the settings, not the references.
  CDatenReferenzBox(const CDatenReferenzBox& other);
  CDatenReferenzBox& operator=(const CDatenReferenzBox&) = delete;
  ~CDatenReferenzBox() override;

  void TypSetzen(std::int32_t boxKind, std::int32_t dataType);
  void InfoTypSetzen(std::int32_t infoType) { m_infoType = infoType; }
  void IdentSetzen(const CString& name) { m_identName = name; }

  void Zuordnen(const CClavis& clavis) { m_clavis = clavis; }
  void Zuordnen(const CStringClavis& texts);
  void Zuordnen(const CString& mode, const CString& instrument, const CString& channel, const CString& location,
                const CString& parameter, const CString& sensor);
  void ClavisBilden(CClavis& clavis, const CStringClavis& texts) const;
  void ClavisBilden(CClavis& clavis, const CString& mode, const CString& instrument, const CString& channel,
                    const CString& location, const CString& parameter, const CString& sensor) const;
  const CString& ClavisText(Clavis::qOrder k) const;
  const CString& Mode() const { return ClavisText(Clavis::qMode); }
  const CString& Instrument() const { return ClavisText(Clavis::qInstrument); }
  const CString& Channel() const { return ClavisText(Clavis::qChannel); }
  const CString& Location() const { return ClavisText(Clavis::qLocation); }
  const CString& Parameter() const { return ClavisText(Clavis::qParameter); }
  const CString& Sensor() const { return ClavisText(Clavis::qSensor); }
  bool PasstZu(const CClavis& clavis) const { return m_clavis & clavis; }
  bool PasstExakt(const CClavis& clavis) const { return m_clavis == clavis; }

  CDatenReferenz* NeueReferenz();
  CDatenReferenz* NeueReferenzEindeutig(CMessungReferenz* measurement);
  // Ask ahead for what NeueReferenzEindeutig(measurement) reads, for a
  // filing walk over boxes all over the heap: the box, then (once it is
  // there) its directory slot and pool, then (once the pool is there) the
  // pool's next slot.
  void VorabrufZumAnlegen(const CMessungReferenz* measurement) const;
  // The box itself, before any of these: the lines up to its directory.
  void VorabrufZumAnlegenKopf() const;
  void VorabrufZumAnlegenPlatz() const;
  // Then, once the slot is there, the parked reference it holds (reused by
  // the next NeueReferenz), and once that is there its text's buffer and
  // its entry in the place register.
  void VorabrufZumAnlegenReferenz() const;
  void VorabrufZumAnlegenText() const;
  CDatenReferenz* DRefZurMessung(const CMessungReferenz* measurement) const;
  bool ReferenzEntfernen(CDatenReferenz* reference);
  bool ReferenzEntfernen(const CMessungReferenz* measurement);
  void VerzeichnisAktualisieren(CDatenReferenz* reference, const CMessungReferenz* measurement);
  void Neustart(CMessungReferenzSammlung* collection);

  CDatenReferenz* DReferenz(std::uint64_t i) const;
  CDatenReferenz* operator[](std::uint64_t i) const { return DReferenz(i); }
  std::uint64_t Anzahl() const;
  std::uint64_t Count() const { return Anzahl(); }
  bool IsEmpty() const { return Anzahl() == 0; }
  std::uint64_t Kapazitaet() const;
  std::uint32_t AnzahlSichtbare() const;
  int ErsterSichtbarerIndex() const;
  CDatenReferenz* NächsteSichtbareReferenz(int& i) const;
  CDatenReferenz* FindeFokusMessung() const;
  void MessungenExtraInfoSetzen(unsigned i);
  void MessungenExtraInfoLeeren(unsigned i);

  void Sortieren(int column, int direction);
  int Sortiervergleich(const CDatenReferenz* a, const CDatenReferenz* b, int column) const;
  int SortiertNach() const { return m_sortColumn; }
  bool SortierRichtung() const { return m_ascending; }

  bool IsValid() const { return m_boxKind >= 0; }
  std::int32_t BoxTyp() const { return m_boxKind; }
  std::int32_t DatenTyp() const { return m_dataType; }
  const CClavis& Clavis() const { return m_clavis; }
  const CString& IdentName() const { return m_identName; }
  std::int32_t InfoTyp() const { return m_infoType; }
  CMeasuringUnit& Einheit() { return m_unit; }
  const CMeasuringUnit& Einheit() const { return m_unit; }
  CMessungReferenzSammlung* DieMRefSammlung() const { return m_collection; }

private:
  friend class CDatenReferenzBoxContainer;
  void ReferenzParken(CDatenReferenz* reference);
  // The place of a reference in use, or SIZE_MAX when it is parked or not
  // one of this box's.
  std::size_t PlatzVon(const CDatenReferenz* reference) const;
  void RegisterAnlegen();

  std::unique_ptr<CObjektPool<CDatenReferenz>> m_references;
  // The container's store the box's references are made in; none for a box
  // of its own, which makes each on the heap.
  CDatenReferenzLager* m_lager = nullptr;
  // Only for a box that made more than 64 references; a small box
  // finds places in its short array and numbers its references itself.
  std::unique_ptr<CPlatzRegister<CDatenReferenz>> m_places;
  std::uint32_t m_made = 0;
  CZeigerVerzeichnis<CMessungReferenz, CDatenReferenz> m_byMeasurement;
  std::int32_t m_boxKind = -1;
  std::int32_t m_dataType = -1;
  CClavis m_clavis;
  CString m_identName;
  std::int32_t m_infoType = -1;
  CMessungReferenzSammlung* m_collection = nullptr;
  CMeasuringUnit m_unit;
  int m_sortColumn = 0;
  bool m_ascending = true;
};

class VARNHOLT_API CDatenReferenzBoxContainer : public CObject {
public:
  using BoxListe = std::list<CDatenReferenzBox*>;

  CDatenReferenzBoxContainer();
  CDatenReferenzBoxContainer(const CDatenReferenzBoxContainer&) = delete;
  CDatenReferenzBoxContainer& operator=(const CDatenReferenzBoxContainer&) = delete;
  ~CDatenReferenzBoxContainer() override;

  void MrsAnbinden(CMessungReferenzSammlung* collection);
  CDatenReferenzBox* LiefereBox(std::int32_t boxKind, std::int32_t dataType, const CClavis& clavis,
                                const wchar_t* name = nullptr);
  CDatenReferenzBox* FindeBoxExakt(std::int32_t boxKind, std::int32_t dataType, const CClavis& clavis,
                                   const wchar_t* name = nullptr) const;
  CDatenReferenzBox* FindePassendeBox(std::int32_t boxKind, std::int32_t dataType, const CClavis& pattern,
                                      const wchar_t* name = nullptr) const;
  std::uint32_t PassendeBoxenZaehlen(std::int32_t boxKind, std::int32_t dataType, const CClavis& pattern) const;
  std::int64_t SammleBoxen(BoxListe& list, std::int32_t boxKind, std::int32_t dataType, const CClavis& pattern,
                           bool append) const;
  bool MessungEntfernen(const CMessungReferenz* measurement);
  // The same for many measurements, box by box: each box's table is read
  // once while it is at hand, not once per measurement.
  bool MessungenEntfernen(std::span<CMessungReferenz* const> measurements);
  // Asks for what MessungEntfernen(measurement) reads and changes in each
  // box: its slot, and once that is there the reference's place.
  void VorabrufZumEntfernen(const CMessungReferenz* measurement) const;
  // Only the measurement's slot in each box, read nowhere: for a removal
  // that comes a few after this one.
  void VorabrufZumEntfernenVoraus(const CMessungReferenz* measurement) const;
  int Aufraeumen();
  void Neustart();

  CDatenReferenzBox* Box(std::uint64_t i) const;
  std::uint64_t Anzahl() const;
  std::uint64_t Kapazitaet() const;
  CDatenReferenzBox* FokusBox() const { return m_focusBox; }
  void SetzeFokusBox(CDatenReferenzBox* box) { m_focusBox = box; }
  void SetzeFokusMetainfo() { m_focusBox = &m_metaInfoBox; }
  CDatenReferenzBox& MetainfoBox() { return m_metaInfoBox; }
  CDatenReferenzBox& DummyBox() { return m_dummyBox; }
  const std::map<std::int32_t, BoxListe*>& BoxListenIndex() const { return m_byInstrument; }
  const std::map<std::int64_t, BoxListe*>& BoxListenIndexL() const { return m_byPair; }

  // The pair index's key: the instrument in the upper 32 bits, the
  // parameter's 32 bits (taken as unsigned) in the lower.
  static std::int64_t PaarSchluessel(std::int32_t instrument, std::int32_t parameter);

private:
  void BoxZurücklegen(CDatenReferenzBox* box);
  CDatenReferenzBox* BoxAnlegen(std::int32_t boxKind, std::int32_t dataType, const wchar_t* name);
  BoxListe* DRefBoxListeFuer(std::int32_t instrument);
  BoxListe* DRefBoxListeFuer(std::int32_t instrument, std::int32_t parameter);
  BoxListe* ListeAusPool();
  const BoxListe* IndexListe(const CClavis& pattern) const;

  // The key of the exact lookup: many boxes share one (instrument,
  // parameter) pair (one per channel), so its list is no place to search.
  struct SExaktSchluessel {
    std::int32_t boxKind, dataType, fields[Clavis::KeySize];
    bool operator==(const SExaktSchluessel&) const = default;
  };
  struct SExaktHash {
    std::size_t operator()(const SExaktSchluessel& key) const;
  };
  static SExaktSchluessel ExaktSchluessel(std::int32_t boxKind, std::int32_t dataType, const CClavis& clavis);
  // The slot of the key in m_exakt, SIZE_MAX for a key not met before; the
  // boxes of the key, a new empty list for a key not met before.
  std::size_t ExaktPlatz(const SExaktSchluessel& key) const;
  std::size_t ExaktHeim(const SExaktSchluessel& key) const;
  std::vector<CDatenReferenzBox*>& ExaktListeAnlegen(const SExaktSchluessel& key);

  CMessungReferenzSammlung* m_collection = nullptr;
  // Before the box pool: the boxes' references live in it until every box
  // has gone.
  std::unique_ptr<CDatenReferenzLager> m_lager;
  std::unique_ptr<CObjektPool<CDatenReferenzBox>> m_boxPool;
  std::map<std::int32_t, BoxListe*> m_byInstrument;
  std::map<std::int64_t, BoxListe*> m_byPair;
  // The boxes per exact key in the order of their pair list (boxes that
  // differ only in the ident name share an entry), open-addressed: every
  // value and curve filed looks its box up here.
  struct SExaktEintrag {
    SExaktSchluessel key{};
    bool used = false;
    std::vector<CDatenReferenzBox*> boxes;
  };
  std::vector<SExaktEintrag> m_exakt;
  std::size_t m_exaktCount = 0;
  std::unique_ptr<CObjektPool<BoxListe>> m_listPool;
  CDatenReferenzBox* m_focusBox = nullptr;
  CDatenReferenzBox m_metaInfoBox;
  CDatenReferenzBox m_dummyBox;
};
