// Anchorings of a child control in a resizable window: which edges of the
// child follow the window's growth, fully or by a share.
#pragma once

#include <framework/framework.h>

// Holds a set of anchoring flags in one unsigned value that outside code can build only from named
// sets. The raw-bit constructor is private, so a caller starts from a static factory, joins sets
// with | and tests them with &, and the resizer reads the result through Bits(). There is no
// default constructor, so a variable of this type needs a starting set.
class SIVRANE_API CEdges {
public:
  CEdges(const CEdges&) = default;
  CEdges& operator=(const CEdges&) = default;

  static CEdges LEFT() { return CEdges(0x1); }
  static CEdges RIGHT() { return CEdges(0x2); }
  static CEdges TOP() { return CEdges(0x4); }
  static CEdges BOTTOM() { return CEdges(0x8); }
  static CEdges LEFT_HALF() { return CEdges(0x10); }
  static CEdges RIGHT_HALF() { return CEdges(0x20); }
  static CEdges TOP_HALF() { return CEdges(0x40); }
  static CEdges BOTTOM_HALF() { return CEdges(0x80); }
  static CEdges HORI_CENTER() { return CEdges(0x100); }
  static CEdges VERT_CENTER() { return CEdges(0x200); }
  static CEdges TOP_THIRD() { return CEdges(0x400); }
  static CEdges TOP_TWOTHIRD() { return CEdges(0x800); }
  static CEdges BOTTOM_THIRD() { return CEdges(0x1000); }
  static CEdges BOTTOM_TWOTHIRD() { return CEdges(0x2000); }

  static CEdges LEFT_RIGHT() { return CEdges(0x3); }
  static CEdges TOP_BOTTOM() { return CEdges(0xC); }
  static CEdges TOP_LEFT() { return CEdges(0x5); }
  static CEdges TOP_RIGHT() { return CEdges(0x6); }
  static CEdges BOTTOM_LEFT() { return CEdges(0x9); }
  static CEdges BOTTOM_RIGHT() { return CEdges(0xA); }
  static CEdges TOP_LEFT_RIGHT() { return CEdges(0x7); }
  static CEdges BOTTOM_LEFT_RIGHT() { return CEdges(0xB); }
  static CEdges TOP_LEFT_BOTTOM() { return CEdges(0xD); }
  static CEdges TOP_RIGHT_BOTTOM() { return CEdges(0xE); }
  static CEdges TOP_LEFT_BOTTOM_RIGHT() { return CEdges(0xF); }
  // 0x104 is TOP 0x4 plus HORI_CENTER 0x100, the same set as TOP() | HORI_CENTER().
  static CEdges TOP_CENTER() { return CEdges(0x104); }
  static CEdges BOTTOM_CENTER() { return CEdges(0x108); }

  CEdges operator|(const CEdges& other) const { return CEdges(m_bits | other.m_bits); }
  // True when the sets share at least one bit, not when one contains the other: TOP_LEFT() &
  // LEFT_RIGHT() is 0x5 & 0x3 = 0x1, so true.
  bool operator&(const CEdges& other) const { return (m_bits & other.m_bits) != 0; }

  // The raw bit set, for the resizer and for diagnostics.
  unsigned Bits() const { return m_bits; }

private:
  explicit CEdges(unsigned bits) : m_bits(bits) {}
  unsigned m_bits;
};
