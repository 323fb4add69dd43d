/*
 * Checks which root folder and URL path preview_target chooses for an HTML file, and which message
 * it gives when it refuses one. Each case writes a real file in a temporary folder, then compares
 * the result or the error text.
 */
#include "preview/target.h"

#include <gmock/gmock.h>

#include "support/results.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

TEST(PreviewTarget, ServesTheProjectOrElseTheFilesOwnFolder) {
  const TempDir dir;
  // A symbolic link may be made before its target exists. The case with project "link" expects the
  // root p, the real folder.
  fs::create_symlink("p", dir / "link");
  const struct {
    const char *file, *project, *root, *url_path;
  } cases[] = {
      {"p/docs/Index.HTML", "p", "p", "/docs/Index.HTML"},
      {"p/site/a b+c~%#.html", "link", "p", "/site/a%20b%2Bc~%25%23.html"},
      {"p/é.htm", "p/docs/..", "p", "/%C3%A9.htm"},
      {"p2/x.html", "p", "p2", "/x.html"},
      {"p/.cache/r.html", "missing", "p/.cache", "/r.html"},
      {"p/x.html", "p/x.html", "p", "/x.html"},
  };
  // p2/x.html begins with the letters of project p but lies outside it, so its own folder p2
  // becomes the root. A missing project, or one that is a file, ends the same way.
  for (const auto& [name, project, root, url_path] : cases) {
    const fs::path file = dir.write(name, "");
    const auto target = preview_target(file.native(), dir / project);
    ASSERT_EQ(error_of(target), "") << name;
    EXPECT_THAT(*target, testing::FieldsAre(dir / root, file, url_path));
  }
}

TEST(PreviewTarget, RefusesWhatTheServerWouldNotShow) {
  const TempDir dir;
  const char* extension = "only .html and .htm files can be opened in the browser";
  const char* hidden =
      "files in hidden folders, or with unusual characters in their path, cannot be opened in the browser";
  const std::pair<const char*, const char*> cases[] = {
      {".html", extension},
      {"page.html.bak", extension},
      {".cache/r.html", hidden},
      {".r.html", hidden},
      {"a:b/r.html", hidden},
      {"a\\b.html", hidden},
      {"\xFF/r.html", "the file path is not valid text"},
  };
  for (const auto& [name, message] : cases) {
    // It is the file that counts, not the name of a link to it.
    fs::create_symlink(dir.write(name, ""), dir / "link.html");
    EXPECT_EQ(error_of(preview_target("link.html", dir.path())), message) << name;
    // The next case makes a link of the same name, and create_symlink throws if the name is taken.
    fs::remove(dir / "link.html");
  }
  EXPECT_EQ(error_of(preview_target("x.html", std::nullopt)), "the file path needs a project folder");
}

}  // namespace
}  // namespace quorvel
