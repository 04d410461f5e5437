// The axis box of the 3-D view: the grid planes, the section markers, the
// title, the tick labels and the axis names, in the unit cube. A property
// page only for historical reasons: it is never shown (id 135 has no
// template).
#pragma once

#include <framework/FrameworkWindows.h>

class IOglOwner;

class BELQORA_API COglAxis : public CPropertyPage {
  DECLARE_DYNAMIC(COglAxis)

public:
  COglAxis();
  ~COglAxis() override;

  void SetOwner(IOglOwner* owner) { m_owner = owner; }
  IOglOwner* Owner() const { return m_owner; }
  void Draw();

  // Set directly by the module (its OrientLiRe).
  int m_orientation = 1;

private:
  void DrawGrid();
  void DrawSections();
  void DrawTitle();
  void DrawTickLabels();
  void DrawAxisNames();
  // A row of n + 1 labels s, s + d, ... spaced length / n along x.
  void LabelRow(float length, int n, float start, float step, int flag);

  IOglOwner* m_owner = nullptr;
};
