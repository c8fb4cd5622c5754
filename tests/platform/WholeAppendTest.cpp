/*
 * Checks that AppendWhole either adds the given bytes in full or leaves the file exactly as it
 * was. A size limit is held only around each call, so that writes are cut short. A table drives
 * the single-call cases, one test makes the path impossible in three ways, and one runs thirty
 * appends with the limit set during the middle ten. A file that ends in an unfinished line gets a
 * line end before the new bytes, and a failed append takes that line end back too.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/WholeAppend.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

using namespace Platform;
using TestSupport::FileSizeLimit;
using TestSupport::ReadFileBytes;
using TestSupport::TempDir;
using TestSupport::WriteFileBytes;

TEST(WholeAppend, Append_IsWholeOrAbsentAndNeverGluesOntoAFragment) {
  struct Case {
    const char* name;
    std::optional<std::string> before;  // none: no file yet
    rlim_t sizeLimit;
    std::string bytes;
    bool ok;
    std::string after;  // none: no file
  };
  // The limits are worked from the file sizes. "a\r\n" is 3 bytes, so a limit of 4 lets one byte
  // of the 10-byte line in, 9 lets six, and 3 lets none. "a\r\nfr" is 5 bytes, so a limit of 8 has
  // room for the 2-byte line end and one byte more, and both must be taken back.
  const Case cases[] = {
      {"a new file is created", std::nullopt, RLIM_INFINITY, "b\r\n", true, "b\r\n"},
      {"an empty file", "", RLIM_INFINITY, "b\r\n", true, "b\r\n"},
      {"appended after whole lines", "a\r\n", RLIM_INFINITY, "b\r\n", true, "a\r\nb\r\n"},
      {"an LF line end counts as ended", "a\n", RLIM_INFINITY, "b\r\n", true, "a\nb\r\n"},
      {"a line left unfinished is ended first", "a\r\nfrag", RLIM_INFINITY, "b\r\n", true,
       "a\r\nfrag\r\nb\r\n"},
      {"a write cut after one byte is taken back", "a\r\n", 4, "bbbbbbbb\r\n", false, "a\r\n"},
      {"a write cut part way is taken back", "a\r\n", 9, "bbbbbbbb\r\n", false, "a\r\n"},
      {"a file already at the limit", "a\r\n", 3, "bbbbbbbb\r\n", false, "a\r\n"},
      {"a cut write after a fragment leaves the fragment as it was", "a\r\nfr", 8, "bbbbbb\r\n",
       false, "a\r\nfr"},
      {"a write that just fits", "a\r\n", 6, "b\r\n", true, "a\r\nb\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto path = dir.File("log.txt");
    if (c.before) WriteFileBytes(path, *c.before);
    bool ok = false;
    {
      // The block ends the limit right after the call, so the reads and the next case's setup run
      // without it.
      const FileSizeLimit limit(c.sizeLimit);
      ok = AppendWhole(path.string(), c.bytes);
    }
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(ReadFileBytes(path), c.after);
  }
}

TEST(WholeAppend, WhereNoFileCanBe_FailsAndCreatesNothing) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("folder.txt"));
  WriteFileBytes(dir.File("plain"), "x");
  // These are three paths no file can take: a folder in the file's place, a plain file standing
  // where a parent folder must be, and a parent folder that does not exist and must not be
  // created.
  EXPECT_FALSE(AppendWhole(dir.File("folder.txt").string(), "b\r\n"));
  EXPECT_FALSE(AppendWhole(dir.File("plain/log.txt").string(), "b\r\n"));
  EXPECT_FALSE(AppendWhole(dir.File("missing/log.txt").string(), "b\r\n"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

// A disk that fills during a series of appends and is freed again: every
// append that failed left nothing, every later one a whole line.
TEST(WholeAppend, DiskFilledAndFreed_LeavesOnlyWholeLines) {
  TempDir dir;
  const auto path = dir.File("log.txt");
  std::string expected;
  for (int i = 0; i < 30; ++i) {
    const std::string line = "record " + std::to_string(i) + "\r\n";
    const bool full = i >= 10 && i < 20;
    bool ok = false;
    {
      // Room for a few bytes more than the file holds, fewer than a line.
      const FileSizeLimit limit(full ? expected.size() + (i % 5) : RLIM_INFINITY);
      ok = AppendWhole(path.string(), line);
    }
    EXPECT_EQ(ok, !full) << i;
    if (!full) expected += line;
  }
  EXPECT_EQ(ReadFileBytes(path), expected);
}
