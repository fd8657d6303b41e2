/*
 * Moves whole files between disk and byte vectors in binary mode, and decodes single words with a
 * bounds check.
 */
#include "tests/support/file_bytes.h"

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

bool FileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

int WordAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
  // Testing the offset first keeps the unsigned subtraction from wrapping. With 3 bytes, offset 1
  // is the last that fits a word.
  if (offset >= bytes.size() || bytes.size() - offset < 2) return NoWord;
  // The cast restores the sign: bytes FE FF give -2.
  return std::int16_t(bytes[offset] | (bytes[offset + 1] << 8));
}
