// The data box base: its type tables, the tree it grows, path names and
// searches, the preparation and evaluation passes and the export head.
#include <gtest/gtest.h>

#include <elsket/UnicodeFile.h>
#include <fannulo/ResourceSea.h>
#include <gervanti/Progress.h>
#include <orvanel/data/DatenBox.h>
#include <orvanel/data/DatenBoxAuswertung.h>
#include <orvanel/data/DatenBoxExport.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"

namespace {

// art is expected both as the return value and in the output parameter, unterart just in the
// latter.
struct TypFall {
  int typ, subtyp;
  const wchar_t* label;  // null: not checked
  int art, unterart;
};

// Type and subtype are looked up separately. The unknown type 9 gives -1 but still gets name and
// kind 5 from subtype 7, and the unknown subtype 56 falls back to its number. The container
// subtype depends on the subtype for curves, with 20 for 7 and 23 for 10, while a container itself
// gets -1.
TEST(DatenBoxTypen, DescribesTypesAndSubtypesByTable) {
  const TypFall faelle[] = {
      {3, 1, L"Info (3) Zeit (1)", 1, 1},          {4, 7, L"Clavis (4) Spektrum (7)", 3, 5},
      {4, 8, nullptr, 3, 4},                       {4, 9, nullptr, 3, 6},
      {4, 10, nullptr, 3, 4},                      {5, 25, L"Ezakewe (5) Wert (25)", 2, 3},
      {6, 31, L"Report (6) Summenb. (31)", 1, 2},  {2, 56, L"Container (2) Subtyp 56", 0, 0},
      {9, 7, L"Typ 9 Spektrum (7)", -1, 5},
  };
  for (const auto& fall : faelle) {
    CString label;
    // 99 is not among the expected values, so a parameter that the call leaves untouched shows up
    // as a failure.
    int art = 99, unterart = 99;
    EXPECT_EQ(CDatenBox::TypBeschreibung(fall.typ, fall.subtyp, label, art, unterart), fall.art);
    if (fall.label)
      EXPECT_STREQ(label, fall.label);
    EXPECT_EQ(art, fall.art) << fall.typ << "-" << fall.subtyp;
    EXPECT_EQ(unterart, fall.unterart) << fall.typ << "-" << fall.subtyp;
  }
  const int container[][3] = {{4, 7, 20}, {4, 10, 23}, {3, 1, 17}, {5, 0, 19}, {6, 12, 18}, {2, 16, -1}};
  for (const auto& c : container)
    EXPECT_EQ(CDatenBox::ContainerSubtypFuer(c[0], c[1]), c[2]) << c[0] << "-" << c[1];
}

// A root with boxes that the test owns through the root's list.
class DatenBaum : public testing::Test {
protected:
  // The key has to be set before EinfuegePosition is asked, because the place among the parent's
  // children follows from it. The box is registered with the root at whatever depth it is
  // inserted.
  CDatenBox* Neu(CDatenBox* parent, int typ, int subtyp, const wchar_t* name, const CPalvornMFC& key = {}) {
    auto* box = new CDatenBox;
    box->Init(typ, subtyp);
    box->NameSetzen(name);
    box->SchluesselSetzen(key);
    parent->KindEinfuegen(box, parent->EinfuegePosition(box));
    wurzel.BoxAnmelden(box);
    return box;
  }
  static std::vector<CString> Namen(const CDatenBox* box) {
    std::vector<CString> names;
    // GetNext returns the element at pos and moves pos on, which becomes null after the last one
    // and ends the loop.
    for (POSITION pos = box->Kinder().GetHeadPosition(); pos;)
      names.push_back(static_cast<const CDatenBox*>(box->Kinder().GetNext(pos))->NameText());
    return names;
  }
  // The keys differ in the mode alone, so the order of the children follows from that letter.
  static CPalvornMFC Key(const wchar_t* mode) { return CPalvornMFC(mode, L"C1", L"L1", L"I1", L"P1", L"S1"); }

  CDatenBoxWurzel wurzel;
};

// A box goes in front of the first child with a greater key. A2 therefore lands before B1 and
// behind A1, whose key is equal. The count of 4 covers the container and its three children but
// not the root.
TEST_F(DatenBaum, ChildrenGoInKeyOrderAndEqualKeysAfterTheFirst) {
  CDatenBox* container = Neu(&wurzel, 2, 20, L"Spectra");
  Neu(container, 4, 7, L"B1", Key(L"B"));
  Neu(container, 4, 7, L"A1", Key(L"A"));
  Neu(container, 4, 7, L"A2", Key(L"A"));
  EXPECT_EQ(Namen(container), (std::vector<CString>{L"A1", L"A2", L"B1"}));
  EXPECT_EQ(container->Ebene(), 1);
  const auto* a1 = static_cast<CDatenBox*>(container->Kinder().GetHead());
  EXPECT_EQ(a1->Ebene(), 2);
  EXPECT_EQ(a1->Wurzel(), &wurzel);
  EXPECT_EQ(a1->Eltern(), container);
  EXPECT_STREQ(a1->UserName(), L"Spectra");
  EXPECT_STREQ(container->UserName(), L"");
  EXPECT_EQ(wurzel.BoxAnzahl(), 4u);
}

// A path leaves out the box where it starts: below m1 it begins with L1. The export path also
// drops the container Spectra, and the user name is the path without the box's own name. The
// container subtype comes from the container above the box, or from the box itself if it is one,
// and is 0 for the root.
TEST_F(DatenBaum, PathNamesStartBelowTheRootOrBelowContainers) {
  CDatenBox* spectra = Neu(&wurzel, 2, 20, L"Spectra");
  CDatenBox* m1 = Neu(spectra, 4, 0, L"M1");
  CDatenBox* l1 = Neu(m1, 4, 0, L"L1 (C1,S1)");
  CDatenBox* i1 = Neu(l1, 4, 7, L"I1");
  CString path;
  EXPECT_STREQ(i1->PfadName(path), L"Spectra / M1 / L1 (C1,S1) / I1");
  EXPECT_STREQ(i1->PfadName(path, m1), L"L1 (C1,S1) / I1");
  EXPECT_STREQ(i1->ExportPfadName(path, nullptr, L";"), L"M1;L1 (C1,S1);I1");
  EXPECT_STREQ(i1->ExportPfadName(path, l1, L" "), L"I1");
  EXPECT_STREQ(wurzel.PfadName(path), L"");
  EXPECT_STREQ(i1->UserName(), L"Spectra / M1 / L1 (C1,S1)");
  EXPECT_EQ(i1->ContainerSubtyp(), 20);
  EXPECT_EQ(spectra->ContainerSubtyp(), 20);
  EXPECT_EQ(wurzel.ContainerSubtyp(), 0);
  EXPECT_TRUE(i1->IstNachfahreVon(spectra));
  EXPECT_FALSE(spectra->IstNachfahreVon(i1));
}

// b is the one box with a key set whose sensor is empty, which is what the search by key parts
// looks for below.
TEST_F(DatenBaum, SearchesGoDepthFirstAndTreatEmptyPartsAsTheyShould) {
  CDatenBox* spectra = Neu(&wurzel, 2, 20, L"Spectra");
  CDatenBox* a = Neu(spectra, 4, 7, L"A", Key(L"A"));
  CPalvornMFC ohneSensor(L"B", L"C1", L"L1", L"I1", L"P1", L"");
  ohneSensor.Sensor(L"");
  ohneSensor.Channel(L"C1");
  CDatenBox* b = Neu(spectra, 4, 8, L"B", ohneSensor);

  // A null key ends the search at once with the box it started from, although its name and type do
  // not fit. An empty key, in contrast, fits any box and leaves the choice to name and type.
  EXPECT_EQ(spectra->BoxFinden(nullptr, L"A", 4, 7), spectra);
  const CPalvornMFC leer;
  EXPECT_EQ(wurzel.BoxFinden(&leer, nullptr, -1, 0), &wurzel);
  EXPECT_EQ(wurzel.BoxFinden(&leer, L"A", -1, 0), a);
  // The type alone does not decide here: a has type 4 too and comes first, but its subtype is 7.
  EXPECT_EQ(wurzel.BoxFinden(&leer, nullptr, 4, 8), b);
  EXPECT_EQ(wurzel.BoxZuTyp(4, 7), a);
  EXPECT_EQ(wurzel.BoxZuTyp(4, 9), nullptr);

  // An empty query part is "empty only" here; null is "any".
  EXPECT_EQ(wurzel.BoxZuSchluessel(nullptr, nullptr, nullptr, nullptr, nullptr, L"", 4, 0), b);
  EXPECT_EQ(wurzel.BoxZuSchluessel(L"A", nullptr, nullptr, nullptr, nullptr, nullptr, -1, 0), a);
  // The mode fits box a, but its sensor is S1 and the empty part asks for an empty one.
  EXPECT_EQ(wurzel.BoxZuSchluessel(L"A", nullptr, nullptr, nullptr, nullptr, L"", -1, 0), nullptr);
}

// A box whose preparation and evaluation are noted.
class CProtokollBox : public CDatenBox {
public:
  // Calls the base first so that the box is also marked as prepared. The returned 1 makes the
  // result of a pass equal to the number of boxes it prepared.
  int DatenAufbereiten(CGtrExtraktor* reader, int flags) override {
    CDatenBox::DatenAufbereiten(reader, flags);
    ++vorbereitet;
    return 1;
  }
  // The call is counted before the throw, so a failing box still shows that it was reached.
  bool Auswerten(CAuswertungsParameter* parameters, int flags, const CPalvornMFC& pattern) override {
    ++ausgewertet;
    if (wirft)
      throw CDatenBoxException(L"failed");
    return CDatenBox::Auswerten(parameters, flags, pattern);
  }
  int vorbereitet = 0;
  int ausgewertet = 0;
  bool wirft = false;
};

// A tree of nine noting boxes. boxes holds them in the order of creation, so index 0 is the
// container, 1 the info, 2 the single value, 3 to 6 the curves, 7 the one with the other key and 8
// its child.
class DatenBaumPaesse : public DatenBaum {
protected:
  // Inserts without a position, so the children keep the order of creation that the expected count
  // lists rely on, whatever their keys are.
  CProtokollBox* Box(CDatenBox* parent, int typ, int subtyp, const wchar_t* name, const CPalvornMFC& key) {
    auto* box = new CProtokollBox;
    box->Init(typ, subtyp);
    box->NameSetzen(name);
    box->SchluesselSetzen(key);
    parent->KindEinfuegen(box);
    wurzel.BoxAnmelden(box);
    boxes.push_back(box);
    return box;
  }
  void SetUp() override {
    CProtokollBox* container = Box(&wurzel, 2, 20, L"Spectra", {});
    Box(container, 3, 1, L"Time", {});
    ezakewe = Box(container, 5, 0, L"Value", Key(L"M"));
    // kurven[0] to kurven[3] are the curves of subtypes 7 to 10, in this order.
    for (int subtyp = 7; subtyp <= 10; ++subtyp)
      kurven.push_back(Box(container, 4, subtyp, L"Curve", Key(L"M")));
    // A box whose key does not match, with a matching child.
    fremd = Box(container, 4, 8, L"Other", Key(L"X"));
    unterFremd = Box(fremd, 4, 8, L"Below", Key(L"M"));
  }
  std::vector<int> Vorbereitet() const {
    std::vector<int> counts;
    for (auto* box : boxes)
      counts.push_back(box->vorbereitet);
    return counts;
  }

  std::vector<CProtokollBox*> boxes;
  std::vector<CProtokollBox*> kurven;
  CProtokollBox* ezakewe = nullptr;
  CProtokollBox* fremd = nullptr;
  CProtokollBox* unterFremd = nullptr;
};

// The counters run on from pass to pass, so later expectations include earlier ones. Container and
// info are prepared with each kind tried here. Kind 1 adds the single value, which makes 3.
TEST_F(DatenBaumPaesse, PreparationSelectsByDataKind) {
  // Order: container, info, single value, curves 7..10, other, below.
  EXPECT_EQ(AuswertungVorbereiten(&wurzel, nullptr, 1, CPalvornMFC::TheAsterisks(), nullptr), 3);
  EXPECT_EQ(Vorbereitet(), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(boxes[0]->DatenAufbereitet());

  // The container and the info have empty keys and are still prepared under this pattern. Kind 2
  // adds subtypes 8 and 10 and the child below the foreign box, which makes 5.
  const CPalvornMFC nurM(L"M", L"*", L"*", L"*", L"*", L"*");
  EXPECT_EQ(AuswertungVorbereiten(&wurzel, nullptr, 2, nurM, nullptr), 5);
  // Tracks and shift force with flag 2; the box with another key is skipped,
  // its child still prepared.
  EXPECT_EQ(Vorbereitet(), (std::vector<int>{2, 2, 1, 0, 1, 0, 1, 0, 1}));

  // Kind 4 adds the curve of subtype 7 to container and info, and kind 8 adds the one of subtype
  // 9, which makes 3 in both passes.
  EXPECT_EQ(AuswertungVorbereiten(&wurzel, nullptr, 4, nurM, nullptr), 3);
  EXPECT_EQ(kurven[0]->vorbereitet, 1);
  EXPECT_EQ(AuswertungVorbereiten(&wurzel, nullptr, 8, nurM, nullptr), 3);
  EXPECT_EQ(kurven[2]->vorbereitet, 1);
  EXPECT_EQ(kurven[3]->vorbereitet, 1);  // shift force never with 4 or 8
}

// Even the container at the top throws, and its children are evaluated all the same. The nine
// errors are reported through the counter, while the result stays true.
TEST_F(DatenBaumPaesse, EvaluationCountsOneErrorPerThrowingBoxAndGoesOn) {
  for (auto* box : boxes)
    box->wirft = true;
  int errors = 0;
  CSilentContainerProgress progress;
  EXPECT_TRUE(AuswertungBerechnen(&wurzel, nullptr, 255, CPalvornMFC::TheAsterisks(), errors, &progress));
  EXPECT_EQ(errors, static_cast<int>(boxes.size()));
  for (auto* box : boxes)
    EXPECT_EQ(box->ausgewertet, 1);
}

// The value set at the root must reach the deepest box, two levels below the container. Results
// are joined with and, so one false is enough to make the whole pass false without counting as an
// error.
TEST_F(DatenBaumPaesse, EvaluationCopiesTheSecondKindValueDownAndAndsTheResults) {
  wurzel.ArtWertSetzen(1, 17);
  int errors = 0;
  const CPalvornMFC nurM(L"M", L"*", L"*", L"*", L"*", L"*");
  // The container's empty key does not match the pattern: false.
  EXPECT_FALSE(AuswertungBerechnen(&wurzel, nullptr, 255, nurM, errors, nullptr));
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(unterFremd->ArtWert(1), 17);
  int errors2 = 0;
  // Kind 1 selects single values, kind 2 does not. A start box that is not selected gives false,
  // again without an error.
  EXPECT_TRUE(AuswertungBerechnen(ezakewe, nullptr, 1, nurM, errors2, nullptr));
  EXPECT_FALSE(AuswertungBerechnen(ezakewe, nullptr, 2, nurM, errors2, nullptr));
}

// Weights are visible references; a heavy child gets a container of its own.
TEST(DatenBoxFortschritt, ChildrenOf500ReferencesGetAContainer) {
  // The reference boxes get plain pointers into this vector. It is declared before them and so is
  // destroyed after them.
  std::vector<std::unique_ptr<CMessungReferenz>> messungen;
  for (int i = 0; i < 500; ++i)
    messungen.push_back(std::make_unique<CMessungReferenz>());
  // 500 and 499 references lie on either side of the limit from which a child gets a container.
  CDatenReferenzBox schwer, leicht;
  for (int i = 0; i < 500; ++i)
    schwer.NeueReferenzEindeutig(messungen[i].get());
  for (int i = 0; i < 499; ++i)
    leicht.NeueReferenzEindeutig(messungen[i].get());

  CDatenBoxWurzel wurzel;
  auto* a = new CDatenBox;
  a->Init(4, 7);
  a->DatenReferenzBoxSetzen(&schwer);
  auto* b = new CDatenBox;
  b->Init(4, 7);
  b->DatenReferenzBoxSetzen(&leicht);
  for (CDatenBox* box : {a, b}) {
    wurzel.KindEinfuegen(box);
    wurzel.BoxAnmelden(box);
  }
  // 500 + 499 = 999 when the children are counted as well. The root itself has no references,
  // which leaves 0 without them.
  EXPECT_EQ(wurzel.AnzahlSichtbare(true), 999);
  EXPECT_EQ(wurzel.AnzahlSichtbare(false), 0);

  CSilentContainerProgress progress;
  NumberProgressListe numbers;
  ContainerProgressListe containers;
  // Both lists get an entry per child, and one of the two is null at each index. An index
  // therefore names the same child in both.
  FortschrittKinderAnlegen(&wurzel, progress, numbers, &containers);
  ASSERT_EQ(numbers.size(), 2u);
  ASSERT_EQ(containers.size(), 2u);
  EXPECT_EQ(numbers[0], nullptr);
  EXPECT_NE(containers[0], nullptr);
  EXPECT_NE(numbers[1], nullptr);
  EXPECT_EQ(containers[1], nullptr);
  // The lists are emptied before the next call fills them, so that index 0 means the first child
  // again.
  containers.clear();
  numbers.clear();

  // Without a container vector every child is numeric.
  FortschrittKinderAnlegen(&wurzel, progress, numbers, nullptr);
  EXPECT_NE(numbers[0], nullptr);
  EXPECT_NE(numbers[1], nullptr);
  numbers.clear();

  // The pass with progress prepares both and reaches the end of the bar.
  EXPECT_EQ(AuswertungVorbereiten(&wurzel, nullptr, 255, CPalvornMFC::TheAsterisks(), &progress), 0);
  EXPECT_TRUE(a->DatenAufbereitet());
  EXPECT_TRUE(b->DatenAufbereitet());
  // The references belong to boxes the test owns.
  a->DatenReferenzBoxSetzen(nullptr);
  b->DatenReferenzBoxSetzen(nullptr);
}

// With weights of 0 and 0 no shares can be derived from the sum. Both children then count the
// same, so finishing the first one brings the bar to 0.5.
TEST(DatenBoxFortschritt, ChildrenThatAllWeighNothingCountAsEqual) {
  CDatenBoxWurzel wurzel;
  for (int i = 0; i < 2; ++i) {
    auto* box = new CDatenBox;
    box->Init(3, 1);
    wurzel.KindEinfuegen(box);
    wurzel.BoxAnmelden(box);
  }
  CSilentContainerProgress progress;
  NumberProgressListe numbers;
  FortschrittKinderAnlegen(&wurzel, progress, numbers, nullptr);
  numbers[0]->SetProgress(1.0f);
  EXPECT_FLOAT_EQ(progress.ComputeProgress(), 0.5f);
  numbers.clear();
}

// Writes a box to a file in the temp folder and hands the content back as UTF-8 text for
// comparison.
class DatenBoxExport : public orvaneltest::ArchivLumetraFixture {
protected:
  // Writes the head and, if abschluss is set, the tail. If kopf is given it receives the result of
  // Exportieren, so a test can tell an unknown format from a head that is rightly empty.
  std::string Schreiben(CDatenBox& box, int format, bool abschluss, bool* kopf = nullptr) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const CString path = CString(folder) + L"orvanel-datenbox-export.txt";
    {
      // The writer lives in its own block, so it is closed and destroyed before the file is opened
      // again for reading.
      CUnicodeFile file(CUnicodeFile::CodePageUtf8);
      EXPECT_TRUE(file.CreateForWrite(path));
      const bool ok = box.Exportieren(file, format, ExportSpalten);
      if (kopf)
        *kopf = ok;
      if (abschluss)
        box.ExportAbschluss(file, format, 0, false);
      file.Close();
    }
    std::string s;
    // Opened as binary, so the byte order mark and the carriage returns arrive as they were
    // written and are removed below.
    if (FILE* in = _wfopen(path, L"rb")) {
      char buffer[4096];
      for (size_t n; (n = fread(buffer, 1, sizeof buffer, in)) > 0;)
        s.append(buffer, n);
      fclose(in);
    }
    DeleteFileW(path);
    // Searching backwards from position 0 can match at the start alone. The UTF-8 mark is three
    // bytes long.
    if (s.rfind("\xEF\xBB\xBF", 0) == 0)
      s.erase(0, 3);
    std::string out;
    for (char c : s)
      if (c != '\r')
        out += c;
    return out;
  }
};

// Quotes and backslashes in the name must come out escaped. The unknown format 9 returns false and
// writes nothing.
TEST_F(DatenBoxExport, JsonHeadAndTailAroundAKindWithoutMembers) {
  CGtrArchivLumetra& modul = Anlegen();
  CDatenBoxWurzel wurzel(&modul);
  auto* box = new CDatenBox;
  box->Init(2, 20);
  box->NameSetzen(L"Box \"A\"\\1");
  wurzel.KindEinfuegen(box);
  wurzel.BoxAnmelden(box);
  EXPECT_EQ(Schreiben(*box, ExportJson, true), "{\n\"Data Item\": \"Box \\\"A\\\"\\\\1\"\n}\n");
  bool ok = true;
  EXPECT_EQ(Schreiben(*box, 9, false, &ok), "");
  EXPECT_FALSE(ok);
  // Without the title-line flag a CSV head is empty.
  EXPECT_EQ(Schreiben(*box, ExportCsv, false, &ok), "");
  EXPECT_TRUE(ok);
  // Without the setting for limited columns the limit is 16000. With it, the HTML test expects
  // 240.
  EXPECT_EQ(box->ExportSpaltenGrenze(), 16000);
}

TEST_F(DatenBoxExport, HtmlHeadCarriesTheTitleAndTheSharedOfficeHead) {
  CGtrArchivLumetra& modul = Anlegen();
  CDatenBoxWurzel wurzel(&modul);
  auto* box = new CDatenBox;
  box->Init(2, 20);
  box->NameSetzen(L"Spectra");
  wurzel.KindEinfuegen(box);
  wurzel.BoxAnmelden(box);
  // LookupBool takes the value by reference for reading and writing alike, so it needs a variable
  // even for a constant.
  bool begrenzt = true;
  Application().LookupBool(lookup::write, L"ExcelExport-LimitedColumns", begrenzt, 0);
  const std::string html = Schreiben(*box, ExportHtml, true);
  EXPECT_EQ(html.rfind("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n", 0), 0u) << html;
  EXPECT_NE(html.find("charset=utf-8"), std::string::npos);
  EXPECT_NE(html.find("<x:Name>Spectra</x:Name>"), std::string::npos) << html;
  EXPECT_NE(html.find("<title>Spectra</title>\n</head>\n\n<body>\n\n<h1>Spectra</h1>\n"), std::string::npos);
  const std::string tail = "\n</body>\n\n</html>\n";
  ASSERT_GT(html.size(), tail.size());
  EXPECT_EQ(html.substr(html.size() - tail.size()), tail);
  EXPECT_EQ(box->ExportSpaltenGrenze(), 240);
}

// The setting has numbered parts: 0 is the format name, 1 the orientation, 2 whether the precision
// is fixed, 3 the digits, 4 the separator and 6 the title line. Changes take effect when
// ExportFormatLesen is called.
TEST_F(DatenBoxExport, SettingsGiveFormatOrientationPrecisionAndSeparator) {
  CGtrArchivLumetra& modul = Anlegen();
  CDatenBoxWurzel wurzel(&modul);
  CResourceSea& sea = Application();
  CString name = L"csv-ansi", richtung = L"rows", trenner = L",";
  int fest = 1, stellen = 3;
  sea.LookupString(lookup::write, L"StandardExportFormat", name, 0);
  sea.LookupString(lookup::write, L"StandardExportFormat", richtung, 1);
  sea.LookupInt(lookup::write, L"StandardExportFormat", fest, 2);
  sea.LookupInt(lookup::write, L"StandardExportFormat", stellen, 3);
  sea.LookupString(lookup::write, L"StandardExportFormat", trenner, 4);
  int orientation = 0;
  EXPECT_EQ(ExportFormatLesen(&wurzel, &orientation), ExportCsvAnsi);
  EXPECT_EQ(orientation, ExportZeilen);
  EXPECT_EQ(wurzel.ExportGenauigkeit(), 3);
  EXPECT_STREQ(DatenExportTrenner(), L",");

  // An empty separator keeps the one in force; a long one is cut to 9.
  trenner = L"";
  name = L"unknown";
  // With a fixed precision switched off the result is -1, although part 3 still holds 3. An
  // unknown format name falls back to HTML.
  fest = 0;
  sea.LookupString(lookup::write, L"StandardExportFormat", trenner, 4);
  sea.LookupString(lookup::write, L"StandardExportFormat", name, 0);
  sea.LookupInt(lookup::write, L"StandardExportFormat", fest, 2);
  EXPECT_EQ(ExportFormatLesen(&wurzel), ExportHtml);
  EXPECT_STREQ(DatenExportTrenner(), L",");
  EXPECT_EQ(wurzel.ExportGenauigkeit(), -1);
  trenner = L"0123456789AB";
  sea.LookupString(lookup::write, L"StandardExportFormat", trenner, 4);
  ExportFormatLesen(&wurzel);
  EXPECT_STREQ(DatenExportTrenner(), L"012345678");

  // Title line on: CSV begins with the export path in that separator.
  bool titel = true;
  trenner = L";";
  sea.LookupString(lookup::write, L"StandardExportFormat", trenner, 4);
  sea.LookupBool(lookup::write, L"StandardExportFormat", titel, 6);
  ExportFormatLesen(&wurzel);
  EXPECT_TRUE(DatenExportTitelzeile());
  auto* box = new CDatenBox;
  box->Init(4, 7);
  box->NameSetzen(L"M1");
  wurzel.KindEinfuegen(box);
  wurzel.BoxAnmelden(box);
  auto* kind = new CDatenBox;
  kind->Init(4, 7);
  kind->NameSetzen(L"I1");
  box->KindEinfuegen(kind);
  wurzel.BoxAnmelden(kind);
  // The title is the export path of the box: its parent M1, then I1. CSV joins the parts with the
  // separator that was set, while the text format uses a comma and a blank.
  EXPECT_EQ(Schreiben(*kind, ExportCsv, false), "M1;I1\n");
  EXPECT_EQ(Schreiben(*kind, ExportText, false), "M1, I1\n");
  // Title line and separator are asked through functions without an object, so they outlast this
  // test. Other tests expect an empty CSV head, which needs the title line off again.
  titel = false;
  sea.LookupBool(lookup::write, L"StandardExportFormat", titel, 6);
  ExportFormatLesen(&wurzel);
}

// Control characters without a short form are written as a four-digit code. JSON has no way to
// write NaN or infinity, hence null. The second argument sets the decimals, with 1.26 rounding to
// 1.3 at one digit, and a request for 40 is cut to 15.
TEST(DatenBoxJson, EscapesTextsAndWritesNonFiniteNumbersAsNull) {
  EXPECT_STREQ(JsonText(L"a\"b\\c\n\x01"), L"a\\\"b\\\\c\\n\\u0001");
  EXPECT_STREQ(JsonZahl(std::numeric_limits<double>::quiet_NaN()), L"null");
  EXPECT_STREQ(JsonZahl(std::numeric_limits<double>::infinity()), L"null");
  EXPECT_STREQ(JsonZahl(1.26, 1), L"1.3");
  EXPECT_STREQ(JsonZahl(0.5), L"0.5");
  EXPECT_STREQ(JsonZahl(1.0, 40), L"1.000000000000000");
}

}  // namespace

namespace {

TEST(DatenBoxReferenzen, ReferencesCollectionsAndRemoval) {
  CDatenBoxWurzel wurzel;
  CDatenReferenzBox oben, unten;
  CMessungReferenz m1, m2;
  auto* container = new CDatenBox;
  container->Init(2, 20);
  container->DatenReferenzBoxSetzen(&oben);
  wurzel.KindEinfuegen(container);
  wurzel.BoxAnmelden(container);
  auto* kurve = new CDatenBox;
  kurve->Init(4, 7);
  kurve->DatenReferenzBoxSetzen(&unten);
  container->KindEinfuegen(kurve);
  wurzel.BoxAnmelden(kurve);

  CDatenReferenz* r = kurve->NeueReferenz(&m1, 4711);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->StartImFile(), 4711u);
  // A second call for the same measurement returns the existing reference and makes no duplicate.
  EXPECT_EQ(kurve->NeueReferenz(&m1, 0), r);
  // The root has no reference box here, so there is nowhere to make a reference and the result is
  // null.
  EXPECT_EQ(wurzel.NeueReferenz(&m1, 1), nullptr);
  // The second argument includes the children. The reference was made in the curve's own box and
  // does not appear in the container's, so the answer without children is false.
  EXPECT_TRUE(container->HatMessung(&m1, true));
  EXPECT_FALSE(container->HatMessung(&m1, false));
  EXPECT_FALSE(container->HatMessung(&m2, true));

  CObList list;
  wurzel.BoxenSammeln(list, 4, 7, true, nullptr);
  EXPECT_EQ(list.GetCount(), 1);
  list.RemoveAll();
  wurzel.BoxenMitDatenSammeln(list, true, nullptr);
  EXPECT_EQ(list.GetCount(), 0);  // nothing prepared yet
  AuswertungVorbereiten(&wurzel, nullptr, 255, CPalvornMFC::TheAsterisks(), nullptr);
  wurzel.BoxenMitDatenSammeln(list, true, nullptr);
  // The pass has prepared the container too, but it has no references, so the curve is the one box
  // collected.
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetHead(), kurve);

  // Removal at the container reaches the child. The curve loses its data and its prepared state,
  // so it has to be prepared again before its values are used.
  container->MessungEntfernen(&m1);
  EXPECT_FALSE(kurve->HatDaten(false));
  EXPECT_FALSE(kurve->DatenAufbereitet());
  // Locals are destroyed in reverse order, so oben and unten go before the root. They are detached
  // here so that the boxes no longer point to them when the root is destroyed.
  container->DatenReferenzBoxSetzen(nullptr);
  kurve->DatenReferenzBoxSetzen(nullptr);
}

}  // namespace
