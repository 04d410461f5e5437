// The output API: the one way every part of the system writes a message for
// the user. Messages go to a single process-wide handler that the main
// program installs; without one they are dropped.
#pragma once

#include <framework/FrameworkCore.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "dovrane/LifetimeAction.h"

namespace PrWin {

// Where a message comes from; one bit per source.
enum Category : std::uint32_t {
  General = 1,
  Communication = 2,
  Evaluation = 4,
  Detail = 8,
  Configuration = 16,
};

// How a message is shown: the low six bits are the level, the two above
// them ask for the output window to be shown or hidden.
enum Style : std::uint32_t {
  Plain = 1,
  Notice = 2,
  Warning = 3,
  Error = 4,
  Fatal = 5,
  ShowWindow = 64,
  HideWindow = 128,
};

constexpr std::uint32_t LevelMask = 63;

constexpr Style operator|(Style a, Style b) {
  return static_cast<Style>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

using OutputHandler = std::function<void(Category, Style, const wchar_t*)>;

// Installs the handler (an empty one leaves none) and returns the one
// installed so far. Installing and removing happen on the GUI thread while
// no other thread writes messages.
FANNULO_API OutputHandler InstallOutputHandler(OutputHandler handler);
FANNULO_API void UninstallOutputHandler();

// The text as it is: a "%" stays a "%".
FANNULO_API void Output(const wchar_t* text, Category category, Style style);
// printf-style by the framework's rules for wide texts (%s is wide).
FANNULO_API void OutputFormat(Category category, Style style, const wchar_t* format, ...);

template <class... Args>
void Output(Category category, const wchar_t* format, const Args&... args) {
  OutputFormat(category, Plain, format, AfxFormatArg(args)...);
}

template <class... Args>
void Output(Category category, Style style, const wchar_t* format, const Args&... args) {
  OutputFormat(category, style, format, AfxFormatArg(args)...);
}

// Asks the handler to show or hide the output window.
FANNULO_API void ShowOutputWindow(bool show);

// Reports how long it lived when that was at least the threshold, and then
// each added message whose duration the lifetime reached.
class FANNULO_API CLifetimeOutput {
public:
  CLifetimeOutput(std::chrono::nanoseconds threshold, const wchar_t* text, Category category,
                  Style style);
  CLifetimeOutput(const CLifetimeOutput& other);
  CLifetimeOutput(CLifetimeOutput&& other) noexcept;
  CLifetimeOutput& operator=(const CLifetimeOutput&) = delete;
  ~CLifetimeOutput();

  // False (nothing stored) below the threshold; an earlier message of the
  // same duration stays.
  bool AddLongTimeMessage(std::chrono::nanoseconds duration, const wchar_t* text,
                          Category category, Style style);

private:
  friend class CLifetimeOutputTestAccess;
  void log(std::chrono::nanoseconds elapsed);

  std::wstring m_text;
  Category m_category;
  Style m_style;
  std::map<std::int64_t, std::tuple<std::wstring, Category, Style>> m_messages;
  // Declared last so that it ends first, while the texts still exist.
  CLifetimeAction m_lifetime;
};

}  // namespace PrWin
