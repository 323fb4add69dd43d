/*
 * Checks listing, renaming and deleting of saved sessions against real files. The Sessions fixture
 * owns a fresh agent folder; save places a file in the folder that belongs to "/a/b" and sets its
 * time, and list and listed_ids read the result back. Renaming appends a record to the session
 * file, so those tests compare the whole file, and one runs against a second writer. The refusal
 * tests use links, pipes and odd names to show that the file finally reached, not the spelling of
 * its path, decides whether it may be changed.
 */
#include "project/sessions.h"

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "base/json_text.h"
#include "base/text.h"
#include "project/session_edits.h"
#include "support/repeat.h"
#include "support/results.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// The default folder "/a/b" has to agree with the "--a-b--" in save, or the listing would take the
// session for another project's.
std::string header(const std::string& id, const std::string& cwd = "/a/b") {
  return R"({"type":"session","id":")" + id + R"(","cwd":")" + cwd + "\"}\n";
}

// GoogleTest builds a new fixture for each test, so no session file carries over from one test to
// the next.
class Sessions : public testing::Test {
 protected:
  // Saving under the same name again replaces the whole text. The time is set explicitly, so the
  // order of a listing does not depend on how fast the files were written.
  fs::path save(const std::string& name, const std::string& text, timespec modified = {1, 0}) {
    const fs::path file = agent.write("sessions/--a-b--/" + name, text);
    const timespec times[] = {modified, modified};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
    return file;
  }
  std::vector<SessionSummary> list(std::size_t limit = 60) {
    return list_session_summaries(agent.path(), "/a/b", limit);
  }
  std::vector<std::string> listed_ids(std::size_t limit = 60) {
    std::vector<std::string> ids;
    for (const auto& session : list(limit)) ids.push_back(session.id);
    return ids;
  }

  TempDir agent;
};

TEST(SessionFolderName, DropsOneLeadingSeparatorAndReplacesTheOthers) {
  // One leading slash goes and the second becomes a dash, which joins the two dashes in front:
  // "---home". Letters outside ASCII stay.
  EXPECT_EQ(session_folder_name("//home/ü/proj"), "---home-ü-proj--");
  EXPECT_EQ(session_folder_name("C:\\work\\app"), "--C--work-app--");
}

TEST_F(Sessions, ListsTheNewestListableFiles) {
  EXPECT_THAT(list(), IsEmpty());
  // 9 s and 42'999'999 ns are reported as 9042 ms: the rest is cut off, not rounded to 9043.
  const fs::path newest = save("z.b.jsonl", header("newest"), {9, 42'999'999});
  // 900 ns vanish when the time is cut to milliseconds, so this file ties with the next one and
  // the file name decides: "a" before "b".
  save("b.jsonl", header("tie, second"), {5, 900});
  save("a.jsonl", header("tie, first"), {5, 0});
  // The header comes after 9000 blanks and still has to be found.
  save("c.jsonl", std::string(9000, ' ') + header("oldest"), {2, 0});
  for (const char* name : {".jsonl", "a.JSONL", "folder.jsonl/inner.jsonl"}) save(name, header(name), {20, 0});
  // "/a-b" and "/a/b" give the same folder name, so the cwd in the header has to tell the projects
  // apart.
  save("other project.jsonl", header("other", "/a-b"), {20, 0});
  save("empty.jsonl", "", {20, 0});
  save("broken.jsonl", header("broken") + R"({"type":"message"})", {20, 0});
  save("ancient.jsonl", header("ancient"), {-1, 0});
  ::mkfifo((newest.parent_path() / "x.jsonl").c_str(), 0600);

  EXPECT_THAT(listed_ids(), ElementsAre("newest", "tie, first", "tie, second", "oldest"));
  // The unlistable files dated 20 s are newer than these two, yet they do not use up places under
  // the limit.
  EXPECT_THAT(listed_ids(2), ElementsAre("newest", "tie, first"));
  EXPECT_THAT(list(1), ElementsAre(FieldsAre(newest.native(), "newest", "", 9042, std::nullopt)));
}

TEST_F(Sessions, ListingSeesExactlyTheFirstTwoMebibytes) {
  const std::string name = R"({"type":"session_info","name":"Edge"})";
  // Header, blanks and name record together fill exactly 2 MiB, so the text after them, which
  // would spoil the line, lies beyond what is read. One more blank, as below, pushes the closing
  // brace out and the name is lost.
  const std::string padding(2 * 1024 * 1024 - header("s").size() - name.size(), ' ');
  save("s.jsonl", header("s") + padding + name + " is cut off");
  EXPECT_EQ(list().at(0).title, "Edge");
  save("s.jsonl", header("s") + padding + " " + name);
  EXPECT_EQ(list().at(0).title, "");
}

TEST_F(Sessions, RenameAppendsOneRecord) {
  // 42 ms are 0280de80 nanoseconds, which the header has taken as its id.
  const std::chrono::system_clock::time_point now(1772694249s + 42ms);
  std::string expected = header("0280de80");
  const fs::path file = save("s.jsonl", expected);

  EXPECT_EQ(*rename_saved_session(agent.path(), file, " çay \n \"time\" ", now), "çay \"time\"");
  // The parent is null because only the header comes before. In the second rename it is "last",
  // the id of the last complete record.
  expected += R"({"id":"a0b85831","name":"çay \"time\"","parentId":null,"timestamp":"2026-03-05T07:04:09.042Z",)"
              R"("type":"session_info"})"
              "\n";
  EXPECT_EQ(*read_file(file), expected);
  EXPECT_EQ(list().at(0).title, "çay \"time\"");

  expected += R"({"type":"message","id":"last","cut":"\ud83d"})"
              "\n"
              R"({"id":"half)";
  save("s.jsonl", expected);
  // Two limits apply: the record keeps 200 of the 250 characters, while the answer is shortened
  // like a title to 79 and an ellipsis.
  EXPECT_EQ(*rename_saved_session(agent.path(), file, repeat("é", 250), now), repeat("é", 79) + "…");
  // The file ended in the middle of a record. The line break comes first, so that the new record
  // does not run into the broken one.
  expected +=
      "\n"
      R"({"id":"3eefd1e2","name":")" +
      repeat("é", 200) +
      R"(","parentId":"last","timestamp":"2026-03-05T07:04:09.042Z","type":"session_info"})"
      "\n";
  EXPECT_EQ(*read_file(file), expected);
}

TEST_F(Sessions, RenameRefusesABlankNameAndAFileThatIsNotText) {
  // The name is checked before the file, which does not exist.
  EXPECT_EQ(error_of(rename_saved_session(agent.path(), "missing", " \u2003")), "the name cannot be empty");
  const fs::path file = save("s.jsonl", "\xFF");
  EXPECT_EQ(error_of(rename_saved_session(agent.path(), file, "x")), "the session file is not valid UTF-8");
  EXPECT_EQ(*read_file(file), "\xFF");
}

TEST_F(Sessions, RenameBesideAnAppendingWriterLeavesEveryLineWhole) {
  const fs::path file = save("s.jsonl", header("s"));
  constexpr int kRenames = 40;
  constexpr int kLinesPerRename = 20;
  std::atomic<int> renamed = 0;
  std::jthread writer([&] {
    // With O_APPEND each write lands at the current end of the file, wherever a rename has moved
    // it in the meantime.
    const auto fd = open_regular_file(file, O_WRONLY | O_APPEND);
    for (int line = 0; line < kRenames * kLinesPerRename; ++line) {
      while (renamed < line / kLinesPerRename) std::this_thread::yield();
      EXPECT_TRUE(write_all(fd->get(), R"({"type":"note","text":")" + std::string(200, 'x') + "\"}\n"));
    }
  });
  for (; renamed < kRenames; ++renamed) EXPECT_TRUE(rename_saved_session(agent.path(), file, "name"));
  writer.join();

  const std::string text = *read_file(file);
  int whole = 0;
  // take_piece moves rest past one line at a time, and each line that parses counts as one. Torn
  // or mixed lines would leave the sum below 1 + 40 + 800 = 841.
  for (std::string_view rest = text; !rest.empty();) whole += check_json(take_piece(rest, "\n")).ok();
  EXPECT_EQ(whole, 1 + kRenames + kRenames * kLinesPerRename);
}

TEST_F(Sessions, RenameAndDeleteTouchNothingButSavedSessions) {
  // The folder name begins with "sessions", so a bare comparison of text prefixes would let this
  // file through.
  const fs::path outside = agent.write("sessions-other/outside.jsonl", "kept");
  // This has to run before the first save, which creates the sessions folder and so changes the
  // message.
  EXPECT_EQ(error_of(delete_saved_session(agent.path(), outside)), "there are no saved sessions");
  const fs::path folder = save("notes.txt", "kept").parent_path();
  save("real.jsonl", "kept");
  save(".jsonl", "kept");
  fs::create_symlink(outside, folder / "link.jsonl");
  fs::create_symlink(outside.parent_path(), folder / "door");
  fs::create_directory(folder / "folder.jsonl");
  ::mkfifo((folder / "pipe.jsonl").c_str(), 0600);

  const auto expect_refused = [&](const fs::path& path, const char* message) {
    EXPECT_EQ(error_of(rename_saved_session(agent.path(), folder / path, "x")), message) << path;
    EXPECT_EQ(error_of(delete_saved_session(agent.path(), folder / path)), message) << path;
  };
  for (const char* path : {"../../sessions-other/outside.jsonl", "link.jsonl", "door/outside.jsonl", "notes.txt",
                           ".jsonl", "folder.jsonl", "pipe.jsonl"}) {
    expect_refused(path, "that is not a saved session");
  }
  // The suffix keeps the bytes after the null. A C call would stop there and reach the existing
  // real.jsonl, although the name as a whole exists nowhere.
  expect_refused("real.jsonl\0.jsonl"s, "that session file does not exist");
  EXPECT_EQ(*read_file(outside), "kept");
}

// The link lies outside the sessions folder but leads into it, the reverse of link.jsonl above,
// and is therefore accepted.
TEST_F(Sessions, DeleteThroughALinkRemovesTheSessionItself) {
  const fs::path file = agent.write("sessions/s.jsonl", "");
  fs::create_symlink(file, agent / "link");
  EXPECT_EQ(error_of(delete_saved_session(agent.path(), agent / "link")), "");
  EXPECT_TRUE(fs::is_empty(agent / "sessions"));
  EXPECT_EQ(error_of(delete_saved_session(agent.path(), file)), "that session file does not exist");
}

}  // namespace
}  // namespace quorvel
