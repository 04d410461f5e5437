// The state of one multi-selection filter of the query dialog: the id/name
// pairs on offer, the pairs chosen, and the Application-sea list under which
// the choice is kept from one run to the next (one line "id name" per
// chosen pair; no entry while every pair is chosen).
#pragma once

#include <framework/FrameworkCore.h>
#include <wessamir/tables/IdNamePair.h>

class CResourceSea;

class ORVANEL_API CIdNamePairSelection {
public:
  // All pairs selected, then the stored choice read from the Application
  // sea; an empty key is never read or written.
  CIdNamePairSelection(const CIdNamePairList& available, const wchar_t* key);
  // Writes the choice to the Application sea.
  ~CIdNamePairSelection();
  CIdNamePairSelection(const CIdNamePairSelection&) = delete;
  CIdNamePairSelection& operator=(const CIdNamePairSelection&) = delete;

  void ReadFromSea(CResourceSea* sea);
  void WriteToSea(CResourceSea* sea) const;

  // The selected list stays as it is.
  void SetAvailable(const CIdNamePairList& available);
  void SetSelected(const CIdNamePairList& selected);

  const CIdNamePairList& Available() const { return m_available; }
  const CIdNamePairList& Selected() const { return m_selected; }
  const CString& Key() const { return m_key; }
  // As many selected as available counts as all, whatever the pairs.
  bool AllSelected() const { return m_selected.size() == m_available.size(); }

  // The text of the filter's button: "any (*)" for all, else the first six
  // names and ", ..." when more follow; at most kMaxSummary characters.
  CString GetSummaryText() const;
  enum : int { kMaxSummary = 2047 };

private:
  CIdNamePairList m_available;
  CIdNamePairList m_selected;
  CString m_key;
};

// Replaces the target's pairs by copies of the source's. Pairs are copied,
// never assigned: a pair keeps its member kind for life.
ORVANEL_API void CopyIdNamePairs(const CIdNamePairList& source, CIdNamePairList& target);
