// Modules and module lists: what Create gives a module, name patterns,
// depth-limited and breadth-first searches, position codes, the dispatcher
// found up the tree, ownership of sub-modules and the user level.
#include "CadrimoTestSupport.h"

namespace {

using cadtest::AddChild;
using cadtest::InstanceNames;

// A module class of its own for searches by class, counting destructions.
class CProbeModule : public CModule {
  DECLARE_DYNCREATE(CProbeModule)
public:
  CProbeModule() : CModule(L"Probe", 3) {}
  ~CProbeModule() override { ++destroyed; }
  static int destroyed;
};
int CProbeModule::destroyed = 0;
IMPLEMENT_DYNCREATE(CProbeModule, CModule)

class CDerivedProbe : public CProbeModule {
  DECLARE_DYNCREATE(CDerivedProbe)
};
IMPLEMENT_DYNCREATE(CDerivedProbe, CProbeModule)

// Root
//   A           (CModule)
//     A1        (CProbeModule)
//       Deep    (CModule)
//     A2        (CModule)
//   B           (CProbeModule)
//     B1        (CDerivedProbe)
//   Motor1      (CModule)
class ModuleTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_root.Create(L"Root", nullptr);
    CModule* a = AddChild(&m_root, L"A");
    CModule* a1 = AddChild(a, L"A1", new CProbeModule);
    AddChild(a1, L"Deep");
    AddChild(a, L"A2");
    CModule* b = AddChild(&m_root, L"B", new CProbeModule);
    AddChild(b, L"B1", new CDerivedProbe);
    AddChild(&m_root, L"Motor1");
  }
  CModule* M(const wchar_t* name) { return m_root.FindModuleByName(name); }
  CModule m_root;
};

TEST(ModuleTest, ConstructionAndCreateFillTheFields) {
  CModule plain;
  EXPECT_EQ(plain.UserIfName(), L"");
  EXPECT_EQ(plain.BitmapId(), 12);
  EXPECT_EQ(plain.MinUserLevel(), 1);
  EXPECT_EQ(plain.CommandDispatcher(), nullptr);

  // CreateObject makes the same default module.
  std::unique_ptr<CObject> created(RUNTIME_CLASS(CModule)->CreateObject());
  ASSERT_TRUE(created && created->IsKindOf(RUNTIME_CLASS(CModule)));
  EXPECT_EQ(static_cast<CModule*>(created.get())->BitmapId(), 12);

  CCommandDispatcher dispatcher;
  CModule root(L"", 5);
  root.ConnectCommandDispatcher(&dispatcher);
  root.Create(L"Root", nullptr);
  EXPECT_EQ(root.ClassName(), L"CModule");
  EXPECT_EQ(root.InstanceName(), L"Root");
  EXPECT_EQ(root.Name(), L"Root");
  EXPECT_EQ(root.UserIfName(), L"Root");  // an empty user-interface name shows the instance name
  EXPECT_EQ(root.UserIfNameNL(), L"");    // the neutral name stays
  EXPECT_EQ(root.TopModule(), &root);
  EXPECT_EQ(root.ContainerModule(), nullptr);
  EXPECT_EQ(root.CommandDispatcher(), &dispatcher);
  EXPECT_EQ(root.RegisteredName(), L"");

  CProbeModule* child = new CProbeModule;
  child->Create(L"Child", &root);
  EXPECT_TRUE(root.SubModules().IsEmpty());  // Create does not append
  root.AddModule(child);
  EXPECT_EQ(child->ClassName(), L"CProbeModule");
  EXPECT_EQ(child->UserIfName(), L"Probe");
  EXPECT_EQ(child->TopModule(), &root);
  EXPECT_EQ(child->ContainerModule(), &root);
  EXPECT_EQ(static_cast<const CModule*>(child)->CommandDispatcher(), &dispatcher);
}

// The dispatcher comes from the parent, or from above the parent when the
// parent has none; the non-const form walks up to the nearest one.
TEST(ModuleTest, DispatcherIsFoundUpTheContainerChain) {
  CCommandDispatcher top, middle;
  CModule root;
  root.ConnectCommandDispatcher(&top);
  root.Create(L"Root", nullptr);
  CModule* level1 = AddChild(&root, L"L1");
  level1->ConnectCommandDispatcher(nullptr);
  CModule* level2 = AddChild(level1, L"L2");
  EXPECT_EQ(static_cast<const CModule*>(level2)->CommandDispatcher(), &top);

  level1->ConnectCommandDispatcher(&middle);
  CModule* level2b = AddChild(level1, L"L2b");
  EXPECT_EQ(static_cast<const CModule*>(level2b)->CommandDispatcher(), &middle);

  // Own pointer null: the reference is that of the nearest ancestor with one.
  CModule* loose = new CModule;
  loose->SetParent(level1);
  level1->AddModule(loose);
  EXPECT_EQ(loose->CommandDispatcher(), &middle);
  EXPECT_EQ(&loose->CommandDispatcher(), &level1->CommandDispatcher());

  // Nobody has one: the (null) pointer of the topmost ancestor.
  CModule orphanRoot;
  orphanRoot.Create(L"Orphan", nullptr);
  CModule* orphan = AddChild(&orphanRoot, L"Child");
  CModule* grand = AddChild(orphan, L"Grand");
  EXPECT_EQ(grand->CommandDispatcher(), nullptr);
  EXPECT_EQ(&grand->CommandDispatcher(), &orphanRoot.CommandDispatcher());
}

TEST(ModuleTest, NamePatterns) {
  struct Case {
    const wchar_t* name;
    const wchar_t* pattern;
    bool matches;
  };
  const Case cases[] = {
      {L"Motor1", L"Motor:", true},  {L"MotorA", L"Motor:", true}, {L"Motor", L"Motor:", false},
      {L"Motor12", L"Motor:", false}, {L"a:c", L"abc", true},       {L"abc", L"abc", true},
      {L"Abc", L"abc", false},        {L"anything", L"", true},     {L"", L"", true},
      {L"", L":", false},             {L"x", L":", true},           {L"ab", L"abc", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CModule::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
}

TEST(ModuleTest, InfoTextShowsTheNeutralNameOnlyWhenItDiffers) {
  CModule same(L"Motor", 1);
  same.Create(L"M1", nullptr);
  same.SetMinUserLevel(3);
  EXPECT_EQ(same.InfoText(), L"Motor:\n\nClass: CModule\nInstance: M1\nmin. user level: 3");
  same.SetUserIfName(L"Moteur", L"Motor");
  EXPECT_EQ(same.InfoText(), L"Moteur (Motor):\n\nClass: CModule\nInstance: M1\nmin. user level: 3");
  same.SetUserIfName(L"100%");
  EXPECT_EQ(same.UserIfNameNL(), L"100%");
  EXPECT_EQ(same.InfoText(), L"100%:\n\nClass: CModule\nInstance: M1\nmin. user level: 3");
}

TEST_F(ModuleTreeTest, FindModuleIsBreadthFirstWithinAListAndLimitedByDepth) {
  CModuleList& top = m_root.SubModules();
  struct Case {
    const wchar_t* pattern;
    const CRuntimeClass* runtimeClass;
    int depth;
    const wchar_t* found;  // null for none
  };
  const Case cases[] = {
      {L"A", nullptr, 0, L"A"},
      {L"A1", nullptr, 0, nullptr},   // only the direct members
      {L"A1", nullptr, 1, L"A1"},
      {L"Deep", nullptr, 1, nullptr},
      {L"Deep", nullptr, 2, L"Deep"},
      {L"Deep", nullptr, -1, L"Deep"},
      {L"Motor:", nullptr, -1, L"Motor1"},
      {L"B:", nullptr, -1, L"B1"},
      {L"", nullptr, -1, nullptr},     // empty pattern without class finds nothing
      {L"", RUNTIME_CLASS(CProbeModule), 0, L"B"},
      {L"", RUNTIME_CLASS(CProbeModule), -1, L"B"},
      {L"", RUNTIME_CLASS(CDerivedProbe), -1, L"B1"},
      {L"A:", RUNTIME_CLASS(CProbeModule), -1, L"A1"},
      {L"A:", RUNTIME_CLASS(CDerivedProbe), -1, nullptr},
  };
  for (const Case& c : cases) {
    const CModule* found = top.FindModule(c.pattern, c.runtimeClass, c.depth);
    if (c.found) {
      ASSERT_NE(found, nullptr) << c.pattern << " " << c.depth;
      EXPECT_EQ(found->InstanceName(), c.found) << c.pattern << " " << c.depth;
    } else {
      EXPECT_EQ(found, nullptr) << c.pattern << " " << c.depth;
    }
  }
  // Every member of a list before any descendant, and the first member's
  // whole subtree before the next member's: Deep (third level, below A)
  // comes before B1 (second level, below B).
  EXPECT_EQ(top.FindModule(L"B", nullptr, -1)->InstanceName(), L"B");
  M(L"B1")->SetName(L"Dee:");
  EXPECT_EQ(top.FindModule(L"Dee:", nullptr, -1)->InstanceName(), L"Deep");
}

TEST_F(ModuleTreeTest, ModuleSearchesStartWithTheModuleItself) {
  EXPECT_EQ(m_root.FindModule(L""), &m_root);
  EXPECT_EQ(m_root.FindModule(L"Root"), &m_root);
  EXPECT_EQ(m_root.FindModule(L"", RUNTIME_CLASS(CModule)), &m_root);
  EXPECT_EQ(m_root.FindModule(L"", RUNTIME_CLASS(CProbeModule))->InstanceName(), L"B");
  // The module itself is compared exactly, its descendants by pattern.
  EXPECT_EQ(m_root.FindModule(L"R:::"), nullptr);
  EXPECT_EQ(M(L"A")->FindModule(L"A:")->InstanceName(), L"A1");
  EXPECT_EQ(m_root.FindModule(L"Deep", nullptr, 1), nullptr);
  EXPECT_EQ(m_root.FindModule(L"Deep", nullptr, 2)->InstanceName(), L"Deep");

  EXPECT_EQ(m_root.FindModuleByName(L"Root"), &m_root);
  EXPECT_EQ(m_root.FindModuleByName(L"Deep")->InstanceName(), L"Deep");
  EXPECT_EQ(m_root.FindModuleByName(L"deep"), nullptr);

  EXPECT_EQ(m_root.FindModuleByClassName(L"CModule"), &m_root);
  EXPECT_EQ(m_root.FindModuleByClassName(L"CProbeModule")->InstanceName(), L"A1");  // pre-order
  EXPECT_EQ(m_root.FindModuleByClassName(L"CDerivedProbe")->InstanceName(), L"B1");
  EXPECT_EQ(m_root.FindModuleByClassName(L"CProbe"), nullptr);
  EXPECT_EQ(m_root.FindModuleByClassName(L""), nullptr);
  EXPECT_EQ(m_root.SubModules().FindModuleByClassName(L"CProbeModule", 0)->InstanceName(), L"B");
  EXPECT_EQ(m_root.SubModules().FindModuleByClassName(L"CDerivedProbe", 0), nullptr);
}

TEST_F(ModuleTreeTest, FindModulesCollectsEveryMatchLevelByLevel) {
  struct Case {
    const wchar_t* pattern;
    const CRuntimeClass* runtimeClass;
    int depth;
    const wchar_t* found;
  };
  const Case cases[] = {
      {L"::", nullptr, -1, L"A1 A2 B1 "},
      {L"::", nullptr, 0, L""},
      {L"", RUNTIME_CLASS(CProbeModule), -1, L"B A1 B1 "},
      {L"", RUNTIME_CLASS(CProbeModule), 0, L"B "},
      {L"", nullptr, -1, L""},
      {L":", nullptr, -1, L"A B "},
      {L"::::", nullptr, -1, L"Deep "},
  };
  for (const Case& c : cases) {
    CModuleList found(true);
    const std::uint64_t count = m_root.SubModules().FindModules(found, c.pattern, c.runtimeClass, c.depth);
    EXPECT_EQ(InstanceNames(found), c.found) << c.pattern << " " << c.depth;
    EXPECT_EQ(count, static_cast<std::uint64_t>(found.GetCount()));
  }
  // The module's own form leaves the module out.
  CModuleList found(true);
  EXPECT_EQ(m_root.FindModules(found, L"", RUNTIME_CLASS(CModule)), 7u);
  EXPECT_EQ(InstanceNames(found), L"A B Motor1 A1 A2 Deep B1 ");
}

TEST_F(ModuleTreeTest, FindModulesByUINameVisitsInPreOrder) {
  M(L"A2")->SetUserIfName(L"Probe");
  CModuleList found(true);
  EXPECT_EQ(m_root.SubModules().FindModulesByUIName(found, L"Probe"), 4u);
  EXPECT_EQ(InstanceNames(found), L"A1 A2 B B1 ");
  found.RemoveAll();
  EXPECT_EQ(m_root.SubModules().FindModulesByUIName(found, L"Probe", RUNTIME_CLASS(CProbeModule), 0), 1u);
  EXPECT_EQ(InstanceNames(found), L"B ");
  found.RemoveAll();
  EXPECT_EQ(m_root.SubModules().FindModulesByUIName(found, L"probe"), 0u);
}

TEST_F(ModuleTreeTest, FindNextModuleIteratesOverTheMembersOnly) {
  CModuleList& top = m_root.SubModules();
  std::wstring seen;
  POSITION pos = nullptr;
  for (CModule* m = top.FindNextModule(pos, L":"); m; m = pos ? top.FindNextModule(pos, L":") : nullptr)
    seen += std::wstring(m->InstanceName().GetString()) + L" ";
  EXPECT_EQ(seen, L"A B ");
  EXPECT_EQ(pos, nullptr);  // after B comes Motor1, which does not match

  // The position designates the member after the match.
  pos = nullptr;
  EXPECT_EQ(top.FindNextModule(pos, L"B")->InstanceName(), L"B");
  EXPECT_EQ(top.GetModuleAtPosition(pos)->InstanceName(), L"Motor1");
  EXPECT_EQ(top.FindNextModule(pos, L"B"), nullptr);
  EXPECT_EQ(pos, nullptr);

  pos = nullptr;
  EXPECT_EQ(top.FindNextModule(pos, L"Motor:")->InstanceName(), L"Motor1");
  EXPECT_EQ(pos, nullptr);
  pos = nullptr;
  EXPECT_EQ(top.FindNextModule(pos, L"A1"), nullptr);  // no descent
  EXPECT_EQ(top.FindNextModule(pos, L""), nullptr);
  pos = nullptr;
  EXPECT_EQ(top.FindNextModule(pos, L"", RUNTIME_CLASS(CProbeModule))->InstanceName(), L"B");
  CModuleList empty(true);
  pos = nullptr;
  EXPECT_EQ(empty.FindNextModule(pos, L"A"), nullptr);
}

TEST_F(ModuleTreeTest, PositionCodesAddressModulesByTheirPlaces) {
  CModuleList& top = m_root.SubModules();
  EXPECT_EQ(top.ModulePositionCode(M(L"A")), L"A");
  EXPECT_EQ(top.ModulePositionCode(M(L"Motor1")), L"C");
  EXPECT_EQ(top.ModulePositionCode(M(L"A2")), L"AB");
  EXPECT_EQ(top.ModulePositionCode(M(L"Deep")), L"AAA");
  EXPECT_EQ(top.ModulePositionCode(&m_root), L"");
  for (const wchar_t* name : {L"A", L"A1", L"Deep", L"A2", L"B", L"B1", L"Motor1"})
    EXPECT_EQ(top.FindModuleByPositionCode(top.ModulePositionCode(M(name))), M(name)) << name;
  for (const wchar_t* code : {L"", L"1", L"@", L"D", L"AC", L"AAAA", L"BB"})
    EXPECT_EQ(top.FindModuleByPositionCode(code), nullptr) << code;
}

// Places from 1 to 60 in one list, and the 2nd sub-module of the 3rd member.
TEST(ModuleListTest, PositionCharactersOfLongLists) {
  CModule root;
  root.Create(L"Root", nullptr);
  for (int i = 1; i <= 60; ++i)
    AddChild(&root, (L"M" + std::to_wstring(i)).c_str());
  AddChild(root.FindModuleByName(L"M3"), L"Sub1");
  AddChild(root.FindModuleByName(L"M3"), L"Sub2");
  const CModuleList& list = root.SubModules();
  struct Case {
    int place;
    wchar_t character;
  };
  for (const Case& c : {Case{1, L'A'}, Case{26, L'Z'}, Case{27, L'a'}, Case{52, L'z'}, Case{53, L'\x00DF'},
                        Case{54, L'\x00E0'}, Case{60, L'\x00E6'}}) {
    CModule* module = root.FindModuleByName((L"M" + std::to_wstring(c.place)).c_str());
    EXPECT_EQ(CModuleList::PositionCharacter(c.place), c.character);
    EXPECT_EQ(list.ModulePositionCode(module), CString(&c.character, 1)) << c.place;
    EXPECT_EQ(list.FindModuleByPositionCode(CString(&c.character, 1)), module) << c.place;
  }
  EXPECT_EQ(list.ModulePositionCode(root.FindModuleByName(L"Sub2")), L"CB");
  EXPECT_EQ(list.FindModuleByPositionCode(L"CB")->InstanceName(), L"Sub2");
  // Place 61 does not exist.
  EXPECT_EQ(list.FindModuleByPositionCode(CString(L"\x00E7")), nullptr);
}

TEST_F(ModuleTreeTest, ListMembersByPositionAndVerify) {
  CModuleList& top = m_root.SubModules();
  EXPECT_TRUE(top.VerifyModule(M(L"Deep")));
  EXPECT_TRUE(top.VerifyModule(M(L"B")));
  EXPECT_FALSE(top.VerifyModule(&m_root));
  CModule stranger;
  EXPECT_FALSE(top.VerifyModule(&stranger));

  POSITION pos = top.GetTailPosition();
  EXPECT_EQ(top.GetPrevModule(pos)->InstanceName(), L"Motor1");
  EXPECT_EQ(top.GetModuleAtPosition(pos)->InstanceName(), L"B");
  EXPECT_EQ(top.GetNextModule(pos)->InstanceName(), L"B");
  EXPECT_EQ(top.GetModuleAtPosition(pos)->InstanceName(), L"Motor1");

  // A null position is the framework's invalid-argument exception.
  auto throwsInvalidArgument = [](auto step) {
    try {
      step();
    } catch (CInvalidArgException* e) {
      delete e;
      return true;
    }
    return false;
  };
  POSITION none = nullptr;
  EXPECT_TRUE(throwsInvalidArgument([&] { top.GetModuleAtPosition(nullptr); }));
  EXPECT_TRUE(throwsInvalidArgument([&] { top.GetNextModule(none); }));
  EXPECT_TRUE(throwsInvalidArgument([&] { top.GetPrevModule(none); }));
}

TEST(ModuleListTest, OwnershipOfNormalAndReferenceLists) {
  CProbeModule::destroyed = 0;
  auto* parent = new CProbeModule;
  parent->Create(L"Parent", nullptr);
  CProbeModule* child = static_cast<CProbeModule*>(AddChild(parent, L"Child", new CProbeModule));
  AddChild(child, L"Grandchild", new CProbeModule);

  {
    CModuleList references(true);
    references.AddModule(parent);
    references.AddModule(child);
    references.DeleteAllModules();  // does nothing on a reference list
    EXPECT_EQ(references.GetCount(), 2);
  }
  EXPECT_EQ(CProbeModule::destroyed, 0);

  // Removing never deletes; a module that is absent changes nothing.
  parent->RemoveModule(child);
  parent->RemoveModule(child);
  EXPECT_TRUE(parent->SubModules().IsEmpty());
  parent->AddModule(child);

  delete parent;  // the whole subtree goes with it
  EXPECT_EQ(CProbeModule::destroyed, 3);

  CModuleList owning;
  owning.AddModule(new CProbeModule);
  owning.AddModule(new CProbeModule);
  owning.DeleteAllModules();
  EXPECT_TRUE(owning.IsEmpty());
  EXPECT_EQ(CProbeModule::destroyed, 5);
}

TEST(ModuleTest, CurrentUserLevelComesFromTheApplicationSea) {
  cadtest::CMemoryProject project;
  ASSERT_TRUE(project.ok);
  CResourceSea* application = CSeaBase::ApplicationSea();
  EXPECT_EQ(CModule::CurrentUserLevel(), 2);
  EXPECT_FALSE(application->HasEntry(L"CurrentUserLevel"));  // read, not created
  application->LookupSetInt(L"CurrentUserLevel", 0);
  EXPECT_EQ(CModule::CurrentUserLevel(), 0);
  application->LookupSetInt(L"CurrentUserLevel", 4);
  EXPECT_EQ(CModule::CurrentUserLevel(), 4);
}

}  // namespace
