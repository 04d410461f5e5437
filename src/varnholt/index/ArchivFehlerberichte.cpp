#include "varnholt/index/ArchivFehlerberichte.h"

#include "varnholt/index/ObjektPool.h"

namespace {
constexpr std::size_t kFehlerPoolStart = 16;
constexpr INT_PTR kFehlerListenBlock = 10;
}  // namespace

// ------------------------------------------------------------ CArchivFehlerberichtsEintrag

CArchivFehlerberichtsEintrag::CArchivFehlerberichtsEintrag(const CArchivFehlerberichtsEintrag& other)
    : CObject() {
  *this = other;
}

CArchivFehlerberichtsEintrag& CArchivFehlerberichtsEintrag::operator=(const CArchivFehlerberichtsEintrag& other) {
  code = other.code;
  externalCode = other.externalCode;
  clavis = other.clavis;
  value = other.value;
  limit = other.limit;
  position = other.position;
  mean = other.mean;
  textId = other.textId;
  unitId = other.unitId;
  index = other.index;
  return *this;
}

CArchivFehlerberichtsEintrag::~CArchivFehlerberichtsEintrag() = default;

void CArchivFehlerberichtsEintrag::WerteSetzen(std::int32_t newCode, std::int32_t newExternalCode, float newValue,
                                               float newLimit, float newPosition, float newMean) {
  code = newCode;
  externalCode = newExternalCode;
  value = newValue;
  limit = newLimit;
  position = newPosition;
  mean = newMean;
}

void CArchivFehlerberichtsEintrag::Neustart() { *this = CArchivFehlerberichtsEintrag(); }

// ------------------------------------------------------------ CArchivFehlerberichtsListe

CArchivFehlerberichtsListe::CArchivFehlerberichtsListe() : CTypedPtrList(kFehlerListenBlock) {}

CArchivFehlerberichtsListe::CArchivFehlerberichtsListe(const CArchivFehlerberichtsListe& other)
    : CTypedPtrList(kFehlerListenBlock), m_measurement(other.m_measurement), m_container(other.m_container) {}

CArchivFehlerberichtsListe::~CArchivFehlerberichtsListe() = default;

void CArchivFehlerberichtsListe::Neustart(const CMessungReferenz* measurement,
                                          CArchivFehlerberichtsContainer* container) {
  m_measurement = measurement;
  m_container = container;
  RemoveAll();
}

CArchivFehlerberichtsEintrag* CArchivFehlerberichtsListe::NeuerEintrag() {
  if (!m_container)
    return nullptr;  // an unbound list has no pool to take entries from
  CArchivFehlerberichtsEintrag* entry = m_container->EintragNehmen();
  entry->index = static_cast<std::int32_t>(GetCount());
  AddTail(entry);
  return entry;
}

CArchivFehlerberichtsEintrag* CArchivFehlerberichtsListe::FindeEintragZumIndex(std::int32_t wanted) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CArchivFehlerberichtsEintrag* entry = GetNext(pos);
    if (entry->index == wanted)
      return entry;
  }
  return nullptr;
}

std::int32_t CArchivFehlerberichtsListe::FehlertextEintragen(const CString& text, std::int32_t id) {
  return m_container ? m_container->FehlertextEintragen(text, id) : -1;
}

bool CArchivFehlerberichtsListe::FehlertextIdBekannt(std::int32_t id) const {
  return m_container && m_container->FehlertextIdBekannt(id);
}

const CString& CArchivFehlerberichtsListe::FehlertextZu(std::int32_t id) const {
  return m_container ? m_container->FehlertextZu(id) : CIdNameDoubleMap::m_emptyString;
}

// ------------------------------------------------------------ CArchivFehlerberichtsContainer

CArchivFehlerberichtsContainer::CArchivFehlerberichtsContainer()
    : m_entries(std::make_unique<CObjektPool<CArchivFehlerberichtsEintrag>>(kFehlerPoolStart)),
      m_lists(std::make_unique<CObjektPool<CArchivFehlerberichtsListe>>(kFehlerPoolStart)) {}

CArchivFehlerberichtsContainer::CArchivFehlerberichtsContainer(const CArchivFehlerberichtsContainer& other)
    : CArchivFehlerberichtsContainer() {
  KopieVon(other);
}

CArchivFehlerberichtsContainer& CArchivFehlerberichtsContainer::operator=(
    const CArchivFehlerberichtsContainer& other) {
  if (this != &other) {
    Neustart();
    KopieVon(other);
  }
  return *this;
}

CArchivFehlerberichtsContainer::~CArchivFehlerberichtsContainer() = default;

void CArchivFehlerberichtsContainer::KopieVon(const CArchivFehlerberichtsContainer& other) {
  for (std::size_t i = 0; i < other.m_entries->Count(); ++i)
    *EintragNehmen() = *other.m_entries->At(i);
  for (std::size_t i = 0; i < other.m_lists->Count(); ++i) {
    const CArchivFehlerberichtsListe* source = other.m_lists->At(i);
    CArchivFehlerberichtsListe* list = m_lists->Take([] { return new CArchivFehlerberichtsListe; });
    // Bound like the source, to this container, without entries.
    list->Neustart(source->DieMessung(), this);
  }
  m_texts = other.m_texts;
}

CArchivFehlerberichtsEintrag* CArchivFehlerberichtsContainer::EintragNehmen() {
  CArchivFehlerberichtsEintrag* entry = m_entries->Take([] { return new CArchivFehlerberichtsEintrag; });
  entry->Neustart();
  return entry;
}

void CArchivFehlerberichtsContainer::EintragZurueckgeben(CArchivFehlerberichtsEintrag* entry) {
  m_entries->Park(entry);
}

CArchivFehlerberichtsListe* CArchivFehlerberichtsContainer::FindeFehlerlisteZu(
    const CMessungReferenz* measurement) const {
  for (std::size_t i = 0; i < m_lists->Count(); ++i)
    if (m_lists->At(i)->DieMessung() == measurement)
      return m_lists->At(i);
  return nullptr;
}

CArchivFehlerberichtsListe* CArchivFehlerberichtsContainer::LiefereFehlerlisteZu(
    const CMessungReferenz* measurement) {
  if (CArchivFehlerberichtsListe* list = FindeFehlerlisteZu(measurement))
    return list;
  CArchivFehlerberichtsListe* list = m_lists->Take([] { return new CArchivFehlerberichtsListe; });
  list->Neustart(measurement, this);
  return list;
}

void CArchivFehlerberichtsContainer::MessungEntfernen(const CMessungReferenz* measurement) {
  CArchivFehlerberichtsListe* list = FindeFehlerlisteZu(measurement);
  if (!list)
    return;
  for (POSITION pos = list->GetHeadPosition(); pos;)
    EintragZurueckgeben(list->GetNext(pos));
  list->Neustart(nullptr, this);
  m_lists->Park(list);
}

void CArchivFehlerberichtsContainer::Neustart() {
  m_entries->ParkAll();
  for (std::size_t i = 0; i < m_lists->Count(); ++i)
    m_lists->At(i)->Neustart(nullptr, this);
  m_lists->ParkAll();
  m_texts.reset();
}

std::int32_t CArchivFehlerberichtsContainer::FehlertextEintragen(const CString& text, std::int32_t id) {
  const std::int32_t known = m_texts.get_id(text);
  if (known >= 0)
    return known;
  if (id >= 0 && !m_texts.knows_id(id)) {
    m_texts.insert(id, text);
    return id;
  }
  return m_texts.insert(text);
}

std::size_t CArchivFehlerberichtsContainer::ListenKapazitaet() const { return m_lists->Capacity(); }
std::size_t CArchivFehlerberichtsContainer::ListenAnzahl() const { return m_lists->Count(); }
std::size_t CArchivFehlerberichtsContainer::EintragsKapazitaet() const { return m_entries->Capacity(); }
std::size_t CArchivFehlerberichtsContainer::EintragsAnzahl() const { return m_entries->Count(); }
