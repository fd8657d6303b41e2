/*
 * Runs the current gtest test a second time, in a child process started from a copy of the test
 * binary, and collects its exit code and output. The parent copies the binary, forks and waits;
 * the child sends its output to a file, sets the marker variable and executes the copy with a
 * filter for that one test. The marker is what lets the test body tell, through RunningAsCopy,
 * which side it is on.
 */
#include "tests/shell/program_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* CopyMarker = "KV_SHELL_TEST_COPY";

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

bool RunningAsCopy() {
  return std::getenv(CopyMarker) != nullptr;
}

std::string ProgramCopyBase() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

CopyRun RunCurrentTestAsCopy(const std::string& dir, bool readOnlyDir) {
  CopyRun run;
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  std::string copy = dir + "/" + self.filename().string();
  if (error || !std::filesystem::copy_file(self, copy, error)) {
    run.output = "cannot copy the test program: " + error.message();
    return run;
  }

  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter =
      std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  // Output beside the copy, or, where the copy may not write, in a file opened before it runs.
  std::string outputPath = readOnlyDir ? dir + ".output.txt" : dir + "/copy_output.txt";
  if (readOnlyDir) ::chmod(dir.c_str(), 0555);

  pid_t child = ::fork();
  if (child == 0) {
    int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
    }
    // The group goes first: after setuid the process is no longer root and could not change it.
    // The output file is already open by now, so the new user needs no right to create it.
    if (readOnlyDir && ::geteuid() == 0 &&
        (::setgid(CopyUserWhenRoot) != 0 || ::setuid(CopyUserWhenRoot) != 0)) {
      ::_exit(126);
    }
    ::setenv(CopyMarker, "1", 1);
    ::execl(copy.c_str(), copy.c_str(), filter.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // A failed fork or a child ended by a signal leaves exitCode at -1.
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
  }
  // Write permission comes back before the removals, because deleting an entry needs it on the
  // directory.
  if (readOnlyDir) ::chmod(dir.c_str(), 0700);
  run.output = ReadText(outputPath);
  std::filesystem::remove(copy, error);
  std::filesystem::remove(outputPath, error);
  return run;
}
