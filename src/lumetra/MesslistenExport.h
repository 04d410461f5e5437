// The export of the measurement list: an HTML table coloured like the list
// and a plain table of padded columns, built together; the clipboard takes
// both, a file one of them.
#pragma once

#include <framework/framework.h>

#include <set>
#include <string>

class CMessungReferenzSammlung;

class CMesslistenExport {
public:
  static constexpr int kGruppenfarben = 100;

  CMesslistenExport();

  void Leeren() { m_spalten.clear(); }
  void SpalteHinzufuegen(int id) { m_spalten.insert(id); }
  const std::set<int>& Spalten() const { return m_spalten; }
  // Copies the first n colours, at most 100.
  void GruppenfarbenSetzen(const COLORREF* colours, int n);
  // The group colour of the index as "#RRGGBB" in double quotation marks;
  // an index outside the table gives black.
  const wchar_t* FarbeAlsHtml(int index);

  // Builds both texts over the visible measurements in collection order.
  // Only the first three characters of the separator are used.
  void TabelleErstellen(const CMessungReferenzSammlung& collection, const wchar_t* separator, bool header);
  // Both texts onto the clipboard; true when it took them.
  bool InZwischenablage(const CMessungReferenzSammlung& collection);
  // Asks for a file and writes the chosen format; true when a file was written.
  bool AlsDateiSpeichern(const CMessungReferenzSammlung& collection);
  // Writes a built table into a file: format 0 HTML, 1 text, 2 CSV. A file
  // that cannot be made or committed is reported, and false returned.
  bool DateiSchreiben(const CString& path, int format);

  const std::wstring& Html() const { return m_html; }
  const std::wstring& Text() const { return m_text; }

private:
  std::set<int> m_spalten;
  std::wstring m_html;
  std::wstring m_text;
  COLORREF m_gruppenfarben[kGruppenfarben] = {};
  wchar_t m_farbe[20] = {};
};
