// The statistics wizard's parameter sets: the input is read as a sea file
// and its "StatistikWizard-Daten-F" list is read as the wizard reads a set.
// Lines whose key text does not hold the six key parts are skipped, names
// and key texts arrive whole, and write then read gives the same items.
#include <framework/FrameworkCore.h>

#include <string>
#include <vector>

#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaLookup.h"
#include "orvanel/wizards/WizardStatistikPS.h"
#include "support/ScratchStream.h"

namespace FuzzStatistikSets {

const wchar_t kListe[] = L"StatistikWizard-Daten-F";

// The stored lines whose key holds six parts: name and key text.
std::vector<std::pair<std::wstring, std::wstring>> Erwartet(CResourceSea& sea) {
  std::vector<std::pair<std::wstring, std::wstring>> lines;
  if (!sea.IsListEntry(kListe))
    return lines;
  CResourceList list(&sea, kListe);
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line)
      continue;
    const std::wstring key = line->GetString(1).GetString();
    std::size_t parts = 1;
    for (wchar_t c : key)
      parts += c == CPalvornMFC::kSeparator ? 1 : 0;
    if (parts == 6 && key.size() <= 500)
      lines.emplace_back(line->GetString(0).GetString(), key);
  }
  return lines;
}

std::vector<std::pair<std::wstring, std::wstring>> Gelesen(const CWizardStatistikPS& sheet) {
  std::vector<std::pair<std::wstring, std::wstring>> items;
  for (const auto& item : sheet.EintragListe()) {
    wchar_t key[501] = L"";
    Fuzz::Check(item->m_schluessel.BuildIdentificationString(key, 501), "a read key does not fit 500 characters");
    items.emplace_back(item->m_name.GetString(), key);
  }
  return items;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".statisticsets.sea");
  CResourceSea sea;
  CUnicodeFile file;
  sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)));
  const auto expected = Erwartet(sea);

  static CWizardStatistikPS sheet(nullptr, nullptr, L"Statistics");
  sheet.SeaSetzen(&sea);
  const bool listed = sea.IsListEntry(kListe);
  Fuzz::Check(sheet.SeaLookup(lookup::read_only, L"-F") == listed, "a set read without its list, or refused");
  if (!listed)
    return 0;
  Fuzz::Check(Gelesen(sheet) == expected, "a line skipped, a name or a key text not whole");
  for (const auto& item : sheet.EintragListe())
    Fuzz::Check(item->m_aktiv == 1 && item->m_hatStatistik == 0 && item->m_einheit.IsEmpty(),
                "a read item not fresh");

  CResourceSea written;
  written.Create();
  sheet.SeaSetzen(&written);
  Fuzz::Check(sheet.SeaLookup(lookup::write, L"-F"), "a set not written");
  const auto first = Gelesen(sheet);
  Fuzz::Check(sheet.SeaLookup(lookup::read_only, L"-F"), "a written set not read");
  Fuzz::Check(Gelesen(sheet) == first, "write then read gave other items");
  sheet.SeaSetzen(nullptr);
  sheet.AlleEintraegeLoeschen();
  return 0;
}

const Fuzz::CRegistration registration(
    "statisticsets", FuzzOne,
    {"StatistikWizard-Daten-F: {", "}", "\"", "\t", "\n", "\xc2\xa6", "*\xc2\xa6" "Ch1\xc2\xa6*\xc2\xa6*\xc2\xa6*\xc2\xa6",
     "(Name)", "-", "-1", "2147483647", "StatistikWizard-Verteilung-F: ", "10 1 0 1"});

}  // namespace FuzzStatistikSets
