#include "orvanel/db/IdNamePairSelection.h"

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <algorithm>

#include "orvanel/archive/DllStrings.h"
#include "resource.h"

void CopyIdNamePairs(const CIdNamePairList& source, CIdNamePairList& target) {
  if (&source == &target)
    return;
  target.clear();
  target.insert(target.end(), source.begin(), source.end());
}

CIdNamePairSelection::CIdNamePairSelection(const CIdNamePairList& available, const wchar_t* key)
    : m_available(available), m_selected(available), m_key(key ? key : L"") {
  ReadFromSea(CSeaBase::ApplicationSea());
}

CIdNamePairSelection::~CIdNamePairSelection() { WriteToSea(CSeaBase::ApplicationSea()); }

void CIdNamePairSelection::ReadFromSea(CResourceSea* sea) {
  if (m_key.IsEmpty() || !sea)
    return;
  if (!sea->IsListEntry(m_key)) {
    CopyIdNamePairs(m_available, m_selected);
    return;
  }
  m_selected.clear();
  CResourceList list(sea, m_key);
  for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line)
      continue;
    // A stored pair whose name changed since is no longer the same choice.
    const auto found = std::find_if(m_available.begin(), m_available.end(),
                                    CIdNamePair::HasIdAndName(line->GetInt(0), line->GetString(1)));
    if (found != m_available.end())
      m_selected.push_back(*found);
  }
}

void CIdNamePairSelection::WriteToSea(CResourceSea* sea) const {
  if (m_key.IsEmpty() || !sea)
    return;
  if (AllSelected()) {
    sea->Delete(m_key);
    return;
  }
  // An entry of that name that is no list would take no lines: the choice
  // would be lost without a word.
  if (sea->HasEntry(m_key) && !sea->IsListEntry(m_key))
    sea->Delete(m_key);
  CResourceList list(sea, m_key);
  list.RemoveAll();
  for (const CIdNamePair& pair : m_selected) {
    CResourceEntry* line = list.AddLineTail();
    if (!line)
      continue;
    line->SetInt(pair.ID(), 0);
    line->SetString(pair.Name(), 1);
  }
}

void CIdNamePairSelection::SetAvailable(const CIdNamePairList& available) { CopyIdNamePairs(available, m_available); }

void CIdNamePairSelection::SetSelected(const CIdNamePairList& selected) { CopyIdNamePairs(selected, m_selected); }

CString CIdNamePairSelection::GetSummaryText() const {
  if (AllSelected())
    return LoadDllString(IDS_QUERY_ANY);
  CString text;
  int named = 0;
  for (const CIdNamePair& pair : m_selected) {
    if (named == 6) {
      text += L", ...";
      break;
    }
    if (named++)
      text += L", ";
    text += pair.Name();
    if (text.GetLength() > kMaxSummary)
      break;
  }
  if (text.GetLength() > kMaxSummary)
    text = text.Left(kMaxSummary);
  return text;
}
