// Names of the files that storing modules write one after another: up to
// nine text parts chosen by a bit mask, joined by underscores and followed
// by an extension, together with a search pattern that matches every name
// built the same way. CFileNameBuilder adds the running counter and the
// time stamp.
#pragma once

#include <framework/FrameworkCore.h>

#include <bitset>
#include <cstddef>
#include <cstdint>

namespace FileIO {

template <std::size_t N>
class CADRIMO_API CFileNameBuilderBase {
public:
  using mask_t = std::bitset<N>;

  CFileNameBuilderBase();
  CFileNameBuilderBase(const mask_t& mask, const wchar_t* extension);
  CFileNameBuilderBase(const CFileNameBuilderBase& other);
  CFileNameBuilderBase& operator=(const CFileNameBuilderBase& other);
  virtual ~CFileNameBuilderBase();

  static constexpr std::size_t size() { return N; }

  CString& operator[](std::size_t index);
  const CString& operator[](std::size_t index) const;

  const mask_t& mask() const;
  void mask(const mask_t& mask);
  const CString& extension() const;
  void extension(const wchar_t* extension);
  const CString& name() const;
  const CString& pattern() const;

  virtual void process();

protected:
  CString m_parts[N];
  CString m_partPatterns[N];
  CString m_name;
  CString m_pattern;
  mask_t m_mask;
  CString m_extension;
};

extern template class CFileNameBuilderBase<9>;

class CADRIMO_API CFileNameBuilder : public CFileNameBuilderBase<9> {
public:
  // Part indices; bit i of the mask selects part i.
  enum part_t : std::size_t {
    BaseName = 0,
    Bench = 1,
    Type = 2,
    Serial = 3,
    TimeStamp = 4,
    Counter = 5,
    BaseType = 6,
    ResultName = 7,
    TestSteps = 8,
  };

  CFileNameBuilder();
  CFileNameBuilder(const mask_t& mask, const wchar_t* extension, const wchar_t* basename,
                   const wchar_t* bench, const wchar_t* basetype, const wchar_t* type,
                   const wchar_t* serial, const wchar_t* resultname, const wchar_t* teststeps,
                   std::uint32_t count, std::uint32_t max_count);
  CFileNameBuilder(const CFileNameBuilder& other);
  CFileNameBuilder(CFileNameBuilder&& other);
  CFileNameBuilder& operator=(const CFileNameBuilder& other);
  CFileNameBuilder& operator=(CFileNameBuilder&& other);
  ~CFileNameBuilder() override;

  std::uint32_t count() const { return m_count; }
  void count(std::uint32_t count) { m_count = count; }
  std::uint32_t max_count() const { return m_maxCount; }
  void max_count(std::uint32_t max_count) { m_maxCount = max_count; }

  const CString& basename() const { return m_parts[BaseName]; }
  void basename(const wchar_t* text) { m_parts[BaseName] = text; }
  const CString& bench() const { return m_parts[Bench]; }
  void bench(const wchar_t* text) { m_parts[Bench] = text; }
  const CString& type() const { return m_parts[Type]; }
  void type(const wchar_t* text) { m_parts[Type] = text; }
  const CString& serial() const { return m_parts[Serial]; }
  void serial(const wchar_t* text) { m_parts[Serial] = text; }
  const CString& timestamp() const { return m_parts[TimeStamp]; }
  void timestamp(const wchar_t* text) { m_parts[TimeStamp] = text; }
  const CString& basetype() const { return m_parts[BaseType]; }
  void basetype(const wchar_t* text) { m_parts[BaseType] = text; }
  const CString& resultname() const { return m_parts[ResultName]; }
  void resultname(const wchar_t* text) { m_parts[ResultName] = text; }
  const CString& teststeps() const { return m_parts[TestSteps]; }
  void teststeps(const wchar_t* text) { m_parts[TestSteps] = text; }

  // Advances the counter (when it is selected); the count afterwards.
  std::uint32_t operator++();

  using CFileNameBuilderBase<9>::process;
  // An empty time stamp stands for the insertion time of the object under test.
  virtual void process(const wchar_t* timestamp);

private:
  static CString BaseNamePattern(const CString& basename);

  std::uint32_t m_count;
  std::uint32_t m_maxCount;
};

}  // namespace FileIO
