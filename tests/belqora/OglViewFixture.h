// The OpenGL view modules' tests: the visualizer's page standing for the
// layout (its window real) with the modules made through the module
// register, and curve arrays for them to show.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <undrava/undrava.h>
#include <zandrel/zandrel.h>

#include <memory>
#include <string>
#include <vector>

#include "fannulo/ResourceSea.h"
#include "VisualizerFixture.h"
#include "support/GraphModSupport.h"
#include "support/UiTestHelpers.h"

namespace oglviewtest {

// n curves of the given length over x 0 ... xMax at T 0, 1, 2, ...; sample i
// of curve k is k + i.
inline std::unique_ptr<CSigCurveArray> Ramps(std::size_t curves, std::size_t length, float xMax) {
  auto array = std::make_unique<CSigCurveArray>(static_cast<int>(curves));
  for (std::size_t k = 0; k < curves; ++k) {
    CSigCurveExt curve(length);
    curve.SetXMinMax(0.0f, xMax);
    for (std::size_t i = 0; i < length; ++i)
      curve.SetAt(i, static_cast<float>(k + i));
    curve.ResetVMinMax();
    curve.Date(static_cast<float>(k));
    array->KurveSetzen(k, &curve);
  }
  return array;
}

// The visualizer's page and seas, with the view modules made through the
// module register.
class OglViewFixture : public visualizertest::VisualizerFixture {
protected:
  template <class T>
  T* Make(const wchar_t* className, const wchar_t* name, float x = 1, float y = 1, float w = 3, float h = 2) {
    Place(name, x, y, w, h);
    auto* module = top.Add<T>(className, name);
    if (module)
      module->PostCreate();
    return module;
  }
  COglContainer* Make3D(const wchar_t* name = L"Ogl3") { return Make<COglContainer>(L"COglContainer", name); }
  COglManager* Make2D(const wchar_t* name = L"Ogl2") { return Make<COglManager>(L"COglManager", name); }

  // A value stored under the module's key, read without creating it.
  float Stored(const CString& key, std::size_t index, float fallback = -12345.0f) {
    float value = fallback;
    seas.Layout().LookupFloat(lookup::read_only, key, value, index);
    return value;
  }
  int StoredInt(const CString& key, std::size_t index, int fallback = -12345) {
    int value = fallback;
    seas.Layout().LookupInt(lookup::read_only, key, value, index);
    return value;
  }

};

}  // namespace oglviewtest
