// The child window in which an OpenGL view shows its scene: a double-
// buffered context on its own client DC, a colour-cube palette on palette
// displays, a frame on every paint through the owner (Viewpoint, then
// Render), the mouse passed to the owner, and the same scene rendered off
// screen into a bitmap for printing and pictures.
#pragma once

#include <framework/FrameworkWindows.h>

class IOglOwner;

class BELQORA_API COglWindow : public CWnd {
  DECLARE_DYNAMIC(COglWindow)

public:
  COglWindow();
  ~COglWindow() override;
  COglWindow(const COglWindow&) = delete;
  COglWindow& operator=(const COglWindow&) = delete;

  void SetOwner(IOglOwner* owner) { m_owner = owner; }
  IOglOwner* Owner() const { return m_owner; }

  virtual int SetupPixelFormat();
  virtual void InitView();

  BOOL MakeCurrent();
  // One frame without a paint message.
  void PaintScene();
  // The scene rendered off screen at r's size and copied into target at r.
  void RenderToDC(CDC* target, const RECT* r);

  // ---- Values ----------------------------------------------------------------
  HGLRC RenderingContext() const { return m_context; }
  CClientDC* ClientDC() const { return m_clientDC; }
  int PixelFormatIndex() const { return m_pixelFormat; }
  COLORREF BackgroundColour() const { return m_background; }
  CPalette* Palette() const { return m_palette; }
  // The offscreen bitmap description of the last RenderToDC.
  const BITMAPINFOHEADER& BitmapInfo() const { return m_bitmapInfo.bmiHeader; }

  // The formats as this window asks for them.
  static PIXELFORMATDESCRIPTOR WindowPixelFormat();
  static PIXELFORMATDESCRIPTOR OffscreenPixelFormat(BYTE colourBits);

protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  int OnCreate(LPCREATESTRUCT createStruct);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  void OnDestroy();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  LRESULT OnQueryNewPalette(WPARAM, LPARAM);
  LRESULT OnPaletteChanged(WPARAM changer, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  // Clear, the owner's view and scene (direct: without display lists).
  void Frame(int direct);
  BOOL RealizeOwnPalette();
  // Builds the colour cube of the described format for dc; colourTable, when
  // given, also receives it as the bitmap's colour table.
  void MakePalette(HDC dc, const PIXELFORMATDESCRIPTOR& format, bool forBitmap);
  void ReleaseOffscreen();

  IOglOwner* m_owner = nullptr;
  COLORREF m_background = 0;
  int m_paletteRealised = 0;
  int m_pixelFormat = 0;
  HGLRC m_context = nullptr;
  CClientDC* m_clientDC = nullptr;
  CDC* m_memoryDC = nullptr;
  struct {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
  } m_bitmapInfo{};
  HBITMAP m_dibSection = nullptr;
  HBITMAP m_oldBitmap = nullptr;
  void* m_bits = nullptr;
  CPalette* m_palette = nullptr;
  CPalette* m_oldPalette = nullptr;
  HGLRC m_offscreenContext = nullptr;
};
