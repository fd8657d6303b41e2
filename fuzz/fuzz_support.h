// What the fuzz targets share: a directory of their own and a check that stops the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A directory under $TMPDIR (or /tmp) made at the first call and removed when the process ends.
const std::string& FuzzDir();
// Replaces a file's contents with the bytes given.
void WriteFuzzFile(const std::string& path, const std::uint8_t* data, std::size_t size);
// Reports a broken invariant and aborts, which libFuzzer records as a crash with its input.
[[noreturn]] void FuzzFailure(const char* what, const char* file, int line);

#define FUZZ_CHECK(condition) ((condition) ? (void)0 : FuzzFailure(#condition, __FILE__, __LINE__))
