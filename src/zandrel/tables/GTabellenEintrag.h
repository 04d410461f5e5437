// One entry of a table: a text at a row and column with its alignment and
// the marks heading, highlighted, multi-line and "store in the layout".
// Entries are reused: an invalid entry is neither drawn, found nor stored.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

class ZANDREL_API CGTabellenEintrag : public CObject {
public:
  // The property bits.
  enum : std::uint32_t {
    kAlignmentBits = 3,
    kHighlighted = 4,
    kHeading = 8,
    kMultiLine = 16,
    kStore = 32,
  };

  CGTabellenEintrag() = default;
  ~CGTabellenEintrag() override = default;
  CGTabellenEintrag(const CGTabellenEintrag&) = delete;
  CGTabellenEintrag& operator=(const CGTabellenEintrag&) = delete;

  void Position(int row, int column);
  void Eintragen(int row, int column, CString text);
  void Eintragen(CString text) { m_text = text; }
  void TextIst(CString text) { m_text = text; }
  void Eintragen(int value, const wchar_t* format = nullptr);
  void Eintragen(float value, const wchar_t* format = nullptr);
  void Eintragen(double value, const wchar_t* format = nullptr);

  const CString& Text() const { return m_text; }
  int Zeile() const { return m_row; }
  int Spalte() const { return m_column; }
  int Gueltig() const { return m_valid; }
  int Breite() const { return m_width; }
  std::uint32_t Eingenschaften() const { return m_properties; }
  void WirdGueltig(int valid) { m_valid = valid; }
  void Breite(int width) { m_width = width; }
  void SetEigenschaften(std::uint32_t properties) { m_properties = properties; }

  void Ausrichtung(int alignment);
  // The DrawTextW flags of the entry.
  unsigned int Ausrichtung() const;

  int Hervorgehoben() const { return Bit(kHighlighted); }
  int Titel() const { return Bit(kHeading); }
  int Mehrzeilig() const { return Bit(kMultiLine); }
  int Speichern() const { return Bit(kStore); }
  void Hervorheben(int on) { SetBit(kHighlighted, on); }
  void WirdTitel(int on) { SetBit(kHeading, on); }
  void WirdMehrzeilig(int on) { SetBit(kMultiLine, on); }
  void SollSpeichern(int on) { SetBit(kStore, on); }

private:
  int Bit(std::uint32_t bit) const { return (m_properties & bit) ? 1 : 0; }
  void SetBit(std::uint32_t bit, int on) { m_properties = on ? (m_properties | bit) : (m_properties & ~bit); }

  int m_valid = 0;
  CString m_text;
  int m_row = 0;
  int m_column = 0;
  int m_width = 1;
  std::uint32_t m_properties = 0;
};
