// A finished RTF result text shown read-only in a rich-edit view, printed on
// landscape pages; with fixed-size header, footer and headlines for callers
// that need no CRichTextAssistent.
#pragma once

#include <framework/framework.h>

#include <string>

class CStandaloneFrameUser;

class GERVANTI_API CRichTextView : public CRichEditView {
  DECLARE_DYNCREATE(CRichTextView)
public:
  CRichTextView() = default;

  // Each returns one string of its own, overwritten by its next call.
  static const CString& GenerateRtfHeader();
  static const CString& GenerateRtfFooter();
  static const CString& FormatHeadline(const CString& text);
  static const CString& FormatTabbedHeadline(const CString& t1, const CString& t2, const CString& t3);

  // The RTF text streamed into the control (characters beyond ASCII as
  // \uN? escapes, so that any text arrives whole).
  void SetRtfContent(const CString& rtf);
  void EmptyContent();
  void BenutzerAnbinden(CStandaloneFrameUser* user) { m_benutzer = user; }

  void OnInitialUpdate() override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;

protected:
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  CStandaloneFrameUser* m_benutzer = nullptr;
};

// The bytes the control reads for the text: ASCII as it stands, every other
// UTF-16 unit as "\uN?" with N its signed 16-bit value.
GERVANTI_API std::string RtfBytes(const CString& rtf);
