// Extractions of curve boxes: the assistant that finds or makes the mode
// overview box and its dialog, the overview's preparation from the focus
// measurement's curves, the common grid of its array and its bound, the
// data-point texts naming order-source harmonics and the array picture.
#include <gtest/gtest.h>

#include <belqora/array/GArrayVisualizer.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <orvanel/archive/DllStrings.h>
#include <orvanel/data/DatenBoxExtraktion.h>
#include <orvanel/data/DatenBoxInfo.h>
#include <orvanel/data/DatenBoxZKT.h>
#include <orvanel/data/DatenExtrakionsAssistent.h>
#include "../../resources/orvanel/resource.h"
#include <orvanel/layouts/GtrArLuLayouts.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/scale/ScaleGrid.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "support/DibCanvas.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

// Sample i holds scale * (i + 1), so Kurve(10, 0, 10) rises from 1 to 10. The step is the range
// divided by the number of samples, here 1, which puts the last sample at x = 9 and not at XMax.
// The grid tests below build their numbers on this.
CSigCurveExt Kurve(std::size_t n, float x0, float x1, float scale = 1.0f) {
  CSigCurveExt curve(n);
  for (std::size_t i = 0; i < n; ++i)
    curve.SetAt(i, scale * static_cast<float>(i + 1));
  curve.SetXMinMax(x0, x1);
  curve.ResetVMinMax();
  curve.SetXUnit(L"Hz");
  curve.SetYUnit(L"V");
  return curve;
}

// Every test gets a fresh tree: the root wurzel, one shared reference box drb and an empty
// container for extracted boxes. Tests first call Messungen, then hang source boxes below the root
// with Quelle, and reach an overview either through the assistant (Extrahieren) or by building it
// directly (Uebersicht).
class DatenExtraktionTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    modul = &Anlegen();
    wurzel = std::make_unique<CDatenBoxWurzel>(modul, modul->LayoutWurzel());
    drb = std::make_unique<CDatenReferenzBox>(&modul->Messungen());
    wurzel->DatenReferenzBoxSetzen(drb.get());
    // The assistant is never handed this container, yet the tests expect its overview there, so
    // the container has to be in the tree and registered before an extraction runs.
    container = new CDatenBox;
    container->Init(2, 24);
    container->NameSetzen(L"Extraktionen");
    wurzel->KindEinfuegen(container);
    wurzel->BoxAnmelden(container);
  }
  // The order matters. Graph assignments are released while both the page and the tree exist, then
  // the tree goes before the reference box its boxes point to, and the base fixture comes last
  // because modul was obtained from it.
  void TearDown() override {
    if (seite)
      wurzel->AlleGraphZuordnungenLoesen();
    wurzel.reset();
    drb.reset();
    ArchivLumetraFixture::TearDown();
  }
  // Measurements are 60 seconds apart with serials S1, S2 and so on. A second call in one test
  // starts again at S1 and the same time, while messungen keeps growing, so its front is then no
  // longer from the latest call.
  void Messungen(int count) {
    testsupport::CMessungSammlungBuilder builder(modul->Messungen());
    for (int i = 0; i < count; ++i) {
      const std::wstring serial = L"S" + std::to_wstring(i + 1);
      builder.Messung(1700000000 + i * 60, serial.c_str());
      messungen.push_back(builder.Letzte());
      drb->NeueReferenzEindeutig(builder.Letzte());
    }
  }
  // Only mode and channel vary in the key; the other four parts are fixed, so boxes with equal
  // channel and subtype differ by mode alone. The mode is also the box's name, which later turns
  // up as the name of its row in the array.
  CDatenBoxZKT* Quelle(const wchar_t* mode, const wchar_t* channel = L"C1", int subtype = 7) {
    auto* b = new CDatenBoxZKT;
    b->Init(4, subtype);
    b->SubtypSetzen(subtype);
    b->SchluesselSetzen(CPalvornMFC(mode, channel, L"L1", L"I1", L"P1", L"S1"));
    b->NameSetzen(mode);
    wurzel->KindEinfuegen(b);
    wurzel->BoxAnmelden(b);
    b->DatenReferenzBoxSetzen(drb.get());
    return b;
  }
  // The box counts as prepared, holding these curves of the measurements.
  static void Fuellen(CDatenBoxZKT* box, const std::vector<CMessungReferenz*>& ms, const CSigCurveExt& curve) {
    // The qualified call runs the base class version without virtual dispatch, so the curves come
    // only from the loop below.
    box->CDatenBox::DatenAufbereiten(nullptr, 0);
    for (CMessungReferenz* m : ms)
      box->Messkurven().NeueKurve(&curve, box->DRefZurMessung(m));
  }
  // The code packs two choices: 1000 switches the order marks on and the rest is the extraction
  // kind. 1002 gives kind 2 with marks, 2 the same kind without them, 1000 kind 0 with marks. The
  // result is null when the source cannot be extracted.
  CDatenBoxExtraktModeKurven* Extrahieren(CDatenBox* source, int code) {
    CDatenExtrakionsAssistent assistant;
    assistant.QuelleSetzen(source);
    assistant.CodeSetzen(code);
    return assistant.Extrahieren();
  }
  // An overview box holding the sources directly.
  CDatenBoxExtraktModeKurven* Uebersicht(std::initializer_list<CDatenBox*> sources, int subtype = 7) {
    // This bypasses the assistant: the caller picks the sources and their order, and no search by
    // key takes place. An empty list is allowed and gives an overview without sources.
    auto* b = new CDatenBoxExtraktModeKurven;
    b->Init(7, subtype);
    b->NameSetzen(L"Overview");
    container->KindEinfuegen(b);
    wurzel->BoxAnmelden(b);
    CObList list;
    for (CDatenBox* s : sources)
      list.AddTail(s);
    b->QuellenSetzen(list);
    return b;
  }
  // An order-source info box of that value text and working number below the box.
  CDatenBoxInfo* Ordnungsgeber(CDatenBox* below, const wchar_t* text, float value) {
    auto* info = new CDatenBoxInfo;
    info->Init(5, 35);
    info->NameSetzen(L"Ordnung");
    below->KindEinfuegen(info);
    wurzel->BoxAnmelden(info);
    // Each info box gets its own reference box so that its text does not mix with other sources.
    // The vector holds pointers, so the boxes stay at their address when it grows and the raw
    // pointer given to info remains valid.
    references.push_back(std::make_unique<CDatenReferenzBox>(&modul->Messungen()));
    info->DatenReferenzBoxSetzen(references.back().get());
    // Needs at least one measurement: front() on an empty vector is undefined, so Messungen must
    // have been called before.
    references.back()->NeueReferenzEindeutig(messungen.front())->TextWertSetzen(text);
    info->DatenAufbereiten(nullptr, 0);
    info->ZahlenwertMelden(value);
    return info;
  }
  // The prefixes Vis, XPlot and ZPlot must match the names later given to Modul. The assertion at
  // the end only leaves this helper, so a caller carries on even when no page was made.
  void Seite() {
    auto* sea = new CResourceSea;
    sea->LookupSetString(L"LayoutName", L"A");
    sea->SetLine(L"Vis_CGRectangle", L"0.6 0.3 2.4 3.0 0");
    sea->SetLine(L"XPlot_CGRectangle", L"3.9 0.3 2.4 3.0 0");
    sea->SetLine(L"ZPlot_CGRectangle", L"0.6 3.1 2.3 6.3 0");
    seite = modul->LayoutSeite()->SeiteAusSeeAnlegen(sea);
    ASSERT_NE(seite, nullptr);
  }
  // Call Seite first: the module is created as a child of seite, which is null until then, and is
  // added to the page only after its creation.
  template <class T>
  T* Modul(const wchar_t* name) {
    auto* module = new T;
    module->Create(name, seite);
    seite->AddModule(module);
    return module;
  }

  CGtrArchivLumetra* modul = nullptr;
  std::unique_ptr<CDatenBoxWurzel> wurzel;
  std::unique_ptr<CDatenReferenzBox> drb;
  std::vector<std::unique_ptr<CDatenReferenzBox>> references;
  CDatenBox* container = nullptr;
  // Plain pointers in order of creation, across all calls of Messungen in a test.
  std::vector<CMessungReferenz*> messungen;
  // Stays null in tests without a page, which is what TearDown checks before releasing
  // assignments.
  CLayoutViewContainer* seite = nullptr;
};

// Copies the list in its own order, so comparing the result with a vector checks the sequence of
// the sources as well as their membership.
std::vector<CDatenBox*> Quellen(const CDatenBoxExtraktion& box) {
  std::vector<CDatenBox*> out;
  for (POSITION pos = box.Quellen().GetHeadPosition(); pos;)
    out.push_back(static_cast<CDatenBox*>(box.Quellen().GetNext(pos)));
  return out;
}

TEST_F(DatenExtraktionTest, ExtractingTwiceKeepsOneBoxWithTheSecondCallsSourcesKindAndOption) {
  Messungen(2);
  CDatenBoxZKT* m1 = Quelle(L"M1");
  CDatenBoxZKT* m2 = Quelle(L"M2");
  Quelle(L"M3", L"C2");  // another channel
  // Same channel as M1 and M2 but subtype 8, so it must stay out of their overview; it serves as
  // the source of a separate one at the end.
  CDatenBoxZKT* track = Quelle(L"M4", L"C1", 8);
  struct CZaehler {
    int n = 0;
    void Ruf() { ++n; }
  } rebuilt;
  // Counts how often the tree asks to be rebuilt; the first extraction, which adds a box, must do
  // so exactly once.
  wurzel->BaumNeuAufbauenSetzen(CVoidDelegate(new CClientVoidDelegate_Imp<CZaehler>(&rebuilt, &CZaehler::Ruf)));

  CDatenBoxExtraktModeKurven* first = Extrahieren(m1, 1002);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Eltern(), container);
  EXPECT_EQ(first->Typ(), 7);
  EXPECT_EQ(first->Subtyp(), 7);
  EXPECT_EQ(first->ExtraktionsArt(), 2);
  EXPECT_TRUE(first->Ordnungsmarken());
  EXPECT_EQ(Quellen(*first), (std::vector<CDatenBox*>{m1, m2})) << "every mode of the key, no other channel or kind";
  const CString mode = LoadDllString(IDS_EXTRAKTION_MODE_UEBERSICHT);
  EXPECT_EQ(first->Schluessel().Mode(), mode);
  EXPECT_EQ(first->Schluessel().Channel(), CString(L"C1"));
  EXPECT_EQ(first->NameText(), mode + L" L1, C1");
  EXPECT_EQ(rebuilt.n, 1);

  // A third mode appears; the second call, from another mode, reuses the box.
  CDatenBoxZKT* m5 = Quelle(L"M5");
  // Code 2 lacks the 1000, so reusing the box must also clear the order marks the first call had
  // set.
  CDatenBoxExtraktModeKurven* second = Extrahieren(m2, 2);
  EXPECT_EQ(second, first);
  EXPECT_EQ(container->Kinder().GetCount(), 1);
  EXPECT_EQ(second->ExtraktionsArt(), 2);
  EXPECT_FALSE(second->Ordnungsmarken());
  // The call started from m2, yet m1 still leads: the sources follow the order in which the boxes
  // entered the tree, not the box the extraction began with.
  EXPECT_EQ(Quellen(*second), (std::vector<CDatenBox*>{m1, m2, m5}));

  // Tracks get their own overview.
  CDatenBoxExtraktModeKurven* tracks = Extrahieren(track, 1);
  ASSERT_NE(tracks, nullptr);
  EXPECT_NE(tracks, first);
  EXPECT_EQ(tracks->Subtyp(), 8);
  EXPECT_EQ(tracks->ExtraktionsArt(), 1);
  EXPECT_EQ(container->Kinder().GetCount(), 2);
}

TEST_F(DatenExtraktionTest, ASourceThatIsNoCurveBoxLeavesTheTreeUnchanged) {
  Messungen(1);
  auto* other = new CDatenBox;
  other->Init(3, 0);
  wurzel->KindEinfuegen(other);
  wurzel->BoxAnmelden(other);
  other->DatenReferenzBoxSetzen(drb.get());
  // Taken after the unsuitable box was registered, so any difference later could only come from
  // the extraction attempts.
  const std::size_t before = wurzel->BoxAnzahl();
  EXPECT_EQ(Extrahieren(other, 1002), nullptr);
  EXPECT_EQ(Extrahieren(nullptr, 0), nullptr);
  EXPECT_EQ(wurzel->BoxAnzahl(), before);
  EXPECT_EQ(container->Kinder().GetCount(), 0);
}

TEST_F(DatenExtraktionTest, TheCurveBoxRunsTheExtractionWithoutItsDialog) {
  Messungen(1);
  CDatenBoxZKT* m1 = Quelle(L"M1");
  EXPECT_TRUE(m1->ExtraktionAusfuehren(1000));
  ASSERT_EQ(container->Kinder().GetCount(), 1);
  auto* box = dynamic_cast<CDatenBoxExtraktModeKurven*>(container->Kinder().GetHead());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ExtraktionsArt(), 0);
  EXPECT_TRUE(box->Ordnungsmarken());
  // The test has not prepared the overview itself, yet it reports data right after the extraction;
  // Leeren takes that away again.
  EXPECT_TRUE(box->HatDaten(false));
  box->Leeren();
  EXPECT_FALSE(box->HatDaten(false));
}

TEST_F(DatenExtraktionTest, TheDialogShowsTheSourceAndExtractsWhatWasChosen) {
  Messungen(1);
  CDatenBoxZKT* m1 = Quelle(L"M1");
  CString path;
  m1->PfadName(path);
  orvaneltest::CDialogRunner runner;
  std::wstring caption, source;
  bool defaults = false;
  // The steps run while KontextBefehl below is still inside the dialog. They store what they read
  // in captured locals, which are compared once the dialog has closed.
  runner.Then([&](HWND dialog) {
    caption = uitest::WindowText(dialog);
    source = uitest::WindowText(GetDlgItem(dialog, 1578));
    // The defaults must be read before the next two lines change the same buttons.
    defaults = IsDlgButtonChecked(dialog, 1580) == BST_CHECKED && IsDlgButtonChecked(dialog, 1582) == BST_CHECKED;
    // The three radio buttons 1579 to 1581 are the extraction kinds; choosing the last one has to
    // come out as kind 2 below.
    CheckRadioButton(dialog, 1579, 1581, 1581);
    CheckDlgButton(dialog, 1582, BST_UNCHECKED);
    RECT outer;
    GetWindowRect(dialog, &outer);
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
    PrintWindowWithChildren(dialog, picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-extraction-assistant.png"));
    uitest::PressButton(dialog, IDOK);
  });
  EXPECT_TRUE(m1->KontextBefehl(1, &modul->Messungen()));
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(caption, L"Extraktion erstellen");
  EXPECT_EQ(source, std::wstring(path.GetString()));
  EXPECT_TRUE(defaults) << "distance to the limit with order marks";
  ASSERT_EQ(container->Kinder().GetCount(), 1);
  auto* box = static_cast<CDatenBoxExtraktModeKurven*>(container->Kinder().GetHead());
  EXPECT_EQ(box->ExtraktionsArt(), 2);
  EXPECT_FALSE(box->Ordnungsmarken());

  // Cancel makes nothing.
  runner.Cancel();
  // Another channel on purpose: an extraction from here would need a new box, so the unchanged
  // count proves that Cancel made nothing. From m1 the existing box would be reused and the count
  // would say nothing.
  CDatenBoxZKT* other = Quelle(L"M1", L"C9");
  EXPECT_TRUE(other->KontextBefehl(1, &modul->Messungen()));
  EXPECT_EQ(container->Kinder().GetCount(), 1);
}

TEST_F(DatenExtraktionTest, DataPointTextsNameTheNearestHarmonicOfAnOrderSource) {
  Messungen(1);
  CDatenBoxZKT* m1 = Quelle(L"M1");
  Ordnungsgeber(m1, L"Z", 10.0f);
  Fuellen(m1, messungen, Kurve(100, 0.0f, 100.0f));
  CDatenBoxExtraktModeKurven* box = Uebersicht({m1});
  ASSERT_EQ(box->DatenAufbereiten(nullptr, 0), 1);
  ASSERT_EQ(box->WerteArray().ALen(), 1u);
  // With the order source at 10, 21.5 is nearest to harmonic 2 (20) and leaves +1.5, while 58.5 is
  // nearest to 6 (60) and leaves -1.5. At 20.04 the remainder of 0.04 is dropped. 55 lies 5 away
  // from both neighbours, too far to be named, and gets the plain text.
  const struct {
    float x;
    const wchar_t* text;
  } cases[] = {
      {20.04f, L"20.0 = Z H2"},
      {21.5f, L"21.5 = Z H2+1.5"},
      {55.0f, L"O 55.0"},
      {10.0f, L"10.0 = Z H1"},
      {58.5f, L"58.5 = Z H6-1.5"},
  };
  for (const auto& c : cases) {
    CString text;
    box->DatenpunktInfo(0, c.x, text);
    EXPECT_EQ(text, CString(c.text)) << c.x;
  }
  CString outside;
  box->DatenpunktInfo(1, 20.0f, outside);
  EXPECT_TRUE(outside.IsEmpty()) << "a row outside the array";
}

TEST_F(DatenExtraktionTest, OrderSourcesWithoutANumberAreNotCollected) {
  Messungen(1);
  CDatenBoxZKT* m1 = Quelle(L"M1");
  CDatenBoxInfo* a = Ordnungsgeber(m1, L"A", 3.0f);
  // An order source that never reported a number, placed between two that did: the result must
  // close the gap, with b directly after a.
  auto* none = new CDatenBoxInfo;
  none->Init(5, 35);
  m1->KindEinfuegen(none);
  wurzel->BoxAnmelden(none);
  CDatenBoxInfo* b = Ordnungsgeber(m1, L"B", 4.0f);
  const CDatenBoxInfo* out[30] = {};
  ASSERT_EQ(CDatenBoxExtraktModeKurven::OrdnungsgeberSammeln(m1, out, 30), 2);
  EXPECT_EQ(out[0], a);
  EXPECT_EQ(out[1], b);
  // The last argument is the capacity of the array; collecting stops there although a second
  // source exists.
  EXPECT_EQ(CDatenBoxExtraktModeKurven::OrdnungsgeberSammeln(m1, out, 1), 1);
}

TEST_F(DatenExtraktionTest, CurvesOfDifferentStepsShareTheFinestGrid) {
  Messungen(1);
  CDatenBoxZKT* coarse = Quelle(L"M1");
  CDatenBoxZKT* fine = Quelle(L"M2");
  Fuellen(coarse, messungen, Kurve(10, 0.0f, 10.0f, 1.0f));
  Fuellen(fine, messungen, Kurve(20, 0.0f, 10.0f, 2.0f));
  CDatenBoxExtraktModeKurven* box = Uebersicht({coarse, fine});
  ASSERT_EQ(box->DatenAufbereiten(nullptr, 0), 2);
  CSigCurveArray& array = box->WerteArray();
  ASSERT_EQ(array.ALen(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    const CSigCurveExt* row = array.Kurve(k);
    // The steps are 1 and 0.5, and the finer one wins. The coarse curve's last sample lies at x =
    // 9, so the grid has 9 / 0.5 + 1 = 19 points, one fewer than the fine curve, and XMax is 19 *
    // 0.5 = 9.5.
    EXPECT_EQ(row->DLen(), 19u) << "from 0 to 9.5 in steps of 0.5";
    EXPECT_FLOAT_EQ(row->XMin(), 0.0f);
    EXPECT_FLOAT_EQ((row->XMax() - row->XMin()) / static_cast<float>(row->DLen()), 0.5f);
    // Each row carries its index as its date and its source box as extra data, which leads from a
    // row back to the box it came from.
    EXPECT_FLOAT_EQ(row->Date(), static_cast<float>(k));
    EXPECT_EQ(row->ExtData(), k == 0 ? static_cast<void*>(coarse) : static_cast<void*>(fine));
  }
  EXPECT_EQ(array.Kurve(0)->ExtName(), CString(L"M1"));
  EXPECT_EQ(array.Kurve(1)->ExtName(), CString(L"M2"));
  // The fine curve is copied; the coarse one resampled to twice its samples.
  for (std::size_t i = 0; i < 19; ++i)
    EXPECT_FLOAT_EQ(array.Kurve(1)->FData()[i], 2.0f * static_cast<float>(i + 1)) << i;
  EXPECT_FLOAT_EQ(array.Kurve(0)->FData()[0], 1.0f);
  // The tolerance accepts 8.9 to 10.1, so the test does not pin down how the resampling treats the
  // end of the curve.
  EXPECT_NEAR(array.Kurve(0)->FData()[18], 9.5f, 0.6f);
  for (std::size_t i = 1; i < 19; ++i)
    EXPECT_GE(array.Kurve(0)->FData()[i], array.Kurve(0)->FData()[i - 1]) << "a rising curve stays rising";
}

TEST_F(DatenExtraktionTest, AGridOfMoreThanAMillionPointsPerRowIsNotBuilt) {
  Messungen(1);
  CDatenBoxZKT* wide = Quelle(L"M1");
  CDatenBoxZKT* dense = Quelle(L"M2");
  Fuellen(wide, messungen, Kurve(100, 0.0f, 100.0f));
  // Ten samples over 0.00001 give a step of 0.000001. Spread up to the wide curve's last sample at
  // 99, that makes 99 / 0.000001 = 99000000 points per row.
  Fuellen(dense, messungen, Kurve(10, 0.0f, 0.00001f));
  CDatenBoxExtraktModeKurven* box = Uebersicht({wide, dense});
  std::vector<std::pair<int, std::wstring>> output;
  // The handler writes into a local vector, so the previous one is put back before the first
  // ASSERT, which could leave the test early.
  auto previous = PrWin::InstallOutputHandler([&output](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
    // Category and style are folded into one number, category * 10 + style, so 13 stands for
    // category 1 and style 3.
    output.emplace_back(static_cast<int>(c) * 10 + static_cast<int>(s), text);
  });
  // The return value counts the curves collected, not the rows built: it is 2 although the array
  // stays empty.
  EXPECT_EQ(box->DatenAufbereiten(nullptr, 0), 2) << "both sources gave a curve";
  PrWin::InstallOutputHandler(previous);
  EXPECT_EQ(box->WerteArray().ALen(), 0u);
  EXPECT_EQ(box->Kurven().Anzahl(), 2);
  ASSERT_EQ(output.size(), 1u);
  EXPECT_EQ(output[0].first, 13) << "category 1, style 3";
  CString path;
  box->PfadName(path);
  const std::wstring expected = std::wstring(path.GetString()) + L": mode overview needs 99000000 points per row, more than 1048576; not built.\n";
  // The 21 characters after the path end with the word "needs". The number of points is therefore
  // not compared, and only the limit and the end of the text are checked below.
  EXPECT_EQ(output[0].second.substr(0, path.GetLength() + 21), expected.substr(0, path.GetLength() + 21));
  EXPECT_NE(output[0].second.find(L"more than 1048576; not built.\n"), std::wstring::npos);
}

TEST_F(DatenExtraktionTest, DistanceToTheMeanFallsBackWithOneMeasurementAndMarksOneOtherwise) {
  Messungen(1);
  CDatenBoxZKT* m1 = Quelle(L"M1");
  Fuellen(m1, messungen, Kurve(10, 0.0f, 10.0f));
  CDatenBoxExtraktModeKurven* box = Uebersicht({m1});
  box->ExtraktionsArtSetzen(2);
  EXPECT_EQ(box->DatenAufbereiten(nullptr, 0), 1);
  // A mean over one measurement leaves no distance to show, so preparing changes the kind stored
  // in the box itself; it does not return to 2 when more measurements arrive.
  EXPECT_EQ(box->ExtraktionsArt(), 0) << "for good";
  EXPECT_EQ(modul->Messungen().FokusMessung(), messungen.back()) << "the last measurement became the focus";
}

TEST_F(DatenExtraktionTest, DistanceToTheMeanMarksTheFirstMeasurementNotInFocus) {
  // Both rounds run in the same fixture, so the measurements and boxes of the first are still
  // there in the second.
  for (int focusFirst : {0, 1}) {
    SCOPED_TRACE(focusFirst);
    Messungen(2);
    CDatenBoxZKT* m1 = Quelle(L"M1");
    // Only the two measurements this round added; the front of the vector still belongs to the
    // first round.
    std::vector<CMessungReferenz*> last2(messungen.end() - 2, messungen.end());
    Fuellen(m1, last2, Kurve(10, 0.0f, 10.0f));
    // Clears the marks of both rounds, as one left over would look like a result of this
    // preparation.
    for (CMessungReferenz* m : messungen)
      m->Markieren(false);
    modul->Messungen().FokusMessungSetzen(focusFirst ? modul->Messungen().Messung(0) : last2.back());
    CDatenBoxExtraktModeKurven* box = Uebersicht({m1});
    box->ExtraktionsArtSetzen(2);
    box->DatenAufbereiten(nullptr, 0);
    EXPECT_EQ(box->ExtraktionsArt(), 2);
    // With the first measurement in focus the second gets marked; with the focus elsewhere the
    // first one does.
    EXPECT_EQ(modul->Messungen().Messung(0)->IstMarkiert(), !focusFirst);
    EXPECT_EQ(modul->Messungen().Messung(1)->IstMarkiert(), focusFirst == 1);
  }
}

TEST_F(DatenExtraktionTest, WithoutSourcesOrMeasurementsNothingIsPrepared) {
  CDatenBoxExtraktModeKurven* empty = Uebersicht({});
  EXPECT_EQ(empty->DatenAufbereiten(nullptr, 0), 0);
  // This overview has a source, but Messungen was never called, so there is no measurement to take
  // curves from.
  CDatenBoxZKT* m1 = Quelle(L"M1");
  CDatenBoxExtraktModeKurven* noMeasurements = Uebersicht({m1});
  EXPECT_EQ(noMeasurements->DatenAufbereiten(nullptr, 0), 0);
  EXPECT_EQ(noMeasurements->WerteArray().ALen(), 0u);
}

TEST_F(DatenExtraktionTest, ContextMenuTogglesTheOrderMarks) {
  CDatenBoxExtraktModeKurven* box = Uebersicht({});
  CMenu menu;
  menu.CreatePopupMenu();
  // The placeholder shows that the box replaces the menu's contents: afterwards item 6003 stands
  // alone.
  menu.AppendMenu(MF_STRING, 1, L"placeholder");
  EXPECT_EQ(box->KontextMenue(&menu), 1);
  ASSERT_EQ(menu.GetMenuItemCount(), 1);
  EXPECT_EQ(menu.GetMenuItemID(0), 6003u);
  EXPECT_EQ(menu.GetMenuState(6003, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  // The item's id is 6003, but the command arrives as 3. The marks start switched on, so a single
  // command turns them off.
  EXPECT_TRUE(box->KontextBefehl(3, nullptr));
  EXPECT_FALSE(box->Ordnungsmarken());
}

TEST_F(DatenExtraktionTest, TheModeOverviewGoesToAnArrayVisualizer) {
  Messungen(1);
  std::vector<CDatenBox*> sources;
  for (int mode = 0; mode < 8; ++mode) {
    const std::wstring name = L"M" + std::to_wstring(mode + 1);
    CDatenBoxZKT* source = Quelle(name.c_str());
    CSigCurveExt curve(400);
    // Each mode has a bell-shaped peak from 10 up to about 18, centred at sample 40 * (mode + 1):
    // 40 for M1, 320 for M8. The peaks shift from row to row, which makes swapped rows visible in
    // the picture.
    for (std::size_t i = 0; i < 400; ++i)
      curve.SetAt(i, 10.0f + 8.0f * std::exp(-std::pow((static_cast<float>(i) - 40.0f * (mode + 1)) / 12.0f, 2.0f)));
    curve.SetXMinMax(0.0f, 400.0f);
    curve.ResetVMinMax();
    Fuellen(source, messungen, curve);
    sources.push_back(source);
  }
  CDatenBoxExtraktModeKurven* box = Uebersicht({});
  CObList list;
  for (CDatenBox* s : sources)
    list.AddTail(s);
  box->QuellenSetzen(list);
  ASSERT_EQ(box->DatenAufbereiten(nullptr, 0), 8);
  Seite();
  auto* visualizer = Modul<CGArrayVisualizer>(L"Vis");
  CGSigCurvePlot* xPlot = Modul<CGSigCurvePlot>(L"XPlot");
  CGSigCurvePlot* zPlot = Modul<CGSigCurvePlot>(L"ZPlot");
  EXPECT_FALSE(Uebersicht({})->ArrayVisualizerFuellen(visualizer, 4, L"AA")) << "an empty overview";
  ASSERT_TRUE(box->ArrayVisualizerFuellen(visualizer, 4, L"AA"));
  CString path;
  EXPECT_EQ(box->WerteArray().Name(), box->PfadName(path));
  // With 400 samples over 0 to 400, index and x value coincide; 160 is the peak of M4, so the
  // section there crosses a maximum.
  visualizer->SetXPosition(160);
  visualizer->NeueSchnitte(xPlot, zPlot, CGArraySectionExporter::kSectionsAll);
  visualizer->SetColor(RGB(255, 255, 255));
  if (CGScaleGrid* grid = visualizer->ScaleGrid()) {
    grid->SetAxisProperties(0.03f, 0.1f);
    grid->SetColors(RGB(0, 0, 0), RGB(200, 200, 200));
  }
  for (CGSigCurvePlot* plot : {xPlot, zPlot}) {
    plot->SetColor(RGB(255, 255, 255));
    plot->SetXAutoscale(1);
    plot->SetYAutoscale(1);
    plot->PerformAutoscale();
  }
  DibCanvas canvas(700, 560);
  // Drawing the page draws its three modules. The picture is only saved, not compared, so its
  // content has to be judged by eye.
  seite->OnDraw(&canvas.dc);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"orvanel-mode-overview.png"));
}

}  // namespace
