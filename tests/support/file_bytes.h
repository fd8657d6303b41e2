// Whole-file helpers on host paths, and words read out of a file's bytes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// An empty vector for a missing file.
std::vector<unsigned char> ReadBytes(const std::string& path);
bool FileExists(const std::string& path);

// What WordAt gives when the bytes do not reach the offset: no 16-bit word has this value.
constexpr int NoWord = 0x10000;
// The signed 16-bit little-endian word at a byte offset, or NoWord.
int WordAt(const std::vector<unsigned char>& bytes, std::size_t offset);
