// The rectangle element: the graphic module with a place and a size on the
// page, base of every visible module. Beside its geometry and colour it
// offers hit tests, undo of the last geometry change, the system's curve
// colour and line-width tables, the font keys of derived classes, the mouse
// and keyboard slots the layout view calls, and a process-wide registry of
// every rectangle.
#pragma once

#include <framework/FrameworkWindows.h>

#include "zandrel/GraphMod.h"

class CGRectangle;
class CGRectanglePP;
class CLayoutViewContainer;

// One node of the process-wide list of existing rectangles.
class ZANDREL_API CRectangleRegistryEntry {
public:
  CRectangleRegistryEntry() = default;
  // Fills the entry and appends it at the tail.
  explicit CRectangleRegistryEntry(CGRectangle* rectangle);
  // Unlinks the entry (when linked).
  ~CRectangleRegistryEntry();
  CRectangleRegistryEntry(const CRectangleRegistryEntry& other) = delete;
  CRectangleRegistryEntry& operator=(const CRectangleRegistryEntry& other);

  CRectangleRegistryEntry* Previous() const { return m_previous; }
  CRectangleRegistryEntry* Next() const { return m_next; }
  CGRectangle* Rectangle() const { return m_rectangle; }
  CRuntimeClass* RuntimeClassAtRegistration() const { return m_runtimeClass; }

  static CRectangleRegistryEntry* m_head;
  static CRectangleRegistryEntry* m_tail;
  static unsigned int m_count;

private:
  CRectangleRegistryEntry* m_previous = nullptr;
  CRectangleRegistryEntry* m_next = nullptr;
  CGRectangle* m_rectangle = nullptr;
  CRuntimeClass* m_runtimeClass = nullptr;
  bool m_linked = false;
};

class ZANDREL_API CGRectangle : public CGraphMod {
  DECLARE_DYNCREATE(CGRectangle)

public:
  CGRectangle();
  ~CGRectangle() override;
  CGRectangle(const CGRectangle&) = delete;
  CGRectangle& operator=(const CGRectangle&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  CGraphMod* Klonen(CGraphMod* target) override;
  CString ModuleName() override;
  void PreDestroy() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void SetDialogData() override;
  void Invalidate(int erase) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;
  void ParentWillBeDrawn(CDC* dc) override;
  void DrawMe(CDC* dc) override;

  virtual CRect GetUsableRect();
  virtual int RedrawNeeded(CDC* dc);
  virtual bool IsInside(float x, float y) const;
  virtual CRect BoundingRect(bool withChildren);
  virtual void OnDlbClick(UINT flags, CPoint point);
  virtual void OnBtnDown(UINT flags, CPoint point);
  virtual void OnBtnUp(UINT flags, CPoint point);
  virtual void OnMouseMove(UINT flags, CPoint point);
  virtual void OnMouseEnter(UINT flags);
  virtual void OnMouseLeave(UINT flags);
  virtual int OnMouseWheel(UINT flags, short delta, CPoint point);
  virtual bool OnArrowKey(UINT key, UINT flags);
  virtual bool OnKeyDown(UINT key, UINT flags);
  virtual void OnSpecial(CPoint point);
  virtual bool ExportDatenAlsHtmlAusfuehren();
  virtual bool ExportDatenAlsHtmlVerfuegbar();

  // Geometry in layout units.
  float XPos() const { return m_x; }
  float YPos() const { return m_y; }
  float Width() const { return m_width; }
  float Height() const { return m_height; }
  void GetPos(float& x, float& y) const {
    x = m_x;
    y = m_y;
  }
  void GetWidth(float& width) const { width = m_width; }
  void GetHeight(float& height) const { height = m_height; }
  void ShiftPos(float dx, float dy, bool fromPage);
  void SetPos(float x, float y, bool fromPage);
  void SetSize(float width, float height, bool fromPage);
  void SetWidth(float width) { SetSize(width, m_height, false); }
  void SetHeight(float height) { SetSize(m_width, height, false); }
  void Revert();
  bool RevertAvailable() const;
  void DoAlign();

  // Appearance and flags.
  COLORREF Color() const { return m_color; }
  int Transparent() const { return m_transparent; }
  int NoBackground() const { return m_noBackground; }
  int Mitverschieben() const { return m_moveAlong; }
  int Ignorant() const { return m_ignorant; }
  int HitAllowed() const { return m_hitAllowed; }
  void SetColor(COLORREF color);
  void SetTransparent(int on);
  void SetNoBackground(int on) { m_noBackground = on; }
  void SetMitverschieben(int on);
  void SetIgnorant(int on) { m_ignorant = on; }
  void SetHitAllowed(int on) { m_hitAllowed = on; }
  // The page's boxes and colour, taken as they are.
  void TakePageAppearance(int noBackground, int moveAlong, int transparent, COLORREF color) {
    m_noBackground = noBackground;
    m_moveAlong = moveAlong;
    m_transparent = transparent;
    m_color = color;
  }
  void EnableTransparent(int on);
  void EnablePosition(int on);
  void EnableSize(int on);

  // Hit tests.
  CGRectangle* HitTest(float x, float y);
  int HitTestFindAll(float x, float y, CObList* out);

  // Layout support; the page classes give them their page forms.
  CLayoutViewContainer* LayoutViewContainer() const;
  bool SaveScalingSettings() const;

  void LookupParams(int mode);

  // Colour and line-width tables.
  static void LookupColorTable(CResourceSea* sea, COLORREF* colours, int* widths, UINT& count, UINT max, int mode);
  void LookupColorTable(COLORREF* colours, int* widths, UINT& count);
  static void LookupLinewidthValues(CResourceSea* sea, float* widths, int* pointLimit, int mode);
  static void GetPersoltColorTable(COLORREF* colours, UINT& count, UINT max);

  CGRectanglePP* RectanglePage() const { return m_page; }
  CRectangleRegistryEntry* RegistryEntry() const { return m_registryEntry; }

protected:
  void LookupFontParams(int mode, LOGFONTW& font, CString prefix);
  void RemoveFontParams(CString prefix);
  unsigned int CollectAllRectanglesFromRegistry(CTypedPtrList<CObList, CGRectangle*>& out, const CGraphMod* top,
                                                const CRuntimeClass* cls);

  // A derived module's own size and colour, set by its constructor before
  // any key is read.
  void SetDefaultGeometry(float width, float height, COLORREF color) {
    m_width = width;
    m_height = height;
    m_color = color;
  }

  // The key of a setting: the instance name, "_" and the suffix.
  CString Key(const wchar_t* suffix) const;

  // Whether objects of the class are rectangles: the answers for the last
  // classes asked are kept, since a page holds few classes and the walks
  // below ask for every sub-module.
  static bool IsRectangleClass(const CRuntimeClass* cls) {
    return cls == s_lastClass ? s_lastAnswer : LookUpRectangleClass(cls);
  }
  static bool LookUpRectangleClass(const CRuntimeClass* cls);
  static const CRuntimeClass* s_lastClass;
  static bool s_lastAnswer;

  // The sub-modules that are rectangles, in list order.
  template <class Visit>
  void ForEachSubRectangle(Visit visit) {
    POSITION position = SubModules().GetHeadPosition();
    while (position) {
      CObject* object = SubModules().GetNext(position);
      if (object && IsRectangleClass(object->GetRuntimeClass()))
        visit(static_cast<CGRectangle*>(object));
    }
  }

private:
  void UpdatePageControls();

  float m_x = 0.5f;
  float m_y = 0.5f;
  float m_width = 1.5f;
  float m_height = 1.5f;
  int m_transparent = 0;
  int m_noBackground = 0;
  int m_moveAlong = 1;
  int m_ignorant = 0;
  COLORREF m_color = 0x808080;
  CGRectanglePP* m_page;
  CRectangleRegistryEntry* m_registryEntry;
  int m_hitAllowed = 1;
};
