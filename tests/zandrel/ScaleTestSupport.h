// Scale grids on a real page (centimetre units, so label fonts have their
// size in points): a page that counts its invalidations, a grid whose
// protected operations the tests reach, and the texts a drawing records.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <memory>
#include <string>
#include <vector>

#include "support/GraphModSupport.h"

namespace scaletest {

class CCountingPage : public CGOutputWndContainer {
public:
  void Invalidate(int erase) override {
    if (!IsDrawing())
      ++invalidations;
    CGOutputWndContainer::Invalidate(erase);
  }
  void InvalidateRect(const RECT* rect, int erase) override {
    if (!IsDrawing())
      ++invalidations;
    CGOutputWndContainer::InvalidateRect(rect, erase);
  }
  int invalidations = 0;
};

// The protected operations the derived plots use, and the bounds commands
// that reach the grid.
class CTestGrid : public CGScaleGrid {
public:
  using CGScaleGrid::InvalidateXBounds;
  using CGScaleGrid::RemoveAllMarks;
  using CGScaleGrid::RemoveMark;
  using CGScaleGrid::SetNewMark;
  using CGScaleGrid::SetXBounds;
  using CGScaleGrid::SetYBounds;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* sender) override {
    if (command && (command->Is(L"SetXBounds") || command->Is(L"SetYBounds")))
      received.push_back({command->Name, command->Values[0], command->Values[1]});
    return CGScaleGrid::ProcessGMCommand(command, sender);
  }
  using CGraphMod::ProcessGMCommand;
  struct Received {
    std::wstring name;
    double lo, hi;
  };
  std::vector<Received> received;
};

// A text drawn into a metafile: where it starts (logical units of the
// drawing's coordinates) and what it says.
struct DrawnText {
  std::wstring text;
  int x;
  int y;
};

inline std::vector<DrawnText> TextsOf(const graphmodtest::CEmfRecords& records) {
  std::vector<DrawnText> texts;
  for (const auto& record : records.All()) {
    if (record.type != EMR_EXTTEXTOUTW)
      continue;
    // EMR_EXTTEXTOUTW: rclBounds, iGraphicsMode, exScale, eyScale, then
    // EMRTEXT {ptlReference, nChars, offString, ...}.
    const std::uint32_t count = record.Dword(44);
    const std::uint32_t offset = record.Dword(48);
    if (count == 0 || offset + count * 2 > record.bytes.size())
      continue;
    std::wstring text(count, L'\0');
    std::memcpy(&text[0], record.bytes.data() + offset, count * 2);
    texts.push_back({text, record.Long(36), record.Long(40)});
  }
  return texts;
}

inline std::vector<std::wstring> Strings(const std::vector<DrawnText>& texts) {
  std::vector<std::wstring> strings;
  for (const DrawnText& text : texts)
    strings.push_back(text.text);
  return strings;
}

class ScaleGridFixture : public testing::Test {
protected:
  void SetUp() override {
    parent = std::make_unique<CModule>(L"Layouts", 12);
    window.CreateEx(0, AfxRegisterWndClass(0), L"Scale page", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                    nullptr);
  }
  void TearDown() override {
    if (page) {
      page->PreDestroy();
      parent->RemoveModule(page);
      delete page;
    }
    parent.reset();
    if (window.GetSafeHwnd())
      window.DestroyWindow();
  }

  // The page, made from what the layout sea holds by then.
  CCountingPage* MakePage() {
    page = new CCountingPage;
    page->SetUserIfName(L"P");
    page->TheSea(&seas.Layout());
    page->TheProjectSea(&seas.Application());
    page->Create(L"P", parent.get());
    parent->AddModule(page);
    return page;
  }

  // A grid at (x, y), w × h centimetres, on the page (made when missing).
  template <class T = CTestGrid>
  T* AddGrid(const wchar_t* name, float x = 1, float y = 1, float w = 4, float h = 3, CGraphMod* below = nullptr) {
    if (!page)
      MakePage();
    CString line;
    line.Format(L"%g %g %g %g 0", x, y, h, w);
    seas.Layout().SetLine(CString(name) + L"_CGRectangle", line);
    auto* grid = new T;
    grid->SetUserIfName(name);
    CGraphMod* owner = below ? below : page;
    grid->Create(name, owner);
    owner->AddModule(grid);
    return grid;
  }

  graphmodtest::CEmfRecords DrawToMetafile() {
    CClientDC reference(&window);
    CMetaFileDC metafileDc;
    metafileDc.CreateEnhanced(&reference, nullptr, nullptr, nullptr);
    page->OnDraw(&metafileDc);
    HENHMETAFILE metafile = metafileDc.CloseEnhanced();
    graphmodtest::CEmfRecords records(metafile);
    DeleteEnhMetaFile(metafile);
    return records;
  }

  std::vector<DrawnText> DrawnTexts() { return TextsOf(DrawToMetafile()); }

  graphmodtest::CMemoryLayoutSeas seas;
  std::unique_ptr<CModule> parent;
  CCountingPage* page = nullptr;
  CWnd window;
};

}  // namespace scaletest
