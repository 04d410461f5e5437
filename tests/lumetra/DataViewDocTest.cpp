// The data-view documents on the sample project: reuse of windows, titles,
// the hints of the broadcast operations, the stored scalings of the two
// kinds and the commands that close the views.
#include <gtest/gtest.h>

#include <orvanel/archive/GtrArchivLumetra.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "LumetraTestSupport.h"
#include "lumetra/LumetraDoc.h"
#include "lumetra/LumetraView.h"
#include "resource.h"

namespace lumetratest {

// What an update handler gave its element; -1 while untouched.
struct CUpdateSonde : CCmdUI {
  int enabled = -1;
  int check = -1;
  // The probe has no menu item or window for the base class to act on, so the value is only
  // recorded. The flag is raised as MFC's own Enable does, and code that asks whether a handler
  // set the state still gets the right answer.
  void Enable(BOOL on) override {
    enabled = on ? 1 : 0;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck) override { check = nCheck; }
};

// Every test starts a program of its own on a copy of the sample project. Open shows a box and
// returns the document that took it, ViewOf leads from there to the window, and Update and Command
// speak to the document directly.
class LumetraDataViewTest : public testing::Test {
protected:
  // A failed start leaves app null. The fatal assertion then keeps the test body from running,
  // while TearDown still runs.
  void SetUp() override {
    run = std::make_unique<CAppRun<>>(Quoted(sample.Base()) + L" -dontRememberProject");
    ASSERT_TRUE(run->started);
    // The application belongs to run, so this pointer is dead once TearDown has reset it.
    app = &run->app;
    for (int i = 0; i < 8; ++i)
      boxes[i].TypSetzen(2, 4);
  }
  // Documents keep the addresses of boxes in their hint records, so the program has to end while
  // the fixture's boxes still exist.
  void TearDown() override { run.reset(); }
  CMainFrame* frame() const { return app->MainFrame(); }

  // The documents come in the order the template lists them, and the reuse test relies on back()
  // being the newest. The casts are unchecked, so the template may hold nothing but CLumetraDoc
  // objects.
  std::vector<CLumetraDoc*> Documents() {
    std::vector<CLumetraDoc*> documents;
    CDocTemplate* docTemplate = app->FindDocTemplate(CLumetraApp::kDataViewTypeName);
    for (POSITION pos = docTemplate->GetFirstDocPosition(); pos;)
      documents.push_back(static_cast<CLumetraDoc*>(docTemplate->GetNextDoc(pos)));
    return documents;
  }
  // Returns the first view. The document must have one, because a null position is not caught
  // here.
  static CLumetraView* ViewOf(CLumetraDoc* document) {
    POSITION pos = document->GetFirstViewPosition();
    return static_cast<CLumetraView*>(document->GetNextView(pos));
  }
  // The result is looked up by box and not taken from the end of the list, since with reuse an
  // existing document may have received the box. It is null when no document records the box.
  CLumetraDoc* Open(CDatenReferenzBox& box) {
    app->OpenQuickView(&box);
    uitest::PumpPending();
    return Documents().empty() ? nullptr : ViewDocument(box);
  }
  // The document whose hint record shows the box.
  CLumetraDoc* ViewDocument(CDatenReferenzBox& box) {
    // Addresses are compared, not contents: the eight boxes of the fixture start with the same
    // type and would otherwise be indistinguishable.
    for (CLumetraDoc* document : Documents())
      if (document->updateInfo.box == &box)
        return document;
    return nullptr;
  }
  // Asks the document for the state of one command without a menu or ribbon in between. A field
  // that is still -1 in the result means that no handler set it.
  static CUpdateSonde Update(CLumetraDoc* document, UINT id) {
    CUpdateSonde probe;
    probe.m_nID = id;
    document->OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, nullptr);
    return probe;
  }
  // Runs the handler at once and without asking for its enabled state first, so a test can also
  // send a command that is greyed at that moment.
  static void Command(CLumetraDoc* document, UINT id) {
    document->OnCmdMsg(id, static_cast<int>(CN_COMMAND), nullptr, nullptr);
  }

  CProfileGuard profile;
  CSampleCopy sample;
  CDatenReferenzBox boxes[8];
  std::unique_ptr<CAppRun<>> run;
  CLumetraApp* app = nullptr;
};

TEST_F(LumetraDataViewTest, TheDataViewTemplateIsFoundByItsTypeName) {
  CDocTemplate* docTemplate = app->FindDocTemplate(L"Lumetra.DataView");
  ASSERT_NE(docTemplate, nullptr);
  EXPECT_EQ(docTemplate->GetResourceID(), static_cast<UINT>(IDR_LUMETRA_DATAVIEW));
  EXPECT_EQ(app->FindDocTemplate(L"Lumetra project base")->GetResourceID(), static_cast<UINT>(IDR_LUMETRA_BASESEA));
  // The type name has to match in full; the tail of "Lumetra.DataView" finds nothing.
  EXPECT_EQ(app->FindDocTemplate(L"DataView"), nullptr);
}

TEST_F(LumetraDataViewTest, SixQuickViewsGiveFiveWindowsWhileReusingAndSixOtherwise) {
  // The counts below rest on these two defaults: reuse is on and the limit is five windows.
  ASSERT_EQ(app->m_reuseDataViews, 1);
  ASSERT_EQ(app->m_maxDataViews, 5);
  for (int i = 0; i < 5; ++i)
    ASSERT_NE(Open(boxes[i]), nullptr);
  ASSERT_EQ(app->DataViewCount(), 5);
  CLumetraDoc* last = Documents().back();
  Open(boxes[5]);
  EXPECT_EQ(app->DataViewCount(), 5);
  // At the limit the sixth box opens no window. The last document is kept and its hint record,
  // root and view are switched to the new box.
  EXPECT_EQ(Documents().back(), last);
  EXPECT_EQ(last->updateInfo.box, &boxes[5]);
  EXPECT_EQ(last->root, app->Root());
  EXPECT_EQ(ViewOf(last)->Hinweise().back().hint, kHintDatenZeigen);

  // The ribbon's check box switches the reuse off.
  CUpdateSonde probe;
  // The update handler must report the check mark before the command is sent, because the command
  // toggles the setting from 1 to 0.
  app->OnCmdMsg(ID_DATAVIEW_REUSE_CHECK, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, nullptr);
  EXPECT_EQ(probe.check, 1);
  app->OnCmdMsg(ID_DATAVIEW_REUSE_CHECK, static_cast<int>(CN_COMMAND), nullptr, nullptr);
  EXPECT_EQ(app->m_reuseDataViews, 0);
  // With reuse off the limit no longer holds: five windows plus this one give six, although
  // m_maxDataViews is still 5.
  Open(boxes[6]);
  EXPECT_EQ(app->DataViewCount(), 6);

  // "Close all data views".
  frame()->SendMessage(WM_COMMAND, ID_DATAVIEW_CLOSE_ALL);
  uitest::PumpPending();
  EXPECT_EQ(app->DataViewCount(), 0);
}

TEST_F(LumetraDataViewTest, TitlesNameInfoBoxesAndTheKeyOfDataBoxes) {
  CDatenReferenzBox info;
  info.TypSetzen(1, 3);
  info.IdentSetzen(L"Info X");
  info.Zuordnen(L"M", L"I", L"C", L"L", L"P", L"S");
  CMessungReferenzSammlung names;
  // This box is tied to a collection, which is declared first and so outlives it.
  CDatenReferenzBox data(&names);
  data.TypSetzen(2, 4);
  data.Zuordnen(L"Mode", L"Instr", L"Chan", L"Loc", L"Param", L"Sensor");
  EXPECT_EQ(std::wstring(Open(info)->GetTitle().GetString()), L"Info X");
  // The title takes the second, fifth, first and sixth text given to Zuordnen. Channel and
  // location do not appear in it.
  EXPECT_EQ(std::wstring(Open(data)->GetTitle().GetString()), L"Instr Param Mode Sensor");
  // The window shows it.
  CLumetraDoc* document = ViewDocument(data);
  // Position 0 requires the title at the start of the frame's text and permits more text after it.
  EXPECT_EQ(uitest::WindowText(ViewOf(document)->GetParentFrame()->GetSafeHwnd()).find(L"Instr Param Mode Sensor"),
            0u);
}

TEST_F(LumetraDataViewTest, BroadcastsSendTheirHintToEveryView) {
  Open(boxes[0]);
  Open(boxes[1]);
  const struct {
    const char* what;
    std::function<void()> call;
    LPARAM hint;
  } cases[] = {
      {"refresh cleared", [&] { app->RefreshDataViews(true); }, kHintMessungenEntfernt},
      {"refresh", [&] { app->RefreshDataViews(false); }, kHintNeuAufbau},
      {"recolour focus", [&] { app->RecolourDataViews(true); }, kHintFokusNeu},
      {"recolour", [&] { app->RecolourDataViews(false); }, kHintMarkenFarben},
      {"rebuild", [&] { app->RebuildDataViews(); }, kHintMarkenNeuAufbau},
      {"regroup", [&] { app->RegroupDataViews(); }, kHintGruppenNeu},
  };
  // The rows run one after another on the same two windows. Hints are read right after the call
  // without pumping messages, so a broadcast has to reach the views before it returns.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Opening a box has already left hints in the views, so the check compares with the count
    // before the call: exactly one more is expected.
    std::vector<size_t> before;
    for (CLumetraDoc* document : Documents())
      before.push_back(ViewOf(document)->Hinweise().size());
    c.call();
    const std::vector<CLumetraDoc*> documents = Documents();
    ASSERT_EQ(documents.size(), 2u);
    for (size_t i = 0; i < documents.size(); ++i) {
      const auto& hints = ViewOf(documents[i])->Hinweise();
      ASSERT_EQ(hints.size(), before[i] + 1);
      EXPECT_EQ(hints.back().hint, c.hint);
    }
  }
  // The cleared refresh dropped the boxes for good.
  for (CLumetraDoc* document : Documents())
    EXPECT_EQ(document->updateInfo.box, nullptr);
}

TEST_F(LumetraDataViewTest, AQuickViewTakesTheRootsLimitMode) {
  // The pointer argument carries the number itself, 0 or 1, and is no address.
  app->Root()->OnExternesKommando(31, reinterpret_cast<const void*>(std::intptr_t{0}), L"Set", nullptr);
  Open(boxes[0]);
  // Opening the quick view is what brings the root's mode into the options. These belong to the
  // application, so the second Open changes the value for both windows.
  EXPECT_EQ(app->m_dataViewOptions.limitDisplayMode, 0);
  app->Root()->OnExternesKommando(31, reinterpret_cast<const void*>(std::intptr_t{1}), L"Set", nullptr);
  Open(boxes[1]);
  EXPECT_EQ(app->m_dataViewOptions.limitDisplayMode, 1);
}

// Single values and curves keep a record each: what a single-value view
// stored is no scaling for a curve view. The records are chosen by the mode
// the document holds; the views' displays give the scalings.
TEST_F(LumetraDataViewTest, ViewsStoreAndTransferScalingsOfTheirOwnKind) {
  // Both boxes are of the curve type (2, 4). The first document becomes a single-value view
  // further down, when its mode is set by hand.
  CLumetraDoc* values = Open(boxes[0]);
  CLumetraDoc* curves = Open(boxes[1]);
  ASSERT_NE(values, nullptr);
  ASSERT_NE(curves, nullptr);
  ASSERT_TRUE(ViewOf(values)->ScopeSichtbar());
  // Only the document's record changes; the window still shows its curve display, which is what
  // makes storing possible.
  values->updateInfo.viewMode = 2;
  EXPECT_EQ(curves->updateInfo.viewMode, 1);
  EXPECT_EQ(curves->updateInfo.scopeVisible, 1);
  CnScope::SkalierungSettings_t own;
  ViewOf(values)->Scope().SkalierungHolen(own);
  own.minY = -3.0;
  own.gueltig = true;
  ViewOf(values)->Scope().SkalierungSetzen(own);
  // The display's own answer is read back and serves as the expected value, so the test does not
  // depend on whether the display adjusts the -3.0 it was given.
  CnScope::SkalierungSettings_t shown;
  ViewOf(values)->Scope().SkalierungHolen(shown);

  EXPECT_EQ(Update(values, ID_DATAVIEW_KURVEN_SKALA_MERKEN).enabled, 1);
  // Nothing has been stored for single values yet, so there is nothing to transfer.
  EXPECT_EQ(Update(values, ID_DATAVIEW_KURVEN_TRANSFER_SCALING).enabled, 0);
  Command(values, ID_DATAVIEW_KURVEN_SKALA_MERKEN);
  EXPECT_EQ(ViewOf(values)->Hinweise().back().hint, kHintSkalierungMerken);
  EXPECT_TRUE(app->m_dataViewOptions.storedScalingSingleValues.gueltig);
  EXPECT_EQ(app->m_dataViewOptions.storedScalingSingleValues.minY, shown.minY);
  EXPECT_FALSE(app->m_dataViewOptions.storedScaling.gueltig);
  EXPECT_EQ(Update(values, ID_DATAVIEW_KURVEN_TRANSFER_SCALING).enabled, 1);
  // The curve document looks at the other record, which is still invalid, so the scaling stored a
  // moment ago offers it nothing.
  EXPECT_EQ(Update(curves, ID_DATAVIEW_KURVEN_TRANSFER_SCALING).enabled, 0);
  EXPECT_EQ(Update(curves, ID_DATAVIEW_KURVEN_FIXED_SCALING).enabled, 0);

  // A view whose display is hidden (single values of no measurement) stores
  // nothing valid and offers nothing.
  boxes[3].TypSetzen(2, 3);
  CLumetraDoc* hidden = Open(boxes[3]);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(ViewOf(hidden)->ScopeSichtbar());
  EXPECT_EQ(hidden->updateInfo.scopeVisible, 0);
  EXPECT_EQ(Update(hidden, ID_DATAVIEW_KURVEN_SKALA_MERKEN).enabled, 0);
  // Sent although the command is disabled. The valid single-value record from the first view is
  // replaced by an invalid one.
  Command(hidden, ID_DATAVIEW_KURVEN_SKALA_MERKEN);
  EXPECT_FALSE(app->m_dataViewOptions.storedScalingSingleValues.gueltig);

  ViewOf(curves)->Scope().SkalierungHolen(own);
  own.minY = 7.0;
  ViewOf(curves)->Scope().SkalierungSetzen(own);
  ViewOf(curves)->Scope().SkalierungHolen(shown);
  Command(curves, ID_DATAVIEW_KURVEN_SKALA_MERKEN);
  EXPECT_TRUE(app->m_dataViewOptions.storedScaling.gueltig);
  EXPECT_EQ(app->m_dataViewOptions.storedScaling.minY, shown.minY);
  EXPECT_EQ(Update(curves, ID_DATAVIEW_KURVEN_TRANSFER_SCALING).enabled, 1);

  // A second curve view takes the stored curve scaling.
  CLumetraDoc* other = Open(boxes[2]);
  ASSERT_NE(other, nullptr);
  Command(other, ID_DATAVIEW_KURVEN_TRANSFER_SCALING);
  EXPECT_EQ(ViewOf(other)->Hinweise().back().hint, kHintSkalierungUebertragen);
  CnScope::SkalierungSettings_t taken;
  ViewOf(other)->Scope().SkalierungHolen(taken);
  EXPECT_EQ(taken.minY, shown.minY);
}

TEST_F(LumetraDataViewTest, UseStoredScalingAppliesToTheNextQuickViewOfTheKind) {
  CLumetraDoc* curves = Open(boxes[0]);
  // The kind and the visible display are set by hand because the command's state and the choice of
  // record depend on them.
  curves->updateInfo.viewMode = 1;
  curves->updateInfo.scopeVisible = 1;
  app->m_dataViewOptions.storedScaling.minX = 5.0;
  app->m_dataViewOptions.storedScaling.gueltig = true;
  CUpdateSonde probe = Update(curves, ID_DATAVIEW_KURVEN_FIXED_SCALING);
  EXPECT_EQ(probe.enabled, 1);
  EXPECT_EQ(probe.check, 0);
  // Switches the option on for curves and marks this document too; the option for single values
  // stays off.
  Command(curves, ID_DATAVIEW_KURVEN_FIXED_SCALING);
  EXPECT_TRUE(app->m_dataViewOptions.useStoredScaling);
  EXPECT_FALSE(app->m_dataViewOptions.useStoredScalingSingleValues);
  EXPECT_TRUE(curves->updateInfo.applyStoredScaling);
  EXPECT_EQ(Update(curves, ID_DATAVIEW_KURVEN_FIXED_SCALING).check, 1);

  // A new curve document receives a copy of the stored record in its hint, here with minX 5.0.
  CLumetraDoc* next = Open(boxes[1]);
  EXPECT_TRUE(next->updateInfo.applyStoredScaling);
  EXPECT_EQ(next->updateInfo.scaling.minX, 5.0);
  EXPECT_TRUE(next->updateInfo.scaling.gueltig);
  // Type (2, 3) gives single values. Their option is off, so neither the flag nor the curve record
  // may reach this document.
  boxes[2].TypSetzen(2, 3);
  CLumetraDoc* values = Open(boxes[2]);
  EXPECT_FALSE(values->updateInfo.applyStoredScaling);
  EXPECT_FALSE(values->updateInfo.scaling.gueltig);
}

TEST_F(LumetraDataViewTest, UnloadAllClosesTheViewsAndEmptiesTheRoot) {
  CGtrArchivLumetra* root = app->Root();
  ASSERT_TRUE(root->ArchivLaden(sample.Archive().c_str(), true));
  root->ArchivLadenAbschliessen();
  uitest::PumpPending();
  Open(boxes[0]);
  Open(boxes[1]);
  // Both windows must be open before the command, or the zero afterwards would say nothing about
  // closing.
  ASSERT_EQ(app->DataViewCount(), 2);
  frame()->SendMessage(WM_COMMAND, ID_LUMETRA_FILE_NEW);
  uitest::PumpPending();
  EXPECT_EQ(app->DataViewCount(), 0);
  EXPECT_EQ(root->AnzahlMessungen(), 0);
}

TEST_F(LumetraDataViewTest, AProjectSwitchClosesTheViews) {
  Open(boxes[0]);
  ASSERT_EQ(app->DataViewCount(), 1);
  // The answer has to be in place before the call, since a message box would come up inside
  // SwitchProject.
  AfxSetMessageBoxAnswers({IDNO});
  // The target is the project that is already open; the views are closed even so, and before the
  // call returns.
  ASSERT_TRUE(app->SwitchProject(sample.Base().c_str()));
  EXPECT_EQ(app->DataViewCount(), 0);
}

TEST_F(LumetraDataViewTest, TheDocumentAsksTheFrameForTheDataViewCategory) {
  CLumetraDoc* document = Open(boxes[0]);
  // The request takes effect at once: the frame's state is read without pumping messages.
  document->ShowDataViewContext(true);
  EXPECT_TRUE(app->MainFrame()->DataViewContextShown());
  document->ShowDataViewContext(false);
  EXPECT_FALSE(app->MainFrame()->DataViewContextShown());
}

}  // namespace lumetratest
