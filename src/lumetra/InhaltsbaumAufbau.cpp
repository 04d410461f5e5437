// The content tree's construction: the node reservoir, the node tree built
// from the collection's data-reference boxes in one of four styles, unique
// names, pruning, and the transfer into the tree control.
#include "lumetra/InhaltsbaumPane.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "lumetra/FixedTextBuffer.h"
#include "lumetra/LumetraSupport.h"
#include "resource.h"

namespace InhaltsbaumAufbau {

using Text200 = CFixedTextBuffer<200>;
// Below this many children a plain walk finds a child faster than an index.
constexpr std::size_t kIndexAb = 12;

// What identifies a child apart from its name: type, id and the key elements, copied into plain
// ints so that the defaulted comparison covers them all.
struct Signatur {
  int type;
  int id;
  int key[Clavis::KeySize];
  bool operator==(const Signatur&) const = default;
};

struct SignaturHash {
  std::size_t operator()(const Signatur& s) const {
    // Each int goes through unsigned first, so a -1 enters as 0xFFFFFFFF and is not sign-extended
    // over the upper half of the hash.
    std::size_t h = static_cast<std::size_t>(static_cast<unsigned>(s.type)) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<unsigned>(s.id) + 0x9E3779B9u + (h << 6) + (h >> 2);
    for (int k : s.key)
      h ^= static_cast<unsigned>(k) + 0x9E3779B9u + (h << 6) + (h >> 2);
    return h;
  }
};

struct NamensSignatur {
  Signatur signatur;
  std::wstring name;
  bool operator==(const NamensSignatur&) const = default;
};

struct NamensSignaturHash {
  std::size_t operator()(const NamensSignatur& s) const {
    return SignaturHash()(s.signatur) ^ std::hash<std::wstring>()(s.name);
  }
};

Signatur SignaturVon(int type, int id, const CClavis& key) {
  Signatur s{type, id, {}};
  for (int k = 0; k < Clavis::KeySize; ++k)
    s.key[k] = key[static_cast<unsigned>(k)];
  return s;
}

// One bit for each key element that is set, -1 meaning open: a key with only elements 0 and 2 set
// gives 1 | 4 = 5. Suchen compares such masks to decide whether an index can answer.
unsigned ElementeVon(const CClavis& key) {
  unsigned bits = 0;
  for (int k = 0; k < Clavis::KeySize; ++k)
    if (key[static_cast<unsigned>(k)] != -1)
      bits |= 1u << k;
  return bits;
}

// A sort key of -1 counts the same as kAlphabetisch: the node is placed by its text.
bool Alphabetisch(int sortKey) { return sortKey == -1 || sortKey == CInhaltsbaumPane::kAlphabetisch; }

// The tree control's own comparison of sorted insertion.
int Vergleich(const CString& a, const CString& b) { return ::lstrcmpW(a, b); }

}  // namespace InhaltsbaumAufbau

// Two maps from a signature to a child, one without and one with the name, each filled at the
// first search that needs it. Once its flag is set, Anhaengen must enter every new child, or later
// searches would miss it.
struct CInhaltsbaumPane::CIbKnoten::Index {
  std::unordered_map<InhaltsbaumAufbau::Signatur, CIbKnoten*, InhaltsbaumAufbau::SignaturHash> ohneName;
  std::unordered_map<InhaltsbaumAufbau::NamensSignatur, CIbKnoten*, InhaltsbaumAufbau::NamensSignaturHash> mitName;
  bool ohneNameGebaut = false;
  bool mitNameGebaut = false;
};

// ---------------------------------------------------------------- nodes

CInhaltsbaumPane::CIbKnoten::CIbKnoten() = default;
// Index is complete only from this source file on, so the constructor and destructor, which may
// have to destroy one, are defined after it.
CInhaltsbaumPane::CIbKnoten::~CIbKnoten() = default;

// Prepares a node for reuse. m_platz is left alone, because Freigeben still needs it to find the
// slot. Clearing the children drops only the pointers, so the child nodes must have gone back to
// the reservoir before, as KnotenFreigeben does it.
void CInhaltsbaumPane::CIbKnoten::Zuruecksetzen() {
  type = -1;
  id = -1;
  key = CClavis();
  name.Empty();
  image = 0;
  sortKey = kAlphabetisch;
  item = nullptr;
  box = nullptr;
  children.clear();
  fullName.Empty();
  summary.Empty();
  details.Empty();
  m_index.reset();
  m_kinderElemente = 0;
}

CInhaltsbaumPane::CIbKnotenVorrat::CIbKnotenVorrat() : m_slots(16, nullptr) {}

// The reservoir owns all nodes, in use or idle, and deletes them here. Slots never filled are
// null, which delete accepts.
CInhaltsbaumPane::CIbKnotenVorrat::~CIbKnotenVorrat() {
  for (CIbKnoten* node : m_slots)
    delete node;
}

// Slots below m_inUse hold the nodes in use, those above it idle nodes or null. An idle node is
// handed out as it is, so it must have been through Zuruecksetzen before its release.
CInhaltsbaumPane::CIbKnoten* CInhaltsbaumPane::CIbKnotenVorrat::Liefern() {
  // Growth doubles the slots, 16 to 32 the first time. Only pointers move, so the addresses of
  // nodes already handed out stay valid.
  if (m_inUse == Kapazitaet())
    m_slots.resize(m_slots.size() * 2, nullptr);
  CIbKnoten*& slot = m_slots[static_cast<std::size_t>(m_inUse)];
  if (!slot) {
    slot = new CIbKnoten;
    ++m_erzeugt;
  }
  slot->m_platz = m_inUse;
  ++m_inUse;
  return slot;
}

// A node released out of order changes places with the top one, so the
// nodes in use stay below the count. Each node knows its slot, so no
// search is needed to find it.
bool CInhaltsbaumPane::CIbKnotenVorrat::Freigeben(CIbKnoten* node) {
  if (!node || m_inUse == 0)
    return false;
  --m_inUse;
  const auto top = static_cast<std::size_t>(m_inUse);
  if (m_slots[top] == node)
    return true;
  const int at = node->m_platz;
  // A node released before, or one of another reservoir, fails here: its stored slot lies outside
  // the used range or holds a different node. The count is put back and nothing has changed.
  if (at < 0 || at >= m_inUse || m_slots[static_cast<std::size_t>(at)] != node) {
    ++m_inUse;
    return false;
  }
  // With A, B, C in slots 0 to 2, releasing A leaves C, B, A and a count of 2: C now knows slot 0,
  // and A waits in slot 2 for the next Liefern.
  std::swap(m_slots[static_cast<std::size_t>(at)], m_slots[top]);
  m_slots[static_cast<std::size_t>(at)]->m_platz = at;
  node->m_platz = m_inUse;
  return true;
}

// ---------------------------------------------------------------- finding and adding

CInhaltsbaumPane::CIbKnoten* CInhaltsbaumPane::KnotenFinden(CIbKnoten* parent, int type, int id, const CClavis& key,
                                                            const wchar_t* name, bool recursive) const {
  if (!parent)
    return nullptr;
  for (CIbKnoten* child : parent->children) {
    // A wanted type, id or key element of -1 and a null name match anything. This holds for the
    // wanted side only: a child whose element is -1 does not match a wanted 3.
    bool match = (type == -1 || child->type == type) && (id == -1 || child->id == id) &&
                 (!name || child->name == name);
    for (int k = 0; match && k < Clavis::KeySize; ++k) {
      const int wanted = key[static_cast<unsigned>(k)];
      match = wanted == -1 || child->key[static_cast<unsigned>(k)] == wanted;
    }
    if (match)
      return child;
    // Depth first: the whole subtree of a child is searched before its next sibling is looked at.
    if (recursive)
      if (CIbKnoten* found = KnotenFinden(child, type, id, key, name, true))
        return found;
  }
  return nullptr;
}

// The first matching child, as KnotenFinden gives it. A parent with many
// children answers from its index when the wanted key leaves no element
// open that a child has: then a match means an equal signature.
CInhaltsbaumPane::CIbKnoten* CInhaltsbaumPane::Suchen(CIbKnoten* parent, int type, int id, const CClavis& key,
                                                      const CString* name) const {
  using namespace InhaltsbaumAufbau;
  // A hash lookup finds equal values only, so wildcards need the walk. If the wanted key sets
  // elements 0 and 1 while the children's mask is binary 111, element 2 is left over and the walk
  // is taken. An element open on both sides is -1 in both signatures and does no harm.
  const bool indexierbar = parent->children.size() >= kIndexAb && type != -1 && id != -1 &&
                           (~ElementeVon(key) & parent->m_kinderElemente & ((1u << Clavis::KeySize) - 1)) == 0;
  if (!indexierbar)
    return KnotenFinden(parent, type, id, key, name ? name->GetString() : nullptr, false);
  if (!parent->m_index)
    parent->m_index = std::make_unique<CIbKnoten::Index>();
  CIbKnoten::Index& index = *parent->m_index;
  if (name) {
    if (!index.mitNameGebaut) {
      for (CIbKnoten* child : parent->children)
        index.mitName.emplace(
            NamensSignatur{SignaturVon(child->type, child->id, child->key), std::wstring(child->name.GetString())},
            child);
      index.mitNameGebaut = true;
    }
    const auto found = index.mitName.find(NamensSignatur{SignaturVon(type, id, key), std::wstring(name->GetString())});
    return found == index.mitName.end() ? nullptr : found->second;
  }
  if (!index.ohneNameGebaut) {
    for (CIbKnoten* child : parent->children)
      index.ohneName.emplace(SignaturVon(child->type, child->id, child->key), child);
    index.ohneNameGebaut = true;
  }
  const auto found = index.ohneName.find(SignaturVon(type, id, key));
  return found == index.ohneName.end() ? nullptr : found->second;
}

// Appends without looking for an equal child; the callers search first. The parent's element mask
// and the maps already built are brought up to date here, so children must not be added in any
// other way while building.
CInhaltsbaumPane::CIbKnoten* CInhaltsbaumPane::Anhaengen(CIbKnoten* parent, const wchar_t* name, int image, int type,
                                                         int id, const CClavis& key, int sortKey, bool) {
  using namespace InhaltsbaumAufbau;
  CIbKnoten* node = m_vorrat.Liefern();
  node->type = type;
  node->id = id;
  node->key = key;
  // Assigned into the texts a reused node keeps: no new memory.
  node->name = name;
  node->image = image;
  node->sortKey = sortKey;
  // Made of the parent's and the node's own text, "A" and "B" giving "A / B". It is fixed here,
  // before NamenEindeutig runs, and so does not take up the sensor added there.
  if (type >= 2) {
    node->fullName = parent->name;
    node->fullName += L" / ";
    node->fullName += node->name;
  }
  parent->children.push_back(node);
  // The mask only gains bits while children are added; one child with an element set is enough to
  // rule out the index for keys that leave it open.
  parent->m_kinderElemente |= ElementeVon(key);
  if (parent->m_index) {
    const Signatur s = SignaturVon(type, id, key);
    if (parent->m_index->ohneNameGebaut)
      parent->m_index->ohneName.emplace(s, node);
    if (parent->m_index->mitNameGebaut)
      parent->m_index->mitName.emplace(NamensSignatur{s, std::wstring(name)}, node);
  }
  return node;
}

// Finds a child or makes it. A child that is found keeps its name, image and sort key; the ones
// passed are then ignored. Without matchName the name plays no part in the search.
CInhaltsbaumPane::CIbKnoten* CInhaltsbaumPane::KnotenLiefern(CIbKnoten* parent, const wchar_t* name, int image,
                                                             int type, int id, const CClavis& key, int sortKey,
                                                             bool matchName) {
  if (!parent)
    return nullptr;
  // Null must become an empty text here: Anhaengen builds a std::wstring from it, which does not
  // allow a null pointer.
  const wchar_t* text = name ? name : L"";
  if (matchName) {
    const CString wanted(text);
    if (CIbKnoten* found = Suchen(parent, type, id, key, &wanted))
      return found;
  } else if (CIbKnoten* found = Suchen(parent, type, id, key, nullptr)) {
    return found;
  }
  return Anhaengen(parent, text, image, type, id, key, sortKey, matchName);
}

void CInhaltsbaumPane::KnotenFreigeben(CIbKnoten* node) {
  if (!node)
    return;
  // The subtree goes back to the reservoir before the node's reset, which clears the list of
  // children. The node itself is only reset and not given back; that step is the caller's, and it
  // lets the root be emptied in the same way.
  for (CIbKnoten* child : node->children) {
    KnotenFreigeben(child);
    m_vorrat.Freigeben(child);
  }
  node->Zuruecksetzen();
}

// ---------------------------------------------------------------- building

void CInhaltsbaumPane::EigenschaftenAufbauen(CMessungReferenzSammlung& collection) {
  using LumetraSupport::Text;
  CIbKnoten* properties = KnotenLiefern(&m_wurzel, Text(IDS_MESSUNGS_EIGENSCHAFTEN), 11, 0, -2, CClavis(), -1, false);
  // n is both the instrument element of the key and the sort key. The sort key settles the place
  // in the control, so 3 stands before 4 there although it is made after it.
  for (int n : {0, 1, 2, 4, 3}) {
    CClavis key;
    key.Instrument(n);
    KnotenLiefern(properties, collection.InfoTitel(n), 2, 1, 1, key, n, false);
  }
  CClavis defects;
  defects.Instrument(6);
  KnotenLiefern(properties, Text(IDS_FEHLERBERICHTE), 4, 1, 2, defects, 500, false);
  CIbKnoten* additional = KnotenLiefern(properties, Text(IDS_ZUSATZINFORMATIONEN), 11, 0, -2, CClavis(), 100, false);
  for (int n : {6, 5, 7, 8, 11}) {
    CClavis key;
    key.Instrument(n);
    KnotenLiefern(additional, collection.InfoTitel(n), 2, 1, 1, key, n, false);
  }
  const CDatenReferenzBoxContainer& boxes = collection.DRefBoxenContainer();
  CClavis extra;
  extra.Instrument(15);
  for (std::uint64_t i = 0; i < boxes.Anzahl(); ++i) {
    const CDatenReferenzBox* box = boxes.Box(i);
    if (!box || box->InfoTyp() <= 0 || (m_leereBoxenVerbergen && box->IsEmpty()))
      continue;
    // These nodes share type, id and key, so only the name tells them apart, and boxes of equal
    // IdentName end in one node. The sort key 100 + i keeps the order of the boxes, behind the
    // fixed entries, whose keys end at 11.
    KnotenLiefern(additional, box->IdentName(), 3, 1, 1, extra, 100 + static_cast<int>(i), true);
  }
}

namespace InhaltsbaumAufbau {

// Writes the node texts from the parts of a box. Text200 holds 199 characters, and longer texts
// are cut there.
struct Texte {
  bool hideMax;
  void Ort(Text200& text, const CDatenReferenzBox& box) const {
    text.Append(box.Location());
    text.AppendSeparated(L" ", box.Channel());
  }
  void Instrument(Text200& text, const CDatenReferenzBox& box) const {
    text.Append(box.Instrument());
    const CString& parameter = box.Parameter();
    // Only the text loses "Max"; the node's key still carries the parameter, so nodes that differ
    // in it stay separate even if they now read the same.
    if (!(hideMax && parameter == L"Max"))
      text.AppendSeparated(L" ", parameter);
  }
  void MitSensor(Text200& text, const CDatenReferenzBox& box) const {
    text.Append(L" \x2022 ");
    text.Append(box.Sensor());
  }
};

// id × 1024 bitwise-or a second id, wrapping as the stored 32 bits do
// rather than overflowing for large ids.
int Kombiniert(int high, int low) {
  // Orders by the first id, then by the second, as long as the second is from 0 to 1023: 3 and 5
  // give 3072 | 5 = 3077. A second id of -1 sets all bits, and the result -1 makes the node
  // alphabetical.
  return static_cast<int>(static_cast<std::uint32_t>(high) * 1024u | static_cast<std::uint32_t>(low));
}

int OrtSortKey(const CClavis& key) { return Kombiniert(key.Location(), key.Channel()); }

}  // namespace InhaltsbaumAufbau

// Leads each box of BoxTyp 2 or higher along a path from the root, one call of stufe per level.
// The key collects the box's elements on the way, so a node's key includes those of the levels
// above it. m_stil settles the order of the levels, and the last node of the path gets the box.
void CInhaltsbaumPane::DatenAufbauen(CMessungReferenzSammlung& collection) {
  using namespace InhaltsbaumAufbau;
  using LumetraSupport::Text;
  const CString kategorien[] = {Text(IDS_EINZELWERTE), Text(IDS_SPURKURVEN), Text(IDS_SPEKTREN),
                                Text(IDS_SPEKTROGRAMME), Text(IDS_ANDERE)};
  const Texte texte{m_parameterMaxVerbergen};
  const CDatenReferenzBoxContainer& boxes = collection.DRefBoxenContainer();

  // The last node found or made at each level: the boxes of one branch
  // follow each other. Children are only appended while building, so the
  // first match of a search stays the first match.
  struct Merker {
    // Null marks an entry not used yet; stufe never gets a null parent, so such an entry cannot
    // match.
    CIbKnoten* parent = nullptr;
    int type = 0, id = 0;
    CClavis key;
    CIbKnoten* node = nullptr;
  };
  // Each level within a style has its own number, and 7 belongs to the kind level alone, which
  // some boxes skip. Two levels sharing a number would keep pushing each other out.
  Merker merker[8];
  CIbKnoten* kategorieKnoten[5] = {};

  // One level of the box's path: the text is made only for a new node.
  auto stufe = [this, &merker](int level, CIbKnoten* parent, auto makeName, int image, int type, int id,
                               const CClavis& key, int sortKey) -> CIbKnoten* {
    Merker& m = merker[level];
    // The parent takes part in the test, so a change on an upper level also makes the remembered
    // nodes below it miss.
    if (m.parent == parent && m.type == type && m.id == id && m.key == key)
      return m.node;
    // The search leaves the name out: boxes with the same key elements share a node, and the text
    // of the first one stays.
    CIbKnoten* node = Suchen(parent, type, id, key, nullptr);
    if (!node) {
      Text200 text;
      makeName(text);
      node = Anhaengen(parent, text.Text(), image, type, id, key, sortKey, false);
    }
    m.parent = parent;
    m.type = type;
    m.id = id;
    m.key = key;
    m.node = node;
    return node;
  };

  for (std::uint64_t i = 0; i < boxes.Anzahl(); ++i) {
    CDatenReferenzBox* boxPtr = boxes.Box(i);
    if (!boxPtr || boxPtr->BoxTyp() < 2 || (m_leereBoxenVerbergen && boxPtr->IsEmpty()))
      continue;
    const CDatenReferenzBox& box = *boxPtr;
    const int dataKind = box.DatenTyp();
    const int boxKind = box.BoxTyp();
    const CClavis& boxKey = box.Clavis();
    CClavis key;
    const int leafImage = dataKind == 3 ? 14 : 13;
    CIbKnoten* node = &m_wurzel;

    auto mode = [&](Text200& t) { t.Append(box.Mode()); };
    auto ort = [&](Text200& t) { texte.Ort(t, box); };
    auto instrument = [&](Text200& t) { texte.Instrument(t, box); };
    auto instrumentMitSensor = [&](Text200& t) {
      texte.Instrument(t, box);
      texte.MitSensor(t, box);
    };
    auto sensor = [&](Text200& t) { t.Append(box.Sensor()); };
    // The kind level of styles 2 and 3.
    auto art = [&](CIbKnoten* parent) {
      // Only data kinds 3 and 4 get a folder; other kinds hang directly under the parent, beside
      // these folders. The key is not extended here, so the ids -5 and -7 are what separates the
      // two.
      if (dataKind == 3)
        return stufe(7, parent, [&](Text200& t) { t.Append(kategorien[0]); }, 5, 0, -5, key, 1001);
      if (dataKind == 4)
        return stufe(7, parent, [&](Text200& t) { t.Append(kategorien[1]); }, 6, 0, -7, key, 2001);
      return parent;
    };

    switch (m_stil) {
      case 0: {
        const int branch = dataKind == 3 ? -5 : -6;
        int category = 4;
        int categoryId = -6;
        int image = 12;
        // Kinds outside 3 to 6 keep the values set above and fall into category 4.
        switch (dataKind) {
          case 3: category = 0, categoryId = -5, image = 14; break;
          case 4: category = 1, categoryId = -7, image = 13; break;
          case 5: category = 2, image = 13; break;
          case 6: category = 3, image = 15; break;
          default: break;
        }
        // Kinds 5, 6 and the remaining ones share type, id and key, so here the search has to
        // include the name. The array then saves the search for later boxes. The sort keys run
        // from 1 to 5.
        if (!kategorieKnoten[category])
          kategorieKnoten[category] = KnotenLiefern(node, kategorien[category], 1, 0, categoryId, key, category + 1, true);
        node = kategorieKnoten[category];
        key.Mode(boxKey.Mode());
        node = stufe(1, node, mode, 6, 0, branch, key, key.Mode());
        key.Location(boxKey.Location()).Channel(boxKey.Channel());
        node = stufe(2, node, ort, 5, 0, branch, key, OrtSortKey(key));
        key.Instrument(boxKey.Instrument()).Parameter(boxKey.Parameter());
        // Without sensor nodes the instrument level becomes the leaf. Its key must then include
        // the sensor, or boxes differing only in the sensor would meet in one node.
        if (m_keineSensorKnoten) {
          key.Sensor(boxKey.Sensor());
          // A leaf carries the box's own type and data kind instead of type 0 and a negative id.
          // As the type is at least 2, Anhaengen also gives it a full name.
          node = stufe(3, node, instrumentMitSensor, image, boxKind, dataKind, key, kAlphabetisch);
        } else {
          node = stufe(4, node, instrument, 8, 0, branch, key, kAlphabetisch);
          key.Sensor(boxKey.Sensor());
          node = stufe(5, node, sensor, image, boxKind, dataKind, key, key.Sensor());
        }
        break;
      }
      case 1: {
        // Here each element has a level of its own, and m_keineSensorKnoten and the hiding of
        // "Max" have no effect.
        key.Instrument(boxKey.Instrument());
        node = stufe(1, node, [&](Text200& t) { t.Append(box.Instrument()); }, 1, 0, -6, key, key.Instrument());
        key.Mode(boxKey.Mode());
        node = stufe(2, node, mode, 6, 0, -6, key, key.Mode());
        key.Location(boxKey.Location());
        node = stufe(3, node, [&](Text200& t) { t.Append(box.Location()); }, 5, 0, -6, key, key.Location());
        key.Channel(boxKey.Channel());
        node = stufe(4, node, [&](Text200& t) { t.Append(box.Channel()); }, 8, 0, -6, key, key.Channel());
        key.Sensor(boxKey.Sensor());
        node = stufe(5, node, sensor, 10, 0, -6, key, key.Sensor());
        key.Parameter(boxKey.Parameter());
        node = stufe(6, node, [&](Text200& t) { t.Append(box.Parameter()); }, leafImage, boxKind, dataKind, key,
                     kAlphabetisch);
        break;
      }
      case 2: {
        key.Location(boxKey.Location()).Channel(boxKey.Channel());
        node = stufe(1, node, ort, 1, 0, -6, key, OrtSortKey(key));
        node = art(node);
        key.Instrument(boxKey.Instrument()).Parameter(boxKey.Parameter());
        if (m_keineSensorKnoten) {
          key.Sensor(boxKey.Sensor());
          node = stufe(2, node, instrumentMitSensor, 7, 0, -6, key, Kombiniert(key.Instrument(), key.Sensor()));
        } else {
          node = stufe(3, node, instrument, 7, 0, -6, key, key.Instrument());
          key.Sensor(boxKey.Sensor());
          node = stufe(4, node, sensor, 10, 0, -6, key, key.Sensor());
        }
        // The mode comes last in this style, so the leaves under one instrument or sensor are its
        // modes.
        key.Mode(boxKey.Mode());
        node = stufe(5, node, mode, leafImage, boxKind, dataKind, key, key.Mode());
        break;
      }
      // Takes every style value other than 0, 1 and 2. The mode stands at the top, and the leaf is
      // the location or, with sensor nodes, the sensor.
      default: {
        key.Mode(boxKey.Mode());
        node = stufe(1, node, mode, 1, 0, -6, key, key.Mode());
        node = art(node);
        key.Instrument(boxKey.Instrument()).Parameter(boxKey.Parameter());
        if (m_keineSensorKnoten) {
          key.Sensor(boxKey.Sensor());
          node = stufe(2, node, instrumentMitSensor, 7, 0, -6, key, Kombiniert(key.Instrument(), key.Sensor()));
          key.Location(boxKey.Location()).Channel(boxKey.Channel());
          node = stufe(3, node, ort, leafImage, boxKind, dataKind, key, OrtSortKey(key));
        } else {
          node = stufe(4, node, instrument, 7, 0, -6, key, key.Instrument());
          key.Location(boxKey.Location()).Channel(boxKey.Channel());
          node = stufe(5, node, ort, 10, 0, -6, key, OrtSortKey(key));
          key.Sensor(boxKey.Sensor());
          node = stufe(6, node, sensor, leafImage, boxKind, dataKind, key, key.Sensor());
        }
        break;
      }
    }
    // Boxes that agree in type, data kind and all key elements used reach the same leaf, which
    // then keeps the last of them.
    node->box = boxPtr;
  }
}

namespace InhaltsbaumAufbau {

// The 64-bit FNV-1a hash, taken over 16-bit units instead of bytes; the unsigned multiplication
// wraps by design.
std::uint64_t NamensHash(const CString& name) {
  std::uint64_t h = 14695981039346656037ull;
  const wchar_t* text = name.GetString();
  for (int i = 0, n = name.GetLength(); i < n; ++i)
    h = (h ^ static_cast<std::uint16_t>(text[i])) * 1099511628211ull;
  return h;
}

// Compares unit by unit, without the locale rules that lstrcmpW applies in Vergleich, so it agrees
// with NamensHash about what is equal.
bool Gleich(const CString& a, const CString& b) {
  const int n = a.GetLength();
  if (n != b.GetLength())
    return false;
  const wchar_t* x = a.GetString();
  const wchar_t* y = b.GetString();
  for (int i = 0; i < n; ++i)
    if (x[i] != y[i])
      return false;
  return true;
}

// Whether two of the nodes have equal names (exactly), information nodes
// left out: by hash, each equal hash then compared.
bool HatDoppelteNamen(const std::vector<CInhaltsbaumPane::CIbKnoten*>& children,
                      std::vector<std::pair<std::uint64_t, const CString*>>& scratch) {
  // The entries point at the nodes' own names, so no name may change until this function is done;
  // the caller renames afterwards.
  scratch.clear();
  for (const CInhaltsbaumPane::CIbKnoten* child : children)
    if (child->type != 1)
      scratch.emplace_back(NamensHash(child->name), &child->name);
  // Sorting brings equal hashes side by side, so names are compared only within a run of one hash
  // and not each with each.
  std::sort(scratch.begin(), scratch.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < scratch.size(); ++i)
    for (std::size_t j = i + 1; j < scratch.size() && scratch[j].first == scratch[i].first; ++j)
      if (Gleich(*scratch[i].second, *scratch[j].second))
        return true;
  return false;
}

}  // namespace InhaltsbaumAufbau

void CInhaltsbaumPane::NamenEindeutig(CIbKnoten* node, CMessungReferenzSammlung& collection) {
  using namespace InhaltsbaumAufbau;
  // The subtrees come first. Their names do not affect the test below, which looks at the direct
  // children only.
  for (CIbKnoten* child : node->children)
    if (!child->children.empty())
      NamenEindeutig(child, collection);
  if (node->children.size() < 2)
    return;
  // One buffer per thread, reused for all nodes to save allocations. The recursion above is
  // finished before it is filled, so nested calls cannot disturb it.
  static thread_local std::vector<std::pair<std::uint64_t, const CString*>> scratch;
  if (!HatDoppelteNamen(node->children, scratch))
    return;
  // One pair of equal names is enough to extend all children: "A", "A", "B" with sensors S1, S2,
  // S3 become "A, S1", "A, S2", "B, S3".
  for (CIbKnoten* child : node->children) {
    Text200 text;
    text.Append(child->name);
    text.Append(L", ");
    if (child->key.Sensor() != -1)
      text.Append(collection.ClavisName(Clavis::qSensor, child->key.Sensor()));
    child->name = text.Text();
  }
}

void CInhaltsbaumPane::LeereZweigeEntfernen() {
  auto& children = m_wurzel.children;
  // Only direct children of the root are tested. A partition is used rather than std::remove_if,
  // because the nodes behind the border are still needed for their release: A, B, C with B
  // childless becomes A, C and then B.
  const auto kept = std::stable_partition(children.begin(), children.end(),
                                          [](const CIbKnoten* child) { return !child->children.empty(); });
  for (auto it = kept; it != children.end(); ++it) {
    KnotenFreigeben(*it);
    m_vorrat.Freigeben(*it);
  }
  children.erase(kept, children.end());
}

// Drops the indexes of the construction: the names they hold change.
void CInhaltsbaumPane::IndexeVerwerfen(CIbKnoten* node) {
  for (CIbKnoten* child : node->children)
    if (!child->children.empty())
      IndexeVerwerfen(child);
  node->m_index.reset();
}

// The order of the steps counts: the indexes go before NamenEindeutig changes the names stored in
// them. Items already in the control still point at the former nodes until BaumFuellen runs. With
// a null collection the tree is just the root.
void CInhaltsbaumPane::KnotenbaumAufbauen(CMessungReferenzSammlung* collection) {
  if (!m_wurzel.children.empty()) {
    // KnotenFreigeben resets the root as well, so its name and image are carried across.
    const CString name = m_wurzel.name;
    const int image = m_wurzel.image;
    KnotenFreigeben(&m_wurzel);
    m_wurzel.name = name;
    m_wurzel.image = image;
  }
  m_pSammlung = collection;
  if (!collection)
    return;
  EigenschaftenAufbauen(*collection);
  DatenAufbauen(*collection);
  IndexeVerwerfen(&m_wurzel);
  NamenEindeutig(&m_wurzel, *collection);
  LeereZweigeEntfernen();
}

// ---------------------------------------------------------------- into the control

namespace InhaltsbaumAufbau {

// The order the tree control's own insertion gives the children: sorted
// insertion goes before the first sibling of a greater text and right
// after the first one of an equal text; a sort key goes before the first
// sibling of a greater key. Siblings of one kind are ordered by sorting, so
// thousands of them cost no quadratic walk.
std::vector<CInhaltsbaumPane::CIbKnoten*> Einfuegeordnung(const std::vector<CInhaltsbaumPane::CIbKnoten*>& children) {
  using Knoten = CInhaltsbaumPane::CIbKnoten;
  std::vector<Knoten*> order(children);
  const bool alleAlphabetisch =
      std::all_of(order.begin(), order.end(), [](const Knoten* n) { return Alphabetisch(n->sortKey); });
  const bool keinesAlphabetisch =
      std::none_of(order.begin(), order.end(), [](const Knoten* n) { return Alphabetisch(n->sortKey); });
  if (keinesAlphabetisch) {
    // Stable, because a node inserted before the first greater key lands behind those with an
    // equal key.
    std::stable_sort(order.begin(), order.end(), [](const Knoten* a, const Knoten* b) { return a->sortKey < b->sortKey; });
    return order;
  }
  if (alleAlphabetisch) {
    std::stable_sort(order.begin(), order.end(),
                     [](const Knoten* a, const Knoten* b) { return Vergleich(a->name, b->name) < 0; });
    // Within a run of equal texts the first stays first and each later one
    // went right behind it: the rest stand in reverse.
    for (std::size_t i = 0; i < order.size();) {
      std::size_t j = i + 1;
      while (j < order.size() && Vergleich(order[i]->name, order[j]->name) == 0)
        ++j;
      // X1, X2, X3 of equal text: X2 goes right behind X1, then X3 right behind X1, giving X1, X3,
      // X2. The stable sort left them as X1, X2, X3, so all but the first are reversed; a run of
      // two is already right.
      if (j - i > 2)
        std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i) + 1, order.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
    return order;
  }
  // Both kinds among the siblings (a few, at the top): step by step.
  std::vector<Knoten*> list;
  list.reserve(order.size());
  for (Knoten* node : order) {
    // Without a sibling to stand before or behind, the node goes to the end.
    auto at = list.end();
    if (Alphabetisch(node->sortKey)) {
      for (auto it = list.begin(); it != list.end(); ++it) {
        const int c = Vergleich(node->name, (*it)->name);
        if (c < 0) {
          at = it;
          break;
        }
        if (c == 0) {
          at = it + 1;
          break;
        }
      }
    } else {
      // Alphabetical siblings take part with their stored sort key. The properties node has -1, so
      // in style 0 the categories with keys 1 to 5 line up behind it.
      for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->sortKey > node->sortKey) {
          at = it;
          break;
        }
    }
    list.insert(at, node);
  }
  return list;
}

}  // namespace InhaltsbaumAufbau

void CInhaltsbaumPane::KinderEinfuegen(CIbKnoten* node, HTREEITEM parent) {
  using namespace InhaltsbaumAufbau;
  if (node->children.empty())
    return;
  // The order is worked out beforehand, so each item can simply go in last. node->children itself
  // keeps the order of construction.
  for (CIbKnoten* child : Einfuegeordnung(node->children)) {
    HTREEITEM item = m_wndBaum.InsertTreeItem(child->name, child->image, child->image, parent, child->type, child->id,
                                              TVI_LAST, -1);
    child->item = item;
    if (CXTreeCtrl::ItemData* record = m_wndBaum.GetItemData(item)) {
      for (int k = 0; k < Clavis::KeySize; ++k)
        record->key[k] = child->key[static_cast<unsigned>(k)];
      // Item and node now refer to each other: the record leads to the node, and child->item back
      // to the control. The control does not own the node, which stays with the reservoir.
      record->data = child;
      record->sortKey = child->sortKey;
    }
    KinderEinfuegen(child, item);
  }
}

void CInhaltsbaumPane::BaumFuellen() {
  if (!m_wndBaum.GetSafeHwnd())
    return;
  // Drawing stays off while the content is replaced, so the control does not repaint for each
  // item; it must be switched on again before the final Invalidate.
  m_wndBaum.SendMessage(WM_SETREDRAW, FALSE, 0);
  m_wndBaum.ResetContent();
  HTREEITEM top = m_wndBaum.InsertTreeItem(m_wurzel.name, 0, 0, nullptr, m_wurzel.type, m_wurzel.id, TVI_LAST, -1);
  m_wurzel.item = top;
  if (CXTreeCtrl::ItemData* record = m_wndBaum.GetItemData(top)) {
    for (int k = 0; k < Clavis::KeySize; ++k)
      record->key[k] = m_wurzel.key[static_cast<unsigned>(k)];
    record->data = &m_wurzel;
  }
  KinderEinfuegen(&m_wurzel, top);
  // Expanding comes after the insertion, since an item without children has nothing to expand.
  if (top)
    m_wndBaum.Expand(top, TVE_EXPAND);
  m_wndBaum.SendMessage(WM_SETREDRAW, TRUE, 0);
  m_wndBaum.Invalidate();
}
