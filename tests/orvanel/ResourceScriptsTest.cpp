// No string id of the library carries two different texts in one language;
// the program embeds the scripts (ResourceSources.rc).
#include <gtest/gtest.h>

#include "support/ResourceScripts.h"

namespace resourcescriptstest {

using resourcescripts::CollectStrings;
using resourcescripts::StringEntry;

TEST(ResourceScripts, NoIdHasTwoTextsInOneLanguage) {
  std::size_t entries = 0;
  const std::vector<std::string> faults =
      resourcescripts::LibraryFaults("orvanel.rc", "tests/orvanel/ResourceSources.rc", entries);
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_GE(entries, 6u);
}

// The check itself finds a clash, and takes equal repetitions and other
// languages as they are.
TEST(ResourceScripts, TheCheckFindsAClash) {
  const std::map<std::string, long> ids{{"IDS_A", 10}};
  std::map<std::pair<std::string, long>, StringEntry> entries;
  std::vector<std::string> faults;
  CollectStrings("a.rc",
                 "LANGUAGE LANG_ENGLISH, SUBLANG_NEUTRAL\nSTRINGTABLE\nBEGIN\n  IDS_A \"one\"\nEND\n"
                 "LANGUAGE LANG_GERMAN, SUBLANG_NEUTRAL\nSTRINGTABLE\nBEGIN\n  10, \"eins\"\nEND\n",
                 ids, entries, faults);
  CollectStrings("b.rc", "LANGUAGE LANG_ENGLISH,SUBLANG_NEUTRAL\nSTRINGTABLE\nBEGIN\n  10 \"one\"\nEND\n", ids,
                 entries, faults);
  EXPECT_EQ(faults, std::vector<std::string>{});
  CollectStrings("c.rc",
                 "LANGUAGE LANG_GERMAN, SUBLANG_NEUTRAL\nSTRINGTABLE\nBEGIN\n  IDS_A \"zwei\"\n  IDS_B \"x\"\nEND\n",
                 ids, entries, faults);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("c.rc:4: id 10"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("unknown id IDS_B"), std::string::npos) << faults[1];
}

}  // namespace resourcescriptstest
