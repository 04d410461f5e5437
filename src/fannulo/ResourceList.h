// A cursor over the lines of a list entry of a sea: walks the lines that are
// not comments, finds lines by their first value or index, and appends,
// inserts and removes lines. A cursor on a constant sea never changes it.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>

class CResourceSea;
class CResourceEntry;

class FANNULO_API CResourceList {
public:
  // Creates the list (empty) when the sea has none of that identifier.
  CResourceList(CResourceSea* sea, const wchar_t* identifier);
  // Read-only; creates nothing.
  CResourceList(const CResourceSea* sea, const wchar_t* identifier);
  CResourceList(const CResourceList& other) = default;
  CResourceList& operator=(const CResourceList& other);
  ~CResourceList() = default;

  // 1 with a list entry, -1 without.
  int Status() const { return m_list ? 1 : -1; }

  bool GotoHead();
  bool GotoTail();
  bool GotoNext();
  bool GotoPrev();
  bool GotoLine(const wchar_t* key);
  bool GotoLine(std::size_t index);
  bool IsValid() const { return m_position != nullptr; }
  CResourceEntry* GetCurrentLine() const;
  CResourceEntry* GetLineByKey(const wchar_t* key);
  CResourceEntry* GetLineByKey(int key);
  CResourceEntry* GetLineByIndex(std::size_t index);

  // Lines that are not comments.
  std::size_t NrElements() const;
  // No lines at all (comment lines count here).
  bool IsEmpty() const;

  // New empty lines; the cursor stays where it is.
  CResourceEntry* AddLineTail();
  CResourceEntry* AddLineHead();
  CResourceEntry* InsertLine();
  void RemoveCurrent();
  void RemoveAll();

private:
  bool Writable() const;
  bool Step(POSITION from, bool forward);

  CResourceEntry* m_list;
  POSITION m_position = nullptr;
  bool m_readOnly;
};
