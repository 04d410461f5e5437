/*
 * Turns a tree of nodes into pixel rectangles for dialog controls. The builder calls append nodes
 * to the root, and a nested pane or group is copied in whole, so later changes to the argument do
 * not reach the tree. Arranging takes two recursive walks: Natural works upward from the items'
 * sizes to the room a subtree needs, then Place and PlaceChildren work downward and hand out
 * rectangles. Both walks ask GapBefore about gaps, which keeps measured lengths and placed
 * positions in step. Nothing is cached between calls.
 */
#include "etslayout/LayoutPane.h"

#include <algorithm>

namespace ETSLayout {

// Holds references only, so it must not outlive the units and the size callback passed to
// NaturalSize or Arrange.
struct CLayoutPane::Measure {
  const Units& units;
  const SizeOf& sizeOf;
  // A gap or fixed length along a direction, in pixels.
  int Along(Direction direction, int dlu) const {
    return direction == Horizontal ? units.X(dlu) : units.Y(dlu);
  }
};

namespace {

int Length(const SIZE& size, Direction direction) { return direction == Horizontal ? size.cx : size.cy; }
int Breadth(const SIZE& size, Direction direction) { return direction == Horizontal ? size.cy : size.cx; }
unsigned AlongBit(Direction direction) { return direction == Horizontal ? GrowWidth : GrowHeight; }
unsigned AcrossBit(Direction direction) { return direction == Horizontal ? GrowHeight : GrowWidth; }

}  // namespace

CLayoutPane::CLayoutPane(Direction direction) {
  m_root.kind = KindPane;
  m_root.direction = direction;
}

CLayoutPane& CLayoutPane::Item(UINT controlId, unsigned growth, int indentDlu) {
  Node node;
  node.kind = KindItem;
  node.id = controlId;
  // Bits outside width and height are dropped, and a negative indent counts as 0.
  node.growth = growth & GrowBoth;
  node.dlu = std::max(0, indentDlu);
  m_root.children.push_back(std::move(node));
  return *this;
}

CLayoutPane& CLayoutPane::Space(int dlu) {
  Node node;
  node.kind = KindSpace;
  node.dlu = std::max(0, dlu);
  m_root.children.push_back(std::move(node));
  return *this;
}

CLayoutPane& CLayoutPane::Stretch() {
  Node node;
  node.kind = KindStretch;
  m_root.children.push_back(std::move(node));
  return *this;
}

CLayoutPane& CLayoutPane::Add(const CLayoutPane& pane) {
  m_root.children.push_back(pane.m_root);
  return *this;
}

CLayoutPane& CLayoutPane::Group(UINT groupBoxId, const CLayoutPane& inner, unsigned growth) {
  // The copy keeps the inner pane's direction and children, so the group acts as that pane itself
  // and needs no extra level in the tree.
  Node node = inner.m_root;
  node.kind = KindGroup;
  node.id = groupBoxId;
  node.growth = growth & GrowBoth;
  m_root.children.push_back(std::move(node));
  return *this;
}

// A group's id comes before the ids inside it, the same order in which Place emits rectangles.
void CLayoutPane::CollectIds(const Node& node, std::vector<UINT>& ids) {
  if (node.kind == KindItem || node.kind == KindGroup)
    ids.push_back(node.id);
  for (const Node& child : node.children)
    CollectIds(child, ids);
}

std::vector<UINT> CLayoutPane::ControlIds() const {
  std::vector<UINT> ids;
  CollectIds(m_root, ids);
  return ids;
}

// Returns the directions in which a node can use extra room. A pane joins the bits of its
// children, and asks them with its own direction, because a stretch grows along the pane that
// holds it: in a vertical pane it yields GrowHeight, even if that pane sits in a horizontal one.
unsigned CLayoutPane::Grows(const Node& node, Direction along) {
  switch (node.kind) {
    case KindItem:
      return node.growth;
    case KindSpace:
      return GrowNone;
    case KindStretch:
      return AlongBit(along);
    case KindPane:
    case KindGroup: {
      unsigned growth = node.kind == KindGroup ? node.growth : GrowNone;
      for (const Node& child : node.children)
        growth |= Grows(child, node.direction);
      return growth;
    }
  }
  return GrowNone;
}

// Gaps stand between neighbouring elements; spacers bring their own length
// and are no neighbours, so "A, stretch, B" keeps one gap between A and B.
// True when a gap comes before the child; neighbour tells whether an element
// that is no spacer came before it, and is brought up to date.
bool CLayoutPane::GapBefore(const Node& child, bool& neighbour) {
  // The caller starts the flag at false for each pane, so a leading spacer is followed by no gap.
  const bool spacer = child.kind == KindSpace || child.kind == KindStretch;
  const bool gap = !spacer && neighbour;
  neighbour = neighbour || !spacer;
  return gap;
}

SIZE CLayoutPane::Natural(const Node& node, Direction along, const Measure& measure) {
  switch (node.kind) {
    case KindItem: {
      SIZE size = measure.sizeOf(node.id);
      // The indent adds to the width whatever the pane's direction, because Place takes it off the
      // left edge.
      size.cx += measure.units.X(node.dlu);
      return size;
    }
    case KindSpace: {
      const int length = measure.Along(along, node.dlu);
      // A spacer has no breadth, so it never makes its pane broader.
      return along == Horizontal ? SIZE{length, 0} : SIZE{0, length};
    }
    case KindStretch:
      return SIZE{0, 0};
    case KindPane:
    case KindGroup: {
      int length = 0;
      int breadth = 0;
      bool neighbour = false;
      // Lengths add up and the largest breadth wins. With the default units, a horizontal pane of
      // a 50x14 and a 30x20 item measures 50 + 4 + 30 = 84 by 20.
      for (const Node& child : node.children) {
        const SIZE size = Natural(child, node.direction, measure);
        if (GapBefore(child, neighbour))
          length += measure.Along(node.direction, kGap);
        length += Length(size, node.direction);
        breadth = std::max(breadth, Breadth(size, node.direction));
      }
      SIZE size = node.direction == Horizontal ? SIZE{length, breadth} : SIZE{breadth, length};
      if (node.kind == KindGroup) {
        // The frame is added in fixed axes, not along the pane, and must match the insets Place
        // takes off again. With the default units it is 12 wide and 17 high.
        size.cx += 2 * measure.units.X(kGroupSide);
        size.cy += measure.units.Y(kGroupTop) + measure.units.Y(kGroupBottom);
      }
      return size;
    }
  }
  return SIZE{0, 0};
}

SIZE CLayoutPane::NaturalSize(const Units& units, const SizeOf& sizeOf) const {
  const Measure measure{units, sizeOf};
  return Natural(m_root, m_root.direction, measure);
}

void CLayoutPane::PlaceChildren(const Node& pane, const RECT& rect, const Measure& measure,
                          std::vector<Placement>& out) {
  const Direction direction = pane.direction;
  const unsigned alongBit = AlongBit(direction);
  const unsigned acrossBit = AcrossBit(direction);
  const int roomLength = direction == Horizontal ? rect.right - rect.left : rect.bottom - rect.top;
  const int roomBreadth = direction == Horizontal ? rect.bottom - rect.top : rect.right - rect.left;

  std::vector<SIZE> sizes;
  std::vector<unsigned> growths;
  sizes.reserve(pane.children.size());
  growths.reserve(pane.children.size());
  int growers = 0;
  int natural = 0;  // the children's own lengths and the gaps between them
  bool seen = false;
  // Sizes and growth are kept by index for the second loop, since a grower's share is known only
  // after all children have been measured.
  for (const Node& child : pane.children) {
    sizes.push_back(Natural(child, direction, measure));
    growths.push_back(Grows(child, direction));
    if (growths.back() & alongBit)
      ++growers;
    if (GapBefore(child, seen))
      natural += measure.Along(direction, kGap);
    natural += Length(sizes.back(), direction);
  }
  // Too little room gives 0 here, so the children keep their lengths and run past the rectangle.
  // With room 200, natural length 150 and three growers, extra is 50, share 16 and remainder 2:
  // they gain 16, 16 and 18.
  const int extra = std::max(0, roomLength - natural);
  const int share = growers ? extra / growers : 0;
  const int remainder = growers ? extra - share * growers : 0;

  int position = direction == Horizontal ? rect.left : rect.top;
  const int start = direction == Horizontal ? rect.top : rect.left;
  bool neighbour = false;
  int growersLeft = growers;
  for (size_t i = 0; i < pane.children.size(); ++i) {
    const Node& child = pane.children[i];
    if (GapBefore(child, neighbour))
      position += measure.Along(direction, kGap);
    int length = Length(sizes[i], direction);
    if (growths[i] & alongBit) {
      length += share;
      if (--growersLeft == 0)
        length += remainder;  // the last grower takes what does not divide
    }
    // The maximum keeps a growing child at its own breadth when the pane is narrower than that.
    const int breadth = (growths[i] & acrossBit) ? std::max(roomBreadth, Breadth(sizes[i], direction))
                                                 : Breadth(sizes[i], direction);
    RECT place = direction == Horizontal ? RECT{position, start, position + length, start + breadth}
                                         : RECT{start, position, start + breadth, position + length};
    Place(child, place, measure, out);
    // Spacers emit no rectangle; they work only through this step, which moves the next child
    // along.
    position += length;
  }
}

void CLayoutPane::Place(const Node& node, const RECT& rect, const Measure& measure, std::vector<Placement>& out) {
  switch (node.kind) {
    case KindItem: {
      RECT place = rect;
      // Only the left edge moves. A 50 pixel control with a 10 pixel indent was measured as 60, so
      // it is 50 wide again here.
      place.left += measure.units.X(node.dlu);
      out.push_back({node.id, place});
      return;
    }
    case KindSpace:
    case KindStretch:
      return;
    case KindPane:
      PlaceChildren(node, rect, measure, out);
      return;
    case KindGroup: {
      out.push_back({node.id, rect});
      const RECT inner{rect.left + measure.units.X(kGroupSide), rect.top + measure.units.Y(kGroupTop),
                       rect.right - measure.units.X(kGroupSide), rect.bottom - measure.units.Y(kGroupBottom)};
      PlaceChildren(node, inner, measure, out);
      return;
    }
  }
}

std::vector<CLayoutPane::Placement> CLayoutPane::Arrange(const RECT& room, const Units& units, const SizeOf& sizeOf) const {
  const Measure measure{units, sizeOf};
  const SIZE natural = Natural(m_root, m_root.direction, measure);
  RECT rect = room;
  // The room is enlarged to the right and downward only; its upper left corner stays where the
  // caller put it.
  rect.right = std::max(rect.right, rect.left + natural.cx);
  rect.bottom = std::max(rect.bottom, rect.top + natural.cy);
  std::vector<Placement> out;
  PlaceChildren(m_root, rect, measure, out);
  return out;
}

}  // namespace ETSLayout
