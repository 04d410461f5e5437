// Pieces of result texts in the Rich Text Format for one of five text sizes:
// the header with its font and colour tables, headlines, value lines, result
// messages in a highlight colour, the table header line and the footer. The
// caller joins header, lines and footer and hands them to CRichTextView.
#pragma once

#include <framework/framework.h>

class GERVANTI_API CRichTextAssistent {
public:
  CRichTextAssistent();
  // A move copies too: the source keeps its texts.
  CRichTextAssistent(const CRichTextAssistent&) = default;
  CRichTextAssistent& operator=(const CRichTextAssistent&) = default;

  // Size class 1 to 5; any other value acts as 3.
  void SchriftgroesseSetzen(int klasse);
  int BaseFontsize() const { return m_basis; }

  const CString& RtfHeader() const { return m_header; }
  const CString& RtfFooter() const { return m_footer; }
  const CString& TableHeader() const { return m_tabellenKopf; }

  // Each operation owns one string that its next call overwrites (shared by
  // every assistant): callers copy or append it before calling again.
  const CString& FormatHeadline(const CString& text) const;
  const CString& FormatTabbedHeadline(const CString& t1, const CString& t2, const CString& t3,
                                      const CString& t4) const;
  const CString& FormatModeHeadline(const CString& text, int highlight) const;
  const CString& FormatResultMessage(const CString& text, int highlight) const;
  const CString& FormatValues(float a, float b, float c, float d) const;

  // The tab stops in twips (the first five are used).
  const int* Tabs() const { return m_tabs; }

private:
  void TabsPositionieren();
  void HeaderErzeugen();

  int m_klasse = 3;
  int m_basis = 20;
  int m_ueberschrift = 30;
  int m_klein = 16;
  int m_tabs[6] = {};
  CString m_header;
  CString m_footer;
  CString m_tabellenKopf;
};

// The colour table that both RTF headers carry (entries 1 to 16, which the
// highlight numbers refer to).
GERVANTI_API const CString& RtfFarbtabelle();
