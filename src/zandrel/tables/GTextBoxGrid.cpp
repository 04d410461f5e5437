/*
 * Keeps a grid of text boxes in three child containers: one holds the boxes, the other two hold
 * groups that sort the same boxes into rows and columns. The box positions decide the grouping:
 * UnterboxenNeuSortieren empties the groups, collects the boxes again within the tolerances and
 * numbers the groups by coordinate. Inserting or deleting a row or column changes groups and boxes
 * first and then runs that method, so numbers and counts are final only after it. Arranging and
 * text formatting are passed on to the groups.
 */
#include "zandrel/tables/GTextBoxGrid.h"

#include <algorithm>
#include <vector>

#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/ModuleMaker.h"
#include "fannulo/ResourceSea.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/tables/GTextBoxGridPages.h"

IMPLEMENT_DYNCREATE(CGTextBoxGrid, CGTextBox)

namespace {

using GroupList = std::vector<CGTextBoxGridGroup*>;

// Returns a snapshot, so callers may add, delete or reorder modules in the list while they walk
// the result.
GroupList GroupsOf(CModuleList& list) {
  GroupList groups;
  for (POSITION position = list.GetHeadPosition(); position;)
    if (auto* group = dynamic_cast<CGTextBoxGridGroup*>(list.GetNextModule(position)))
      groups.push_back(group);
  return groups;
}

// A missing container counts as one without groups, which spares the callers a null check.
GroupList GroupsOf(CGRectangle* container) { return container ? GroupsOf(container->SubModules()) : GroupList(); }

// The list's groups in the new order, its other modules after them.
void Reorder(CModuleList& list, const GroupList& groups) {
  // The other modules must be gathered before RemoveAll, since the list is the only place they are
  // looked up.
  std::vector<CModule*> others;
  for (POSITION position = list.GetHeadPosition(); position;) {
    CModule* module = list.GetNextModule(position);
    if (!dynamic_cast<CGTextBoxGridGroup*>(module))
      others.push_back(module);
  }
  list.RemoveAll();
  for (CGTextBoxGridGroup* group : groups)
    list.AddModule(group);
  for (CModule* module : others)
    list.AddModule(module);
}

struct Extent {
  float left, top, right, bottom;
};

Extent ExtentOf(const CGTextBoxGridGroup::BoxList& boxes) {
  Extent e{0, 0, 0, 0};
  if (boxes.empty())
    return e;
  // Starts as a point on the first box, because a start at zero would pull the origin in: boxes
  // from 50 to 90 would then measure 0 to 90.
  e = {boxes.front()->XPos(), boxes.front()->YPos(), boxes.front()->XPos(), boxes.front()->YPos()};
  CGTextBoxGridGroup::Widen(boxes, e.left, e.top, e.right, e.bottom);
  return e;
}

// The new group's span in one direction from the neighbour's extent before
// (low1, high1) and after (low2, high2) its halving; true when split.
bool Span(float low1, float high1, float low2, float high2, float& from, float& to) {
  // Exact comparison is meant here: a direction the halving did not touch returns the same values.
  if (low1 == low2 && high1 == high2) {
    from = low1;
    to = high1;
    return false;
  }
  // The new group gets the half that was given up: 0 to 100 shrunk to 0 to 50 leaves 50 to 100,
  // and shrunk to 50 to 100 it leaves 0 to 50.
  if (low1 == low2) {
    from = high2;
    to = high1;
  } else {
    from = low1;
    to = low2;
  }
  return true;
}

}  // namespace

CGTextBoxGrid::CGTextBoxGrid()
    : m_gridPage(new CGTextBoxGridPP), m_arrangePage(new CGTextBoxGridOrdnenPP), m_stylePage(new CGTextBoxGridStylePP) {
  SetTransparent(0);
  SetColor(0xDCC0C0);
}

CGTextBoxGrid::~CGTextBoxGrid() {
  // The pages belong to the grid, and they are taken out of the property sheet list before they
  // are deleted. The casts give the list one common element type.
  for (CPropertyPage* page : {static_cast<CPropertyPage*>(m_gridPage), static_cast<CPropertyPage*>(m_arrangePage),
                              static_cast<CPropertyPage*>(m_stylePage)})
    RemovePropPage(page);
  delete m_gridPage;
  delete m_arrangePage;
  delete m_stylePage;
}

void CGTextBoxGrid::Create(const CString& instanceName, CModule* parent) {
  CGTextBox::Create(instanceName, parent);
  Informieren(1);
  m_gridPage->Connect(this);
  m_arrangePage->Connect(this);
  m_stylePage->Connect(this);
  AddPropPage(m_gridPage);
  AddPropPage(m_arrangePage);
  AddPropPage(m_stylePage);
}

CString CGTextBoxGrid::ModuleName() { return L"CGTextBoxGrid"; }

void CGTextBoxGrid::PostCreate() {
  CGTextBox::PostCreate();
  AssertContainer();
  // Groups that came with a stored layout get the same setting that GridGroupList_CreateGroup
  // gives to new ones, before the first regrouping.
  for (CGTextBoxGridGroup* group : GroupsOf(m_rows))
    group->SetDependent(false);
  for (CGTextBoxGridGroup* group : GroupsOf(m_columns))
    group->SetDependent(false);
  UnterboxenNeuSortieren();
}

void CGTextBoxGrid::LoadSettings(CResourceSea* sea) {
  CGTextBox::LoadSettings(sea);
  Informieren(1);
}

void CGTextBoxGrid::Save() {
  CGTextBox::Save();
  Informieren(2);
}

void CGTextBoxGrid::RemoveParams() {
  CGTextBox::RemoveParams();
  if (CResourceSea* sea = TheSea()) {
    // These two keys must stay the same as in Informieren, or settings would be left behind.
    sea->Delete(Key(L"CGTextBoxGrid_Toleranzen"));
    sea->Delete(Key(L"CGTextBoxGrid_Gitter"));
  }
}

// One method serves both directions, with mode 1 from Create and LoadSettings and mode 2 from
// Save, so the slots cannot drift apart. Tolerances use slot 0 for rows and 1 for columns; the
// grid key holds flags, width and colour in slots 0, 1 and 2. Changing a slot would misread stored
// layouts.
void CGTextBoxGrid::Informieren(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto how = static_cast<lookup::mode>(mode);
  const CString tolerances = Key(L"CGTextBoxGrid_Toleranzen");
  sea->LookupFloat(how, tolerances, m_rowTolerance, 0);
  sea->LookupFloat(how, tolerances, m_columnTolerance, 1);
  const CString lines = Key(L"CGTextBoxGrid_Gitter");
  sea->LookupInt(how, lines, m_lineFlags, 0);
  sea->LookupFloat(how, lines, m_lineWidth, 1);
  // LookupHex works on a 64-bit variable, so the colour goes in as the present value and its low
  // 32 bits come back.
  std::int64_t colour = m_lineColor;
  sea->LookupHex(how, lines, colour, 2);
  m_lineColor = static_cast<COLORREF>(colour & 0xFFFFFFFF);
}

// A container that is found is taken out of the child list, and a new one is not added here
// either. The caller has to call AddModule on the result.
CGRectangle* CGTextBoxGrid::FindOrCreateContainer(const CString& instance, const wchar_t* userName) {
  for (POSITION position = SubModules().GetHeadPosition(); position;) {
    CModule* module = SubModules().GetNextModule(position);
    if (module->InstanceName() == instance && module->IsKindOf(RUNTIME_CLASS(CGRectangle))) {
      // The list changes here, so the walk must end with this return and not use its position
      // again.
      RemoveModule(module);
      return static_cast<CGRectangle*>(module);
    }
  }
  CModule* created = CModuleMaker::CreateModule(L"CGRectangle", instance, userName, L"", 7, this, CommandDispatcher());
  if (!created)
    return nullptr;
  created->PostCreate();
  return dynamic_cast<CGRectangle*>(created);
}

// The containers are the last three children, columns, rows and boxes, so
// that the cells are drawn last, on top.
void CGTextBoxGrid::AssertContainer() {
  m_boxes = FindOrCreateContainer(InstanceName() + L"_Boxes", L"Container_Boxes");
  m_rows = FindOrCreateContainer(InstanceName() + L"_Rows", L"Container_Rows");
  m_columns = FindOrCreateContainer(InstanceName() + L"_Cols", L"Container_Cols");
  // The order of this loop, not that of the lookups above, fixes the drawing order. As each
  // container was taken out and is appended again, a repeated call also puts them behind children
  // added since.
  for (CGRectangle* container : {m_columns, m_rows, m_boxes})
    if (container)
      AddModule(container);
}

// More than a getter: it recounts, stores the count that inserting and deleting rely on, and shows
// it on the page. The column count shown with it is the one last stored.
int CGTextBoxGrid::NrZeilen() {
  m_rowCount = static_cast<int>(GroupsOf(m_rows).size());
  m_gridPage->ShowCounts(m_rowCount, m_columnCount);
  return m_rowCount;
}

int CGTextBoxGrid::NrSpalten() {
  m_columnCount = static_cast<int>(GroupsOf(m_columns).size());
  m_gridPage->ShowCounts(m_rowCount, m_columnCount);
  return m_columnCount;
}

// Searches by the group's number and not by its place in the list; null when no group has it.
CGTextBoxGridGroup* CGTextBoxGrid::ZeileNr(int n) {
  return m_rows ? GridGroupList_FindeGruppeNr(n, m_rows->SubModules()) : nullptr;
}

CGTextBoxGridGroup* CGTextBoxGrid::SpalteNr(int n) {
  return m_columns ? GridGroupList_FindeGruppeNr(n, m_columns->SubModules()) : nullptr;
}

CGTextBoxGridGroup* CGTextBoxGrid::GridGroupList_FindeGruppeNr(int nr, CModuleList& list) {
  for (CGTextBoxGridGroup* group : GroupsOf(list))
    if (group->Nummer() == nr)
      return group;
  return nullptr;
}

int CGTextBoxGrid::GridGroupList_MaxPosition(CModuleList& list) {
  // An empty list gives -1, so that maximum + 1 is 0 for the first group.
  int maximum = -1;
  for (CGTextBoxGridGroup* group : GroupsOf(list))
    maximum = std::max(maximum, group->Nummer());
  return maximum;
}

void CGTextBoxGrid::GridGroupList_Leeren(CModuleList& list) {
  // The boxes have to outlive this, because UnterboxenNeuSortieren collects the same pointers
  // again right afterwards.
  for (CGTextBoxGridGroup* group : GroupsOf(list))
    group->Leeren(nullptr);
}

// Stable: equal coordinates keep their order; then numbered 0, 1, 2, ...
void CGTextBoxGrid::GridGroupList_Ordnen(bool byY, CModuleList& list) {
  // Columns at x = 80, 10 and 40 end up in the order 10, 40, 80 with the numbers 0, 1, 2; byY does
  // the same for rows.
  GroupList groups = GroupsOf(list);
  std::stable_sort(groups.begin(), groups.end(), [byY](const CGTextBoxGridGroup* a, const CGTextBoxGridGroup* b) {
    return CGTextBoxGridGroup::CoordinateLess(byY ? a->YPos() : a->XPos(), byY ? b->YPos() : b->XPos());
  });
  Reorder(list, groups);
  int number = 0;
  for (CGTextBoxGridGroup* group : groups)
    group->SetNummer(number++);
}

// By (number, list position): a stored layout may repeat a number or hold a
// negative one, and the order must still be reached.
void CGTextBoxGrid::GridGroupList_OrdnenNr(CModuleList& list) {
  // Changes the order and leaves the numbers: 2, 0, 2 becomes 0, 2, 2, with the two equal ones as
  // they stood.
  GroupList groups = GroupsOf(list);
  std::stable_sort(groups.begin(), groups.end(), [](const CGTextBoxGridGroup* a, const CGTextBoxGridGroup* b) {
    return a->Nummer() < b->Nummer();
  });
  Reorder(list, groups);
}

// Every round takes at least one box from the list, so the grouping ends
// even when a box's coordinate is not a number.
void CGTextBoxGrid::GridGroupList_Eingruppieren(CGRectangle* container, CGTextBoxGridGroup::BoxList& boxes,
                                                const wchar_t* baseName, float tolerance, int orientation) {
  if (!container)
    return;
  // Existing groups are used up in list order before new ones are made, so they live on through a
  // regrouping. With two groups and boxes for three rows, the third round creates "Row_3".
  std::size_t index = 0;
  while (!boxes.empty()) {
    // Read again in each round, because the previous one may have added a group.
    const GroupList groups = GroupsOf(container);
    CGTextBoxGridGroup* group = nullptr;
    if (index < groups.size())
      group = groups[index];
    else
      group = GridGroupList_CreateGroup(container, static_cast<int>(groups.size()), baseName, tolerance);
    // Without a group no box would leave the list, and the loop could not end.
    if (!group)
      return;
    ++index;
    group->SetOrientierung(orientation);
    // Einsammeln takes the boxes it accepts out of the list; an unchanged size means it took none,
    // and the first box is then put in by hand.
    const std::size_t before = boxes.size();
    group->Einsammeln(boxes, true);
    if (boxes.size() == before) {
      group->AddBox(boxes.front());
      boxes.erase(boxes.begin());
      group->AdaptSizeAndPosition();
      group->Anzahl();
    }
  }
  NrZeilen();
  NrSpalten();
}

CGTextBoxGridGroup* CGTextBoxGrid::GridGroupList_CreateGroup(CGRectangle* container, int counter,
                                                            const CString& baseName, float tolerance) {
  if (!container)
    return nullptr;
  CString name;
  // Counts up before the first try, so counter 0 gives the suffix _1, and goes on until neither a
  // child nor the container itself has the name.
  do {
    ++counter;
    name.Format(L"%s_%d", baseName.GetString(), counter);
  } while (container->FindModuleByName(name) || container->InstanceName() == name);
  CModule* created =
      CModuleMaker::CreateModule(L"CGTextBoxGridGroup", name, name, L"", 62, container, CommandDispatcher());
  auto* group = dynamic_cast<CGTextBoxGridGroup*>(created);
  if (!group) {
    // Reached with null or with a module of another type; delete accepts both.
    delete created;
    return nullptr;
  }
  group->PostCreate();
  group->SetDependent(false);
  container->AddModule(group);
  // A provisional number: GridGroupList_Ordnen replaces it according to the group's position.
  group->SetNummer(counter);
  group->SetToleranz(tolerance);
  return group;
}

void CGTextBoxGrid::GridGroupList_RemoveEmptyGroups(CGRectangle* container) {
  if (!container)
    return;
  // Deleting inside the loop is possible because GroupsOf returned a copy.
  for (CGTextBoxGridGroup* group : GroupsOf(container))
    if (group->Anzahl() == 0)
      container->SubmodulLoeschen(group, true);
  NrZeilen();
  NrSpalten();
}

void CGTextBoxGrid::UnterboxenNeuSortieren() {
  AssertContainer();
  for (CGRectangle* container : {m_boxes, m_rows, m_columns}) {
    if (!container)
      continue;
    // Each setter runs only on a difference, so a repeated call finds nothing to set.
    if (!container->Mitverschieben())
      container->SetMitverschieben(1);
    if (!container->Transparent())
      container->SetTransparent(1);
    if (container->Width() != 0 || container->Height() != 0)
      container->SetSize(0, 0, false);
  }
  if (!m_boxes || !m_rows || !m_columns)
    return;
  CGTextBoxGridGroup::BoxList byX;
  for (POSITION position = m_boxes->SubModules().GetHeadPosition(); position;)
    if (auto* box = dynamic_cast<CGTextBox*>(m_boxes->SubModules().GetNextModule(position)))
      byX.push_back(box);
  if (byX.empty())
    return;
  // Two lists are needed because the grouping empties the one it is given. Rows draw from the one
  // sorted by x, columns from the one sorted by y.
  CGTextBoxGridGroup::BoxList byY = byX;
  CGTextBoxGridGroup::SortAlong(byX, false);
  CGTextBoxGridGroup::SortAlong(byY, true);
  // The order of the steps counts. Emptying frees the boxes, and sorting by number lets the old
  // groups be refilled in their old sequence. Groups left empty go before the final sort by
  // coordinate, so that the numbers run without gaps.
  GridGroupList_Leeren(m_rows->SubModules());
  GridGroupList_Leeren(m_columns->SubModules());
  GridGroupList_OrdnenNr(m_rows->SubModules());
  GridGroupList_OrdnenNr(m_columns->SubModules());
  GridGroupList_Eingruppieren(m_rows, byX, L"Row", m_rowTolerance, CGTextBoxGridGroup::kRow);
  GridGroupList_Eingruppieren(m_columns, byY, L"Col", m_columnTolerance, CGTextBoxGridGroup::kColumn);
  GridGroupList_RemoveEmptyGroups(m_rows);
  GridGroupList_RemoveEmptyGroups(m_columns);
  GridGroupList_Ordnen(true, m_rows->SubModules());
  GridGroupList_Ordnen(false, m_columns->SubModules());
  NrZeilen();
  NrSpalten();
}

bool CGTextBoxGrid::NeueZeile(int pos, const CString& name) {
  AssertContainer();
  return GridGroupList_NeueGruppe(pos, m_rows, m_rowTolerance, name);
}

bool CGTextBoxGrid::NeueSpalte(int pos, const CString& name) {
  AssertContainer();
  return GridGroupList_NeueGruppe(pos, m_columns, m_columnTolerance, name);
}

bool CGTextBoxGrid::GridGroupList_NeueGruppe(int pos, CGRectangle* container, float tolerance, const CString& name) {
  if (!container || !m_boxes)
    return false;
  if (container->FindModule(name)) {
    AfxMessageBox(LoadZandrelString(IDS_TBG_GROUP_EXISTS), MB_OK);
    return false;
  }
  // A negative or too large position means the end: with groups 0 to 2, both -1 and 7 become 3.
  const int maximum = GridGroupList_MaxPosition(container->SubModules());
  if (pos > maximum || pos < 0)
    pos = maximum + 1;
  // The new group goes between the nearest number up to pos and the nearest above it: for pos 1
  // among 0 to 2 these are 1 and 2.
  CGTextBoxGridGroup* preceding = nullptr;
  CGTextBoxGridGroup* following = nullptr;
  for (CGTextBoxGridGroup* group : GroupsOf(container)) {
    const int n = group->Nummer();
    if (n <= pos && (!preceding || n > preceding->Nummer()))
      preceding = group;
    if (n > pos && n <= maximum && (!following || n < following->Nummer()))
      following = group;
  }
  Extent before{};
  Extent after{};
  // The following group gives up the space if there is one, otherwise the preceding one. The same
  // copied box list is measured before and after, so the difference is exactly the freed area.
  if (CGTextBoxGridGroup* halved = following ? following : preceding) {
    const CGTextBoxGridGroup::BoxList range = halved->Range();
    before = ExtentOf(range);
    halved->Halbieren(following != nullptr);
    after = ExtentOf(range);
  } else {
    // The first group takes the area inside frame and border: x 10, width 100 and a margin of 5
    // give 15 to 105. As before equals after, neither direction counts as split and no boxes are
    // made.
    const float m = FrameWidth() + Border();
    before = after = {XPos() + m, YPos() + m, XPos() + Width() - m, YPos() + Height() - m};
  }
  Extent rect{};
  // A row halved from y 20 to 60 down to 40 to 60 leaves 20 to 40 for the new one, while x keeps
  // its full span.
  const bool xSplit = Span(before.left, before.right, after.left, after.right, rect.left, rect.right);
  const bool ySplit = Span(before.top, before.bottom, after.top, after.bottom, rect.top, rect.bottom);
  CGTextBoxGridGroup* group = GridGroupList_CreateGroup(container, pos, name, tolerance);
  if (!group)
    return false;
  group->SetPos(rect.left, rect.top, false);
  group->SetSize(rect.right - rect.left, rect.bottom - rect.top, false);
  AssertContainer();
  // A split in y means a new row, which needs one box per column; a split in x needs one per row.
  // Both counts are those of the last regrouping.
  const int cells = ySplit ? m_columnCount : (xSplit ? m_rowCount : 0);
  for (int i = 0; i < cells; ++i) {
    CString cellName;
    cellName.Format(L"%s%d", name.GetString(), i);
    CModule* created = CModuleMaker::CreateModule(L"CGTextBox", cellName, cellName, L"", 12, m_boxes, CommandDispatcher());
    auto* box = dynamic_cast<CGTextBox*>(created);
    // A box that cannot be made leaves its place empty; the others keep theirs, since each
    // position is worked out from i.
    if (!box) {
      delete created;
      continue;
    }
    m_boxes->AddModule(box);
    box->PostCreate();
    if (ySplit) {
      // Equal shares of the span: 3 columns over 0 to 90 give boxes 30 wide at 0, 30 and 60.
      const float width = (rect.right - rect.left) / static_cast<float>(cells);
      box->SetPos(rect.left + static_cast<float>(i) * width, rect.top, false);
      box->SetSize(width, rect.bottom - rect.top, false);
    } else {
      const float height = (rect.bottom - rect.top) / static_cast<float>(cells);
      box->SetPos(rect.left, rect.top + static_cast<float>(i) * height, false);
      box->SetSize(rect.right - rect.left, height, false);
    }
    group->AddBox(box);
  }
  // Must come after the boxes have their positions, since the grouping and the final numbers are
  // taken from those.
  UnterboxenNeuSortieren();
  Invalidate(1);
  if (CCommandDispatcher* dispatcher = CommandDispatcher())
    dispatcher->ProcessCommand(L"RepaintTree", 0, nullptr);
  return true;
}

void CGTextBoxGrid::ZeileLoeschen(int pos) {
  AssertContainer();
  // A negative position means the last row: with 3 rows counted, -1 becomes 2.
  GridGroupList_GruppeLoeschen(pos < 0 ? m_rowCount - 1 : pos, m_rows);
}

void CGTextBoxGrid::SpalteLoeschen(int pos) {
  AssertContainer();
  GridGroupList_GruppeLoeschen(pos < 0 ? m_columnCount - 1 : pos, m_columns);
}

void CGTextBoxGrid::GridGroupList_GruppeLoeschen(int nr, CGRectangle* container) {
  if (!container || !m_boxes)
    return;
  CGTextBoxGridGroup* group = GridGroupList_FindeGruppeNr(nr, container->SubModules());
  if (!group)
    return;
  // The group is emptied before it is deleted, here with the box container's list at hand.
  // Regrouping then closes the gap in the numbers: 0 and 2 become 0 and 1.
  group->Leeren(&m_boxes->SubModules());
  container->SubmodulLoeschen(group, true);
  UnterboxenNeuSortieren();
}

template <class Apply>
void CGTextBoxGrid::ForRange(bool spalten, Apply apply) {
  AssertContainer();
  const GroupList groups = GroupsOf(spalten ? m_columns : m_rows);
  // The limits are places in the list, counted from 0 and inclusive, and an upper limit of -1
  // means up to the end: from 1 to -1 with 4 groups covers 1, 2 and 3.
  for (int i = 0; i < static_cast<int>(groups.size()); ++i)
    if (m_arrangeFrom <= i && (i <= m_arrangeTo || m_arrangeTo == -1)) {
      CGTextBoxGridGroup* group = groups[static_cast<std::size_t>(i)];
      apply(*group, group->Boxes());
    }
}

void CGTextBoxGrid::Ausrichten(bool spalten) {
  ForRange(spalten, [](CGTextBoxGridGroup& g, const CGTextBoxGridGroup::BoxList& b) { g.AusrichtenListe(b); });
}

void CGTextBoxGrid::GleicheGroesse(bool spalten) {
  ForRange(spalten, [](CGTextBoxGridGroup& g, const CGTextBoxGridGroup::BoxList& b) { g.GleicheGroesseListe(b); });
}

void CGTextBoxGrid::MaxGroesse(bool spalten) {
  ForRange(spalten, [](CGTextBoxGridGroup& g, const CGTextBoxGridGroup::BoxList& b) { g.MaxGroesseListe(b); });
}

void CGTextBoxGrid::Verteilen(bool spalten) {
  ForRange(spalten, [](CGTextBoxGridGroup& g, const CGTextBoxGridGroup::BoxList& b) { g.VerteilenListe(b); });
}

void CGTextBoxGrid::SetTextStr(CString text) {
  // An unchanged text ends here, so the texts of the columns are not overwritten by setting the
  // same value again.
  if (text == GetTextStr())
    return;
  CGTextBox::SetTextStr(text);
  // The columns alone are enough, since rows and columns group the same boxes; going through the
  // rows too would set each text twice.
  for (CGTextBoxGridGroup* group : GroupsOf(m_columns))
    group->SetTextStr(text);
}

void CGTextBoxGrid::SetTextColor(COLORREF colour) {
  CGTextBox::SetTextColor(colour);
  // Unlike the text, a colour is passed on even when it is unchanged, and the group's property
  // dialog is refreshed to match.
  for (CGTextBoxGridGroup* group : GroupsOf(m_columns)) {
    group->SetTextColor(colour);
    group->UpdatePropertyDialog();
  }
}

void CGTextBoxGrid::SetTextFont(LOGFONTW font) {
  CGTextBox::SetTextFont(font);
  for (CGTextBoxGridGroup* group : GroupsOf(m_columns)) {
    group->SetTextFont(font);
    group->UpdatePropertyDialog();
  }
}

void CGTextBoxGrid::SetAlignment(unsigned int horizontal, unsigned int vertical) {
  CGTextBox::SetAlignment(horizontal, vertical);
  for (CGTextBoxGridGroup* group : GroupsOf(m_columns)) {
    group->SetAlignment(horizontal, vertical);
    group->UpdatePropertyDialog();
  }
}

// The grid fits itself around its cells; the cells never move for it.
void CGTextBoxGrid::AdaptSizeAndPosition() {
  AssertContainer();
  const GroupList rows = GroupsOf(m_rows);
  if (rows.empty())
    return;
  // Starts from the first row's own rectangle, so that the origin does not count, and then widens
  // over the boxes of rows and columns alike. Without rows the grid keeps its size.
  float minX = rows.front()->XPos();
  float minY = rows.front()->YPos();
  float maxX = minX + rows.front()->Width();
  float maxY = minY + rows.front()->Height();
  for (const GroupList& groups : {rows, GroupsOf(m_columns)})
    for (CGTextBoxGridGroup* group : groups)
      CGTextBoxGridGroup::Widen(group->Boxes(), minX, minY, maxX, maxY);
  CGTextBoxGridGroup::FitAround(*this, minX, minY, maxX, maxY);
}

void CGTextBoxGrid::DrawMe(CDC* dc) {
  if (!RedrawNeeded(dc))
    return;
  // The fit has to come before the frame is drawn, or the frame would show the old size around
  // moved cells.
  AdaptSizeAndPosition();
  CGFrame::DrawMe(dc);
  // Puts logical point (0, 0) on the grid's corner for what is drawn next.
  dc->SetWindowOrg(P(-XPos()), P(-YPos()));
}
