// The section exporter's and the visualizer's tests: a page standing for the
// layout (its window real) with the modules made from an in-memory layout
// sea through Zandrel's module register, section plots and text boxes
// beside them, a user that logs what it is told, and a module with a
// scaling of its own that records the commands it gets.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <undrava/undrava.h>
#include <zandrel/zandrel.h>

#include <memory>
#include <string>
#include <vector>

#include "ArrayFixture.h"
#include "support/GraphModSupport.h"
#include "zandrel/plot/SigCurvePlot.h"
#include "zandrel/scale/ScaleGrid.h"
#include "zandrel/scale/ScalePages.h"
#include "zandrel/text/GTextBox.h"
#include "support/UiTestHelpers.h"

namespace visualizertest {

// A user that logs the messages it gets: position, data and text.
class CLoggingUser : public CGraphModUser {
public:
  struct Message {
    unsigned long code;
    void* data;
    std::wstring text;
  };
  long OnMessageFromGraphMod(unsigned long code, void* data, const wchar_t* text, CGraphMod*) override {
    messages.push_back({code, data, text ? text : L""});
    return 0;
  }
  std::vector<Message> messages;
};

// A module with an axis scaling of its own (the scale-grid bit): it answers
// the get-scale commands with its range and logs every command.
class CScaleSource : public CGraphMod {
public:
  unsigned int SupportedDataSource() override { return 0x2000; }
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override {
    if (!command)
      return 0;
    commands.push_back(command->Name);
    if (std::wstring(command->Name).find(L"Scale") != std::wstring::npos) {
      command->Values[0] = min;
      command->Values[1] = max;
      command->Values[2] = step;
      return 1;
    }
    if (std::wstring(command->Name).find(L"Bounds") != std::wstring::npos) {
      bounds[0] = command->Values[0];
      bounds[1] = command->Values[1];
      return 1;
    }
    return CGraphMod::ProcessGMCommand(command, text);
  }
  double min = 2;
  double max = 8;
  double step = 1;
  double bounds[2] = {};
  std::vector<std::wstring> commands;
};

// n curves of the given length over x 0 … xMax at T 0, 1, 2, …; sample i of
// curve k is k + i. Curve k is named "c<k>".
inline std::unique_ptr<CSigCurveArray> Array(std::size_t curves, std::size_t length, float xMax,
                                             const wchar_t* xUnit = L"Hz", const wchar_t* tUnit = L"s") {
  auto array = std::make_unique<CSigCurveArray>(static_cast<int>(curves));
  for (std::size_t k = 0; k < curves; ++k) {
    CSigCurveExt curve = arraytest::Curve(length, static_cast<float>(k), static_cast<float>(k), xMax);
    curve.SetXUnit(CString(xUnit));
    curve.SetYUnit(CString(L"V"));
    curve.SetName((L"c" + std::to_wstring(k)).c_str());
    array->KurveSetzen(k, &curve);
  }
  array->SetTUnit(CString(tUnit));
  array->Name() = L"Array";
  return array;
}

class VisualizerFixture : public ::testing::Test {
protected:
  void SetUp() override {
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
    top.Make(L"Page", &seas.Layout(), 1000, 800);
    top.TheProjectSea(&seas.Application());
  }
  void TearDown() override {
    top.CloseWindow();
    uitest::PumpPending();
  }

  // The rectangle of a module as the layout holds it (centimetres).
  void Place(const wchar_t* name, float x, float y, float w, float h) {
    CString line;
    line.Format(L"%g %g %g %g 0", x, y, h, w);
    seas.Layout().SetLine(CString(name) + L"_CGRectangle", line);
  }

  CGArraySectionExporter* MakeExporter(const wchar_t* name = L"Exp") {
    Place(name, 0.5f, 0.5f, 3, 3);
    auto* exporter = top.Add<CGArraySectionExporter>(L"CGArraySectionExporter", name);
    if (exporter)
      exporter->PostCreate();
    return exporter;
  }

  // The visualizer is no registered class: it is made as the page would
  // make a class derived from it.
  CGArrayVisualizer* MakeVisualizer(const wchar_t* name = L"Vis", float x = 0.5f, float y = 0.5f, float w = 4,
                                    float h = 3) {
    Place(name, x, y, w, h);
    auto* visualizer = new CGArrayVisualizer;
    visualizer->SetUserIfName(name);
    visualizer->Create(name, &top);
    top.AddModule(visualizer);
    visualizer->PostCreate();
    return visualizer;
  }

  CGSigCurvePlot* AddPlot(const wchar_t* name, float x = 5, float y = 0.5f, float w = 3, float h = 2) {
    Place(name, x, y, w, h);
    auto* plot = top.Add<CGSigCurvePlot>(L"CGSigCurvePlot", name);
    if (plot)
      plot->PostCreate();
    return plot;
  }

  CGTextBox* AddTextBox(const wchar_t* name, CGraphMod* below = nullptr) {
    Place(name, 5, 6, 3, 1);
    auto* box = top.Add<CGTextBox>(L"CGTextBox", name, below);
    if (box)
      box->PostCreate();
    return box;
  }

  static bool HasUser(CGraphMod* module, CGraphModUser* user) { return module->GraphModUsers().Find(user) != nullptr; }

  static std::size_t CurveCount(CGSigCurvePlot* plot) {
    std::size_t n = 0;
    for (int s = 0; s < 64; ++s)
      if (plot->SourceInUse(s))
        n += plot->Curves(s).size();
    return n;
  }

  graphmodtest::CMemoryLayoutSeas seas;
  graphmodtest::CTestTopModule top;
};

}  // namespace visualizertest
