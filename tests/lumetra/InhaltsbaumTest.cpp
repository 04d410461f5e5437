// The content tree pane as a real window in a frame: its node reservoir,
// the tree built in each style from a collection in memory, the names, the
// order of the items, the information list, the layout, the settings and
// the commands of its toolbar and menu.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceSea.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lumetra/InhaltsbaumPane.h"
#include "LumetraTestSupport.h"
#include "lumetra/LumetraApp.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TestMainFrame.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

constexpr std::int64_t kBaumT0 = 1700000000;
using BaumKnoten = CInhaltsbaumPane::CIbKnoten;

// The pane on a collection of the test's own; its notifications go to the
// test frame and its quick views are only counted.
class CTestInhaltsbaum : public CInhaltsbaumPane {
public:
  // Not owned. Null stands for no collection at all, which the pane tells apart from a collection
  // without measurements.
  CMessungReferenzSammlung* sammlung = nullptr;
  CWnd* ziel = nullptr;
  std::vector<CDatenReferenzBox*> gezeigt;

protected:
  CMessungReferenzSammlung* AktuelleSammlung() const override { return sammlung; }
  CWnd* MeldungsZiel() const override { return ziel; }
  void DatenansichtZeigen(CDatenReferenzBox* box) override { gezeigt.push_back(box); }
};

// An item as the test reads it from the control.
struct BaumItem {
  std::wstring text;
  int image = -1;
  HTREEITEM handle = nullptr;
};

// SetUp opens only the frame. The pane's window is made by Open, so that a test can fill the
// collection, choose a style or read settings before the first tree is built.
class InhaltsbaumTest : public ::testing::Test {
protected:
  void SetUp() override {
    frame = new uitest::CTestMainFrame;
    ASSERT_TRUE(frame->Open(app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 900, 700)));
    pane.sammlung = &sammlung;
    pane.ziel = frame;
  }
  void Open(int width = 320, int height = 560) {
    ASSERT_TRUE(pane.Create(L"Data content", frame, CRect(0, 0, width, height), TRUE, 3100,
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_LEFT |
                                CBRS_FLOAT_MULTI));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    pane.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockPane(&pane, AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    pane.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    uitest::PumpPending();
    // Drops the notifications posted while opening, so that later counts start at zero.
    Meldungen();
  }
  void TearDown() override {
    // Only an opened pane has a window. It goes before the frame that is its parent, and the
    // messages still queued are handled in between.
    if (pane.GetSafeHwnd())
      pane.DestroyWindow();
    uitest::PumpPending();
    uitest::CTestMainFrame::DestroyWithChildren(frame, app, [] { uitest::PumpPending(); });
  }
  // The settings notifications posted since the last call.
  int Meldungen() {
    int count = 0;
    MSG msg;
    // The filter takes this one message number for the frame and leaves everything else in the
    // queue. PM_REMOVE makes each call of Meldungen start a new count.
    while (::PeekMessageW(&msg, frame->GetSafeHwnd(), 0x8017, 0x8017, PM_REMOVE)) {
      EXPECT_EQ(msg.wParam, 1u);
      EXPECT_EQ(msg.lParam, 0);
      ++count;
    }
    return count;
  }
  std::vector<BaumItem> Kinder(HTREEITEM parent) {
    std::vector<BaumItem> items;
    CPaneTreeCtrl& tree = pane.Baum();
    for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child)) {
      BaumItem item;
      item.text = tree.GetItemText(child).GetString();
      int selected = -1;
      tree.GetItemImage(child, item.image, selected);
      EXPECT_EQ(item.image, selected);
      item.handle = child;
      items.push_back(item);
    }
    return items;
  }
  std::vector<std::wstring> Texte(HTREEITEM parent) {
    std::vector<std::wstring> texts;
    for (const BaumItem& item : Kinder(parent))
      texts.push_back(item.text);
    return texts;
  }
  HTREEITEM Oben() { return pane.Baum().GetRootItem(); }
  // Gives the first child with exactly this text. A missing one is reported as a failure without
  // ending the test, and the caller gets a null handle.
  HTREEITEM Kind(HTREEITEM parent, const std::wstring& text) {
    for (const BaumItem& item : Kinder(parent))
      if (item.text == text)
        return item.handle;
    ADD_FAILURE() << "no item " << std::string(text.begin(), text.end());
    return nullptr;
  }
  // The item's data pointer is its node, which belongs to the pane's reservoir. A rebuild gives
  // nodes back and takes them again, so the pointer should not be kept across one.
  BaumKnoten* KnotenVon(HTREEITEM item) { return static_cast<BaumKnoten*>(pane.Baum().GetItemDataPtr(item)); }
  // The rows of the information list, both columns.
  std::vector<std::pair<std::wstring, std::wstring>> Zeilen() {
    std::vector<std::pair<std::wstring, std::wstring>> rows;
    CXListCtrl& list = pane.InfoListe();
    for (int row = 0; row < list.GetItemCount(); ++row)
      rows.emplace_back(list.GetItemText(row, 0).GetString(), list.GetItemText(row, 1).GetString());
    return rows;
  }
  // The pump lets the information list follow the new selection before a test reads it.
  void Waehlen(HTREEITEM item) {
    pane.Baum().SelectItem(item);
    uitest::PumpPending();
  }
  // Two measurements with two single-value boxes of one instrument and place.
  void Klassisch(bool values = true) {
    // S1 gets the values -3 and -1, S2 gets 5 twice. With values off both boxes exist but hold
    // nothing, the case in which the tree may hide them.
    builder.Messung(kBaumT0, L"SN1").Messung(kBaumT0 + 60, L"SN2");
    builder.Box(2, 3, {L"M1", L"I", L"C1", L"L1", L"P", L"S1"});
    if (values)
      builder.Einheit(L"V").Wert(-3).Wert(-1);
    builder.Box(2, 3, {L"M1", L"I", L"C1", L"L1", L"P", L"S2"});
    if (values)
      builder.Wert(5).Wert(5);
  }

  // The order of the members matters: pane is declared last and so destroyed first, while the
  // collection and the application object it works with still exist.
  CLumetraApp app;
  uitest::CTestMainFrame* frame = nullptr;
  CMessungReferenzSammlung sammlung;
  testsupport::CMessungSammlungBuilder builder{sammlung};
  CTestInhaltsbaum pane;
};

// ---------------------------------------------------------------- reservoir

TEST(InhaltsbaumVorrat, DoublesWhenFullAndSwapsAReleasedNodeToTheTop) {
  // The reservoir keeps the nodes in use in the slots below Anzahl and the free ones above. It
  // starts with 16 slots, and the 17th node doubles them to 32 without moving a node: the pointers
  // collected so far still match their slots.
  CInhaltsbaumPane::CIbKnotenVorrat vorrat;
  EXPECT_EQ(vorrat.Kapazitaet(), 16);
  std::vector<BaumKnoten*> nodes;
  for (int i = 0; i < 16; ++i)
    nodes.push_back(vorrat.Liefern());
  EXPECT_EQ(vorrat.Anzahl(), 16);
  EXPECT_EQ(vorrat.Kapazitaet(), 16);
  nodes.push_back(vorrat.Liefern());
  EXPECT_EQ(vorrat.Kapazitaet(), 32);
  EXPECT_EQ(vorrat.Anzahl(), 17);
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(vorrat.Platz(i), nodes[static_cast<std::size_t>(i)]);

  // Slot 3 released: it changes places with the top node.
  ASSERT_TRUE(vorrat.Freigeben(nodes[3]));
  // 17 were in use, so slot 16 was the top one. It now holds the released node, and its former
  // node has moved down into slot 3.
  EXPECT_EQ(vorrat.Anzahl(), 16);
  EXPECT_EQ(vorrat.Platz(16), nodes[3]);
  EXPECT_EQ(vorrat.Platz(3), nodes[16]);
  // The top node: nothing moves.
  ASSERT_TRUE(vorrat.Freigeben(nodes[15]));
  // With 16 in use, slot 15 was the top and already held this node.
  EXPECT_EQ(vorrat.Platz(15), nodes[15]);
  EXPECT_EQ(vorrat.Platz(3), nodes[16]);

  // Released and foreign nodes are unknown: false, count unchanged.
  BaumKnoten foreign;
  EXPECT_FALSE(vorrat.Freigeben(&foreign));
  // nodes[3] still lies in slot 16, but that is above the count of 15, so it no longer belongs to
  // the nodes in use.
  EXPECT_FALSE(vorrat.Freigeben(nodes[3]));
  EXPECT_EQ(vorrat.Anzahl(), 15);

  // Taken again, the free slots give their nodes back: none is made.
  EXPECT_EQ(vorrat.Liefern(), nodes[15]);
  // Slot 15 was handed out first and slot 16 follows, so the nodes come back in the reverse order
  // of their release and the number ever made stays at 17.
  EXPECT_EQ(vorrat.Liefern(), nodes[3]);
  EXPECT_EQ(vorrat.Erzeugt(), 17);
}

TEST(InhaltsbaumVorrat, AnEmptyReservoirReleasesNothing) {
  CInhaltsbaumPane::CIbKnotenVorrat vorrat;
  BaumKnoten node;
  EXPECT_FALSE(vorrat.Freigeben(&node));
  EXPECT_EQ(vorrat.Anzahl(), 0);
}

TEST(InhaltsbaumLayout, TheListHasTenPercentWithinItsOddBounds) {
  // At 73 and 105 the list gets a tenth, rounded down, less one: 73 / 10 = 7 gives 6 and 105 / 10
  // = 10 gives 9. The cases from 106 on all give 95, so one more pixel of height makes the list
  // jump. With no usable height the result is -1, which a caller has to expect.
  const struct {
    int usable, list;
  } cases[] = {{73, 6}, {105, 9}, {106, 95}, {500, 95}, {900, 95}, {0, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(CInhaltsbaumPane::InfoListenHoehe(c.usable), c.list) << c.usable;
}

// ---------------------------------------------------------------- the classic tree

TEST_F(InhaltsbaumTest, TheClassicTreeShowsCategoryStepPlaceInstrumentAndSensors) {
  // Filled before Open, which builds the first tree.
  Klassisch();
  Open();
  EXPECT_EQ(std::wstring(pane.Baum().GetItemText(Oben()).GetString()), L"Available measurement data");
  const std::vector<BaumItem> top = Kinder(Oben());
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].text, L"Measurement Properties");
  EXPECT_EQ(top[0].image, 11);
  EXPECT_EQ(top[1].text, L"Single Values");
  EXPECT_EQ(top[1].image, 1);
  const std::vector<BaumItem> steps = Kinder(top[1].handle);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].text, L"M1");
  EXPECT_EQ(steps[0].image, 6);
  const std::vector<BaumItem> places = Kinder(steps[0].handle);
  ASSERT_EQ(places.size(), 1u);
  // The place joins the fourth and the third text of the box's list, the instrument below it the
  // second and the fifth, with a blank between them.
  EXPECT_EQ(places[0].text, L"L1 C1");
  EXPECT_EQ(places[0].image, 5);
  const std::vector<BaumItem> instruments = Kinder(places[0].handle);
  ASSERT_EQ(instruments.size(), 1u);
  EXPECT_EQ(instruments[0].text, L"I P");
  EXPECT_EQ(instruments[0].image, 8);
  const std::vector<BaumItem> sensors = Kinder(instruments[0].handle);
  ASSERT_EQ(sensors.size(), 2u);
  EXPECT_EQ(sensors[0].text, L"S1");
  EXPECT_EQ(sensors[1].text, L"S2");
  EXPECT_EQ(sensors[0].image, 14);
  EXPECT_EQ(sensors[1].image, 14);
  // The full name puts the instrument's name before the sensor's; the levels above are left out.
  EXPECT_EQ(KnotenVon(sensors[0].handle)->fullName, L"I P / S1");
  EXPECT_EQ(KnotenVon(sensors[1].handle)->fullName, L"I P / S2");

  // The items carry the nodes' kind and key; the leaf refers to its box.
  const BaumKnoten* leaf = KnotenVon(sensors[1].handle);
  ASSERT_NE(leaf, nullptr);
  // Type and id are the two numbers given to Box(2, 3, ...). The place above is a grouping node
  // with type 0 and id -5.
  EXPECT_EQ(leaf->type, 2);
  EXPECT_EQ(leaf->id, 3);
  EXPECT_TRUE(leaf->key == sammlung.DRefBoxenContainer().Box(1)->Clavis());
  EXPECT_EQ(leaf->box, sammlung.DRefBoxenContainer().Box(1));
  EXPECT_EQ(pane.Baum().GetItemType(sensors[1].handle), 2);
  EXPECT_EQ(pane.Baum().GetItemId(sensors[1].handle), 3);
  // Type, id and key can also be asked of the control itself; they must agree with the node behind
  // the item.
  EXPECT_EQ(pane.Baum().GetItemClavis(sensors[1].handle)[Clavis::qSensor], leaf->key.Sensor());
  EXPECT_EQ(pane.Baum().GetItemType(places[0].handle), 0);
  EXPECT_EQ(pane.Baum().GetItemId(places[0].handle), -5);

  // The property branch: info columns 0, 1, 2, 4, 3 in that order by key,
  // the additional branch, then the defect reports.
  const std::vector<std::wstring> properties = Texte(top[0].handle);
  ASSERT_EQ(properties.size(), 7u);
  EXPECT_EQ(properties[0], std::wstring(sammlung.InfoTitel(0).GetString()));
  EXPECT_EQ(properties[3], std::wstring(sammlung.InfoTitel(3).GetString()));
  EXPECT_EQ(properties[4], std::wstring(sammlung.InfoTitel(4).GetString()));
  EXPECT_EQ(properties[5], L"Additional Information");
  EXPECT_EQ(properties[6], L"Defect Reports");
  // The top item is expanded, its branches are not.
  EXPECT_TRUE(pane.Baum().GetItemState(Oben(), TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(InhaltsbaumTest, EmptyBoxesLeaveOnlyThePropertyBranch) {
  Klassisch(false);
  Open();
  EXPECT_EQ(Texte(Oben()), std::vector<std::wstring>{L"Measurement Properties"});
  // Shown when empty boxes are not hidden.
  pane.SchalterSetzen(false, true, false);
  // The switches are, in this order, no sensor nodes, hide Max and hide empty boxes; only the last
  // is changed from its default. The rebuild makes the tree follow them.
  pane.InhaltAktualisieren();
  EXPECT_EQ(Texte(Oben()), (std::vector<std::wstring>{L"Measurement Properties", L"Single Values"}));
}

// Three ways to a single item: no collection, a collection without measurements, and KeineDaten
// after a full tree.
TEST_F(InhaltsbaumTest, WithoutCollectionOrMeasurementsOneItemSaysSo) {
  pane.sammlung = nullptr;
  Open();
  ASSERT_NE(Oben(), nullptr);
  int image = -1, selected = -1;
  pane.Baum().GetItemImage(Oben(), image, selected);
  EXPECT_EQ(std::wstring(pane.Baum().GetItemText(Oben()).GetString()), L"No data loaded.");
  EXPECT_EQ(image, 4);
  EXPECT_EQ(pane.Baum().GetCount(), 1u);
  pane.sammlung = &sammlung;
  pane.InhaltAktualisieren();
  EXPECT_EQ(std::wstring(pane.Baum().GetItemText(Oben()).GetString()), L"No measurements loaded.");
  EXPECT_EQ(pane.Baum().GetCount(), 1u);
  Klassisch();
  pane.InhaltAktualisieren();
  EXPECT_GT(pane.Baum().GetCount(), 1u);
  // KeineDaten returns every node to the reservoir and lets go of the collection, although
  // AktuelleSammlung would still supply it.
  pane.KeineDaten();
  EXPECT_EQ(std::wstring(pane.Baum().GetItemText(Oben()).GetString()), L"No data loaded.");
  EXPECT_EQ(pane.Baum().GetCount(), 1u);
  EXPECT_EQ(pane.Vorrat().Anzahl(), 0);
  EXPECT_EQ(pane.Sammlung(), nullptr);
}

TEST_F(InhaltsbaumTest, RebuildingReusesTheNodesAndGivesTheSameTree) {
  Klassisch();
  Open();
  const int inUse = pane.Vorrat().Anzahl();
  const int made = pane.Vorrat().Erzeugt();
  const std::vector<std::wstring> before = Texte(Oben());
  pane.InhaltAktualisieren();
  pane.InhaltAktualisieren();
  EXPECT_EQ(pane.Vorrat().Anzahl(), inUse);
  EXPECT_EQ(pane.Vorrat().Erzeugt(), made);
  EXPECT_EQ(Texte(Oben()), before);
}

// ---------------------------------------------------------------- names

TEST_F(InhaltsbaumTest, InstrumentAndPlaceTextsJoinTheirParts) {
  builder.Messung(kBaumT0, L"SN1");
  builder.Box(2, 3, {L"M", L"I", L"", L"L1", L"Max", L"S1"}).Wert(1);
  builder.Box(2, 3, {L"M", L"I", L"", L"L1", L"max", L"S1"}).Wert(1);
  // Longer than an item's name can be: 199 characters of the 250 remain.
  const std::wstring longText(250, L'x');
  builder.Box(2, 3, {L"M", longText.c_str(), L"", L"L1", L"", L"S1"}).Wert(1);
  Open();
  // The third text of the boxes is empty, and the place name keeps the blank that would have come
  // before it.
  HTREEITEM place = Kind(Kind(Kind(Oben(), L"Single Values"), L"M"), L"L1 ");
  const std::vector<std::wstring> instruments = Texte(place);
  ASSERT_EQ(instruments.size(), 3u);
  EXPECT_EQ(instruments[0], L"I");
  EXPECT_EQ(instruments[1], L"I max");
  EXPECT_EQ(instruments[2], std::wstring(199, L'x'));

  // With the switch off, "Max" is shown.
  pane.SchalterSetzen(false, false, true);
  pane.InhaltAktualisieren();
  place = Kind(Kind(Kind(Oben(), L"Single Values"), L"M"), L"L1 ");
  const std::vector<std::wstring> shown = Texte(place);
  EXPECT_NE(std::find(shown.begin(), shown.end(), L"I Max"), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), L"I"), shown.end());
}

TEST_F(InhaltsbaumTest, EqualSiblingNamesGetTheirSensorsAppended) {
  builder.Messung(kBaumT0, L"SN1");
  for (const wchar_t* sensor : {L"S1", L"S2", L"S3"})
    sammlung.NamenEintragenClavis(Clavis::qSensor, sensor);
  const int s1 = sammlung.ClavisNameId(Clavis::qSensor, L"S1");
  const int s2 = sammlung.ClavisNameId(Clavis::qSensor, L"S2");
  const int s3 = sammlung.ClavisNameId(Clavis::qSensor, L"S3");
  BaumKnoten& root = pane.Wurzel();
  // Grouping nodes (type 0) get the id -6, the others 3. The last argument makes the name part of
  // the comparison with existing siblings, besides type, id and key.
  auto add = [&](const wchar_t* name, int type, int sensor) {
    CClavis key;
    key.Sensor(sensor);
    return pane.KnotenLiefern(&root, name, 0, type, type == 0 ? -6 : 3, key, 0, true);
  };
  BaumKnoten* a1 = add(L"A", 2, s1);
  BaumKnoten* a2 = add(L"A", 2, s2);
  BaumKnoten* b3 = add(L"B", 2, s3);
  BaumKnoten* plain = add(L"A", 0, -1);
  BaumKnoten* info = add(L"Info", 1, s2);
  pane.NamenEindeutig(&root, sammlung);
  // The two leaves named A collide, and then all siblings are extended, B and the information node
  // too. A node without a sensor, number -1, gets the comma and an empty text.
  EXPECT_EQ(a1->name, L"A, S1");
  EXPECT_EQ(a2->name, L"A, S2");
  EXPECT_EQ(b3->name, L"B, S3");
  EXPECT_EQ(plain->name, L"A, ");
  EXPECT_EQ(info->name, L"Info, S2");

  // Information nodes alone with equal names: nothing changes.
  pane.KnotenFreigeben(&root);
  BaumKnoten* first = add(L"Same", 1, s1);
  BaumKnoten* second = add(L"Same", 1, s2);
  pane.NamenEindeutig(&root, sammlung);
  EXPECT_EQ(first->name, L"Same");
  EXPECT_EQ(second->name, L"Same");
  pane.KnotenFreigeben(&root);
}

TEST_F(InhaltsbaumTest, FindingMatchesKindKeyAndNameDepthFirst) {
  BaumKnoten& root = pane.Wurzel();
  CClavis a, b;
  a.Instrument(1);
  b.Instrument(1).Sensor(2);
  // outer is a grouping node with a leaf below it; later has the same type, id and key as that
  // leaf but stands directly under the root. It becomes a node of its own, since KnotenLiefern
  // looks for an existing node among the direct children only.
  BaumKnoten* outer = pane.KnotenLiefern(&root, L"outer", 0, 0, -6, a, 1, false);
  BaumKnoten* inner = pane.KnotenLiefern(outer, L"inner", 0, 2, 3, b, 1, false);
  BaumKnoten* later = pane.KnotenLiefern(&root, L"later", 0, 2, 3, b, 2, false);
  // Same type, id and key under the same parent: the existing node comes back, and the different
  // text and order play no part in the match.
  EXPECT_EQ(pane.KnotenLiefern(&root, L"other text", 0, 0, -6, a, 9, false), outer);
  // With false as the last argument only direct children are searched, so inner is passed over.
  EXPECT_EQ(pane.KnotenFinden(&root, 2, 3, b, nullptr, false), later);
  // Depth first: the child, then its subtree, then the next child.
  EXPECT_EQ(pane.KnotenFinden(&root, 2, -1, CClavis(), nullptr, true), inner);
  // -1 leaves type or id open, a null name matches any name, and an empty key matches any key.
  EXPECT_EQ(pane.KnotenFinden(&root, -1, -1, b, nullptr, true), inner);
  EXPECT_EQ(pane.KnotenFinden(&root, -1, -1, b, L"later", true), later);
  EXPECT_EQ(pane.KnotenFinden(&root, -1, -1, b, L"Later", true), nullptr);
  // The leaf's full name begins with its parent's name; the grouping node has none.
  EXPECT_EQ(inner->fullName, L"outer / inner");
  EXPECT_TRUE(outer->fullName.IsEmpty());
  pane.KnotenFreigeben(&root);
  EXPECT_EQ(pane.Vorrat().Anzahl(), 0);
  EXPECT_TRUE(root.children.empty());
}

// Many siblings are found through their index; one wanted key that leaves
// an element open still finds the first sibling that has it.
TEST_F(InhaltsbaumTest, ManySiblingsAreFoundAsFewAre) {
  BaumKnoten& root = pane.Wurzel();
  std::vector<BaumKnoten*> made;
  // Instruments 0 to 39 make the keys distinct, while parameters and names repeat: a search by the
  // name N2 alone would stop at number 2, the first of eight.
  for (int i = 0; i < 40; ++i) {
    CClavis key;
    key.Instrument(i).Parameter(i % 3);
    CString name;
    name.Format(L"N%d", i % 5);
    made.push_back(pane.KnotenLiefern(&root, name, 0, 0, -6, key, i, false));
  }
  for (int i = 0; i < 40; ++i) {
    CClavis key;
    key.Instrument(i).Parameter(i % 3);
    // The text x belongs to no sibling, so the key alone has to find the node; the second call
    // adds the right name to the comparison.
    EXPECT_EQ(pane.KnotenLiefern(&root, L"x", 0, 0, -6, key, 0, false), made[static_cast<std::size_t>(i)]);
    CString name;
    name.Format(L"N%d", i % 5);
    EXPECT_EQ(pane.KnotenLiefern(&root, name, 0, 0, -6, key, 0, true), made[static_cast<std::size_t>(i)]);
  }
  CClavis open;
  // The parameter stays open. Node 7 has parameter 7 % 3 = 1, and the key still matches it because
  // only set elements are compared.
  open.Instrument(7);
  EXPECT_EQ(pane.KnotenLiefern(&root, L"x", 0, 0, -6, open, 0, false), made[7]);
  EXPECT_EQ(root.children.size(), 40u);
  pane.KnotenFreigeben(&root);
}

// ---------------------------------------------------------------- order

TEST_F(InhaltsbaumTest, UnderAPlaceOfStyleTwoTheKindsStandAmongTheInstrumentsByKey) {
  builder.Messung(kBaumT0, L"SN1");
  // The ids are given out of order, so the order of creation cannot pass for the order by key.
  for (int id : {2500, 5, 1500}) {
    CString instrument;
    instrument.Format(L"Instrument %d", id);
    builder.Box(2, 5, {L"M", {instrument, id}, L"C", L"L", L"", L"S"}).Wert(1);
  }
  // The kinds have positions of their own among the instrument ids: Single Values between 5 and
  // 1500, Track Curves between 1500 and 2500. The ids 7000 and 7001 have no part in it; they
  // belong to instruments below the kinds.
  builder.Box(2, 3, {L"M", {L"Value", 7000}, L"C", L"L", L"", L"S"}).Wert(1);
  builder.Box(2, 4, {L"M", {L"Track", 7001}, L"C", L"L", L"", L"S"}).Wert(1);
  // Set before the window exists, so the first tree is built in this style.
  pane.StilSetzen(2);
  Open();
  HTREEITEM place = Kind(Oben(), L"L C");
  EXPECT_EQ(Texte(place), (std::vector<std::wstring>{L"Instrument 5 ", L"Single Values", L"Instrument 1500 ",
                                                      L"Track Curves", L"Instrument 2500 "}));
  // Below the instrument its sensor, below that the test step as the leaf.
  HTREEITEM sensor = Kind(Kind(place, L"Instrument 5 "), L"S");
  const std::vector<BaumItem> leaves = Kinder(sensor);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0].text, L"M");
  EXPECT_EQ(leaves[0].image, 13);
}

TEST_F(InhaltsbaumTest, EveryStyleBuildsItsLevels) {
  builder.Messung(kBaumT0, L"SN1");
  builder.Box(2, 3, {L"M", L"I", L"C", L"L", L"P", L"S"}).Wert(1);
  builder.Box(2, 6, {L"M", L"G", L"C", L"L", L"P", L"S"}).Wert(1);
  Open();
  // Each path leads from the top item to a leaf. With sensor nodes off, styles 0, 2 and 3 join
  // instrument and sensor with a bullet and lose the sensor level; style 1 keeps its own. The box
  // of instrument G has picture 15 under Spectrograms but 13 in styles 1 and 3.
  const struct {
    int style;
    bool noSensors;
    std::vector<std::wstring> path;
    int leafImage;
  } cases[] = {
      {0, false, {L"Single Values", L"M", L"L C", L"I P", L"S"}, 14},
      {0, true, {L"Single Values", L"M", L"L C", L"I P \x2022 S"}, 14},
      {0, false, {L"Spectrograms", L"M", L"L C", L"G P", L"S"}, 15},
      {1, false, {L"I", L"M", L"L", L"C", L"S", L"P"}, 14},
      {1, true, {L"G", L"M", L"L", L"C", L"S", L"P"}, 13},
      {2, false, {L"L C", L"Single Values", L"I P", L"S", L"M"}, 14},
      {2, true, {L"L C", L"Single Values", L"I P \x2022 S", L"M"}, 14},
      {3, false, {L"M", L"Single Values", L"I P", L"L C", L"S"}, 14},
      {3, true, {L"M", L"G P \x2022 S", L"L C"}, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    SCOPED_TRACE(c.noSensors);
    pane.StilSetzen(c.style);
    pane.SchalterSetzen(c.noSensors, true, true);
    pane.InhaltAktualisieren();
    HTREEITEM item = Oben();
    for (const std::wstring& text : c.path) {
      item = Kind(item, text);
      if (!item)
        break;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(pane.Baum().GetChildItem(item), nullptr);
    int image = -1, selected = -1;
    pane.Baum().GetItemImage(item, image, selected);
    EXPECT_EQ(image, c.leafImage);
    EXPECT_NE(KnotenVon(item)->box, nullptr);
  }
}

// Alphabetical siblings stand as the control's own sorted insertion puts
// them, equal texts included.
TEST_F(InhaltsbaumTest, AlphabeticalSiblingsStandAsSortedInsertionPutsThem) {
  Open();
  const std::vector<std::wstring> texts = {L"b", L"B", L"a", L"A", L"_x", L"10", L"9", L"\x00C4pfel", L"Apfel",
                                           L"b", L"zz", L"b", L"a b", L"ab"};
  BaumKnoten& root = pane.Wurzel();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    CClavis key;
    // The key's sensor number is the position in texts. It keeps the three siblings named b apart,
    // numbers 0, 9 and 11, and shows afterwards in which order equal texts came out.
    key.Sensor(static_cast<int>(i));
    pane.KnotenLiefern(&root, texts[i].c_str(), 0, 2, 3, key, CInhaltsbaumPane::kAlphabetisch, false);
  }
  // Puts the nodes just made into the control. InhaltAktualisieren would build from the collection
  // instead, which has no measurements here.
  pane.BaumFuellen();
  std::vector<std::wstring> shown;
  std::vector<int> sensors;
  for (const BaumItem& item : Kinder(Oben())) {
    shown.push_back(item.text);
    sensors.push_back(KnotenVon(item.handle)->key.Sensor());
  }

  // The expected order comes from a plain control, since it depends on the control's own text
  // comparison. Its items carry the same numbers as ids, so both the texts and the order of equal
  // ones can be compared.
  CXTreeCtrl bare;
  ASSERT_TRUE(bare.Create(WS_CHILD, CRect(0, 0, 100, 100), frame, 77));
  HTREEITEM top = bare.InsertTreeItem(L"top");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    HTREEITEM item = bare.InsertTreeItem(texts[i].c_str(), top, TVI_SORT);
    bare.GetItemData(item)->id = static_cast<int>(i);
  }
  std::vector<std::wstring> expected;
  std::vector<int> order;
  for (HTREEITEM child = bare.GetChildItem(top); child; child = bare.GetNextSiblingItem(child)) {
    expected.push_back(bare.GetItemText(child).GetString());
    order.push_back(bare.GetItemId(child));
  }
  bare.DestroyWindow();
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(sensors, order);
  pane.KnotenFreigeben(&root);
}

// ---------------------------------------------------------------- the information list

TEST_F(InhaltsbaumTest, TheInformationListSummarisesSingleValues) {
  builder.Messung(kBaumT0, L"SN1").Messung(kBaumT0 + 1, L"SN2").Messung(kBaumT0 + 2, L"SN3");
  // The second argument of Wert is the limit. The mean of -3, -1 and -2 is -2; the deviations 1, 1
  // and 0 give sqrt(2 / 3) = 0.816, so the divisor is the number of values, not one less. The
  // limits 4, 4 and 6 appear as a range.
  builder.Box(2, 3, {L"M", L"I", L"C", L"L", L"P", L"S1"}).Einheit(L"V").Wert(-3, 4).Wert(-1, 4).Wert(-2, 6);
  // Equal values: the value alone takes the place of mean and range, there is no line for the
  // deviation, and the equal limits shrink to one.
  builder.Box(2, 3, {L"M", L"I", L"C", L"L", L"P", L"S2"}).Einheit(L"V").Wert(5, 7).Wert(5, 7).Wert(5, 7);
  Open();
  HTREEITEM instrument = Kind(Kind(Kind(Kind(Oben(), L"Single Values"), L"M"), L"L C"), L"I P");
  const CString limit = sammlung.Sondertext(2);
  ASSERT_FALSE(limit.IsEmpty());
  Waehlen(Kind(instrument, L"S1"));
  EXPECT_EQ(Zeilen(), (std::vector<std::pair<std::wstring, std::wstring>>{
                          {L"I P / S1", L"\x03BC = -2.00 V (-3.00 \x2026 -1.00)"},
                          {L" ", L"\x03C3 = 0.816"},
                          {limit.GetString(), L"4.00 \x2026 6.00 V"}}));
  Waehlen(Kind(instrument, L"S2"));
  EXPECT_EQ(Zeilen(), (std::vector<std::pair<std::wstring, std::wstring>>{{L"I P / S2", L"5.00 V"},
                                                                          {limit.GetString(), L"7.00 V"}}));
  // The summary is kept in the node until the next rebuild.
  EXPECT_EQ(KnotenVon(Kind(instrument, L"S2"))->summary, L"5.00 V");

  // A grouping node: its name and an empty column; the top item: nothing.
  Waehlen(instrument);
  EXPECT_EQ(Zeilen(), (std::vector<std::pair<std::wstring, std::wstring>>{{L"I P", L""}}));
  Waehlen(Oben());
  EXPECT_TRUE(Zeilen().empty());
}

TEST_F(InhaltsbaumTest, TheInformationListShowsThreeTextsAndMore) {
  builder.Messung(kBaumT0, L"SN1");
  for (int i = 1; i < 6; ++i)
    builder.Messung(kBaumT0 + i, L"SN");
  // A box of type 1 with instrument number 15 lands below Additional Information, not among the
  // columns.
  CClavis extra;
  extra.Instrument(15);
  CDatenReferenzBox* box = sammlung.DRefBoxenContainer().LiefereBox(1, 1, extra, L"Notes");
  box->IdentSetzen(L"Notes");
  box->InfoTypSetzen(1);
  // Six references with five different texts: the second T1 is not shown again, three texts are
  // listed, and the (...) row stands for T4 and T5.
  const wchar_t* texts[] = {L"T1", L"T1", L"T2", L"T3", L"T4", L"T5"};
  for (std::uint64_t i = 0; i < 6; ++i)
    box->NeueReferenzEindeutig(sammlung.Messung(i))->TextWertSetzen(texts[i]);
  Open();
  HTREEITEM notes = Kind(Kind(Kind(Oben(), L"Measurement Properties"), L"Additional Information"), L"Notes");
  Waehlen(notes);
  EXPECT_EQ(Zeilen(), (std::vector<std::pair<std::wstring, std::wstring>>{
                          {L"Notes", L"T1"}, {L" ", L"T2"}, {L" ", L"T3"}, {L" ", L"(...)"}}));
  EXPECT_TRUE(pane.SchnellansichtMoeglich());
  pane.Schnellansicht();
  EXPECT_EQ(pane.gezeigt, std::vector<CDatenReferenzBox*>{box});
}

// ---------------------------------------------------------------- quick view and keys

TEST_F(InhaltsbaumTest, QuickViewOfAPropertyNodeWithoutReferencesSaysNoDataLoaded) {
  builder.Messung(kBaumT0, L"SN1");
  CClavis column;
  // The instrument number of a column's box is the index of that column, here 1.
  column.Instrument(1);
  // The box of the serial-number column, without references.
  sammlung.DRefBoxenContainer().LiefereBox(1, 1, column, sammlung.InfoTitel(1))->IdentSetzen(sammlung.InfoTitel(1));
  Open();
  Waehlen(Kind(Kind(Oben(), L"Measurement Properties"), sammlung.InfoTitel(1).GetString()));
  ASSERT_NE(pane.SelektierteBox(), nullptr);
  EXPECT_TRUE(pane.SchnellansichtMoeglich());  // an information box
  AfxSetMessageBoxSuppressed(true);
  pane.Schnellansicht();
  const std::vector<AFX_MESSAGEBOX_RECORD> boxes = AfxGetMessageBoxRecord();
  AfxSetMessageBoxSuppressed(false);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"No data loaded.");
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_TRUE(pane.gezeigt.empty());
  // A grouping node has no box: the command is disabled.
  Waehlen(Kind(Oben(), L"Measurement Properties"));
  EXPECT_EQ(pane.SelektierteBox(), nullptr);
  EXPECT_FALSE(pane.SchnellansichtMoeglich());
}

TEST_F(InhaltsbaumTest, AKeyShowsTheFirstNodeThatHasItsElements) {
  Klassisch();
  Open();
  CDatenReferenzBox* second = sammlung.DRefBoxenContainer().Box(1);
  CClavis key;
  // Only the sensor is set, so a node with that sensor matches whatever its other elements are.
  key.Sensor(second->Clavis().Sensor());
  pane.ClavisAnzeigen(key);
  EXPECT_EQ(pane.gezeigt, std::vector<CDatenReferenzBox*>{second});
  CClavis unknown;
  unknown.Sensor(999);
  pane.ClavisAnzeigen(unknown);
  EXPECT_EQ(pane.gezeigt.size(), 1u);
  EXPECT_EQ(pane.ClavisAnzeigenZahl(), 2);
}

// ---------------------------------------------------------------- pane, settings, commands

TEST_F(InhaltsbaumTest, TheListTakesItsHeightAtTheBottomAndTheTreeTheRest) {
  Klassisch();
  Open(300, 500);
  CRect client, toolbar, tree, list;
  pane.GetClientRect(client);
  pane.Toolbar().GetWindowRect(toolbar);
  pane.Baum().GetWindowRect(tree);
  pane.InfoListe().GetWindowRect(list);
  pane.ScreenToClient(toolbar);
  pane.ScreenToClient(tree);
  pane.ScreenToClient(list);
  // The two pixels are the frame lines above and below the tree. Tree and list share the rest
  // completely: usable - 95 for the tree and 95 for the list.
  const int usable = client.Height() - toolbar.Height() - 2;
  EXPECT_EQ(toolbar.top, 0);
  EXPECT_EQ(list.Height(), 95);
  EXPECT_EQ(list.bottom, client.bottom);
  EXPECT_EQ(tree.left, 1);
  EXPECT_EQ(tree.top, toolbar.Height() + 1);
  EXPECT_EQ(tree.Width(), client.Width() - 2);
  EXPECT_EQ(tree.Height(), usable - 95);

  // A short pane: A = 73 gives a list of 6 pixels.
  CRect window;
  pane.GetWindowRect(window);
  // Window height less client height is the part outside the client area; adding the toolbar, the
  // two frame lines and 73 gives a usable height of exactly 73, for which InfoListenHoehe returns
  // 6.
  pane.SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - client.Height() + toolbar.Height() + 2 + 73,
                    SWP_NOMOVE | SWP_NOZORDER);
  uitest::PumpPending();
  CRect shortList, shortClient;
  pane.GetClientRect(shortClient);
  pane.InfoListe().GetWindowRect(shortList);
  EXPECT_EQ(shortClient.Height() - toolbar.Height() - 2, 73);
  EXPECT_EQ(shortList.Height(), 6);
  // Back to the first size, so that the rectangles measured before are valid again for the pixels
  // below.
  pane.SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER);
  uitest::PumpPending();

  // The one-pixel frame around the tree, in the button-shadow colour.
  pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  uitest::PumpPending();
  CRect outer;
  pane.GetWindowRect(outer);
  CRect inner;
  pane.GetClientRect(inner);
  pane.ClientToScreen(inner);
  DibCanvas canvas(outer.Width(), outer.Height());
  DrawWindowInto(pane.GetSafeHwnd(), canvas.dc.m_hDC, POINT{outer.left, outer.top});
  // The canvas covers the whole window while the tree's rectangle is in client coordinates; origin
  // is the offset between the two.
  const CPoint origin(inner.left - outer.left, inner.top - outer.top);
  EXPECT_EQ(canvas.Pixel(origin.x + tree.left - 1, origin.y + tree.top + 20), ::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(canvas.Pixel(origin.x + tree.left + 20, origin.y + tree.top - 1), ::GetSysColor(COLOR_BTNSHADOW));
  // bottom is exclusive and therefore already the first row below the tree; the left and top sides
  // need the - 1.
  EXPECT_EQ(canvas.Pixel(origin.x + tree.left + 20, origin.y + tree.bottom), ::GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(InhaltsbaumTest, MissingSettingsAreCreatedWithTheDefaults) {
  Open();
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  pane.EinstellungenLookup(&sea, lookup::read);
  // The start values differ from the expected ones, so a lookup that leaves them unchanged is
  // noticed.
  int style = -1;
  bool values[3] = {true, false, false};
  ASSERT_EQ(sea.LookupInt(lookup::read_only, L"ContentsTreeStyle", style, 0), lookup::found);
  // One name holds the style at index 0 and the three switches at 1 to 3.
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(sea.LookupBool(lookup::read_only, L"ContentsTreeStyle", values[i], static_cast<std::size_t>(i + 1)),
              lookup::found);
  EXPECT_EQ(style, 0);
  EXPECT_FALSE(values[0]);
  EXPECT_TRUE(values[1]);
  EXPECT_TRUE(values[2]);
  bool always = false;
  ASSERT_EQ(sea.LookupBool(lookup::read_only, L"KurvenParameterMaxImmerZeigen", always, 0), lookup::found);
  EXPECT_TRUE(always);
  EXPECT_EQ(app.m_viewSettings.dataTreeFormat, 0);
  // The switches as bits: 1 for no sensor nodes, 2 for hide Max, 4 for hide empty boxes; 2 + 4 =
  // 6.
  EXPECT_EQ(app.m_viewSettings.dataTreeOptions, 6u);
  EXPECT_TRUE(app.m_dataViewOptions.hideMaxNodes);
}

TEST_F(InhaltsbaumTest, StoredSettingsAreReadAndTheCommandsChangeAndReportThem) {
  Klassisch();
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  int style = 2;
  bool noSensors = false, hideMax = false, hideEmpty = true;
  sea.LookupInt(lookup::write, L"ContentsTreeStyle", style, 0);
  sea.LookupBool(lookup::write, L"ContentsTreeStyle", noSensors, 1);
  sea.LookupBool(lookup::write, L"ContentsTreeStyle", hideMax, 2);
  sea.LookupBool(lookup::write, L"ContentsTreeStyle", hideEmpty, 3);
  // Read before the window exists, so the first tree already has style 2. The options are 4, as
  // only the switch for empty boxes is on.
  pane.EinstellungenLookup(&sea, lookup::read);
  EXPECT_EQ(pane.Stil(), 2);
  EXPECT_FALSE(pane.ParameterMaxVerbergen());
  EXPECT_FALSE(app.m_dataViewOptions.hideMaxNodes);
  EXPECT_EQ(app.m_viewSettings.dataTreeFormat, 2);
  EXPECT_EQ(app.m_viewSettings.dataTreeOptions, 4u);
  Open();
  EXPECT_EQ(Meldungen(), 0);
  EXPECT_TRUE(lumetratest::UpdateOf(&pane, ID_BAUM_ORT_OBEN).checked);

  // The same style again: nothing.
  const int rebuilds = pane.Aktualisierungen();
  pane.SendMessage(WM_COMMAND, ID_BAUM_ORT_OBEN);
  EXPECT_EQ(pane.Aktualisierungen(), rebuilds);
  EXPECT_EQ(Meldungen(), 0);

  // Classic: rebuilt in style 0, reported, written as field 0.
  pane.SendMessage(WM_COMMAND, ID_BAUM_KLASSISCH);
  EXPECT_EQ(pane.Stil(), 0);
  EXPECT_EQ(pane.Aktualisierungen(), rebuilds + 1);
  EXPECT_EQ(Meldungen(), 1);
  EXPECT_EQ(app.m_viewSettings.dataTreeFormat, 0);
  EXPECT_TRUE(lumetratest::UpdateOf(&pane, ID_BAUM_KLASSISCH).checked);
  EXPECT_FALSE(lumetratest::UpdateOf(&pane, ID_BAUM_ORT_OBEN).checked);
  EXPECT_EQ(Texte(Oben())[1], L"Single Values");
  pane.EinstellungenLookup(&sea, lookup::write);
  style = -1;
  sea.LookupInt(lookup::read_only, L"ContentsTreeStyle", style, 0);
  EXPECT_EQ(style, 0);

  // "Max" shown, then hidden by the command, in the tree and for the views.
  HTREEITEM place = Kind(Kind(Kind(Oben(), L"Single Values"), L"M1"), L"L1 C1");
  EXPECT_EQ(Texte(place), std::vector<std::wstring>{L"I P"});
  // The command turns on the switch that was read as false: the options go from 4 to 6, and the
  // next command adds bit 1 to make 7. Each of the two sends one notification.
  pane.SendMessage(WM_COMMAND, ID_BAUM_MAX_VERBERGEN);
  EXPECT_TRUE(pane.ParameterMaxVerbergen());
  EXPECT_TRUE(app.m_dataViewOptions.hideMaxNodes);
  EXPECT_EQ(app.m_viewSettings.dataTreeOptions, 6u);
  EXPECT_EQ(Meldungen(), 1);
  EXPECT_TRUE(lumetratest::UpdateOf(&pane, ID_BAUM_MAX_VERBERGEN).checked);

  pane.SendMessage(WM_COMMAND, ID_BAUM_KEINE_SENSOREN);
  EXPECT_TRUE(pane.KeineSensorKnoten());
  EXPECT_EQ(app.m_viewSettings.dataTreeOptions, 7u);
  EXPECT_EQ(Meldungen(), 1);
  place = Kind(Kind(Kind(Oben(), L"Single Values"), L"M1"), L"L1 C1");
  EXPECT_EQ(Texte(place), (std::vector<std::wstring>{L"I P \x2022 S1", L"I P \x2022 S2"}));

  // Location topmost: style 2, its check mark, reported.
  pane.SendMessage(WM_COMMAND, ID_BAUM_ORT_OBEN);
  EXPECT_EQ(pane.Stil(), 2);
  EXPECT_TRUE(lumetratest::UpdateOf(&pane, ID_BAUM_ORT_OBEN).checked);
  EXPECT_EQ(Meldungen(), 1);
  EXPECT_EQ(app.m_viewSettings.dataTreeFormat, 2);
  EXPECT_EQ(Texte(Oben())[1], L"L1 C1");

  // The workspace's settings come back through the view settings.
  app.m_viewSettings.dataTreeFormat = 3;
  // 4 has the bit for empty boxes only, so the two switches that the commands turned on are off
  // again.
  app.m_viewSettings.dataTreeOptions = 4;
  pane.EinstellungenZurueckholen();
  EXPECT_EQ(pane.Stil(), 3);
  EXPECT_FALSE(pane.KeineSensorKnoten());
  EXPECT_FALSE(pane.ParameterMaxVerbergen());
}

TEST_F(InhaltsbaumTest, ARightClickSelectsTheItemUnderTheCursorAndShowsNoMenu) {
  Klassisch();
  Open();
  CPaneTreeCtrl& tree = pane.Baum();
  HTREEITEM item = Kind(Oben(), L"Single Values");
  CRect rect;
  ASSERT_TRUE(tree.GetItemRect(item, rect, TRUE));
  CPoint at = rect.CenterPoint();
  tree.ClientToScreen(&at);
  pane.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree.GetSafeHwnd()), MAKELPARAM(at.x, at.y));
  uitest::PumpPending();
  EXPECT_EQ(tree.GetSelectedItem(), item);
  EXPECT_EQ(Zeilen(), (std::vector<std::pair<std::wstring, std::wstring>>{{L"Single Values", L""}}));
  // #32768 is the window class of Windows menus; none may be open.
  EXPECT_TRUE(uitest::WindowsOfClass(L"#32768").empty());
  // The keyboard's menu key keeps the selection.
  Waehlen(Oben());
  // -1, -1 is how Windows marks a menu asked for from the keyboard: there is no point to look
  // under, so the selection stays.
  pane.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree.GetSafeHwnd()), MAKELPARAM(-1, -1));
  EXPECT_EQ(tree.GetSelectedItem(), Oben());
  // A double click is answered as handled.
  EXPECT_EQ(pane.SendMessage(WM_XTREECTRL_DBLCLK, 0, reinterpret_cast<LPARAM>(item)), 1);
}

TEST_F(InhaltsbaumTest, TheToolbarHoldsTheMenuButtonAndTheQuickView) {
  Klassisch();
  Open();
  CInhaltsbaumToolBar& toolbar = pane.Toolbar();
  ASSERT_EQ(toolbar.GetCount(), 2);
  auto* button = dynamic_cast<CInhaltsbaumMenuButton*>(toolbar.GetButton(0));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(toolbar.GetItemID(1), static_cast<UINT>(ID_DATEN_SCHNELLANSICHT));
  CRect bar;
  toolbar.GetWindowRect(bar);
  EXPECT_GT(bar.Height(), 15);
  // The quick view follows the selection: off on a branch, on at a leaf.
  Waehlen(Kind(Oben(), L"Single Values"));
  EXPECT_FALSE(lumetratest::UpdateOf(&pane, ID_DATEN_SCHNELLANSICHT).enabled);
  HTREEITEM leaf = Kind(Kind(Kind(Kind(Kind(Oben(), L"Single Values"), L"M1"), L"L1 C1"), L"I P"), L"S1");
  Waehlen(leaf);
  EXPECT_TRUE(lumetratest::UpdateOf(&pane, ID_DATEN_SCHNELLANSICHT).enabled);
  pane.SendMessage(WM_COMMAND, ID_DATEN_SCHNELLANSICHT);
  EXPECT_EQ(pane.gezeigt, std::vector<CDatenReferenzBox*>{sammlung.DRefBoxenContainer().Box(0)});
}

// ---------------------------------------------------------------- pictures

TEST_F(InhaltsbaumTest, PicturesOfTheClassicTreeAndOfLocationTopmost) {
  Klassisch();
  builder.Box(2, 4, {L"M1", L"Track", L"C1", L"L1", L"", L"S1"}).Wert(1).Wert(2);
  builder.Box(2, 3, {L"M2", L"I", L"C2", L"L2", L"P", L"S1"}).Einheit(L"V").Wert(1.5f, 3).Wert(2.5f, 3);
  Open(320, 560);
  pane.ShowWindow(SW_SHOW);
  HTREEITEM categories = Kind(Oben(), L"Single Values");
  HTREEITEM leaf = Kind(Kind(Kind(Kind(categories, L"M1"), L"L1 C1"), L"I P"), L"S1");
  pane.Baum().EnsureVisible(leaf);
  Waehlen(leaf);
  pane.Baum().Expand(Kind(Oben(), L"Track Curves"), TVE_EXPAND);
  // Draws the pane as it is, saves the picture and returns one pixel of the selected item, ten
  // pixels left of its text at half height, where the item's picture is.
  auto save = [&](const wchar_t* name) {
    pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    uitest::PumpPending();
    CRect outer;
    pane.GetWindowRect(outer);
    DibCanvas canvas(outer.Width(), outer.Height());
    DrawWindowInto(pane.GetSafeHwnd(), canvas.dc.m_hDC, POINT{outer.left, outer.top});
    // The selected leaf's picture: the single-value picture's green face.
    CRect text;
    pane.Baum().GetItemRect(pane.Baum().GetSelectedItem(), text, TRUE);
    CRect tree;
    pane.Baum().GetWindowRect(tree);
    EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
    return canvas.Pixel(tree.left - outer.left + text.left - 10, tree.top - outer.top + text.top + text.Height() / 2);
  };
  // S1 has the different values -3 and -1 and therefore a line for the deviation; S2, chosen
  // below, has 5 twice and one row less.
  EXPECT_EQ(Zeilen().size(), 3u);
  EXPECT_EQ(save(L"lumetra-content-tree-classic.png"), RGB(120, 220, 120));

  pane.SendMessage(WM_COMMAND, ID_BAUM_ORT_OBEN);
  for (const BaumItem& place : Kinder(Oben()))
    pane.Baum().Expand(place.handle, TVE_EXPAND);
  // The change of style has rebuilt the tree, so the handles from before are no longer valid and
  // the levels are looked up anew. The leaf is now the step M1 below the sensor.
  HTREEITEM kind = Kind(Kind(Oben(), L"L1 C1"), L"Single Values");
  pane.Baum().Expand(kind, TVE_EXPAND);
  HTREEITEM instrument = Kind(kind, L"I P");
  pane.Baum().Expand(instrument, TVE_EXPAND);
  HTREEITEM sensor = Kind(instrument, L"S2");
  pane.Baum().Expand(sensor, TVE_EXPAND);
  Waehlen(Kind(sensor, L"M1"));
  EXPECT_EQ(Zeilen().size(), 2u);
  EXPECT_EQ(save(L"lumetra-content-tree-location-topmost.png"), RGB(120, 220, 120));
}

}  // namespace
