// The row source and sink through which a sea is saved to and read from a
// table instead of a file: one row per sea line (name, values text, list
// counter). Row stores of the database services implement it.
#pragma once

#include <cstdint>

class FANNULO_API CResSeaTableInterface {
public:
  CResSeaTableInterface();
  virtual ~CResSeaTableInterface();
  // Each object owns its row buffers.
  CResSeaTableInterface(const CResSeaTableInterface& other);
  CResSeaTableInterface& operator=(const CResSeaTableInterface& other);

  virtual bool StartTableSave() = 0;
  virtual void SaveNextLine(const wchar_t* name, const wchar_t* values, std::uint32_t listCounter) = 0;
  virtual void FinishTableSave() = 0;
  virtual bool StartTableRead() = 0;
  virtual bool ReadNextLine() = 0;
  virtual void FinishTableRead() = 0;

  const wchar_t* CurrentLineName() const { return m_name; }
  const wchar_t* CurrentLineVals() const { return m_values; }
  std::uint32_t CurrentLineListCounter() const { return m_listCounter; }

protected:
  bool PrepareLineValues(const wchar_t* name, const wchar_t* values);

  wchar_t* m_name;
  std::uint32_t m_nameCapacity;
  wchar_t* m_values;
  std::uint32_t m_valuesCapacity;
  std::uint32_t m_listCounter;
};
