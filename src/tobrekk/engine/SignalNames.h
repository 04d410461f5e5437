// CSignalNames: display names of the y channels of a signal description,
// as an ordered list and as a map from channel index to name, so values
// can be labelled by channel.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <map>
#include <vector>

class CDescriptionInterface;

class TOBREKK_API CSignalNames {
public:
  using map_t = std::map<int, CString>;

  // The name of an application signal without one, and of the invalid entry.
  static const wchar_t* const DashName;

  CSignalNames();
  explicit CSignalNames(const CDescriptionInterface& description);
  CSignalNames(const CSignalNames& other) = default;
  CSignalNames(CSignalNames&& other) noexcept = default;
  CSignalNames& operator=(const CSignalNames& other) = default;
  CSignalNames& operator=(CSignalNames&& other) noexcept = default;
  ~CSignalNames() = default;

  void set(const CDescriptionInterface& description);
  // With the switch on, the next set enters (-1, dash name) into the map.
  void add_invalid(bool on) { m_addInvalid = on; }

  const std::vector<CString>& names() const { return m_names; }
  const map_t& map() const { return m_map; }

private:
  static constexpr std::size_t kReserved = 32;

  std::vector<CString> m_names;
  map_t m_map;
  bool m_addInvalid = false;
};
