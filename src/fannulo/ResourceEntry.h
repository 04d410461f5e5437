// One line of a sea: a named entry with whitespace-separated values, a
// comment, or a list entry with its value lines and closing line. Holds the
// line as read, splits it into values, and builds it again when values change.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <vector>

class CUnicodeFile;
class CResSeaTableInterface;
class CResourceSea;
class CResourceList;
class CSeaIndex;

// Raised by entries (and seas) with a text and a kind code: 0 self test and
// sea creation, 1 line too long in a list, 2 syntax, 3 value index or line
// length, 4 wrong use of list operations, 5 unknown format element or type.
class FANNULO_API CResourceSeaException {
public:
  CResourceSeaException(const wchar_t* text, std::uint32_t kind) : m_text(text), m_kind(kind) {}
  const CString& Text() const { return m_text; }
  std::uint32_t Kind() const { return m_kind; }

  CString m_text;
  std::uint32_t m_kind;
};

// The buffers of one sea's entries: small ones of 16 characters and larger
// ones in steps of 16, taken and given back, all freed with the pool.
class FANNULO_API CResValueReservoir {
public:
  static constexpr std::size_t Granularity = 16;

  explicit CResValueReservoir(std::size_t smallBuffers);
  ~CResValueReservoir();
  CResValueReservoir(const CResValueReservoir&) = delete;
  CResValueReservoir& operator=(const CResValueReservoir&) = delete;

  // A buffer of at least the given number of characters; its real capacity
  // goes to capacity.
  wchar_t* Take(std::size_t characters, std::size_t& capacity);
  void Give(wchar_t* buffer, std::size_t capacity);

private:
  static constexpr std::size_t kClasses = 512;  // pooled sizes 32, 48, ... 8192 characters

  struct FreeBuffer {
    FreeBuffer* next;
  };

  wchar_t* Carve(std::size_t characters);

  wchar_t** m_blocks = nullptr;  // blocks cut into buffers
  std::size_t m_blockCount = 0;
  std::size_t m_blockCapacity = 0;
  wchar_t* m_next = nullptr;     // rest of the current block
  std::size_t m_left = 0;
  FreeBuffer* m_small = nullptr;
  FreeBuffer* m_large[kClasses] = {};
  std::uint64_t m_occupied[kClasses / 64] = {};  // which size classes hold buffers
  std::multimap<std::size_t, wchar_t*> m_huge;   // buffers beyond the largest class
  std::size_t m_freeLarge = 0;                   // buffers given back into m_large and m_huge
};

class FANNULO_API CResourceEntry : public CObject {
  DECLARE_DYNAMIC(CResourceEntry)
  friend class CResourceSea;
  friend class CResourceList;
  friend class CSeaIndex;

public:
  // Bits of the status.
  enum : std::uint32_t {
    flagAccessed = 0x01,
    flagModified = 0x02,
    flagComment = 0x04,
    flagList = 0x08,
    flagListLine = 0x10,
    flagListEnd = 0x20,
    flagListContinued = 0x40,
    flagSyntaxError = 0x80,
  };
  // Places of a new list line.
  enum : int { addTail = 14, addHead = 15, addAfter = 16, addBefore = 18 };

  explicit CResourceEntry(CResValueReservoir* reservoir = nullptr, std::uint32_t flags = 0,
                          const wchar_t* name = nullptr);
  // A copy is an entry of its own that uses no pool.
  CResourceEntry(const CResourceEntry& other);
  ~CResourceEntry() override;

  // Entries of a sea live in its pool (new (reservoir) CResourceEntry(reservoir, ...));
  // plain new takes them from the heap. Either kind is deleted with delete.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, CResValueReservoir* reservoir);
  static void operator delete(void* block);
  static void operator delete(void* block, CResValueReservoir* reservoir);

  CResourceEntry& operator=(const CResourceEntry& other);
  CResourceEntry& operator=(const wchar_t* line);
  CResourceEntry& operator=(const char* line);
  bool operator==(const CResourceEntry& other) const;
  bool operator!=(const CResourceEntry& other) const { return !(*this == other); }
  CResourceEntry& operator+=(const CResourceEntry& other);

  const wchar_t* Name() const { return m_name; }
  std::size_t NValues() const { return m_valueCount; }
  std::uint32_t Status() const { return m_flags; }
  bool Accessed() const { return (m_flags & flagAccessed) != 0; }
  bool Modified() const { return (m_flags & flagModified) != 0; }
  bool IsComment() const { return (m_flags & flagComment) != 0; }
  bool IsListEntry() const { return (m_flags & flagList) != 0; }
  bool IsListLine() const { return (m_flags & flagListLine) != 0; }
  bool IsListEnd() const { return (m_flags & flagListEnd) != 0; }
  bool IsListContinued() const { return (m_flags & flagListContinued) != 0; }
  bool SyntaxError() const { return (m_flags & flagSyntaxError) != 0; }
  bool IsNormalEntry() const { return (m_flags & ~std::uint32_t(flagAccessed | flagModified)) == 0; }
  void SetAccessed() { m_flags |= flagAccessed; }
  void SetModified() { m_flags |= flagAccessed | flagModified; }
  void ResetModified() { m_flags &= ~std::uint32_t(flagModified); }

  // The one way a value changes: index = count appends.
  void WertNeuSetzen(const wchar_t* text, std::size_t index);

  void GetLine(CString& line);
  void GetLineValuePart(CString& text);
  void GetLineValuePartC(wchar_t* buffer, std::size_t size);
  void SetSeaLine(const wchar_t* valueText);
  void SetToComment(const wchar_t* text = nullptr);
  void Truncate(std::size_t n);

  // The stored text of a value (marks the entry accessed); null when missing.
  const wchar_t* EintragText(std::size_t index);

  // Typed values by index. Every getter marks the entry accessed. Plain
  // getters give 0 (false, empty) for a missing value; the Fb getters append
  // the fallback when the index equals the count, and give it unchanged
  // beyond. Numbers are read as their longest valid prefix, in the "C" locale.
  bool GetBool(std::size_t index);
  bool GetBoolFb(std::size_t index, bool fallback);
  int GetInt(std::size_t index);
  int GetIntFb(std::size_t index, int fallback);
  long GetLong(std::size_t index);
  long GetLongFb(std::size_t index, long fallback);
  float GetFloat(std::size_t index);
  float GetFloatFb(std::size_t index, float fallback);
  double GetDouble(std::size_t index);
  double GetDoubleFb(std::size_t index, double fallback);
  std::int64_t GetHex(std::size_t index);
  std::int64_t GetHexFb(std::size_t index, std::int64_t fallback);
  std::uintptr_t GetAddress(std::size_t index);
  std::uintptr_t GetAddressFb(std::size_t index, std::uintptr_t fallback);
  std::int64_t GetInt64(std::size_t index);
  std::int64_t GetInt64Fb(std::size_t index, std::int64_t fallback);
  // Red, green and blue from the values index, index + 1 and index + 2.
  COLORREF GetRgbColor(std::size_t index);
  COLORREF GetRgbColorFb(std::size_t index, COLORREF fallback);
  CString GetString(std::size_t index);
  // The buffer forms never write beyond size characters (bytes); a text that
  // does not fit is cut and they return false.
  bool GetString(wchar_t* buffer, std::size_t size, std::size_t index);
  bool GetString(char* buffer, std::size_t size, std::size_t index);  // code page 1252
  CString GetStringFb(std::size_t index, const wchar_t* fallback);
  bool GetStringFb(wchar_t* buffer, std::size_t size, std::size_t index, const wchar_t* fallback);
  bool GetStringFb(char* buffer, std::size_t size, std::size_t index, const char* fallback);
  template <class T>
  T Get(std::size_t index);

  // Typed setters by index (index = count appends). Numbers are written in
  // the "C" locale.
  void SetBool(bool value, std::size_t index);
  void SetInt(int value, std::size_t index);
  void SetLong(long value, std::size_t index);
  void SetFloat(float value, std::size_t index);
  void SetDouble(double value, std::size_t index);
  void SetHex(std::int64_t value, std::size_t index);
  void SetAddress(std::uintptr_t value, std::size_t index);
  void SetInt64(std::int64_t value, std::size_t index);
  void SetRgbColor(COLORREF color, std::size_t index);
  void SetString(const CString& text, std::size_t index);
  void SetText(const CString& text, std::size_t index);
  void SetText(const wchar_t* text, std::size_t index);
  void SetText(const char* text, std::size_t index, unsigned codePage);
  template <class T>
  void Set(T value, std::size_t index);

  // The whole entry as a collection of integers, from value 0 on.
  std::size_t GetIntVector(int* values, std::size_t n);
  std::size_t GetIntSet(std::set<int>& values);
  std::size_t GetIntMap(std::map<int, int>& values);
  std::size_t GetIntMap(std::map<int, unsigned>& values);
  void SetIntVector(const int* values, std::size_t n);
  void SetIntSet(const std::set<int>& values);
  void SetIntMap(const std::map<int, int>& values);
  void SetIntMap(const std::map<int, unsigned>& values);

  // Transfers driven by a blank-separated format of elements "%s" (text),
  // "%c" (character), "%d", "%ld", "%f", "%lf" and "%x" (address), one per
  // value. GetVarArgP fills what the pointers point to (a CString for "%s")
  // and stops at the first missing value, returning the count read;
  // SetVarArg takes 8-byte slots (a text pointer for "%s", a double for
  // "%f"), SetVarArgP pointers to the values (a CString for "%s").
  enum VarArgType : int { varText = 1, varChar, varInt, varLong, varFloat, varDouble, varAddress };
  int FormatInterpretieren(const wchar_t* element) const;
  std::size_t GetVarArgP(std::size_t start, const wchar_t* format, void* const* destinations);
  void SetVarArg(const wchar_t* format, const std::uint64_t* slots);
  void SetVarArgP(const wchar_t* format, const void* const* values);

  bool Selbsttest(bool reconstruct);

protected:
  CResourceEntry* AddListLine(int mode, POSITION position);
  CResourceEntry* AddListLine(const CResourceEntry& line, POSITION position);
  CResourceEntry* AddListLine(const wchar_t* lineText, int mode);
  // Positions of list lines are the lines themselves.
  POSITION GetListenZeile() const;
  POSITION GetLastListenZeile() const;
  CResourceEntry* NextListenZeile(POSITION& position);
  CResourceEntry* PrevListenZeile(POSITION& position);
  void SubListeLoeschen();
  void RemoveListLine(POSITION position);
  std::size_t ListLineCount() const;

  // Reads the lines of a list right after its header. Returns the lines
  // consumed; the count and the last raw line also reach the pointers, since
  // a syntax error is raised only after the rest of the list was taken in.
  unsigned ReadListLines(CUnicodeFile& file, bool append, unsigned* consumed = nullptr,
                         CString* lastLine = nullptr);
  void WriteToSeaFile(CUnicodeFile& file);
  // Reads the table's current row (for a list, its rows up to the closing
  // row). *exhausted becomes true when the rows ran out inside a list.
  void ReadFromTable(CResSeaTableInterface* table, bool* exhausted = nullptr);
  void WriteToTable(CResSeaTableInterface* table);

private:
  struct Value {
    wchar_t* text;
    std::size_t capacity;
  };
  // What only a list entry has: its lines and its closing line.
  struct ListPart {
    CResourceEntry* first;
    CResourceEntry* last;
    std::size_t count;
    CResourceEntry* end;
  };

  static POSITION ToPosition(const CResourceEntry* line) {
    return reinterpret_cast<POSITION>(const_cast<CResourceEntry*>(line));
  }
  static CResourceEntry* FromPosition(POSITION position) { return reinterpret_cast<CResourceEntry*>(position); }
  CResourceEntry* NewLine(std::uint32_t flags);
  ListPart& List();
  void LinkLine(CResourceEntry* line, CResourceEntry* after);
  void UnlinkLine(CResourceEntry* line);
  void DropList();

  void Clear();
  // As operator= with a line whose length is known (the reading of a sea).
  void AssignLine(const wchar_t* line, std::size_t length);
  void ReleaseValues();
  void DropLastValue();
  void SetName(const wchar_t* name, std::size_t length);
  void SetLineText(const wchar_t* text, std::size_t length);
  void ResetEndLine();
  void CopyListFrom(const CResourceEntry& other);
  std::size_t ZeileZerlegen(std::size_t length);
  std::size_t ZeileWerteZerlegen(const wchar_t* text, bool store);
  void Split();
  void EnsureSplit() {
    if (m_unsplit)
      Split();
  }
  Value& NewValue(std::size_t length);
  void PushValue(const wchar_t* text, std::size_t length);
  void AppendValue(const wchar_t* token, std::size_t length, bool quotedToken);
  void SeeZeileErneuern();
  void BuildIfStale() {
    if (m_stale)
      SeeZeileErneuern();
  }
  const wchar_t* ValuePart() const { return m_line + m_valuePos; }
  wchar_t* TakeBuffer(std::size_t characters, std::size_t& capacity);
  void GiveBuffer(wchar_t* buffer, std::size_t capacity);
  [[noreturn]] void Raise(std::uint32_t kind, const wchar_t* format, ...) const;
  void SetSyntaxError() { m_flags |= flagAccessed | flagComment | flagSyntaxError; }
  const wchar_t* ValueText(std::size_t index);
  std::vector<CString> FormatElements(const wchar_t* format) const;

  // Identifier and line text live in the pool; both are the empty text when
  // there is none.
  wchar_t* m_name;
  wchar_t* m_line;
  std::uint32_t m_nameCapacity = 0;
  std::uint32_t m_lineCapacity = 0;
  std::uint32_t m_valuePos = 0;
  std::uint32_t m_flags = 0;
  bool m_stale = true;
  // The values of a line read from a file are split from the line when they
  // are first asked for; the line was checked when it was read.
  bool m_unsplit = false;
  // Hash of the identifier, kept by the sea's index while the entry is in it.
  std::uint32_t m_indexHash = 0;
  // The values: an array that doubles its capacity from 1, in the pool.
  std::uint32_t m_valueCount = 0;
  std::uint32_t m_valueCapacity = 0;
  Value* m_values = nullptr;
  CResValueReservoir* m_reservoir;
  // Neighbours when this entry is a line of a list.
  CResourceEntry* m_previous = nullptr;
  CResourceEntry* m_next = nullptr;
  ListPart* m_list = nullptr;
};

// The text with double quotes removed at both ends.
template <>
inline CString CResourceEntry::Get<CString>(std::size_t index) {
  CString text = GetString(index);
  text.Trim(L'"');
  return text;
}

template <>
inline void CResourceEntry::Set<const wchar_t*>(const wchar_t* value, std::size_t index) {
  SetText(value, index);
}

template <>
inline void CResourceEntry::Set<CString>(CString value, std::size_t index) {
  SetText(value, index);
}

namespace ResourceSea {

// One token of a stream: a quoted token keeps its blanks (quotes dropped),
// any other runs to the next white space.
FANNULO_API std::wistream& operator>>(std::wistream& in, CString& token);
// "" for an empty text, quotes around a text holding white space.
FANNULO_API std::wostream& operator<<(std::wostream& out, const CString& text);

}  // namespace ResourceSea
