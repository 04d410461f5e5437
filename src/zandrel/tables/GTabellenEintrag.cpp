/*
 * Fills a table entry and keeps its alignment in the lowest property bits.
 */
#include "zandrel/tables/GTabellenEintrag.h"

// Clears all property bits of a reused entry, so alignment and marks must be set afterwards; text
// and width stay.
void CGTabellenEintrag::Position(int row, int column) {
  m_row = row;
  m_column = column;
  m_valid = 1;
  m_properties = 0;
}

void CGTabellenEintrag::Eintragen(int row, int column, CString text) {
  Position(row, column);
  m_text = text;
}

void CGTabellenEintrag::Eintragen(int value, const wchar_t* format) { m_text.Format(format ? format : L"%d", value); }

void CGTabellenEintrag::Eintragen(float value, const wchar_t* format) {
  m_text.Format(format ? format : L"%f", static_cast<double>(value));
}

void CGTabellenEintrag::Eintragen(double value, const wchar_t* format) { m_text.Format(format ? format : L"%f", value); }

void CGTabellenEintrag::Ausrichtung(int alignment) {
  // The mask protects the other marks: alignment 5 is stored as 1.
  m_properties = (m_properties & ~kAlignmentBits) | (static_cast<std::uint32_t>(alignment) & kAlignmentBits);
}

// Single-line entries are centred vertically; alignment 3 has no meaning
// and draws left.
unsigned int CGTabellenEintrag::Ausrichtung() const {
  // A centred single-line entry gives 36 | 1 = 37.
  unsigned int flags = Mehrzeilig() ? 0u : 36u;
  const unsigned int alignment = m_properties & kAlignmentBits;
  if (alignment == 1 || alignment == 2)
    flags |= alignment;
  return flags;
}
