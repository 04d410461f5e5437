#include "wessamir/writers/Properties.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <algorithm>

namespace KorvanProperties {

void LoadFromResSea(const wchar_t* key, int* value, CResourceSea* sea) {
  if (sea)
    *value = sea->LookupGetInt(key, 0, *value);
}

void SaveToResSea(const wchar_t* key, const int* value, CResourceSea* sea) {
  if (sea)
    sea->LookupSetInt(key, *value, 0);
}

}  // namespace KorvanProperties

// --- CPropertyOwner

CPropertyOwner::CPropertyOwner(const wchar_t* name, CResourceSea* sea)
    : m_name(name ? name : L""), m_sea(sea ? sea : CSeaBase::ApplicationSea()) {}

void CPropertyOwner::Add(CPropertyBase* property) { m_properties.push_back(property); }

void CPropertyOwner::Remove(CPropertyBase* property) {
  m_properties.erase(std::remove(m_properties.begin(), m_properties.end(), property), m_properties.end());
}

void CPropertyOwner::LoadSettings() {
  for (CPropertyBase* property : m_properties)
    property->LoadSetting();
}

void CPropertyOwner::SaveSettings() {
  for (CPropertyBase* property : m_properties)
    property->SaveSetting();
}

void CPropertyOwner::ClearSettings() {
  for (CPropertyBase* property : m_properties)
    property->ClearSetting();
}

// --- CPropertyBase

CPropertyBase::CPropertyBase(const wchar_t* name, CPropertyOwner* owner) : m_name(name ? name : L""), m_owner(owner) {
  if (m_owner)
    m_owner->Add(this);
}

CPropertyBase::CPropertyBase(CPropertyOwner* owner, const CPropertyBase& other) : m_name(other.m_name), m_owner(owner) {
  if (m_owner)
    m_owner->Add(this);
}

CPropertyBase::~CPropertyBase() {
  if (m_owner)
    m_owner->Remove(this);
}

CString CPropertyBase::Resname() const { return (m_owner ? m_owner->Name() : CString()) + L"-" + m_name; }

bool CPropertyBase::ClearSetting() {
  if (CResourceSea* sea = Sea())
    sea->Delete(Resname());
  return true;
}

// --- The kinds with storage of their own

CBoolProperty::CBoolProperty(CPropertyOwner* owner, const CBoolProperty& other)
    : CValueProperty<bool>(owner, other, (other.LoadSetting(), other.m_value)) {}

bool CBoolProperty::SaveSetting() const {
  if (CResourceSea* sea = Sea())
    sea->LookupSetBool(Resname(), m_value, 0);
  return true;
}

bool CBoolProperty::LoadSetting() const {
  if (CResourceSea* sea = Sea())
    m_value = sea->LookupGetBool(Resname(), 0, m_value);
  return true;
}

CFloatProperty::CFloatProperty(CPropertyOwner* owner, const CFloatProperty& other)
    : CValueProperty<float>(owner, other, (other.LoadSetting(), other.m_value)) {}

bool CFloatProperty::SaveSetting() const {
  if (CResourceSea* sea = Sea())
    sea->LookupSetFloat(Resname(), m_value, 0);
  return true;
}

bool CFloatProperty::LoadSetting() const {
  if (CResourceSea* sea = Sea())
    m_value = sea->LookupGetFloat(Resname(), 0, m_value);
  return true;
}

CStringProperty::CStringProperty(CPropertyOwner* owner, const CStringProperty& other)
    : CValueProperty<CString>(owner, other, (other.LoadSetting(), other.m_value)) {}

bool CStringProperty::SaveSetting() const {
  if (CResourceSea* sea = Sea())
    sea->LookupSetString(Resname(), m_value, 0);
  return true;
}

bool CStringProperty::LoadSetting() const {
  if (CResourceSea* sea = Sea())
    m_value = sea->LookupGetString(Resname(), 0, CString());
  return true;
}
