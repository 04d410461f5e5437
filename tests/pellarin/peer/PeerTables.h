// A second library that uses the parameter tables as the evaluation library
// does: it holds tables of the instances the parameter library exports and a
// tree map of its own, and hands them to the test program.
#pragma once

#include <pellarin/pellarin.h>

// Set by the build (export inside the library, import for its users); a
// header read on its own imports.
#ifndef PELLARINPEER_API
#define PELLARINPEER_API __declspec(dllimport)
#endif

// An id/name table of this library with the ids and names given, filled here.
PELLARINPEER_API CQParamSeaTable& PeerNameTable();
PELLARINPEER_API void PeerFillNameTable(const int* ids, const wchar_t* const* names, int count);
PELLARINPEER_API std::size_t PeerNameTableSize();

// The resource a tree map compiled into this library allocates from.
PELLARINPEER_API std::pmr::memory_resource* PeerTreeMapResource();
// heap_pool() as this library sees it.
PELLARINPEER_API std::pmr::memory_resource* PeerHeapPool();
