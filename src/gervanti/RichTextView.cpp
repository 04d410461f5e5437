/*
 * Shows RTF text by turning it into bytes and letting the rich-edit control pull them through a
 * callback. The static functions build text with fixed sizes and share the colour table with
 * CRichTextAssistent. Printing first turns the printer settings and the page layout to landscape,
 * then prepares the job.
 */
#include "gervanti/RichTextView.h"

#include <sivrane/StandaloneFrame.h>

#include <cstring>

#include "gervanti/RichTextAssistent.h"

IMPLEMENT_DYNCREATE(CRichTextView, CRichEditView)

BEGIN_MESSAGE_MAP(CRichTextView, CRichEditView)
  ON_WM_LBUTTONDBLCLK()
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

std::string RtfBytes(const CString& rtf) {
  std::string bytes;
  // One byte per unit suffices for pure ASCII; escapes make the string grow beyond it.
  bytes.reserve(static_cast<size_t>(rtf.GetLength()));
  for (int i = 0; i < rtf.GetLength(); ++i) {
    const wchar_t c = rtf[i];
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else {
      bytes += "\\u" + std::to_string(static_cast<short>(c)) + "?";
    }
  }
  return bytes;
}

const CString& CRichTextView::GenerateRtfHeader() {
  static CString s;
  s = L"{\\rtf1\\ansi\n";
  s += LR"({\fonttbl{\f0\froman\fcharset0\fprq2 Times New Roman;}{\f1\fswiss\fcharset0\fprq2 Arial;})"
       LR"({\f2\fswiss\fcharset0\fprq2 Tahoma;}{\f3\fmodern\fcharset0\fprq1 Lucida Console;})"
       LR"({\f4\fmodern\fcharset0\fprq1 Courier New;}{\f5\froman\fcharset2\fprq2 Symbol;}}\deff11)";
  s += L"\n" + RtfFarbtabelle() + L"\n";
  // The group opened here is closed by the second brace after the last style.
  s += LR"({\stylesheet)" L"\n";
  s += LR"({\s0\fs20\snext0 Normal;})" L"\n";
  s += LR"({\s1\qc\sb240\sa60\keepn\f0\b\fs40 \sbasedon0\snext2 part;})" L"\n";
  s += LR"({\s2\ql\sb240\sa60\keepn\f2\b\fs40 \sbasedon0\snext3 heading 1;})" L"\n";
  s += LR"({\s3\ql\sb240\sa60\keepn\f2\b\fs32 \sbasedon0\snext0 heading 2;}})" L"\n";
  return s;
}

const CString& CRichTextView::GenerateRtfFooter() {
  static CString s;
  s = L"\n\\par}\n";
  return s;
}

const CString& CRichTextView::FormatHeadline(const CString& text) {
  static CString s;
  s.Format(LR"({\s2\sb0\f2\b\fs30 %s}\par)", text.GetString());
  s += L"\n";
  return s;
}

const CString& CRichTextView::FormatTabbedHeadline(const CString& t1, const CString& t2, const CString& t3) {
  static CString s;
  // GenerateRtfHeader sets no tab stops, so the line brings its own two.
  s.Format(LR"({\s2\sb0\f2\b\fs30\tx2000\tx5000 %s\tab %s\tab %s}\par)", t1.GetString(), t2.GetString(),
           t3.GetString());
  s += L"\n";
  return s;
}

namespace {

// The reading position that StreamIn hands back to the callback through the cookie; it doesn't own
// the bytes.
struct RtfQuelle {
  const std::string* bytes;
  size_t gelesen;
};

// Copies the next piece, at most size bytes. With 10000 bytes and a buffer of 4096 the calls
// deliver 4096, 4096, 1808 and then 0, which ends the stream; the result 0 means no error.
DWORD CALLBACK RtfLesen(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
  auto* q = reinterpret_cast<RtfQuelle*>(cookie);
  const size_t rest = q->bytes->size() - q->gelesen;
  const size_t n = rest < static_cast<size_t>(size) ? rest : static_cast<size_t>(size);
  memcpy(buffer, q->bytes->data() + q->gelesen, n);
  q->gelesen += n;
  *read = static_cast<LONG>(n);
  return 0;
}

}  // namespace

void CRichTextView::SetRtfContent(const CString& rtf) {
  const std::string bytes = RtfBytes(rtf);
  // The cookie points to locals, which is enough because StreamIn returns only when reading is
  // over.
  RtfQuelle quelle{&bytes, 0};
  EDITSTREAM es{};
  es.dwCookie = reinterpret_cast<DWORD_PTR>(&quelle);
  es.pfnCallback = RtfLesen;
  GetRichEditCtrl().StreamIn(SF_RTF, es);
}

void CRichTextView::EmptyContent() { SetWindowText(L""); }

void CRichTextView::OnInitialUpdate() {
  CRichEditView::OnInitialUpdate();
  // This stops typing by the user; StreamIn can still replace the text.
  GetRichEditCtrl().SetReadOnly(TRUE);
}

void CRichTextView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // With a user attached the base class doesn't see the click, so its word selection doesn't
  // happen.
  if (m_benutzer)
    m_benutzer->MausLDoppelKlick(nFlags, point, -1);
  else
    CRichEditView::OnLButtonDblClk(nFlags, point);
}

BOOL CRichTextView::OnPreparePrinting(CPrintInfo* pInfo) {
  pInfo->SetMaxPage(1);
  PRINTDLGW pd{};
  CWinApp* app = AfxGetApp();
  if (app && app->GetPrinterDeviceDefaults(&pd) && pd.hDevMode) {
    if (auto* mode = static_cast<DEVMODEW*>(::GlobalLock(pd.hDevMode))) {
      mode->dmOrientation = DMORIENT_LANDSCAPE;
      mode->dmFields |= DM_ORIENTATION;
      ::GlobalUnlock(pd.hDevMode);
    }
  }
  const CSize papier = GetPaperSize();
  // Only upright paper is turned, so a second print leaves the size alone: 12240 by 15840 twips
  // becomes 15840 by 12240, with margins of half an inch. WrapChanged then breaks the lines anew
  // for the new width.
  if (papier.cx < papier.cy) {
    SetPaperSize(CSize(papier.cy, papier.cx));
    SetMargins(CRect(720, 720, 720, 720));
    WrapChanged();
  }
  return DoPreparePrinting(pInfo);
}
