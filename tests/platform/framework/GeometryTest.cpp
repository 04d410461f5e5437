/*
 * Checks the framework's point, size and rectangle classes by value: each test builds small
 * objects, applies operators or member calls and compares the outcome with coordinates worked out
 * by hand. The rectangle test reuses its objects, so many of its checks depend on the state left
 * by the lines before them. Most rectangles are compared field by field through Same, which takes
 * plain RECTs and so does not rely on CRect's own equality.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST(Geometry, PointsAndSizes) {
  CPoint p(3, 4);
  p += CSize(1, 1);
  EXPECT_EQ(p, CPoint(4, 5));
  p -= CPoint(2, 2);
  EXPECT_EQ(p, CPoint(2, 3));
  EXPECT_EQ(CPoint(10, 10) - CPoint(4, 7), CSize(6, 3));
  EXPECT_EQ(CPoint(1, 1) + CSize(2, 3), CPoint(3, 4));
  EXPECT_EQ(-CPoint(1, -2), CPoint(-1, 2));
  // Packed coordinates of mouse messages are signed.
  EXPECT_EQ(CPoint(MAKELPARAM(-5, -7)), CPoint(-5, -7));
  EXPECT_EQ(CSize(2, 3) + CSize(1, 1), CSize(3, 4));
  EXPECT_NE(CSize(2, 3), CSize(3, 2));
}

TEST(Geometry, RectangleArithmetic) {
  CRect r(10, 20, 110, 70);
  EXPECT_EQ(r.Width(), 100);
  EXPECT_EQ(r.Height(), 50);
  EXPECT_EQ(r.Size(), CSize(100, 50));
  EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));  // right and bottom are outside
  EXPECT_FALSE(r.PtInRect(CPoint(10, 70)));

  r.TopLeft() = CPoint(0, 0);  // the corners are the rectangle's own members
  EXPECT_TRUE(Same(r, CRect(0, 0, 110, 70)));
  // Only the lower right corner moves, from (110, 70) to (100, 50).
  r.BottomRight() += CSize(-10, -20);
  EXPECT_TRUE(Same(r, CRect(0, 0, 100, 50)));

  struct Case {
    CRect result;
    CRect expected;
  };
  const CRect base(10, 10, 50, 30);
  const CRect margins(1, 2, 3, 4);
  // A point or size shifts the rectangle, while a rectangle pointer moves each side outwards (+)
  // or inwards (-) by its own margin: 10 - 1, 10 - 2, 50 + 3, 30 + 4 gives (9, 8, 53, 34).
  // Disjoint rectangles intersect to all zeros, not to crossed edges.
  const Case cases[] = {
      {base + CPoint(5, -5), CRect(15, 5, 55, 25)},
      {base - CSize(5, 5), CRect(5, 5, 45, 25)},
      {base + &margins, CRect(9, 8, 53, 34)},
      {base - &margins, CRect(11, 12, 47, 26)},
      {base & CRect(40, 0, 100, 20), CRect(40, 10, 50, 20)},
      {base | CRect(0, 0, 5, 5), CRect(0, 0, 50, 30)},
      {base & CRect(60, 60, 70, 70), CRect(0, 0, 0, 0)},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Same(c.result, c.expected)) << c.result.left << "," << c.result.top << ","
                                            << c.result.right << "," << c.result.bottom;

  CRect changed = base;
  changed.InflateRect(2, 3);
  EXPECT_TRUE(Same(changed, CRect(8, 7, 52, 33)));
  changed.DeflateRect(2, 3);
  EXPECT_EQ(changed, base);
  changed.MoveToXY(0, 0);
  EXPECT_TRUE(Same(changed, CRect(0, 0, 40, 20)));
  changed.OffsetRect(CSize(1, 2));
  EXPECT_TRUE(Same(changed, CRect(1, 2, 41, 22)));

  // With right below left the rectangle counts as empty until NormalizeRect swaps the sides.
  CRect reversed(50, 40, 10, 20);
  EXPECT_TRUE(reversed.IsRectEmpty());
  reversed.NormalizeRect();
  EXPECT_TRUE(Same(reversed, CRect(10, 20, 50, 40)));
  EXPECT_FALSE(reversed.IsRectEmpty());

  // Zero width is enough for empty; null needs all four coordinates to be zero.
  CRect flat(5, 5, 5, 9);
  EXPECT_TRUE(flat.IsRectEmpty());
  EXPECT_FALSE(flat.IsRectNull());
  flat.SetRectEmpty();
  EXPECT_TRUE(flat.IsRectNull());

  // Whatever takes a RECT pointer takes a CRect.
  CRect client;
  EXPECT_TRUE(SetRect(client, 1, 2, 3, 4));
  EXPECT_TRUE(Same(client, CRect(1, 2, 3, 4)));
}
