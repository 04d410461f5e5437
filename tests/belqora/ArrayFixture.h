// The array manager's tests: a page standing for the layout with the
// manager below it (made by its registered name), a child that records the
// graphic commands it is passed, and curves and arrays to hand over.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <undrava/undrava.h>

#include <memory>
#include <string>
#include <vector>

#include "support/GraphModSupport.h"
#include "support/UiTestHelpers.h"

namespace arraytest {

// A child graphic module that records the names of the commands it gets.
class CRecordingChild : public CGraphMod {
public:
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override {
    if (command)
      names.push_back(command->Name);
    return CGraphMod::ProcessGMCommand(command, text);
  }
  std::vector<std::wstring> names;
};

// A curve of n samples over x 0 ... xMax, sample i = base + i, at T t.
inline CSigCurveExt Curve(std::size_t n, float t, float base = 0.0f, float xMax = 100.0f) {
  CSigCurveExt curve(n);
  curve.SetXMinMax(0.0f, xMax);
  for (std::size_t i = 0; i < n; ++i)
    curve.SetAt(i, base + static_cast<float>(i));
  curve.ResetVMinMax();
  curve.Date(t);
  return curve;
}

// An array of curves with the given lengths at T 0, 1, 2, ...
inline std::unique_ptr<CSigCurveArray> Array(const std::vector<std::size_t>& lengths, const wchar_t* name = L"") {
  auto array = std::make_unique<CSigCurveArray>(static_cast<int>(lengths.size()));
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const CSigCurveExt curve = Curve(lengths[i], static_cast<float>(i), static_cast<float>(i));
    array->KurveSetzen(i, &curve);
  }
  array->Name() = name;
  return array;
}

class ArrayFixture : public ::testing::Test {
protected:
  void SetUp() override { top.Make(L"Page", &seas.Layout()); }
  void TearDown() override {
    top.CloseWindow();
    uitest::PumpPending();
  }

  // The manager below the page, its keys set first (the sea's lines, "key:
  // value"), then post-created as the page does.
  CGArrayManager* Make(const std::vector<std::pair<std::wstring, std::wstring>>& keys = {},
                       const wchar_t* name = L"Array") {
    for (const auto& key : keys)
      seas.Layout().SetLine(key.first.c_str(), key.second.c_str());
    auto* manager = top.Add<CGArrayManager>(L"CGArrayManager", name);
    if (manager)
      manager->PostCreate();
    return manager;
  }

  CRecordingChild* AddChild(CGraphMod* parent) {
    auto* child = new CRecordingChild;
    child->Create(L"Child", parent);
    parent->AddModule(child);
    return child;
  }

  graphmodtest::CMemoryLayoutSeas seas;
  graphmodtest::CTestTopModule top;
};

}  // namespace arraytest
