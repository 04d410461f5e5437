// The frame's notifications on the sample project with its archive loaded:
// the list actions, the other posted messages and dropped files. The real
// root answers; the panes and data views are observed through the records of
// their stand-ins (the tests say so in their names).
#include <gtest/gtest.h>

#include <shlobj.h>

#include <fannulo/SeaBase.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LumetraTestSupport.h"
#include "lumetra/LumetraDoc.h"
#include "lumetra/LumetraView.h"
#include "resource.h"

namespace lumetratest {

// One call the frame made on the root.
struct CRootCall {
  // Each entry is a snapshot. Besides the call's own arguments it keeps the frame's root and the
  // project folder, so a test can check the state a call was made in after that state has changed.
  std::wstring call;
  std::uint32_t code;
  // Compared or cast back to a number, but not dereferenced by the tests. For some commands it
  // carries a plain integer instead of an address.
  const void* data;
  std::wstring text;
  CGtrArchivLumetra* root;
  // The folder of the project open at the call.
  std::wstring project;
};

// A drop handle as the shell makes it: the DROPFILES header, then the wide
// paths, each ended, and one more zero.
inline HDROP MakeDrop(const std::vector<std::wstring>& files) {
  // The count starts at one for the closing zero. Paths of 5 and 7 characters give 1 + 6 + 8 = 15
  // wide characters.
  size_t chars = 1;
  for (const std::wstring& file : files)
    chars += file.size() + 1;
  // GHND makes the block movable and fills it with zeros. The copying below writes no terminators,
  // so the zero after each path and the one that closes the list both come from this fill.
  HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
  auto* header = static_cast<DROPFILES*>(::GlobalLock(memory));
  // An offset in bytes from the start of the header, not a pointer: the path list begins right
  // behind the structure.
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  auto* at = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(header) + sizeof(DROPFILES));
  for (const std::wstring& file : files) {
    std::copy(file.begin(), file.end(), at);
    // Steps over the path and one more character, which stays zero and ends the path.
    at += file.size() + 1;
  }
  ::GlobalUnlock(memory);
  // The block is not freed here. By the convention of WM_DROPFILES the receiver of the message
  // releases the handle with DragFinish.
  return static_cast<HDROP>(memory);
}

// Runs the application on a copy of the sample project with three measurements and two data views.
// Tests post a message and compare what came of it with baselines: the observer fills the call
// record, while Forget notes the counters of panes, views and message boxes so that later reads
// give differences.
class LumetraNotifyTest : public testing::Test {
protected:
  // A failed ASSERT here leaves SetUp at once, and gtest then skips the test body, so tests may
  // use frame and root without checking them.
  void SetUp() override {
    run = std::make_unique<CAppRun<>>(Quoted(sample.Base()) + L" -dontRememberProject");
    ASSERT_TRUE(run->started);
    frame = run->app.MainFrame();
    root = run->app.Root();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(root, nullptr);
    // The observer is set on the class, not on one frame, and it captures this fixture. It must
    // therefore be taken off again before the fixture goes.
    CMainFrame::SetWurzelBeobachter([this](const wchar_t* call, std::uint32_t code, const void* data,
                                           const wchar_t* text) {
      // Root and folder are read at the moment of the call. A null text is stored as an empty
      // string, because a std::wstring must not be built from a null pointer.
      calls.push_back({call, code, data, text ? text : L"", frame->Root(), CSeaBase::DefaultPath().GetString()});
      if (onCall)
        onCall(call);
    });
    // Loading takes two steps: the archive itself, then the call that finishes the batch. The drop
    // tests count the second one separately.
    ASSERT_TRUE(root->ArchivLaden(sample.Archive().c_str(), true));
    root->ArchivLadenAbschliessen();
    uitest::PumpPending();
    // The tests build on this number: they address measurements 0 to 2 and expect counts such as
    // "3 Measurements".
    ASSERT_EQ(root->AnzahlMessungen(), 3);
    boxA.TypSetzen(2, 4);
    boxB.TypSetzen(2, 4);
    // With two views open, a hint that reached just one of them would show up as a mismatch
    // against EveryView.
    run->app.OpenQuickView(&boxA);
    run->app.OpenQuickView(&boxB);
    uitest::PumpPending();
    ASSERT_EQ(run->app.DataViewCount(), 2);
    // Drops whatever the set-up itself left in the record, so that calls[0] in a test is the first
    // call of that test.
    calls.clear();
    // Must come after the views are open, since it stores one baseline for each view and Hints
    // looks them up by index.
    Forget();
  }
  // The observer goes first, so that calls made while the application shuts down no longer reach
  // the fixture. The application is then destroyed here, while the boxes its views were opened on
  // and the sample copy still exist.
  void TearDown() override {
    CMainFrame::SetWurzelBeobachter(nullptr);
    run.reset();
  }

  // Posted as the senders post, then handled by the message loop.
  void Post(UINT message, WPARAM wParam, LPARAM lParam) {
    frame->PostMessage(message, wParam, lParam);
    uitest::PumpPending();
  }
  // Takes the first view of each document made by the data view template. The cast is unchecked
  // and relies on that template creating CLumetraView objects.
  std::vector<CLumetraView*> Views() {
    std::vector<CLumetraView*> views;
    CDocTemplate* docTemplate = run->app.FindDocTemplate(CLumetraApp::kDataViewTypeName);
    for (POSITION pos = docTemplate->GetFirstDocPosition(); pos;) {
      CDocument* document = docTemplate->GetNextDoc(pos);
      POSITION viewPos = document->GetFirstViewPosition();
      views.push_back(static_cast<CLumetraView*>(document->GetNextView(viewPos)));
    }
    return views;
  }
  // The hints every data view received since Forget, one list per view.
  std::vector<std::vector<LPARAM>> Hints() {
    std::vector<std::vector<LPARAM>> hints;
    std::vector<CLumetraView*> views = Views();
    for (size_t i = 0; i < views.size(); ++i) {
      std::vector<LPARAM> own;
      // Starts at the view's baseline: with 4 hints seen and 6 present now, entries 4 and 5 are
      // returned. The set of views must be the same as at the last Forget, or the index would pair
      // a view with another one's baseline.
      for (size_t k = seen[i]; k < views[i]->Hinweise().size(); ++k)
        own.push_back(views[i]->Hinweise()[k].hint);
      // A view without new hints still adds an empty list, so the result has one entry for each
      // view.
      hints.push_back(own);
    }
    return hints;
  }
  // Builds the expected value for Hints. An empty argument gives one empty list for each view,
  // which means that no view was told anything.
  std::vector<std::vector<LPARAM>> EveryView(std::vector<LPARAM> hints) {
    return std::vector<std::vector<LPARAM>>(Views().size(), hints);
  }
  // Moves the baselines up to the present counters and resets nothing in the application. The
  // record of root calls is left alone, so a test that needs it empty clears it as well.
  void Forget() {
    seen.clear();
    for (CLumetraView* view : Views())
      seen.push_back(view->Hinweise().size());
    fills = frame->MessungenListe().Fuellungen();
    recolours = frame->MessungenListe().Umfaerbungen();
    boxes = AfxGetMessageBoxRecord().size();
  }
  int Fills() const { return frame->MessungenListe().Fuellungen() - fills; }
  int Recolours() const { return frame->MessungenListe().Umfaerbungen() - recolours; }
  // Codes of the external commands in the order they were made; other calls, such as loading an
  // archive, are left out.
  std::vector<std::uint32_t> Codes() const {
    std::vector<std::uint32_t> codes;
    for (const CRootCall& call : calls)
      if (call.call == L"OnExternesKommando")
        codes.push_back(call.code);
    return codes;
  }
  // Keeps the order across all kinds of calls. A command appears with its number, for instance
  // "code 26", and any other call under its own name.
  std::vector<std::wstring> Calls() const {
    std::vector<std::wstring> names;
    for (const CRootCall& call : calls)
      names.push_back(call.call == L"OnExternesKommando" ? L"code " + std::to_wstring(call.code) : call.call);
    return names;
  }
  // Texts of the message boxes shown since the last Forget, oldest first.
  std::vector<std::wstring> NewBoxes() const {
    std::vector<std::wstring> texts;
    const std::vector<AFX_MESSAGEBOX_RECORD> record = AfxGetMessageBoxRecord();
    for (size_t i = boxes; i < record.size(); ++i)
      texts.emplace_back(record[i].text.GetString());
    return texts;
  }
  // Goes through the fixture's root pointer, so a test that switches the project has to renew that
  // pointer first.
  CMessungReferenz* Measurement(int i) { return root->Messungen().Messung(static_cast<std::uint64_t>(i)); }

  // Members are destroyed in reverse order, so the guard outlives the sample, the boxes and the
  // application.
  CProfileGuard profile;
  CSampleCopy sample;
  CDatenReferenzBox boxA;
  CDatenReferenzBox boxB;
  std::unique_ptr<CAppRun<>> run;
  // Borrowed from the application, like root below; both are valid no longer than run holds it.
  CMainFrame* frame = nullptr;
  CGtrArchivLumetra* root = nullptr;
  std::vector<CRootCall> calls;
  // Runs inside the frame's handler, before the root's call.
  std::function<void(const std::wstring&)> onCall;
  // The number of hints each view had at the last Forget, in the order of Views. The three
  // counters below are baselines of the same kind.
  std::vector<size_t> seen;
  int fills = 0;
  int recolours = 0;
  size_t boxes = 0;
};

// ---- list actions (0x8015)

TEST_F(LumetraNotifyTest, ListActionsSendTheirCodeAndRefreshStandInPanesAndViews) {
  // Each row gives the posted action and its data, then the expected commands, refills,
  // recolourings and hints. Action 4 refills the list while 1, 2 and 6 recolour it. The rows 0 and
  // 11 lie on either side of the handled actions and expect no effect.
  const struct {
    WPARAM action;
    LPARAM data;
    std::vector<std::uint32_t> codes;
    int fills;
    int recolours;
    std::vector<LPARAM> hints;
  } cases[] = {
      {1, 0, {26}, 0, 1, {kHintMarkenFarben}},
      {2, 0, {26}, 0, 1, {kHintMarkenFarben}},
      {4, 1, {27}, 1, 0, {kHintMarkenNeuAufbau}},
      {4, 0, {27}, 1, 0, {kHintMarkenNeuAufbau}},
      {6, 0, {28}, 0, 1, {kHintGruppenNeu}},
      {0, 0, {}, 0, 0, {}},
      {11, 0, {}, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action << " data " << c.data);
    calls.clear();
    Forget();
    Post(CMainFrame::kListenAktion, c.action, c.data);
    EXPECT_EQ(Codes(), c.codes);
    // The rows without a command leave the record empty, and a failed EXPECT does not stop the
    // test, so the access needs this guard.
    if (!calls.empty()) {
      // The posted number travels on in the pointer argument: for action 4 with data 1 the root
      // receives the pointer value 1.
      EXPECT_EQ(reinterpret_cast<LPARAM>(calls[0].data), c.data);
    }
    EXPECT_EQ(Fills(), c.fills);
    EXPECT_EQ(Recolours(), c.recolours);
    EXPECT_EQ(Hints(), EveryView(c.hints));
  }
}

TEST_F(LumetraNotifyTest, HidingReachesTheRootsMeasurementsAndRebuildsTheStandInList) {
  // The measurement is hidden on the root beforehand; the posted action then has to pass the
  // change on and refresh the list.
  Measurement(1)->Verbergen(true);
  Post(CMainFrame::kListenAktion, 4, 1);
  EXPECT_EQ(Codes(), std::vector<std::uint32_t>{27});
  EXPECT_EQ(Fills(), 1);
  EXPECT_EQ(frame->StatusExtendedText(), frame->MessungenListe().AnzahlText());
}

TEST_F(LumetraNotifyTest, FilterMarksWithRemoveFocusClearTheInfoPane) {
  root->Messungen().FokusMessungSetzen(Measurement(0));
  // The pane is filled by hand so that finding it empty afterwards proves that the action cleared
  // it.
  frame->MessungsInfo().MessungSetzen(Measurement(0));
  frame->FilterDialog().SortierOptionenSetzen(false, true);
  Post(CMainFrame::kListenAktion, 10, 0);
  // The order matters: the focus is dropped by command 25 with a null pointer before command 26
  // deals with the marks.
  EXPECT_EQ(Codes(), (std::vector<std::uint32_t>{25, 26}));
  EXPECT_EQ(calls[0].data, nullptr);
  EXPECT_EQ(frame->MessungsInfo().Messung(), nullptr);
  EXPECT_EQ(frame->MessungsInfo().InfoListe().GetItemCount(), 0);
  EXPECT_TRUE(frame->Fehlerberichte().IsEmpty());
  EXPECT_EQ(Recolours(), 1);
  EXPECT_EQ(Hints(), EveryView({kHintMarkenFarben}));

  // Without "remove focus" the focus stays; "sort to top" runs the list
  // command instead of the recolouring.
  calls.clear();
  Forget();
  // The first half emptied the pane, so it is filled again to show that this run leaves it alone.
  frame->MessungsInfo().MessungSetzen(Measurement(0));
  frame->FilterDialog().SortierOptionenSetzen(true, false);
  Post(CMainFrame::kListenAktion, 10, 0);
  EXPECT_EQ(Codes(), std::vector<std::uint32_t>{26});
  EXPECT_EQ(frame->MessungsInfo().Messung(), Measurement(0));
  EXPECT_EQ(Recolours(), 0);
  EXPECT_EQ(Hints(), EveryView({kHintMarkenFarben}));
}

// The list posts the measurement it focused; by the time the post is handled
// that measurement may be gone. The collection's own focus is taken.
TEST_F(LumetraNotifyTest, FocusActionTakesTheCollectionsFocusNotThePostedPointer) {
  root->Messungen().FokusMessungSetzen(Measurement(2));
  // The value 0x10 is no address of a measurement. Following it would fail, whereas the checks
  // below find the collection's focus.
  Post(CMainFrame::kListenAktion, 3, 0x10);
  EXPECT_EQ(Codes(), std::vector<std::uint32_t>{25});
  EXPECT_EQ(calls[0].data, Measurement(2));
  EXPECT_EQ(frame->MessungsInfo().Messung(), Measurement(2));
  EXPECT_EQ(Recolours(), 1);
  EXPECT_EQ(Hints(), EveryView({kHintFokusNeu}));

  calls.clear();
  // With no focus in the collection the action still makes its call, now with a null pointer, and
  // the info pane empties without an error report.
  root->Messungen().FokusMessungSetzen(nullptr);
  Post(CMainFrame::kListenAktion, 3, 0x10);
  EXPECT_EQ(calls[0].data, nullptr);
  EXPECT_EQ(frame->MessungsInfo().Messung(), nullptr);
  EXPECT_TRUE(frame->Fehlerberichte().IsEmpty());
}

TEST_F(LumetraNotifyTest, RemovingSortingGroupsAndColumnsOfTheStandInList) {
  // The id is read before the removal, because the measurement itself is gone from the root
  // afterwards.
  const int removed = Measurement(1)->MRefId();
  // The message carries no ids. The frame fetches them from the list, so they have to be in place
  // before the post.
  frame->MessungenListe().EntfernenIdsSetzen({removed});
  Post(CMainFrame::kListenAktion, 5, 0);
  EXPECT_EQ(Calls().front(), L"MessungenEntfernenExtern");
  EXPECT_EQ(root->AnzahlMessungen(), 2);
  EXPECT_EQ(root->Messungen().FindeMessungId(removed), nullptr);
  // At least one refill is asked for, not exactly one, since the removal may refresh the list more
  // than once. For the same reason the loop over the hints looks at the first one alone.
  EXPECT_GE(Fills(), 1);
  // The list's rows follow: the removed measurement is no row any more.
  CMessungenListePane& list = frame->MessungenListe();
  EXPECT_EQ(list.Liste().GetItemCount(), 2);
  for (int row = 0; row < list.Liste().GetItemCount(); ++row)
    EXPECT_NE(list.ZeilenMessung(row)->MRefId(), removed);
  for (const std::vector<LPARAM>& hints : Hints())
    EXPECT_EQ(hints.front(), kHintNeuAufbau);

  calls.clear();
  frame->MessungenListe().SortierungSetzen(2, false);
  Post(CMainFrame::kListenAktion, 8, 2);
  EXPECT_EQ(Calls(), std::vector<std::wstring>{L"ListeNeueSortierung"});

  calls.clear();
  Post(CMainFrame::kListenAktion, 7, 0);
  EXPECT_EQ(Calls(), std::vector<std::wstring>{L"ZeigeGruppenVerwalter"});
  EXPECT_TRUE(root->GruppenVerwalterSichtbar());
  root->ZeigeGruppenVerwalter(false);

  // Clearing the flag first makes the last check meaningful: it was the written settings that
  // marked the project as changed.
  run->app.SetProjectDirty(false);
  const int written = frame->MessungenListe().EinstellungenGeschrieben();
  Post(CMainFrame::kListenAktion, 9, 0);
  EXPECT_EQ(frame->MessungenListe().EinstellungenGeschrieben(), written + 1);
  EXPECT_TRUE(run->app.HasUnsavedChanges());
}

TEST_F(LumetraNotifyTest, ListActionsWithoutProjectDoNothing) {
  // Detaching takes the root away from the frame but does not destroy it, so the same root can be
  // attached again at the end.
  frame->DetachProject(true);
  for (WPARAM action = 1; action <= 10; ++action)
    Post(CMainFrame::kListenAktion, action, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Fills(), 0);
  EXPECT_EQ(Recolours(), 0);
  EXPECT_EQ(Hints(), EveryView({}));
  frame->AttachProject(nullptr, root);
}

// ---- the root's callbacks and the other messages

TEST_F(LumetraNotifyTest, CallbackPostsRefreshStandInPanesAndEveryDataView) {
  // Each row is a message with its parameters and the expected refills, recolourings and hints.
  // For kMarkenNeu the lParam decides: 2 refills the list and informs the views, 3 refills the
  // list alone, and 1 recolours and informs the views.
  const struct {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int fills;
    int recolours;
    std::vector<LPARAM> hints;
  } cases[] = {
      {CMainFrame::kMessungenGeladen, 0, 0, 1, 0, {kHintMessungenEntfernt}},
      {CMainFrame::kMessungenGeladen, 1, 0, 1, 0, {kHintNeuAufbau}},
      {CMainFrame::kMessungenGeladen, 2, 0, 1, 0, {kHintNeuAufbau}},
      {CMainFrame::kMarkenNeu, 0, 2, 1, 0, {kHintMarkenNeuAufbau}},
      {CMainFrame::kMarkenNeu, 0, 3, 1, 0, {}},
      {CMainFrame::kMarkenNeu, 0, 1, 0, 1, {kHintMarkenFarben}},
      {CMainFrame::kGruppenNeu, 0, 0, 0, 1, {kHintGruppenNeu}},
      {CMainFrame::kInfoAktion, 1, 0, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.message << " " << c.wParam << " " << c.lParam);
    Forget();
    const int trees = frame->Inhaltsbaum().Aktualisierungen();
    Post(c.message, c.wParam, c.lParam);
    EXPECT_EQ(Fills(), c.fills);
    EXPECT_EQ(Recolours(), c.recolours);
    EXPECT_EQ(Hints(), EveryView(c.hints));
    // The contents tree is renewed for kMessungenGeladen alone; the other rows must leave its
    // counter unchanged.
    EXPECT_EQ(frame->Inhaltsbaum().Aktualisierungen() - trees, c.message == CMainFrame::kMessungenGeladen ? 1 : 0);
  }
  // The record is not cleared inside the loop, so this covers all rows: answering a callback of
  // the root must not call the root again.
  EXPECT_TRUE(calls.empty());
  // Removed measurements left the views without a box.
  for (CLumetraView* view : Views())
    EXPECT_EQ(view->Hinweise().back().box, nullptr);
}

TEST_F(LumetraNotifyTest, FocusPostShowsTheMeasurementOrClearsTheInfoPane) {
  // This message names the measurement by its id, not by a pointer.
  Post(CMainFrame::kFokusNeu, static_cast<WPARAM>(Measurement(1)->MRefId()), 0);
  EXPECT_EQ(frame->MessungsInfo().Messung(), Measurement(1));
  ASSERT_GE(frame->MessungsInfo().InfoListe().GetItemCount(), 3);
  EXPECT_EQ(frame->MessungsInfo().InfoListe().GetItemText(0, 1), Measurement(1)->Seriennummer());
  EXPECT_EQ(Recolours(), 1);
  EXPECT_EQ(Hints(), EveryView({kHintFokusNeu}));

  Forget();
  // No measurement has this id. The pane is emptied and the views still get their focus hint.
  Post(CMainFrame::kFokusNeu, 9999, 0);
  EXPECT_EQ(frame->MessungsInfo().Messung(), nullptr);
  EXPECT_EQ(frame->MessungsInfo().InfoListe().GetItemCount(), 0);
  EXPECT_TRUE(frame->Fehlerberichte().IsEmpty());
  EXPECT_EQ(Hints(), EveryView({kHintFokusNeu}));
}

TEST_F(LumetraNotifyTest, StatusTextsComeOnlyFromTheListAndTheAttachedRootsBuffer) {
  frame->SetStatusExtendedText(L"before");
  // Code 2 takes the list's count text, but not with 9 as the second value; with 10, in the next
  // post, it does.
  Post(CMainFrame::kStatusText, 2, 9);
  EXPECT_EQ(frame->StatusExtendedText(), L"before");
  Post(CMainFrame::kStatusText, 2, 10);
  EXPECT_EQ(frame->StatusExtendedText(), L"3 Measurements");
  EXPECT_EQ(frame->MessungenListe().AnzahlText(), L"3 Measurements");
  EXPECT_EQ(frame->MessungenListe().Liste().GetItemCount(), 3);

  // The root is asked to report its connection itself. Once the pending messages are handled, the
  // frame's status text must equal the root's buffer.
  root->DatenbankVerbindungInfoUpdate();
  uitest::PumpPending();
  const std::wstring connection = root->VerbindungsInfoText();
  EXPECT_FALSE(connection.empty());
  EXPECT_EQ(std::wstring(frame->StatusText().GetString()), connection);

  // Any other buffer, a null pointer, another code: nothing changes.
  wchar_t other[200] = L"stale text of another root";
  // The local buffer is readable text, so it is refused for its address and not for its content.
  // Post handles the message before returning, while the buffer still exists.
  Post(CMainFrame::kStatusText, 1, reinterpret_cast<LPARAM>(other));
  Post(CMainFrame::kStatusText, 1, 0);
  Post(CMainFrame::kStatusText, 3, reinterpret_cast<LPARAM>(root->VerbindungsInfoText()));
  EXPECT_EQ(std::wstring(frame->StatusText().GetString()), connection);

  // Without a project even the root's own buffer is not read.
  frame->SetStatusText(L"idle");
  frame->DetachProject(true);
  Post(CMainFrame::kStatusText, 1, reinterpret_cast<LPARAM>(root->VerbindungsInfoText()));
  EXPECT_EQ(frame->StatusText(), L"idle");
  frame->AttachProject(nullptr, root);
}

TEST_F(LumetraNotifyTest, StandInTreeWritesItsSettingsOnlyForCodeOne) {
  // Starts from an unmodified project so that the two checks below can tell code 2, which writes
  // nothing, from code 1, which writes and marks the change.
  run->app.SetProjectDirty(false);
  ASSERT_FALSE(run->app.HasUnsavedChanges());
  const int written = frame->Inhaltsbaum().EinstellungenGeschrieben();
  Post(CMainFrame::kBaumEinstellungen, 2, 0);
  EXPECT_EQ(frame->Inhaltsbaum().EinstellungenGeschrieben(), written);
  EXPECT_FALSE(run->app.HasUnsavedChanges());
  Post(CMainFrame::kBaumEinstellungen, 1, 0);
  EXPECT_EQ(frame->Inhaltsbaum().EinstellungenGeschrieben(), written + 1);
  EXPECT_TRUE(run->app.HasUnsavedChanges());
}

TEST_F(LumetraNotifyTest, AppliedWorkspaceSetsTheLimitModeThenRebuildsStandInPanes) {
  run->app.m_viewSettings.showLimits = 0;
  CClavis topic;
  topic.Mode(1).Instrument(2).Channel(3).Location(4).Parameter(5).Sensor(6);
  run->app.m_workspace.topicClavis = topic;
  const int backs = frame->MessungenListe().Zurueckgeholt();
  const int columns = frame->MessungenListe().SpaltenAufbauten();
  const int trees = frame->Inhaltsbaum().Aktualisierungen();
  Post(CMainFrame::kWorkspaceAngewendet, 0, 0);
  // Stops the test if the command is missing, because calls[0] is read next.
  ASSERT_EQ(Codes(), std::vector<std::uint32_t>{31});
  EXPECT_EQ(calls[0].text, L"Set");
  // The limit mode is sent as a number inside the pointer argument, so mode 0 looks like a null
  // pointer.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(calls[0].data), 0);
  // Asks the root directly with "Get" to confirm that the mode was stored there and not merely
  // sent.
  EXPECT_EQ(root->OnExternesKommando(31, nullptr, L"Get", nullptr), 0);
  EXPECT_EQ(Hints(), EveryView({kHintNeuAufbau}));
  EXPECT_EQ(frame->MessungenListe().Zurueckgeholt(), backs + 1);
  EXPECT_EQ(frame->MessungenListe().SpaltenAufbauten(), columns + 1);
  EXPECT_EQ(Fills(), 1);
  EXPECT_EQ(frame->Inhaltsbaum().Aktualisierungen(), trees + 1);
  EXPECT_EQ(frame->Inhaltsbaum().ClavisAnzeigenZahl(), 1);
  EXPECT_TRUE(frame->Inhaltsbaum().LetzterClavis() == topic);

  run->app.m_viewSettings.showLimits = 2;
  // An empty topic is not shown in the tree, which is why the display count below stays at 1 after
  // the second run.
  run->app.m_workspace.topicClavis = CClavis();
  calls.clear();
  Post(CMainFrame::kWorkspaceAngewendet, 0, 0);
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(calls[0].data), 2);
  EXPECT_EQ(root->OnExternesKommando(31, nullptr, L"Get", nullptr), 2);
  EXPECT_EQ(frame->Inhaltsbaum().ClavisAnzeigenZahl(), 1);
}

// ---- dropped files

class LumetraDropTest : public LumetraNotifyTest {
protected:
  // Puts the sample archive under another name into the sample folder. All copies hold the same
  // three measurements, so loading several still leaves three in the root.
  std::wstring Copy(const wchar_t* name) {
    const std::wstring path = sample.File(name);
    ::CopyFileW(sample.Archive().c_str(), path.c_str(), FALSE);
    return path;
  }
  // The root takes no measurement twice: every drop starts on an empty
  // root, so the first copy of the sample archive loads.
  void Drop(const std::vector<std::wstring>& files, std::initializer_list<int> answers = {IDOK}) {
    // A detached frame has no root, and then nothing is emptied.
    if (frame->Root()) {
      frame->Root()->KomplettEntleeren();
      // Messages caused by the emptying are handled now, so that their refills and hints fall
      // before the baselines taken by Forget.
      uitest::PumpPending();
    }
    // The answers are used up in the order the boxes appear, so a test lists them in the order of
    // its files.
    AfxSetMessageBoxAnswers(answers);
    Forget();
    // SendMessage returns after the frame has worked through the drop; the pumping afterwards
    // handles what was posted meanwhile.
    frame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(files)), 0);
    uitest::PumpPending();
  }
  std::vector<std::wstring> Loaded() const {
    std::vector<std::wstring> files;
    for (const CRootCall& call : calls)
      if (call.call == L"ArchivLaden")
        files.push_back(call.text);
    return files;
  }
  int Finished() const {
    int n = 0;
    for (const CRootCall& call : calls)
      n += call.call == L"ArchivLadenAbschliessen";
    return n;
  }
};

TEST_F(LumetraDropTest, ABaseFileEndsTheDropAndTheLoadedBatchIsStillFinished) {
  const std::wstring a = Copy(L"a.rdt"), b = Copy(L"b.rdt"), d = Copy(L"d.rdt");
  const std::wstring c = sample.File(L"c.bse");
  ::CopyFileW(sample.Base().c_str(), c.c_str(), FALSE);
  // Even with the switch declined the drop ends at the base file: d comes after it and is not
  // loaded.
  Drop({a, b, c, d}, {IDNO});
  EXPECT_EQ(Loaded(), (std::vector<std::wstring>{a, b}));
  EXPECT_EQ(Finished(), 1);
  EXPECT_EQ(calls.back().call, L"ArchivLadenAbschliessen");
  CString question;
  AfxFormatString1(question, IDS_PROJEKT_WECHSELN, c.c_str());
  EXPECT_EQ(NewBoxes(), std::vector<std::wstring>{question.GetString()});
  // The compared beginning is exactly 44 characters long. It checks the resource text itself,
  // which the comparison with the formatted question could not do.
  EXPECT_EQ(question.Left(44), L"Do you wish to switch to the lumetra project");
  EXPECT_EQ(run->app.Root(), root);
  EXPECT_EQ(root->AnzahlMessungen(), 3);
}

TEST_F(LumetraDropTest, SwitchingAfterArchivesFinishesTheirBatchOnTheOldRootFirst) {
  testsupport::TempFolder other;
  // A second project needs a folder of its own with the base file and the settings files beside
  // it.
  for (const wchar_t* name : {L"GearboxBench.bse", L"Application.sea", L"Preference.sea", L"Configuration.sea",
                              L"Locals.sea"})
    ::CopyFileW((sample.Folder() + L"\\" + name).c_str(), (other / name).c_str(), FALSE);
  const std::wstring a = Copy(L"a.rdt");
  const std::wstring base = other / L"GearboxBench.bse";
  Drop({a, base}, {IDYES, IDNO});
  // Stops here if the batch was not finished, as calls.back() is read next.
  ASSERT_EQ(Finished(), 1);
  // The folder noted during the finishing call, to be compared with the folder in force after the
  // switch.
  const std::wstring before = calls.back().project;
  EXPECT_EQ(calls.back().call, L"ArchivLadenAbschliessen");
  EXPECT_NE(calls.back().root, nullptr);
  // The switch came after: another project with a root of its own, empty.
  const std::wstring after = CSeaBase::DefaultPath().GetString();
  EXPECT_NE(after, before);
  // Position 0 means that the new folder begins with the path of the temporary one.
  EXPECT_EQ(after.find(other.Path()), 0u);
  ASSERT_NE(run->app.Root(), nullptr);
  EXPECT_EQ(frame->Root(), run->app.Root());
  // The switch gave the application another root, so the fixture's pointer is renewed before it is
  // used again.
  root = run->app.Root();
  EXPECT_EQ(root->AnzahlMessungen(), 0);
  EXPECT_EQ(run->app.DataViewCount(), 0);
}

TEST_F(LumetraDropTest, KindsAreTestedCaseSensitivelyInTheirOrder) {
  const std::wstring upper = Copy(L"a.RDT");
  const std::wstring b = Copy(L"b.rdt");
  // The ending is compared with its case, so the same archive named .RDT is refused and no batch
  // is finished.
  Drop({upper});
  EXPECT_TRUE(Loaded().empty());
  EXPECT_EQ(NewBoxes(), std::vector<std::wstring>{upper + L":\nfile type not supported by Lumetra."});
  EXPECT_EQ(Finished(), 0);

  // ".rdci" is a connection file, not a workspace; the drop ends with it.
  calls.clear();
  const std::wstring connection = sample.File(L"x.rdci");
  // The database page offers the connections, the file's imported, for a
  // choice: left with Escape.
  uitest::WhenShown closer(L"#32770", [](HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
  Drop({connection, b});
  EXPECT_TRUE(closer.Fired());
  ASSERT_EQ(Codes(), std::vector<std::uint32_t>{61});
  EXPECT_EQ(calls[0].text, connection);
  EXPECT_TRUE(Loaded().empty());
  EXPECT_NE(run->app.LastWorkspaceFile(), connection.c_str());

  calls.clear();
  const std::wstring workspace = sample.File(L"w.rdc");
  Drop({workspace, b});
  EXPECT_EQ(run->app.LastWorkspaceFile(), workspace.c_str());
  EXPECT_TRUE(Loaded().empty());

  // A learn-data file is loaded like an archive and the drop goes on.
  calls.clear();
  const std::wstring learn = sample.File(L"l.qrc");
  Drop({learn, b});
  EXPECT_EQ(Loaded(), (std::vector<std::wstring>{learn, b}));

  // "Base.sea" by its name asks to switch; "MyBase.sea" is no project base.
  calls.clear();
  const std::wstring baseSea = sample.File(L"Base.sea");
  const std::wstring myBase = sample.File(L"MyBase.sea");
  // The unsupported MyBase.sea takes the first answer and the drop goes on. Base.sea takes the
  // second and ends it, so b is not loaded although the switch was declined.
  Drop({myBase, baseSea, b}, {IDOK, IDNO});
  CString question;
  AfxFormatString1(question, IDS_PROJEKT_WECHSELN, baseSea.c_str());
  EXPECT_EQ(NewBoxes(), (std::vector<std::wstring>{myBase + L":\nfile type not supported by Lumetra.",
                                                   question.GetString()}));
  EXPECT_TRUE(Loaded().empty());
}

TEST_F(LumetraDropTest, ALayoutAnsweredNoLetsTheDropGoOnAndYesEndsIt) {
  const std::wstring layout = sample.File(L"Layout1.sea");
  const std::wstring b = Copy(L"b.rdt");
  Drop({layout, b}, {IDNO});
  CString question;
  AfxFormatString1(question, IDS_LAYOUT_HINZUFUEGEN, layout.c_str());
  ASSERT_FALSE(NewBoxes().empty());
  EXPECT_EQ(NewBoxes()[0], question.GetString());
  EXPECT_EQ(Loaded(), std::vector<std::wstring>{b});
  EXPECT_EQ(Finished(), 1);
  // No advances no progress: the archive is the second file.
  EXPECT_EQ(frame->LetzterDropFortschritt().position, 1);

  calls.clear();
  Drop({layout, b}, {IDYES, IDOK});
  EXPECT_EQ(Calls().front(), L"LayoutLaden");
  EXPECT_TRUE(Loaded().empty());
  EXPECT_EQ(Finished(), 0);
}

TEST_F(LumetraDropTest, TheProgressShowsFromFiveFiles) {
  std::vector<std::wstring> files;
  for (const wchar_t* name : {L"p1.rdt", L"p2.rdt", L"p3.rdt", L"p4.rdt", L"p5.rdt"})
    files.push_back(Copy(name));
  // A drop of the first four files, one below the limit: the range is set to 4 but the dialog
  // stays hidden.
  Drop({files.begin(), files.begin() + 4});
  EXPECT_FALSE(frame->LetzterDropFortschritt().gezeigt);
  EXPECT_EQ(frame->LetzterDropFortschritt().bereich, 4);
  EXPECT_EQ(Loaded().size(), 4u);
  EXPECT_EQ(Finished(), 1);
  // Four copies of the same archive still give 3 measurements and not 12.
  EXPECT_EQ(root->AnzahlMessungen(), 3);

  calls.clear();
  Drop(files);
  EXPECT_TRUE(frame->LetzterDropFortschritt().gezeigt);
  EXPECT_EQ(frame->LetzterDropFortschritt().bereich, 5);
  // The last of five files, counted from zero.
  EXPECT_EQ(frame->LetzterDropFortschritt().position, 4);
  EXPECT_EQ(Loaded().size(), 5u);
  EXPECT_EQ(Finished(), 1);
}

// The progress dialog of this process that shows a cancel button (it runs
// on a thread of its own); a click on it as the user gives it.
inline bool ClickProgressCancel() {
  struct Search {
    HWND dialog = nullptr;
  } search;
  ::EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        // All three must hold: a window of this process, visible, and with the cancel button among
        // its controls. Other programs' windows and hidden dialogs are passed over.
        if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window) && ::GetDlgItem(window, 1059)) {
          reinterpret_cast<Search*>(param)->dialog = window;
          // Ends the enumeration at the first match. EnumWindows then returns FALSE too, so
          // success is judged by the stored handle and not by its result.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!search.dialog)
    return false;
  // The message sent with this handle has the form a button gives its parent. Sending it to the
  // dialog's thread waits for the handling, so the cancel has been processed when this function
  // returns.
  HWND button = ::GetDlgItem(search.dialog, 1059);
  ::SendMessageW(search.dialog, WM_COMMAND, MAKEWPARAM(1059, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  return true;
}

TEST_F(LumetraDropTest, CancellingTheProgressStopsBeforeTheNextFile) {
  std::vector<std::wstring> files;
  // Six files are enough for the progress dialog to be shown.
  for (const wchar_t* name : {L"p1.rdt", L"p2.rdt", L"p3.rdt", L"p4.rdt", L"p5.rdt", L"p6.rdt"})
    files.push_back(Copy(name));
  bool clicked = false;
  onCall = [&](const std::wstring& call) {
    // The observer runs before the root loads the first file, so that file still loads and the
    // stop falls before the second. If the dialog is not found yet, clicked stays false and the
    // next file tries again.
    if (call == L"ArchivLaden" && !clicked)
      clicked = ClickProgressCancel();
  };
  Drop(files);
  // The callback refers to local variables of this test and is taken off before they go out of
  // scope.
  onCall = nullptr;
  EXPECT_TRUE(clicked);
  EXPECT_EQ(Loaded(), std::vector<std::wstring>{files[0]});
  // What was loaded before the cancel is still finished.
  EXPECT_EQ(Finished(), 1);
  EXPECT_EQ(root->AnzahlMessungen(), 3);
}

TEST_F(LumetraDropTest, ADropWithoutProjectIsIgnored) {
  const std::wstring a = Copy(L"a.rdt");
  // With the project detached, Drop does not empty the root either, so the three measurements from
  // the set-up must still be there at the end.
  frame->DetachProject(true);
  // The text file would bring up the box for unsupported types if a project were attached; here
  // not even that may appear.
  Drop({a, sample.File(L"x.txt")});
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(NewBoxes().empty());
  EXPECT_EQ(root->AnzahlMessungen(), 3);
  frame->AttachProject(nullptr, root);
}

}  // namespace lumetratest
