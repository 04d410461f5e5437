#include "orvanel/data/DatenBox.h"

#include <elsket/UnicodeFile.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <memory>
#include <mutex>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBoxExport.h"
#include "orvanel/data/Vorholen.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CDatenBox, CObject)
IMPLEMENT_DYNAMIC(CDatenBoxWurzel, CDatenBox)

namespace {

// The type labels; any other type is "Typ %d".
struct DatenBoxTypEintrag {
  int typ;
  const wchar_t* label;
  int referenzArt;
  int unterart;
};
constexpr DatenBoxTypEintrag kDatenBoxTypen[] = {
    {1, L"Root (%d)", 0, 0},  {2, L"Container (%d)", 0, 0}, {3, L"Info (%d)", 1, 1},       {4, L"Clavis (%d)", 3, 0},
    {5, L"Ezakewe (%d)", 2, 3}, {6, L"Report (%d)", 1, 2},    {7, L"Extraktion (%d)", 0, 0},
};

// Subtypes 1 to 55, each followed by " (%d)"; any other is "Subtyp %d".
constexpr const wchar_t* kDatenBoxSubtypen[] = {
    L"Zeit",          L"Sernr",          L"Typ",           L"Bewertg",         L"Linie",
    L"Zusatzinfo",    L"Spektrum",       L"Track",         L"Spektrogramm",    L"Schaltkraft",
    L"Zwischenknoten", L"Kurzb.",        L"Langb.",        L"Listenb.",        L"Filename",
    L"Allgemein",     L"Zusatzinfo",     L"Berichte",      L"Einzahlkw",       L"Spektren",
    L"Tracks",        L"Spektrogramme",  L"Schaltkraft",   L"Extraktion",      L"Wert",
    L"Grenze",        L"Position",       L"Einheit",       L"Spezifik.",       L"Mess-Art",
    L"Summenb.",      L"Rotor",          L"Ratio",         L"inv. Ration",     L"Ordnungsgeber",
    L"Ordnungsg.Id",  L"Ordnungsdef.",   L"Ordnungs-Werte", L"Ordnungs-Werte-IK", L"Daten-Name",
    L"Trigger Start", L"Trigger Ende",   L"Fx-Abtastrate", L"Basistyp",        L"Lernmittel",
    L"Test-Props.",   L"Projekt",        L"Ordnungsgeber absolut", L"Ref.Rotor", L"Trigger Step",
    L"Trigger Name",  L"Location-Id",    L"Wave-Name",     L"Bewertung",       L"Mode-Ergebnisse",
};
static_assert(std::size(kDatenBoxSubtypen) == 55);

bool DatenBoxTextPasst(const wchar_t* query, const CString& text, bool emptyIsAny) {
  if (!query)
    return true;
  if (!*query)
    return emptyIsAny || text.IsEmpty();
  return text == query;
}

int TypBeschreibungBilden(int type, int subtype, CString& label, int& referenceKind, int& subKind) {
  CString typeLabel;
  referenceKind = -1;
  subKind = 0;
  typeLabel.Format(L"Typ %d", type);
  for (const auto& entry : kDatenBoxTypen) {
    if (entry.typ == type) {
      typeLabel.Format(entry.label, type);
      referenceKind = entry.referenzArt;
      subKind = entry.unterart;
      break;
    }
  }
  switch (subtype) {
  case 7: subKind = 5; break;
  case 8: subKind = 4; break;
  case 9: subKind = 6; break;
  case 10: subKind = 4; break;
  default: break;
  }
  CString subLabel;
  if (subtype >= 1 && subtype <= 55)
    subLabel.Format(L"%s (%d)", kDatenBoxSubtypen[subtype - 1], subtype);
  else
    subLabel.Format(L"Subtyp %d", subtype);
  label.Format(L"%s %s", static_cast<const wchar_t*>(typeLabel), static_cast<const wchar_t*>(subLabel));
  return referenceKind;
}

}  // namespace

CDatenBox::CDatenBox() : CGraphModUser(CString(L"?")) {}

CDatenBox::~CDatenBox() {
  KinderIndexLoeschen();
  m_kinder.RemoveAll();
  m_graphMods.RemoveAll();
  m_quellIndizes.RemoveAll();
}

// Every box made describes its kind, and a tree has few kinds: the
// descriptions of the kinds in the tables are formatted once.
int CDatenBox::TypBeschreibung(int type, int subtype, CString& label, int& referenceKind, int& subKind) {
  struct SBeschreibung {
    CString label;
    int referenceKind = -1;
    int subKind = 0;
  };
  constexpr int kTypen = 8;
  constexpr int kSubtypen = static_cast<int>(std::size(kDatenBoxSubtypen)) + 1;
  if (type < 0 || type >= kTypen || subtype < 0 || subtype >= kSubtypen)
    return TypBeschreibungBilden(type, subtype, label, referenceKind, subKind);
  static std::mutex guard;
  static std::unique_ptr<SBeschreibung> known[kTypen][kSubtypen];
  const std::lock_guard<std::mutex> lock(guard);
  std::unique_ptr<SBeschreibung>& entry = known[type][subtype];
  if (!entry) {
    auto made = std::make_unique<SBeschreibung>();
    TypBeschreibungBilden(type, subtype, made->label, made->referenceKind, made->subKind);
    entry = std::move(made);
  }
  label = entry->label;
  referenceKind = entry->referenceKind;
  subKind = entry->subKind;
  return referenceKind;
}

int CDatenBox::ContainerSubtypFuer(int type, int subtype) {
  switch (subtype) {
  case 7: return 20;
  case 8: return 21;
  case 9: return 22;
  case 10: return 23;
  default: break;
  }
  switch (type) {
  case 3: return 17;
  case 5: return 19;
  case 6: return 18;
  default: return -1;
  }
}

bool CDatenBox::PasstZuDatenArt(int type, int subtype, int flags) {
  if (type == 5)
    return (flags & 1) != 0;
  if (type == 4) {
    switch (subtype) {
    case 8:
    case 10: return (flags & 2) != 0;
    case 7: return (flags & 4) != 0;
    case 9: return (flags & 8) != 0;
    default: return true;
    }
  }
  return true;
}

int CDatenBox::Init(int type, int subtype) {
  m_typ = type;
  m_subtyp = subtype;
  m_pEltern = nullptr;
  m_pWurzel = nullptr;
  m_datenAufbereitet = false;
  m_schluesselGebunden = false;
  m_ausgewertet = false;
  return TypBeschreibung(type, subtype, m_typText, m_referenzArt, m_referenzUnterart);
}

int CDatenBox::SchluesselText(CString& text, int /*mode*/, bool /*recursive*/) {
  text.Format(L"%d-%d", m_typ, m_subtyp);
  return text.GetLength();
}

bool CDatenBox::HatDaten(bool recursive) const {
  if (m_pDatenReferenzBox && !m_pDatenReferenzBox->IsEmpty())
    return true;
  return recursive && EinKindMit([](const CDatenBox& child) { return child.HatDaten(true); });
}

bool CDatenBox::HatAufbereiteteDaten(bool recursive) const {
  if (m_pDatenReferenzBox && !m_pDatenReferenzBox->IsEmpty() && m_datenAufbereitet)
    return true;
  return recursive && EinKindMit([](const CDatenBox& child) { return child.HatAufbereiteteDaten(true); });
}

int CDatenBox::DatenAufbereiten(CGtrExtraktor* /*reader*/, int /*flags*/) {
  // The references follow the measurement list's sort column; their own
  // direction stays.
  Sortieren();
  m_datenAufbereitet = true;
  m_ausgewertet = false;
  return 0;
}

void CDatenBox::Aktualisieren(int /*flags*/) {}

bool CDatenBox::FokusVerletztGrenze() { return false; }

bool CDatenBox::Auswerten(CAuswertungsParameter* /*parameters*/, int flags, const CPalvornMFC& pattern) {
  const bool match = m_schluessel.matchesPattern(pattern) && PasstZuDatenArt(m_typ, m_subtyp, flags);
  m_ausgewertet = m_ausgewertet && match;
  return match;
}

void CDatenBox::VorholenZumReferenzieren() const {
  Vorholen(this);
  Vorholen(&m_pDatenReferenzBox);
  Vorholen(&m_ausgewertet);
}

void CDatenBox::VorholenZumReferenzierenDanach() const {
  if (m_pDatenReferenzBox)
    m_pDatenReferenzBox->VorabrufZumAnlegenKopf();
}

CDatenReferenz* CDatenBox::NeueReferenz(CMessungReferenz* measurement, std::uint64_t filePosition) {
  if (!m_pDatenReferenzBox)
    return nullptr;
  CDatenReferenz* reference = m_pDatenReferenzBox->NeueReferenzEindeutig(measurement);
  if (reference && filePosition)
    reference->StartImFile(filePosition);
  m_datenAufbereitet = false;
  m_ausgewertet = false;
  return reference;
}

bool CDatenBox::Gelistet(const CDatenReferenz* reference, int flags) {
  const CMessungReferenz* measurement = reference ? reference->Messung() : nullptr;
  if (!measurement || measurement->IstVerborgen())
    return false;
  if ((flags & 1) && !measurement->IstMarkiert())
    return false;
  return !((flags & 2) && measurement->IstMarkiert());
}

void CDatenBox::MessungEntfernen(CMessungReferenz* measurement) {
  MessungenEntfernen(std::span<CMessungReferenz* const>(&measurement, 1));
}

void CDatenBox::MessungenEntfernen(std::span<CMessungReferenz* const> measurements) {
  for (CMessungReferenz* measurement : measurements)
    EigeneDatenEntfernen(measurement);
  if (!m_pDatenReferenzBox)
    return;
  for (CMessungReferenz* measurement : measurements)
    m_pDatenReferenzBox->ReferenzEntfernen(measurement);
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
    static_cast<CDatenBox*>(m_kinder.GetNext(pos))->MessungenEntfernen(measurements);
  m_ausgewertet = false;
  m_datenAufbereitet = false;
}

void CDatenBox::EigeneDatenEntfernen(CMessungReferenz* /*measurement*/) {}

void CDatenBox::Leeren() {
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
    static_cast<CDatenBox*>(m_kinder.GetNext(pos))->Leeren();
}

CDatenReferenz* CDatenBox::DRefZurMessung(const CMessungReferenz* measurement) const {
  return m_pDatenReferenzBox ? m_pDatenReferenzBox->DRefZurMessung(measurement) : nullptr;
}

bool CDatenBox::HatMessung(const CMessungReferenz* measurement, bool children) const {
  if (DRefZurMessung(measurement))
    return true;
  return children && EinKindMit([&](const CDatenBox& child) { return child.DRefZurMessung(measurement) != nullptr; });
}

void CDatenBox::Sortieren() {
  if (m_pDatenReferenzBox && m_pModul)
    m_pDatenReferenzBox->Sortieren(m_pModul->Sortierung(), -1);
}

void CDatenBox::BoxenSammeln(CObList& list, int type, int subtype, bool withData, const CPalvornMFC* pattern) {
  if (IstTyp(type, subtype) && (!withData || HatDaten(false)) && (!pattern || m_schluessel.matchesPattern(*pattern)))
    list.AddTail(this);
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
    static_cast<CDatenBox*>(m_kinder.GetNext(pos))->BoxenSammeln(list, type, subtype, withData, pattern);
}

void CDatenBox::BoxenMitDatenSammeln(CObList& list, bool withData, const CPalvornMFC* pattern) {
  if ((!withData || HatAufbereiteteDaten(false)) && (!pattern || m_schluessel.matchesPattern(*pattern)))
    list.AddTail(this);
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
    static_cast<CDatenBox*>(m_kinder.GetNext(pos))->BoxenMitDatenSammeln(list, withData, pattern);
}

void CDatenBox::KindEinfuegen(CDatenBox* child, CDatenBox* position) {
  POSITION at = position ? m_kinder.Find(position) : nullptr;
  at = at ? m_kinder.InsertBefore(at, child) : m_kinder.AddTail(child);
  KindIndexieren(child, at);
  child->m_pEltern = this;
  child->m_pWurzel = m_pWurzel;
  child->m_pGraphModWurzel = m_pGraphModWurzel;
  child->m_pModul = m_pModul;
  child->m_ebene = m_ebene + 1;
  CString path;
  child->SetUserName(PfadName(path));
}

// A box whose key is not complete finds its data-reference box by its name
// alone; with a complete key only text boxes (kind 1) add the name.
void CDatenBox::DatenReferenzBoxZuordnen(CMessungReferenzSammlung* collection, bool connect) {
  if (!collection)
    return;
  CDatenReferenzBoxContainer& boxes = collection->DRefBoxenContainer();
  if (!connect) {
    m_pDatenReferenzBox = &boxes.DummyBox();
    return;
  }
  CClavis ids;
  const wchar_t* name = m_name;
  if (m_schluessel.IsValid()) {
    collection->ClavisBilden(ids, m_schluessel.Mode(), m_schluessel.Instrument(), m_schluessel.Channel(),
                             m_schluessel.Location(), m_schluessel.Parameter(), m_schluessel.Sensor());
    if (m_referenzArt != 1)
      name = nullptr;
  }
  m_pDatenReferenzBox = boxes.LiefereBox(m_referenzArt, m_referenzUnterart, ids, name);
}

// Names from below the root down to this box. A box whose parent is the
// root is still named; the root and an explicit stop box are not.
const CString& CDatenBox::PfadName(CString& out, const CDatenBox* stop) const {
  return PfadBilden(out, stop, L" / ", false);
}

// Like the path name, but containers are left out as well.
const CString& CDatenBox::ExportPfadName(CString& out, const CDatenBox* stop, const wchar_t* separator) const {
  return PfadBilden(out, stop, separator ? separator : L"", true);
}

// The names from the top down, joined by the separator; empty names below
// the lowest named box add nothing. Every box made is named by its path,
// so the text is measured first and written once, from its end.
const CString& CDatenBox::PfadBilden(CString& out, const CDatenBox* stop, const wchar_t* separator,
                                     bool belowContainers) const {
  const auto inPath = [&](const CDatenBox* box) {
    return box && box != stop && box->m_typ != 1 && !(belowContainers && box->m_typ == 2);
  };
  const std::size_t separatorLength = std::wcslen(separator);
  std::size_t length = 0;
  int parts = 0;
  for (const CDatenBox* box = this; inPath(box); box = box->m_pEltern) {
    const std::size_t n = static_cast<std::size_t>(box->m_name.GetLength());
    if (parts == 0 && n == 0)
      continue;
    length += (parts ? separatorLength : 0) + n;
    ++parts;
  }
  wchar_t* text = out.GetBufferSetLength(static_cast<int>(length));
  std::size_t at = length;
  for (const CDatenBox* box = this; parts > 0; box = box->m_pEltern) {
    const std::size_t n = static_cast<std::size_t>(box->m_name.GetLength());
    if (at == length && n == 0)
      continue;
    at -= n;
    std::wmemcpy(text + at, box->m_name.GetString(), n);
    if (--parts > 0) {
      at -= separatorLength;
      std::wmemcpy(text + at, separator, separatorLength);
    }
  }
  out.ReleaseBuffer(static_cast<int>(length));
  return out;
}

int CDatenBox::AnzahlSichtbare(bool recursive) const {
  int count = m_pDatenReferenzBox ? static_cast<int>(m_pDatenReferenzBox->AnzahlSichtbare()) : 0;
  if (recursive)
    for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
      count += static_cast<const CDatenBox*>(m_kinder.GetNext(pos))->AnzahlSichtbare(true);
  return count;
}

bool CDatenBox::IstNachfahreVon(const CDatenBox* box) const {
  for (const CDatenBox* b = this; b; b = b->m_pEltern)
    if (b == box)
      return true;
  return false;
}

bool CDatenBox::IstTypInMenge(int type, std::span<const int> subtypes) const {
  return m_typ == type && std::find(subtypes.begin(), subtypes.end(), m_subtyp) != subtypes.end();
}

void CDatenBox::SchluesselAlsFernbedienClavis(FernbedienClavis& out) const {
  out.m_Mode = m_schluessel.Mode();
  out.m_Channel = m_schluessel.Channel();
  out.m_Location = m_schluessel.Location();
  out.m_Instrument = m_schluessel.Instrument();
  out.m_Parameter = m_schluessel.Parameter();
  out.m_Sensor = m_schluessel.Sensor();
}

void CDatenBox::TreeItemsZuruecksetzen() {
  m_treeItem = nullptr;
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
    static_cast<CDatenBox*>(m_kinder.GetNext(pos))->TreeItemsZuruecksetzen();
}

int CDatenBox::ContainerSubtyp() const {
  for (const CDatenBox* b = this; b && b->m_pEltern; b = b->m_pEltern) {
    if (b->m_typ == 1)
      return 0;
    if (b->m_typ == 2)
      return b->m_subtyp;
  }
  return 0;
}

template <class F>
CDatenBox* CDatenBox::TiefeZuerst(F&& matches) {
  if (matches(*this))
    return this;
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
    if (CDatenBox* found = static_cast<CDatenBox*>(m_kinder.GetNext(pos))->TiefeZuerst(matches))
      return found;
  return nullptr;
}

CDatenBox* CDatenBox::BoxZuTyp(int type, int subtype) {
  return TiefeZuerst([&](const CDatenBox& b) { return b.IstTyp(type, subtype); });
}

namespace {

// Type -1 and subtypes of 0 or less match any; each of the six query texts
// (mode, channel, location, instrument, parameter, sensor) and the name as
// DatenBoxTextPasst decides.
bool DatenBoxPasstZu(const CDatenBox& b, int type, int subtype, const wchar_t* name,
                     const wchar_t* const (&parts)[6], bool emptyIsAny) {
  if (type != -1 && b.Typ() != type)
    return false;
  if (subtype > 0 && b.Subtyp() != subtype)
    return false;
  const CPalvornMFC& k = b.Schluessel();
  const CString* own[6] = {&k.Mode(), &k.Channel(), &k.Location(), &k.Instrument(), &k.Parameter(), &k.Sensor()};
  for (int i = 0; i < 6; ++i)
    if (!DatenBoxTextPasst(parts[i], *own[i], emptyIsAny))
      return false;
  return DatenBoxTextPasst(name, b.NameText(), emptyIsAny);
}

}  // namespace

CDatenBox* CDatenBox::BoxFinden(const CPalvornMFC* key, const wchar_t* name, int type, int subtype) {
  if (!key)
    return this;
  const wchar_t* const parts[6] = {key->Mode(), key->Channel(), key->Location(),
                                   key->Instrument(), key->Parameter(), key->Sensor()};
  return TiefeZuerst([&](const CDatenBox& b) { return DatenBoxPasstZu(b, type, subtype, name, parts, true); });
}

CDatenBox* CDatenBox::BoxZuSchluessel(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                      const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor,
                                      int type, int subtype) {
  const wchar_t* const parts[6] = {mode, channel, location, instrument, parameter, sensor};
  return TiefeZuerst([&](const CDatenBox& b) { return DatenBoxPasstZu(b, type, subtype, nullptr, parts, false); });
}

CDatenBox* CDatenBox::BoxZuClavis(const CPalvornMFC& key, const wchar_t* name, int type, int subtype) {
  const wchar_t* const parts[6] = {key.Mode(), key.Channel(), key.Location(),
                                   key.Instrument(), key.Parameter(), key.Sensor()};
  return TiefeZuerst([&](const CDatenBox& b) { return DatenBoxPasstZu(b, type, subtype, name, parts, true); });
}

CDatenBox* CDatenBox::BoxZuNameUndSchluessel(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                             const wchar_t* instrument, const wchar_t* parameter,
                                             const wchar_t* sensor, const wchar_t* name, int type, int subtype) {
  const wchar_t* const parts[6] = {mode, channel, location, instrument, parameter, sensor};
  return TiefeZuerst([&](const CDatenBox& b) { return DatenBoxPasstZu(b, type, subtype, name, parts, false); });
}

CDatenBoxWurzel::CDatenBoxWurzel(CGtrArchivLumetra* module, CModule* graphModRoot) {
  Init(1, 0);
  m_pWurzel = this;
  m_pModul = module;
  m_pGraphModWurzel = graphModRoot;
}

CDatenBoxWurzel::~CDatenBoxWurzel() { AlleBoxenLoeschen(); }

void CDatenBoxWurzel::ModulSetzen(CGtrArchivLumetra* module, CModule* graphModRoot) {
  m_pWurzel = this;
  m_pModul = module;
  m_pGraphModWurzel = graphModRoot;
}

void CDatenBoxWurzel::BaumNeuAufbauen() const {
  if (!m_baumNeuAufbauen.IsNull())
    m_baumNeuAufbauen();
}

void CDatenBoxWurzel::BoxAnmelden(CDatenBox* box) {
  if (box && box != this)
    m_alleBoxen.AddTail(box);
}

// No module may keep a deleted box among its users.
void CDatenBoxWurzel::AlleBoxenLoeschen() {
  AlleGraphZuordnungenLoesen();
  m_kinder.RemoveAll();
  KinderIndexLoeschen();
  while (!m_alleBoxen.IsEmpty())
    delete static_cast<CDatenBox*>(m_alleBoxen.RemoveHead());
}
