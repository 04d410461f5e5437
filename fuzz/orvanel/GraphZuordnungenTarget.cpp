// The data tree's graph assignments from an association sea: the input is
// read as a sea file, then every box of a small tree over a layout page "A"
// (a curve plot at "AA", a keys text box at "AB") reads its
// "-GraphZuordnungen" list and "-GraphOptionen" entry as the data page does
// when it opens the sea (mode 1, through the tree). Every assignment must
// name its module by its code and have the box registered with it, a list
// that gave no module must be gone, a second read must find the same, and
// what the tree writes back must read the same again.
#include <framework/FrameworkCore.h>

#include <map>
#include <vector>

#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/Module.h"
#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "orvanel/data/DatenBox.h"
#include "support/ScratchStream.h"
#include "zandrel/plot/SigCurvePlot.h"
#include "zandrel/text/GKeysTextBox.h"
#include "zandrel/view/LayoutViewContainer.h"

namespace FuzzGraphZuordnungen {

struct SAufbau {
  CModule* wurzel = nullptr;
  CDatenBoxWurzel* baum = nullptr;
  std::vector<CDatenBox*> boxen;  // the root first
};

CDatenBox* Box(SAufbau& a, CDatenBox* parent, int type, int subtype) {
  auto* box = new CDatenBox;
  box->Init(type, subtype);
  parent->KindEinfuegen(box);
  a.baum->BoxAnmelden(box);
  a.boxen.push_back(box);
  return box;
}

// Made once and kept for the whole run: modules and seas are not cheap, and
// the boxes' assignments are dissolved after every input.
SAufbau& Aufbau() {
  static SAufbau aufbau = [] {
    CSeaBase::InitMemoryOnly();
    AfxSetMessageBoxSuppressed(true);
    SAufbau a;
    static CCommandDispatcher dispatcher;
    a.wurzel = new CModule(L"Layouts", 12);
    a.wurzel->ConnectCommandDispatcher(&dispatcher);
    auto* seiteSea = new CResourceSea(64);
    seiteSea->Create();
    seiteSea->LookupSetString(L"LayoutName", L"A");
    auto* projektSea = new CResourceSea(64);
    projektSea->Create();
    auto* seite = new CLayoutViewContainer;
    seite->SetUserIfName(L"A");
    seite->TheSea(seiteSea);
    seite->TheProjectSea(projektSea);
    seite->Create(L"Layout-A", a.wurzel);
    seite->PostCreate();
    a.wurzel->AddModule(seite);
    auto* plot = new CGSigCurvePlot;
    plot->Create(L"Plot", seite);
    seite->AddModule(plot);
    auto* keys = new CGKeysTextBox;
    keys->Create(L"Keys", seite);
    seite->AddModule(keys);
    Fuzz::Check(a.wurzel->SubModules().FindModuleByPositionCode(L"AB") == keys, "the page is not laid out as meant");

    a.baum = new CDatenBoxWurzel(nullptr, a.wurzel);
    a.boxen.push_back(a.baum);
    Box(a, a.baum, 2, 19);
    CDatenBox* spectra = Box(a, a.baum, 2, 20);
    // Two boxes of one type and subtype share their entries.
    Box(a, spectra, 4, 7);
    Box(a, spectra, 4, 7);
    Box(a, a.baum, 3, 1);
    return a;
  }();
  return aufbau;
}

CString ListName(CDatenBox* box) {
  CString prefix;
  box->SchluesselText(prefix, lookup::read, false);
  return prefix + L"-GraphZuordnungen";
}

using Zuordnungen = std::vector<std::map<CString, void*>>;

Zuordnungen Lesen(const SAufbau& a) {
  Zuordnungen all;
  for (CDatenBox* box : a.boxen) {
    std::map<CString, void*> codes;
    CString code;
    void* value = nullptr;
    for (POSITION pos = box->GraphMods().GetStartPosition(); pos;) {
      box->GraphMods().GetNextAssoc(pos, code, value);
      codes[code] = value;
    }
    all.push_back(codes);
  }
  return all;
}

void Pruefen(const SAufbau& a, CResourceSea& sea, const Zuordnungen& all) {
  for (std::size_t i = 0; i < a.boxen.size(); ++i) {
    CDatenBox* box = a.boxen[i];
    for (const auto& [code, value] : all[i]) {
      Fuzz::Check(value != nullptr, "an assignment without a module");
      Fuzz::Check(a.wurzel->SubModules().FindModuleByPositionCode(code) == value,
                  "an assignment's code does not name its module");
      Fuzz::Check(box->IstZugeordnet(static_cast<CGraphMod*>(value)), "the box does not know its module");
    }
    if (all[i].empty())
      Fuzz::Check(!sea.HasEntry(ListName(box)), "a list that gave no module is still there");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".associate.sea");
  SAufbau& a = Aufbau();
  CResourceSea sea(64);
  {
    CUnicodeFile file;
    if (!sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)), false))
      return 0;
  }
  for (CDatenBox* box : a.boxen) {
    box->KurvenFarbOptionSetzen(0);
    box->GrenzFarbOptionSetzen(1);
  }

  a.baum->GraphZuordnungenLookup(&sea, lookup::read, true);
  const Zuordnungen first = Lesen(a);
  Pruefen(a, sea, first);

  // What is left of the lists reads the same.
  a.baum->GraphZuordnungenLookup(&sea, lookup::read_only, true);
  Fuzz::Check(Lesen(a) == first, "a second read finds other assignments");

  // Written back and read: the same assignments, one line for each.
  a.baum->GraphZuordnungenLookup(&sea, lookup::write, true);
  a.baum->AlleGraphZuordnungenLoesen();
  a.baum->GraphZuordnungenLookup(&sea, lookup::read_only, true);
  Fuzz::Check(Lesen(a) == first, "the written assignments read otherwise");
  for (std::size_t i = 0; i < a.boxen.size(); ++i) {
    if (first[i].empty())
      continue;
    std::size_t lines = 0;
    CResourceList list(&sea, ListName(a.boxen[i]));
    for (bool more = list.GotoHead(); more; more = list.GotoNext())
      ++lines;
    // Boxes that share a key text share one list.
    Fuzz::Check(lines == first[i].size(), "the written list holds other lines than the assignments");
  }

  a.baum->AlleGraphZuordnungenLoesen();
  return 0;
}

const Fuzz::CRegistration registration("graphzuordnungen", FuzzOne,
                                       {"\r\n", ": {\r\n", "}\r\n", "\t", " ", "AA", "AB", "A", "B", "AAA",
                                        "-GraphZuordnungen", "-GraphOptionen", "2-19", "2-20", "4-7", "3-1",
                                        "1-0"});

}  // namespace FuzzGraphZuordnungen
