// Measurement list files on SQLite: the dialog filter per language, the
// written tree (root, count, ident text), long selections written and read
// whole, and reading back with repeated, held, unreadable and vanished
// idents; files built by hand as well as by the writer.
#include "ProtocolTestSupport.h"

#include <wessamir/maindata/MeasurementListFile.h>

#include <elsket/XmlDocument.h>
#include <framework/Resources.h>

#include <objbase.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace measurementlistfiletest {

using namespace protocoltest;
using wessamirtest::W;

// Bytes as they stand, into a file of the folder.
void Store(const std::wstring& path, const std::string& bytes) {
  // CREATE_ALWAYS truncates a file already at that path, so no old bytes trail the new ones. A
  // failed open records a fatal failure but returns from this helper alone; the calling test runs
  // on.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// A file of the idents text (UTF-8, "§" as C2 A7).
std::string ListBytes(const std::string& idents) {
  // The count attribute is fixed at 99, which matches none of the lists built here. The returns
  // checked below (2, 0, -1) therefore come from the idents found in the text and not from this
  // attribute.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MessungenListe>\n  <PkIdents Anzahl=\"99\">" + idents +
         "</PkIdents>\n</MessungenListe>\n";
}

class ListFileSqlite : public ProductionSqlite {
protected:
  void SetUp() override {
    ProductionSqlite::SetUp();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    language = AfxGetResourceLanguage();
    table = std::make_unique<CTemporaryTable>(settings, L"Selection");
  }
  void TearDown() override {
    // The table was made from the inherited settings, so it goes before the base fixture is torn
    // down. The resource language outlives a test and has to be put back for the next one.
    table.reset();
    AfxSetResourceLanguage(language);
    ProductionSqlite::TearDown();
  }
  long Measurement() {
    Run(L"INSERT INTO MainData (Serial, Type, TestBench, Time) VALUES ('S', 1, 1, '2024-05-10T12:00:00')");
    // The highest PkIdent is the new row's as long as idents grow with each insert, which holds
    // here because the tests calling this insert no idents of their own choosing.
    return Query(L"SELECT MAX(PkIdent) AS v FROM MainData");
  }
  std::set<long> Idents() {
    // ReadData fills a set of int, and the copy to long lets the result be compared with idents
    // from Query. Being a set, it hides the order of the rows.
    std::set<int> ids;
    table->ReadData(ids);
    return std::set<long>(ids.begin(), ids.end());
  }
  // The written file's PkIdents element, read back as a tree.
  struct Written {
    // An unreadable file leaves these defaults: empty strings and zero children. A check on the
    // root name then fails, so a missing file cannot pass for an empty list.
    std::wstring root, count, text;
    int children = 0;
  };
  Written ReadTree(const std::wstring& path) {
    CXmlDocument document;
    Written w;
    if (document.ReadDocument(path.c_str()) == 0)
      return w;
    CXmlNode* root = document.RootNode();
    w.root = W(root->Name());
    CXmlNodeList found;
    // The call returns how many children matched while the list collects them. The count is kept
    // apart because the text and the attribute are taken from the first match alone.
    w.children = root->GetChildrenByName(L"PkIdents", found);
    if (CXmlNode* idents = found.GetFirstNode()) {
      w.count = W(idents->GetAttributeValue(L"Anzahl"));
      w.text = W(idents->Value());
    }
    return w;
  }

  LANGID language = 0;
  testsupport::TempFolder folder;
  std::unique_ptr<CTemporaryTable> table;
};

TEST_F(ListFileSqlite, TheDialogFilterByLanguage) {
  // Hungarian and Romanian get the German filter, so these two languages fall back to it and not
  // to English. Each filter is made of label and pattern pairs split by bars, with a double bar
  // closing the list.
  const std::wstring german = L"Messungen-Listen (*.ml)|*.ml|Alle Dateien (*)|*||";
  const struct {
    LANGID language;
    std::wstring filter;
  } cases[] = {
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), german},
      {MAKELANGID(LANG_HUNGARIAN, SUBLANG_DEFAULT), german},
      {MAKELANGID(LANG_ROMANIAN, SUBLANG_DEFAULT), german},
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"Measurement List Files (*.ml)|*.ml|All Files (*)|*||"},
      {MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN), L"Liste delle Midure(*.ml)|*.ml|Tutti i File(*)|*||"},
      {MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN), L"Lista de mediciones (*.ml)|*.ml|Todos los ficheros (*)|*||"},
  };
  for (const auto& c : cases) {
    AfxSetResourceLanguage(c.language);
    EXPECT_EQ(W(CMeasurementListFile::FileDialogFilter()), c.filter) << c.language;
  }
}

TEST_F(ListFileSqlite, WritingGivesTheRootTheCountAndTheIdentText) {
  const std::wstring path = folder / L"two.ml";
  // Each ident is followed by a separator, the last one included: 12 and 345 give "12§345§", or
  // the same two pieces the other way round.
  table->AddNewRow(12);
  table->AddNewRow(345);
  EXPECT_TRUE(CMeasurementListFile::Write(path.c_str(), *table));
  Written w = ReadTree(path);
  EXPECT_EQ(w.root, L"MessungenListe");
  EXPECT_EQ(w.children, 1);
  EXPECT_EQ(w.count, L"2");
  // The table is read without an order.
  EXPECT_TRUE(w.text == L"12\u00A7345\u00A7" || w.text == L"345\u00A712\u00A7");

  const std::wstring empty = folder / L"empty.ml";
  table->ClearTable(CString());
  EXPECT_TRUE(CMeasurementListFile::Write(empty.c_str(), *table));
  w = ReadTree(empty);
  EXPECT_EQ(w.root, L"MessungenListe");
  EXPECT_EQ(w.count, L"0");
  EXPECT_EQ(w.text, L"");
  // Starting at -1 shows that Read really stores its result here: an empty list sets it to 0,
  // whereas a value left alone would stay -1.
  long removed = -1;
  EXPECT_EQ(CMeasurementListFile::Read(*table, empty.c_str(), &removed), 0);
  EXPECT_EQ(removed, 0);

  // A folder that does not exist: the write says so.
  EXPECT_FALSE(CMeasurementListFile::Write((folder / L"missing\\x.ml").c_str(), *table));
}

TEST_F(ListFileSqlite, LongSelectionsAreWrittenAndReadWhole) {
  std::set<long> written;
  {
    // All 700 inserts share one transaction, committed and closed by the end of this block, before
    // the file is written from the table.
    CSqlTransaction transaction(table.get());
    for (long i = 0; i < 700; ++i) {
      table->AddNewRow(1000000 + i * 7);
      written.insert(1000000 + i * 7);
    }
    transaction.Commit();
  }
  const std::wstring path = folder / L"long.ml";
  ASSERT_TRUE(CMeasurementListFile::Write(path.c_str(), *table));
  const Written w = ReadTree(path);
  EXPECT_EQ(w.count, L"700");
  // The idents run from 1000000 to 1000000 + 699 * 7 = 1004893, so each has seven digits and one
  // separator: 700 * 8 = 5600 characters. A text cut off or split anywhere would miss this length.
  EXPECT_EQ(w.text.size(), 700u * 8u);
  std::vector<long> pieces = CMeasurementListFile::SplitIdents(w.text.c_str());
  EXPECT_EQ(std::set<long>(pieces.begin(), pieces.end()), written);

  // Read back into a table of a MainData that knows them all.
  for (long ident : written)
    Run(L"INSERT INTO MainData (PkIdent, Serial) VALUES (" + std::to_wstring(ident) + L", 'S')");
  // Without the MainData rows inserted above, Read would drop the idents as vanished and return
  // less than 700. The table still holds the selection, which Read empties before it adds.
  long removed = -1;
  EXPECT_EQ(CMeasurementListFile::Read(*table, path.c_str(), &removed), 700);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(Idents(), written);
}

TEST_F(ListFileSqlite, ReadingCountsPiecesAndDropsVanishedIdents) {
  const long a = Measurement();
  const long b = Measurement();
  const long gone = b + 100;
  const std::string sep = "\xC2\xA7";
  const std::wstring path = folder / L"three.ml";
  // The text is a§gone§§b§. The doubled separator yields no piece, so three idents are read, one
  // is removed as missing from MainData, and the return is 3 - 1 = 2.
  Store(path, ListBytes(std::to_string(a) + sep + std::to_string(gone) + sep + sep + std::to_string(b) + sep));
  long removed = -1;
  EXPECT_EQ(CMeasurementListFile::ReadAdd(*table, path.c_str(), &removed), 2);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(Idents(), (std::set<long>{a, b}));

  // Repeated and held idents are counted, added once.
  const std::wstring repeated = folder / L"repeated.ml";
  Store(repeated, ListBytes(std::to_string(a) + sep + std::to_string(a) + sep));
  EXPECT_EQ(CMeasurementListFile::ReadAdd(*table, repeated.c_str()), 2);
  EXPECT_EQ(Idents(), (std::set<long>{a, b}));

  // "x" reads as 0, which MainData lacks; " 7x" as 7 the way _wtoi reads.
  EXPECT_EQ(CMeasurementListFile::SplitIdents(L"x\u00A7 7x\u00A7\u00A7-3\u00A7"), (std::vector<long>{0, 7, -3}));
  const std::wstring letters = folder / L"letters.ml";
  Store(letters, ListBytes("x" + sep));
  removed = -1;
  EXPECT_EQ(CMeasurementListFile::ReadAdd(*table, letters.c_str(), &removed), 0);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(Idents(), (std::set<long>{a, b}));

  // Read empties first; an unreadable file then leaves the table empty,
  // while ReadAdd changes nothing.
  const std::wstring broken = folder / L"broken.ml";
  Store(broken, "<MessungenListe><PkIdents>1");
  // The 42 must survive: when the file cannot be parsed, ReadAdd returns 0 without storing a
  // removal count.
  removed = 42;
  EXPECT_EQ(CMeasurementListFile::ReadAdd(*table, broken.c_str(), &removed), 0);
  EXPECT_EQ(removed, 42);
  EXPECT_EQ(Idents(), (std::set<long>{a, b}));
  EXPECT_EQ(CMeasurementListFile::ReadAdd(*table, (folder / L"none.ml").c_str(), &removed), 0);
  EXPECT_EQ(Idents(), (std::set<long>{a, b}));
  EXPECT_EQ(CMeasurementListFile::Read(*table, broken.c_str(), &removed), 0);
  EXPECT_TRUE(Idents().empty());

  // Without a PkIdents element only the removal runs, over rows held before.
  table->AddNewRow(gone);
  table->AddNewRow(a);
  const std::wstring bare = folder / L"bare.ml";
  Store(bare, "<MessungenListe><Other>5</Other></MessungenListe>");
  // The return is pieces read less idents removed, and the removal covers the whole table, not
  // just what the file brought. With no pieces and one held ident gone, that is 0 - 1 = -1.
  EXPECT_EQ(CMeasurementListFile::ReadAdd(*table, bare.c_str(), &removed), -1);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(Idents(), std::set<long>{a});

  // The statement that drops them.
  db::CStatementLog::Clear();
  CMeasurementListFile::RemoveMissingIdents(*table);
  EXPECT_EQ(db::CStatementLog::Texts().back(),
            L"DELETE FROM " + W(table->TableName()) + L" WHERE Ident NOT IN (SELECT PkIdent FROM MainData)");
}

TEST_F(ListFileSqlite, WrittenFilesReadBackIntoAnotherSelection) {
  const long a = Measurement();
  const long b = Measurement();
  table->AddNewRow(a);
  table->AddNewRow(b);
  const std::wstring path = folder / L"round.ml";
  ASSERT_TRUE(CMeasurementListFile::Write(path.c_str(), *table));
  CTemporaryTable other(settings, L"Other");
  // The target already holds one of the two idents in the file. ReadAdd still counts both pieces,
  // adds the one not yet held and removes none.
  other.AddNewRow(a);
  long removed = -1;
  EXPECT_EQ(CMeasurementListFile::ReadAdd(other, path.c_str(), &removed), 2);
  EXPECT_EQ(removed, 0);
  std::set<int> ids;
  other.ReadData(ids);
  EXPECT_EQ(ids, (std::set<int>{static_cast<int>(a), static_cast<int>(b)}));
}

}  // namespace measurementlistfiletest
