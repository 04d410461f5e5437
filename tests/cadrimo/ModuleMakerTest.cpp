// Registration by class name and the module maker: single modules with
// their names, bitmap and dispatcher, trees from the module lists of a sea
// with failing lines skipped, trees written back and read again.
#include "CadrimoTestSupport.h"

namespace {

using cadtest::AddChild;
using cadtest::InstanceNames;

class CMakerModuleA : public CModule {
  DECLARE_DYNCREATE(CMakerModuleA)
};
IMPLEMENT_DYNCREATE(CMakerModuleA, CModule)

class CMakerModuleB : public CModule {
  DECLARE_DYNCREATE(CMakerModuleB)
};
IMPLEMENT_DYNCREATE(CMakerModuleB, CModule)

// A class whose registered name now belongs to a class of another kind: it
// asks to be made as CMakerModuleA instead.
class CFormerDialog : public CModule {
  DECLARE_DYNCREATE(CFormerDialog)
public:
  void Create(const CString& instanceName, CModule* parent) override {
    CModule::Create(instanceName, parent);
    throw CModuleMakerException("not a ModuleDialog", L"CMakerModuleA", RUNTIME_CLASS(CMakerModuleA));
  }
};
IMPLEMENT_DYNCREATE(CFormerDialog, CModule)

// Fails half-way through Create with another message.
class CHalfBuilt : public CModule {
  DECLARE_DYNCREATE(CHalfBuilt)
public:
  void Create(const CString& instanceName, CModule* parent) override {
    CModule::Create(instanceName, parent);
    throw CModuleMakerException("no wire", L"CHalfBuilt", RUNTIME_CLASS(CHalfBuilt));
  }
};
IMPLEMENT_DYNCREATE(CHalfBuilt, CModule)

const std::wstring kLongName = std::wstring(99, L'N') + std::wstring(21, L'x');

CModuleRegister registerA(RUNTIME_CLASS(CMakerModuleA), L"CMakerModuleA");
CModuleRegister registerB(RUNTIME_CLASS(CMakerModuleB), L"CMakerModuleB");
CModuleRegister registerFormer(RUNTIME_CLASS(CFormerDialog), L"CFormerDialog");
CModuleRegister registerHalf(RUNTIME_CLASS(CHalfBuilt), L"CHalfBuilt");
CModuleRegister registerAlias(RUNTIME_CLASS(CMakerModuleA), L"AliasOfA");
CModuleRegister registerTwiceA(RUNTIME_CLASS(CMakerModuleA), L"Twice");
CModuleRegister registerTwiceB(RUNTIME_CLASS(CMakerModuleB), L"Twice");
// The phase client is a run-time class that creates no object.
CModuleRegister registerNotCreatable(RUNTIME_CLASS(CSpecialModeClient), L"NotCreatable");
CModuleRegister registerLong(RUNTIME_CLASS(CMakerModuleB), kLongName.c_str());

// A tree as text: class|instance|user name|neutral name|bitmap, children in
// brackets.
std::wstring Describe(const CModule* module, bool withNeutralName = true) {
  std::wstring text = std::wstring(module->ClassName().GetString()) + L"|" + module->InstanceName().GetString() + L"|" +
                      module->UserIfName().GetString() + L"|" +
                      (withNeutralName ? module->UserIfNameNL().GetString() : L"-") + L"|" +
                      std::to_wstring(module->BitmapId());
  const CModuleList& subs = module->SubModules();
  if (!subs.IsEmpty()) {
    text += L"[";
    for (POSITION pos = subs.GetHeadPosition(); pos;) {
      text += Describe(subs.GetNextModule(pos), withNeutralName);
      if (pos)
        text += L",";
    }
    text += L"]";
  }
  return text;
}

// The values of a list's lines, blank-separated, one line per element.
std::vector<std::wstring> ListLines(CResourceSea& sea, const wchar_t* name) {
  std::vector<std::wstring> lines;
  CResourceList list(static_cast<const CResourceSea*>(&sea), name);
  for (bool on = list.GotoHead(); on; on = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    std::wstring text;
    for (size_t i = 0; i < line->NValues(); ++i)
      text += (i ? L"|" : L"") + std::wstring(line->GetString(i).GetString());
    lines.push_back(text);
  }
  return lines;
}

using MakerTest = cadtest::CadrimoTest;

TEST_F(MakerTest, RegisterFindsTheFirstClassOfAnExactName) {
  const CModuleRegister finder;
  struct Case {
    std::wstring name;
    CRuntimeClass* runtimeClass;
  };
  const Case cases[] = {
      {L"CMakerModuleA", RUNTIME_CLASS(CMakerModuleA)},
      {L"AliasOfA", RUNTIME_CLASS(CMakerModuleA)},
      {L"Twice", RUNTIME_CLASS(CMakerModuleA)},  // first registered wins
      {L"CModule", RUNTIME_CLASS(CModule)},        // registered by the library itself
      {L"cmakermodulea", nullptr},
      {L"CMakerModule", nullptr},
      {L"", nullptr},
      {kLongName, nullptr},  // only the first 99 characters were kept
      {kLongName.substr(0, 99), RUNTIME_CLASS(CMakerModuleB)},
      {kLongName.substr(0, 98), nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(finder.SearchModule(c.name.c_str()), c.runtimeClass) << c.name.size() << " characters";
  EXPECT_EQ(registerLong.Name(), kLongName.substr(0, 99));

  // The register keeps the order of registration.
  std::vector<std::wstring> names;
  for (const CModuleRegister* r = CModuleRegister::Head(); r; r = r->Next())
    names.push_back(r->Name());
  auto at = [&](const wchar_t* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  EXPECT_LT(at(L"CModule"), at(L"CMakerModuleA"));
  EXPECT_LT(at(L"CMakerModuleA"), at(L"CMakerModuleB"));
  EXPECT_LT(at(L"CMakerModuleB"), at(L"NotCreatable"));
}

TEST_F(MakerTest, CreateModuleSetsNamesBitmapAndTheTreeLinks) {
  CCommandDispatcher dispatcher, unused;
  std::unique_ptr<CModule> root(
      CModuleMaker::CreateModule(L"AliasOfA", L"Root", L"Wurzel", L"Root node", 7, nullptr, &dispatcher));
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->IsKindOf(RUNTIME_CLASS(CMakerModuleA)));
  EXPECT_EQ(root->RegisteredName(), L"AliasOfA");
  EXPECT_EQ(root->ClassName(), L"CMakerModuleA");
  EXPECT_EQ(Describe(root.get()), L"CMakerModuleA|Root|Wurzel|Root node|7");
  EXPECT_EQ(root->CommandDispatcher(), &dispatcher);
  EXPECT_EQ(root->TopModule(), root.get());

  // With a parent the dispatcher comes from the parent, not the argument.
  std::unique_ptr<CModule> child(
      CModuleMaker::CreateModule(L"CMakerModuleB", L"Child", L"Kind", nullptr, 3, root.get(), &unused));
  ASSERT_TRUE(child);
  EXPECT_EQ(Describe(child.get()), L"CMakerModuleB|Child|Kind|Kind|3");
  EXPECT_EQ(static_cast<const CModule*>(child.get())->CommandDispatcher(), &dispatcher);
  EXPECT_EQ(child->TopModule(), root.get());
  EXPECT_EQ(child->ContainerModule(), root.get());
  EXPECT_TRUE(root->SubModules().IsEmpty());  // not appended

  std::unique_ptr<CModule> unnamed(CModuleMaker::CreateModule(L"CModule", L"Plain", L"", L"", 0, nullptr, nullptr));
  EXPECT_EQ(Describe(unnamed.get()), L"CModule|Plain|Plain||0");
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(MakerTest, CreateModuleFailuresAreReportedByName) {
  EXPECT_EQ(CModuleMaker::CreateModule(L"CUnknown", L"X", L"x", nullptr, 0, nullptr, nullptr), nullptr);
  auto errors = ErrorsWith(L"Interner Fehler:  Die Modul-Klasse 'CUnknown' konnte nicht gefunden werden!\n");
  EXPECT_EQ(errors.size(), 1u);

  EXPECT_EQ(CModuleMaker::CreateModule(L"NotCreatable", L"X", L"x", nullptr, 0, nullptr, nullptr), nullptr);
  errors = ErrorsWith(L"Interner Fehler:  Ein Modul der Klasse 'NotCreatable' konnte nicht erzeugt werden!\n");
  EXPECT_EQ(errors.size(), 1u);

  // An outdated dialog class is made as the class it names, with a notice.
  m_messages.clear();
  std::unique_ptr<CModule> former(
      CModuleMaker::CreateModule(L"CFormerDialog", L"Dlg", L"Dialog", nullptr, 2, nullptr, nullptr));
  ASSERT_TRUE(former);
  EXPECT_TRUE(former->IsKindOf(RUNTIME_CLASS(CMakerModuleA)));
  EXPECT_EQ(former->RegisteredName(), L"CMakerModuleA");
  EXPECT_EQ(Describe(former.get()), L"CMakerModuleA|Dlg|Dialog|Dialog|2");
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].text, L"Configuration outdated:  Class 'CMakerModuleA' is no longer a CModuleDialog! (Dlg Dialog)\n");
  EXPECT_EQ(m_messages[0].category, PrWin::Configuration);
  EXPECT_EQ(m_messages[0].style, PrWin::Plain);

  // Any other refusal leaves the module as far as it got.
  m_messages.clear();
  std::unique_ptr<CModule> half(CModuleMaker::CreateModule(L"CHalfBuilt", L"Half", L"H", nullptr, 0, nullptr, nullptr));
  ASSERT_TRUE(half);
  EXPECT_EQ(half->InstanceName(), L"Half");
  EXPECT_EQ(ErrorsWith(L"Internal error, Module Maker:  failed to create CHalfBuilt! (Half H)\n").size(), 1u);
}

TEST_F(MakerTest, MakeModulesCreatesTheTreeAndSkipsFailingLines) {
  CResourceSea sea;
  LoadSea(sea,
          L"BrisothModules: {\r\n\tCModule Root \"Root\" 0\r\n}\r\n"
          L"Root.Modules: {\r\n"
          L"\tCMakerModuleA Motor \"Motor links\" 4 \"Motor left\"\r\n"
          L"\tCUnknown Lost \"Lost one\" 5\r\n"
          L"; a comment line\r\n"
          L"\tCMakerModuleB Gear Getriebe 6\r\n"
          L"}\r\n"
          L"Motor.Modules: {\r\n\tCModule Sensor\r\n}\r\n"
          L"Lost.Modules: {\r\n\tCModule Orphan\r\n}\r\n");
  CCommandDispatcher dispatcher;
  std::unique_ptr<CModule> root(CModuleMaker::MakeModules(&sea, L"BrisothModules", nullptr, &dispatcher));
  ASSERT_TRUE(root);
  EXPECT_EQ(Describe(root.get()),
            L"CModule|Root|Root|Root|0[CMakerModuleA|Motor|Motor links|Motor left|4[CModule|Sensor|Sensor||0],"
            L"CMakerModuleB|Gear|Getriebe|Getriebe|6]");
  EXPECT_EQ(ErrorsWith(L"'CUnknown'").size(), 1u);
  EXPECT_EQ(m_messages.size(), 1u);

  // Every module knows its tree and reaches the dispatcher.
  CModule* sensor = root->FindModuleByName(L"Sensor");
  EXPECT_EQ(sensor->TopModule(), root.get());
  EXPECT_EQ(sensor->ContainerModule(), root->FindModuleByName(L"Motor"));
  EXPECT_EQ(sensor->CommandDispatcher(), &dispatcher);
  EXPECT_EQ(root->FindModuleByName(L"Orphan"), nullptr);

  // The result is the module of the last line, also when appended to a parent.
  CModule parent;
  parent.Create(L"Parent", nullptr);
  CModule* last = CModuleMaker::MakeModules(&sea, L"Root.Modules", &parent, nullptr);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->InstanceName(), L"Gear");
  EXPECT_EQ(InstanceNames(parent.SubModules()), L"Motor Gear ");
}

TEST_F(MakerTest, MakeModulesResultOfLastLineAndMissingLists) {
  CResourceSea sea;
  LoadSea(sea,
          L"EndsBadly: {\r\n\tCMakerModuleA First\r\n\tCUnknown Second\r\n}\r\n"
          L"Empty: {\r\n}\r\n"
          L"Plain:\t1 2 3\r\n");
  CModule parent;
  parent.Create(L"Parent", nullptr);
  EXPECT_EQ(CModuleMaker::MakeModules(&sea, L"EndsBadly", &parent, nullptr), nullptr);
  EXPECT_EQ(InstanceNames(parent.SubModules()), L"First ");
  m_messages.clear();
  for (const wchar_t* name : {L"Empty", L"Plain", L"Missing"}) {
    EXPECT_EQ(CModuleMaker::MakeModules(&sea, name, &parent, nullptr), nullptr) << name;
    EXPECT_FALSE(sea.HasEntry(L"Missing"));
  }
  EXPECT_EQ(CModuleMaker::MakeModules(nullptr, L"EndsBadly", &parent, nullptr), nullptr);
  EXPECT_TRUE(m_messages.empty());
  EXPECT_EQ(parent.SubModules().GetCount(), 1);
}

// A sub-module list that names a module already being built would build
// itself forever; it is reported and not followed again.
TEST_F(MakerTest, AListThatHoldsItselfIsFollowedOnce) {
  CResourceSea sea;
  LoadSea(sea,
          L"Top: {\r\n\tCModule Loop\r\n}\r\n"
          L"Loop.Modules: {\r\n\tCModule Inner\r\n\tCModule Loop\r\n}\r\n");
  std::unique_ptr<CModule> root(CModuleMaker::MakeModules(&sea, L"Top", nullptr, nullptr));
  ASSERT_TRUE(root);
  EXPECT_EQ(Describe(root.get()), L"CModule|Loop|Loop||0[CModule|Inner|Inner||0,CModule|Loop|Loop||0]");
  EXPECT_EQ(ErrorsWith(L"Loop.Modules").size(), 1u);
}

TEST_F(MakerTest, WriteBackWritesFiveFieldsPerModuleAndOnlyListsThatHaveLines) {
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  CCommandDispatcher dispatcher;
  std::unique_ptr<CModule> root(CModuleMaker::CreateModule(L"CModule", L"Root", L"", nullptr, 0, nullptr, &dispatcher));
  root->AddModule(CModuleMaker::CreateModule(L"AliasOfA", L"Motor", L"Motor links", nullptr, 4, root.get(), nullptr));
  CModule* gear = CModuleMaker::CreateModule(L"CMakerModuleB", L"Gear", L"Getriebe", L"Gearbox", 6, root.get(), nullptr);
  root->AddModule(gear);
  gear->AddModule(CModuleMaker::CreateModule(L"CModule", L"Shaft", L"", nullptr, 1, gear, nullptr));

  // Lists of an earlier state: one of a module now without sub-modules, and
  // a plain entry where a list is to be written.
  sea.AddListLine(L"Motor.Modules", L"CModule Old");
  sea.SetLine(L"Gear.Modules", L"not a list");

  EXPECT_EQ(CModuleMaker::WriteBack(&sea, L"BrisothModules", root.get()), 4);
  EXPECT_EQ(ListLines(sea, L"BrisothModules"), std::vector<std::wstring>{L"CModule|Root|Root|0|"});
  // The run-time class name, not the registered one; the neutral name in
  // the fifth field even when equal to the third.
  EXPECT_EQ(ListLines(sea, L"Root.Modules"),
            (std::vector<std::wstring>{L"CMakerModuleA|Motor|Motor links|4|Motor links",
                                       L"CMakerModuleB|Gear|Getriebe|6|Gearbox"}));
  EXPECT_TRUE(sea.IsListEntry(L"Gear.Modules"));
  EXPECT_EQ(ListLines(sea, L"Gear.Modules"), std::vector<std::wstring>{L"CModule|Shaft|Shaft|1|"});
  EXPECT_FALSE(sea.HasEntry(L"Motor.Modules"));
  EXPECT_FALSE(sea.HasEntry(L"Shaft.Modules"));

  // Written again, the lists are replaced, not extended.
  EXPECT_EQ(CModuleMaker::WriteBack(&sea, L"BrisothModules", root.get()), 4);
  EXPECT_EQ(ListLines(sea, L"Root.Modules").size(), 2u);
  EXPECT_EQ(CModuleMaker::WriteBackItem(&sea, gear), 1);
}

// Read from a file, written back into another sea, saved, read again: the
// same tree. A module read without a neutral-language name comes back with
// its user-interface name as that name (all five fields are written), and
// once written with it, the lists stay the same byte for byte.
TEST_F(MakerTest, ATreeWrittenBackAndReadAgainIsTheSame) {
  CResourceSea source;
  LoadSea(source,
          L"BrisothModules: {\r\n\tCModule Root\r\n}\r\n"
          L"Root.Modules: {\r\n"
          L"\tCMakerModuleA Motor \"Motor links\" 4 \"Motor left\"\r\n"
          L"\tCMakerModuleB Gear Getriebe 6\r\n"
          L"\tCModule Empty \"\" 2\r\n"
          L"}\r\n"
          L"Motor.Modules: {\r\n\tCModule Sensor \"Sensor 1\" 9\r\n\tAliasOfA Sensor2 S2 8\r\n}\r\n"
          L"Sensor.Modules: {\r\n\tCMakerModuleB Deep \"Tief unten\" 11 \"Deep down\"\r\n}\r\n");
  std::unique_ptr<CModule> first(CModuleMaker::MakeModules(&source, L"BrisothModules", nullptr, nullptr));
  ASSERT_TRUE(first);

  auto writeAndRead = [&](CModule* tree, const wchar_t* file) {
    CResourceSea written;
    EXPECT_TRUE(written.Create());
    EXPECT_EQ(CModuleMaker::WriteBack(&written, L"BrisothModules", tree), 7);
    EXPECT_TRUE(written.SaveAs(Path(file).c_str()));
    CResourceSea reread;
    EXPECT_TRUE(reread.Create(Path(file).c_str()));
    return std::unique_ptr<CModule>(CModuleMaker::MakeModules(&reread, L"BrisothModules", nullptr, nullptr));
  };
  std::unique_ptr<CModule> second = writeAndRead(first.get(), L"first.sea");
  ASSERT_TRUE(second);
  EXPECT_EQ(Describe(second.get(), false), Describe(first.get(), false));
  EXPECT_EQ(Describe(second.get()),
            L"CModule|Root|Root|Root|0[CMakerModuleA|Motor|Motor links|Motor left|4[CModule|Sensor|Sensor 1|Sensor 1|9"
            L"[CMakerModuleB|Deep|Tief unten|Deep down|11],CMakerModuleA|Sensor2|S2|S2|8],"
            L"CMakerModuleB|Gear|Getriebe|Getriebe|6,CModule|Empty|Empty|Empty|2]");

  std::unique_ptr<CModule> third = writeAndRead(second.get(), L"second.sea");
  ASSERT_TRUE(third);
  EXPECT_EQ(Describe(third.get()), Describe(second.get()));
  std::unique_ptr<CModule> fourth = writeAndRead(third.get(), L"third.sea");
  EXPECT_EQ(ReadBytes(Path(L"third.sea")), ReadBytes(Path(L"second.sea")));
  EXPECT_TRUE(ErrorsWith(L"").empty());
}

TEST_F(MakerTest, InitModulePropertiesCompletesTheLinksOfEveryDescendant) {
  CCommandDispatcher dispatcher;
  CModule root;
  root.ConnectCommandDispatcher(&dispatcher);
  root.Create(L"Root", nullptr);
  // Built without Create: no links at all.
  auto* a = new CModule;
  auto* a1 = new CModule;
  auto* b = new CModule;
  root.AddModule(a);
  a->AddModule(a1);
  root.AddModule(b);
  EXPECT_EQ(CModuleMaker::InitModuleProperties(&root), 3);
  for (CModule* m : {a, a1, b}) {
    EXPECT_EQ(m->TopModule(), &root);
    EXPECT_EQ(static_cast<const CModule*>(m)->CommandDispatcher(), &dispatcher);
  }
  EXPECT_EQ(a->ContainerModule(), &root);
  EXPECT_EQ(a1->ContainerModule(), a);
  EXPECT_EQ(CModuleMaker::InitModuleProperties(a1), 0);
}

}  // namespace
