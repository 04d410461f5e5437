// Pane trees: how a page's controls share its room.
//
// A pane lines its elements up in one direction, horizontal or vertical:
//   - items: a control by id, keeping the size it has in the dialog template
//     in each direction unless it grows there; an item may be indented from
//     the left by some dialog units;
//   - spacers: a fixed run of dialog units along the pane, or a stretch that
//     takes room and nothing else;
//   - nested panes;
//   - groups: a group-box control sized around a pane of its own.
// Room beyond the elements' own sizes goes, in equal shares, to the elements
// that grow along the pane (the last of them takes what does not divide);
// across the pane an element that grows there takes the whole breadth, the
// others keep their size at the pane's top or left edge. A pane grows in a
// direction when one of its elements does. Elements that do not grow keep
// their size, so the kit never shrinks a control below its template size:
// given less room than that, the tree overflows rather than overlaps.
//
// A page builds its tree in OnInitDialog, for example a list that takes the
// room beside a column of two buttons:
//
//   using namespace ETSLayout;
//   SetLayout(CLayoutPane(Horizontal)
//                 .Item(IDC_LIST, GrowBoth)
//                 .Add(CLayoutPane(Vertical).Item(IDC_ADD).Item(IDC_REMOVE)));
//
// Margins and gaps are the kit's own (ETSLayout::kMargin and the others, in
// dialog units); the arrangement itself is a pure function of the tree, the
// items' sizes and the rectangle, so a size always gives the same rectangles.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace ETSLayout {

enum Direction { Horizontal, Vertical };

// The directions in which an element takes more than its own size.
enum Growth : unsigned { GrowNone = 0, GrowWidth = 1, GrowHeight = 2, GrowBoth = 3 };

// The kit's spacing, in dialog units: around the root pane, between two
// neighbouring elements of a pane, and between a group box and its pane.
constexpr int kMargin = 7;
constexpr int kGap = 4;
constexpr int kGroupSide = 6;
constexpr int kGroupTop = 11;
constexpr int kGroupBottom = 6;

class ETSLAYOUT_API CLayoutPane {
public:
  explicit CLayoutPane(Direction direction);

  // Each returns the pane, so that a tree is written as one expression.
  CLayoutPane& Item(UINT controlId, unsigned growth = GrowNone, int indentDlu = 0);
  CLayoutPane& Space(int dlu);
  CLayoutPane& Stretch();
  CLayoutPane& Add(const CLayoutPane& pane);
  CLayoutPane& Group(UINT groupBoxId, const CLayoutPane& inner, unsigned growth = GrowWidth);

  Direction GetDirection() const { return m_root.direction; }
  // Every control id of the tree, items and group boxes, in tree order.
  std::vector<UINT> ControlIds() const;

  // Dialog units of the page's font: the pixels of 4 horizontal and of 8
  // vertical units, as MapDialogRect gives them.
  struct Units {
    int x4 = 4;
    int y8 = 8;
    int X(int dlu) const { return MulDiv(dlu, x4, 4); }
    int Y(int dlu) const { return MulDiv(dlu, y8, 8); }
  };
  struct Placement {
    UINT id;
    RECT rect;
  };
  using SizeOf = std::function<SIZE(UINT controlId)>;

  // The smallest room of the tree (without margins).
  SIZE NaturalSize(const Units& units, const SizeOf& sizeOf) const;
  // The rectangles of every control of the tree in the given room (without
  // margins), in tree order. Room smaller than the natural size is taken as
  // that size.
  std::vector<Placement> Arrange(const RECT& room, const Units& units, const SizeOf& sizeOf) const;

private:
  enum Kind { KindItem, KindSpace, KindStretch, KindPane, KindGroup };
  struct Node {
    Kind kind = KindPane;
    Direction direction = Horizontal;  // panes and groups (their inner pane)
    UINT id = 0;                       // items and group boxes
    unsigned growth = GrowNone;
    int dlu = 0;  // indentation of an item, length of a fixed spacer
    std::vector<Node> children;
  };
  struct Measure;

  static SIZE Natural(const Node& node, Direction along, const Measure& measure);
  static unsigned Grows(const Node& node, Direction along);
  static void Place(const Node& node, const RECT& rect, const Measure& measure, std::vector<Placement>& out);
  static void PlaceChildren(const Node& pane, const RECT& rect, const Measure& measure,
                            std::vector<Placement>& out);
  static void CollectIds(const Node& node, std::vector<UINT>& ids);
  static bool GapBefore(const Node& child, bool& neighbour);

  Node m_root;
};

}  // namespace ETSLayout
