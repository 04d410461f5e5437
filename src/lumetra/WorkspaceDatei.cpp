/*
 * Moves the workspace file's content between the JSON container and plain values in both
 * directions. A read first declares the integer array names, then parses; Einordnen tells the kind
 * and WerteLesen fills a Werte from the same container. Werte keeps serials, group names and key
 * parts as views, so that container must stay alive and unchanged while they are used. In the
 * other direction WorkspaceAufbauen fills a container from a Werte, and Schreiben puts it out with
 * the known members in fixed order. Bad identifications are counted and left out instead of
 * failing the read.
 */
#include "lumetra/WorkspaceDatei.h"

#include <elsket/UnicodeFile.h>

#include <cerrno>
#include <cstdint>
#include <cwctype>
#include <cwchar>
#include <span>

namespace WorkspaceDatei {

namespace {

// Order of the members inside "WorkspaceInfo" on writing. A member missing from this table is
// still written, after the listed ones.
const wchar_t* const kInfoReihenfolge[] = {
    L"ProjectBaseFile", L"MsmntIdents", L"ArchiveFiles", L"Focus",       L"Marking",
    L"Hidden",          L"Groupings",   L"ShowLimits",   L"UseServerConnection",
    L"ListColumns",     L"ListSorting", L"DataTreeFormat", L"DataTreeOptions",
};

// The line of "line L, column C: reason".
unsigned FehlerZeile(const CString& error) {
  unsigned line = 0;
  if (swscanf(error, L"line %u", &line) != 1)
    return 0;
  return line;
}

// The type is checked as well because IsInteger also answers for arrays, see GanzzahlenAnhaengen.
// Null gives false, so the result of a lookup can be passed in directly.
bool IstGanzzahl(const CJsonDataItem* item) {
  return item && item->DataType() == CJsonDataItem::TypeNumber && item->IsInteger();
}

bool IstText(const CJsonDataItem* item) { return item && item->DataType() == CJsonDataItem::TypeString; }

// A stamp after 2038 is negative in 32 bits; the container reads a large
// negative integer that a float cannot hold exactly as a float number, but
// keeps its text, which gives the integer back.
std::optional<std::int32_t> Zeitstempel(const CJsonDataItem* item) {
  // The usual case; only a number the container did not keep as an integer goes through its text
  // below.
  if (IstGanzzahl(item))
    return item->ValueInteger();
  if (!item || item->DataType() != CJsonDataItem::TypeNumber)
    return std::nullopt;
  const CString& text = item->ValueString();
  const wchar_t* begin = text.GetString();
  // wcstoll would accept leading blanks and a plus sign; requiring a digit, or a minus and a
  // digit, keeps those out.
  if (text.IsEmpty() || !(iswdigit(begin[0]) || (begin[0] == L'-' && iswdigit(begin[1]))))
    return std::nullopt;
  wchar_t* end = nullptr;
  // wcstoll sets errno only on overflow and leaves it alone otherwise, so an old ERANGE would
  // spoil a good value.
  errno = 0;
  const long long value = wcstoll(begin, &end, 10);
  // The text must be used up to its end, so "12.5" and "1e9" are refused. "-2085978495" comes back
  // unchanged, while "2208988800" exceeds INT32_MAX and gives no stamp.
  if (errno == ERANGE || *end != L'\0' || value < INT32_MIN || value > INT32_MAX)
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// A missing member and one that is not an integer number look the same to the caller: no value.
std::optional<int> Ganzzahl(const CJsonDataItem* object, const wchar_t* name) {
  const CJsonDataItem* item = object->GetValueFromMap(name);
  if (!IstGanzzahl(item))
    return std::nullopt;
  return item->ValueInteger();
}

// Appends to what values already holds. Only an array the container stored as integers is taken,
// which is why the names must be declared before reading; anything else adds nothing.
void GanzzahlenAnhaengen(const CJsonDataItem* item, std::vector<int>& values) {
  if (!item || !item->IsArray() || !item->IsInteger())
    return;
  const int* ints = item->ValueIntegerArray();
  values.insert(values.end(), ints, ints + item->IntegerArraySize());
}

// Borrows the characters of text; the view is good only as long as that string is neither changed
// nor destroyed.
std::wstring_view Ansicht(const CString& text) {
  return std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength()));
}

// An identification: an array of exactly two items, the time stamp as an
// integer and the serial as a text.
std::optional<Kennung> KennungLesen(const CJsonDataItem* item, unsigned& skipped) {
  // Integer and float arrays are refused before any element is fetched; a pair of pure numbers
  // could not hold a serial text anyway.
  if (!item || !item->IsArray() || item->IsInteger() || item->IsFloatArray() || item->ElementArraySize() != 2) {
    ++skipped;
    return std::nullopt;
  }
  // Both halves are fetched before judging, so a bad pair counts once. [1700000000, "A12"] is
  // accepted, ["A12", 1700000000] raises skipped by one.
  const std::optional<std::int32_t> time = Zeitstempel(item->GetArrayElement(0));
  const CJsonDataItem* serial = item->GetArrayElement(1);
  if (!time || !IstText(serial)) {
    ++skipped;
    return std::nullopt;
  }
  return Kennung{*time, Ansicht(serial->ValueString())};
}

// A missing member or one that is no general array leaves ids and skipped as they are. Of five
// entries with two malformed, three are appended in file order and skipped grows by two.
void KennungenLesen(const CJsonDataItem* item, std::vector<Kennung>& ids, unsigned& skipped) {
  if (!item || !item->IsArray() || item->IsInteger() || item->IsFloatArray())
    return;
  const unsigned count = item->ElementArraySize();
  ids.reserve(ids.size() + count);
  for (unsigned i = 0; i < count; ++i)
    if (std::optional<Kennung> id = KennungLesen(item->GetArrayElement(i), skipped))
      ids.push_back(*id);
}

// Writes the shape KennungLesen expects: stamp first, serial second. The serial is built from
// pointer and length because a view need not end in a zero.
void KennungSetzen(CJsonDataItem* item, const Kennung& id) {
  item->SetValueAsArray();
  item->AddArrayElement()->SetValueInteger(id.zeit);
  item->AddArrayElement()->SetValueString(CString(id.serie.data(), static_cast<int>(id.serie.size())));
}

// The item becomes an array before the loop, so an empty list is written as an empty array and not
// left without a value.
void KennungenSetzen(CJsonDataItem* item, const std::vector<Kennung>& ids) {
  item->SetValueAsArray();
  for (const Kennung& id : ids)
    KennungSetzen(item->AddArrayElement(), id);
}

// The container's own layout, with the members in a given order: the
// container writes maps in key order.
class CGeordneterSchreiber : public CJsonDataContainer {
public:
  // Writes map in two passes: the names in order that exist, then the remaining members in the
  // map's own sequence. The item must be a map. The writer's own content stays unused; it derives
  // from the container for its escaping and its item output.
  void MapSchreiben(CUnicodeFile& file, const CJsonDataItem* map, unsigned indent,
                    std::span<const wchar_t* const> order) {
    file.WriteSpaces(indent);
    file.WriteText(L"{");
    file.WriteCrLf();
    // Shared by both passes, so the comma is right wherever the first pass ends, even when it
    // found nothing.
    bool first = true;
    auto member = [&](const CString& key, const CJsonDataItem* child) {
      if (!first) {
        file.WriteText(L",");
        file.WriteCrLf();
      }
      first = false;
      file.WriteSpaces(indent + 4);
      file.WriteText(L"\"");
      file.WriteText(EscapeCharsEncode(key));
      file.WriteText(L"\": ");
      // Only a "WorkspaceInfo" map met here is ordered again; other children go to the container's
      // writer with everything below them.
      if (key == L"WorkspaceInfo" && child->DataType() == CJsonDataItem::TypeMap)
        MapSchreiben(file, child, indent + 4, kInfoReihenfolge);
      else
        WriteItemToFile(file, child, indent + 4);
    };
    const CJsonItemMap& members = map->ValueElementMap();
    for (const wchar_t* name : order)
      if (const CJsonDataItem* child = map->GetValueFromMap(name))
        member(name, child);
    // Keeps members the table does not know, such as "TopicMsmnt", from being lost when a
    // container that was read is written again.
    for (const auto& [key, child] : members) {
      bool ordered = false;
      for (const wchar_t* name : order)
        ordered = ordered || key == name;
      if (!ordered)
        member(key, child);
    }
    file.WriteCrLf();
    file.WriteSpaces(indent);
    file.WriteText(L"}");
  }
};

}  // namespace

// Must run before parsing, since the names decide how these arrays are stored. Names left from an
// earlier use of the container are dropped first.
void GanzzahlNamenSetzen(CJsonDataContainer& json) {
  json.ResetIntegerItemNames();
  json.AddFileIntegerItemName(L"PidList");
  json.AddFileIntegerItemName(L"MsmntIdents");
  json.AddFileIntegerItemName(L"ReferenceMsmnt");
}

// fehlerZeile is 0 on success, and also after a failure whose message names no line.
bool Lesen(CJsonDataContainer& json, CUnicodeFile& file, unsigned& fehlerZeile) {
  GanzzahlNamenSetzen(json);
  fehlerZeile = 0;
  if (json.ReadFromFile(file))
    return true;
  fehlerZeile = FehlerZeile(json.ReadError());
  return false;
}

bool LesenAusText(CJsonDataContainer& json, const wchar_t* text, size_t length, unsigned& fehlerZeile) {
  GanzzahlNamenSetzen(json);
  fehlerZeile = 0;
  if (json.ReadFromText(text, length))
    return true;
  fehlerZeile = FehlerZeile(json.ReadError());
  return false;
}

// The order of the tests decides for files with several known members: with "VospelRequest" and
// "WorkspaceInfo" both present the result is VospelAnfrage and hint stays empty.
Art Einordnen(const CJsonDataContainer& json, CString& hint) {
  hint.Empty();
  const CJsonDataItem* top = json.FirstTopLevelItem();
  if (!top || top->DataType() != CJsonDataItem::TypeMap)
    return Art::Unbrauchbar;
  if (top->HasMapKey(L"VospelRequest"))
    return Art::VospelAnfrage;
  if (const CJsonDataItem* info = top->GetValueFromMap(L"WorkspaceInfo")) {
    if (const CJsonDataItem* base = info->GetValueFromMap(L"ProjectBaseFile"); IstText(base))
      hint = base->ValueString();
    return Art::Workspace;
  }
  if (const CJsonDataItem* selectors = top->GetValueFromMap(L"Selectors"); selectors && selectors->IsArray()) {
    if (const CJsonDataItem* path = selectors->GetValueFromElmArray(L"LumetraPath"))
      hint = path->ValueString();
    return Art::Toskarin;
  }
  if (top->HasMapKey(L"OstrelConnectionSettings"))
    return Art::OstrelVerbindung;
  if (top->HasMapKey(L"ResultDbConnectionSettings"))
    return Art::ResultDbVerbindung;
  if (const CJsonDataItem* pids = top->GetValueFromMap(L"PidList"); pids && pids->IsArray())
    return Art::PidListe;
  return Art::Unbrauchbar;
}

// Starts from a fresh Werte, so nothing of an earlier file remains, also when it returns false.
bool WerteLesen(const CJsonDataContainer& json, Werte& werte) {
  werte = Werte();
  const CJsonDataItem* top = json.FirstTopLevelItem();
  if (!top || top->DataType() != CJsonDataItem::TypeMap)
    return false;
  if (const CJsonDataItem* pids = top->GetValueFromMap(L"PidList")) {
    // "PidList" ends the reading: the other members are not looked at, and a list not stored as
    // integers still returns true, with pids empty.
    werte.pidListe = true;
    GanzzahlenAnhaengen(pids, werte.pids);
    return true;
  }
  const CJsonDataItem* object = top->GetValueFromMap(L"VospelRequest");
  werte.vospelAnfrage = object != nullptr;
  if (!object)
    object = top->GetValueFromMap(L"WorkspaceInfo");
  if (!object)
    return false;
  // The object is there but is no map: true with the defaults, vospelAnfrage already set.
  if (object->DataType() != CJsonDataItem::TypeMap)
    return true;

  // A request's own "ProjectBaseFile" is ignored; only a workspace supplies projektBasis.
  if (!werte.vospelAnfrage)
    if (const CJsonDataItem* base = object->GetValueFromMap(L"ProjectBaseFile"); IstText(base))
      werte.projektBasis = base->ValueString();
  if (std::optional<int> topic = Ganzzahl(object, L"TopicMsmnt"))
    werte.topic = *topic;
  GanzzahlenAnhaengen(object->GetValueFromMap(L"MsmntIdents"), werte.idents);
  GanzzahlenAnhaengen(object->GetValueFromMap(L"ReferenceMsmnt"), werte.referenzen);
  // Entries that are not texts are dropped without counting in uebersprungen, which is for
  // identifications.
  if (const CJsonDataItem* files = object->GetValueFromMap(L"ArchiveFiles"); files && files->IsArray()) {
    for (unsigned i = 0; i < files->ElementArraySize(); ++i)
      if (const CJsonDataItem* file = files->GetArrayElement(i); IstText(file))
        werte.archive.push_back(file->ValueString());
  }
  if (const CJsonDataItem* focus = object->GetValueFromMap(L"Focus"))
    werte.fokus = KennungLesen(focus, werte.uebersprungen);
  KennungenLesen(object->GetValueFromMap(L"Marking"), werte.markiert, werte.uebersprungen);
  KennungenLesen(object->GetValueFromMap(L"Hidden"), werte.verborgen, werte.uebersprungen);
  if (const CJsonDataItem* groups = object->GetValueFromMap(L"Groupings");
      groups && groups->DataType() == CJsonDataItem::TypeMap) {
    // Bound by reference on purpose: group.name is a view of the map's key and would dangle if the
    // pair were copied. A group without valid members is kept, empty.
    for (const auto& [name, members] : groups->ValueElementMap()) {
      Gruppe group{Ansicht(name), {}};
      KennungenLesen(members, group.mitglieder, werte.uebersprungen);
      werte.gruppen.push_back(std::move(group));
    }
  }
  // Optional, so that a stored 0 differs from a missing setting.
  werte.grenzen = Ganzzahl(object, L"ShowLimits");
  // Three outcomes: "YMBRA" gives true, any other text false, and a missing member leaves the
  // preference open.
  if (const CJsonDataItem* connection = object->GetValueFromMap(L"UseServerConnection"); IstText(connection))
    werte.ymbraBevorzugt = connection->ValueString() == L"YMBRA";
  werte.listenSpalten = Ganzzahl(object, L"ListColumns");
  werte.listenSortierung = Ganzzahl(object, L"ListSorting");
  werte.baumFormat = Ganzzahl(object, L"DataTreeFormat");
  werte.baumOptionen = Ganzzahl(object, L"DataTreeOptions");
  if (const CJsonDataItem* clavis = object->GetValueFromMap(L"TopicClavis");
      clavis && clavis->DataType() == CJsonDataItem::TypeMap) {
    // Index k is the same in kClavisTeile and in werte.clavis; a missing part stays without value.
    for (int k = 0; k < 6; ++k)
      if (const CJsonDataItem* part = clavis->GetValueFromMap(kClavisTeile[k]); IstText(part))
        werte.clavis[static_cast<size_t>(k)] = Ansicht(part->ValueString());
  }
  return true;
}

// The content is cleared first, so the views in werte must not point into this same json. Topic,
// references, pids and key parts are not written.
void WorkspaceAufbauen(CJsonDataContainer& json, const Werte& werte) {
  json.ResetContent();
  CJsonDataItem* top = json.CreateTopLevelItem();
  top->SetValueAsMap();
  CJsonDataItem* info = top->AddMapItem(L"WorkspaceInfo");
  info->SetValueAsMap();
  if (werte.projektBasis)
    info->AddMapItem(L"ProjectBaseFile")->SetValueString(*werte.projektBasis);
  // Written even when empty, unlike the archives below.
  CJsonDataItem* ids = info->AddMapItem(L"MsmntIdents");
  ids->SetValueAsIntArray();
  for (int id : werte.idents)
    ids->AddIntArrayElement(id);
  if (!werte.archive.empty()) {
    CJsonDataItem* files = info->AddMapItem(L"ArchiveFiles");
    files->SetValueAsArray();
    for (const CString& file : werte.archive)
      files->AddArrayElement()->SetValueString(file);
  }
  if (werte.fokus)
    KennungSetzen(info->AddMapItem(L"Focus"), *werte.fokus);
  KennungenSetzen(info->AddMapItem(L"Marking"), werte.markiert);
  KennungenSetzen(info->AddMapItem(L"Hidden"), werte.verborgen);
  CJsonDataItem* groups = info->AddMapItem(L"Groupings");
  groups->SetValueAsMap();
  for (const Gruppe& group : werte.gruppen)
    KennungenSetzen(groups->AddMapItem(CString(group.name.data(), static_cast<int>(group.name.size()))),
                    group.mitglieder);
  // Settings without a value are left out, so reading the file again gives them back as missing.
  if (werte.grenzen)
    info->AddMapItem(L"ShowLimits")->SetValueInteger(*werte.grenzen);
  if (werte.ymbraBevorzugt)
    info->AddMapItem(L"UseServerConnection")->SetValueString(*werte.ymbraBevorzugt ? L"YMBRA" : L"SQL");
  if (werte.listenSpalten)
    info->AddMapItem(L"ListColumns")->SetValueInteger(*werte.listenSpalten);
  if (werte.listenSortierung)
    info->AddMapItem(L"ListSorting")->SetValueInteger(*werte.listenSortierung);
  if (werte.baumFormat)
    info->AddMapItem(L"DataTreeFormat")->SetValueInteger(*werte.baumFormat);
  if (werte.baumOptionen)
    info->AddMapItem(L"DataTreeOptions")->SetValueInteger(*werte.baumOptionen);
}

void Schreiben(const CJsonDataContainer& json, CUnicodeFile& file) {
  CGeordneterSchreiber writer;
  static const wchar_t* const kTop[] = {L"WorkspaceInfo"};
  // "WorkspaceInfo" comes first even if another key sorts before it; top-level items that are not
  // maps are passed over.
  for (const CJsonDataItem* item : json.TopLevelItems()) {
    if (item->DataType() == CJsonDataItem::TypeMap)
      writer.MapSchreiben(file, item, 0, kTop);
  }
}

}  // namespace WorkspaceDatei
