// JSON documents in memory: a tree of items (null, bool, number, string,
// arrays, maps and the "Key"/"Value" pair) owned by a container, read from and
// written to text files in the system's fixed layout (four-space indentation,
// CR LF line ends). Workspace and connection-info files use this form.
#pragma once

#include <framework/FrameworkCore.h>

#include <map>
#include <string>
#include <vector>

#include "dovrane/SimpleReservoir.h"

class CUnicodeFile;

class CJsonDataItem;

// Map keys in case-sensitive code-unit order.
struct CJsonKeyLess {
  bool operator()(const CString& a, const CString& b) const { return wcscmp(a, b) < 0; }
};
using CJsonItemMap = std::map<CString, CJsonDataItem*, CJsonKeyLess>;
using CJsonItemReservoir = CSimpleReservoir<CJsonDataItem>;

class ELSKET_API CJsonDataItem {
public:
  enum DataTypes : int {
    TypeNull = 0,
    TypeBool = 1,
    TypeNumber = 2,
    TypeString = 3,
    TypeArray = 4,
    TypeMap = 5,
    TypeKeyValue = 6,
  };

  CJsonDataItem();
  // Copies are deep and belong to no document: their children come from the
  // copy's own reservoir. External arrays stay external.
  CJsonDataItem(const CJsonDataItem& other);
  CJsonDataItem& operator=(const CJsonDataItem& other);
  ~CJsonDataItem();

  // Setting values; every setter that changes the type resets the item first.
  void SetValueNull();
  void SetValueBool(bool value, const wchar_t* text = nullptr);
  void SetValueInteger(int value, const wchar_t* text = nullptr);
  void SetValueFloat(float value, const wchar_t* text = nullptr);
  void SetValueString(const CString& text);
  void SetValueString(const wchar_t* text);
  // The local time as "%Y-%m-%dT%H:%M:%S"; a time without a local time
  // throws the framework's invalid-argument exception.
  void SetValueDatetime(const CTime& time);
  void SetValueAsMap();
  void SetValueAsArray();
  void SetValueAsIntArray();
  void SetValueAsFloatArray();
  // The item refers to the caller's values: not copied, not owned.
  void SetExternalIntArray(const int* values, unsigned count);
  void SetExternalFloatArray(const float* values, unsigned count);
  void SetValueAsKey(const wchar_t* keyName);
  void SetValueForKey(const wchar_t* text);
  CJsonDataItem* AddMapItem(const wchar_t* key);
  CJsonDataItem* AddArrayElement();
  CJsonDataItem* AddArrayElement(const CString& text);
  void AddIntArrayElement(int value);
  void AddFloatArrayElement(float value);
  // Resets the item and names the reservoir its children come from (null:
  // its own).
  void Reset(CJsonItemReservoir* reservoir);

  // Reading values.
  int DataType() const { return m_type; }
  bool IsArray() const { return m_type == TypeArray; }
  bool IsInteger() const { return m_isInteger; }
  bool IsFloatArray() const { return m_isFloatArray; }
  bool ValueBool() const { return m_bool; }
  int ValueInteger() const { return m_integer; }
  float ValueFloat() const { return m_float; }
  const CString& ValueString() const { return m_text; }
  const CString& ValueName() const { return m_keyName; }
  CJsonDataItem* const* ValueElementArray() const { return m_elements.data(); }
  unsigned ElementArraySize() const { return static_cast<unsigned>(m_elements.size()); }
  CJsonDataItem* GetArrayElement(unsigned index) const;
  const int* ValueIntegerArray() const;
  unsigned IntegerArraySize() const;
  const float* ValueFloatArray() const;
  unsigned FloatArraySize() const;
  const CJsonItemMap& ValueElementMap() const { return m_map; }
  CJsonDataItem* GetValueFromMap(const wchar_t* key) const;
  bool HasMapKey(const wchar_t* key) const;
  CJsonDataItem* GetValueFromElmArray(const wchar_t* keyName) const;
  int ValueAsInt() const;
  float ValueAsFloat() const;
  CString ValueAsString(bool nullAsText = false) const;
  CTime ValueAsDateTime() const;

private:
  void ResetValue();
  void CopyFrom(const CJsonDataItem& other);
  CJsonItemReservoir* Source() { return m_reservoir ? m_reservoir : &m_ownReservoir; }
  CJsonDataItem* NewChild();
  template <class T>
  static void Append(std::vector<T>& values, T value);

  int m_type = TypeNull;
  bool m_isInteger = false;
  bool m_isFloatArray = false;
  bool m_bool = true;
  float m_float = 0.0f;
  int m_integer = 0;
  CString m_text;
  CString m_keyName;
  std::vector<CJsonDataItem*> m_elements;
  std::vector<int> m_ints;
  const int* m_externalInts = nullptr;
  unsigned m_externalIntCount = 0;
  std::vector<float> m_floats;
  const float* m_externalFloats = nullptr;
  unsigned m_externalFloatCount = 0;
  CJsonItemMap m_map;
  CJsonItemReservoir m_ownReservoir;
  CJsonItemReservoir* m_reservoir = nullptr;
};

class CJsonTextSource;

// A JSON document: its top-level items and the items below them, all taken
// from one reservoir, and the names of members whose arrays hold integers
// (or floats) when read.
class ELSKET_API CJsonDataContainer {
public:
  CJsonDataContainer();
  CJsonDataContainer(const CJsonDataContainer&) = delete;
  CJsonDataContainer& operator=(const CJsonDataContainer&) = delete;
  ~CJsonDataContainer();

  CJsonDataItem* CreateTopLevelItem();
  CJsonDataItem* FirstTopLevelItem() const;
  unsigned NumTopLevelItems() const { return static_cast<unsigned>(m_topLevelItems.size()); }
  const std::vector<CJsonDataItem*>& TopLevelItems() const { return m_topLevelItems; }
  bool IsEmpty() const { return m_topLevelItems.empty(); }
  // Invalidates every item pointer obtained before.
  void ResetContent();
  void TotalReset();

  void AddFileIntegerItemName(const wchar_t* name);
  void AddFileFloatArrayItemName(const wchar_t* name);
  void ResetIntegerItemNames() { m_integerNames.RemoveAll(); }
  void ResetFloatArrayItemNames() { m_floatArrayNames.RemoveAll(); }

  // Reads the first top-level object of a file open for reading. False on
  // the first structural error, with its place in ReadError; what was read
  // up to then stays in the document.
  bool ReadFromFile(CUnicodeFile& file);
  // The same from a text in memory (length in characters; line ends LF or
  // CR LF).
  bool ReadFromText(const wchar_t* text, size_t length);
  // "line L, column C: reason" of the last failed read; empty after success.
  const CString& ReadError() const { return m_readError; }
  // Writes every top-level item; file errors throw the framework's file exception.
  bool WriteToFile(CUnicodeFile& file);

protected:
  enum class ArrayKind { Elements, Integers, Floats };

  bool IsIntegerName(const CString& name) const;
  bool IsFloatArrayName(const CString& name) const;
  const wchar_t* EscapeCharsEncode(const CString& text);
  bool ReadMapItem(CJsonTextSource& source, CJsonDataItem* item, unsigned depth);
  bool ReadArrayItem(CJsonTextSource& source, CJsonDataItem* item, ArrayKind kind, unsigned depth);
  bool ReadKeyValueItem(CJsonTextSource& source, CJsonDataItem* item);
  bool ReadValue(CJsonTextSource& source, CJsonDataItem* item, wchar_t first, ArrayKind kind,
                 unsigned depth);
  void StandardItemFromBuffer(CJsonDataItem* item, const CString& token);
  void WriteItemToFile(CUnicodeFile& file, const CJsonDataItem* item, unsigned indent);
  void WriteMapItemToFile(CUnicodeFile& file, const CJsonDataItem* item, unsigned indent);
  void WriteArrayItemToFile(CUnicodeFile& file, const CJsonDataItem* item, unsigned indent);
  void WriteKeyValueItemToFile(CUnicodeFile& file, const CJsonDataItem* item, unsigned indent);
  bool Fail(const CJsonTextSource& source, const wchar_t* reason);

private:
  CJsonItemReservoir m_reservoir;
  std::wstring m_escapeBuffer;
  std::vector<CJsonDataItem*> m_topLevelItems;
  CStringList m_integerNames;
  CStringList m_floatArrayNames;
  CString m_readError;
};
