// Whether a call raises the framework's invalid-argument exception, for the
// test programs that check it. Framework exceptions are thrown by pointer;
// the caught one is deleted.
#pragma once

#include <framework/FrameworkCore.h>

template <class Fn>
bool ThrowsInvalidArg(Fn fn) {
  try {
    fn();
  } catch (CInvalidArgException* e) {
    e->Delete();
    return true;
  } catch (CException* e) {
    e->Delete();
  }
  return false;
}
