// The defect reports of the measurements of a reference collection: one list
// of report entries per measurement and one shared table of report texts.
// Entries and lists are recycled through the container's pools, so pointers
// stay valid objects until the container is destroyed.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <memory>

#include "dovrane/IdNameDoubleMap.h"
#include "undrava/Clavis.h"

class CMessungReferenz;
class CArchivFehlerberichtsContainer;
template <class T>
class CObjektPool;

class VARNHOLT_API CArchivFehlerberichtsEintrag : public CObject {
public:
  CArchivFehlerberichtsEintrag() = default;
  CArchivFehlerberichtsEintrag(const CArchivFehlerberichtsEintrag& other);
  CArchivFehlerberichtsEintrag& operator=(const CArchivFehlerberichtsEintrag& other);
  ~CArchivFehlerberichtsEintrag() override;

  void WerteSetzen(std::int32_t code, std::int32_t externalCode, float value, float limit, float position,
                   float mean);
  void Neustart();

  std::int32_t code = 0;
  std::int32_t externalCode = 0;
  CClavis clavis;
  float value = 0;
  float limit = 0;
  float position = 0;
  float mean = 0;
  std::int32_t textId = -1;
  std::int32_t unitId = 0;
  std::int32_t index = -1;
};

class VARNHOLT_API CArchivFehlerberichtsListe
    : public CTypedPtrList<CObList, CArchivFehlerberichtsEintrag*> {
public:
  CArchivFehlerberichtsListe();
  // Copies the measurement and the container binding, not the entries.
  CArchivFehlerberichtsListe(const CArchivFehlerberichtsListe& other);
  ~CArchivFehlerberichtsListe() override;

  void Neustart(const CMessungReferenz* measurement, CArchivFehlerberichtsContainer* container);
  CArchivFehlerberichtsEintrag* NeuerEintrag();
  CArchivFehlerberichtsEintrag* FindeEintragZumIndex(std::int32_t index) const;
  const CMessungReferenz* DieMessung() const { return m_measurement; }
  CArchivFehlerberichtsContainer* DerContainer() const { return m_container; }

  std::int32_t FehlertextEintragen(const CString& text, std::int32_t id = -1);
  bool FehlertextIdBekannt(std::int32_t id) const;
  const CString& FehlertextZu(std::int32_t id) const;

private:
  const CMessungReferenz* m_measurement = nullptr;
  CArchivFehlerberichtsContainer* m_container = nullptr;
};

class VARNHOLT_API CArchivFehlerberichtsContainer {
public:
  CArchivFehlerberichtsContainer();
  // Entries copied one by one, lists without their entries, the text table.
  CArchivFehlerberichtsContainer(const CArchivFehlerberichtsContainer& other);
  CArchivFehlerberichtsContainer& operator=(const CArchivFehlerberichtsContainer& other);
  ~CArchivFehlerberichtsContainer();

  CArchivFehlerberichtsListe* LiefereFehlerlisteZu(const CMessungReferenz* measurement);
  CArchivFehlerberichtsListe* FindeFehlerlisteZu(const CMessungReferenz* measurement) const;
  void MessungEntfernen(const CMessungReferenz* measurement);
  void Neustart();

  std::int32_t FehlertextEintragen(const CString& text, std::int32_t id = -1);
  bool FehlertextIdBekannt(std::int32_t id) const { return m_texts.knows_id(id); }
  const CString& FehlertextZu(std::int32_t id) const { return m_texts.get_name(id); }

  // Pool figures: capacity and objects in use.
  std::size_t ListenKapazitaet() const;
  std::size_t ListenAnzahl() const;
  std::size_t EintragsKapazitaet() const;
  std::size_t EintragsAnzahl() const;

private:
  friend class CArchivFehlerberichtsListe;
  CArchivFehlerberichtsEintrag* EintragNehmen();
  void EintragZurueckgeben(CArchivFehlerberichtsEintrag* entry);
  void KopieVon(const CArchivFehlerberichtsContainer& other);

  std::unique_ptr<CObjektPool<CArchivFehlerberichtsEintrag>> m_entries;
  std::unique_ptr<CObjektPool<CArchivFehlerberichtsListe>> m_lists;
  CIdNameDoubleMap m_texts;
};
