/*
 * Pins down how versions are ordered and how a manifest becomes an offer, a plain "nothing newer"
 * or an error. The manifest tests go through `offer`, which wraps a few JSON fields in a manifest
 * with one complete package and compares them with running version 1.2.3. Errors are matched by a
 * fragment, mostly the name of the faulty field.
 */
#include "update/manifest.h"

#include <gmock/gmock.h>

#include "support/results.h"
#include "update/version.h"

namespace quorvel {
namespace {

// `fields` is pasted in as raw text, so a case can break the JSON itself. It comes after the
// default `packages`, and a case with its own `packages` counts on the later of the two keys being
// used.
Result<std::optional<Release>> offer(const std::string& fields) {
  return find_newer_release(R"({"packages": {"deb-x": {"url": "u", "signature": "s"}},)" + fields + "}", "1.2.3",
                            "deb-x");
}

TEST(Version, FollowsSemanticVersioningPrecedence) {
  const std::vector ascending = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta",
                                 "1.0.0-beta",  "1.0.0-beta.2",  "1.0.0-beta.11",
                                 "1.0.0-rc.1",  "1.0.0",         "1.0.0+2",
                                 "1.0.0+10",    "2.0.0",         "2.1.0",
                                 "2.1.1",       "2.10.0",        "99999999999999999999999.0.0"};
  // Every ordered pair is compared, each version with itself included, so `<` must hold exactly
  // when `a < b`. The list has numeric parts that text order would misplace, such as `beta.2`
  // before `beta.11`, build numbers that count (`+2` before `+10`), and a major version too large
  // for 64 bits.
  for (std::size_t a = 0; a < ascending.size(); ++a) {
    for (std::size_t b = 0; b < ascending.size(); ++b) {
      EXPECT_EQ(*Version::parse(ascending[a]) < *Version::parse(ascending[b]), a < b) << ascending[a] << ascending[b];
    }
  }
  for (const char* text : {"", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1.2.3-", "1.2.3-01", "1.2.3+", "1.2.3 "}) {
    EXPECT_FALSE(Version::parse(text)) << text;
  }
}

TEST(Manifest, OffersOnlyANewerRelease) {
  EXPECT_FALSE(*offer(R"("version": "1.2.3")"));
  EXPECT_FALSE(*offer(R"("version": "1.2.3-rc.1")"));

  // The first `*` unwraps the result and the second the optional release. The notes keep their
  // spaces, while the date is cut to its day.
  const Release full = **offer(R"("version": "1.3.0", "notes": " New. ", "pub_date": "2026-03-07T12:00:00.5+01:00")");
  EXPECT_EQ(std::tie(full.version, full.notes, full.date, full.url, full.signature),
            std::tuple("1.3.0", " New. ", "2026-03-07", "u", "s"));
  // Notes of nothing but white space and a null date both count as absent.
  const Release bare = **offer(R"("version": "1.3.0", "notes": " \n", "pub_date": null)");
  EXPECT_FALSE(bare.notes || bare.date);
}

TEST(Manifest, SaysWhatIsWrongWithIt) {
  for (const auto& [fields, problem] : std::initializer_list<std::pair<const char*, const char*>>{
           {R"("version": )", "malformed"},
           {R"("version": 2)", "`version`"},
           {R"("version": "2.0.0", "notes": 1)", "`notes`"},
           {R"("version": "2.0.0", "pub_date": "2026-02-30T00:00:00Z")", "`pub_date`"},
           {R"("version": "2.0.0", "packages": [])", "`packages`"},
           {R"("version": "2.0.0", "packages": {"rpm-x": {}})", "no package for deb-x"},
           {R"("version": "2.0.0", "packages": {"deb-x": {"url": "u"}})", "`signature`"},
       }) {
    EXPECT_THAT(error_of(offer(fields)), testing::HasSubstr(problem)) << fields;
  }
}

}  // namespace
}  // namespace quorvel
