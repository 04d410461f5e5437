// No string id of the library carries two different texts in one language;
// the program embeds the scripts (ResourceSources.rc).
#include <gtest/gtest.h>

#include "support/ResourceScripts.h"

namespace wessamirresourcescriptstest {

TEST(WessamirResourceScripts, NoIdHasTwoTextsInOneLanguage) {
  std::size_t entries = 0;
  const std::vector<std::string> faults =
      resourcescripts::LibraryFaults("wessamir.rc", "tests/wessamir/ResourceSources.rc", entries);
  EXPECT_EQ(faults, std::vector<std::string>{});
  // Thirteen texts in each of the six languages: three of the connection
  // settings, three of the connection dialogs, the ADO writers' error, the
  // truncation message and five texts of the built-in tables.
  EXPECT_EQ(entries, 78u);
}

}  // namespace wessamirresourcescriptstest
