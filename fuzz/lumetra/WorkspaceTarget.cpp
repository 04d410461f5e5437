// Workspace and command files (".rdc") read from a text file: the parse step
// (reading and the kind of file), then every member the apply step takes
// into plain values. A file the apply step takes is written back as a
// workspace and must read back to the same values, and identifications hold
// exactly two items. Texts holding a zero character, empty group names and
// a group named "Key" (which makes the groups read as a key-value pair) do
// not round-trip in the container's form and are left out of that check.
#include <framework/FrameworkCore.h>

#include <string>
#include <vector>

#include "elsket/JsonData.h"
#include "elsket/UnicodeFile.h"
#include "lumetra/WorkspaceDatei.h"
#include "driver/FuzzTarget.h"
#include "support/ScratchStream.h"

namespace FuzzWorkspace {

using WorkspaceDatei::Kennung;
using WorkspaceDatei::Werte;

bool HasZero(std::wstring_view text) { return text.find(L'\0') != std::wstring_view::npos; }
bool HasZero(const CString& text) { return static_cast<int>(wcslen(text)) != text.GetLength(); }

// Every identification taken came from an array of exactly two items.
void CheckTwoItems(const CJsonDataItem* array, const std::vector<Kennung>& taken) {
  unsigned pairs = 0;
  if (array && array->IsArray() && !array->IsInteger() && !array->IsFloatArray())
    for (unsigned i = 0; i < array->ElementArraySize(); ++i) {
      const CJsonDataItem* item = array->GetArrayElement(i);
      pairs += item->IsArray() && item->ElementArraySize() == 2 ? 1 : 0;
    }
  Fuzz::Check(taken.size() <= pairs, "an identification was taken from other than two items");
}

bool RoundTrips(const Werte& werte) {
  if (werte.projektBasis && HasZero(*werte.projektBasis))
    return false;
  for (const CString& archive : werte.archive)
    if (HasZero(archive))
      return false;
  auto clean = [](const std::vector<Kennung>& ids) {
    for (const Kennung& id : ids)
      if (HasZero(id.serie))
        return false;
    return true;
  };
  if ((werte.fokus && HasZero(werte.fokus->serie)) || !clean(werte.markiert) || !clean(werte.verborgen))
    return false;
  for (const WorkspaceDatei::Gruppe& group : werte.gruppen)
    if (group.name.empty() || HasZero(group.name) || group.name == L"Key" || !clean(group.mitglieder))
      return false;
  return true;
}

bool SameIds(const std::vector<Kennung>& a, const std::vector<Kennung>& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].zeit != b[i].zeit || a[i].serie != b[i].serie)
      return false;
  return true;
}

void CheckSame(const Werte& a, const Werte& b) {
  Fuzz::Check(!b.vospelAnfrage && !b.pidListe, "a written workspace reads as another kind");
  Fuzz::Check(a.projektBasis.has_value() == b.projektBasis.has_value() &&
                  (!a.projektBasis || *a.projektBasis == *b.projektBasis),
              "the base file reads back otherwise");
  Fuzz::Check(a.idents == b.idents, "the idents read back otherwise");
  Fuzz::Check(a.archive.size() == b.archive.size(), "the archives read back otherwise");
  for (size_t i = 0; i < a.archive.size(); ++i)
    Fuzz::Check(a.archive[i] == b.archive[i], "an archive reads back otherwise");
  Fuzz::Check(a.fokus.has_value() == b.fokus.has_value() &&
                  (!a.fokus || (a.fokus->zeit == b.fokus->zeit && a.fokus->serie == b.fokus->serie)),
              "the focus reads back otherwise");
  Fuzz::Check(SameIds(a.markiert, b.markiert), "the marks read back otherwise");
  Fuzz::Check(SameIds(a.verborgen, b.verborgen), "the hidden read back otherwise");
  Fuzz::Check(a.gruppen.size() == b.gruppen.size(), "the groups read back otherwise");
  for (size_t i = 0; i < a.gruppen.size(); ++i)
    Fuzz::Check(a.gruppen[i].name == b.gruppen[i].name && SameIds(a.gruppen[i].mitglieder, b.gruppen[i].mitglieder),
                "a group reads back otherwise");
  Fuzz::Check(a.grenzen == b.grenzen && a.ymbraBevorzugt == b.ymbraBevorzugt && a.listenSpalten == b.listenSpalten &&
                  a.listenSortierung == b.listenSortierung && a.baumFormat == b.baumFormat &&
                  a.baumOptionen == b.baumOptionen,
              "the settings read back otherwise");
  Fuzz::Check(b.uebersprungen == 0, "a written identification is skipped when read");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.rdc");
  static FuzzSupport::CScratchStream output(L".out.rdc");
  CJsonDataContainer json;
  unsigned line = 0;
  bool read = false;
  {
    CUnicodeFile file;
    read = WorkspaceDatei::Lesen(json, FuzzSupport::AttachForRead(file, input.Fill(data, size)), line);
  }
  (void)read;
  CString hint;
  const WorkspaceDatei::Art kind = WorkspaceDatei::Einordnen(json, hint);
  // At start-up a refused file's content is applied too: the values are
  // taken whatever the parse said.
  Werte werte;
  const bool taken = WorkspaceDatei::WerteLesen(json, werte);
  if (kind == WorkspaceDatei::Art::VospelAnfrage || kind == WorkspaceDatei::Art::Workspace ||
      kind == WorkspaceDatei::Art::PidListe)
    Fuzz::Check(taken, "a file of a kind that is applied gives no values");
  if (!taken || werte.pidListe)
    return 0;
  const CJsonDataItem* top = json.FirstTopLevelItem();
  const CJsonDataItem* object = top->GetValueFromMap(werte.vospelAnfrage ? L"VospelRequest" : L"WorkspaceInfo");
  if (object->DataType() == CJsonDataItem::TypeMap) {
    CheckTwoItems(object->GetValueFromMap(L"Marking"), werte.markiert);
    CheckTwoItems(object->GetValueFromMap(L"Hidden"), werte.verborgen);
    const CJsonDataItem* groups = object->GetValueFromMap(L"Groupings");
    for (const WorkspaceDatei::Gruppe& group : werte.gruppen)
      CheckTwoItems(groups->GetValueFromMap(CString(group.name.data(), static_cast<int>(group.name.size()))),
                    group.mitglieder);
  }
  if (!RoundTrips(werte))
    return 0;

  CJsonDataContainer written;
  WorkspaceDatei::WorkspaceAufbauen(written, werte);
  {
    CUnicodeFile file;
    WorkspaceDatei::Schreiben(written, FuzzSupport::AttachForWrite(file, output.Empty()));
  }
  CJsonDataContainer again;
  {
    CUnicodeFile file;
    Fuzz::Check(WorkspaceDatei::Lesen(again, FuzzSupport::AttachForRead(file, output.Rewind()), line),
                "a written workspace does not read back");
  }
  CString againHint;
  Fuzz::Check(WorkspaceDatei::Einordnen(again, againHint) == WorkspaceDatei::Art::Workspace,
              "a written workspace is no workspace");
  Werte back;
  Fuzz::Check(WorkspaceDatei::WerteLesen(again, back), "a written workspace gives no values");
  // A request's values are written as a workspace: the base file comes only
  // from a workspace, and the topic, references and key are not written.
  Werte expected = werte;
  expected.vospelAnfrage = false;
  CheckSame(expected, back);
  return 0;
}

const Fuzz::CRegistration registration(
    "workspace", FuzzOne,
    {"{", "}", "[", "]", "\"", ":", ",", "\"WorkspaceInfo\"", "\"VospelRequest\"", "\"Selectors\"", "\"PidList\"",
     "\"OstrelConnectionSettings\"", "\"ResultDbConnectionSettings\"", "\"ProjectBaseFile\"", "\"TopicMsmnt\"",
     "\"MsmntIdents\"", "\"ReferenceMsmnt\"", "\"ArchiveFiles\"", "\"Focus\"", "\"Marking\"", "\"Hidden\"",
     "\"Groupings\"", "\"ShowLimits\"", "\"UseServerConnection\"", "\"YMBRA\"", "\"ListColumns\"", "\"ListSorting\"",
     "\"DataTreeFormat\"", "\"DataTreeOptions\"", "\"TopicClavis\"", "\"Mode\"", "\"Sensor\"", "\"Key\"",
     "\"Value\"", "\"LumetraPath\"", "[1700000000, \"S1\"]", "-2147482648", "\n"});

}  // namespace FuzzWorkspace
