// What every window and module of the evaluation library shares: the
// library's instance handle, the texts of its own string table, and the call
// through which work that arrives on another thread runs on the GUI thread,
// where all evaluation state lives.
#pragma once

#include <framework/FrameworkCore.h>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// The module handle of the library's extension-module record: the one
// handle for every resource of the library.
TOBREKK_API HINSTANCE TobrekkInstanceHandle();

// The text of the library's string-table entry; "" for an id it lacks.
TOBREKK_API CString LoadLibString(UINT id);
// The same text with "%1" replaced by the argument.
TOBREKK_API CString FormatLibString(UINT id, const wchar_t* argument);

// Runs the work on the GUI thread and returns when it has run.
TOBREKK_API void RunOnGuiThread(const std::function<void()>& work);

// Runs the work on the GUI thread and returns its result; an exception it
// throws reaches the caller.
template <class Work>
auto CallOnGuiThread(Work&& work) -> decltype(work()) {
  using result_t = decltype(work());
  std::exception_ptr failure;
  if constexpr (std::is_void_v<result_t>) {
    RunOnGuiThread([&] {
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
    });
    if (failure)
      std::rethrow_exception(failure);
  } else {
    std::optional<result_t> result;
    RunOnGuiThread([&] {
      try {
        result.emplace(work());
      } catch (...) {
        failure = std::current_exception();
      }
    });
    if (failure)
      std::rethrow_exception(failure);
    return std::move(*result);
  }
}
