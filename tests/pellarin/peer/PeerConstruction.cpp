// A library built once at each optimisation level (-O0, -O1, -O2) that
// constructs one of every typed table the parameter library exports and binds
// its exported constants to references, as a library using them would: a
// constructor or constant the parameter library does not export fails to link
// here, at some levels only.
#include "pellarin/TableInstanceList.h"

#include <pellarin/tables/IpCalcParameter.h>

#include <cstdint>

// Looked up by name, so that the test program loads the three builds alike.
extern "C" __declspec(dllexport) int PeerMakeEveryTable(int* sea, int* plain) {
  const tableinstances::Made made = tableinstances::MakeEveryTable();
  *sea = made.sea;
  *plain = made.plain;
  return made.faults;
}

extern "C" __declspec(dllexport) const std::uint32_t* PeerNumEnums() {
  const std::uint32_t& value = QVIpCalcParameter::NumEnums;
  return &value;
}

extern "C" __declspec(dllexport) const std::uint32_t* PeerCalcParameterVersion() {
  const std::uint32_t& value = QVIpCalcParameter::s_version;
  return &value;
}
