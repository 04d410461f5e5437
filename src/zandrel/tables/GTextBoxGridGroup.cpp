/*
 * Keeps a list of text boxes lying on one line and holds the group's rectangle fitted around them.
 * Candidates pass through Einsammeln, which takes those within the tolerance of a reference line.
 * Reading goes through Boxes(), which returns a fresh copy, and the page's commands take the
 * sorted part of it that Range() cuts out. The arranging methods move and resize the boxes alone;
 * the rectangle follows at the next draw through ParentWillBeDrawn. Orientation decides the axes
 * throughout: a row shares y and runs along x, a column shares x and runs along y.
 */
#include "zandrel/tables/GTextBoxGridGroup.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "fannulo/ResourceSea.h"
#include "zandrel/tables/GTextBoxGridPages.h"

IMPLEMENT_DYNCREATE(CGTextBoxGridGroup, CGTextBox)

CGTextBoxGridGroup::CGTextBoxGridGroup() : m_groupPage(new CGTextBoxGridGroupPP) {}

CGTextBoxGridGroup::~CGTextBoxGridGroup() {
  // The page is taken off the module before it is deleted, so that the module keeps no pointer to
  // a deleted page.
  RemovePropPage(m_groupPage);
  delete m_groupPage;
}

void CGTextBoxGridGroup::Create(const CString& instanceName, CModule* parent) {
  CGTextBox::Create(instanceName, parent);
  // Orientation and tolerance must be read before PostCreate gathers the boxes, since both decide
  // which ones fit.
  Informieren(1);
  AddPropPage(m_groupPage);
  m_groupPage->Connect(this);
}

CString CGTextBoxGridGroup::ModuleName() { return L"CGTextBoxGridGroup"; }

void CGTextBoxGridGroup::PostCreate() {
  CGTextBox::PostCreate();
  BoxList below;
  CollectTextBoxes(this, below);
  // A row is sorted by x, so its leftmost box comes first and its y becomes the reference line in
  // Einsammeln; for a column the topmost x counts in the same way.
  SortAlong(below, !IsRow());
  Einsammeln(below, false);
  m_independent = true;
}

void CGTextBoxGridGroup::LoadSettings(CResourceSea* sea) {
  CGTextBox::LoadSettings(sea);
  Informieren(1);
}

void CGTextBoxGridGroup::Save() {
  CGTextBox::Save();
  Informieren(2);
}

void CGTextBoxGridGroup::RemoveParams() {
  CGTextBox::RemoveParams();
  if (CResourceSea* sea = TheSea()) {
    sea->Delete(Key(L"CGTextBoxGridGroup_Toleranz"));
    sea->Delete(Key(L"CGTextBoxGridGroup_Props"));
  }
}

// One method serves both directions: mode 1 runs on creating and loading, mode 2 on saving.
// Orientation and number share one key at indices 0 and 1, so changing an index changes the stored
// layout for both.
void CGTextBoxGridGroup::Informieren(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto how = static_cast<lookup::mode>(mode);
  sea->LookupFloat(how, Key(L"CGTextBoxGridGroup_Toleranz"), m_tolerance, 0);
  const CString props = Key(L"CGTextBoxGridGroup_Props");
  sea->LookupInt(how, props, m_orientation, 0);
  sea->LookupInt(how, props, m_number, 1);
}

int CGTextBoxGridGroup::Anzahl() {
  m_count = static_cast<int>(m_boxes.GetCount());
  return m_count;
}

// True makes the group independent and enables its position and size; false leaves both to the
// grid that owns the group.
void CGTextBoxGridGroup::SetDependent(bool independent) {
  m_independent = independent;
  EnablePosition(independent ? 1 : 0);
  EnableSize(independent ? 1 : 0);
  m_groupPage->Refresh();
}

void CGTextBoxGridGroup::ParentWillBeDrawn(CDC* dc) {
  CGTextBox::ParentWillBeDrawn(dc);
  AdaptSizeAndPosition();
}

// The boxes draw their own texts.
void CGTextBoxGridGroup::DrawMe(CDC* dc) { CGFrame::DrawMe(dc); }

void CGTextBoxGridGroup::SetTextStr(CString text) {
  // An unchanged text ends here, so boxes that have been given texts of their own since then keep
  // them.
  if (text == GetTextStr())
    return;
  CGTextBox::SetTextStr(text);
  for (CGTextBox* box : Boxes())
    box->SetTextStr(text);
}

void CGTextBoxGridGroup::SetTextColor(COLORREF colour) {
  CGTextBox::SetTextColor(colour);
  for (CGTextBox* box : Boxes()) {
    box->SetTextColor(colour);
    box->UpdatePropertyDialog();
  }
}

void CGTextBoxGridGroup::SetTextFont(LOGFONTW font) {
  CGTextBox::SetTextFont(font);
  for (CGTextBox* box : Boxes()) {
    box->SetTextFont(font);
    box->UpdatePropertyDialog();
  }
}

void CGTextBoxGridGroup::SetAlignment(unsigned int horizontal, unsigned int vertical) {
  CGTextBox::SetAlignment(horizontal, vertical);
  for (CGTextBox* box : Boxes()) {
    box->SetAlignment(horizontal, vertical);
    box->UpdatePropertyDialog();
  }
}

// The list names boxes it does not own: a box deleted elsewhere (from the
// module tree) is skipped, found no more among the living rectangles.
CGTextBoxGridGroup::BoxList CGTextBoxGridGroup::Boxes() const {
  BoxList boxes;
  if (m_boxes.IsEmpty())
    return boxes;
  // The set is filled once per call, so that the registry is not walked again for every box of the
  // group.
  std::unordered_set<const CGRectangle*> living;
  for (const CRectangleRegistryEntry* entry = CRectangleRegistryEntry::m_head; entry; entry = entry->Next())
    living.insert(entry->Rectangle());
  for (POSITION position = m_boxes.GetHeadPosition(); position;) {
    auto* box = static_cast<CGTextBox*>(m_boxes.GetNextModule(position));
    // The listed pointer is only compared by address at this point; a box may be read only once it
    // is known to be living.
    if (living.count(box))
      boxes.push_back(box);
  }
  return boxes;
}

void CGTextBoxGridGroup::SetBoxes(const BoxList& boxes) {
  m_boxes.RemoveAll();
  for (CGTextBox* box : boxes)
    m_boxes.AddModule(box);
}

// A damaged layout may place a box at a coordinate that is not a number: it
// sorts after every number, so that sorting a sorted list keeps it.
bool CGTextBoxGridGroup::CoordinateLess(float a, float b) {
  // Two coordinates that are not numbers come out equivalent. A plain a < b would make such a
  // value equivalent to every number, which breaks the strict ordering std::stable_sort requires.
  if (std::isnan(a))
    return false;
  return std::isnan(b) || a < b;
}

void CGTextBoxGridGroup::SortAlong(BoxList& boxes, bool byY) {
  BoxList unique;
  for (CGTextBox* box : boxes)
    if (std::find(unique.begin(), unique.end(), box) == unique.end())
      unique.push_back(box);
  std::stable_sort(unique.begin(), unique.end(), [byY](const CGTextBox* a, const CGTextBox* b) {
    return CoordinateLess(byY ? a->YPos() : a->XPos(), byY ? b->YPos() : b->XPos());
  });
  boxes.swap(unique);
}

// Walks depth first, each box before those below it; the module itself is not added. A group is a
// CGTextBox too, so a nested group is collected along with its boxes.
void CGTextBoxGridGroup::CollectTextBoxes(CModule* module, BoxList& out) {
  for (POSITION position = module->SubModules().GetHeadPosition(); position;) {
    CModule* sub = module->SubModules().GetNextModule(position);
    if (CGTextBox* box = dynamic_cast<CGTextBox*>(sub))
      out.push_back(box);
    CollectTextBoxes(sub, out);
  }
}

// The caller must set the four extents first, usually to the corner of the first box. std::min and
// std::max keep their first argument when a comparison fails, so a coordinate that is not a number
// leaves the extents as they were.
void CGTextBoxGridGroup::Widen(const BoxList& boxes, float& minX, float& minY, float& maxX, float& maxY) {
  for (const CGTextBox* box : boxes) {
    minX = std::min(minX, box->XPos());
    minY = std::min(minY, box->YPos());
    maxX = std::max(maxX, box->XPos() + box->Width());
    maxY = std::max(maxY, box->YPos() + box->Height());
  }
}

// Writes the sorted list back, which also drops dead and repeated boxes. With five boxes, from 1
// and to 2 give the second and third, from 1 and to -1 the second to the fifth; a start past the
// end gives an empty list, which the arranging methods accept.
CGTextBoxGridGroup::BoxList CGTextBoxGridGroup::Range() {
  BoxList boxes = Boxes();
  SortAlong(boxes, !IsRow());
  SetBoxes(boxes);
  BoxList range;
  for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
    if (m_from <= i && (i <= m_to || m_to == -1))
      range.push_back(boxes[static_cast<std::size_t>(i)]);
  return range;
}

// Deleting asks nobody: the grid deletes a row or column with its cells.
void CGTextBoxGridGroup::Leeren(CModuleList* boxModules) {
  if (boxModules) {
    // The loop runs over a copy, so deleting boxes does not disturb it. With a null boxModules no
    // box is deleted and the group merely forgets its list.
    for (CGTextBox* box : Boxes()) {
      if (!boxModules->VerifyModule(box))
        continue;
      if (auto* parent = dynamic_cast<CGraphMod*>(box->ContainerModule()))
        parent->SubmodulLoeschen(box, true);
    }
  }
  m_boxes.RemoveAll();
  m_count = 0;
}

// A negative tolerance counts as 0.
void CGTextBoxGridGroup::Einsammeln(BoxList& candidates, bool remove) {
  if (candidates.empty())
    return;
  // An empty group takes the first candidate's line as reference, a filled one the mean of its
  // boxes. Held boxes at 1.0 and 1.5 with a tolerance of 0.25 give 1.25, so lines from 1.0 to 1.5
  // are taken, both ends included. The reference stays fixed during the pass and does not drift as
  // boxes join.
  float reference = Line(candidates.front());
  const BoxList held = Boxes();
  if (!held.empty()) {
    double sum = 0;
    for (const CGTextBox* box : held)
      sum += Line(box);
    reference = static_cast<float>(sum / static_cast<double>(held.size()));
  }
  const float tolerance = m_tolerance > 0 ? m_tolerance : 0.0f;
  BoxList left;
  for (CGTextBox* box : candidates) {
    const float line = Line(box);
    // A line that is not a number fails both comparisons, so its box stays among the candidates
    // even when remove is set.
    if (reference - tolerance <= line && line <= reference + tolerance)
      m_boxes.AddModule(box);
    else
      left.push_back(box);
  }
  if (remove)
    candidates.swap(left);
  AdaptSizeAndPosition();
  Anzahl();
}

void CGTextBoxGridGroup::AdaptSizeAndPosition() {
  const BoxList boxes = Boxes();
  // An empty group keeps its last rectangle.
  if (boxes.empty())
    return;
  float minX = boxes.front()->XPos();
  float minY = boxes.front()->YPos();
  float maxX = minX;
  float maxY = minY;
  Widen(boxes, minX, minY, maxX, maxY);
  FitAround(*this, minX, minY, maxX, maxY);
}

// The frame line and inner border lie around the extents; the module's
// children do not move with it. Unchanged geometry leaves the layout
// unmodified: this runs at every draw.
void CGTextBoxGridGroup::FitAround(CGFrame& module, float minX, float minY, float maxX, float maxY) {
  // With a frame width and border of 0.25 each, m is 0.5: extents from 2 to 6 give position 1.5
  // and width 5.
  const float m = module.FrameWidth() + module.Border();
  const float x = minX - m;
  const float y = minY - m;
  const float width = maxX - minX + 2 * m;
  const float height = maxY - minY + 2 * m;
  if (x == module.XPos() && y == module.YPos() && width == module.Width() && height == module.Height())
    return;
  // In a stand-alone group the boxes lie below the module; if they moved along, the extents just
  // measured would no longer hold. The former setting is put back afterwards.
  const int moveAlong = module.Mitverschieben();
  if (moveAlong)
    module.SetMitverschieben(0);
  module.SetPos(x, y, false);
  module.SetSize(width, height, false);
  if (moveAlong)
    module.SetMitverschieben(moveAlong);
}

void CGTextBoxGridGroup::NeuAufbauen() {
  BoxList candidates = Boxes();
  SortAlong(candidates, false);  // drops duplicates; sorted again below
  // Emptied before gathering, so the reference comes from the first candidate and not from the old
  // mean. A dependent group only sifts the boxes it already had; an independent one also looks
  // below itself.
  m_boxes.RemoveAll();
  if (m_independent) {
    BoxList below;
    CollectTextBoxes(this, below);
    candidates.insert(candidates.end(), below.begin(), below.end());
  }
  SortAlong(candidates, !IsRow());
  Einsammeln(candidates, false);
}

void CGTextBoxGridGroup::AusrichtenListe(const BoxList& boxes) {
  if (boxes.empty())
    return;
  // The first box sets the line: after Range() that is the leftmost of a row or the topmost of a
  // column.
  const CGTextBox* first = boxes.front();
  for (CGTextBox* box : boxes) {
    if (IsRow())
      box->SetPos(box->XPos(), first->YPos(), false);
    else
      box->SetPos(first->XPos(), box->YPos(), false);
  }
}

void CGTextBoxGridGroup::GleicheGroesseListe(const BoxList& boxes) {
  if (boxes.empty())
    return;
  const float width = boxes.front()->Width();
  const float height = boxes.front()->Height();
  for (CGTextBox* box : boxes)
    box->SetSize(width, height, false);
}

void CGTextBoxGridGroup::MaxGroesseListe(const BoxList& boxes) {
  if (boxes.empty())
    return;
  float minX = boxes.front()->XPos();
  float minY = boxes.front()->YPos();
  float maxX = minX;
  float maxY = minY;
  Widen(boxes, minX, minY, maxX, maxY);
  // Across the group each box gets the full extent: in a row, y 1 with height 1 and y 1.5 with
  // height 2 both become y 1 with height 2.5.
  for (CGTextBox* box : boxes) {
    if (IsRow()) {
      box->SetPos(box->XPos(), minY, false);
      box->SetSize(box->Width(), maxY - minY, false);
    } else {
      box->SetPos(minX, box->YPos(), false);
      box->SetSize(maxX - minX, box->Height(), false);
    }
  }
  // Along the group each box then reaches to the start of the next, so the list must be sorted.
  // Boxes at x 0 and 3, each 2 wide, leave the first 3 wide; the last keeps its size.
  for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
    CGTextBox* a = boxes[i];
    const CGTextBox* b = boxes[i + 1];
    if (IsRow())
      a->SetSize(b->XPos() - a->XPos(), a->Height(), false);
    else
      a->SetSize(a->Width(), b->YPos() - a->YPos(), false);
  }
}

void CGTextBoxGridGroup::VerteilenListe(const BoxList& boxes) {
  if (boxes.empty())
    return;
  float start = IsRow() ? boxes.front()->XPos() : boxes.front()->YPos();
  double sum = 0;
  for (const CGTextBox* box : boxes) {
    start = std::min(start, IsRow() ? box->XPos() : box->YPos());
    sum += IsRow() ? box->Width() : box->Height();
  }
  // The pitch is the mean size: widths 2, 4 and 3 starting at x 1 give a pitch of 3 and positions
  // 1, 4 and 7. The sizes stay as they are.
  const auto pitch = static_cast<float>(sum / static_cast<double>(boxes.size()));
  float at = start;
  for (CGTextBox* box : boxes) {
    if (IsRow())
      box->SetPos(at, box->YPos(), false);
    else
      box->SetPos(box->XPos(), at, false);
    at += pitch;
  }
}

void CGTextBoxGridGroup::Halbieren(bool zweiteHaelfte) {
  for (CGTextBox* box : Range()) {
    if (IsRow()) {
      // The move comes before the halving because it needs the full size. In a row, y 2 with
      // height 4 becomes y 4 with height 2 for the second half, and y 2 with height 2 for the
      // first.
      if (zweiteHaelfte)
        box->SetPos(box->XPos(), box->YPos() + box->Height() / 2, false);
      box->SetSize(box->Width(), box->Height() / 2, false);
    } else {
      if (zweiteHaelfte)
        box->SetPos(box->XPos() + box->Width() / 2, box->YPos(), false);
      box->SetSize(box->Width() / 2, box->Height(), false);
    }
  }
}
