// The data box's assignments to graph modules, their sea lines and the base
// fill operations.
#include <belqora/array/GArrayVisualizer.h>
#include <belqora/ndplot/GSigNDPlot.h>
#include <belqora/scope/GnScope.h>
#include <cadrimo/Module.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <zandrel/GraphMod.h>
#include <zandrel/OutputWndContainer.h>
#include <zandrel/multivalue/MultiValueDisplay.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/text/GTextBox.h>

#include <algorithm>
#include <utility>
#include <cstdint>
#include <vector>

#include "orvanel/data/DatenBox.h"

namespace {

std::vector<CString> DatenBoxCodes(const CMapStringToPtr& map) {
  std::vector<CString> codes;
  CString code;
  void* value = nullptr;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    map.GetNextAssoc(pos, code, value);
    codes.push_back(code);
  }
  // The map keeps no order; written lines go in ascending position code.
  std::sort(codes.begin(), codes.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  return codes;
}

}  // namespace

std::vector<std::pair<CString, CGraphMod*>> CDatenBox::Zuordnungen() const {
  std::vector<std::pair<CString, CGraphMod*>> list;
  CString code;
  void* value = nullptr;
  for (POSITION pos = m_graphMods.GetStartPosition(); pos;) {
    m_graphMods.GetNextAssoc(pos, code, value);
    list.emplace_back(code, static_cast<CGraphMod*>(value));
  }
  return list;
}

bool CDatenBox::TextBoxFuellen(CGTextBox* box, int /*flags*/) {
  if (!box)
    return false;
  box->SetTextColorIndex(m_kurvenFarbOption);
  box->SetTextStr(m_name);
  return true;
}

bool CDatenBox::KeysTextBoxFuellen(CGKeysTextBox* box, int /*flags*/) {
  if (!box)
    return false;
  box->SetKeysText(m_name, 1, nullptr);
  return true;
}

bool CDatenBox::SigCurvePlotFuellen(CGSigCurvePlot*, int, CString) { return false; }
bool CDatenBox::ScopeFuellen(CGnScope*, int, CString) { return false; }
bool CDatenBox::ArrayVisualizerFuellen(CGArrayVisualizer*, int, CString) { return false; }
bool CDatenBox::NDPlotFuellen(CGSigNDPlot*, int, CString) { return false; }

void CDatenBox::OnGraphModDestruction(CGraphMod* module) {
  for (const CString& code : DatenBoxCodes(m_graphMods)) {
    void* value = nullptr;
    if (m_graphMods.Lookup(code, value) && value == module) {
      m_graphMods.RemoveKey(code);
      m_quellIndizes.RemoveKey(code);
      break;
    }
  }
}

int CDatenBox::QuellIndex(const CString& code) const {
  void* value = nullptr;
  if (!m_quellIndizes.Lookup(code, value))
    return -1;
  return static_cast<int>(reinterpret_cast<std::intptr_t>(value));
}

void CDatenBox::QuellIndexSetzen(const CString& code, int index) {
  m_quellIndizes.SetAt(code, reinterpret_cast<void*>(static_cast<std::intptr_t>(index)));
}

void CDatenBox::QuellIndexEntfernen(const CString& code) { m_quellIndizes.RemoveKey(code); }

bool CDatenBox::GraphModZuordnen(CGraphMod* module) {
  if (!module || !m_pGraphModWurzel)
    return false;
  const CString code = m_pGraphModWurzel->SubModules().ModulePositionCode(module);
  if (code.IsEmpty())
    return false;
  void* existing = nullptr;
  if (!m_graphMods.Lookup(code, existing))
    module->RegisterGraphModUser(this);
  m_graphMods.SetAt(code, module);
  return true;
}

void CDatenBox::GraphDatenZurueckziehen(const CString& code, CGraphMod* module, bool invalidate, bool forgetIndex) {
  if (!module)
    return;
  int index = QuellIndex(code);
  if (module->IsKindOf(RUNTIME_CLASS(CGSigNDPlot))) {
    static_cast<CGSigNDPlot*>(module)->DatenAbmelden();
  } else if (module->IsKindOf(RUNTIME_CLASS(CGSigCurvePlot))) {
    if (index > 0) {
      auto* plot = static_cast<CGSigCurvePlot*>(module);
      plot->CancelSource(index);
      plot->LegendeAktualisieren();
    }
  } else if (module->IsKindOf(RUNTIME_CLASS(CGTextBox))) {
    static_cast<CGTextBox*>(module)->SetTextStr(CString());
  } else if (module->IsKindOf(RUNTIME_CLASS(CGMultiValueDisplay))) {
    if (index > 0)
      static_cast<CGMultiValueDisplay*>(module)->CancelSource(index);
  }
  if (invalidate)
    module->Invalidate(1);
  if (forgetIndex)
    QuellIndexEntfernen(code);
}

void CDatenBox::AlleGraphenWischen(bool unregister) {
  for (const CString& code : DatenBoxCodes(m_graphMods)) {
    void* value = nullptr;
    m_graphMods.Lookup(code, value);
    auto* module = static_cast<CGraphMod*>(value);
    GraphDatenZurueckziehen(code, module, module && module->PageWindow() != nullptr, unregister);
    if (unregister && module)
      module->UnRegisterGraphModUser(this);
  }
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
    static_cast<CDatenBox*>(m_kinder.GetNext(pos))->AlleGraphenWischen(unregister);
}

void CDatenBox::AlleGraphZuordnungenLoesen() {
  for (const CString& code : DatenBoxCodes(m_graphMods)) {
    void* value = nullptr;
    if (m_graphMods.Lookup(code, value) && value)
      static_cast<CGraphMod*>(value)->UnRegisterGraphModUser(this);
  }
  m_graphMods.RemoveAll();
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
    static_cast<CDatenBox*>(m_kinder.GetNext(pos))->AlleGraphZuordnungenLoesen();
}

void CDatenBox::GraphZuordnungLoesen(const wchar_t* layoutName) {
  if (!layoutName || !*layoutName) {
    AlleGraphZuordnungenLoesen();
    return;
  }
  for (const CString& code : DatenBoxCodes(m_graphMods)) {
    void* value = nullptr;
    m_graphMods.Lookup(code, value);
    auto* module = static_cast<CGraphMod*>(value);
    // A module's page is the layout container at the top of its module tree.
    CGraphMod* top = module ? module->TopGraphModule() : nullptr;
    const auto* page = top != module ? dynamic_cast<const CGOutputWndContainer*>(top) : nullptr;
    if (page && page->LayoutName() && wcscmp(page->LayoutName(), layoutName) != 0)
      continue;
    if (module)
      module->UnRegisterGraphModUser(this);
    m_graphMods.RemoveKey(code);
  }
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
    static_cast<CDatenBox*>(m_kinder.GetNext(pos))->GraphZuordnungLoesen(layoutName);
}

void CDatenBox::ZuordnungLoesen(CGraphMod* module) {
  for (const CString& code : DatenBoxCodes(m_graphMods)) {
    void* value = nullptr;
    if (m_graphMods.Lookup(code, value) && value == module) {
      GraphDatenZurueckziehen(code, module, true, true);
      module->UnRegisterGraphModUser(this);
      m_graphMods.RemoveKey(code);
    }
  }
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
    static_cast<CDatenBox*>(m_kinder.GetNext(pos))->ZuordnungLoesen(module);
}

bool CDatenBox::IstZugeordnet(const CGraphMod* module) const {
  for (const CString& code : DatenBoxCodes(m_graphMods)) {
    void* value = nullptr;
    if (m_graphMods.Lookup(code, value) && value == module)
      return true;
  }
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
    if (static_cast<const CDatenBox*>(m_kinder.GetNext(pos))->IstZugeordnet(module))
      return true;
  return false;
}

void CDatenBox::GraphZuordnungenLookup(CResourceSea* sea, int mode, bool recursive) {
  CString prefix;
  SchluesselText(prefix, mode, false);
  ZuordnungenLookup(sea, mode, prefix);
  if (recursive)
    for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
      static_cast<CDatenBox*>(m_kinder.GetNext(pos))->GraphZuordnungenLookup(sea, mode, true);
}

void CDatenBox::ZuordnungenLookup(CResourceSea* sea, int mode, const wchar_t* prefix) {
  if (!sea)
    return;
  CString listName, optionsName;
  listName.Format(L"%s-GraphZuordnungen", prefix);
  optionsName.Format(L"%s-GraphOptionen", prefix);
  if (mode == lookup::write) {
    if (!m_graphMods.IsEmpty()) {
      CResourceList list(sea, listName);
      list.RemoveAll();
      for (const CString& code : DatenBoxCodes(m_graphMods)) {
        void* value = nullptr;
        m_graphMods.Lookup(code, value);
        const CString current =
            m_pGraphModWurzel ? m_pGraphModWurzel->SubModules().ModulePositionCode(static_cast<CModule*>(value)) : code;
        list.AddLineTail()->SetText(current.IsEmpty() ? code : current, 0);
      }
    } else {
      sea->Delete(listName);
      sea->Delete(optionsName);
    }
    sea->LookupInt(lookup::write, optionsName, m_kurvenFarbOption, 0);
    sea->LookupInt(lookup::write, optionsName, m_grenzFarbOption, 1);
    return;
  }
  m_graphMods.RemoveAll();
  m_quellIndizes.RemoveAll();
  if (sea->HasEntry(listName)) {
    bool found = false;
    {
      CResourceList list(sea, listName);
      for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
        const CString code = list.GetCurrentLine()->GetString(0);
        CModule* module = m_pGraphModWurzel ? m_pGraphModWurzel->SubModules().FindModuleByPositionCode(code) : nullptr;
        auto* graphMod = dynamic_cast<CGraphMod*>(module);
        if (!graphMod || code.IsEmpty())
          continue;
        void* existing = nullptr;
        if (!m_graphMods.Lookup(code, existing))
          graphMod->RegisterGraphModUser(this);
        m_graphMods.SetAt(code, graphMod);
        found = true;
      }
    }
    if (!found)
      sea->Delete(listName);
  }
  const auto readMode = static_cast<lookup::mode>(mode);
  sea->LookupInt(readMode, optionsName, m_kurvenFarbOption, 0);
  sea->LookupInt(readMode, optionsName, m_grenzFarbOption, 1);
}

// New maps are built whole, so that two modules that swap places keep theirs.
void CDatenBox::PositionsCodesErneuern(CModule* graphModRoot) {
  if (graphModRoot && !m_graphMods.IsEmpty()) {
    std::vector<std::pair<CString, void*>> modules, indices;
    for (const CString& code : DatenBoxCodes(m_graphMods)) {
      void* value = nullptr;
      m_graphMods.Lookup(code, value);
      CString current = graphModRoot->SubModules().ModulePositionCode(static_cast<CModule*>(value));
      if (current.IsEmpty())
        current = code;
      modules.emplace_back(current, value);
      void* index = nullptr;
      if (m_quellIndizes.Lookup(code, index)) {
        indices.emplace_back(current, index);
        m_quellIndizes.RemoveKey(code);
      }
    }
    m_graphMods.RemoveAll();
    for (const auto& [code, value] : modules)
      m_graphMods.SetAt(code, value);
    for (const auto& [code, index] : indices)
      m_quellIndizes.SetAt(code, index);
  }
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
    static_cast<CDatenBox*>(m_kinder.GetNext(pos))->PositionsCodesErneuern(graphModRoot);
}
