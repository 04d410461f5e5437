#include "cadrimo/FileNameBuilder.h"

#include "elsket/FilePaths.h"
#include "cadrimo/TestState.h"

namespace FileIO {

namespace {

const wchar_t kPartSeparator[] = L"_";
// The name of a file whose selected parts are all empty.
const wchar_t kEmptyName[] = L"X";
const wchar_t kAnyText[] = L"*";

unsigned DecimalDigits(std::uint32_t value) {
  unsigned digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

}  // namespace

// ---------------------------------------------------------------------------
// CFileNameBuilderBase

template <std::size_t N>
CFileNameBuilderBase<N>::CFileNameBuilderBase() = default;

template <std::size_t N>
CFileNameBuilderBase<N>::CFileNameBuilderBase(const mask_t& mask, const wchar_t* extension)
    : m_mask(mask), m_extension(extension) {}

template <std::size_t N>
CFileNameBuilderBase<N>::CFileNameBuilderBase(const CFileNameBuilderBase& other) {
  *this = other;
}

template <std::size_t N>
CFileNameBuilderBase<N>& CFileNameBuilderBase<N>::operator=(const CFileNameBuilderBase& other) {
  for (std::size_t i = 0; i < N; ++i) {
    m_parts[i] = other.m_parts[i];
    m_partPatterns[i] = other.m_partPatterns[i];
  }
  m_name = other.m_name;
  m_pattern = other.m_pattern;
  m_mask = other.m_mask;
  m_extension = other.m_extension;
  return *this;
}

template <std::size_t N>
CFileNameBuilderBase<N>::~CFileNameBuilderBase() = default;

template <std::size_t N>
CString& CFileNameBuilderBase<N>::operator[](std::size_t index) {
  return m_parts[index];
}

template <std::size_t N>
const CString& CFileNameBuilderBase<N>::operator[](std::size_t index) const {
  return m_parts[index];
}

template <std::size_t N>
const typename CFileNameBuilderBase<N>::mask_t& CFileNameBuilderBase<N>::mask() const {
  return m_mask;
}

template <std::size_t N>
void CFileNameBuilderBase<N>::mask(const mask_t& mask) {
  m_mask = mask;
}

template <std::size_t N>
const CString& CFileNameBuilderBase<N>::extension() const {
  return m_extension;
}

template <std::size_t N>
void CFileNameBuilderBase<N>::extension(const wchar_t* extension) {
  m_extension = extension;
}

template <std::size_t N>
const CString& CFileNameBuilderBase<N>::name() const {
  return m_name;
}

template <std::size_t N>
const CString& CFileNameBuilderBase<N>::pattern() const {
  return m_pattern;
}

// The selected parts in index order, joined by "_" (so two selected empty
// parts give "_"), then the extension, which carries its own dot. Only the
// name is cleaned of characters that file names cannot hold: the pattern
// keeps its wildcards.
template <std::size_t N>
void CFileNameBuilderBase<N>::process() {
  m_name.Empty();
  m_pattern.Empty();
  bool first = true;
  for (std::size_t i = 0; i < N; ++i) {
    if (!m_mask.test(i))
      continue;
    if (!first) {
      m_name += kPartSeparator;
      m_pattern += kPartSeparator;
    }
    first = false;
    m_name += m_parts[i];
    m_pattern += m_partPatterns[i];
  }
  if (m_name.IsEmpty()) {
    m_name = kEmptyName;
    m_pattern = kEmptyName;
  }
  if (!m_extension.IsEmpty()) {
    m_name += m_extension;
    m_pattern += m_extension;
  }
  sanitizeFileName(m_name);
}

template class CFileNameBuilderBase<9>;

// ---------------------------------------------------------------------------
// CFileNameBuilder

CFileNameBuilder::CFileNameBuilder()
    : CFileNameBuilder(mask_t(), L"", L"", L"", L"", L"", L"", L"", L"", 0, 0) {}

// The parts the caller cannot know in advance match any text; time stamp and
// counter get their patterns, one "?" a character, when a name is built.
CFileNameBuilder::CFileNameBuilder(const mask_t& mask, const wchar_t* extension, const wchar_t* basename,
                                   const wchar_t* bench, const wchar_t* basetype, const wchar_t* type,
                                   const wchar_t* serial, const wchar_t* resultname,
                                   const wchar_t* teststeps, std::uint32_t count, std::uint32_t max_count)
    : CFileNameBuilderBase<9>(mask, extension), m_count(count), m_maxCount(max_count) {
  m_parts[BaseName] = basename;
  m_parts[Bench] = bench;
  m_parts[BaseType] = basetype;
  m_parts[Type] = type;
  m_parts[Serial] = serial;
  m_parts[ResultName] = resultname;
  m_parts[TestSteps] = teststeps;
  m_partPatterns[BaseName] = BaseNamePattern(m_parts[BaseName]);
  for (part_t part : {Bench, Type, Serial, BaseType, ResultName, TestSteps})
    m_partPatterns[part] = kAnyText;
}

CFileNameBuilder::CFileNameBuilder(const CFileNameBuilder& other) = default;
CFileNameBuilder::CFileNameBuilder(CFileNameBuilder&& other) = default;
CFileNameBuilder& CFileNameBuilder::operator=(const CFileNameBuilder& other) = default;
CFileNameBuilder& CFileNameBuilder::operator=(CFileNameBuilder&& other) = default;
CFileNameBuilder::~CFileNameBuilder() = default;

// The base name goes into the file name cleaned of the characters that file
// names cannot hold; its pattern is cleaned the same way, or the files it
// names would not match their own pattern and the clean-up of old files
// would never find them. Wildcards in a base name are cleaned away too, so
// the pattern never reaches beyond the builder's own files.
CString CFileNameBuilder::BaseNamePattern(const CString& basename) {
  CString pattern = basename;
  sanitizeFileName(pattern);
  return pattern;
}

std::uint32_t CFileNameBuilder::operator++() {
  if (m_mask.test(Counter)) {
    ++m_count;
    if (m_maxCount != 0 && m_count > m_maxCount)
      m_count = 1;
  }
  return m_count;
}

// The counter is as wide as max_count, so that names sort in counter order;
// a count set above max_count still shows in this name and wraps to 1 only
// afterwards.
void CFileNameBuilder::process(const wchar_t* timestamp) {
  m_partPatterns[BaseName] = BaseNamePattern(m_parts[BaseName]);
  if (m_mask.test(Counter)) {
    CString counter;
    counter.Format(L"%0*u", static_cast<int>(DecimalDigits(m_maxCount)), m_count);
    m_parts[Counter] = counter;
    m_partPatterns[Counter] = buildPattern(counter);
    if (m_maxCount != 0 && m_count > m_maxCount)
      m_count = 1;
  }
  if (m_mask.test(TimeStamp)) {
    m_parts[TimeStamp] = (timestamp && *timestamp) ? CString(timestamp) : McGetInsertCandidateTime();
    m_partPatterns[TimeStamp] = buildPattern(m_parts[TimeStamp]);
  }
  CFileNameBuilderBase<9>::process();
}

}  // namespace FileIO
