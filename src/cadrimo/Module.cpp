#include "cadrimo/Module.h"

#include <framework/FrameworkCore.h>

#include "fannulo/fannulo.h"
#include "cadrimo/ModuleMaker.h"

IMPLEMENT_DYNCREATE(CModule, CObject)

// A plain module serves as the root and as a folder of a module tree.
static CModuleRegister s_registerModule(RUNTIME_CLASS(CModule), L"CModule");

namespace {

bool IsOfClass(const CModule* module, const CRuntimeClass* runtimeClass) {
  return !runtimeClass || module->IsKindOf(runtimeClass);
}

bool Matches(const CModule* module, const wchar_t* pattern, const CRuntimeClass* runtimeClass) {
  return IsOfClass(module, runtimeClass) && CModule::MatchesPattern(module->Name(), pattern);
}

// An empty pattern without a class asks for nothing in particular: the list
// searches answer it with nothing.
bool AsksForNothing(const wchar_t* pattern, const CRuntimeClass* runtimeClass) {
  return (!pattern || !*pattern) && !runtimeClass;
}

// The character before c in the sequence of position characters: A..Z, a..z,
// then U+00DF and the code points after it.
wchar_t PreviousPositionCharacter(wchar_t c) {
  if (c == L'a')
    return L'Z';
  if (c == L'\x00DF')
    return L'z';
  return static_cast<wchar_t>(c - 1);
}

}  // namespace

// ------------------------------------------------------------ module list

CModuleList::CModuleList(bool referenceList) : CObList(10), m_referenceList(referenceList) {}

CModuleList::~CModuleList() {
  DeleteAllModules();
  RemoveAll();
}

POSITION CModuleList::AddModule(CModule* module) { return AddTail(module); }

void CModuleList::RemoveModule(CModule* module) {
  if (POSITION pos = Find(module))
    RemoveAt(pos);
}

// Each module deletes its own subtree through its destructor.
void CModuleList::DeleteAllModules() {
  if (m_referenceList)
    return;
  while (!IsEmpty())
    delete static_cast<CModule*>(RemoveHead());
}

CModule* CModuleList::GetModuleAtPosition(POSITION position) const {
  return static_cast<CModule*>(GetAt(position));
}

CModule* CModuleList::GetNextModule(POSITION& position) const { return static_cast<CModule*>(GetNext(position)); }

CModule* CModuleList::GetPrevModule(POSITION& position) const { return static_cast<CModule*>(GetPrev(position)); }

CModule* CModuleList::FindModule(const wchar_t* pattern, const CRuntimeClass* runtimeClass, int depth) {
  return const_cast<CModule*>(static_cast<const CModuleList*>(this)->FindModule(pattern, runtimeClass, depth));
}

// Breadth-first within the list (every member before any descendant),
// depth-first across the levels below.
const CModule* CModuleList::FindModule(const wchar_t* pattern, const CRuntimeClass* runtimeClass, int depth) const {
  if (AsksForNothing(pattern, runtimeClass))
    return nullptr;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CModule* module = GetNextModule(pos);
    if (Matches(module, pattern, runtimeClass))
      return module;
  }
  if (depth == 0)
    return nullptr;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CModule* module = GetNextModule(pos);
    if (module->SubModules().IsEmpty())
      continue;
    if (const CModule* found = module->SubModules().FindModule(pattern, runtimeClass, depth - 1))
      return found;
  }
  return nullptr;
}

CModule* CModuleList::FindModuleByName(const wchar_t* name) { return FindModule(name, nullptr, -1); }

// Pre-order: each member, then its subtree, before the next member.
CModule* CModuleList::FindModuleByClassName(const wchar_t* className, int depth) {
  if (!className || !*className)
    return nullptr;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CModule* module = GetNextModule(pos);
    if (module->ClassName() == className)
      return module;
    if (depth != 0 && !module->SubModules().IsEmpty())
      if (CModule* found = module->SubModules().FindModuleByClassName(className, depth - 1))
        return found;
  }
  return nullptr;
}

// The members first, then the levels below, as with FindModule.
std::uint64_t CModuleList::FindModules(CModuleList& found, const wchar_t* pattern, const CRuntimeClass* runtimeClass,
                                       int depth) const {
  if (AsksForNothing(pattern, runtimeClass))
    return 0;
  std::uint64_t count = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CModule* module = GetNextModule(pos);
    if (Matches(module, pattern, runtimeClass)) {
      found.AddModule(module);
      ++count;
    }
  }
  if (depth == 0)
    return count;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CModule* module = GetNextModule(pos);
    if (!module->SubModules().IsEmpty())
      count += module->SubModules().FindModules(found, pattern, runtimeClass, depth - 1);
  }
  return count;
}

std::uint64_t CModuleList::FindModulesByUIName(CModuleList& found, const wchar_t* userIfName,
                                               const CRuntimeClass* runtimeClass, int depth) const {
  std::uint64_t count = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CModule* module = GetNextModule(pos);
    if (IsOfClass(module, runtimeClass) && module->UserIfName() == (userIfName ? userIfName : L"")) {
      found.AddModule(module);
      ++count;
    }
    if (depth != 0 && !module->SubModules().IsEmpty())
      count += module->SubModules().FindModulesByUIName(found, userIfName, runtimeClass, depth - 1);
  }
  return count;
}

CModule* CModuleList::FindNextModule(POSITION& position, const wchar_t* pattern, const CRuntimeClass* runtimeClass) {
  return const_cast<CModule*>(static_cast<const CModuleList*>(this)->FindNextModule(position, pattern, runtimeClass));
}

// Only the members, from the position on; afterwards the position designates
// the member after the match (null after the last one).
const CModule* CModuleList::FindNextModule(POSITION& position, const wchar_t* pattern,
                                           const CRuntimeClass* runtimeClass) const {
  if (AsksForNothing(pattern, runtimeClass))
    return nullptr;
  if (!position)
    position = GetHeadPosition();
  while (position) {
    const CModule* module = GetNextModule(position);
    if (Matches(module, pattern, runtimeClass))
      return module;
  }
  return nullptr;
}

bool CModuleList::VerifyModule(const CModule* module) const {
  if (Find(const_cast<CModule*>(module)))
    return true;
  for (POSITION pos = GetHeadPosition(); pos;)
    if (GetNextModule(pos)->SubModules().VerifyModule(module))
      return true;
  return false;
}

wchar_t CModuleList::PositionCharacter(std::size_t place) {
  if (place <= 26)
    return static_cast<wchar_t>(L'A' + place - 1);
  if (place <= 52)
    return static_cast<wchar_t>(L'a' + place - 27);
  return static_cast<wchar_t>(0x00DF + place - 53);
}

// One character per level, from this list down to the module.
CString CModuleList::ModulePositionCode(const CModule* module) const {
  std::size_t place = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CModule* member = GetNextModule(pos);
    const wchar_t character = PositionCharacter(++place);
    const CString own(&character, 1);
    if (member == module)
      return own;
    const CString below = member->SubModules().ModulePositionCode(module);
    if (!below.IsEmpty())
      return own + below;
  }
  return CString();
}

// The first character counts down once per member until it reaches 'A';
// a place beyond the end or a character below 'A' designates no module.
CModule* CModuleList::FindModuleByPositionCode(CString code) const {
  if (code.IsEmpty())
    return nullptr;
  wchar_t c = code[0];
  CModule* selected = nullptr;
  for (POSITION pos = GetHeadPosition(); pos && c >= L'A';) {
    CModule* member = GetNextModule(pos);
    if (c == L'A') {
      selected = member;
      break;
    }
    c = PreviousPositionCharacter(c);
  }
  if (!selected)
    return nullptr;
  if (code.GetLength() == 1)
    return selected;
  return selected->SubModules().FindModuleByPositionCode(code.Mid(1));
}

// ------------------------------------------------------------ module

CModule::CModule(const wchar_t* userIfName, int bitmapId)
    : m_userIfName(userIfName), m_userIfNameNL(userIfName), m_subModules(false), m_bitmapId(bitmapId) {}

CModule::~CModule() { m_subModules.DeleteAllModules(); }

// Takes the module into a tree. The caller appends it to the parent's
// sub-modules afterwards. The dispatcher comes from the parent, or from the
// nearest ancestor above it that has one; a root keeps the one it was given.
void CModule::Create(const CString& instanceName, CModule* parent) {
  m_className = GetRuntimeClass()->m_lpszClassName;
  m_instanceName = instanceName;
  if (m_userIfName.IsEmpty())
    m_userIfName = m_instanceName;
  m_container = parent;
  if (!parent) {
    m_topModule = this;
    return;
  }
  m_topModule = parent->TopModule();
  if (parent->m_dispatcher)
    m_dispatcher = parent->m_dispatcher;
  else if (parent->ContainerModule())
    m_dispatcher = parent->ContainerModule()->CommandDispatcher();
  else
    m_dispatcher = nullptr;
}

void CModule::PostCreate() {
  for (POSITION pos = m_subModules.GetHeadPosition(); pos;)
    m_subModules.GetNextModule(pos)->PostCreate();
}

const CString& CModule::InfoText() const {
  if (m_userIfName != m_userIfNameNL)
    m_infoText.Format(L"%s (%s):\n\nClass: %s\nInstance: %s\nmin. user level: %d", m_userIfName, m_userIfNameNL,
                      m_className, m_instanceName, m_minUserLevel);
  else
    m_infoText.Format(L"%s:\n\nClass: %s\nInstance: %s\nmin. user level: %d", m_userIfName, m_className,
                      m_instanceName, m_minUserLevel);
  return m_infoText;
}

void CModule::SetUserIfName(const wchar_t* name) {
  m_userIfName = name;
  m_userIfNameNL = name;
}

void CModule::SetUserIfName(const wchar_t* name, const wchar_t* neutralName) {
  m_userIfName = name;
  m_userIfNameNL = neutralName;
}

// Without any dispatcher up the chain this is the (null) pointer of the
// topmost ancestor.
CCommandDispatcher*& CModule::CommandDispatcher() {
  CModule* module = this;
  while (!module->m_dispatcher && module->m_container)
    module = module->m_container;
  return module->m_dispatcher;
}

CModule* CModule::FindModule(const wchar_t* pattern, const CRuntimeClass* runtimeClass, int depth) {
  if (IsOfClass(this, runtimeClass) && (!pattern || !*pattern || m_instanceName == pattern))
    return this;
  return m_subModules.FindModule(pattern, runtimeClass, depth);
}

CModule* CModule::FindModuleByName(const wchar_t* name) {
  if (name && m_instanceName == name)
    return this;
  return m_subModules.FindModuleByName(name);
}

CModule* CModule::FindModuleByClassName(const wchar_t* className) {
  if (className && m_className == className)
    return this;
  return m_subModules.FindModuleByClassName(className, -1);
}

std::uint64_t CModule::FindModules(CModuleList& found, const wchar_t* pattern, const CRuntimeClass* runtimeClass,
                                   int depth) const {
  return m_subModules.FindModules(found, pattern, runtimeClass, depth);
}

int CModule::CurrentUserLevel() {
  CResourceSea* application = CSeaBase::ApplicationSea();
  return application ? application->LookupGetInt(L"CurrentUserLevel", 0, 2) : 2;
}

bool CModule::MatchesPattern(const CString& name, const wchar_t* pattern) {
  if (!pattern || !*pattern)
    return true;
  const int length = name.GetLength();
  if (static_cast<int>(wcslen(pattern)) != length)
    return false;
  for (int i = 0; i < length; ++i)
    if (pattern[i] != name[i] && pattern[i] != L':' && name[i] != L':')
      return false;
  return true;
}
