// A row or column of text boxes: the group fits its rectangle around the
// boxes lying on one line, passes text, font, colour and alignment on to
// them, and aligns, resizes and spaces them. Stand-alone it gathers the text
// boxes below itself; as a row or column of a text-box grid the grid fills,
// numbers and deletes it. It draws only its frame and background.
#pragma once

#include <framework/FrameworkWindows.h>

#include <vector>

#include "cadrimo/Module.h"
#include "zandrel/text/GTextBox.h"

class CGTextBoxGridGroupPP;

class ZANDREL_API CGTextBoxGridGroup : public CGTextBox {
  DECLARE_DYNCREATE(CGTextBoxGridGroup)

public:
  using BoxList = std::vector<CGTextBox*>;
  enum : int { kColumn = 0, kRow = 1 };

  CGTextBoxGridGroup();
  ~CGTextBoxGridGroup() override;
  CGTextBoxGridGroup(const CGTextBoxGridGroup&) = delete;
  CGTextBoxGridGroup& operator=(const CGTextBoxGridGroup&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  CString ModuleName() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void ParentWillBeDrawn(CDC* dc) override;
  void DrawMe(CDC* dc) override;
  void SetTextStr(CString text) override;
  void SetTextColor(COLORREF colour) override;
  void SetTextFont(LOGFONTW font) override;
  void SetAlignment(unsigned int horizontal, unsigned int vertical) override;

  void Informieren(int mode);

  int Nummer() const { return m_number; }
  void SetNummer(int number) { m_number = number; }
  int Anzahl();
  int Orientierung() const { return m_orientation; }
  void SetOrientierung(int orientation) { m_orientation = orientation; }
  float Toleranz() const { return m_tolerance; }
  void SetToleranz(float tolerance) { m_tolerance = tolerance; }
  bool Independent() const { return m_independent; }
  void SetDependent(bool independent);
  // The range the page's arrange commands work on; to = -1 is the last box.
  int RangeFrom() const { return m_from; }
  int RangeTo() const { return m_to; }
  void SetRange(int from, int to) {
    m_from = from;
    m_to = to;
  }

  CGTextBoxGridGroupPP* GroupPage() const { return m_groupPage; }

  // The boxes in their order along the group.
  BoxList Boxes() const;
  void AddBox(CGTextBox* box) { m_boxes.AddModule(box); }
  // The boxes of the page's range, the list sorted along the group first.
  BoxList Range();

  void Leeren(CModuleList* boxModules);
  void Einsammeln(BoxList& candidates, bool remove);
  void AdaptSizeAndPosition();
  void NeuAufbauen();
  void AusrichtenListe(const BoxList& boxes);
  void GleicheGroesseListe(const BoxList& boxes);
  void MaxGroesseListe(const BoxList& boxes);
  void VerteilenListe(const BoxList& boxes);
  void Halbieren(bool zweiteHaelfte);

  // Sorts stably along x or y (equal coordinates keep their order), after
  // dropping duplicates.
  static void SortAlong(BoxList& boxes, bool byY);
  static bool CoordinateLess(float a, float b);
  // The x and y extents of the boxes widen the rectangle (left, top,
  // right, bottom in layout units).
  static void Widen(const BoxList& boxes, float& minX, float& minY, float& maxX, float& maxY);
  // Every text box anywhere below the module.
  static void CollectTextBoxes(CModule* module, BoxList& out);
  // Places and sizes the module around the extents, its frame included.
  static void FitAround(CGFrame& module, float minX, float minY, float maxX, float maxY);

private:
  bool IsRow() const { return m_orientation != kColumn; }
  float Line(const CGTextBox* box) const { return IsRow() ? box->YPos() : box->XPos(); }
  void SetBoxes(const BoxList& boxes);

  CModuleList m_boxes{true};
  CGTextBoxGridGroupPP* m_groupPage;
  int m_orientation = kRow;
  int m_number = 0;
  float m_tolerance = 0;
  int m_count = 0;
  int m_from = 0;
  int m_to = -1;
  bool m_independent = false;
};
