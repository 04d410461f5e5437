// A page with its seas in memory for the text boxes' tests: boxes made
// through the module register below it, the measured line height of a box's
// font, and a box sized so that a given number of lines fits.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"

namespace textboxtest {

class TextBoxFixture : public testing::Test {
protected:
  void SetUp() override {
    page = new CGOutputWndContainer;
    page->SetUserIfName(L"P");
    page->TheSea(&seas.Layout());
    page->TheProjectSea(&seas.Application());
    page->Create(L"P", nullptr);
  }
  void TearDown() override {
    page->PreDestroy();
    delete page;
  }

  template <class T>
  T* Add(const wchar_t* className, const wchar_t* name, const wchar_t* userName = nullptr) {
    CModule* module = CModuleMaker::CreateModule(className, name, userName ? userName : name, L"", 12, page,
                                                 page->CommandDispatcher());
    if (!module)
      return nullptr;
    page->AddModule(module);
    return dynamic_cast<T*>(module);
  }

  // The line height of the box's font as it is drawn, in pixels of a
  // memory canvas (one logical unit each).
  static int LineHeight(CGTextBox* box) {
    DibCanvas canvas(10, 10);
    LOGFONTW font = box->TextFont();
    font.lfHeight = box->Pt(font.lfHeight);
    HFONT handle = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(canvas.dc.GetSafeHdc(), handle);
    TEXTMETRICW metrics{};
    GetTextMetricsW(canvas.dc.GetSafeHdc(), &metrics);
    SelectObject(canvas.dc.GetSafeHdc(), old);
    DeleteObject(handle);
    return metrics.tmHeight + metrics.tmExternalLeading;
  }

  // Makes the box high enough for exactly the lines (and half a line
  // more) and draws the page once, which counts the lines that fit.
  void FitLines(CGTextBox* box, int lines, float width = 6.0f) {
    const int height = LineHeight(box);
    box->SetPos(0.1f, 0.1f, false);
    box->SetSize(width, static_cast<float>(lines * height + height / 2) / 100.0f, false);
    Draw();
  }

  void Draw(int width = 800, int height = 600) {
    DibCanvas canvas(width, height);
    page->OnDraw(&canvas.dc);
  }

  static std::wstring Text(const CString& text) { return text.GetString(); }

  graphmodtest::CMemoryLayoutSeas seas;
  CGOutputWndContainer* page = nullptr;
};

}  // namespace textboxtest
