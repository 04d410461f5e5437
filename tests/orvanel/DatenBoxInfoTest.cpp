// The info boxes: condensing the texts of the listed measurements, their
// statistics and list texts, the kinds of info, filling text boxes, key
// lists, multi-value displays and plots, and the general-data tables.
#include <gtest/gtest.h>

#include <belqora/array/GArrayVisualizer.h>
#include <orvanel/data/DatenBoxInfo.h>
#include <orvanel/data/InfoWerteStatistikDlg.h>
#include <orvanel/data/DatenBoxZKT.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <orvanel/data/InfoWerteStatistikDlg.h>
#include <orvanel/layouts/GtrArLuLayouts.h>
#include <varnholt/index/DatenReferenz.h>
#include <zandrel/multivalue/MultiValueDisplay.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/text/GDateTextBox.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/text/GTextBox.h>
#include <zandrel/text/GTextBoxNumeric.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <memory>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TestPicture.h"

namespace {

// Mit adds 60 seconds for each measurement it makes, so the second one of a test lies at kT0 + 60
// and no two of them share a time.
constexpr std::int64_t kT0 = 1709618400;  // 2024-03-05 06:00:00 UTC

// Works on a root box over a module from Anlegen, with a reference box restarted on the module's
// measurements. Boxes made by Info hang below that root and share referenzen unless another
// reference box is passed in. A measurement has one reference, and so one text, per reference box.
// A test that needs two texts for the same measurement therefore gives its second box zweite.
class DatenBoxInfoTest : public orvaneltest::ArchivLumetraFixture {
protected:
  // The base fixture comes first because Anlegen is called on it. The root then needs the module
  // and its layout root, and the reference box needs the module's measurements.
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    modul = &Anlegen();
    wurzel = std::make_unique<CDatenBoxWurzel>(modul, modul->LayoutWurzel());
    referenzen.Neustart(&modul->Messungen());
  }
  // The root goes before the base fixture is torn down, since it was built on the module. TearDown
  // also runs before any member is destroyed, so the reference boxes that the info boxes point to
  // still exist at this moment, including those declared in derived fixtures.
  void TearDown() override {
    wurzel.reset();
    ArchivLumetraFixture::TearDown();
  }

  // Makes a box of type 3 with the given subtype. A null parent means the root, and null
  // references mean the shared referenzen. Type, name and reference box are set before the box
  // enters the tree, and it is registered with the root even when it hangs below another parent.
  // The tests don't delete the box, as it belongs to the tree.
  CDatenBoxInfo* Info(int subtype, const wchar_t* name, CDatenBox* parent = nullptr,
                      CDatenReferenzBox* references = nullptr) {
    auto* box = new CDatenBoxInfo;
    box->Init(3, subtype);
    box->NameSetzen(name);
    box->DatenReferenzBoxSetzen(references ? references : &referenzen);
    (parent ? parent : wurzel.get())->KindEinfuegen(box);
    wurzel->BoxAnmelden(box);
    return box;
  }
  // A measurement with a reference of the box holding the text.
  CMessungReferenz* Mit(CDatenBoxInfo* box, const wchar_t* text, int result = 1) {
    // The builder appends to the module's collection, so the new measurement is the last element,
    // which the next line fetches. With zaehler at 2 its time is kT0 + 120.
    testsupport::CMessungSammlungBuilder(modul->Messungen()).Messung(kT0 + 60 * zaehler++, L"S", L"T", L"B", result);
    CMessungReferenz* m = modul->Messungen()[modul->Messungen().Anzahl() - 1];
    // The text belongs to the reference and not to the measurement, so the reference has to be
    // made first. A prepared box needs another DatenAufbereiten before its value follows such a
    // change.
    box->TextSetzen(box->NeueReferenz(m, 0), text);
    return m;
  }
  // Takes a copy of the options, changes one member and sets the whole set again, so the other
  // display options keep their values. The word packs several settings into bits: 8 | 16 sets two
  // of them, and 2 << 7 puts a 2 into a field that starts at bit 7.
  void AllgDaten(int word) {
    CGtrArLuDaten::SDarstellOptionen options = modul->DatenSeite()->DarstellOptionen();
    options.allgDatenWort = word;
    modul->DatenSeite()->DarstellOptionenSetzen(options);
  }
  // Makes the layout page on the first call and hands out the same page afterwards, so all modules
  // of one test stand on one page. The page takes its description from the sea, so the name is
  // stored there before the page is made.
  CLayoutViewContainer* Seite() {
    if (!seite) {
      auto* sea = new CResourceSea;
      sea->LookupSetString(L"LayoutName", L"A");
      seite = modul->LayoutSeite()->SeiteAusSeeAnlegen(sea);
    }
    return seite;
  }
  // Creates a graphic module of type T on the test's page and adds it there. The name is the
  // module's own name on the page and has nothing to do with the name of the info box that fills
  // it later.
  template <class T>
  T* Modul(const wchar_t* name) {
    auto* module = new T;
    module->Create(name, Seite());
    Seite()->AddModule(module);
    return module;
  }

  CGtrArchivLumetra* modul = nullptr;
  CLayoutViewContainer* seite = nullptr;
  // Slots are numbered from 1 to kSlots inclusive, so the loop must not start at 0.
  static int Belegt(const CGMultiValueDisplay& display) {
    int n = 0;
    for (int slot = 1; slot <= CGMultiValueDisplay::kSlots; ++slot)
      n += display.SourceAt(slot).inUse ? 1 : 0;
    return n;
  }
  CDatenReferenzBox referenzen;
  // Spare reference box. Unlike referenzen it is not connected in SetUp, so a test has to call
  // Neustart on it before use.
  CDatenReferenzBox zweite;
  std::unique_ptr<CDatenBoxWurzel> wurzel;
  int zaehler = 0;
};

// One condensing case: the texts put in and what the box must hold afterwards. zahlwert is
// compared just where zahl is true.
struct VerdichtFall {
  std::vector<const wchar_t*> texte;
  const wchar_t* wert;
  bool zahl;
  float zahlwert;
};

// Equal texts condense to that text, differing ones to three asterisks, and nothing but empty ones
// to a dash. "12,5" counts as a number but reads as 12, because reading stops at the comma, while
// "12.5" gives 12.5. With no texts at all the value is empty and the box does not count as
// evaluated.
TEST_F(DatenBoxInfoTest, PreparationCondensesTheListedTexts) {
  const VerdichtFall faelle[] = {
      {{L"A", L"A"}, L"A", false, 0},         {{L"A", L"B"}, L"***", false, 0},
      {{L"", L""}, L"\u2014", false, 0},      {{L"12.5"}, L"12.5", true, 12.5f},
      {{L"12,5", L"12,5"}, L"12,5", true, 12}, {{}, L"", false, 0},
  };
  for (const auto& fall : faelle) {
    // Restarting drops the references of the previous case but leaves the measurements in the
    // module. In the second case the module holds four measurements, yet the box must count the
    // two that were referenced since the restart.
    referenzen.Neustart(&modul->Messungen());
    CDatenBoxInfo* box = Info(6, L"Comment");
    for (const wchar_t* text : fall.texte)
      Mit(box, text);
    EXPECT_EQ(box->DatenAufbereiten(nullptr, 0), static_cast<int>(fall.texte.size()));
    EXPECT_STREQ(box->WertText(), fall.wert);
    EXPECT_EQ(box->ZahlenwertGueltig(), fall.zahl) << CStringA(fall.wert).GetString();
    if (fall.zahl)
      EXPECT_FLOAT_EQ(box->Zahlenwert(), fall.zahlwert);
    EXPECT_EQ(box->Ausgewertet(), !fall.texte.empty());
  }
}

// Flag 1 takes the marked measurements, flag 2 the unmarked ones and 0 takes both. C is hidden and
// stays out in all three runs. With flag 0 the texts A and B remain, which gives a count of 2 and
// the asterisks for differing texts.
TEST_F(DatenBoxInfoTest, MarkFiltersAndHiddenMeasurementsLeaveTextsOut) {
  CDatenBoxInfo* box = Info(6, L"Comment");
  Mit(box, L"A")->Markieren(true);
  Mit(box, L"B");
  Mit(box, L"C")->Verbergen(true);
  EXPECT_EQ(box->DatenAufbereiten(nullptr, 1), 1);
  EXPECT_STREQ(box->WertText(), L"A");
  EXPECT_EQ(box->DatenAufbereiten(nullptr, 2), 1);
  EXPECT_STREQ(box->WertText(), L"B");
  EXPECT_EQ(box->DatenAufbereiten(nullptr, 0), 2);
  EXPECT_STREQ(box->WertText(), L"***");
  CString zusatz;
  box->ZusatzText(zusatz);
  EXPECT_STREQ(zusatz, L"***");
}

// The answer concerns the latest report against the first and does not remember differences in
// between. After 3, 4, 3 it is true again, and a further 4 makes it false. The working number
// stays at the first value, 3.
TEST_F(DatenBoxInfoTest, ReportedNumbersCompareWithTheFirst) {
  CDatenBoxInfo* box = Info(33, L"Ratio");
  box->ZahlenwertRuecksetzen();
  for (float v : {3.0f, 4.0f, 3.0f})
    box->ZahlenwertMelden(v);
  EXPECT_TRUE(box->GemeldetGleich());
  EXPECT_FLOAT_EQ(box->ArbeitsZahl(), 3.0f);
  box->ZahlenwertMelden(4.0f);
  EXPECT_FALSE(box->GemeldetGleich());
}

// The last argument of Mit is the result, and 0 counts as failed. The colour depends on the share
// of failures within one text: bad fails in 2 of 2, good in 0 of 1 and mixed in 1 of 2, which
// gives three different colours.
TEST_F(DatenBoxInfoTest, StatisticsColourFailedCountsAndListTexts) {
  CDatenBoxInfo* box = Info(2, L"Serial");
  CdRefInfoList leer;
  CString text;
  // The plain list has no name to insert, so the %1 stays in the text. A box fills in its own
  // name, as InfoText does with "Serial: no data found."
  leer.ListenText(text, 2);
  EXPECT_STREQ(text, L"%1: no data found.");

  Mit(box, L"bad", 0);
  Mit(box, L"bad", 0);
  Mit(box, L"good", 1);
  Mit(box, L"mixed", 0);
  Mit(box, L"mixed", 1);
  box->DatenAufbereiten(nullptr, 8);
  box->StatistikBerechnen();
  ASSERT_EQ(box->StatistikAnzahl(), 3u);
  const CdRefInfoList::SStatistik* s = box->Statistik();
  EXPECT_STREQ(s[0].text, L"bad");
  EXPECT_EQ(s[0].anzahl, 2u);
  EXPECT_EQ(s[0].farbe, 0x3200C8u);
  EXPECT_EQ(s[1].farbe, 0x32C800u);
  EXPECT_EQ(s[2].farbe, 0xC83200u);
  EXPECT_EQ(s[2].fehlerhaft, 1u);
  // The order is by falling count. With the counts 2, 1 and 2 just the last place is certain,
  // since bad and mixed tie, so the check looks at good alone.
  box->NachAnzahlSortieren();
  EXPECT_EQ(box->Statistik()[2].text, CString(L"good"));
  box->NachTextSortieren();
  EXPECT_EQ(box->Statistik()[0].text, CString(L"bad"));
  // Mode 0 lists distinct texts in the present sort order and puts no line break after the last
  // one. Five measurements give three lines here.
  box->ListenText(text, 0);
  EXPECT_STREQ(text, L"bad\r\ngood\r\nmixed");
}

// Mode 2 writes one line per reference, adds an arrow to the focus measurement and ends the last
// line with a break too. Mode 3 keeps the focus measurement and the marked ones: S1 stays because
// of the focus, S3 because of its mark, and S2 drops out.
TEST_F(DatenBoxInfoTest, ListTextMarksTheFocusAndFiltersMarked) {
  CDatenBoxInfo* box = Info(2, L"Serial");
  CMessungReferenz* s1 = Mit(box, L"S1");
  Mit(box, L"S2");
  Mit(box, L"S3")->Markieren(true);
  modul->Messungen().FokusMessungSetzen(s1);
  box->DatenAufbereiten(nullptr, 8);
  CString text;
  box->ListenText(text, 2);
  EXPECT_STREQ(text, L"S1 <<--\r\nS2\r\nS3\r\n");
  box->ListenText(text, 3);
  EXPECT_STREQ(text, L"S1 <<--\r\nS3\r\n");
}

// A name in braces gives kind 3, here with subtype 0. For other names the subtype decides, and the
// kinds are no continuous ranges: 43 and 48 are kind 4, while 44 and 47 between them are kind 0.
TEST(DatenBoxInfoArten, KindsByNameAndSubtype) {
  EXPECT_EQ(CDatenBoxInfo::InfoArt(L"{X}", 0), 3);
  const int faelle[][2] = {{6, 1}, {53, 2}, {56, 6}, {35, 4}, {32, 4}, {43, 4}, {48, 4}, {52, 4}, {44, 0}, {47, 0}};
  for (const auto& f : faelle)
    EXPECT_EQ(CDatenBoxInfo::InfoArt(L"Name", f[0]), f[1]) << f[0];
  EXPECT_TRUE(CDatenBoxInfo::IstDbVersion(L"CandidateDbVersion"));
  EXPECT_TRUE(CDatenBoxInfo::IstDbVersion(L"GeneralDbVersion"));
  EXPECT_TRUE(CDatenBoxInfo::IstDbVersion(L"{7}"));
  EXPECT_FALSE(CDatenBoxInfo::IstDbVersion(L"Project"));
}

// Boxes of subtypes 2 and 5 fill in the text as soon as the reference is made, without a call of
// TextSetzen. Subtype 2 takes the builder's second argument, "SN-1", and subtype 5 its fourth,
// "Bench 3".
TEST_F(DatenBoxInfoTest, OwnSubtypesTakeTheirTextFromTheMeasurement) {
  CDatenBoxInfo* serial = Info(2, L"Sernr");
  testsupport::CMessungSammlungBuilder(modul->Messungen()).Messung(kT0, L"SN-1", L"Gear", L"Bench 3", 1);
  CMessungReferenz* m = modul->Messungen()[0];
  ASSERT_NE(serial->NeueReferenz(m, 0), nullptr);
  EXPECT_STREQ(serial->DRefZurMessung(m)->TextWert(), L"SN-1");
  // The same measurement must carry a second text here. Its reference in referenzen already holds
  // "SN-1", so the bench box needs a reference box of its own.
  zweite.Neustart(&modul->Messungen());
  CDatenBoxInfo* bench = Info(5, L"Linie", nullptr, &zweite);
  bench->NeueReferenz(m, 0);
  EXPECT_STREQ(bench->DRefZurMessung(m)->TextWert(), L"Bench 3");
  CString key;
  CDatenBoxInfo* extra = Info(6, L"Operator");
  // The key text is made of type, subtype and name: 3, 6 and Operator become "3-6_Operator".
  extra->SchluesselText(key, 0, false);
  EXPECT_STREQ(key, L"3-6_Operator");
  EXPECT_EQ(extra->DarstellOptionen() & 0x400u, 0x400u);
  EXPECT_EQ(Info(35, L"Order")->DarstellOptionen(), 3u | 12u);
}

// The wording changes between no value, one value and several. The dots already follow when there
// are exactly five texts, although all five are listed.
TEST_F(DatenBoxInfoTest, InfoTextListsTheFirstFiveTexts) {
  CDatenBoxInfo* box = Info(2, L"Serial");
  CString text;
  box->InfoText(text);
  EXPECT_STREQ(text, L"Serial: no data found.");
  Mit(box, L"S1");
  box->InfoText(text);
  EXPECT_STREQ(text, L"Serial\ncontains one value:\nS1");
  for (const wchar_t* s : {L"S2", L"S3", L"S4", L"S5"})
    Mit(box, s);
  box->InfoText(text);
  EXPECT_STREQ(text, L"Serial\ncontains 5 values:\nS1\nS2\nS3\nS4\nS5\n...");
}

// The box puts its entries in front of those already in the menu and returns how many it added.
// Without data it adds none.
TEST_F(DatenBoxInfoTest, ContextMenuOfResultBoxesWithData) {
  CDatenBoxInfo* box = Info(4, L"Result");
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // This entry stands in for a menu that already has content. The new entries must take positions
  // 0 and 1 ahead of it.
  menu.AppendMenu(MF_STRING, 100, L"last");
  EXPECT_EQ(box->KontextMenue(&menu), 0);
  Mit(box, L"OK");
  EXPECT_EQ(box->KontextMenue(&menu), 2);
  EXPECT_EQ(menu.GetMenuItemID(0), 6001u);
  EXPECT_EQ(menu.GetMenuItemID(1), 6008u);
  CString label;
  menu.GetMenuString(6008, label, MF_BYCOMMAND);
  EXPECT_STREQ(label, L"Quick Data View");
  CMenu other;
  ASSERT_TRUE(other.CreatePopupMenu());
  // This box shares referenzen and so has the reference made above. It adds nothing because of its
  // subtype, not for lack of data.
  EXPECT_EQ(Info(1, L"Time")->KontextMenue(&other), 0);
}

// Bit 0 puts the name in front, and bit 1 moves the texts to the line below it. The field from bit
// 7 chooses the content: 0 gives the list, 1 the condensed value, and 2 the list with a break
// after the last line as well.
TEST_F(DatenBoxInfoTest, TextBoxShowsValueListOrNameByTheGeneralDataWord) {
  CDatenBoxInfo* box = Info(2, L"Serial");
  Mit(box, L"S1");
  Mit(box, L"S2");
  box->DatenAufbereiten(nullptr, 8);
  CGTextBox* text = Modul<CGTextBox>(L"Text");
  struct Fall {
    int word;
    const wchar_t* shown;
  } faelle[] = {
      {0, L"S1\r\nS2"},
      {1, L"Serial: S1\r\nS2"},
      {3, L"Serial: \r\nS1\r\nS2"},
      {1 << 7, L"***"},
      {(2 << 7) | 1, L"Serial: S1\r\nS2\r\n"},
  };
  for (const auto& fall : faelle) {
    // The box reads the word from the data page while it fills, so the word must be set before
    // each fill. In a failure message the last two cases appear as 128 and 257.
    AllgDaten(fall.word);
    EXPECT_TRUE(box->TextBoxFuellen(text, 0));
    EXPECT_STREQ(text->TextContent(), fall.shown) << fall.word;
  }
  // Flag 0x40 shows the evaluated value text whatever the word says.
  EXPECT_TRUE(box->TextBoxFuellen(text, 0x40));
  // The word is still 257 from the last case, which by itself would show the name and the list.
  EXPECT_STREQ(text->TextContent(), L"***");
}

// Without a focus measurement the call still returns true but leaves the date as it was. With one,
// the correction of 60 minutes is added to its time, which gives kT0 + 3600 seconds.
TEST_F(DatenBoxInfoTest, DateBoxGetsTheFocusTimeWithItsCorrectionInMinutes) {
  CDatenBoxInfo* box = Info(1, L"Zeit");
  auto* date = Modul<CGDateTextBox>(L"Date");
  const CTime before = date->Datum();
  EXPECT_TRUE(box->TextBoxFuellen(date, 0));
  EXPECT_EQ(date->Datum(), before);
  CMessungReferenz* m = Mit(box, L"");
  m->ZeitzonenKorrekturSetzen(60);
  modul->Messungen().FokusMessungSetzen(m);
  EXPECT_TRUE(box->TextBoxFuellen(date, 0));
  EXPECT_EQ(date->Datum().GetTime(), kT0 + 3600);
  // current starts at 1 so that the 0 checked below can come from nowhere but the date box.
  int format = 0, label = 0, lines = 0, current = 1;
  date->Eigenschaften(format, label, lines, current, 0);
  EXPECT_EQ(current, 0);
}

// Without reported numbers the box shows the number read from its prepared text, 2.5. After a
// reset and a report, the reported 7 takes precedence. The checks search within the text because
// the numeric box decides on its own format.
TEST_F(DatenBoxInfoTest, NumericBoxTakesTheReportedOrTheReadNumber) {
  CDatenBoxInfo* box = Info(33, L"Ratio");
  Mit(box, L"2.5");
  box->DatenAufbereiten(nullptr, 0);
  auto* numeric = Modul<CGTextBoxNumeric>(L"Number");
  numeric->SetTextStr(L"");
  EXPECT_TRUE(box->TextBoxFuellen(numeric, 0));
  EXPECT_NE(std::wstring(numeric->TextContent()).find(L"2.5"), std::wstring::npos) << CStringA(numeric->TextContent()).GetString();
  box->ZahlenwertRuecksetzen();
  box->ZahlenwertMelden(7.0f);
  EXPECT_TRUE(box->TextBoxFuellen(numeric, 0));
  EXPECT_NE(std::wstring(numeric->TextContent()).find(L"7"), std::wstring::npos) << CStringA(numeric->TextContent()).GetString();
}

// With the word at 0 there is one key for each of the three references. The value 2 in the field
// from bit 7 switches to distinct texts, which leaves T1 and T2.
TEST_F(DatenBoxInfoTest, KeyListsPerEntryOrPerDistinctText) {
  CDatenBoxInfo* box = Info(3, L"Type");
  Mit(box, L"T1");
  Mit(box, L"T1");
  Mit(box, L"T2");
  box->DatenAufbereiten(nullptr, 8);
  auto* keys = Modul<CGKeysTextBox>(L"Keys");
  EXPECT_TRUE(box->KeysTextBoxFuellen(keys, 0));
  EXPECT_EQ(keys->KeyCount(), 3u);
  AllgDaten(2 << 7);
  EXPECT_TRUE(box->KeysTextBoxFuellen(keys, 0));
  ASSERT_EQ(keys->KeyCount(), 2u);
  EXPECT_STREQ(keys->KeyAt(1).text, L"T2");
}

// There is one slot per distinct text, ordered by text, so T1 comes first although T2 was recorded
// first. For T2 the value is its count, 2, and the second value its failures, 1, from the one
// measurement with result 0.
TEST_F(DatenBoxInfoTest, MultiValueDisplayShowsCountsAndFailures) {
  CDatenBoxInfo* box = Info(3, L"Type");
  Mit(box, L"T2", 0);
  Mit(box, L"T1", 1);
  Mit(box, L"T2", 1);
  box->DatenAufbereiten(nullptr, 8);
  auto* display = Modul<CGMultiValueDisplay>(L"Bars");
  ASSERT_TRUE(box->MultiValueDisplayFuellen(display, 0, L"AA"));
  EXPECT_EQ(Belegt(*display), 2);
  EXPECT_STREQ(display->SourceAt(1).name, L"T1");
  EXPECT_FLOAT_EQ(display->SourceAt(2).value, 2.0f);
  EXPECT_FLOAT_EQ(display->SourceAt(2).second, 1.0f);
  EXPECT_EQ(display->SourceAt(2).kinds & 7u, 3u);
  // A second fill starts from empty slots.
  ASSERT_TRUE(box->MultiValueDisplayFuellen(display, 0, L"AA"));
  EXPECT_EQ(Belegt(*display), 2);
}

// Subtype 35 puts vertical markers at the multiples of its number: 25 gives 25, 50, 75 and 100.
// Subtype 36 does not fill the plot and returns false.
TEST_F(DatenBoxInfoTest, OrderSourceMarkersInArrayPlots) {
  auto* visualizer = Modul<CGArrayVisualizer>(L"Array");
  CDatenBoxInfo* order = Info(35, L"Order source");
  CDatenBoxInfo* other = Info(36, L"Order source id");
  EXPECT_FALSE(other->ArrayVisualizerFuellen(visualizer, 0, L"AA"));
  Mit(order, L"25");
  order->DatenAufbereiten(nullptr, 0);
  EXPECT_TRUE(order->ArrayVisualizerFuellen(visualizer, 0, L"AA"));
  ASSERT_EQ(visualizer->MarkerCount(), 4u);
  for (unsigned i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(visualizer->Marker(i)->value, 25.0f * static_cast<float>(i + 1));
    EXPECT_TRUE(visualizer->Marker(i)->vertical);
  }
  // At steps of 0.0001 the range up to 100 would take a million markers, so this run shows the cap
  // at 1000.
  order->TextSetzen(order->DRefZurMessung(modul->Messungen()[0]), L"0.0001");
  order->DatenAufbereiten(nullptr, 0);
  EXPECT_TRUE(order->ArrayVisualizerFuellen(visualizer, 0, L"AA"));
  EXPECT_EQ(visualizer->MarkerCount(), 1000u);
  Mit(order, L"30");
  order->DatenAufbereiten(nullptr, 0);
  // The two differing texts leave no single number. The fill still returns true, and the count
  // stays at 1000, where 25 alone had given four markers.
  EXPECT_STREQ(order->WertText(), L"***");
  EXPECT_TRUE(order->ArrayVisualizerFuellen(visualizer, 0, L"AA"));
  EXPECT_EQ(visualizer->MarkerCount(), 1000u);
}

// The ratio box gives the plot its factor for the x axis, with offset 0. An order box adds one
// marker that carries value, limit and text, unlike the array plot, which gets a marker for each
// multiple.
TEST_F(DatenBoxInfoTest, RatioAttachesTheXAxisAndOrderSourcesMarkTheCurvePlot) {
  auto* plot = Modul<CGSigCurvePlot>(L"Plot");
  CDatenBoxInfo* ratio = Info(33, L"Ratio");
  Mit(ratio, L"2.5");
  ratio->DatenAufbereiten(nullptr, 0);
  EXPECT_TRUE(ratio->SigCurvePlotFuellen(plot, 0, L"AA"));
  EXPECT_FLOAT_EQ(plot->XFactor(), 2.5f);
  EXPECT_FLOAT_EQ(plot->XOffset(), 0.0f);

  zweite.Neustart(&modul->Messungen());
  CDatenBoxInfo* order = Info(35, L"Order source", nullptr, &zweite);
  // The measurement already has the text 2.5 in referenzen, hence the reference in zweite for the
  // 12.
  order->TextSetzen(order->NeueReferenz(modul->Messungen()[0], 0), L"12");
  order->DatenAufbereiten(nullptr, 0);
  EXPECT_TRUE(order->SigCurvePlotFuellen(plot, 0, L"AA"));
  const int source = order->QuellIndex(L"AA");
  // The index is used to fetch the markers below, so the test stops here if the box has no source
  // in the plot.
  ASSERT_GT(source, 0);
  ASSERT_EQ(plot->Markers(source).size(), 1u);
  EXPECT_DOUBLE_EQ(plot->Markers(source)[0]->m_value, 12.0);
  EXPECT_DOUBLE_EQ(plot->Markers(source)[0]->m_limit, 100.0);
  EXPECT_STREQ(plot->Markers(source)[0]->m_text, L"12");
  // Again: the same source, its old marker gone.
  EXPECT_TRUE(order->SigCurvePlotFuellen(plot, 0, L"AA"));
  EXPECT_EQ(order->QuellIndex(L"AA"), source);
  EXPECT_EQ(plot->Markers(source).size(), 1u);
  // Subtype 3 has nothing to show in a curve plot, so the call returns false.
  EXPECT_FALSE(Info(3, L"Type")->SigCurvePlotFuellen(plot, 0, L"AB"));
}

// The order box hangs below a curve box and takes range and ratio from that parent. The array plot
// then ends at 3 x 25 = 75, which makes three markers and not the four it gets without such a
// parent.
TEST_F(DatenBoxInfoTest, OrderSourcesBelowACurveBoxTakeItsRangeAndRatio) {
  auto* visualizer = Modul<CGArrayVisualizer>(L"Array");
  auto* plot = Modul<CGSigCurvePlot>(L"Plot");
  CDatenBoxZKT* curves = wurzel->KurvenBoxAnlegen(CPalvornMFC(L"M", L"C", L"L", L"I", L"P", L"S"), 7, L"");
  ASSERT_NE(curves, nullptr);
  curves->KanalVerhaeltnisSetzen(2.0f);
  CDatenBoxInfo* order = Info(35, L"Order source", curves);
  Mit(order, L"25");
  order->DatenAufbereiten(nullptr, 0);
  // Nothing loaded yet: the range ends at three times the order.
  EXPECT_TRUE(order->ArrayVisualizerFuellen(visualizer, 0, L"AA"));
  EXPECT_EQ(visualizer->MarkerCount(), 3u);
  CGtrArLuDaten::SDarstellOptionen options = modul->DatenSeite()->DarstellOptionen();
  // With this option on, the marker in the curve plot is multiplied by the parent's channel ratio:
  // 25 x 2 = 50.
  options.spektrenAufBezugswelle = true;
  modul->DatenSeite()->DarstellOptionenSetzen(options);
  ASSERT_TRUE(modul->DatenSeite()->SpektrenAufBezugswelle());
  EXPECT_TRUE(order->SigCurvePlotFuellen(plot, 0, L"AB"));
  const int source = order->QuellIndex(L"AB");
  ASSERT_GT(source, 0);
  ASSERT_EQ(plot->Markers(source).size(), 1u);
  EXPECT_DOUBLE_EQ(plot->Markers(source)[0]->m_value, 50.0);
}

// The display is filled through the layout page here and not by a direct call. The box must be
// prepared and the display assigned to it first, as DatenZeigen is given just the box.
TEST_F(DatenBoxInfoTest, LayoutPageFillsMultiValueDisplaysOfInfoBoxes) {
  CDatenBoxInfo* box = Info(3, L"Type");
  Mit(box, L"T1");
  box->DatenAufbereiten(nullptr, 8);
  auto* display = Modul<CGMultiValueDisplay>(L"Bars");
  ASSERT_TRUE(box->GraphModZuordnen(display));
  modul->LayoutSeite()->DatenZeigen(box, 0);
  EXPECT_EQ(Belegt(*display), 1);
  EXPECT_STREQ(display->SourceAt(1).name, L"T1");
}

// The general-data container with its time box first.
class AllgemeineDaten : public DatenBoxInfoTest {
protected:
  // Builds a container of type 2, subtype 16, below the root, with three measurements in its time
  // box. Type and bench are the same throughout, while the serial is S1, S1 and S-22.
  void SetUp() override {
    DatenBoxInfoTest::SetUp();
    alle = new CDatenBoxAlleInfos;
    alle->Init(2, 16);
    alle->NameSetzen(L"Allgemeine Daten");
    wurzel->KindEinfuegen(alle);
    wurzel->BoxAnmelden(alle);
    zeit = Info(1, L"Time", alle);
    // The collection starts empty, so after the builder's i-th call the new measurement stands at
    // index i and can be referenced at once.
    for (int i = 0; i < 3; ++i)
      zeit->NeueReferenz(testsupport::CMessungSammlungBuilder(modul->Messungen())
                             .Messung(kT0 + 60 * i, i == 2 ? L"S-22" : L"S1", L"T1", L"Bench", 1)
                             .Sammlung()[static_cast<std::uint64_t>(i)],
                         0);
  }
  // Gives all three measurements the same text, so the box counts as constant in the summary. It
  // needs a reference box of its own, since the texts of several boxes for one measurement would
  // otherwise overwrite each other. The measurements from SetUp must exist already.
  CDatenBoxInfo* Konstant(int subtype, const wchar_t* name, const wchar_t* text, CDatenReferenzBox& references) {
    references.Neustart(&modul->Messungen());
    CDatenBoxInfo* box = Info(subtype, name, alle, &references);
    for (std::uint64_t i = 0; i < 3; ++i)
      box->TextSetzen(box->NeueReferenz(modul->Messungen()[i], 0), text);
    return box;
  }
  CDatenBoxAlleInfos* alle = nullptr;
  CDatenBoxInfo* zeit = nullptr;
  CDatenReferenzBox typen, projekte, serien;
};

// Constant boxes become "name : text" lines, with the names padded to the longest one. Project has
// 7 characters, so Type gets three more blanks before the " : ".
TEST_F(AllgemeineDaten, InfoTableSplitsConstantsAndHeadsTheVaryingBoxes) {
  // The data page leaves the time box out of the summary.
  zeit->InZusammenfassungSetzen(false);
  Konstant(6, L"Type", L"T1", typen);
  Konstant(6, L"Project", L"P", projekte);
  EXPECT_EQ(alle->InfoTabelle(0, true, false), 2);
  ASSERT_EQ(alle->Zeilen().size(), 2u);
  EXPECT_STREQ(alle->Zeilen()[0].second, L"Type    : T1");
  EXPECT_STREQ(alle->Zeilen()[1].second, L"Project : P");

  serien.Neustart(&modul->Messungen());
  // Serial has two differing texts and so varies. In the split table it becomes a column and not a
  // line of its own.
  CDatenBoxInfo* serial = Info(6, L"Serial", alle, &serien);
  serial->TextSetzen(serial->NeueReferenz(modul->Messungen()[0], 0), L"SERIAL-LONG");
  serial->TextSetzen(serial->NeueReferenz(modul->Messungen()[1], 0), L"S2");
  AllgDaten(8 | 16);  // split constants, line numbers
  // The four rows are the two constants, a row with a single blank and the column head. The Serial
  // column is as wide as its longest text plus two: SERIAL-LONG has 11 characters, which makes 13.
  EXPECT_EQ(alle->DatenAufbereiten(nullptr, 0), 4);
  ASSERT_EQ(alle->Zeilen().size(), 4u);
  EXPECT_STREQ(alle->Zeilen()[2].second, L" ");
  EXPECT_STREQ(alle->Zeilen()[3].second, L"No.   Serial       ");
  // Without splitting every box is a column.
  AllgDaten(4 | 16);
  EXPECT_EQ(alle->DatenAufbereiten(nullptr, 0), 1);
  EXPECT_STREQ(alle->Zeilen()[0].second, L"No.   Type  Project  Serial       ");
}

// With flag 8 there is a row per measurement below the head. The return value counts the
// measurements, 3, while the rows number 4.
TEST_F(AllgemeineDaten, ListTableFollowsTheListColumnsAndMarksLines) {
  EXPECT_EQ(alle->DatenAufbereiten(nullptr, 8), 3);
  ASSERT_EQ(alle->Zeilen().size(), 4u);
  // The head row belongs to no measurement, so its reference is null. Code that walks the rows has
  // to allow for that.
  EXPECT_EQ(alle->Zeilen()[0].first, nullptr);
  EXPECT_EQ(std::wstring(alle->Zeilen()[0].second).substr(0, 4), L"Time");
  EXPECT_EQ(alle->Zeilen()[1].first->Messung(), modul->Messungen()[0]);
  modul->Messungen()[0]->Markieren(true);
  modul->Messungen().FokusMessungSetzen(modul->Messungen()[1]);
  CString text;
  alle->ZusammenfassungText(text);
  const std::wstring lines = text.GetString();
  std::vector<wchar_t> starts;
  // Each line starts two characters after the break before it. The text ends with a break, so the
  // last step puts at on lines.size() and ends the loop.
  for (std::size_t at = 0; at < lines.size(); at = lines.find(L"\r\n", at) + 2)
    starts.push_back(lines[at]);
  // The first character of a line shows its state: blank for the head, > for the marked first
  // measurement, * for the focused second one, and blank for the third.
  EXPECT_EQ(starts, (std::vector<wchar_t>{L' ', L'>', L'*', L' '}));
  EXPECT_EQ(lines.substr(lines.size() - 2), L"\r\n");
  EXPECT_EQ(alle->DatenAufbereiten(nullptr, 1 | 8), 1);
  modul->Messungen()[0]->Markieren(false);
  // When the filter leaves no measurement the result is -1 and not 0.
  EXPECT_EQ(alle->DatenAufbereiten(nullptr, 1 | 8), -1);
}

TEST_F(AllgemeineDaten, SummaryInATextBoxPicture) {
  Konstant(6, L"Type", L"T1", typen);
  Konstant(6, L"Project", L"Gearbox 7", projekte);
  AllgDaten(8 | 16);
  alle->DatenAufbereiten(nullptr, 0);
  CGTextBox* text = Modul<CGTextBox>(L"Summary");
  ASSERT_TRUE(alle->TextBoxFuellen(text, 0));
  // Each line begins with the column for the mark, blank here. The 16 characters cover the first
  // line, its break and the mark column of the second line.
  EXPECT_EQ(std::wstring(text->TextContent()).substr(0, 16), L" Type    : T1\r\n ");

  const int width = 420, height = 160;
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  // The bitmap must be made compatible with the screen. A new memory device context holds a
  // monochrome bitmap of one pixel, and a bitmap made compatible with that would be monochrome
  // too.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  ::PatBlt(dc, 0, 0, width, height, WHITENESS);
  CRect frame(10, 10, width - 10, height - 10);
  // The columns are aligned with blanks, so they line up just in a font of fixed pitch. The
  // negative height asks for a character height of 13 units without the internal leading.
  HFONT font = ::CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH, L"Courier New");
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  ::DrawTextW(dc, text->TextContent(), -1, &frame, DT_LEFT | DT_TOP);
  ::SelectObject(dc, oldFont);
  ::DeleteObject(font);
  ::SelectObject(dc, old);
  // The bitmap has been selected out of the device context by now. GDI does not delete a bitmap
  // that is still selected into one.
  EXPECT_TRUE(SaveTestPicture(bitmap, L"orvanel-infobox-summary.png"));
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
}

// The summary puts its two entries in front of the existing one, as the result boxes do. The key
// list is filled after a preparation, since it shows what that produced.
TEST_F(AllgemeineDaten, ContextMenuAndKeysOfTheSummary) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 100, L"last");
  EXPECT_EQ(alle->KontextMenue(&menu), 2);
  EXPECT_EQ(menu.GetMenuItemID(0), 6003u);
  EXPECT_EQ(menu.GetMenuItemID(1), 6002u);
  alle->DatenAufbereiten(nullptr, 0);
  auto* keys = Modul<CGKeysTextBox>(L"Keys");
  EXPECT_TRUE(alle->KeysTextBoxFuellen(keys, 0));
  EXPECT_EQ(keys->KeyCount(), 4u);
}

// A second call with the same name and subtype returns the existing child, while another subtype
// under the same name makes a new one. The reference box gets the kind that InfoArt gives for the
// subtype: 1 for subtype 6 and 4 for subtype 32. For subtype 32 the name also becomes the
// parameter part of the key.
TEST_F(DatenBoxInfoTest, FactoryReturnsTheExistingChildOrConnectsANewOne) {
  auto* container = new CDatenBox;
  container->Init(2, 17);
  container->NameSetzen(L"Zusatzinfo");
  container->SchluesselSetzen(CPalvornMFC(L"M", L"C", L"L", L"I", L"P", L"S"));
  wurzel->KindEinfuegen(container);
  wurzel->BoxAnmelden(container);
  CDatenBox* made = container->InfoBoxAnlegen(L"Operator", 6, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDatenBoxInfo)));
  EXPECT_TRUE(made->IstTyp(3, 6));
  EXPECT_FALSE(made->SchluesselGebunden());
  EXPECT_TRUE(container->SchluesselGebunden());
  ASSERT_NE(made->DatenReferenzBox(), nullptr);
  EXPECT_EQ(made->DatenReferenzBox()->InfoTyp(), 1);
  EXPECT_EQ(container->InfoBoxAnlegen(L"Operator", 6, nullptr), made);
  EXPECT_NE(container->InfoBoxAnlegen(L"Operator", 5, nullptr), made);
  CDatenBox* rotor = container->InfoBoxAnlegen(L"Rotor 1", 32, nullptr);
  EXPECT_STREQ(rotor->Schluessel().Parameter(), L"Rotor 1");
  EXPECT_EQ(rotor->DatenReferenzBox()->InfoTyp(), 4);
}

}  // namespace
