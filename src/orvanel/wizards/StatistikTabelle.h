// The statistics wizard's table and caption texts over its items: the
// header line and each item's line with the columns of a column mask, and an
// item's caption by the caption column. Window-free; the table dialog puts
// them into the text boxes.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

class CStatistikEintrag;

namespace StatistikTabelle {

constexpr int kSpalten = 12;
// Name, mean and deviation.
constexpr unsigned kStandardMaske = 769;

// The header text of column 0..11.
ORVANEL_API CString KopfText(int column);
// Column 0..7 of an item: name, type, bench, then the key's mode, channel,
// location, instrument and parameter. The caption column counts the same.
ORVANEL_API CString SpaltenText(const CStatistikEintrag& item, int column);

// Builds the header line (with heading, else empty) and the table line of
// every enabled item (kept in the item) and returns the whole text: the
// header line and each enabled item's line, each with "\n". The widths come
// from all items, enabled or not.
ORVANEL_API CString Bauen(const std::vector<CStatistikEintrag*>& items, unsigned mask, bool heading,
                          CString& headerLine);

}  // namespace StatistikTabelle
