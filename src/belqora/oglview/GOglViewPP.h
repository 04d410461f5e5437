// The page "View" of the 3-D OpenGL module: position, rotation, distortion,
// orientation and label planes of the view. It reads the stored view when
// the module is created, pushes edits into the module, and shows and stores
// the module's view whenever the mouse has changed it.
#pragma once

#include <framework/FrameworkWindows.h>

class COglContainer;
class CResourceSea;

class BELQORA_API CGOglViewPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGOglViewPP)

public:
  CGOglViewPP();
  ~CGOglViewPP() override;
  CGOglViewPP(const CGOglViewPP&) = delete;
  CGOglViewPP& operator=(const CGOglViewPP&) = delete;

  void SetOwner(COglContainer* owner);
  COglContainer* Owner() const { return m_owner; }
  // 1 reads, 2 writes the five view keys.
  void LookupParams(int mode);
  void ApplyToView();
  void ReadFromView();

  BOOL OnApply() override;
  void OnReset() override;

  // 0 "down-top", 1 "left-right".
  int m_orientation = 1;
  float m_distortion[3] = {1.0f, 1.0f, 1.0f};
  float m_position[3] = {0.0f, 0.0f, 0.0f};
  int m_rotation[3] = {0, 0, 0};
  int m_labelPlane[3] = {0, 0, 0};

  // A rotation brought into 0 ... 359.
  static int NormalAngle(int degrees);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnResetButton();
  void OnModified();
  DECLARE_MESSAGE_MAP()

private:
  COglContainer* m_owner = nullptr;
  CString m_keyPrefix;
  CResourceSea* m_sea = nullptr;
  // Set while the page fills its controls: their change notices are no edits.
  bool m_filling = false;
  // The values last stored: unchanged views are not written again.
  bool m_stored = false;
  float m_storedDistortion[3] = {};
  float m_storedPosition[3] = {};
  int m_storedRotation[3] = {};
  int m_storedOrientation = 0;
  int m_storedLabelPlane[3] = {};
};
