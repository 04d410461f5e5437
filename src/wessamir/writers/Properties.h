// Typed settings that live in a sea: an owner carries the key prefix and the
// sea, and each property registers with it under a name, so that its key is
// "<owner>-<property>". The owner loads, saves or clears all of them at once;
// a property also writes itself whenever it is assigned.
// One thread: an owner and its properties are not locked.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

class CResourceSea;
class CPropertyBase;

// The int storage every int-like property goes through.
namespace KorvanProperties {
// int = value 0 of the key, the current int when the key is missing.
WESSAMIR_API void LoadFromResSea(const wchar_t* key, int* value, CResourceSea* sea);
// Writes the int as value 0 of the key (created when missing).
WESSAMIR_API void SaveToResSea(const wchar_t* key, const int* value, CResourceSea* sea);
}  // namespace KorvanProperties

class WESSAMIR_API CPropertyOwner {
public:
  // A null sea means the Application sea.
  explicit CPropertyOwner(const wchar_t* name, CResourceSea* sea = nullptr);
  ~CPropertyOwner() = default;
  CPropertyOwner(const CPropertyOwner&) = delete;
  CPropertyOwner& operator=(const CPropertyOwner&) = delete;

  const CString& Name() const { return m_name; }
  void SetName(const wchar_t* name) { m_name = name; }
  CResourceSea* Sea() const { return m_sea; }

  void Add(CPropertyBase* property);
  // Every occurrence.
  void Remove(CPropertyBase* property);

  // In registration order; nothing stops at a property.
  void LoadSettings();
  void SaveSettings();
  void ClearSettings();

private:
  CString m_name;
  CResourceSea* m_sea;
  std::vector<CPropertyBase*> m_properties;  // not owned
};

class WESSAMIR_API CPropertyBase {
public:
  CPropertyBase(const wchar_t* name, CPropertyOwner* owner);
  // The other property's name under the given owner.
  CPropertyBase(CPropertyOwner* owner, const CPropertyBase& other);
  CPropertyBase(const CPropertyBase&) = delete;
  CPropertyBase& operator=(const CPropertyBase&) = delete;
  // Not virtual: properties are members, never deleted through the base.
  ~CPropertyBase();

  const CString& Name() const { return m_name; }

  // Deletes the key from the owner's sea; true.
  virtual bool ClearSetting();
  virtual bool SaveSetting() const = 0;
  virtual bool LoadSetting() const = 0;

protected:
  // The sea key: owner's name + "-" + the property's name.
  CString Resname() const;
  CResourceSea* Sea() const { return m_owner ? m_owner->Sea() : nullptr; }

private:
  CString m_name;
  CPropertyOwner* m_owner;
};

template <class T>
class CValueProperty : public CPropertyBase {
public:
  CValueProperty(const wchar_t* name, CPropertyOwner* owner, const T& defaultValue)
      : CPropertyBase(name, owner), m_value(defaultValue) {}

  // Re-read from the sea first, so another writer's change is seen.
  const T& Value() const {
    LoadSetting();
    return m_value;
  }
  // Stored, written, read back: the value becomes what the sea holds.
  const T& Assign(const T& value) {
    m_value = value;
    SaveSetting();
    LoadSetting();
    return m_value;
  }

protected:
  CValueProperty(CPropertyOwner* owner, const CPropertyBase& other, const T& value)
      : CPropertyBase(owner, other), m_value(value) {}
  mutable T m_value;
};

// Kept as a 32-bit int in the sea; a 64-bit kind keeps its low 32 bits.
template <class IntLikeType>
class _CIntLikeProperty : public CValueProperty<IntLikeType> {
public:
  _CIntLikeProperty(const wchar_t* name, CPropertyOwner* owner, IntLikeType defaultValue)
      : CValueProperty<IntLikeType>(name, owner, defaultValue) {}

  bool SaveSetting() const override {
    const int bits = static_cast<int>(static_cast<std::uint32_t>(this->m_value));
    KorvanProperties::SaveToResSea(this->Resname(), &bits, this->Sea());
    return true;
  }
  bool LoadSetting() const override {
    int bits = static_cast<int>(static_cast<std::uint32_t>(this->m_value));
    KorvanProperties::LoadFromResSea(this->Resname(), &bits, this->Sea());
    if constexpr (sizeof(IntLikeType) == sizeof(int))
      this->m_value = static_cast<IntLikeType>(bits);
    else
      this->m_value = static_cast<IntLikeType>(static_cast<std::uint32_t>(bits));
    return true;
  }
};

class WESSAMIR_API CIntProperty : public _CIntLikeProperty<int> {
public:
  CIntProperty(const wchar_t* name, CPropertyOwner* owner, int defaultValue)
      : _CIntLikeProperty<int>(name, owner, defaultValue) {}
  int operator=(int value) { return Assign(value); }
  operator const int&() const { return m_value; }
};

class WESSAMIR_API CUIntProperty : public _CIntLikeProperty<std::uint32_t> {
public:
  CUIntProperty(const wchar_t* name, CPropertyOwner* owner, std::uint32_t defaultValue)
      : _CIntLikeProperty<std::uint32_t>(name, owner, defaultValue) {}
  std::uint32_t operator=(std::uint32_t value) { return Assign(value); }
  operator const std::uint32_t&() const { return m_value; }
};

// Only the low 32 bits reach the sea: a larger value reads back cut.
class WESSAMIR_API CSize_tProperty : public _CIntLikeProperty<std::uint64_t> {
public:
  CSize_tProperty(const wchar_t* name, CPropertyOwner* owner, std::uint64_t defaultValue)
      : _CIntLikeProperty<std::uint64_t>(name, owner, defaultValue) {}
  std::uint64_t operator=(std::uint64_t value) { return Assign(value); }
  operator const std::uint64_t&() const { return m_value; }
};

class WESSAMIR_API CBoolProperty : public CValueProperty<bool> {
public:
  CBoolProperty(const wchar_t* name, CPropertyOwner* owner, bool defaultValue)
      : CValueProperty<bool>(name, owner, defaultValue) {}
  // The other's name and re-read value under the given owner.
  CBoolProperty(CPropertyOwner* owner, const CBoolProperty& other);
  bool operator=(bool value) { return Assign(value); }
  operator const bool&() const { return m_value; }
  bool SaveSetting() const override;
  bool LoadSetting() const override;
};

class WESSAMIR_API CFloatProperty : public CValueProperty<float> {
public:
  CFloatProperty(const wchar_t* name, CPropertyOwner* owner, float defaultValue)
      : CValueProperty<float>(name, owner, defaultValue) {}
  CFloatProperty(CPropertyOwner* owner, const CFloatProperty& other);
  float operator=(float value) { return Assign(value); }
  operator const float&() const { return m_value; }
  bool SaveSetting() const override;
  bool LoadSetting() const override;
};

// A missing key reads as the empty text, not the current one.
class WESSAMIR_API CStringProperty : public CValueProperty<CString> {
public:
  CStringProperty(const wchar_t* name, CPropertyOwner* owner, const CString& defaultValue)
      : CValueProperty<CString>(name, owner, defaultValue) {}
  CStringProperty(CPropertyOwner* owner, const CStringProperty& other);
  const CString& operator=(const CString& value) { return Assign(value); }
  bool SaveSetting() const override;
  bool LoadSetting() const override;
};
