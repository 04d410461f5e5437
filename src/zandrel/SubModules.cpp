// Changing a page's module tree at the user's request: creating, deleting,
// copying and duplicating sub-modules and keeping instance names unique.
// Each change keeps the tree, the main program's module tree view (through
// dispatcher commands) and the parameters in the layout sea in step.
#include <vector>

#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/ModuleMaker.h"
#include "resource.h"
#include "zandrel/EditDialogs.h"
#include "zandrel/GRectangle.h"
#include "zandrel/GraphMod.h"
#include "zandrel/GraphmodUebernehmenDialog.h"
#include "zandrel/LibResources.h"
#include "zandrel/OutputWndContainer.h"

namespace {
// The result is the name under which CModuleMaker looks up the class for a copy, so the class must
// be registered under its own name. The object must not be null.
CString RuntimeClassName(const CObject* object) {
  return CString(CStringA(object->GetRuntimeClass()->m_lpszClassName).Left(100));
}
}  // namespace

// Keys are formed from instance names, so a unique name also gives the new
// module keys of its own.
CString CGraphMod::MakeUniqueInstName(CString proposal) {
  // Blanks and colons are replaced before the search, so the name tested is the name used. With
  // "Bar 1" the search is for "Bar_1"; if that is taken, "Bar_12" and then "Bar_13" are tried.
  proposal.Replace(L' ', L'_');
  proposal.Replace(L':', L'-');
  // The search starts at the top graphic module, so that names elsewhere on the page count too; a
  // module without one searches from itself.
  CModule* top = TopGraphModule() ? TopGraphModule() : this;
  if (!top->FindModuleByName(proposal))
    return proposal;
  for (int number = 2;; ++number) {
    CString candidate;
    candidate.Format(L"%s%d", proposal.GetString(), number);
    if (!top->FindModuleByName(candidate))
      return candidate;
  }
}

// Proposes a name for a copy by looking at the last character only: "Bar3" gives "Bar4", "Bar9"
// gives "Bar10" and "Bar" gives "Bar2". An empty name gives "2". The result may be taken already;
// CloneAs makes it unique.
CString CGraphMod::CopyProposal(const CString& name) {
  const int length = name.GetLength();
  const wchar_t last = length > 0 ? name[length - 1] : L'\0';
  if (last >= L'0' && last < L'9') {
    CString proposal = name;
    proposal.SetAt(length - 1, static_cast<wchar_t>(last + 1));
    return proposal;
  }
  if (last == L'9')
    return name.Left(length - 1) + L"10";
  return name + L"2";
}

// Without a dispatcher the command is dropped silently and the tree change goes on. The module
// pointer travels with the command, so the module must still exist at the call.
void CGraphMod::SendToTreeView(const wchar_t* command, CModule* module) {
  if (CCommandDispatcher* dispatcher = CommandDispatcher())
    dispatcher->ProcessCommand(command, 0, module);
}

// The layout is marked as modified in every case where there is a top module, but the redraw is
// left out while m_drawing is set or when this module is itself the top.
void CGraphMod::RedrawTopAfterTreeChange() {
  if (!m_drawing && m_topGraphModule && m_topGraphModule != this)
    m_topGraphModule->Invalidate(1);
  if (m_topGraphModule)
    m_topGraphModule->SetLayoutModified();
}

CGraphMod* CGraphMod::CreateSubModule(const wchar_t* className, const CString& name, int bitmapId) {
  return CreateSubModule(className, name, name, bitmapId);
}

// Only the instance name is made unique; the title keeps the text as given, so "Bar 1" may get the
// instance name "Bar_1" and still be titled "Bar 1".
CGraphMod* CGraphMod::CreateSubModule(const wchar_t* className, const CString& instanceProposal,
                                      const CString& title, int bitmapId) {
  const CString instance = MakeUniqueInstName(instanceProposal);
  CModule* created = CModuleMaker::CreateModule(className, instance, title, title, bitmapId, this, nullptr);
  if (!created)
    return nullptr;
  AddModule(created);
  // A module that is no CGraphMod stays in the tree and is announced like the others, but the
  // caller gets nullptr. A null result therefore does not prove that nothing was created.
  auto* module = created->IsKindOf(RUNTIME_CLASS(CGraphMod)) ? static_cast<CGraphMod*>(created) : nullptr;
  if (module) {
    // Both seas are set before PostCreate, so that it already finds them in place.
    module->TheSea(TheSea());
    module->TheProjectSea(TheProjectSea());
  }
  created->PostCreate();
  SendToTreeView(L"AddModuleToTreeView", created);
  RedrawTopAfterTreeChange();
  return module;
}

CGraphMod* CGraphMod::NeuesSubmodul2() {
  CNewGraphModDlg2 dialog(TheProjectSea());
  if (dialog.DoModal() != IDOK)
    return nullptr;
  return CreateSubModule(dialog.m_className, dialog.m_name, dialog.m_bitmapId);
}

CGraphMod* CGraphMod::Klonen(CGraphMod* target) {
  CCloneGraphmodDialog dialog(UserIfName(), target != nullptr);
  dialog.m_name = CopyProposal(UserIfName());
  if (dialog.DoModal() != IDOK)
    return nullptr;
  return CloneAs(target, dialog.m_name, dialog.m_asSubModule != FALSE, dialog.m_recursive != FALSE);
}

void CGraphMod::NeuesSubmodul() {
  CNewGraphModDlg dialog(this);
  if (dialog.DoModal() != IDOK)
    return;
  if (m_topGraphModule)
    m_topGraphModule->SetLayoutModified();
  if (dialog.m_mode == CNewGraphModDlg::kDelete) {
    // An empty name chooses nothing. This module is excluded as well, since SubmodulLoeschen would
    // otherwise delete the object whose method is running.
    CModule* chosen = dialog.m_instanceName.IsEmpty() ? nullptr : FindModuleByName(dialog.m_instanceName);
    if (chosen && chosen != this && chosen->IsKindOf(RUNTIME_CLASS(CGraphMod)))
      SubmodulLoeschen(static_cast<CGraphMod*>(chosen), false);
    return;
  }
  CreateSubModule(dialog.m_className, dialog.m_instanceName, dialog.m_title, dialog.m_bitmapId);
}

CGraphMod* CGraphMod::GraphmodUebernehmen() {
  // The kind is checked first because the static_cast below does not check it.
  if (!m_topGraphModule || !m_topGraphModule->IsKindOf(RUNTIME_CLASS(CGOutputWndContainer)))
    return nullptr;
  CObList pages;
  if (static_cast<CGOutputWndContainer*>(m_topGraphModule)->FindSiblingPages(&pages) == 0)
    return nullptr;
  CGraphmodUebernehmenDialog dialog;
  dialog.m_pages = &pages;
  if (dialog.DoModal() != IDOK || !dialog.m_chosen)
    return nullptr;
  CGraphMod* created = Duplizieren(dialog.m_chosen, this);
  m_topGraphModule->Invalidate(1);
  m_topGraphModule->SetLayoutModified();
  return created;
}

// A null module or one that is not Loeschbar is left alone, as is one the user declines to delete.
// Nothing reports this back, so a caller must treat its pointer as invalid after the call.
void CGraphMod::SubmodulLoeschen(CGraphMod* sub, bool noConfirm) {
  if (!sub || !sub->Loeschbar())
    return;
  if (!noConfirm) {
    const CString question = FormatZandrelString(IDS_GM_DELETE_QUESTION, sub->UserIfName());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
  }
  // The order matters: the tree view command, PreDestroy and the removal of the parameters all
  // need the living object, and the module must leave the list before it is deleted, or the list
  // would hold a dangling pointer.
  SendToTreeView(L"RemoveModuleFromTreeView", sub);
  sub->PreDestroy();
  sub->RemoveAllParams();
  RemoveModule(sub);
  delete sub;
  RedrawTopAfterTreeChange();
}

CGraphMod* CGraphMod::CloneAs(CGraphMod* target, const CString& name, bool asSubModule, bool recursive) {
  const CString instance = MakeUniqueInstName(name);
  SaveAltName(instance);
  // A given target wins over asSubModule. Without a target the copy goes below this module or, as
  // its sibling, into the container.
  CModule* parent = target ? target : (asSubModule ? this : ContainerModule());
  if (!parent)
    return nullptr;
  CModule* created =
      CModuleMaker::CreateModule(RuntimeClassName(this), instance, name, name, BitmapId(), parent, nullptr);
  if (!created)
    return nullptr;
  parent->AddModule(created);
  if (m_topGraphModule)
    m_topGraphModule->SetLayoutModified();
  if (!created->IsKindOf(RUNTIME_CLASS(CGraphMod)))
    return nullptr;
  auto* copy = static_cast<CGraphMod*>(created);
  copy->TheSea(TheSea());
  copy->TheProjectSea(TheProjectSea());
  copy->PostCreate();
  copy->SetDialogData();
  // Nested calls come with a target, so once started the cloning goes down through all levels,
  // whatever the recursive flag of a nested call says.
  if (recursive || target) {
    // The list is taken first: the copy may itself be one of them.
    std::vector<CGraphMod*> subModules;
    ForEachGraphSubModule([&subModules, copy](CGraphMod* module) {
      if (module != copy)
        subModules.push_back(module);
    });
    // Klonen opens its dialog for each sub-module; cancelling one leaves out that module and what
    // lies below it, while the others are still copied.
    for (CGraphMod* module : subModules)
      module->Klonen(copy);
  }
  return copy;
}

// The receiver only serves the recursion; instance names are kept, so a
// module of the same kind and name in the target is overwritten.
CGraphMod* CGraphMod::Duplizieren(CGraphMod* source, CGraphMod* targetParent) {
  if (!source || !targetParent)
    return nullptr;
  CGraphMod* module = nullptr;
  const CString kind = source->ModuleName();
  targetParent->ForEachGraphSubModule([&](CGraphMod* candidate) {
    // The test of module keeps the first match, as the walk goes on over the remaining candidates.
    if (!module && candidate->ModuleName() == kind && candidate->InstanceName() == source->InstanceName())
      module = candidate;
  });
  if (!module) {
    CModule* created =
        CModuleMaker::CreateModule(RuntimeClassName(source), source->InstanceName(), source->UserIfName(),
                                   source->UserIfName(), source->BitmapId(), targetParent, nullptr);
    if (!created)
      return nullptr;
    targetParent->AddModule(created);
    if (!created->IsKindOf(RUNTIME_CLASS(CGraphMod)))
      return nullptr;
    module = static_cast<CGraphMod*>(created);
  }
  // The module borrows the source's seas so that LoadSettings reads the source's parameters. Only
  // then does it get those of the target, where Save writes the values. Swapping the seas earlier
  // would load from the wrong place.
  module->TheSea(source->TheSea());
  module->TheProjectSea(source->TheProjectSea());
  module->PostCreate();
  module->LoadSettings(source->TheSea());
  module->SetDialogData();
  module->TheSea(targetParent->TheSea());
  module->TheProjectSea(targetParent->TheProjectSea());
  module->Save();
  std::vector<CGraphMod*> subModules;
  source->ForEachGraphSubModule([&subModules](CGraphMod* sub) { subModules.push_back(sub); });
  for (CGraphMod* sub : subModules)
    Duplizieren(sub, module);
  return module;
}

// Renames the sub-modules of this module, at all graphic levels, against the names found from
// root. If root holds "Bar" and "Bar1", a sub-module "Bar" becomes "Bar11", since a "1" is
// appended until the name is free.
void CGraphMod::EindeutigeInstanznamen(CModule* root) {
  if (!root)
    return;
  for (POSITION position = SubModules().GetHeadPosition(); position;) {
    auto* sub = static_cast<CModule*>(SubModules().GetNext(position));
    CString name = sub->InstanceName();
    while (CModule* found = root->FindModuleByName(name)) {
      (void)found;
      name += L"1";
    }
    sub->SetName(name);
    // The same root is passed down, so deeper levels are tested against the same tree. A module
    // that is no CGraphMod is renamed, but its own sub-modules are not visited.
    if (sub->IsKindOf(RUNTIME_CLASS(CGraphMod)))
      static_cast<CGraphMod*>(sub)->EindeutigeInstanznamen(root);
  }
}
