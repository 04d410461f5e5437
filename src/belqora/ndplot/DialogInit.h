// A dialog's initial data (the resource of type 240 beside its template):
// records of a control id, a message, a byte count and the bytes, ended by a
// control id 0. Read without trusting the counts: a record that runs past
// the end ends the list.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <string>
#include <vector>

// The texts the initial data adds to one combo box (ANSI strings of the
// "add a string" records of that control), in order.
BELQORA_API std::vector<std::wstring> DialogInitStrings(const unsigned char* data, std::size_t size, int controlId);
