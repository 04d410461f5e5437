// The text box: a block of text in one font, colour and alignment inside a
// frame, set by the data page or typed on its page, scrolled line by line
// and printed over several pages. Base of the date, keys and numeric boxes.
#pragma once

#include <framework/FrameworkWindows.h>

#include <cstdint>

#include "zandrel/GFrame.h"

class CGTextBoxPP;

class ZANDREL_API CGTextBox : public CGFrame {
  DECLARE_DYNCREATE(CGTextBox)

public:
  CGTextBox();
  ~CGTextBox() override;
  CGTextBox(const CGTextBox&) = delete;
  CGTextBox& operator=(const CGTextBox&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void SetDialogData() override;
  std::size_t PrintCountPages() override;
  void PrintGotoPage(std::size_t page) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;
  void DrawMe(CDC* dc) override;
  int OnMouseWheel(UINT flags, short delta, CPoint point) override;
  bool OnArrowKey(UINT key, UINT flags) override;
  void OnSpecial(CPoint point) override;
  bool ExportDatenAlsHtmlAusfuehren() override;
  bool ExportDatenAlsHtmlVerfuegbar() override;

  virtual void LookupParams(int mode);
  virtual void SetTextStr(CString text);
  virtual void SetTextColor(COLORREF colour);
  virtual void SetTextFont(LOGFONTW font);
  virtual void SetAlignment(unsigned int horizontal, unsigned int vertical);

  void AddTextStr(CString text);
  CString GetTextStr() const { return m_shownText; }
  const CString& TextContent() const { return m_content; }
  void SetTextColorIndex(int index);
  void UpdatePropertyDialog();
  // The HTML export into the given file; false when nothing was written.
  virtual bool ExportHtmlTo(const CString& path);

  COLORREF TextColor() const { return m_textColor; }
  const LOGFONTW& TextFont() const { return m_font; }
  unsigned int HorizontalAlignment() const { return m_horizontal; }
  unsigned int VerticalAlignment() const { return m_vertical; }
  bool MayBeCleared() const { return m_mayBeCleared; }
  void SetMayBeCleared(bool on) { m_mayBeCleared = on; }
  std::uint64_t FirstShownLine() const { return m_firstLine; }
  std::uint64_t NumberOfLines() const { return m_numLines; }
  unsigned int LinesThatFit() const { return m_linesFit; }
  unsigned int ColorCount() const { return m_colorCount; }
  CGTextBoxPP* TextPage() const { return m_textPage; }

  // The stored and the shown form of a text: with toStored each CR LF
  // becomes backslash and "n", else each backslash-"n" becomes CR LF.
  static CString TranslateLineFeeds(const CString& text, int toStored);
  // The value the text key holds for a text: its stored form, or "-" when
  // that is too long for a box of the kind.
  static CString StoredTextValue(const CString& content, bool mayBeCleared);
  // The position where line k of the text starts (position 0 is never
  // taken for a line end).
  static int LineStart(const CString& text, std::uint64_t k);
  // The DrawTextW flags of a stored alignment pair.
  static UINT AlignmentFlags(unsigned int horizontal, unsigned int vertical);

  bool TextRollen(int direction);
  void ZeigeTextAbZeile(std::uint64_t first, std::uint64_t count);
  int CalcDisplayLines(CDC* dc);
  std::uint64_t CalcNumLines();

protected:
  void LookupGenericParams(int mode);
  void LookupTextContent(int mode);
  // Shown text := the text content from the position on.
  void ShowFrom(int start);
  // While it lives: coordinates relative to the box, the box's font (its
  // point size converted), its text colour and transparent text in the
  // device context; all restored at the end.
  class CTextDrawing {
  public:
    CTextDrawing(CGTextBox& box, CDC* dc);
    ~CTextDrawing();
    CTextDrawing(const CTextDrawing&) = delete;
    CTextDrawing& operator=(const CTextDrawing&) = delete;

  private:
    CDC* m_dc;
    CFont m_font;
    CFont* m_oldFont;
    COLORREF m_oldColour;
    int m_oldMode;
  };
  // Ctrl+wheel: a larger or smaller font; the text page follows.
  void ChangeFontSize(short delta);
  // Refreshes the text page and, when the sheet has shown it, its controls.
  void RefreshTextPage();
  // The colour of the table entry, black for an empty table.
  COLORREF TableColor(int index) const;
  void ReadColorTable();

  CString m_shownText;
  CString m_content;
  unsigned int m_horizontal = 0;
  unsigned int m_vertical = 0;
  LOGFONTW m_font{};
  COLORREF m_textColor = 0;
  std::uint64_t m_firstLine = 0;
  bool m_mayBeCleared = false;
  CGTextBoxPP* m_textPage;
  COLORREF m_colorTable[64] = {};
  unsigned int m_colorCount = 0;
  std::uint64_t m_numLines = 1;
  unsigned int m_linesFit = 1;
};
