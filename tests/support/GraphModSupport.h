// Helpers of the graphic modules' tests (Zandrel's and the libraries built
// on it): the project's seas in memory with a layout sea of its own, a
// module tree made through the module register with a dispatcher that
// records the tree-view commands, a recording module user, a top module
// whose page window is a real window, and a reader of enhanced-metafile
// records.
#pragma once

#include <framework/framework.h>

#include <cadrimo/cadrimo.h>
#include <fannulo/fannulo.h>
#include <zandrel/zandrel.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace graphmodtest {

// The Application, Messages and Preference seas without files, and a layout
// sea in memory for the modules of a page. Any seas of an earlier test are
// closed first.
class CMemoryLayoutSeas {
public:
  CMemoryLayoutSeas() {
    CSeaBase::Cleanup();
    CSeaBase::InitMemoryOnly();
    m_layout = std::make_unique<CResourceSea>(4001);
  }
  ~CMemoryLayoutSeas() {
    m_layout.reset();
    CSeaBase::Cleanup();
  }
  CMemoryLayoutSeas(const CMemoryLayoutSeas&) = delete;
  CMemoryLayoutSeas& operator=(const CMemoryLayoutSeas&) = delete;

  CResourceSea& Layout() const { return *m_layout; }
  CResourceSea& Application() const { return *CSeaBase::ApplicationSea(); }
  CResourceSea& Messages() const { return *CSeaBase::MessagesSea(); }

  // The entry's value part as the file would hold it ("" when missing).
  static std::wstring Line(CResourceSea& sea, const wchar_t* key) {
    CResourceEntry* entry = sea.FindEntry(key);
    if (!entry)
      return std::wstring();
    CString line;
    entry->GetLineValuePart(line);
    return line.GetString();
  }

  // The entry's line as a file of the sea holds it ("" when missing): the
  // sea copied and written to a temporary file, which is read back.
  static std::wstring FileLine(const CResourceSea& sea, const wchar_t* key) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    static int counter = 0;
    const std::wstring path = std::wstring(folder) + L"graphmod_line_" + std::to_wstring(GetCurrentProcessId()) +
                              L"_" + std::to_wstring(++counter) + L".sea";
    CResourceSea copy(4001);
    copy.MergeContent(&sea);
    if (!copy.SaveAs(path.c_str()))
      return L"(not written)";
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      char buffer[4096];
      DWORD read = 0;
      while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
      CloseHandle(file);
    }
    DeleteFileW(path.c_str());
    const std::string wanted = std::string(CStringA(key).GetString()) + ":";
    std::size_t at = 0;
    while (at < bytes.size()) {
      std::size_t end = bytes.find("\r\n", at);
      if (end == std::string::npos)
        end = bytes.size();
      std::string line = bytes.substr(at, end - at);
      if (line.size() >= 3 && static_cast<unsigned char>(line[0]) == 0xEF)
        line = line.substr(3);  // the byte-order mark
      if (line.compare(0, wanted.size(), wanted) == 0)
        return std::wstring(line.begin(), line.end());
      at = end + 2;
    }
    return std::wstring();
  }

private:
  std::unique_ptr<CResourceSea> m_layout;
};

// The text as a sea, read from a file as a layout is (UTF-8, through the
// sea's own file reading); false when it cannot be written or read.
inline bool ReadLayoutText(const wchar_t* text, CResourceSea& sea) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  static int counter = 0;
  const std::wstring path = std::wstring(folder) + L"layout_text_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                            std::to_wstring(++counter) + L".sea";
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(length > 0 ? length - 1 : 0, '\0');
  if (length > 1)
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &bytes[0], length, nullptr, nullptr);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  const bool read = sea.Create(path.c_str(), true);
  DeleteFileW(path.c_str());
  return read;
}

// A dispatcher that records the commands the module tree view handles.
class CRecordingDispatcher : public CCommandDispatcher, public CCommandDispatcherClient {
public:
  struct Call {
    std::wstring command;
    const void* data;
  };

  CRecordingDispatcher() {
    AddClient(L"AddModuleToTreeView", this, &CRecordingDispatcher::OnAdd, L"test");
    AddClient(L"RemoveModuleFromTreeView", this, &CRecordingDispatcher::OnRemove, L"test");
    AddClient(L"RepaintTree", this, &CRecordingDispatcher::OnRepaint, L"test");
    AddClient(L"PrintLayoutView", this, &CRecordingDispatcher::OnPrint, L"test");
  }

  std::vector<Call> calls;

private:
  long OnAdd(std::uint32_t, const void* data, const wchar_t*, const void*) {
    calls.push_back({L"AddModuleToTreeView", data});
    return 0;
  }
  long OnRemove(std::uint32_t, const void* data, const wchar_t*, const void*) {
    calls.push_back({L"RemoveModuleFromTreeView", data});
    return 0;
  }
  long OnRepaint(std::uint32_t, const void* data, const wchar_t*, const void*) {
    calls.push_back({L"RepaintTree", data});
    return 0;
  }
  long OnPrint(std::uint32_t, const void* data, const wchar_t*, const void*) {
    calls.push_back({L"PrintLayoutView", data});
    return 0;
  }
};

// A user that writes what it is told into a shared log: "<name> destroyed
// <module instance>".
class CRecordingUser : public CGraphModUser {
public:
  CRecordingUser(const wchar_t* name, std::vector<std::wstring>& log) : CGraphModUser(name), m_log(log) {}
  void OnGraphModDestruction(CGraphMod* module) override {
    m_log.push_back(std::wstring(UserName().GetString()) + L" destroyed " + module->Name().GetString());
  }

private:
  std::vector<std::wstring>& m_log;
};

// A top module standing for the page: its page window is a real window,
// invalidations reach that window unless the tree is being drawn, and each
// one is recorded.
class CTestTopModule : public CGraphMod {
public:
  struct Invalidation {
    bool withRect;
    CRect rect;
  };

  CTestTopModule() = default;
  ~CTestTopModule() override {
    if (m_window.GetSafeHwnd())
      m_window.DestroyWindow();
  }

  // Creates the window (size in pixels) and the module with its seas.
  void Make(const wchar_t* instanceName, CResourceSea* sea, int width = 400, int height = 300) {
    m_window.CreateEx(0, AfxRegisterWndClass(0), L"Test page", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                      nullptr);
    SetUserIfName(instanceName);
    TheSea(sea);
    Create(instanceName, nullptr);
  }
  void CloseWindow() {
    if (m_window.GetSafeHwnd())
      m_window.DestroyWindow();
  }

  CWnd* PageWindow() override { return m_window.GetSafeHwnd() ? &m_window : nullptr; }
  CString ModuleName() override { return L"Test page"; }
  void Invalidate(int erase) override {
    if (IsDrawing())
      return;
    invalidations.push_back({false, CRect()});
    if (m_window.GetSafeHwnd())
      ::InvalidateRect(m_window.GetSafeHwnd(), nullptr, erase);
  }
  void InvalidateRect(const RECT* rect, int erase) override {
    if (IsDrawing())
      return;
    invalidations.push_back({true, rect ? CRect(*rect) : CRect()});
    if (m_window.GetSafeHwnd())
      ::InvalidateRect(m_window.GetSafeHwnd(), rect, erase);
  }

  // A module of a registered class made below the parent and appended to
  // it; its user-interface name is the instance name unless one is given.
  template <class T = CGraphMod>
  T* Add(const wchar_t* className, const wchar_t* instanceName, CGraphMod* parent = nullptr,
         const wchar_t* userIfName = nullptr) {
    CGraphMod* below = parent ? parent : this;
    CModule* module = CModuleMaker::CreateModule(className, instanceName, userIfName ? userIfName : instanceName, L"",
                                                 12, below, below->CommandDispatcher());
    if (!module)
      return nullptr;
    below->AddModule(module);
    return dynamic_cast<T*>(module);
  }

  std::vector<Invalidation> invalidations;

private:
  CWnd m_window;
};

// The records of an enhanced metafile, read from its bytes.
class CEmfRecords {
public:
  struct Record {
    std::uint32_t type;
    std::vector<std::uint8_t> bytes;  // the whole record, header included
    std::uint32_t Dword(std::size_t offset) const {
      std::uint32_t value = 0;
      if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 4);
      return value;
    }
    std::int32_t Long(std::size_t offset) const { return static_cast<std::int32_t>(Dword(offset)); }
  };
  struct Pen {
    std::uint32_t style;
    std::int32_t width;
    COLORREF colour;
  };

  explicit CEmfRecords(HENHMETAFILE metafile) {
    const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
    std::vector<std::uint8_t> bytes(size);
    if (size)
      GetEnhMetaFileBits(metafile, size, bytes.data());
    Read(bytes);
  }
  explicit CEmfRecords(const std::vector<std::uint8_t>& bytes) { Read(bytes); }

  const std::vector<Record>& All() const { return m_records; }
  std::size_t Count(std::uint32_t type) const {
    std::size_t n = 0;
    for (const Record& record : m_records)
      n += record.type == type;
    return n;
  }
  // Pens made by EMR_CREATEPEN and EMR_EXTCREATEPEN, in order.
  std::vector<Pen> Pens() const {
    std::vector<Pen> pens;
    for (const Record& record : m_records) {
      if (record.type == EMR_CREATEPEN)  // ihPen, LOGPEN{style, POINT width, colour}
        pens.push_back({record.Dword(12), record.Long(16), record.Dword(24)});
      else if (record.type == EMR_EXTCREATEPEN)  // ihPen, offBmi, cbBmi, offBits, cbBits, EXTLOGPEN
        pens.push_back({record.Dword(28), record.Long(32), record.Dword(40)});
    }
    return pens;
  }
  // Hatch styles of the brushes made by EMR_CREATEBRUSHINDIRECT.
  std::vector<std::uint32_t> Hatches() const {
    std::vector<std::uint32_t> hatches;
    for (const Record& record : m_records)
      if (record.type == EMR_CREATEBRUSHINDIRECT)  // ihBrush, LOGBRUSH32{style, colour, hatch}
        hatches.push_back(record.Dword(20));
    return hatches;
  }
  // Opaque fills (FillSolidRect: a background colour and an opaque text
  // rectangle without text): the colour and the rectangle in logical units.
  std::vector<std::pair<COLORREF, CRect>> Fills() const {
    std::vector<std::pair<COLORREF, CRect>> fills;
    COLORREF background = RGB(255, 255, 255);
    for (const Record& record : m_records) {
      if (record.type == EMR_SETBKCOLOR)
        background = record.Dword(8);
      else if (record.type == EMR_EXTTEXTOUTW && (record.Dword(52) & ETO_OPAQUE))
        // rclBounds, iGraphicsMode, exScale, eyScale, EMRTEXT{ptlReference, nChars, offString, options, rcl}
        fills.push_back({background, CRect(record.Long(56), record.Long(60), record.Long(64), record.Long(68))});
    }
    return fills;
  }
  // Point counts of the EMR_POLYLINE and EMR_POLYLINE16 records.
  std::vector<std::uint32_t> PolylineCounts() const {
    std::vector<std::uint32_t> counts;
    for (const Record& record : m_records)
      if (record.type == EMR_POLYLINE || record.type == EMR_POLYLINE16)
        counts.push_back(record.Dword(24));
    return counts;
  }

private:
  void Read(const std::vector<std::uint8_t>& bytes) {
    std::size_t at = 0;
    while (bytes.size() - at >= 8) {
      std::uint32_t type = 0;
      std::uint32_t size = 0;
      std::memcpy(&type, bytes.data() + at, 4);
      std::memcpy(&size, bytes.data() + at + 4, 4);
      if (size < 8 || size > bytes.size() - at)
        break;
      m_records.push_back({type, std::vector<std::uint8_t>(bytes.begin() + at, bytes.begin() + at + size)});
      at += size;
    }
  }

  std::vector<Record> m_records;
};

}  // namespace graphmodtest
