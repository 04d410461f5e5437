// The array section exporter on a page with real curve plots and a text
// box: where sections are shown, what each plot gets, the titles, the value
// text, relinking and deleted plots, selections passed on, "SetZSection",
// the stored links and the registration.
#include "VisualizerFixture.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace visualizertest;

namespace {

// The tests hand a curve array to the exporter, set the X and Z positions, and let NeueSchnitte
// compute the sections and put them into the linked plots. A Z section is the array's own curve,
// while an X section is a signal kept by the exporter, with one value from each curve. The
// exporter also enters itself as a user of its plots, which is how selections and deletions reach
// it. A test that has put sections of its array into plots therefore ends by passing null arrays
// or by taking the exporter down, before the array goes out of scope.
class SectionExporterTest : public VisualizerFixture {};

TEST_F(SectionExporterTest, IsCreatableByItsNameRightAfterTheArrayManager) {
  CGArraySectionExporter* exporter = MakeExporter();
  ASSERT_NE(exporter, nullptr);
  EXPECT_TRUE(exporter->IsKindOf(RUNTIME_CLASS(CGArrayManager)));
  EXPECT_EQ(std::wstring(exporter->ModuleName()), L"ArraySectionExporter");
  EXPECT_EQ(exporter->SpecialMenuTextIDS(), 15u);
  std::vector<std::wstring> names;
  // The register holds the classes of every linked library, so the test checks only that the two
  // names are neighbours, not their absolute place.
  for (const CModuleRegister* entry = CModuleRegister::Head(); entry; entry = entry->Next())
    names.push_back(entry->Name());
  const auto manager = std::find(names.begin(), names.end(), L"CGArrayManager");
  ASSERT_NE(manager, names.end());
  // Guards the access below in case the manager is the last entry.
  ASSERT_NE(manager + 1, names.end());
  EXPECT_EQ(*(manager + 1), L"CGArraySectionExporter");
}

TEST_F(SectionExporterTest, AnXPositionUpToOneStepBeyondTheRangeShowsTheSection) {
  CGArraySectionExporter* exporter = MakeExporter();
  auto array = Array(3, 100, 100);
  exporter->PlotSigCurveArray(array.get(), nullptr);
  // 100 samples over 0 to 100 give a step of 1. The section is shown from 0 up to, but not
  // including, 100 + 1: so 100.5 still shows it and 101 does not.
  ASSERT_FLOAT_EQ(exporter->XMax(), 100);
  ASSERT_EQ(exporter->CurveLength(), 100u);
  const struct {
    float x;
    bool shown;
  } cases[] = {{0, true}, {-0.5f, false}, {100, true}, {100.5f, true}, {101, false}};
  for (const auto& c : cases) {
    exporter->SetXPosition(c.x);
    EXPECT_EQ(exporter->ShowSchnittX(), c.shown) << c.x;
  }
  // The position 50 lies well inside the range, so only the hidden state can suppress the section.
  exporter->SetShown(false, true);
  exporter->SetXPosition(50);
  EXPECT_FALSE(exporter->ShowSchnittX()) << "hidden";
}

TEST_F(SectionExporterTest, SetZSectionMovesOnlyTheZSection) {
  CGArraySectionExporter* exporter = MakeExporter();
  CGSigCurvePlot* xPlot = AddPlot(L"XPlot");
  CGSigCurvePlot* zPlot = AddPlot(L"ZPlot", 5, 3);
  auto array = Array(20, 100, 100);
  exporter->PlotSigCurveArray(array.get(), nullptr);
  exporter->SetXPosition(50);
  exporter->NeueSchnitte(xPlot, zPlot, CGArraySectionExporter::kSectionsAll);
  ASSERT_EQ(CurveCount(xPlot), 1u);
  // Value 3 of the X section comes from curve 3 at x 50, the very sample that is overwritten next.
  const float before = exporter->DatenSchnittX().Wert(3);
  // A changed sample would show in a recomputed X section.
  array->WertSetzen(3, 50, -99.0f);
  CGraphModCommand command(L"SetZSection");
  // The position is kept as 12.7, but the curve index is cut off to 12 and not rounded to 13.
  command.Values[0] = 12.7;
  EXPECT_EQ(exporter->ProcessGMCommand(&command), 1);
  EXPECT_FLOAT_EQ(exporter->ZPosition(), 12.7f);
  EXPECT_EQ(exporter->ZCurveIndex(), 12);
  EXPECT_EQ(exporter->SchnittKurveZ(), array->Kurve(12));
  EXPECT_FLOAT_EQ(exporter->DatenSchnittX().Wert(3), before) << "the X section is not recomputed";
  EXPECT_EQ(CurveCount(xPlot), 1u);
  ASSERT_EQ(CurveCount(zPlot), 1u);
  // The plot holds a pointer to the array's curve and not a copy, so changes to the array show in
  // the plot and the array has to outlive the link.
  EXPECT_EQ(zPlot->Curves(exporter->SchnittPlotIdZ()).front(), array->Kurve(12));
  // Takes the section curves back while the array still exists.
  exporter->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(SectionExporterTest, ZSectionsAloneClearAPlotSharedByBothButNotASeparateXPlot) {
  CGArraySectionExporter* exporter = MakeExporter();
  CGSigCurvePlot* shared = AddPlot(L"Both");
  auto array = Array(5, 100, 100);
  exporter->PlotSigCurveArray(array.get(), nullptr);
  exporter->SetXPosition(20);
  exporter->SetZPosition(2);
  // Both sections go into the same plot, which gives two curves.
  exporter->NeueSchnitte(shared, shared, CGArraySectionExporter::kSectionsAll);
  EXPECT_EQ(CurveCount(shared), 2u);
  // Without plot arguments the linked plots are used again. A shared plot is cleared as a whole,
  // so asking for the Z section alone also removes the X section from it.
  exporter->NeueSchnitte(CGArraySectionExporter::kSectionZ);
  ASSERT_EQ(CurveCount(shared), 1u) << "cleared and filled with the Z section only";
  EXPECT_EQ(shared->Curves(exporter->SchnittPlotIdZ()).front(), array->Kurve(2));

  CGSigCurvePlot* xPlot = AddPlot(L"XPlot", 5, 3);
  CGSigCurvePlot* zPlot = AddPlot(L"ZPlot", 5, 6);
  // Linking new plots has to withdraw both the curves and the user entry from the old one, or it
  // would keep pointing at the exporter's data.
  exporter->NeueSchnitte(xPlot, zPlot, CGArraySectionExporter::kSectionsAll);
  EXPECT_EQ(CurveCount(shared), 0u) << "the old plot lost the exporter's curves";
  EXPECT_FALSE(HasUser(shared, exporter));
  // With separate plots the Z plot alone is refreshed, and the X plot keeps the section it had.
  exporter->NeueSchnitte(CGArraySectionExporter::kSectionZ);
  ASSERT_EQ(CurveCount(xPlot), 1u) << "the X plot keeps its curves";
  EXPECT_EQ(xPlot->Curves(exporter->SchnittPlotIdX()).front(), &exporter->DatenSchnittX());
  EXPECT_EQ(CurveCount(zPlot), 1u);
  exporter->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(SectionExporterTest, TitlesNameTheSectionItsPositionAndUnit) {
  CGArraySectionExporter* exporter = MakeExporter();
  CGSigCurvePlot* xPlot = AddPlot(L"XPlot");
  CGSigCurvePlot* zPlot = AddPlot(L"ZPlot", 5, 3);
  auto array = Array(20, 100, 100, L"Hz", L"s");
  exporter->PlotSigCurveArray(array.get(), nullptr);
  // With an x step of 1 the nearest sample to 50.2 lies at 50, and that is the number in the
  // title. The Z title likewise shows the curve's own T of 12 and not the 12.7 that was set.
  exporter->SetXPosition(50.2f);
  exporter->SetZPosition(12.7f);
  exporter->SchnittFarbenSetzen(3, 4, 0);
  exporter->NeueSchnitte(xPlot, zPlot, CGArraySectionExporter::kSectionsAll);
  // The X title takes the x of the first curve's nearest sample.
  EXPECT_EQ(std::wstring(exporter->XPlotTitle()), std::wstring(exporter->DatenSchnittX().Name()) + L" (50 Hz)");
  EXPECT_EQ(std::wstring(exporter->ZPlotTitle()), L"c12 (12 s)");
  EXPECT_EQ(exporter->DatenSchnittX().Color(), 3);
  // The colour is set on the array's own curve, so showing a Z section changes the array.
  EXPECT_EQ(array->Kurve(12)->Color(), 3);
  exporter->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(SectionExporterTest, TheValueTextInsideAndOutsideTheZCurve) {
  CGArraySectionExporter* exporter = MakeExporter();
  CGSigCurvePlot* xPlot = AddPlot(L"XPlot");
  CGSigCurvePlot* zPlot = AddPlot(L"ZPlot", 5, 3);
  CGTextBox* box = AddTextBox(L"Value");
  auto array = Array(20, 1024, 1024);
  exporter->PlotSigCurveArray(array.get(), nullptr);
  // The curve at T 12 is shorter than the others: 512 samples, x step 1.
  CSigCurveExt shorter = arraytest::Curve(512, 12, 0, 512);
  array->KurveSetzen(12, &shorter);
  exporter->SetWertTextBox(box);
  exporter->SetZPosition(12.7f);
  // x 600 is inside the array's range of 1024, but beyond the 512 samples of curve 12. There is no
  // value to show, so the text ends in a dash.
  exporter->SetXPosition(600);
  exporter->NeueSchnitte(xPlot, zPlot, CGArraySectionExporter::kSectionsAll);
  ASSERT_EQ(array->Kurve(12)->DLen(), 512u);
  EXPECT_EQ(std::wstring(box->GetTextStr()), L"(12.70, 600.00): \x2014");

  exporter->SetXPosition(300);
  exporter->NeueSchnitte(CGArraySectionExporter::kSectionsAll);
  // With an x step of 1 starting at 0, x 300 is also sample 300.
  const float sample = (*array->Kurve(12))[300];
  EXPECT_EQ(std::wstring(box->GetTextStr()), std::wstring(exporter->DatenpunktWertText(12.7f, 300, sample)));
  // The T value is rounded for display, so 12.7 reads 13 although the value comes from curve 12.
  EXPECT_EQ(std::wstring(box->GetTextStr()), L"(   13,   300):   300");
  exporter->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(SectionExporterTest, APointTextWithoutData) {
  CGArraySectionExporter* exporter = MakeExporter();
  // With no array there are no steps to go by, and the text still has to be formed: 1.5 keeps one
  // decimal and 3.25 keeps two.
  EXPECT_EQ(std::wstring(exporter->DatenpunktWertText(1.5f, 100, 3.25f)), L"( 1.5,   100):  3.25");
}

TEST_F(SectionExporterTest, PointTextsFollowTheSteps) {
  CGArraySectionExporter* exporter = MakeExporter();
  auto fine = Array(3, 100, 10);  // x step 0.1
  fine->TDelta() = 0.5f;
  exporter->PlotSigCurveArray(fine.get(), nullptr);
  // TDelta() gives a reference into the array. It is set once more after the exporter has taken
  // the array, so that the T step is certainly 0.5 when the text is made. Steps below 1 give two
  // decimals: 1.25 and 2.50.
  fine->TDelta() = 0.5f;
  EXPECT_EQ(std::wstring(exporter->DatenpunktWertText(1.25f, 2.5f, 7)), L"(1.25, 2.50):     7");
  auto coarse = Array(3, 100, 100);  // x step 1
  exporter->PlotSigCurveArray(coarse.get(), nullptr);
  coarse->TDelta() = 1.0f;
  // With both steps at 1 the positions are written as whole numbers, while the value keeps its own
  // decimals.
  EXPECT_EQ(std::wstring(exporter->DatenpunktWertText(2, 42, 1.5f)), L"(    2,    42):   1.5");
  exporter->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(SectionExporterTest, OnlySelectionsOfTheSectionSourcesReachTheUsers) {
  CGArraySectionExporter* exporter = MakeExporter();
  CGSigCurvePlot* xPlot = AddPlot(L"XPlot");
  CGSigCurvePlot* zPlot = AddPlot(L"ZPlot", 5, 3);
  auto array = Array(5, 100, 100);
  exporter->PlotSigCurveArray(array.get(), nullptr);
  exporter->SetXPosition(10);
  exporter->SetZPosition(1);
  exporter->NeueSchnitte(xPlot, zPlot, CGArraySectionExporter::kSectionsAll);
  CLoggingUser first;
  CLoggingUser second;
  exporter->RegisterGraphModUser(&first);
  exporter->RegisterGraphModUser(&second);
  const int source = exporter->SchnittPlotIdX();
  // A number of 0 would mean that the exporter has no source in the plot, and the comparisons
  // below would prove nothing.
  ASSERT_GT(source, 0);
  int data = 0;
  // The numbers next to the exporter's own belong to other sources of the same plot, and their
  // selections are not passed on.
  for (int i = 0; i < 3; ++i)
    exporter->OnMessageFromGraphMod(source + 1 + i, &data, L"KurvenPlotSelektion", xPlot);
  exporter->OnMessageFromGraphMod(exporter->SchnittPlotIdZ() + 5, &data, L"KurvenPlotSelektion", zPlot);
  EXPECT_TRUE(first.messages.empty());
  EXPECT_TRUE(second.messages.empty());
  // Of these three messages two get through: the selection from the exporter's own source, and the
  // begin message, which passes with any source number, here 7. The unknown text is dropped.
  exporter->OnMessageFromGraphMod(source, &data, L"KurvenPlotSelektion", xPlot);
  exporter->OnMessageFromGraphMod(7, &data, L"BeginnKurvenPlotSelektion", xPlot);
  exporter->OnMessageFromGraphMod(7, &data, L"Anything", xPlot);
  ASSERT_EQ(first.messages.size(), 2u);
  ASSERT_EQ(second.messages.size(), 2u);
  // Users receive the selection under the exporter's own text and not under the plot's.
  EXPECT_EQ(first.messages[0].text, L"SpektrogrammSchnittSelektion");
  // The code is the number each user got when it registered, 0 for the first and 1 for the second.
  // It is not the plot's source number.
  EXPECT_EQ(first.messages[0].code, 0u);
  EXPECT_EQ(second.messages[0].code, 1u);
  EXPECT_EQ(second.messages[0].data, &data);
  EXPECT_EQ(first.messages[1].text, L"BeginnKurvenPlotSelektion");
  // The users are local objects and the exporter outlives them, so they have to be taken out
  // before the test returns.
  exporter->UnRegisterGraphModUser(&first);
  exporter->UnRegisterGraphModUser(&second);
  exporter->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(SectionExporterTest, RelinkingTheXPlotLeavesTheOldPlotWithoutTheExporter) {
  CGArraySectionExporter* exporter = MakeExporter();
  CGSigCurvePlot* first = AddPlot(L"First");
  CGSigCurvePlot* second = AddPlot(L"Second", 5, 3);
  CGSigCurvePlot* zPlot = AddPlot(L"ZPlot", 5, 6);
  auto array = Array(5, 100, 100);
  exporter->PlotSigCurveArray(array.get(), nullptr);
  exporter->NeueSchnitte(first, zPlot, CGArraySectionExporter::kSectionsAll);
  EXPECT_TRUE(HasUser(first, exporter));
  // Only the X plot changes; the Z plot is passed again and keeps its link.
  exporter->NeueSchnitte(second, zPlot, CGArraySectionExporter::kSectionsAll);
  EXPECT_FALSE(HasUser(first, exporter));
  EXPECT_EQ(CurveCount(first), 0u);
  EXPECT_TRUE(HasUser(second, exporter));
  EXPECT_TRUE(HasUser(zPlot, exporter));
  EXPECT_EQ(exporter->SchnittPlotX(), second);
  // The links are stored as position codes in the parent's list.
  EXPECT_EQ(std::wstring(seas.Layout().LookupGetString(L"Exp-Externe", 0, L"?")), L"C");
  // The modules were added in the order exporter, First, Second, ZPlot, which gives the letters A
  // to D: Second is C and ZPlot is D.
  EXPECT_EQ(std::wstring(seas.Layout().LookupGetString(L"Exp-Externe", 1, L"?")), L"D");
  exporter->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(SectionExporterTest, TheLinksAndSectionsSurviveAReload) {
  CGArraySectionExporter* exporter = MakeExporter();
  CGSigCurvePlot* xPlot = AddPlot(L"XPlot");
  CGSigCurvePlot* zPlot = AddPlot(L"ZPlot", 5, 3);
  CGTextBox* box = AddTextBox(L"Value");
  exporter->SetWertTextBox(box);
  exporter->SetXPosition(33);
  exporter->SetZPosition(4.5f);
  exporter->SetShown(true, false);
  // Stores the links, and so has to come before the lines are copied below.
  exporter->NeueSchnitte(xPlot, zPlot, CGArraySectionExporter::kSectionsAll);
  // A second exporter reading the same keys finds the same modules.
  seas.Layout().SetLine(L"Again-Externe", graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Exp-Externe").c_str());
  seas.Layout().SetLine(L"Again-Schnitte",
                        graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Exp-Schnitte").c_str());
  // Both lines must be in the layout before this exporter is made, because it finds its links and
  // positions there while it is being created.
  CGArraySectionExporter* again = MakeExporter(L"Again");
  EXPECT_EQ(again->SchnittPlotX(), xPlot);
  EXPECT_EQ(again->SchnittPlotZ(), zPlot);
  EXPECT_EQ(again->WertTextBox(), box);
  EXPECT_FLOAT_EQ(again->XPosition(), 33);
  EXPECT_FLOAT_EQ(again->ZPosition(), 4.5f);
  EXPECT_TRUE(again->XShown());
  EXPECT_FALSE(again->ZShown());
  // A restored link also has to enter the exporter as a user, or it would hear of neither
  // selections nor the plot's deletion.
  EXPECT_TRUE(HasUser(xPlot, again));
  // Empty links are written "x".
  CGArraySectionExporter* lone = MakeExporter(L"Lone");
  // Nothing was set on this exporter, so it has to be told to write its line.
  lone->Save();
  // The three places are those of the X plot, the Z plot and the text box.
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(std::wstring(seas.Layout().LookupGetString(L"Lone-Externe", i, L"?")), L"x") << i;
}

// Builds a unit from the table id of the text "Mode". An array with this T unit counts as a mode
// array, whose curves are named and not numbered.
CMeasuringUnit ModeUnit() {
  const int id = CMeasuringUnit::UnitStrings().Lookup(CString(L"Mode"), true, false);
  CMeasuringUnit unit;
  unit.set(static_cast<std::uint32_t>(id), 0, 1, 1.0f, ufNone);
  return unit;
}

TEST_F(SectionExporterTest, AdditionalSpectrogramsAndLimitsJoinTheSections) {
  CGArraySectionExporter* exporter = MakeExporter();
  CGSigCurvePlot* xPlot = AddPlot(L"XPlot");
  CGSigCurvePlot* zPlot = AddPlot(L"ZPlot", 5, 3);
  auto data = Array(5, 100, 100);
  auto limits = Array(5, 100, 100);
  auto extra = Array(5, 100, 100);
  // Colour 9 marks the extra array, so its section can be told apart from the data section in
  // colour 2 and the limit section in colour 6.
  extra->Kurve(0)->SetColor(9);
  exporter->SchnittFarbenSetzen(2, 6, 0);
  exporter->PlotSigCurveArray(data.get(), limits.get());
  exporter->WeiteresSpektrogramm(extra.get());
  exporter->SetXPosition(30);
  exporter->SetZPosition(3);
  exporter->NeueSchnitte(xPlot, zPlot, CGArraySectionExporter::kSectionsAll);
  // X: the extra array's section and the data section in the data source,
  // the limit section in a source of its own.
  const std::vector<CSignal*>& xData = xPlot->Curves(exporter->SchnittPlotIdX());
  // The order matters: sections of extra arrays come first and the data section last.
  ASSERT_EQ(xData.size(), 2u);
  EXPECT_EQ(xData[0]->Color(), 9);
  // The section has one pair for each curve of the array, so five curves give five pairs. The cast
  // relies on an X section being a CSigPairs.
  EXPECT_EQ(static_cast<CSigPairs*>(xData[0])->NPaare(), 5u);
  EXPECT_EQ(xData[1], &exporter->DatenSchnittX());
  EXPECT_EQ(CurveCount(xPlot), 3u);
  EXPECT_EQ(exporter->GrenzSchnittX().Color(), 6);
  // A sample of the test array is its curve number plus its sample number: curve 4 at x 30 gives
  // 34.
  EXPECT_FLOAT_EQ(exporter->GrenzSchnittX().Wert(4), 4 + 30);
  // Z: the extra array's curve, the limit curve and the data curve.
  EXPECT_EQ(CurveCount(zPlot), 3u);
  // Data and limits are cut at the same curve index, here 3.
  EXPECT_EQ(exporter->SchnittGrenzKurveZ(), limits->Kurve(3));
  EXPECT_EQ(limits->Kurve(3)->Color(), 6);
  const std::vector<CSignal*>& zData = zPlot->Curves(exporter->SchnittPlotIdZ());
  ASSERT_EQ(zData.size(), 2u);
  EXPECT_EQ(zData[0], extra->Kurve(3));
  // Only empties the list of extra arrays. Their curves leave the plots with the next
  // NeueSchnitte, which brings each plot from three curves down to two.
  exporter->WeitereSpektrogrammeNeustart();
  exporter->NeueSchnitte(CGArraySectionExporter::kSectionsAll);
  EXPECT_EQ(CurveCount(xPlot), 2u);
  EXPECT_EQ(CurveCount(zPlot), 2u);
  exporter->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(SectionExporterTest, AnOrderArrayNamesItsCurvesByModeAndAnnouncesEachNewOne) {
  CGArraySectionExporter* exporter = MakeExporter();
  CGSigCurvePlot* zPlot = AddPlot(L"ZPlot", 5, 3);
  auto array = Array(4, 100, 100);
  array->SetTUnit(ModeUnit());
  // The names count from 1 and the indices from 0, so curve 1 is called "order 2".
  for (std::size_t k = 0; k < 4; ++k)
    array->Kurve(k)->SetExtName(CString(L"order ") + CString(std::to_wstring(k + 1).c_str()));
  exporter->PlotSigCurveArray(array.get(), nullptr);
  ASSERT_TRUE(exporter->IsModeArray());
  CLoggingUser user;
  exporter->RegisterGraphModUser(&user);
  exporter->SetZPosition(1);
  // A null X plot is allowed; then only the Z section is shown.
  exporter->NeueSchnitte(nullptr, zPlot, CGArraySectionExporter::kSectionsAll);
  EXPECT_EQ(std::wstring(exporter->ZPlotTitle()), L"c1 (order 2)");
  // The position has not changed, so the same curve is shown again and no second message goes out.
  // Position 2 below brings a new curve and with it the second message.
  exporter->NeueSchnitte(CGArraySectionExporter::kSectionZ);
  exporter->SetZPosition(2);
  exporter->NeueSchnitte(CGArraySectionExporter::kSectionZ);
  ASSERT_EQ(user.messages.size(), 2u) << "once per new curve";
  EXPECT_EQ(user.messages[0].text, L"NeueArraySchnittKurve");
  EXPECT_EQ(user.messages[0].data, array->Kurve(1));
  EXPECT_EQ(user.messages[1].data, array->Kurve(2));
  // The curve's name takes the place of the T number: T 2 is the curve named "order 3".
  EXPECT_EQ(std::wstring(exporter->DatenpunktWertText(2, 10, 1)), L"(order 3,    10):     1");
  exporter->UnRegisterGraphModUser(&user);
  exporter->PlotSigCurveArray(nullptr, nullptr);
}

// The plot lives in memory of the test's own: after it is deleted the
// memory is filled with a pattern, so any later use of the plot by the
// exporter calls through a broken table and faults.
TEST_F(SectionExporterTest, ADeletedSectionPlotIsNotTouchedAgain) {
  CGArraySectionExporter* exporter = MakeExporter();
  CGSigCurvePlot* zPlot = AddPlot(L"ZPlot", 5, 3);
  Place(L"Doomed", 5, 0.5f, 3, 2);
  // The storage is static and is never given back to the heap, so the pattern stays in place until
  // the exporter has finished.
  alignas(CGSigCurvePlot) static unsigned char memory[sizeof(CGSigCurvePlot)];
  auto* doomed = new (memory) CGSigCurvePlot;
  doomed->SetUserIfName(L"Doomed");
  doomed->Create(L"Doomed", &top);
  // Creation, adding and PostCreate are done by hand here, as the plot has to be built in the
  // memory above.
  top.AddModule(doomed);
  doomed->PostCreate();
  auto array = Array(5, 100, 100);
  exporter->PlotSigCurveArray(array.get(), nullptr);
  exporter->NeueSchnitte(doomed, zPlot, CGArraySectionExporter::kSectionsAll);
  ASSERT_TRUE(HasUser(doomed, exporter));

  // PreDestroy runs while the plot is still whole; the destructor is called explicitly because
  // memory that did not come from new must not be deleted.
  doomed->PreDestroy();
  top.RemoveModule(doomed);
  doomed->~CGSigCurvePlot();
  std::memset(memory, 0xDD, sizeof memory);
  EXPECT_EQ(exporter->SchnittPlotX(), nullptr) << "told of the deletion";
  // Recomputing, saving and taking down are the calls that go through the plot links, and each of
  // them has to cope with the missing X plot.
  exporter->NeueSchnitte(CGArraySectionExporter::kSectionsAll);
  exporter->Save();
  exporter->PreDestroy();
  // The plot that still exists has to be released as usual: a null X link must not cut the
  // clean-up short.
  EXPECT_FALSE(HasUser(zPlot, exporter));
  EXPECT_EQ(CurveCount(zPlot), 0u);
  top.RemoveModule(exporter);
  delete exporter;
}

}  // namespace
