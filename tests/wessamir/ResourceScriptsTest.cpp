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
  // Seventeen texts in each of the six languages: three of the connection
  // settings, three of the connection dialogs, the ADO writers' error, the
  // truncation message, five texts of the built-in tables and the four
  // criteria of the main data; then eight texts of the collector dialog (its
  // result tip is the criterion's text 17) and eight of the collector base;
  // then four of the parameter-database inspector and three of the
  // measurement lists (two column captions and the list files' filter);
  // then two of the archive collector and two of the defect-report collector.
  EXPECT_EQ(entries, 258u);
}

}  // namespace wessamirresourcescriptstest
