// What each configurable column of the query dialog's measurement list
// shows (a standard column, an additional-information key or the modes) and
// whether it is shown, with its stored form: one list line "kind value
// shown" per column.
#pragma once

#include <framework/FrameworkCore.h>

#include <utility>
#include <vector>

class CResourceList;

class ORVANEL_API CTirrelColumnConfig {
public:
  // Column kinds; stored as these numbers. (Enumerators: a constant member
  // of an exported class would be imported from the DLL where it is bound
  // to a reference.)
  enum : int { STANDARD = 12368, ADDITIONAL = 12369, MODES = 12370 };

  // The first six columns show Time, Serial Number, Type, Test Bench, Result
  // and Test Kind; the others are hidden Time columns.
  explicit CTirrelColumnConfig(unsigned count);

  // Column indices are below Count(); callers keep to it.
  unsigned Count() const { return static_cast<unsigned>(m_config.size()); }
  int GetType(unsigned column) const { return m_config[column].first; }
  int GetValue(unsigned column) const { return m_config[column].second; }
  void Set(unsigned column, int kind, int value) { m_config[column] = {kind, value}; }
  bool IsActive(unsigned column) const { return m_active[column]; }
  void SetActive(unsigned column, bool shown) { m_active[column] = shown; }
  // Columns of kind ADDITIONAL.
  unsigned CountAdditional() const;

  // Line i sets column i; lines beyond the count are ignored, columns
  // without a line keep their contents, missing values read as 0.
  void ReadFromList(CResourceList& list);
  // Replaces the list's lines by one line per column.
  void WriteToList(CResourceList& list) const;

  bool operator==(const CTirrelColumnConfig& other) const {
    return m_config == other.m_config && m_active == other.m_active;
  }

private:
  std::vector<std::pair<int, int>> m_config;  // kind, value
  std::vector<bool> m_active;                 // as long as m_config
};
