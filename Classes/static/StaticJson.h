#pragma once
// The JSON document type of the static data loader, and the one place the
// loader includes RapidJSON's document header.
//
// RapidJSON's internal stacks start without storage and test
// "top + n > end" before their first allocation, which computes null + n.
// That is harmless, but clang's pointer-overflow check stops on it at the
// first value of every document. The check is lifted for RapidJSON's own
// functions below (our code keeps it), and the loader's documents use a stack
// allocator type of their own, so that the stack and reader functions they
// instantiate are these exempt copies and not copies made elsewhere.
#include <cassert>
#include <cinttypes>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

// The standard C allocator under a type of its own (see above).
class StaticJsonStackAllocator : public rapidjson::CrtAllocator {};

using StaticJsonDocument =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>, StaticJsonStackAllocator>;
