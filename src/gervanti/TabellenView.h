// Report-style lists of result lines: CTabellenView takes each row as one
// text whose fields are separated by "|" (split in place), with a small
// image per row and a printout of all rows; CWerteTablView4 keeps four
// columns of named values (name, x, y, comment) sorted by name.
#pragma once

#include <framework/framework.h>

#include <vector>

class GERVANTI_API CTabellenView : public CListView {
  DECLARE_DYNCREATE(CTabellenView)
public:
  CTabellenView() = default;

  // The titles are the "|"-separated fields of the text.
  void SetzeSpaltentitel(const wchar_t* text);
  int Spaltenzahl() const { return m_spalten; }
  // The first column left-aligned, the others right-aligned; widths from
  // the array, else 20 pixels per character of the title.
  void BildeSpalten(const int* breiten = nullptr);
  void SetzeSpaltenbreite(int spalte, int breite);
  int Spaltenbreite(int spalte) const;

  // The text is split in place. A new row goes to the top; fields beyond
  // the columns are ignored, columns without a field stay empty.
  void ZeileEinfuegen(wchar_t* text, int bild, LPARAM wert);
  // The row whose first column is the text's first field gets the image
  // (when not negative) and the other fields; columns without a field keep
  // their text. Nothing happens when there is no such row.
  void ZeileAendern(wchar_t* text, int bild);
  int ZeileFinden(const wchar_t* text) const;
  void ZeileLoeschen(const wchar_t* text);
  void AllesLoeschen();
  static wchar_t* NaechstesElement(wchar_t* text);

  void OnDruckeJetzt();
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;

protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  LRESULT OnCommandHelp(WPARAM, LPARAM) { return 0; }
  LRESULT OnHelpHitTest(WPARAM, LPARAM) { return 0; }
  DECLARE_MESSAGE_MAP()

  std::vector<const wchar_t*> m_titel;
  int m_spalten = 0;

private:
  std::vector<wchar_t> m_titelPuffer;
  CImageList m_bilder;
  bool m_direktDrucken = false;
};

class GERVANTI_API CWerteTablView4 : public CTabellenView {
  DECLARE_DYNCREATE(CWerteTablView4)
public:
  CWerteTablView4() = default;

  // At most four titles; missing ones become right-aligned " " columns
  // 50 pixels wide.
  void SpaltenEinrichten(const wchar_t* titel, int b0, int b1, int b2, int b3);
  // Inserts the name before the first row whose name is greater (UTF-16
  // order) and returns the row.
  int NeuerEintrag(const wchar_t* name);

  void NeuerWert(const wchar_t* name, const wchar_t* text, int bild);
  void NeuerWert(const wchar_t* name, double x, const wchar_t* kommentar, int bild);
  void NeuerWert(const wchar_t* name, double x, int bild);
  void NeuerWert(const wchar_t* name, double x, double y, const wchar_t* kommentar, int bild);
  void NeuerWert(const wchar_t* name, double x, double y, int bild);

  // The number format, at most 19 characters (default "%8.2f").
  void SetzeFloatFormat(const wchar_t* format);
  void Spaltenbreiten(int& b0, int& b1, int& b2, int& b3) const;

  static int CALLBACK Vergleichsfunktion(LPARAM schluessel1, LPARAM schluessel2, LPARAM);
  void ZeilenSortieren(LPARAM wert);

private:
  int Zeile(const wchar_t* name);
  void Bild(int zeile, int bild);
  CString X(double x) const;
  CString Y(double y) const;
  CString m_format = L"%8.2f";
};
