// The facade's questions about modes and virtual modes, answered by the mode
// information of the distillate: the id layout, the names of virtual modes,
// virtual modes added to "<TMode>", the physical mode and the mode types.
#include "pellarin/store/Distillate.h"
#include "pellarin/store/ParamInstance.h"

#include <algorithm>
#include <cwchar>

namespace paraminstancemodes {

// Virtual-mode names of ModeName, shared by every caller: the next such name
// overwrites the text.
wchar_t g_modeName[500];

}  // namespace paraminstancemodes

const CQtParamInstance::auto_mode_params_t& CQtParamInstance::AutoModeParams() const {
  return m_distillery->Distillate().ModeInfo().Params();
}

CQtParamInstance::auto_mode_params_t& CQtParamInstance::AutoModeParams() {
  return m_distillery->Distillate().ModeInfo().Params();
}

int CQtParamInstance::VirtMode2BaseMode(int mode) const { return m_distillery->Distillate().ModeInfo().BaseMode(mode); }

bool CQtParamInstance::IsVirtualMode(int mode) const { return m_distillery->Distillate().ModeInfo().IsVirtual(mode); }

bool CQtParamInstance::IsValidVirtualMode(int mode) const {
  return m_distillery->Distillate().ModeInfo().IsValid(mode);
}

int CQtParamInstance::VirtModeExtension(int mode) const {
  return m_distillery->Distillate().ModeInfo().Extension(mode);
}

int CQtParamInstance::VirtModeExtension(const int* intervals, const int* directions) const {
  // The caller's arrays hold one entry per parameter.
  const CQtModeInfo& info = m_distillery->Distillate().ModeInfo();
  const std::size_t count = info.Params().size();
  return info.Extension(intervals, count, directions, count);
}

int CQtParamInstance::VirtModeGenerateId(int baseMode, int extension) const {
  return m_distillery->Distillate().ModeInfo().GenerateId(baseMode, extension);
}

int CQtParamInstance::VirtModeIntervals(const CVAutoModeParams& params) const { return CQtModeInfo::Intervals(params); }

float CQtParamInstance::VirtModePosition(const CVAutoModeParams& params, unsigned interval) const {
  return CQtModeInfo::Position(params, interval);
}

CString CQtParamInstance::VirtModeName(int mode) const {
  return m_distillery->Distillate().ModeInfo().VirtModeName(mode);
}

CString CQtParamInstance::VirtModeBaseName(int extension, int physMode) const {
  return m_distillery->Distillate().ModeInfo().BaseName(extension, physMode);
}

CString CQtParamInstance::VirtModeNameFragment(auto_mode_params_t::const_iterator set, float position,
                                               unsigned digits) const {
  return m_distillery->Distillate().ModeInfo().NameFragment(set, position, digits);
}

// Ids of "<TMode>" (base modes and the virtual modes added to it) have their
// names; any other id is named by the mode information.
const wchar_t* CQtParamInstance::ModeName(int id) const {
  if (id == -1)
    return L"";
  if (m_distillery->m_TMode.IsValidId(id))
    return m_distillery->m_TMode.Name(id);
  const CString name = VirtModeName(id);
  const std::size_t length =
      std::min<std::size_t>(name.GetLength(), std::size(paraminstancemodes::g_modeName) - 1);
  std::wmemcpy(paraminstancemodes::g_modeName, name.GetString(), length);
  paraminstancemodes::g_modeName[length] = L'\0';
  return paraminstancemodes::g_modeName;
}

// A known id takes the composed name as a rename does, so that its row and
// the index agree with the current naming rules.
bool CQtParamInstance::AddVMode(int mode) {
  if (!IsVirtualMode(mode))
    return false;
  const CString name = VirtModeName(mode);
  if (m_distillery->m_TMode.IsValidId(mode)) {
    m_distillery->m_TMode.SetName(mode, name.GetString());
    return false;
  }
  return m_distillery->m_TMode.Add(mode, name.GetString()).second;
}

bool CQtParamInstance::AddVModeName(int mode, const wchar_t* name) {
  if (!IsVirtualMode(mode) || m_distillery->m_TMode.IsValidId(mode))
    return false;
  return m_distillery->m_TMode.Add(mode, name).second;
}

int CQtParamInstance::PhysModeId(int mode) const {
  if (mode == -1)
    return -1;
  const auto record = m_distillery->m_TModeProperty.find(QIdx1(VirtMode2BaseMode(mode)));
  return record != m_distillery->m_TModeProperty.end() ? record->second.phys_mode : -1;
}

bool CQtParamInstance::ModeIsOfType(const QVModeProps& props, QVModeProps::modeFlag flag) const {
  return (props.flags & flag) != 0;
}

bool CQtParamInstance::ModeIsOfType(int mode, QVModeProps::modeFlag flag) const {
  const auto record = m_distillery->m_TModeProperty.find(QIdx1(VirtMode2BaseMode(mode)));
  return record != m_distillery->m_TModeProperty.end() && ModeIsOfType(record->second, flag);
}

bool CQtParamInstance::UpdateLocalSeas() { return m_distillery->Distillate().ModeInfo().UpdateBitLayout() > 0; }
